#pragma once

#include "support/FakeWebService.h"
#include "support/FixturesDownloads.h"

#include <QHash>
#include <QString>

#include <functional>

class QHttpServerRequest;

// The demo web service: sign-in as FixturesCarga's user, the 23 reference lists of
// the full load, the lot lists and downloads of DownloadFixtures, and every upload
// under "/uploads/" accepted once it carries the token and a JSON file. The hand-run
// fake service and the newcomer's walk-through test serve the same answers.
class ServicoDemo : public FakeWebService
{
public:
    explicit ServicoDemo(QObject *parent = nullptr);

    // port 0: a free one.
    bool escutar(quint16 porta);
    // "http://127.0.0.1:port"
    QString endereco() const;

    // The downloads' answers; the routes read them when a request arrives.
    DownloadFixtures downloads;
    // Called for every request before it is answered (the hand-run service logs it).
    std::function<void(const QHttpServerRequest &)> aoReceber;

    // Where the last numbers given to bulls and donors are kept, so that a service started
    // again goes on from them; without it each service starts anew from 90001.
    void GuardarNumerosEm(const QString &arquivo);
    // The number the next bull (or donor) made on a computer gets.
    qint64 ProximoNumero(const QString &membro) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    qint64 numerar(const QString &membro);

    quint16 m_portaFixa = 0;
    QString m_arquivoNumeros;
    QHash<QString, qint64> m_ultimos; // by member: "touro", "doadora"
};
