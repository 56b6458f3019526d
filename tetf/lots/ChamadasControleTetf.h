#pragma once

#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the TETF control centre reaches the windows and the export of the TETF
// pre-lot animals, built apart. The start-up registers them before any window opens.
namespace ChamadasControleTetf {

struct TChamadas
{
    // TfrmControlePreLotesTetf owned by dono: IdPreLote, CarregarLote(PreLote), shown modally.
    std::function<void(QWidget *dono, qint32 IdPreLote, const TFields &PreLote)> AbrirAnimaisPreLote;
    // TExportadorPreLoteTetf1: IdPreLote; unless JaExportado, Executar (the lot, its
    // protocol, its recipients and the pre-lot's removal as one unit); failures are raised.
    std::function<void(qint32 IdPreLote)> EnviarPreLoteTetf1;
};

TChamadas &Chamadas();

// Fills the entries with the pre-lot list and the TETF1 export; called at start-up.
void Registrar();

} // namespace ChamadasControleTetf
