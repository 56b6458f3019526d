#include "iatf/lots/OperacoesLotesIatf.h"

#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"

#include <memory>

TfrmOperacoesLotesIatf::TfrmOperacoesLotesIatf(QWidget *parent) : TfrmOperacoesLotes(kIatf, parent) {}

bool TfrmOperacoesLotesIatf::AbrirControleRodada(int rodada)
{
    std::unique_ptr<TfrmControleRodada> frm;
    switch (rodada) {
    case 1:
        frm = std::make_unique<TfrmControleIatf1>(this);
        break;
    case 2:
        frm = std::make_unique<TfrmControleIatf2>(this);
        break;
    case 3:
        frm = std::make_unique<TfrmControleIatf3>(this);
        break;
    case 4:
        frm = std::make_unique<TfrmControleIatf4>(this);
        break;
    case 5:
        frm = std::make_unique<TfrmControleIatf5>(this);
        break;
    default:
        return false;
    }
    frm->IdLote = IdLote;
    frm->CarregarLote(DadosLote);
    frm->ShowModal();
    return true;
}

// Copies, date, days and queue row as one unit.
void TfrmOperacoesLotesIatf::ImportarDg(int rodada, TDateTime dataDg)
{
    TImportadorAnimaisToDg importador(rodada);
    importador.IdLote = IdLote;
    importador.DataDg = dataDg;
    importador.Executar();
}

void TfrmOperacoesLotesIatf::MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico)
{
    std::unique_ptr<TfrmControleDg> frm;
    switch (rodada) {
    case 1:
        frm = std::make_unique<TfrmControleIatfDg1>(this);
        break;
    case 2:
        frm = std::make_unique<TfrmControleIatfDg2>(this);
        break;
    case 3:
        frm = std::make_unique<TfrmControleIatfDg3>(this);
        break;
    case 4:
        frm = std::make_unique<TfrmControleIatfDg4>(this);
        break;
    case 5:
        frm = std::make_unique<TfrmControleIatfDg5>(this);
        break;
    default:
        return;
    }
    frm->IdLote = IdLote;
    frm->CarregarLote(DadosLote);
    frm->DataDg = dataDg;
    frm->IdTecnico = idTecnico;
    frm->ShowModal();
}
