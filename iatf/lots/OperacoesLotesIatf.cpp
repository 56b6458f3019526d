/*
 * Wires the IATF lot operations window to its round windows. kAberturaRodadasIatf supplies the
 * factory for IATF rounds, the DG importer and the factory for DG rounds, and the window is the
 * shared operations form over kIatf.
 */
#include "iatf/lots/OperacoesLotesIatf.h"

#include "core/JanelaDaRodada.h"
#include "iatf/Iatf.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"

namespace {
// Copies, date, days and queue row as one unit.
void importarDg(int rodada, qint32 idLote, TDateTime dataDg)
{
    // A fresh importer is built on each call for the given round, and IdLote and DataDg are set
    // before Executar runs.
    TImportadorAnimaisToDg importador(rodada);
    importador.IdLote = idLote;
    importador.DataDg = dataDg;
    importador.Executar();
}
} // namespace

// The three entries are positional: the IATF round factory, the DG import function, and then the
// DG round factory.
const AberturaRodadas kAberturaRodadasIatf{
    CriarJanelaDaRodada<TfrmControleRodada, TfrmControleIatf1, TfrmControleIatf2, TfrmControleIatf3, TfrmControleIatf4,
                        TfrmControleIatf5>,
    importarDg,
    CriarJanelaDaRodada<TfrmControleDg, TfrmControleIatfDg1, TfrmControleIatfDg2, TfrmControleIatfDg3,
                        TfrmControleIatfDg4, TfrmControleIatfDg5>};

TfrmOperacoesLotesIatf::TfrmOperacoesLotesIatf(QWidget *parent) : TfrmOperacoesLotes(kIatf, parent) {}
