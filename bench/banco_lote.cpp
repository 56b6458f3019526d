// Benchmark of the heavy reads of the lot views on a generated lot whose
// animals are in every IATF round and diagnosis: the lot summary
// (view_resumo_lotes_iatf) and the per-animal report lookup
// (view_planilha_dg1 by id_animal), each beside a raw read of the same rows in
// the same run. Usage: bench_banco_lote [animals ...] (default 500 5000).
#include "core/ZeosQuery.h"
#include "support/FreshDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

namespace {

constexpr int kLookups = 5000;
constexpr int kSummaries = 200;
constexpr int kLote = 1;

void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench fixture failed");
}

void generate(const FreshDatabase &fresh, int animals)
{
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(1, 'Fazenda');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES('PN', 'Prenha Normal', 1), ('VA', 'Vazia Anestro', 2),"
        " ('SD', 'Sem Diagnostico', 3);"
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, data_lib_touro)"
        " VALUES(1, 'Lote', 1, 1, '2024-12-01');"));
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    for (int i = 1; i <= 20; ++i) {
        q.prepare(QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(?, ?)"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Raca %1").arg(i));
        exec(q);
        q.prepare(QStringLiteral("INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(?, ?, ?)"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Categoria %1").arg(i));
        q.addBindValue(i);
        exec(q);
        q.prepare(QStringLiteral("INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES(?, ?)"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Tecnico %1").arg(i));
        exec(q);
    }
    for (int i = 1; i <= 100; ++i) {
        q.prepare(QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(?, ?, ?)"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Touro %1").arg(i));
        q.addBindValue(i % 20 + 1);
        exec(q);
    }
    static const char *codes[] = {"PN", "VA", "SD"};
    for (int r = 1; r <= 5; ++r) {
        QSqlQuery iatf(db), dg(db);
        iatf.prepare(QStringLiteral(
            "INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, id_touro, "
            "partida_touro, ecc, data_inseminacao, es_descarte, sequencia) VALUES(?, ?, ?, ?, ?, ?, 'P1', 3.25, ?, 0, ?)")
                         .arg(r));
        dg.prepare(QStringLiteral(
            "INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, id_touro, data_dg, "
            "data_ultima_inseminacao, dias_inseminacao, dg_prenhez, dias_gestacao, origem_animal, origem_prenhez, "
            "id_tecnico_us%2) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 35, ?, 35, ?, ?, ?%3)")
                       .arg(r)
                       .arg(r > 1 ? QStringLiteral(", dg_prenhez_anterior") : QString())
                       .arg(r > 1 ? QStringLiteral(", 'PN'") : QString()));
        for (int a = 1; a <= animals; ++a) {
            const QString numero = QStringLiteral("%1").arg(a, 5, 10, QLatin1Char('0'));
            const QString dataIatf = QStringLiteral("2024-%1-10").arg(r * 2, 2, 10, QLatin1Char('0'));
            iatf.addBindValue(a);
            iatf.addBindValue(kLote);
            iatf.addBindValue(numero);
            iatf.addBindValue(a % 20 + 1);
            iatf.addBindValue(a % 20 + 1);
            iatf.addBindValue(a % 100 + 1);
            iatf.addBindValue(dataIatf);
            iatf.addBindValue(a);
            exec(iatf);
            dg.addBindValue(a);
            dg.addBindValue(kLote);
            dg.addBindValue(numero);
            dg.addBindValue(a % 20 + 1);
            dg.addBindValue(a % 20 + 1);
            dg.addBindValue(a % 100 + 1);
            dg.addBindValue(QStringLiteral("2024-%1-15").arg(r * 2 + 1, 2, 10, QLatin1Char('0')));
            dg.addBindValue(dataIatf);
            dg.addBindValue(QString::fromLatin1(codes[a % 3]));
            dg.addBindValue(QStringLiteral("IATF%1").arg(r));
            dg.addBindValue(a % 3 == 0 ? QStringLiteral("IATF%1").arg(r) : QString());
            dg.addBindValue(a % 20 + 1);
            exec(dg);
        }
    }
    db.commit();
    QSqlQuery analyze(db);
    analyze.exec(QStringLiteral("ANALYZE"));
}

// Mean milliseconds of `times` runs of `work`.
template<typename F>
double timed(int times, F work)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < times; ++i)
        work(i);
    return double(t.nsecsElapsed()) / 1e6 / times;
}

void readRow(const QString &sql, const char *field)
{
    TZeosQuery q;
    q.SQL = sql;
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QString::fromLatin1(field)).AsString().isEmpty())
        qFatal("bench read found nothing: %s", qPrintable(sql));
}

void runSize(int animals, QTextStream &out)
{
    FreshDatabase fresh;
    generate(fresh, animals);

    TZeosQuery ids;
    ids.SQL = QStringLiteral("SELECT id_animal FROM tb_dg1 WHERE id_lote = %1;").arg(kLote);
    const ArrIntegers animais = ids.GetArrIntegers(QStringLiteral("id_animal"));

    const auto summary = [](int) {
        readRow(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = %1 LIMIT 1;").arg(kLote), "qtd_dg5");
    };
    // The same figures read straight from the tables: the lot row and, per round, its count and date.
    const auto summaryRaw = [](int) {
        readRow(QStringLiteral("SELECT * FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(kLote), "nome_lote");
        for (int r = 1; r <= 5; ++r) {
            readRow(QStringLiteral("SELECT COUNT(*) AS qtd, MAX(data_inseminacao) AS d FROM tb_iatf%1 WHERE id_lote = %2;")
                        .arg(r)
                        .arg(kLote),
                    "qtd");
            readRow(QStringLiteral("SELECT COUNT(*) AS qtd, MAX(data_dg) AS d FROM tb_dg%1 WHERE id_lote = %2;").arg(r).arg(kLote),
                    "qtd");
        }
    };
    const auto lookup = [&animais](int i) {
        readRow(QStringLiteral("SELECT * FROM view_planilha_dg1 WHERE id_animal = %1 LIMIT 1;").arg(animais[i % animais.size()]),
                "nome_touro");
    };
    const auto lookupRaw = [&animais](int i) {
        readRow(QStringLiteral("SELECT * FROM tb_dg1 WHERE id_animal = %1 LIMIT 1;").arg(animais[i % animais.size()]),
                "numero_animal");
    };

    timed(20, summary); // warm the page cache and the statement paths
    timed(200, lookup);
    const double s = timed(kSummaries, summary), sRaw = timed(kSummaries, summaryRaw);
    const double l = timed(kLookups, lookup) * kLookups, lRaw = timed(kLookups, lookupRaw) * kLookups;
    out << QStringLiteral("%1 animals per round (10 rounds)\n").arg(animals);
    out << QStringLiteral("  view_resumo_lotes_iatf of the lot: %1 ms   raw counts: %2 ms   ratio %3\n")
               .arg(s, 0, 'f', 3)
               .arg(sRaw, 0, 'f', 3)
               .arg(s / sRaw, 0, 'f', 2);
    out << QStringLiteral("  %1 view_planilha_dg1 lookups: %2 ms (%3 us each)   raw tb_dg1 by key: %4 ms (%5 us each)   "
                          "ratio %6\n")
               .arg(kLookups)
               .arg(l, 0, 'f', 1)
               .arg(l * 1000 / kLookups, 0, 'f', 1)
               .arg(lRaw, 0, 'f', 1)
               .arg(lRaw * 1000 / kLookups, 0, 'f', 1)
               .arg(l / lRaw, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {500, 5000};
    QTextStream out(stdout);
    for (int n : sizes)
        runSize(n, out);
    return 0;
}
