#include "merged_and_dg_only/IatfGenerico.h"

#include "merged_and_dg_only/ControleIatfGenerico.h"
#include "merged_and_dg_only/ImportadorAnimaisToIatfGenerico.h"
#include "merged_and_dg_only/RodadasMescladosApenasDg.h"

void RegistrarIatfGenerico()
{
    RodadasMescladosApenasDg::TIatfGenerico &generico = RodadasMescladosApenasDg::IatfGenerico();
    generico.Importar = [](qint32 IdLoteMesclado) {
        TImportadorAnimaisToIatfGenerico importador;
        importador.IdLoteMesclado = IdLoteMesclado;
        importador.Executar();
    };
    generico.AbrirControle = [](QWidget *dono, qint32 IdLote, const TFields &DadosLote) {
        TfrmControleIatfGenerico frm(dono);
        frm.IdLoteMesclado = IdLote;
        frm.CarregarLote(DadosLote);
        frm.ShowModal();
    };
}
