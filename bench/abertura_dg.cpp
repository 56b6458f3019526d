// Benchmark of opening a diagnosis round and of one diagnosis save.
//  1. Opening DG1 of a lot of N animals (IATF1) and DG2 of a lot whose DG1 holds N
//     (a tenth of them inseminated again in IATF2), among a few hundred lots, beside
//     a raw INSERT ... SELECT of the same rows and beside the row-by-row design that
//     commits every statement on its own, all in the same run.
//  2. One diagnosis save with its queue row plus the refresh of the round's work
//     form (its list and its four counters), beside a raw update plus a raw fetch
//     of the same list and counts.
// Usage: bench_abertura_dg [animals [runs of the per-statement design]] (default 5000 3).
#include "bench/Medidas.h"
#include "core/DataModuleMain.h"
#include "iatf/diagnosis/AnimalIatfDg.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "platform/SqlDataSet.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>

namespace {
using namespace Medidas;

// The lots under study: kLote holds only IATF1, for opening DG1, and kLote + 1 holds DG1, for
// opening DG2. The other lots take the ids 1 to kOutrosLotes.
constexpr int kLote = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Stops the program with what and the driver's message when a prepared statement fails.
void exec(QSqlQuery &q, const char *what = "bench statement failed")
{
    if (!q.exec())
        qFatal("%s: %s", what, qPrintable(q.lastError().text()));
}

// Builds the fixture in one transaction: 20 races, 100 bulls spread over them, the two diagnosis
// codes the rows use, the lots, and then the animals. ANALYZE runs after the commit so the query
// planner has statistics.
void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    for (int i = 1; i <= 20; ++i)
        run(db, QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(%1, 'Raca %1')").arg(i));
    // Bull i gets race i % 20 + 1, so bull 20 gets race 1.
    for (int i = 1; i <= 100; ++i)
        run(db, QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(%1, 'Touro %1', %2)")
                    .arg(i)
                    .arg(i % 20 + 1));
    run(db, QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), "
                           "('VC', 'C - Vazia Ciclando')"));
    q.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, data_lib_touro) VALUES(?, ?, '2025-03-20')"));
    for (int l = 1; l <= kOutrosLotes; ++l) {
        q.addBindValue(l);
        q.addBindValue(QStringLiteral("Lote %1").arg(l));
        exec(q);
    }
    // The two studied lots reuse the prepared lot insert after the other lots.
    for (int l : {kLote, kLote + 1}) {
        q.addBindValue(l);
        q.addBindValue(QStringLiteral("Lote %1").arg(l));
        exec(q);
    }
    QSqlQuery i1(db), d1(db), i2(db);
    i1.prepare(QStringLiteral("INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, partida_touro, ecc, data_inseminacao, obs_iatf) "
                              "VALUES(?, ?, ?, ?, ?, 2, ?, 'P1', 3.25, '2025-03-10', NULL)"));
    d1.prepare(QStringLiteral("INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, "
                              "data_dg, dias_inseminacao, dg_prenhez, origem_animal) "
                              "VALUES(?, ?, ?, ?, ?, 2, ?, 'P1', 3.25, '2025-03-10', '2025-04-20', 41, ?, 'IATF1')"));
    i2.prepare(QStringLiteral("INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, id_raca, id_touro, ecc, "
                              "data_inseminacao) VALUES(?, ?, ?, ?, ?, 3, '2025-04-22')"));
    int id = 0;
    // Binds the six placeholders shared by IATF1 and DG1 in column order and, for a diagnosis row,
    // dg_prenhez as the seventh. One animal in ten (n divisible by 10) is empty ("VC"), and the
    // bull cycles through 1 to 100. Each call takes the next id first, so ids run 1, 2, 3 and
    // onward in call order.
    auto animal = [&](QSqlQuery &a, int lote, int n, bool diagnostico) {
        a.addBindValue(++id);
        a.addBindValue(lote);
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        a.addBindValue(QStringLiteral("9820000%1").arg(id, 8, 10, QLatin1Char('0')));
        a.addBindValue(n % 20 + 1);
        a.addBindValue(n % 100 + 1);
        if (diagnostico)
            a.addBindValue(n % 10 == 0 ? QStringLiteral("VC") : QStringLiteral("PN"));
        exec(a);
    };
    // The other lots have both rounds done, as a user's database would.
    for (int l = 1; l <= kOutrosLotes; ++l)
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            animal(i1, l, n, false);
            animal(d1, l, n, true);
        }
    // The studied lot's IATF1 animals take consecutive ids after all those of the other lots. This
    // lets salvar reach each one as MIN(id_animal) plus an offset once DG1 carries the same ids.
    for (int n = 1; n <= animals; ++n)
        animal(i1, kLote, n, false);
    // Lot kLote+1: DG1 done with N animals, the empty tenth inseminated again.
    for (int n = 1; n <= animals; ++n) {
        animal(d1, kLote + 1, n, true);
        if (n % 10 == 0) {
            // The IATF2 row reuses the id its DG1 row just took, so these are the same animals
            // inseminated again: 500 of them at 5,000 animals.
            i2.addBindValue(id);
            i2.addBindValue(kLote + 1);
            i2.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
            i2.addBindValue(n % 20 + 1);
            i2.addBindValue(n % 100 + 1);
            exec(i2);
        }
    }
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

// As in the other bench: null or an empty string gives null, a string is quoted with its quotes
// doubled, and other values are written as their text.
QString lit(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// The row-by-row design: per animal an existence count, a read and an insert (and,
// for an inseminated animal of DG2 on, a read and an update of the previous
// diagnosis), each statement committed on its own; then the two round updates and
// the queue row.
void porComando(QSqlDatabase db, int n, int lote)
{
    QSqlQuery q(db), w(db);
    // Collects every id before returning, because q is then reused for each animal's reads and
    // would lose the rest of the list.
    auto ids = [&](const QString &tabela) {
        QVector<int> out;
        if (!q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_lote = %2;").arg(tabela).arg(lote)))
            qFatal("bench ids");
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    // The test looks for the animal id in tb_dgN across all lots, not only this one.
    auto existe = [&](int a) {
        if (!q.exec(QStringLiteral("SELECT id_animal FROM tb_dg%1 WHERE id_animal = %2 LIMIT 1;").arg(n).arg(a)))
            qFatal("bench exists");
        return q.next();
    };
    auto escrever = [&](const QString &sql) {
        if (!w.exec(sql))
            qFatal("bench write: %s", qPrintable(w.lastError().text()));
    };
    // Round n first takes its animals from IATFn: DG1 from IATF1, and DG2 from the animals
    // inseminated again in IATF2.
    for (int a : ids(QStringLiteral("tb_iatf%1").arg(n))) {
        if (existe(a))
            continue;
        q.exec(QStringLiteral("SELECT * FROM tb_iatf%1 WHERE id_animal = %2 LIMIT 1;").arg(n).arg(a));
        q.next();
        const QSqlRecord r = q.record();
        // The row is written with 0 days; the update after the loops sets the days for the whole
        // lot.
        escrever(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                                "id_raca, id_categoria_partos, data_dg, dias_inseminacao, id_touro, partida_touro, "
                                "ecc_iatf, data_ultima_inseminacao, origem_animal, id_programa_fomento, obs) "
                                "VALUES(%2, %3, %4, %5, %6, %7, %8, '2025-05-20', 0, %9, ")
                     .arg(n)
                     .arg(a)
                     .arg(lote)
                     .arg(lit(r.value("numero_animal")), lit(r.value("numero_chip")), lit(r.value("numero_sisbov")),
                          lit(r.value("id_raca")), lit(r.value("id_categoria_partos")), lit(r.value("id_touro")))
                 + QStringLiteral("%1, %2, %3, 'IATF%4', %5, %6);")
                       .arg(lit(r.value("partida_touro")), lit(r.value("ecc")), lit(r.value("data_inseminacao")),
                            QString::number(n), lit(r.value("id_programa_fomento")), lit(r.value("obs_iatf"))));
        // From DG2 on, the animal's previous diagnosis is copied into dg_prenhez_anterior; an
        // animal missing from round n - 1 gets null.
        if (n > 1) {
            q.exec(QStringLiteral("SELECT dg_prenhez FROM tb_dg%1 WHERE id_animal = %2 LIMIT 1;").arg(n - 1).arg(a));
            const QVariant dg = q.next() ? q.value(0) : QVariant();
            escrever(QStringLiteral("UPDATE tb_dg%1 SET dg_prenhez_anterior = %2 WHERE id_animal = %3;")
                         .arg(QString::number(n), lit(dg), QString::number(a)));
        }
    }
    // Then the animals of round n - 1 not already taken from IATFn are carried on, with their
    // diagnosis kept as the previous one and their origin unchanged. For lot kLote + 1 at 5,000
    // animals, 500 come from IATF2 and 4,500 from DG1.
    if (n > 1)
        for (int a : ids(QStringLiteral("tb_dg%1").arg(n - 1))) {
            if (existe(a))
                continue;
            q.exec(QStringLiteral("SELECT * FROM tb_dg%1 WHERE id_animal = %2 LIMIT 1;").arg(n - 1).arg(a));
            q.next();
            const QSqlRecord r = q.record();
            escrever(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                                    "id_raca, id_categoria_partos, data_dg, dg_prenhez_anterior, dias_inseminacao, "
                                    "id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, origem_animal, "
                                    "id_programa_fomento, obs) VALUES(%2, %3, %4, %5, %6, %7, %8, '2025-05-20', %9, 0, ")
                         .arg(n)
                         .arg(a)
                         .arg(lote)
                         .arg(lit(r.value("numero_animal")), lit(r.value("numero_chip")), lit(r.value("numero_sisbov")),
                              lit(r.value("id_raca")), lit(r.value("id_categoria_partos")), lit(r.value("dg_prenhez")))
                     + QStringLiteral("%1, %2, %3, %4, %5, %6, %7);")
                           .arg(lit(r.value("id_touro")), lit(r.value("partida_touro")), lit(r.value("ecc_iatf")),
                                lit(r.value("data_ultima_inseminacao")), lit(r.value("origem_animal")),
                                lit(r.value("id_programa_fomento")), lit(r.value("obs"))));
        }
    escrever(QStringLiteral("UPDATE tb_dg%1 SET data_dg = '2025-05-20' WHERE id_lote = %2;").arg(n).arg(lote));
    // Days since the last insemination: 2025-03-10 to 2025-05-20 gives 71, and 2025-04-22 (IATF2)
    // to 2025-05-20 gives 28.
    escrever(QStringLiteral("UPDATE tb_dg%1 SET dias_inseminacao = julianday(data_dg) - julianday(data_ultima_inseminacao) "
                            "WHERE id_lote = %2;")
                 .arg(n)
                 .arg(lote));
    // The queue row, with id_operacao 2 * n (2 for DG1, 4 for DG2), goes in only when the lot has
    // none for this round.
    q.exec(QStringLiteral("SELECT * FROM tb_uploads_iatf\tWHERE (id_lote = %1 AND nome_operacao = 'DG%2');").arg(lote).arg(n));
    if (!q.next())
        escrever(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, %2, 'DG%3', 0);")
                     .arg(lote)
                     .arg(2 * n)
                     .arg(n));
}

// The same rows with one plain statement per source in one transaction.
void cru(QSqlDatabase db, int n, int lote)
{
    db.transaction();
    const QString cols = QStringLiteral("id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                                        "id_categoria_partos, data_dg, dias_inseminacao, id_touro, partida_touro, ecc_iatf, "
                                        "data_ultima_inseminacao, origem_animal, id_programa_fomento, obs");
    // The first arg fills every %1 with n, the three-argument arg fills %2, %3 and %4, and the
    // last arg fills %5 with the lot. For n > 1, the previous diagnosis comes from a subquery on
    // round n - 1 by animal, giving null where there is none. Days are computed in the statement
    // itself, not by a later update.
    run(db, QStringLiteral("INSERT INTO tb_dg%1(%2%3) SELECT %4id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, "
                           "id_raca, id_categoria_partos, '2025-05-20', julianday('2025-05-20') - julianday(data_inseminacao), "
                           "id_touro, partida_touro, ecc, data_inseminacao, 'IATF%1', id_programa_fomento, obs_iatf "
                           "FROM tb_iatf%1 a WHERE id_lote = %5")
                .arg(n)
                .arg(n > 1 ? QStringLiteral("dg_prenhez_anterior, ") : QString(), cols,
                     n > 1 ? QStringLiteral("(SELECT dg_prenhez FROM tb_dg%1 p WHERE p.id_animal = a.id_animal), ").arg(n - 1)
                           : QString())
                .arg(lote));
    // The animals of round n - 1 follow. OR IGNORE makes SQLite drop, without failing, any row
    // that would break a constraint of tb_dgN, such as a second row for an animal already taken
    // from IATFn where the table keys on id_animal.
    if (n > 1)
        run(db, QStringLiteral("INSERT OR IGNORE INTO tb_dg%1(dg_prenhez_anterior, %2) SELECT dg_prenhez, id_animal, id_lote, "
                               "numero_animal, numero_chip, numero_sisbov, id_raca, id_categoria_partos, '2025-05-20', "
                               "julianday('2025-05-20') - julianday(data_ultima_inseminacao), id_touro, partida_touro, "
                               "ecc_iatf, data_ultima_inseminacao, origem_animal, id_programa_fomento, obs "
                               "FROM tb_dg%3 WHERE id_lote = %4")
                    .arg(n)
                    .arg(cols)
                    .arg(n - 1)
                    .arg(lote));
    db.commit();
}

// Before each run, limpar empties this lot's rows of round n and every queue row, so all three
// designs start from the same state. The last per-statement run leaves its rows in place.
void abertura(const FreshDatabase &fresh, QTextStream &out, int n, int lote, int animals, int vezesPorComando)
{
    QSqlDatabase db = fresh.db();
    auto limpar = [&] {
        run(db, QStringLiteral("DELETE FROM tb_dg%1 WHERE id_lote = %2").arg(n).arg(lote));
        run(db, QStringLiteral("DELETE FROM tb_uploads_iatf"));
    };
    auto nosso = [&] {
        TImportadorAnimaisToDg i(n);
        i.IdLote = lote;
        i.DataDg = TDateTime::EncodeDate(2025, 5, 20);
        i.Executar();
    };
    const int vezes = 9;
    // Two warm-up runs of the opener; their figures are dropped.
    repeated(2, limpar, nosso);
    const Figuras fNosso = repeated(vezes, limpar, nosso);
    const Figuras fCru = repeated(vezes, limpar, [&] { cru(db, n, lote); });
    const Figuras fPorComando = repeated(vezesPorComando, limpar, [&] { porComando(db, n, lote); });
    out << QStringLiteral("opening DG%1 (%2 animals; min / median of %3 runs, %4 for the per-statement design)\n")
               .arg(n)
               .arg(animals)
               .arg(vezes)
               .arg(vezesPorComando);
    // The raw design is the base of each ratio, so its own line reads 1.00.
    linha(out, QStringLiteral("raw INSERT ... SELECT:"), fCru, fCru, 28, 2);
    linha(out, QStringLiteral("opener (one unit):"), fNosso, fCru, 28, 2);
    linha(out, QStringLiteral("per-statement commits:"), fPorComando, fCru, 28, 2);
    out << QStringLiteral("  per-statement / opener: %1x\n").arg(fPorComando.median / fNosso.median, 0, 'f', 1);
    out.flush();
}

// Nothing clears tb_dg1 of kLote before the opening below, so that opening starts from the rows
// the last per-statement run of abertura left for that lot.
void salvar(const FreshDatabase &fresh, QTextStream &out, int animals)
{
    QSqlDatabase db = fresh.db();
    {
        TImportadorAnimaisToDg i(1);
        i.IdLote = kLote;
        i.DataDg = TDateTime::EncodeDate(2025, 5, 20);
        i.Executar();
    }
    // The work form as the operations window opens it, on the lot's summary row.
    SqlDataSet resumo(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = :id"));
    resumo.SetParam(QStringLiteral("id"), kLote);
    resumo.Open();
    TfrmControleIatfDg1 controle;
    controle.IdLote = kLote;
    controle.CarregarLote(resumo.Fields());
    // The list's current row is set to the middle of the lot before timing.
    controle.tbListaAnimais->SetRecNo(animals / 2);
    int k = 0;
    // Saves cycle over the lot's animals from the lowest id: with 5,000 animals, k = 5000 returns
    // to primeiro. k is shared, so the raw saves go on from where the program's saves stopped (k =
    // 18 after 3 warm-up and 15 timed runs).
    const qint32 primeiro = fresh.scalar(QStringLiteral("SELECT MIN(id_animal) FROM tb_dg1 WHERE id_lote = %1").arg(kLote)).toInt();
    // Each save loads the next animal, sets "PN" before CalcularPorDiagnostico runs on the record,
    // then sets ecc_dg, writes the record and refreshes the form.
    auto nosso = [&] {
        TAnimalIatfDg1 a;
        TRecordAnimalDgIatf r = a.Carregar(primeiro + (k++ % animals));
        r.dg_prenhez = QStringLiteral("PN");
        a.CalcularPorDiagnostico(r);
        r.ecc_dg = 3;
        a.Gravar(r);
        controle.AtualizarGrade();
    };
    QSqlQuery upd(db), sel(db), cnt(db);
    cnt.setForwardOnly(true);
    // SUM of an IN test counts the matching rows: pregnant codes in the first sum and empty codes
    // in the second. A null dg_prenhez is left out of both sums.
    cnt.prepare(QStringLiteral("SELECT COUNT(*), SUM(dg_prenhez IN ('PA', 'PG', 'PN')), "
                               "SUM(dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) FROM tb_dg1 WHERE id_lote = ?"));
    // The raw save writes the same fixed values to one animal per run.
    upd.prepare(QStringLiteral("UPDATE tb_dg1 SET dg_prenhez = 'PN', dias_gestacao = 70, origem_prenhez = 'IATF1', "
                               "data_prev_parto = '2026-01-01', ecc_dg = 3, peso_animal_kg = 0, obs = NULL, "
                               "data_hora_op = '2025-05-20 10:00:00', id_tecnico_us = NULL WHERE id_animal = ?"));
    // Forward-only queries keep no rows already passed, which suits a list read once from start to
    // end.
    sel.setForwardOnly(true);
    // The list joins the lot, the animal's race, the bull and its race, and the diagnosis name,
    // ordered by animal number.
    sel.prepare(QStringLiteral(
        "SELECT t.*, r.nome_raca, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro, "
        "p.nome_prenhez, l.nome_lote, l.data_lib_touro FROM tb_dg1 t LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote "
        "LEFT JOIN tb_racas r ON r.id = t.id_raca LEFT JOIN tb_touros tr ON tr.id = t.id_touro "
        "LEFT JOIN tb_racas rt ON rt.id = tr.id_raca LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez "
        "WHERE t.id_lote = ? ORDER BY t.numero_animal"));
    auto cruSalvar = [&] {
        upd.addBindValue(primeiro + (k++ % animals));
        exec(upd);
        sel.addBindValue(kLote);
        exec(sel);
        const int cols = sel.record().count();
        // Every column of every row is read, so the raw fetch pays for all the values the form's
        // list holds.
        while (sel.next())
            for (int c = 0; c < cols; ++c)
                (void)sel.value(c);
        cnt.addBindValue(kLote);
        exec(cnt);
        cnt.next();
    };
    // Saves need no untimed preparation; three warm-up saves run before the timed ones.
    auto nada = [] {};
    repeated(3, nada, nosso);
    const Figuras fNosso = repeated(15, nada, nosso);
    const Figuras fCru = repeated(15, nada, cruSalvar);
    out << QStringLiteral("one diagnosis save + work form refresh (%1 animals; min / median of 15 runs)\n").arg(animals);
    linha(out, QStringLiteral("raw update + raw fetch:"), fCru, fCru, 28, 2);
    linha(out, QStringLiteral("save + AtualizarGrade:"), fNosso, fCru, 28, 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication and the form start with no display; a value already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing, non-numeric or non-positive argument falls back to 5,000 animals.
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    QTextStream out(stdout);
    FreshDatabase fresh;
    // The fixture is built once, and the three measurements below run on it in turn.
    generate(fresh, animals);
    out << QStringLiteral("%1 other lots of %2 animals with IATF1 and DG1 done\n").arg(kOutrosLotes).arg(kAnimaisOutrosLotes);
    // Each run of the per-statement design commits thousands of times (about a minute at 5,000).
    int vezesPorComando = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (vezesPorComando <= 0)
        vezesPorComando = 3;
    // DG1 is opened on kLote, then DG2 on kLote + 1; salvar comes last and works on kLote's DG1.
    abertura(fresh, out, 1, kLote, animals, vezesPorComando);
    abertura(fresh, out, 2, kLote + 1, animals, vezesPorComando);
    salvar(fresh, out, animals);
    return 0;
}
