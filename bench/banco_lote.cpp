// Benchmark of the heavy reads of the lot views on generated lots whose
// animals are in every IATF round and diagnosis: the lot summary
// (view_resumo_lotes_iatf of one lot) and the per-animal report lookup
// (view_planilha_dg1 by id_animal). Each view is timed beside its own SELECT,
// taken from the schema and run inline against the tables with the same filter,
// so the figures show what the view itself costs. The fixture holds a few
// hundred lots, so the planner sees a database shaped like a real one; each side
// is run in alternating batches and reported as min and median per batch.
// Usage: bench_banco_lote [animals per lot ...] (default 20 100).
#include "core/ZeosQuery.h"
#include "support/FreshDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kLotes = 300;
constexpr int kFazendas = 6;
constexpr int kBatches = 15;          // samples of each side
constexpr int kSummariesPerBatch = 50; // lot summaries in one sample
constexpr int kLookupsPerBatch = 500;  // animal lookups in one sample

void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench fixture failed");
}

void generate(const FreshDatabase &fresh, int perLot)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    auto run = [&q](const QString &sql) {
        if (!q.exec(sql))
            qFatal("bench fixture failed: %s", qPrintable(sql));
    };
    run(QStringLiteral("INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025'), (2, '2025/2026')"));
    run(QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES('PN', 'Prenha Normal', 1),"
                       " ('VA', 'Vazia Anestro', 2), ('SD', 'Sem Diagnostico', 3)"));
    for (int f = 1; f <= kFazendas; ++f)
        run(QStringLiteral("INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(%1, 'Fazenda %1')").arg(f));
    for (int i = 1; i <= 20; ++i) {
        run(QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(%1, 'Raca %1')").arg(i));
        run(QStringLiteral("INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(%1, 'Categoria %1', %1)").arg(i));
        run(QStringLiteral("INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES(%1, 'Tecnico %1')").arg(i));
    }
    for (int i = 1; i <= 100; ++i)
        run(QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(%1, 'Touro %1', %2)").arg(i).arg(i % 20 + 1));
    for (int l = 1; l <= kLotes; ++l) {
        run(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, data_lib_touro)"
                           " VALUES(%1, 'Lote %1', %2, %3, '2024-12-01')")
                .arg(l)
                .arg(l % kFazendas + 1)
                .arg(l % 2 + 1));
        if (l % 10 == 0)
            run(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload)"
                               " VALUES(%1, 1, 'IATF1', 0)").arg(l));
        if (l % 7 == 0)
            run(QStringLiteral("INSERT INTO tb_animais_sem_origem(id_lote, numero_animal) VALUES(%1, 'SO%1')").arg(l));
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
        int a = 0;
        for (int l = 1; l <= kLotes; ++l) {
            // Each lot's rounds fall on their own days, as on a farm.
            const QString dataIatf = QStringLiteral("2024-%1-%2")
                                         .arg(r * 2, 2, 10, QLatin1Char('0'))
                                         .arg(l % 27 + 1, 2, 10, QLatin1Char('0'));
            for (int i = 1; i <= perLot; ++i) {
                ++a;
                const QString numero = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
                iatf.addBindValue(a);
                iatf.addBindValue(l);
                iatf.addBindValue(numero);
                iatf.addBindValue(a % 20 + 1);
                iatf.addBindValue(a % 20 + 1);
                iatf.addBindValue(a % 100 + 1);
                iatf.addBindValue(dataIatf);
                iatf.addBindValue(i);
                exec(iatf);
                dg.addBindValue(a);
                dg.addBindValue(l);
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
    }
    db.commit();
    QSqlQuery analyze(db);
    analyze.exec(QStringLiteral("ANALYZE"));
}

// The SELECT a view is made of, as the schema holds it, with a filter added
// inline. Stops when the view has a filter, grouping or order of its own at
// the end, where a WHERE cannot simply be appended.
QString inlineSelect(const FreshDatabase &fresh, const QString &view, const QString &where)
{
    QSqlQuery q(fresh.db());
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"));
    q.addBindValue(view);
    if (!q.exec() || !q.next())
        qFatal("bench: view %s not found", qPrintable(view));
    QString body = q.value(0).toString();
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+\\S+\\s+AS\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(body);
    if (!m.hasMatch())
        qFatal("bench: cannot read the SELECT of %s", qPrintable(view));
    body = body.mid(m.capturedLength()).trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    static const QRegularExpression tail(QStringLiteral("\\b(WHERE|GROUP\\s+BY|ORDER\\s+BY|LIMIT|UNION)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (tail.match(body.mid(body.lastIndexOf(QLatin1Char(')')) + 1)).hasMatch())
        qFatal("bench: %s ends in a clause of its own; write its inline SELECT by hand", qPrintable(view));
    return body + QStringLiteral(" WHERE ") + where;
}

QString plan(const FreshDatabase &fresh, const QString &sql)
{
    QSqlQuery q(fresh.db());
    if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        qFatal("bench: no plan for %s", qPrintable(sql));
    // Only the full scans are worth a line: every other step is an index search.
    int steps = 0;
    QStringList scans;
    while (q.next()) {
        ++steps;
        const QString detail = q.value(3).toString();
        if (detail.startsWith(QLatin1String("SCAN")))
            scans << detail;
    }
    return QStringLiteral("%1 steps, full scans: %2")
        .arg(steps)
        .arg(scans.isEmpty() ? QStringLiteral("none") : scans.join(QStringLiteral("; ")));
}

void readRow(const QString &sql, const char *field)
{
    TZeosQuery q;
    q.SQL = sql;
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QString::fromLatin1(field)).AsString().isEmpty())
        qFatal("bench read found nothing: %s", qPrintable(sql));
}

struct Figures
{
    double min = 0;
    double median = 0;
};

// Runs the two sides in alternating batches of `perBatch` calls; milliseconds per batch.
template<typename A, typename B>
std::pair<Figures, Figures> compare(int perBatch, A sideA, B sideB)
{
    std::vector<double> a, b;
    int call = 0;
    auto batch = [&](auto &side, std::vector<double> &out, int first) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < perBatch; ++i)
            side(first + i);
        out.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    batch(sideA, a, 0); // warm the page cache and the statement paths
    batch(sideB, b, 0);
    a.clear();
    b.clear();
    for (int n = 0; n < kBatches; ++n, call += perBatch) {
        batch(sideA, a, call);
        batch(sideB, b, call);
    }
    auto figures = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return Figures{v.front(), v[v.size() / 2]};
    };
    return {figures(a), figures(b)};
}

void report(QTextStream &out, const QString &what, int perBatch, const std::pair<Figures, Figures> &f)
{
    out << QStringLiteral("  %1, %2 per batch, %3 batches:\n").arg(what).arg(perBatch).arg(kBatches);
    out << QStringLiteral("    view:          min %1 ms  median %2 ms  (%3 us each)\n")
               .arg(f.first.min, 0, 'f', 2)
               .arg(f.first.median, 0, 'f', 2)
               .arg(f.first.median * 1000 / perBatch, 0, 'f', 1);
    out << QStringLiteral("    inline SELECT: min %1 ms  median %2 ms  (%3 us each)   view/inline median %4\n")
               .arg(f.second.min, 0, 'f', 2)
               .arg(f.second.median, 0, 'f', 2)
               .arg(f.second.median * 1000 / perBatch, 0, 'f', 1)
               .arg(f.first.median / f.second.median, 0, 'f', 2);
}

void runSize(int perLot, QTextStream &out)
{
    FreshDatabase fresh;
    generate(fresh, perLot);

    TZeosQuery ids;
    ids.SQL = QStringLiteral("SELECT id_animal FROM tb_dg1 ORDER BY id_animal;");
    const ArrIntegers animais = ids.GetArrIntegers(QStringLiteral("id_animal"));
    // Spread the reads over the whole file rather than one corner of it.
    auto lote = [](int i) { return (i * 37) % kLotes + 1; };
    auto animal = [&animais](int i) { return animais[(qsizetype(i) * 7919) % animais.size()]; };

    const QString resumo = inlineSelect(fresh, QStringLiteral("view_resumo_lotes_iatf"), QStringLiteral("l.id = %1 LIMIT 1;"));
    const QString planilha = inlineSelect(fresh, QStringLiteral("view_planilha_dg1"), QStringLiteral("t.id_animal = %1 LIMIT 1;"));
    const QString resumoView = QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = %1 LIMIT 1;");
    const QString planilhaView = QStringLiteral("SELECT * FROM view_planilha_dg1 WHERE id_animal = %1 LIMIT 1;");

    const auto summaries = compare(
        kSummariesPerBatch, [&](int i) { readRow(resumoView.arg(lote(i)), "qtd_dg5"); },
        [&](int i) { readRow(resumo.arg(lote(i)), "qtd_dg5"); });
    const auto lookups = compare(
        kLookupsPerBatch, [&](int i) { readRow(planilhaView.arg(animal(i)), "nome_touro"); },
        [&](int i) { readRow(planilha.arg(animal(i)), "nome_touro"); });

    out << QStringLiteral("%1 lots, %2 animals per lot in each of the 10 rounds (%3 rows per round table)\n")
               .arg(kLotes)
               .arg(perLot)
               .arg(kLotes * perLot);
    report(out, QStringLiteral("lot summary view_resumo_lotes_iatf"), kSummariesPerBatch, summaries);
    out << QStringLiteral("    plan: %1\n").arg(plan(fresh, resumoView.arg(1)));
    report(out, QStringLiteral("animal lookup view_planilha_dg1"), kLookupsPerBatch, lookups);
    out << QStringLiteral("    plan: %1\n").arg(plan(fresh, planilhaView.arg(animais.first())));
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
        sizes = {20, 100};
    QTextStream out(stdout);
    for (int n : sizes)
        runSize(n, out);
    return 0;
}
