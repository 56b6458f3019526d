#include "iatf/lots/OperacoesLotesIatf.h"

#include "iatf/Iatf.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"

#include <memory>

namespace {
template <class T, class Base>
std::unique_ptr<Base> criar(QWidget *dono)
{
    return std::make_unique<T>(dono);
}

using CriarRodada = std::unique_ptr<TfrmControleRodada> (*)(QWidget *);
const CriarRodada kJanelasRodada[5] = {
    criar<TfrmControleIatf1, TfrmControleRodada>, criar<TfrmControleIatf2, TfrmControleRodada>,
    criar<TfrmControleIatf3, TfrmControleRodada>, criar<TfrmControleIatf4, TfrmControleRodada>,
    criar<TfrmControleIatf5, TfrmControleRodada>};

using CriarDg = std::unique_ptr<TfrmControleDg> (*)(QWidget *);
const CriarDg kJanelasDg[5] = {criar<TfrmControleIatfDg1, TfrmControleDg>, criar<TfrmControleIatfDg2, TfrmControleDg>,
                               criar<TfrmControleIatfDg3, TfrmControleDg>, criar<TfrmControleIatfDg4, TfrmControleDg>,
                               criar<TfrmControleIatfDg5, TfrmControleDg>};

void abrirRodada(QWidget *dono, int rodada, qint32 idLote, const TFields &lote)
{
    const auto frm = kJanelasRodada[rodada - 1](dono);
    frm->IdLote = idLote;
    frm->CarregarLote(lote);
    frm->ShowModal();
}

// Copies, date, days and queue row as one unit.
void importarDg(int rodada, qint32 idLote, TDateTime dataDg)
{
    TImportadorAnimaisToDg importador(rodada);
    importador.IdLote = idLote;
    importador.DataDg = dataDg;
    importador.Executar();
}

void abrirDg(QWidget *dono, int rodada, qint32 idLote, const TFields &lote, TDateTime dataDg, qint32 idTecnico)
{
    const auto frm = kJanelasDg[rodada - 1](dono);
    frm->IdLote = idLote;
    frm->CarregarLote(lote);
    frm->DataDg = dataDg;
    frm->IdTecnico = idTecnico;
    frm->ShowModal();
}
} // namespace

const AberturaRodadas kAberturaRodadasIatf{abrirRodada, importarDg, abrirDg};

TfrmOperacoesLotesIatf::TfrmOperacoesLotesIatf(QWidget *parent) : TfrmOperacoesLotes(kIatf, parent) {}
