/*
 * Configures the shared lot importer for TETF: its window settings, a listing through the TETF
 * list object, and a download of the ticked ids.
 */
#include "sync/ImportadorLotesTetf.h"

#include "sync/DownloadLotesTetf.h"
#include "sync/ListaLotesTetfFromWeb.h"

namespace {
// Its two questions answer Yes on Enter.
const TTipoImportador kImportadorTetf{"frmImportadorLotesTetf", "Importar Lotes - TETF", "tbDownloadsTetf",
                                      "tb_downloads_tetf",     TJanelaToken::ImportadorLotesTetf,
                                      true,                    true,
                                      "Transferência",          false};
} // namespace

// tbDownloadsTetf aliases the base class's grid query.
TfrmImportadorLotesTetf::TfrmImportadorLotesTetf(QWidget *parent)
    : TfrmImportadorLotes(kImportadorTetf, parent), tbDownloadsTetf(tbDownloads)
{
}

void TfrmImportadorLotesTetf::ListarDoServico(qint32 idFazenda, qint32 idEstacao)
{
    // Each listing builds a new list object from the current token and the farm and season chosen
    // at the click.
    TListaLotesTetfFromWeb lista;
    lista.Token = Token;
    lista.IdFazenda = idFazenda;
    lista.IdEstacao = idEstacao;
    lista.Executar();
}

void TfrmImportadorLotesTetf::Baixar(const QMap<int, TArrInteger> &idsPorTipo)
{
    TDownloadLotesTetf download;
    download.Token = Token;
    // Only kinds 1 and 2 are read, as lots and pre-lots. Any other key in the map is not passed
    // on.
    download.Lotes = idsPorTipo.value(1);
    download.PreLotes = idsPorTipo.value(2);
    download.Executar();
}
