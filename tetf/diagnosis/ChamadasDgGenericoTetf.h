#pragma once

#include "platform/DateTime.h"

#include <functional>

class QWidget;

// Where the generic diagnosis work form of a merged TETF lot opens the diagnosis
// windows of TETF lots. An entry left empty opens nothing and changes nothing.
namespace ChamadasDgGenericoTetf {

struct TChamadas
{
    // TfrmLocalizarAnimaisDgTetf owned by dono: IdLote (the merged lot), Operacao 23,
    // IdTecnico; shown modally.
    std::function<void(QWidget *dono, qint32 IdLoteMesclado, qint32 IdTecnico)> LocalizarAnimal;
    // TfrmEdicaoDgGenericoTetf owned by dono: IdAnimal, IdLote (the member lot),
    // DataDiagnostico, IdTecnico; shown modally.
    std::function<void(QWidget *dono, qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico, qint32 IdTecnico)>
        AbrirEdicao;
};

TChamadas &Chamadas();

} // namespace ChamadasDgGenericoTetf
