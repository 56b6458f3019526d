/*
 * Supplies the TETF lot operations window with its round openers: a factory that chooses
 * TETF1..TETF4 windows, a diagnosis import, and a factory that chooses DG1..DG4 windows.
 */
#include "tetf/lots/OperacoesLotesTetf.h"

#include "core/JanelaDaRodada.h"
#include "tetf/Tetf.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"

namespace {
// Copies, date, days and queue row as one unit.
void importarDg(int rodada, qint32 idLote, TDateTime dataDg)
{
    // The importer is chosen by round, and the lot and date are set before Executar runs.
    TImportadorAnimaisToTeDg importador(rodada);
    importador.IdLote = idLote;
    importador.DataDg = dataDg;
    importador.Executar();
}
} // namespace

// Both window factories list their four classes in round order.
const AberturaRodadas kAberturaRodadasTetf{
    CriarJanelaDaRodada<TfrmControleRodada, TfrmControleTetf1, TfrmControleTetf2, TfrmControleTetf3, TfrmControleTetf4>,
    importarDg,
    CriarJanelaDaRodada<TfrmControleDg, TfrmControleTetfDg1, TfrmControleTetfDg2, TfrmControleTetfDg3,
                        TfrmControleTetfDg4>};

TfrmOperacoesLotesTetf::TfrmOperacoesLotesTetf(QWidget *parent) : TfrmOperacoesLotes(kTetf, parent) {}
