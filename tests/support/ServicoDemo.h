#pragma once

#include "support/FakeWebService.h"
#include "support/FixturesDownloads.h"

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

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    quint16 m_portaFixa = 0;
};
