#pragma once

#include "platform/DateTime.h"
#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the operations window of a merged lot reaches the generic diagnosis. The
// importer and work window of the generic diagnosis register themselves here; while
// the entry is empty the operation shows nothing and changes nothing.
namespace DgGenericoIatf {

struct TDgGenerico
{
    // TImportadorAnimaisToDgGenericoIatf: gathers the members' animals dated DataDg;
    // failures are raised.
    std::function<void(qint32 IdLoteMesclado, TDateTime DataDg)> Importar;
    // TfrmControleDgGenericoIatf owned by dono: IdLote (the merged lot),
    // CarregarLote(DadosLote), DataDg, IdTecnico, shown modally.
    std::function<void(QWidget *dono, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg, qint32 IdTecnico)>
        AbrirControle;

    bool Disponivel() const { return bool(Importar) && bool(AbrirControle); }
};

TDgGenerico &Servicos();

} // namespace DgGenericoIatf
