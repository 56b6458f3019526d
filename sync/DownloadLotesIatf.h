#pragma once

#include "sync/DownloadRegistros.h"

#include <QJsonValue>
#include <QString>

// The service's letter codes as the SQL text of the stored number ("null" for a JSON null).
QString JsonSqlStatusImplante(const QJsonValue &valor); // "R" 1, "P" 2, "N" 3, other 0
QString JsonSqlCiclicidade(const QJsonValue &valor);    // "S" 1, "N" 2, other 0
QString JsonSqlFlagSim(const QJsonValue &valor);        // "S" 1, other 0
QString JsonSqlManejo(const QJsonValue &valor);         // "T" 2, other 1

namespace DownloadsIatf {
extern const TTipoRegistroDownload Lote;
extern const TTipoRegistroDownload PreLote;
extern const TTipoRegistroDownload LoteApenasDg;
} // namespace DownloadsIatf

// Brings the IATF lots (with all their rounds and animals without origin), the IATF
// pre-lots and the diagnosis-only lots ticked in the download window, in this order.
class TDownloadLotesIatf : public TDownloadRegistros
{
public:
    TArrayLotes Lotes;         // list rows of "tipo" 1
    TArrayLotes PreLotes;      // "tipo" 2
    TArrayLotes LotesApenasDg; // "tipo" 3

    void Executar();

    bool PossuiLote(qint32 id) { return possui(DownloadsIatf::Lote, id); }
    bool PossuiPreLote(qint32 id) { return possui(DownloadsIatf::PreLote, id); }
    bool PossuiLoteApenasDg(qint32 id) { return possui(DownloadsIatf::LoteApenasDg, id); }
    QSqlRecord CarregarDownloadLote(qint32 id) { return carregarListado(DownloadsIatf::Lote, id); }
    QSqlRecord CarregarDownloadPreLote(qint32 id) { return carregarListado(DownloadsIatf::PreLote, id); }
    QSqlRecord CarregarDownloadLoteApenasDg(qint32 id) { return carregarListado(DownloadsIatf::LoteApenasDg, id); }
    void BaixarLote(qint32 id) { baixar(DownloadsIatf::Lote, id); }
    void BaixarPreLote(qint32 id) { baixar(DownloadsIatf::PreLote, id); }
    void BaixarLoteApenasDg(qint32 id) { baixar(DownloadsIatf::LoteApenasDg, id); }
    void ImportarLote(const QJsonObject &resposta) { Importar(DownloadsIatf::Lote, resposta); }
    void ImportarPreLote(const QJsonObject &resposta) { Importar(DownloadsIatf::PreLote, resposta); }
    void ImportarLoteApenasDg(const QJsonObject &resposta) { Importar(DownloadsIatf::LoteApenasDg, resposta); }
};
