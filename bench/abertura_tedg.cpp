// Benchmark of opening DG1 of a TETF lot of N recipients (TETF1), among a few
// hundred lots with TETF1 and DG1 done: the opener beside a raw INSERT ... SELECT
// of the same rows with the same date and days in one transaction, and beside the
// row-by-row design that commits every statement on its own, all in the same run.
// Then one diagnosis save with its queue row plus the refresh of the round's work
// form (its list and its four counters), beside a raw update plus a raw fetch of the
// same list and counts.
// Usage: bench_abertura_tedg [recipients [runs of the per-statement design]] (default 5000 3).
#include "bench/Medidas.h"
#include "platform/SqlDataSet.h"
#include "support/FreshDatabase.h"
#include "tetf/diagnosis/AnimalTetfDg.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToTeDg.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace {
using namespace Medidas;

constexpr int kLote = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Any failed statement ends the process through qFatal with the driver's error text, so a broken
// fixture can never produce timings.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench statement failed: %s", qPrintable(q.lastError().text()));
}

// Writes the whole fixture in one transaction. Each of the kOutrosLotes lots gets
// kAnimaisOutrosLotes recipients with both a TETF1 and a DG1 row. The studied lot kLote gets
// `animals` recipients with TETF1 rows only, so the opener has exactly that many rows to copy.
void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery l(db), t1(db), d1(db);
    l.prepare(QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(?, ?, 1, 1)"));
    t1.prepare(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, id_doadora, id_tecnico, ecc, peso_animal_kg, "
                              "data_transferencia, obs_tetf) VALUES(?, ?, ?, ?, ?, 2, ?, ?, 3, 3.25, 410, '2025-03-10', NULL)"));
    d1.prepare(QStringLiteral("INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, id_doadora, id_tecnico, ecc_te, peso_animal_te, "
                              "data_ultima_transferencia, data_dg, dias_transferencia, dg_prenhez, origem_animal) "
                              "VALUES(?, ?, ?, ?, ?, 2, ?, ?, 3, 3.25, 410, '2025-03-10', '2025-04-20', 41, ?, 'TETF1')"));
    // Shared id counter, pre-incremented by every row. Lot 1, n = 1 gives TETF1 id 1, the
    // decrement below, then DG1 id 1. The studied lot's ids therefore start at 300 * 40 + 1 =
    // 12001.
    int id = 0;
    auto animal = [&](QSqlQuery &a, int lote, int n, bool diagnostico) {
        a.addBindValue(++id);
        a.addBindValue(lote);
        // Recipient number zero-padded to five digits, so n = 7 binds "00007".
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        // The chip pads the id to eight digits after a fixed prefix, so each chip is unique.
        a.addBindValue(QStringLiteral("9820000%1").arg(id, 8, 10, QLatin1Char('0')));
        // Breed cycles 1..20, bull 1..100 and donor 1..50. The binding order must match the
        // placeholders of both prepared statements.
        a.addBindValue(n % 20 + 1);
        a.addBindValue(n % 100 + 1);
        a.addBindValue(n % 50 + 1);
        // Only the DG1 statement has the extra dg_prenhez placeholder: every third recipient is
        // "VC" and the rest "PN".
        if (diagnostico)
            a.addBindValue(n % 3 == 0 ? QStringLiteral("VC") : QStringLiteral("PN"));
        exec(a);
    };
    for (int lote = 1; lote <= kOutrosLotes; ++lote) {
        l.addBindValue(lote);
        l.addBindValue(QStringLiteral("Lote %1").arg(lote));
        exec(l);
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            animal(t1, lote, n, false);
            // Steps the counter back so the DG1 row reuses the id just given to the TETF1 row of
            // the same recipient.
            --id;
            animal(d1, lote, n, true);
        }
    }
    l.addBindValue(kLote);
    l.addBindValue(QStringLiteral("Lote em estudo"));
    exec(l);
    for (int n = 1; n <= animals; ++n)
        animal(t1, kLote, n, false);
    // Committed before ANALYZE, so the planner statistics see all rows.
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

// Renders a field value as SQL literal text. A null or empty value becomes null. Strings are
// quoted with inner quotes doubled, so O'Brien gives 'O''Brien'. Any other type is written as its
// toString text.
QString lit(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// The row-by-row design: the ids of TETF1, then per recipient an existence count,
// a read and an insert, each statement committed on its own; then the date, the
// days and the queue row.
void porComando(QSqlDatabase db)
{
    // q serves the reads and w the writes. With no open transaction, each write commits on its
    // own.
    QSqlQuery q(db), w(db);
    auto escrever = [&](const QString &sql) {
        if (!w.exec(sql))
            qFatal("bench write: %s", qPrintable(w.lastError().text()));
    };
    // The TETF1 ids are collected first because q is reused for the per-recipient reads inside the
    // loop.
    QVector<int> ids;
    q.exec(QStringLiteral("SELECT id_animal FROM tb_tetf1 WHERE id_lote = %1;").arg(kLote));
    while (q.next())
        ids << q.value(0).toInt();
    for (int a : ids) {
        // A recipient already in DG1 is skipped. After limpar none are, so every recipient is read
        // and inserted.
        q.exec(QStringLiteral("SELECT id_animal FROM tb_tedg1 WHERE id_animal = %1 LIMIT 1;").arg(a));
        if (q.next())
            continue;
        q.exec(QStringLiteral("SELECT * FROM tb_tetf1 WHERE id_animal = %1 LIMIT 1;").arg(a));
        q.next();
        const QSqlRecord r = q.record();
        // The statement is built in two halves, each with its own %1.. numbering, and then
        // concatenated. The date and the 71 days are written literally here and then rewritten by
        // the two updates below.
        escrever(QStringLiteral("INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, "
                                "numero_registro, id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, data_dg, "
                                "dias_transferencia, data_ultima_transferencia, origem_animal, ecc_te, peso_animal_te, obs) "
                                "VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
                     .arg(QString::number(a), QString::number(kLote), lit(r.value("numero_receptora")),
                          lit(r.value("numero_chip")), lit(r.value("numero_sisbov")), lit(r.value("numero_registro")),
                          lit(r.value("id_raca")), lit(r.value("id_categoria_partos")), lit(r.value("id_touro")))
                 + QStringLiteral("%1, %2, '2025-05-20', 71, %3, 'TETF1', %4, %5, %6);")
                       .arg(lit(r.value("id_doadora")), lit(r.value("id_tecnico")), lit(r.value("data_transferencia")),
                            lit(r.value("ecc")), lit(r.value("peso_animal_kg")), lit(r.value("obs_tetf"))));
    }
    escrever(QStringLiteral("UPDATE tb_tedg1 SET data_dg = '2025-05-20' WHERE id_lote = %1;").arg(kLote));
    // The days come from the julianday difference: 2025-03-10 to 2025-05-20 is 21 + 30 + 20 = 71.
    escrever(QStringLiteral("UPDATE tb_tedg1 SET dias_transferencia = julianday(data_dg) - "
                            "julianday(data_ultima_transferencia) WHERE id_lote = %1;")
                 .arg(kLote));
    // The queue row is inserted only when the lot has no DG1 row in the queue yet. The tab in the
    // text is plain whitespace to SQLite.
    q.exec(QStringLiteral("SELECT * FROM tb_uploads_tetf\tWHERE (id_lote = %1 AND nome_operacao = 'DG1');").arg(kLote));
    if (!q.next())
        escrever(QStringLiteral("INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, 2, 'DG1', 0);")
                     .arg(kLote));
}

// The same rows, date, days and queue row with plain statements in one transaction.
void cru(QSqlDatabase db)
{
    // A single transaction covers both statements, so only one commit happens per run.
    db.transaction();
    // The days are computed inside the SELECT, 71 for the fixture's transfer date, so no later
    // update pass is needed.
    run(db, QStringLiteral("INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, "
                           "numero_registro, id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, data_dg, "
                           "dias_transferencia, data_ultima_transferencia, origem_animal, ecc_te, peso_animal_te, obs) "
                           "SELECT id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, numero_registro, "
                           "id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, '2025-05-20', "
                           "julianday('2025-05-20') - julianday(data_transferencia), data_transferencia, 'TETF1', ecc, "
                           "peso_animal_kg, obs_tetf FROM tb_tetf1 WHERE id_lote = %1")
                .arg(kLote));
    // Inserted without an existence check because limpar empties tb_uploads_tetf before every run.
    run(db, QStringLiteral("INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
                           "VALUES(%1, 2, 'DG1', 0)")
                .arg(kLote));
    db.commit();
}

void salvar(const FreshDatabase &fresh, QTextStream &out, int animals)
{
    QSqlDatabase db = fresh.db();
    {
        // Opens DG1 with 2025-04-20, 41 days after the transfer. The block ends the opener's
        // lifetime before the form reads the rows.
        TImportadorAnimaisToTeDg1 abertura;
        abertura.IdLote = kLote;
        abertura.DataDg = TDateTime::EncodeDate(2025, 4, 20);
        abertura.Executar();
    }
    // The work form as the operations window opens it, on the lot's row.
    SqlDataSet lote(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
    lote.SetParam(QStringLiteral("id"), kLote);
    lote.Open();
    TfrmControleTetfDg1 controle;
    controle.IdLote = kLote;
    // Loads the form from the lot's row of the view, as the operations window does.
    controle.CarregarLote(lote.Fields());
    // Puts the grid cursor on the middle recipient before the saves start.
    controle.tbListaAnimais->SetRecNo(animals / 2);
    // Fails the run unless the form lists exactly the lot's recipients.
    if (controle.tbListaAnimais->RecordCount() != animals)
        qFatal("bench: DG1 holds %d recipients", controle.tbListaAnimais->RecordCount());
    // k is shared by both save lambdas, so each save, program or raw, moves to the next recipient.
    int k = 0;
    // The lot's ids are consecutive, so primeiro + k % animals cycles through them. With 5000
    // recipients, k = 5000 wraps back to primeiro.
    const qint32 primeiro =
        fresh.scalar(QStringLiteral("SELECT MIN(id_animal) FROM tb_tedg1 WHERE id_lote = %1").arg(kLote)).toInt();
    auto nosso = [&] {
        TAnimalTetfDg1 a;
        TRecordAnimalTetfDg r = a.Carregar(primeiro + (k++ % animals));
        r.dg_prenhez = QStringLiteral("PN");
        r.sexo_prenhez = QStringLiteral("1");
        r.ecc_dg = 3;
        // Computes the derived fields from the diagnosis before Gravar writes the record.
        a.CalcularPorDiagnostico(r);
        a.Gravar(r);
        controle.AtualizarGrade();
    };
    QSqlQuery upd(db), sel(db), cnt(db);
    // The raw side writes fixed values into the same columns, including the derived ones, with the
    // statement prepared once.
    upd.prepare(QStringLiteral("UPDATE tb_tedg1 SET dg_prenhez = 'PN', dias_gestacao = 48, origem_prenhez = 'TETF1', "
                               "sexo_prenhez = 1, data_prev_parto = '2026-01-01', ecc_dg = 3, peso_animal_dg = 0, "
                               "obs = NULL, data_hora_op = '2025-04-20 10:00:00', id_tecnico_us = NULL "
                               "WHERE id_animal = ?"));
    sel.setForwardOnly(true);
    // The raw fetch reads the same list: the lot's rows with the joined names, ordered by
    // recipient number.
    sel.prepare(QStringLiteral(
        "SELECT t.*, r.nome_raca, cp.nome_categoria, d.nome_doadora, d.rgd, tr.nome_touro, tr.id_raca AS id_raca_touro, "
        "rt.nome_raca AS nome_raca_touro, p.nome_prenhez, l.nome_lote, l.data_lib_touro FROM tb_tedg1 t "
        "LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote LEFT JOIN tb_racas r ON r.id = t.id_raca "
        "LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos LEFT JOIN tb_doadoras d ON d.id = t.id_doadora "
        "LEFT JOIN tb_touros tr ON tr.id = t.id_touro LEFT JOIN tb_racas rt ON rt.id = tr.id_raca "
        "LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez WHERE t.id_lote = ? ORDER BY t.numero_receptora"));
    cnt.setForwardOnly(true);
    // The SUMs count boolean matches: the total, the rows with PA/PG/PN, and the rows with
    // VA/VC/VI/VS.
    cnt.prepare(QStringLiteral("SELECT COUNT(*), SUM(dg_prenhez IN ('PA', 'PG', 'PN')), "
                               "SUM(dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) FROM tb_tedg1 WHERE id_lote = ?"));
    // The values are rebound on every call because each exec consumes the bound values.
    auto cruSalvar = [&] {
        upd.addBindValue(primeiro + (k++ % animals));
        exec(upd);
        sel.addBindValue(kLote);
        lerTudo(sel);
        cnt.addBindValue(kLote);
        exec(cnt);
        cnt.next();
    };
    // Three program saves before timing warm the cache and the statement paths.
    repeated(3, nosso);
    const Comparacao c = alternados(15, {[] {}, nosso}, {[] {}, cruSalvar});
    out << QStringLiteral("one TETF DG1 diagnosis save + work form refresh (%1 recipients; min / median of 15 runs, "
                          "alternating)\n")
               .arg(animals);
    // The raw side is passed as its own reference, so its ratio column reads 1.
    linha(out, QStringLiteral("raw update + raw fetch:"), c.cru, c.cru, 28, 2);
    linha(out, QStringLiteral("save + AtualizarGrade:"), c.programa, c.cru, 28, 2);
    out << QStringLiteral("  median of the rounds' ratios: %1x\n").arg(c.razaoMediana, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the form's widgets be created without a display, unless the
    // caller set a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing, non-numeric or non-positive argument falls back to 5000.
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    // Each run of the per-statement design commits thousands of times.
    int vezesPorComando = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (vezesPorComando <= 0)
        vezesPorComando = 3;
    QTextStream out(stdout);
    FreshDatabase fresh;
    generate(fresh, animals);
    QSqlDatabase db = fresh.db();
    // Removes the studied lot's DG1 rows and every queue row, so each timed run starts from TETF1
    // alone.
    auto limpar = [&] {
        run(db, QStringLiteral("DELETE FROM tb_tedg1 WHERE id_lote = %1").arg(kLote));
        run(db, QStringLiteral("DELETE FROM tb_uploads_tetf"));
    };
    auto nosso = [&] {
        TImportadorAnimaisToTeDg1 i;
        i.IdLote = kLote;
        // 2025-05-20 gives the same 71 days that cru and porComando write.
        i.DataDg = TDateTime::EncodeDate(2025, 5, 20);
        i.Executar();
    };
    const int vezes = 9;
    // Two discarded runs warm the cache before the measured series.
    repeated(2, limpar, nosso);
    const Figuras fNosso = repeated(vezes, limpar, nosso);
    const Figuras fCru = repeated(vezes, limpar, [&] { cru(db); });
    const Figuras fPorComando = repeated(vezesPorComando, limpar, [&] { porComando(db); });
    out << QStringLiteral("%1 other lots of %2 recipients with TETF1 and DG1 done\n").arg(kOutrosLotes).arg(kAnimaisOutrosLotes);
    out << QStringLiteral("opening DG1 of a TETF lot (%1 recipients; min / median of %2 runs, %3 for the per-statement "
                          "design)\n")
               .arg(animals)
               .arg(vezes)
               .arg(vezesPorComando);
    linha(out, QStringLiteral("raw INSERT ... SELECT:"), fCru, fCru, 28, 2);
    linha(out, QStringLiteral("opener (one unit):"), fNosso, fCru, 28, 2);
    linha(out, QStringLiteral("per-statement commits:"), fPorComando, fCru, 28, 2);
    // Ratio of medians. For example, 6000 ms against 300 ms prints 20.0x.
    out << QStringLiteral("  per-statement / opener: %1x\n").arg(fPorComando.median / fNosso.median, 0, 'f', 1);
    out.flush();
    salvar(fresh, out, animals);
    return 0;
}
