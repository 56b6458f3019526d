/*
 * Keeps the process-wide table of TETF diagnosis hooks and fills the TETF lot operations window's
 * entries that open a diagnosis round and show its work form.
 */
#include "tetf/diagnosis/ChamadasDgTetf.h"

#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"
#include "tetf/lots/RodadasTetf.h"

namespace ChamadasDgTetf {

TChamadas &Chamadas()
{
    // Created on the first call and shared by every later caller.
    static TChamadas chamadas;
    return chamadas;
}

void Registrar()
{
    auto &rodadas = RodadasTetf::Rodadas();
    rodadas.ImportarDg = [](int rodada, qint32 IdLote, TDateTime DataDg) {
        TImportadorAnimaisToTeDg importador(rodada);
        importador.IdLote = IdLote;
        importador.DataDg = DataDg;
        importador.Executar();
    };
    rodadas.AbrirControleDg = [](QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote,
                                 TDateTime DataDg, qint32 IdTecnico) {
        // The lot row is loaded before the date and technician are set, then the form is shown
        // modally.
        const auto frm = CriarControleTetfDg(rodada, dono);
        frm->IdLote = IdLote;
        frm->CarregarLote(DadosLote);
        frm->DataDiagnostico = DataDg;
        frm->IdTecnico = IdTecnico;
        frm->ShowModal();
    };
}

} // namespace ChamadasDgTetf
