#include "support/ServicoDemo.h"

#include "support/FixturesCarga.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>

ServicoDemo::ServicoDemo(QObject *parent) : FakeWebService(parent)
{
    FixturesCarga::Instalar(*this);
    downloads.base = FixturesCarga::Base;
    downloads.token = FixturesCarga::Token;
    downloads.install(*this);
}

bool ServicoDemo::escutar(quint16 porta)
{
    if (porta == 0)
        return start();
    m_portaFixa = listen(QHostAddress::LocalHost, porta);
    return m_portaFixa != 0;
}

QString ServicoDemo::endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_portaFixa ? m_portaFixa : port());
}

bool ServicoDemo::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString caminho = request.url().path();
    // Every upload kind has its own path: a route is made for each one as it first arrives.
    if (request.method() == QHttpServerRequest::Method::Post
        && caminho.startsWith(FixturesCarga::Base + QStringLiteral("/uploads/")))
        setHandler("POST", caminho, [](const Request &r) {
            if (r.header("x-access-token") != FixturesCarga::Token)
                return Reply::json(QByteArray(R"({"success":false,"message":"Token inválido."})"), 401);
            if (r.files.isEmpty() || !QJsonDocument::fromJson(r.files.first().content).isObject())
                return Reply::json(QByteArray(R"({"success":false,"message":"Arquivo ausente ou inválido."})"));
            return Reply::json(QByteArray(R"({"success":true,"message":"Recebido."})"));
        });
    if (aoReceber)
        aoReceber(request);
    return FakeWebService::handleRequest(request, socket);
}
