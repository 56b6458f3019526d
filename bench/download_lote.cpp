// Benchmark of the download of one IATF lot: IATF1 to IATF5 and DG1 to DG5 of N
// animals each (10 N rows), among a few hundred lots already in the database.
//  1. The lot's import from the parsed answer (one unit, every member read and
//     checked, bound inserts) beside raw prepared inserts of the same rows, whose
//     values were taken out of the answer beforehand, in one transaction.
//     The reading of every member alone (no writes) shows how the import's time splits.
//  2. The whole download through the fake service (request, answer of tens of
//     megabytes written once beforehand, transfer, parse, import), for scale.
// Usage: bench_download_lote [animals per round [runs]] (default 5000 5).
#include "bench/Medidas.h"
#include "core/ComandoPreparado.h"
#include "core/DataModuleMain.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FixturesDownloads.h"
#include "support/FreshDatabase.h"
#include "sync/DownloadLotesIatf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>

namespace {
using namespace Medidas;

constexpr int kLote = 9000;
constexpr int kPrimeiroAnimal = 1000000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Hundreds of downloaded lots with both first rounds, as a user's database holds.
void generate(const FreshDatabase &fresh)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery l(db), i1(db), d1(db);
    l.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(?, ?, 10, 1)"));
    i1.prepare(QStringLiteral("INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, id_raca, ecc, data_inseminacao) "
                              "VALUES(?, ?, ?, 1, 3, '2025-03-10')"));
    d1.prepare(QStringLiteral("INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, id_raca, data_dg, dg_prenhez) "
                              "VALUES(?, ?, ?, 1, '2025-04-20', 'PN')"));
    int id = 0;
    for (int lote = 1; lote <= kOutrosLotes; ++lote) {
        l.addBindValue(lote);
        l.addBindValue(QStringLiteral("Lote %1").arg(lote));
        if (!l.exec())
            qFatal("bench: %s", qPrintable(l.lastError().text()));
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            ++id;
            for (QSqlQuery *q : {&i1, &d1}) {
                q->addBindValue(id);
                q->addBindValue(lote);
                q->addBindValue(QString::number(n));
                if (!q->exec())
                    qFatal("bench: %s", qPrintable(q->lastError().text()));
            }
        }
    }
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

void limpar(QSqlDatabase db)
{
    run(db, QStringLiteral("DELETE FROM tb_lotes_iatf WHERE id = %1").arg(kLote));
    for (int r = 1; r <= 5; ++r) {
        run(db, QStringLiteral("DELETE FROM tb_iatf%1 WHERE id_lote = %2").arg(r).arg(kLote));
        run(db, QStringLiteral("DELETE FROM tb_dg%1 WHERE id_lote = %2").arg(r).arg(kLote));
    }
}

// The same rows as plain values per table, and the raw statements that insert them.
struct Cru
{
    QString sql;
    QList<QVariantList> linhas;
};

QList<Cru> extrair(const QJsonObject &resposta)
{
    QList<Cru> out;
    const QJsonObject dados = resposta.value(QStringLiteral("data")).toObject();
    auto tabela = [&](const char *nome, TColunasDownload colunas, int rodada, const QJsonArray &elementos) {
        Cru c;
        QStringList nomes, marcas;
        for (const TColunaDownload &col : colunas)
            if (col.naRodada(rodada)) {
                nomes << QLatin1String(col.coluna);
                marcas << QStringLiteral("?");
            }
        c.sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                    .arg(QLatin1String(nome), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        for (const QJsonValue &e : elementos)
            c.linhas << TGravadorDownload::Valores(e.toObject(), colunas, rodada, TLugar{nome});
        out << c;
    };
    const TTipoRegistroDownload &tipo = DownloadsIatf::Lote;
    tabela(tipo.tabela, tipo.colunasCabecalho, 1, QJsonArray{dados.value(QStringLiteral("lote"))});
    for (const TParteDownload &parte : tipo.partes)
        tabela(parte.tabela, parte.colunas, parte.rodada, dados.value(QLatin1String(parte.lista)).toArray());
    return out;
}

void cru(QSqlDatabase db, const QList<Cru> &tabelas)
{
    db.transaction();
    for (const Cru &t : tabelas) {
        QSqlQuery q(db);
        if (!q.prepare(t.sql))
            qFatal("bench: %s", qPrintable(q.lastError().text()));
        for (const QVariantList &valores : t.linhas) {
            for (int i = 0; i < valores.size(); ++i)
                q.bindValue(i, valores.at(i));
            if (!q.exec())
                qFatal("bench: %s", qPrintable(q.lastError().text()));
        }
    }
    if (!db.commit())
        qFatal("bench: commit failed");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (vezes <= 0)
        vezes = 5;
    QTextStream out(stdout);
    FreshDatabase fresh;
    QSqlDatabase db = fresh.db();
    generate(fresh);

    DownloadFixtures fixtures;
    fixtures.lotesIatf.insert(kLote, DownloadFixtures::loteIatfGrande(kLote, animals, kPrimeiroAnimal));
    const QJsonObject resposta = fixtures.lotesIatf.value(kLote);
    const QList<Cru> tabelas = extrair(resposta);
    int total = 0;
    for (const Cru &t : tabelas)
        total += int(t.linhas.size());

    FakeWebService service;
    if (!service.start())
        qFatal("bench: the fake service did not start");
    fixtures.install(service);
    // The answer is written once, so the figure is the program's side only.
    const QByteArray corpo = QJsonDocument(resposta).toJson(QJsonDocument::Compact);
    service.setRoute("GET", fixtures.base + QStringLiteral("/store/cargaLotesIatf.php"), FakeWebService::Reply::json(corpo));
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                            service.url() + fixtures.base);

    out << QStringLiteral("%1 other lots of %2 animals with IATF1 and DG1; the lot: IATF1-5 and DG1-5 of %3 animals "
                          "(%4 rows, answer of %5 MB)\n")
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes)
               .arg(animals)
               .arg(total)
               .arg(double(corpo.size()) / 1e6, 0, 'f', 1);

    const auto preparar = [&] { limpar(db); };
    const auto importar = [&] {
        TDownloadLotesIatf d;
        d.ImportarLote(resposta);
    };
    const auto baixar = [&] {
        TDownloadLotesIatf d;
        d.Lotes = {kLote};
        d.Executar();
    };
    repeated(1, preparar, importar);
    const Figuras fCru = repeated(vezes, preparar, [&] { cru(db, tabelas); });
    const Figuras fLer = repeated(vezes, [] {}, [&] { (void)extrair(resposta); });
    const Figuras fImportar = repeated(vezes, preparar, importar);
    const Figuras fBaixar = repeated(vezes, preparar, baixar);
    if (fresh.count(QStringLiteral("tb_dg5"), QStringLiteral("id_lote = %1").arg(kLote)) != animals)
        qFatal("bench: the download did not write the lot");
    out << QStringLiteral("min / median of %1 runs\n").arg(vezes);
    linha(out, QStringLiteral("raw prepared inserts:"), fCru, fCru, 30, 1);
    linha(out, QStringLiteral("reading the answer alone:"), fLer, fCru, 30, 1);
    linha(out, QStringLiteral("import of the parsed answer:"), fImportar, fCru, 30, 1);
    linha(out, QStringLiteral("whole download (HTTP + parse):"), fBaixar, fCru, 30, 1);
    out.flush();
    return 0;
}
