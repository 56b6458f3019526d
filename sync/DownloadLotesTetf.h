#pragma once

#include "sync/DownloadRegistros.h"

namespace DownloadsTetf {
extern const TTipoRegistroDownload Lote;
extern const TTipoRegistroDownload PreLote;
} // namespace DownloadsTetf

// Brings the TETF lots (transfer rounds TETF1 to TETF4 and diagnosis rounds DG1 to
// DG4) and the TETF pre-lots ticked in the download window, lots first.
class TDownloadLotesTetf : public TDownloadRegistros
{
public:
    TArrayLotes Lotes;    // list rows of "tipo" 1
    TArrayLotes PreLotes; // "tipo" 2

    void Executar();

    bool PossuiLote(qint32 id) { return possui(DownloadsTetf::Lote, id); }
    bool PossuiPreLote(qint32 id) { return possui(DownloadsTetf::PreLote, id); }
    QSqlRecord CarregarDownloadLote(qint32 id) { return carregarListado(DownloadsTetf::Lote, id); }
    QSqlRecord CarregarDownloadPreLote(qint32 id) { return carregarListado(DownloadsTetf::PreLote, id); }
    void BaixarLote(qint32 id) { baixar(DownloadsTetf::Lote, id); }
    void BaixarPreLote(qint32 id) { baixar(DownloadsTetf::PreLote, id); }
    void ImportarLote(const QJsonObject &resposta) { Importar(DownloadsTetf::Lote, resposta); }
    void ImportarPreLote(const QJsonObject &resposta) { Importar(DownloadsTetf::PreLote, resposta); }
};
