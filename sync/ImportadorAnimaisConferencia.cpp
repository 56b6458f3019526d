/*
 * Import window for animals to be checked, set up by a descriptor passed to the shared lot
 * importer base. ListarDoServico fetches the listing for a farm and breeding season with the
 * window's token. Baixar runs one download of the ticked ids, split by list kind.
 */
#include "sync/ImportadorAnimaisConferencia.h"

#include "sync/DownloadAnimaisConferencia.h"
#include "sync/ListaLotesConferenciaFromWeb.h"

namespace {
const TTipoImportador kImportadorConferencia{"frmImportadorAnimaisConferencia",
                                             "Importar Animais p/ Conferência",
                                             "tbDownloadsConferencia",
                                             "tb_downloads_conferencia",
                                             TJanelaToken::ImportadorAnimaisConferencia,
                                             false,
                                             false,
                                             "Inseminação",
                                             true};
} // namespace

TfrmImportadorAnimaisConferencia::TfrmImportadorAnimaisConferencia(QWidget *parent)
    : TfrmImportadorLotes(kImportadorConferencia, parent), tbDownloadsConferencia(tbDownloads)
{
}

void TfrmImportadorAnimaisConferencia::ListarDoServico(qint32 idFazenda, qint32 idEstacao)
{
    TListaLotesConferenciaFromWeb lista;
    lista.Token = Token;
    lista.IdFazenda = idFazenda;
    lista.IdEstacao = idEstacao;
    lista.Executar();
}

void TfrmImportadorAnimaisConferencia::Baixar(const QMap<int, TArrInteger> &idsPorTipo)
{
    TDownloadAnimaisConferencia download;
    download.Token = Token;
    // Kind 1 ids go to IATF lots and kind 2 ids to TETF lots. A kind with nothing ticked gets an
    // empty list from value().
    download.LotesIatf = idsPorTipo.value(1);
    download.LotesTetf = idsPorTipo.value(2);
    download.Executar();
}
