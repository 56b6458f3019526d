#include "tetf/lots/OperacoesLotesTetf.h"

#include "tetf/Tetf.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <memory>

namespace {
template <class T>
std::unique_ptr<TfrmControleRodada> criar(QWidget *dono)
{
    return std::make_unique<T>(dono);
}

using CriarRodada = std::unique_ptr<TfrmControleRodada> (*)(QWidget *);
const CriarRodada kJanelasRodada[4] = {criar<TfrmControleTetf1>, criar<TfrmControleTetf2>, criar<TfrmControleTetf3>,
                                       criar<TfrmControleTetf4>};

void abrirRodada(QWidget *dono, int rodada, qint32 idLote, const TFields &lote)
{
    const auto frm = kJanelasRodada[rodada - 1](dono);
    frm->IdLote = idLote;
    frm->CarregarLote(lote);
    frm->ShowModal();
}

void importarDg(int rodada, qint32 idLote, TDateTime dataDg)
{
    TImportadorAnimaisToTeDg importador(rodada);
    importador.IdLote = idLote;
    importador.DataDg = dataDg;
    importador.Executar();
}

void abrirDg(QWidget *dono, int rodada, qint32 idLote, const TFields &lote, TDateTime dataDg, qint32 idTecnico)
{
    const auto frm = CriarControleTetfDg(rodada, dono);
    frm->IdLote = idLote;
    frm->CarregarLote(lote);
    frm->DataDiagnostico = dataDg;
    frm->IdTecnico = idTecnico;
    frm->ShowModal();
}
} // namespace

const AberturaRodadas kAberturaRodadasTetf{abrirRodada, importarDg, abrirDg};

TfrmOperacoesLotesTetf::TfrmOperacoesLotesTetf(QWidget *parent) : TfrmOperacoesLotes(kTetf, parent) {}
