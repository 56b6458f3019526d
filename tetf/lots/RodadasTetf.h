#pragma once

#include "platform/DateTime.h"
#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the TETF lot operations window reaches the transfer rounds and their
// diagnoses. The windows and openers of those rounds register themselves here; an
// entry left empty means the round is not part of the program yet, and its button
// then opens nothing and changes nothing once the rules allow it.
namespace RodadasTetf {

struct TRodadasTetf
{
    // TfrmControleTetf1..4 owned by dono: IdLote, CarregarLote(DadosLote), shown modally.
    std::function<void(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote)> AbrirControle;
    // TImportadorAnimaisToTeDg1..4: IdLote, DataDg, Executar; failures are raised.
    std::function<void(int rodada, qint32 IdLote, TDateTime DataDg)> ImportarDg;
    // TfrmControleTetfDg1..4 owned by dono: IdLote, CarregarLote(DadosLote), DataDg, IdTecnico, shown modally.
    std::function<void(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg,
                       qint32 IdTecnico)>
        AbrirControleDg;

    bool DgDisponivel() const { return bool(ImportarDg) && bool(AbrirControleDg); }
};

TRodadasTetf &Rodadas();

} // namespace RodadasTetf
