// The fake web service run by hand, with a demo fixture: sign-in, the 23 reference
// lists of the full load, the lot lists and downloads, the animals for checking, and
// every upload accepted. A test aid, never installed.
// Usage: morvanta_servico_fake [porta]   (no port, or 0: a free one)
#include "support/FixturesCarga.h"
#include "support/ServicoDemo.h"

#include <QCoreApplication>
#include <QString>
#include <QDateTime>
#include <QHttpServerRequest>
#include <QTextStream>

namespace {
QTextStream &saida()
{
    static QTextStream out(stdout);
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 porta = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 0;

    ServicoDemo servico;
    // The numbers given to bulls and donors outlive the service, so a restart never repeats one.
    const QString numeros = QCoreApplication::applicationDirPath() + QStringLiteral("/morvanta_servico_fake.numeros");
    servico.GuardarNumerosEm(numeros);
    servico.aoReceber = [](const QHttpServerRequest &request) {
        saida() << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss")) << "  "
                << (request.method() == QHttpServerRequest::Method::Post ? "POST " : "GET  ") << request.url().path();
        if (!request.query().isEmpty())
            saida() << '?' << request.query().toString();
        saida() << Qt::endl;
    };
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
            << "Para gravar uma IATF1: baixe o pré-lote IATF " << DownloadFixtures::PreLoteIatf
            << " e envie-o para a IATF1 no Controle IATF (lotes baixados não aceitam IATF1)." << Qt::endl
            << "Touros e doadoras feitos no computador recebem números a partir de "
            << servico.ProximoNumero(QStringLiteral("touro")) << " e " << servico.ProximoNumero(QStringLiteral("doadora"))
            << " (guardados em " << numeros << ")." << Qt::endl
            << "Ctrl+C encerra." << Qt::endl;
    return app.exec();
}
