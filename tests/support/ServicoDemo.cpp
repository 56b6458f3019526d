#include "support/ServicoDemo.h"

#include "support/FixturesCarga.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
        setHandler("POST", caminho, [this](const Request &r) {
            if (r.header("x-access-token") != FixturesCarga::Token)
                return Reply::json(QByteArray(R"({"success":false,"message":"Token inválido."})"), 401);
            const QJsonDocument doc = r.files.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(r.files.first().content);
            if (!doc.isObject())
                return Reply::json(QByteArray(R"({"success":false,"message":"Arquivo ausente ou inválido."})"));
            // A bull or a donor made on the computer gets a number of the service's own, never
            // given before: the computer's id is -1 again for the next one it makes.
            for (const QString &membro : {QStringLiteral("touro"), QStringLiteral("doadora")})
                if (const QJsonObject o = doc.object().value(membro).toObject(); o.contains(QStringLiteral("id"))) {
                    const qint64 id = o.value(QStringLiteral("id")).toInteger();
                    const qint64 novo = numerar(membro);
                    if (novo <= 0)
                        return Reply::json(QByteArray(R"({"success":false,"message":"Falha ao gravar a numeração."})"));
                    return Reply::json(
                        QStringLiteral(R"({"success":true,"message":"Recebido.","new_number":%1,"old_number":%2})")
                            .arg(QString::number(novo), QString::number(id))
                            .toUtf8());
                }
            return Reply::json(QByteArray(R"({"success":true,"message":"Recebido."})"));
        });
    if (aoReceber)
        aoReceber(request);
    return FakeWebService::handleRequest(request, socket);
}

namespace {
constexpr qint64 kPrimeiroNumero = 90001;
}

void ServicoDemo::GuardarNumerosEm(const QString &arquivo)
{
    m_arquivoNumeros = arquivo;
    m_ultimos.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        m_ultimos.insert(it.key(), it.value().toInteger());
}

qint64 ServicoDemo::ProximoNumero(const QString &membro) const
{
    return qMax(kPrimeiroNumero, m_ultimos.value(membro) + 1);
}

// Each member kind has its own sequence, as bulls and donors are numbered apart.
// Kept before it is answered: a number the program got is never given again.
qint64 ServicoDemo::numerar(const QString &membro)
{
    const qint64 novo = ProximoNumero(membro);
    if (!m_arquivoNumeros.isEmpty()) {
        QJsonObject o;
        for (auto it = m_ultimos.cbegin(); it != m_ultimos.cend(); ++it)
            o.insert(it.key(), it.value());
        o.insert(membro, novo);
        QSaveFile f(m_arquivoNumeros);
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0 || !f.commit())
            return 0;
    }
    m_ultimos.insert(membro, novo);
    return novo;
}
