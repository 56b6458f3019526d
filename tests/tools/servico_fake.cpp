// The fake web service run by hand, with a demo fixture: sign-in, the 23 reference
// lists of the full load, the lot lists and downloads, the animals for checking, and
// every upload accepted. A test aid, never installed.
// Usage: morvanta_servico_fake [porta]   (no port, or 0: a free one)
#include "support/FakeWebService.h"
#include "support/FixturesCarga.h"
#include "support/FixturesDownloads.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QTextStream>

namespace {
QTextStream &saida()
{
    static QTextStream out(stdout);
    return out;
}

// Answers every upload under "/uploads/" with success once it carries the token and a JSON file.
class ServicoDemo : public FakeWebService
{
public:
    using FakeWebService::FakeWebService;
    QString base = FixturesCarga::Base;

    bool escutar(quint16 porta)
    {
        if (porta == 0)
            return start();
        m_portaFixa = listen(QHostAddress::LocalHost, porta);
        return m_portaFixa != 0;
    }
    QString endereco() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_portaFixa ? m_portaFixa : port());
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString caminho = request.url().path();
        if (request.method() == QHttpServerRequest::Method::Post && caminho.startsWith(base + QStringLiteral("/uploads/")))
            setHandler("POST", caminho, [](const Request &r) {
                if (r.header("x-access-token") != FixturesCarga::Token)
                    return Reply::json(QByteArray(R"({"success":false,"message":"Token inválido."})"), 401);
                if (r.files.isEmpty() || !QJsonDocument::fromJson(r.files.first().content).isObject())
                    return Reply::json(QByteArray(R"({"success":false,"message":"Arquivo ausente ou inválido."})"));
                return Reply::json(QByteArray(R"({"success":true,"message":"Recebido."})"));
            });
        saida() << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss")) << "  "
                << (request.method() == QHttpServerRequest::Method::Post ? "POST " : "GET  ") << caminho;
        if (!request.query().isEmpty())
            saida() << '?' << request.query().toString();
        saida() << Qt::endl;
        return FakeWebService::handleRequest(request, socket);
    }

private:
    quint16 m_portaFixa = 0;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 porta = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 0;

    ServicoDemo servico;
    FixturesCarga::Instalar(servico);
    // The routes read this object while the service runs.
    DownloadFixtures downloads;
    downloads.base = FixturesCarga::Base;
    downloads.token = FixturesCarga::Token;
    downloads.install(servico);
    if (!servico.escutar(porta)) {
        QTextStream(stderr) << "Não foi possível escutar na porta " << porta << Qt::endl;
        return 1;
    }
    saida() << "Serviço de demonstração em " << servico.endereco() << Qt::endl
            << "No morvanta.ini, seção [SISTEMA]:  UrlServico=" << servico.endereco() << FixturesCarga::Base << Qt::endl
            << "Usuário: " << FixturesCarga::Login << "   Senha: " << FixturesCarga::Senha << Qt::endl
            << "Lotes para baixar (fazenda " << DownloadFixtures::Fazenda << ", estação " << DownloadFixtures::Estacao
            << "): IATF " << DownloadFixtures::LoteIatf << " e " << DownloadFixtures::OutroLoteIatf << ", pré-lote IATF "
            << DownloadFixtures::PreLoteIatf << ", apenas DG " << DownloadFixtures::LoteApenasDg << ", TETF "
            << DownloadFixtures::LoteTetf << ", pré-lote TETF " << DownloadFixtures::PreLoteTetf << Qt::endl
            << "Ctrl+C encerra." << Qt::endl;
    return app.exec();
}
