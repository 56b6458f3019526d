#include "sync/ImportadorLotesIatf.h"

#include "sync/DownloadLotesIatf.h"
#include "sync/ListaLotesIatfFromWeb.h"

namespace {
// Positional fields: the questions default to No, the "Raça" column is shown, the date column is
// titled "Inseminação", and there is no focus highlight.
const TTipoImportador kImportadorIatf{"frmImportadorLotesIatf", "Importar Lotes - IATF", "tbDownloadsIatf",
                                      "tb_downloads_iatf",     TJanelaToken::ImportadorLotesIatf,
                                      false,                   true,
                                      "Inseminação",            false};
} // namespace

// tbDownloadsIatf is the base class's grid query under this window's name, and it is set after the
// base constructor created it.
TfrmImportadorLotesIatf::TfrmImportadorLotesIatf(QWidget *parent)
    : TfrmImportadorLotes(kImportadorIatf, parent), tbDownloadsIatf(tbDownloads)
{
}

void TfrmImportadorLotesIatf::ListarDoServico(qint32 idFazenda, qint32 idEstacao)
{
    // Each listing uses a fresh list object, which gets the current token and the farm and season
    // chosen at the click.
    TListaLotesIatfFromWeb lista;
    lista.Token = Token;
    lista.IdFazenda = idFazenda;
    lista.IdEstacao = idEstacao;
    lista.Executar();
}

void TfrmImportadorLotesIatf::Baixar(const QMap<int, TArrInteger> &idsPorTipo)
{
    TDownloadLotesIatf download;
    download.Token = Token;
    // Kinds 1, 2 and 3 go to lots, pre-lots and diagnosis-only lots. value() yields an empty array
    // for a kind that had no ticked row.
    download.Lotes = idsPorTipo.value(1);
    download.PreLotes = idsPorTipo.value(2);
    download.LotesApenasDg = idsPorTipo.value(3);
    download.Executar();
}
