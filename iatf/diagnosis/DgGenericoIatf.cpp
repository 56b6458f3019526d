#include "iatf/diagnosis/DgGenericoIatf.h"

#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"

namespace DgGenericoIatf {
namespace {
TDgGenerico padrao()
{
    TDgGenerico s;
    s.Importar = ImportarDgGenerico<TImportadorAnimaisToDgGenericoIatf>;
    s.AbrirControle = [](QWidget *dono, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg, qint32 IdTecnico) {
        TfrmControleDgGenericoIatf frm(dono);
        frm.IdLoteMesclado = IdLote;
        frm.CarregarLote(DadosLote);
        frm.DataDg = DataDg;
        frm.IdTecnico = IdTecnico;
        frm.ShowModal();
    };
    return s;
}
} // namespace

TDgGenerico &Servicos()
{
    static TDgGenerico servicos = padrao();
    return servicos;
}

} // namespace DgGenericoIatf
