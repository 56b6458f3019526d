// Benchmark of opening DG2 of a diagnosis-only lot whose DG1 holds N animals,
// among a few hundred lots with both rounds done: the opener beside a raw
// INSERT ... SELECT of the same rows with the same date and days in one
// transaction, and beside the row-by-row design that commits every statement on
// its own, all in the same run.
// Usage: bench_abertura_apenas_dg [animals [runs of the per-statement design]] (default 5000 3).
#include "bench/Medidas.h"
#include "dg_only/ImportadorAnimaisToApenasDg.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace {
using namespace Medidas;

// The lot under study takes a negative id, so it can never meet the ids 1 to kOutrosLotes that
// generate gives the other lots.
constexpr int kLote = -1000;
// The other lots, 300 of 40 animals each (12,000 animals), have DG1 and DG2 both filled, so the
// tables the opener reads and writes also hold rows of other lots.
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Runs a prepared statement with its bound values and stops the program on any failure, so a
// broken fixture never yields a timing.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench statement failed: %s", qPrintable(q.lastError().text()));
}

void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    // One transaction for the whole fixture: without it every insert would be its own commit.
    db.transaction();
    QSqlQuery l(db), a1(db), a2(db);
    l.prepare(QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) "
                             "VALUES(?, ?, 1, 1)"));
    const QString colunas = QStringLiteral("id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                                           "id_categoria_partos, data_dg, dg_prenhez, dias_gestacao, data_prev_parto, "
                                           "ecc_dg, id_experimento");
    // The placeholders after id_raca are dg_prenhez, dias_gestacao and data_prev_parto; the
    // category, the date, the body condition and the experiment are the same for every row.
    const QString valores = QStringLiteral("?, ?, ?, ?, ?, 2, '2025-04-20', ?, ?, ?, 3.25, NULL");
    a1.prepare(QStringLiteral("INSERT INTO tb_ap_dg1(%1) VALUES(%2)").arg(colunas, valores));
    a2.prepare(QStringLiteral("INSERT INTO tb_ap_dg2(%1) VALUES(%2)").arg(colunas, valores));
    int id = 0;
    // Binds the eight placeholders in column order, taking the next id first, so the first animal
    // gets 1. One animal in three is empty: n = 3 gives "VA" with null days and date, while n = 4
    // gives "PN", 44 days and the due date. numero_animal is n padded to five digits (7 gives
    // "00007"); the chip is "9820000" followed by the id in eight digits.
    auto animal = [&](QSqlQuery &q, int lote, int n) {
        const bool prenha = n % 3 != 0;
        q.addBindValue(++id);
        q.addBindValue(lote);
        q.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("9820000%1").arg(id, 8, 10, QLatin1Char('0')));
        q.addBindValue(n % 20 + 1);
        q.addBindValue(prenha ? QStringLiteral("PN") : QStringLiteral("VA"));
        q.addBindValue(prenha ? QVariant(40 + n % 30) : QVariant());
        q.addBindValue(prenha ? QVariant(QStringLiteral("2025-12-01")) : QVariant());
        exec(q);
    };
    for (int lote = 1; lote <= kOutrosLotes; ++lote) {
        l.addBindValue(lote);
        l.addBindValue(QStringLiteral("Lote %1").arg(lote));
        exec(l);
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            animal(a1, lote, n);
            // Stepping id back makes the DG2 row reuse the id its DG1 row just took, so each
            // animal of the other lots has one row in each round.
            --id;
            animal(a2, lote, n);
        }
    }
    // The studied lot gets DG1 rows only; the timed runs fill its DG2.
    l.addBindValue(kLote);
    l.addBindValue(QStringLiteral("Lote em estudo"));
    exec(l);
    for (int n = 1; n <= animals; ++n)
        animal(a1, kLote, n);
    db.commit();
    // ANALYZE after the commit gives the SQLite query planner statistics on the filled tables.
    run(db, QStringLiteral("ANALYZE"));
}

// Turns a value read from a row into an SQL literal for statements built as text: null and the
// empty string both become null, a string is quoted with its quotes doubled (O'Hara gives
// 'O''Hara'), and anything else is written as its text (3.25 stays 3.25).
QString lit(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// The row-by-row design: the ids of round 1, then per animal a presence test, a
// read and an insert, each statement committed on its own; then the date, the
// days and the queue row.
void porComando(QSqlDatabase db)
{
    QSqlQuery q(db), w(db);
    auto escrever = [&](const QString &sql) {
        if (!w.exec(sql))
            qFatal("bench write: %s", qPrintable(w.lastError().text()));
    };
    // Every id is read before the loop, because q is reused for each animal's reads.
    QVector<int> ids;
    q.exec(QStringLiteral("SELECT id_animal FROM tb_ap_dg1 WHERE id_lote = %1;").arg(kLote));
    while (q.next())
        ids << q.value(0).toInt();
    for (int a : ids) {
        // An animal already in DG2 is skipped, so only missing animals are added.
        q.exec(QStringLiteral("SELECT id_animal FROM tb_ap_dg2 WHERE id_animal = %1 LIMIT 1;").arg(a));
        if (q.next())
            continue;
        q.exec(QStringLiteral("SELECT * FROM tb_ap_dg1 WHERE id_animal = %1 LIMIT 1;").arg(a));
        q.next();
        const QSqlRecord r = q.record();
        // The round-1 date, diagnosis and days go into the *_anterior columns of the new row.
        escrever(QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                                "id_raca, id_categoria_partos, data_dg, data_dg_anterior, dg_prenhez_anterior, "
                                "dias_gestacao_anterior, data_prev_parto, id_experimento, id_tratamento) "
                                "VALUES(%1, %2, %3, %4, %5, %6, %7, '2025-05-20', ")
                     .arg(QString::number(a), QString::number(kLote), lit(r.value("numero_animal")),
                          lit(r.value("numero_chip")), lit(r.value("numero_sisbov")), lit(r.value("id_raca")),
                          lit(r.value("id_categoria_partos")))
                 + QStringLiteral("%1, %2, %3, %4, %5, %6);")
                       .arg(lit(r.value("data_dg")), lit(r.value("dg_prenhez")), lit(r.value("dias_gestacao")),
                            lit(r.value("data_prev_parto")), lit(r.value("id_experimento")),
                            lit(r.value("id_tratamento"))));
    }
    escrever(QStringLiteral("UPDATE tb_ap_dg2 SET data_dg = '2025-05-20' WHERE id_lote = %1;").arg(kLote));
    // Days of gestation grow by the days between the two diagnoses: 41 on 2025-04-20 becomes 41 +
    // 30 = 71 on 2025-05-20. An empty animal has null days from round 1, which fails the test > 0,
    // so its days stay null.
    escrever(QStringLiteral("UPDATE tb_ap_dg2 SET dias_gestacao = dias_gestacao_anterior + (julianday(data_dg) - "
                            "julianday(data_dg_anterior)) WHERE (dias_gestacao_anterior > 0 AND tb_ap_dg2.id_lote = %1);")
                 .arg(kLote));
    // The queue row goes in only when the lot has none for DG2 yet.
    q.exec(QStringLiteral("SELECT * FROM tb_uploads_apenas_dg WHERE (id_lote = %1 AND nome_operacao = 'DG2');")
               .arg(kLote));
    if (!q.next())
        escrever(QStringLiteral("INSERT INTO tb_uploads_apenas_dg(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, 2, 'DG2', 0);")
                     .arg(kLote));
}

// The same rows, date, days and queue row with plain statements in one transaction.
void cru(QSqlDatabase db)
{
    db.transaction();
    // dias_gestacao is computed in the same statement, not by a later update. For an empty animal,
    // the null days of round 1 keep the sum null, as the row-by-row design leaves it.
    run(db, QStringLiteral("INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                           "id_raca, id_categoria_partos, data_dg, data_dg_anterior, dg_prenhez_anterior, "
                           "dias_gestacao_anterior, data_prev_parto, id_experimento, id_tratamento, dias_gestacao) "
                           "SELECT id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                           "id_categoria_partos, '2025-05-20', data_dg, dg_prenhez, dias_gestacao, data_prev_parto, "
                           "id_experimento, id_tratamento, dias_gestacao + (julianday('2025-05-20') - julianday(data_dg)) "
                           "FROM tb_ap_dg1 WHERE id_lote = %1")
                .arg(kLote));
    // The queue row is inserted with no test, because limpar empties the queue before each run.
    run(db, QStringLiteral("INSERT INTO tb_uploads_apenas_dg(id_lote, id_operacao, nome_operacao, status_upload) "
                           "VALUES(%1, 2, 'DG2', 0)")
                .arg(kLote));
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication start with no display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing, non-numeric or non-positive argument gives 0 or less and falls back to the
    // default.
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    int vezesPorComando = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (vezesPorComando <= 0)
        vezesPorComando = 3;
    QTextStream out(stdout);
    FreshDatabase fresh;
    generate(fresh, animals);
    QSqlDatabase db = fresh.db();
    // Run untimed before every run of each design, limpar removes the lot's DG2 rows and every
    // queue row, so each run opens the round from the state generate left.
    auto limpar = [&] {
        run(db, QStringLiteral("DELETE FROM tb_ap_dg2 WHERE id_lote = %1").arg(kLote));
        run(db, QStringLiteral("DELETE FROM tb_uploads_apenas_dg"));
    };
    auto nosso = [&] {
        TImportadorAnimaisToApenasDg2 i;
        i.IdLote = kLote;
        i.DataDg = TDateTime::EncodeDate(2025, 5, 20);
        i.Executar();
    };
    const int vezes = 9;
    // Two warm-up runs of the opener; their figures are dropped.
    repeated(2, limpar, nosso);
    const Figuras fNosso = repeated(vezes, limpar, nosso);
    const Figuras fCru = repeated(vezes, limpar, [&] { cru(db); });
    // The per-statement design runs fewer times, because each of its runs commits once per
    // statement.
    const Figuras fPorComando = repeated(vezesPorComando, limpar, [&] { porComando(db); });
    out << QStringLiteral("%1 other diagnosis-only lots of %2 animals with DG1 and DG2 done\n")
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes);
    out << QStringLiteral("opening DG2 (%1 animals; min / median of %2 runs, %3 for the per-statement design)\n")
               .arg(animals)
               .arg(vezes)
               .arg(vezesPorComando);
    // The raw design is the base of every ratio, so its own line shows 1.00.
    linha(out, QStringLiteral("raw INSERT ... SELECT:"), fCru, fCru, 28, 2);
    linha(out, QStringLiteral("opener (one unit):"), fNosso, fCru, 28, 2);
    linha(out, QStringLiteral("per-statement commits:"), fPorComando, fCru, 28, 2);
    // Medians of 60,000 ms and 150 ms, for example, print 400.0x.
    out << QStringLiteral("  per-statement / opener: %1x\n").arg(fPorComando.median / fNosso.median, 0, 'f', 1);
    out.flush();
    return 0;
}
