// Benchmark of the download of one IATF lot: IATF1 to IATF5 and DG1 to DG5 of N
// animals each (10 N rows), among a few hundred lots already in the database.
//  1. The lot's import from the answer's text (one unit, every member read and
//     checked, bound inserts) beside the raw work: the text parsed, the values
//     taken out with plain reads and inserted by prepared statements in one
//     transaction.
//  2. The whole download through the fake service (request, transfer, import)
//     beside the same raw work.
//  3. The import beside the raw inserts alone, of values taken out beforehand.
// Program and raw runs alternate within each round; the fake service runs in a
// child process. The peak memory of one download, in a fresh process, is printed
// beside the answer's size.
// Usage: bench_download_lote [animals per round [rounds]] (default 5000 5).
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

// The rows taken out of the answer's text with plain reads, as a program written
// directly against the tables would.
QList<Cru> extrair(const QByteArray &corpo)
{
    QList<Cru> out;
    const QJsonObject dados = QJsonDocument::fromJson(corpo).object().value(QStringLiteral("data")).toObject();
    auto tabela = [&](const char *nome, TColunasDownload colunas, int rodada, const QJsonArray &elementos) {
        Cru c;
        QStringList nomes, marcas;
        QList<QString> membros;
        for (const TColunaDownload &col : colunas)
            if (col.naRodada(rodada)) {
                nomes << QLatin1String(col.coluna);
                marcas << QStringLiteral("?");
                membros << QLatin1String(col.nomeMembro());
            }
        c.sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                    .arg(QLatin1String(nome), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        for (const QJsonValue &e : elementos) {
            const QJsonObject o = e.toObject();
            QVariantList linha;
            linha.reserve(membros.size());
            for (const QString &m : membros)
                linha << o.value(m).toVariant();
            c.linhas << linha;
        }
        out << c;
    };
    const TTipoRegistroDownload &tipo = DownloadsIatf::Lote;
    tabela(tipo.tabela, tipo.colunasCabecalho, 1, QJsonArray{dados.value(QStringLiteral("lote"))});
    for (const TParteDownload &parte : tipo.partes)
        tabela(parte.tabela, parte.colunas, parte.rodada, dados.value(QLatin1String(parte.lista)).toArray());
    return out;
}

void inserir(QSqlDatabase db, const QList<Cru> &tabelas)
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

int argumento(int argc, char **argv, int i, int padrao)
{
    const int n = argc > i ? QString::fromLocal8Bit(argv[i]).toInt() : 0;
    return n > 0 ? n : padrao;
}

QByteArray corpoDoLote(int animals)
{
    return QJsonDocument(DownloadFixtures::loteIatfGrande(kLote, animals, kPrimeiroAnimal)).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (ehServico(argc, argv)) {
        FakeWebService servico;
        servico.setRoute("GET", DownloadFixtures().base + QStringLiteral("/store/cargaLotesIatf.php"),
                         FakeWebService::Reply::json(corpoDoLote(argumento(argc, argv, 2, 5000))));
        return servir(servico);
    }
    if (ehMemoria(argc, argv)) {
        FreshDatabase fresh;
        generate(fresh);
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                QString::fromLocal8Bit(argv[2]));
        return informarMemoria([] {
            TDownloadLotesIatf d;
            d.Lotes = {kLote};
            d.Executar();
        });
    }
    const int animals = argumento(argc, argv, 1, 5000);
    const int vezes = argumento(argc, argv, 2, 5);
    QTextStream out(stdout);
    FreshDatabase fresh;
    QSqlDatabase db = fresh.db();
    generate(fresh);

    QByteArray corpo = corpoDoLote(animals);
    int total = 0;
    for (const Cru &t : extrair(corpo))
        total += int(t.linhas.size());

    const ServicoFilho servico({QString::number(animals)});
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                            servico.url() + DownloadFixtures().base);

    out << QStringLiteral("%1 other lots of %2 animals with IATF1 and DG1; the lot: IATF1-5 and DG1-5 of %3 animals "
                          "(%4 rows, answer of %5 MB)\n")
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes)
               .arg(animals)
               .arg(total)
               .arg(mb(corpo.size()), 0, 'f', 1);
    out.flush();

    const auto preparar = [&] { limpar(db); };
    const Lado cru{preparar, [&] { inserir(db, extrair(corpo)); }};
    // The inserts alone, of values taken out beforehand: what the writing costs.
    const QList<Cru> extraidas = extrair(corpo);
    const Lado soInserir{preparar, [&] { inserir(db, extraidas); }};
    const Lado importar{preparar, [&] {
                            TDownloadLotesIatf d;
                            d.Importar(DownloadsIatf::Lote, corpo);
                        }};
    const Lado baixar{preparar, [&] {
                          TDownloadLotesIatf d;
                          d.Lotes = {kLote};
                          d.Executar();
                      }};
    // Warm-up: the first run of each pays for the file cache.
    alternados(1, importar, cru);

    const Memoria memoriaDownload = memoriaEmProcessoNovo({servico.url() + DownloadFixtures().base});
    baixar.preparar();
    baixar.trabalho();
    if (fresh.count(QStringLiteral("tb_dg5"), QStringLiteral("id_lote = %1").arg(kLote)) != animals)
        qFatal("bench: the download did not write the lot");

    const Comparacao cImportar = alternados(vezes, importar, cru);
    const Comparacao cBaixar = alternados(vezes, baixar, cru);
    const Comparacao cInserir = alternados(vezes, importar, soInserir);
    out << QStringLiteral("min / median of %1 rounds, program and raw runs alternating\n").arg(vezes);
    linha(out, QStringLiteral("raw (parse, plain reads, inserts):"), cImportar.cru, cImportar.cru, 36, 1);
    linha(out, QStringLiteral("import of the answer's text:"), cImportar.programa, cImportar.cru, 36, 1);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(cImportar.razaoMediana, 0, 'f', 2);
    linha(out, QStringLiteral("raw, again beside the download:"), cBaixar.cru, cBaixar.cru, 36, 1);
    linha(out, QStringLiteral("whole download (HTTP, read, write):"), cBaixar.programa, cBaixar.cru, 36, 1);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(cBaixar.razaoMediana, 0, 'f', 2);
    linha(out, QStringLiteral("raw inserts of values read before:"), cInserir.cru, cInserir.cru, 36, 1);
    linha(out, QStringLiteral("import of the answer's text:"), cInserir.programa, cInserir.cru, 36, 1);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(cInserir.razaoMediana, 0, 'f', 2);
    linhaMemoria(out, QStringLiteral("a download"), memoriaDownload, corpo.size(), QStringLiteral("the answer"));
    out.flush();
    return 0;
}
