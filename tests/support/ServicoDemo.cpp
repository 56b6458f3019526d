#include "support/ServicoDemo.h"

#include "support/FixturesCarga.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>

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
            const QJsonDocument doc = r.files.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(r.files.first().content);
            if (!doc.isObject())
                return Reply::json(QByteArray(R"({"success":false,"message":"Arquivo ausente ou inválido."})"));
            // A bull or a donor made on the computer gets the service's number: 90000 + its own without the sign.
            for (const QString &membro : {QStringLiteral("touro"), QStringLiteral("doadora")})
                if (const QJsonObject o = doc.object().value(membro).toObject(); o.contains(QStringLiteral("id"))) {
                    const qint64 id = o.value(QStringLiteral("id")).toInteger();
                    return Reply::json(QStringLiteral(R"({"success":true,"message":"Recebido.","new_number":%1,"old_number":%2})")
                                           .arg(90000 + (id < 0 ? -id : id))
                                           .arg(id)
                                           .toUtf8());
                }
            return Reply::json(QByteArray(R"({"success":true,"message":"Recebido."})"));
        });
    if (aoReceber)
        aoReceber(request);
    return FakeWebService::handleRequest(request, socket);
}
