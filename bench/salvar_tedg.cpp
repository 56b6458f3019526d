// Benchmark of one diagnosis save in a TETF lot's DG1 of N recipients, among a few
// hundred lots with TETF1 and DG1 done: the record's save with its queue row plus the
// refresh of the round's work form (its list and its four counters), beside a raw
// update plus a raw fetch of the same list and counts, in the same run.
// Usage: bench_salvar_tedg [recipients] (default 5000).
#include "bench/Medidas.h"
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

// Lot 1000 stays clear of the other lots, which are numbered 1 to 300.
constexpr int kLote = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// A failure aborts with the driver's error text, so a broken fixture or raw statement never
// produces timings.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench statement failed: %s", qPrintable(q.lastError().text()));
}

// Each of the 300 other lots gets 40 TETF1 rows and 40 DG1 rows sharing ids. The studied lot gets
// N TETF1 rows only; its DG1 rows are built by the importer in salvar.
void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    // Both %1 markers take the same i, so row 5 is named "Raca 5".
    for (int i = 1; i <= 20; ++i)
        run(db, QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(%1, 'Raca %1')").arg(i));
    for (int i = 1; i <= 100; ++i)
        run(db, QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(%1, 'Touro %1', %2)")
                    .arg(i)
                    .arg(i % 20 + 1));
    for (int i = 1; i <= 50; ++i)
        run(db, QStringLiteral("INSERT INTO tb_doadoras(id, nome_doadora, rgd, id_raca) VALUES(%1, 'Doadora %1', "
                               "'RGD%1', %2)")
                    .arg(i)
                    .arg(i % 20 + 1));
    // Only PN and VC are seeded, and these are the two codes the other lots' diagnoses use.
    run(db, QStringLiteral("INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), "
                           "('VC', 'C - Vazia Ciclando')"));
    QSqlQuery l(db), t1(db), d1(db);
    l.prepare(QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, data_lib_touro) "
                             "VALUES(?, ?, 1, 1, '2025-03-20')"));
    t1.prepare(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, id_doadora, id_tecnico, ecc, peso_animal_kg, "
                              "data_transferencia) VALUES(?, ?, ?, ?, ?, 2, ?, ?, 3, 3.25, 410, '2025-03-10')"));
    d1.prepare(QStringLiteral("INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                              "id_categoria_partos, id_touro, id_doadora, id_tecnico, ecc_te, peso_animal_te, "
                              "data_ultima_transferencia, data_dg, dias_transferencia, dg_prenhez, origem_animal) "
                              "VALUES(?, ?, ?, ?, ?, 2, ?, ?, 3, 3.25, 410, '2025-03-10', '2025-04-20', 41, ?, 'TETF1')"));
    int id = 0;
    // The lambda binds seven values in placeholder order: id, lot, number, chip, breed, bull,
    // donor. For d1 an eighth value fills the last placeholder, dg_prenhez; t1 has only seven.
    auto animal = [&](QSqlQuery &a, int lote, int n, int idAnimal, bool diagnostico) {
        a.addBindValue(idAnimal);
        a.addBindValue(lote);
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        a.addBindValue(QStringLiteral("9820000%1").arg(idAnimal, 8, 10, QLatin1Char('0')));
        a.addBindValue(n % 20 + 1);
        a.addBindValue(n % 100 + 1);
        // The donor n % 50 + 1 stays within the 50 donors seeded above.
        a.addBindValue(n % 50 + 1);
        if (diagnostico)
            a.addBindValue(n % 3 == 0 ? QStringLiteral("VC") : QStringLiteral("PN"));
        exec(a);
    };
    for (int lote = 1; lote <= kOutrosLotes; ++lote) {
        l.addBindValue(lote);
        l.addBindValue(QStringLiteral("Lote %1").arg(lote));
        exec(l);
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            // The id is bumped once per animal, so an animal's TETF1 row and DG1 row share the
            // same id.
            ++id;
            animal(t1, lote, n, id, false);
            animal(d1, lote, n, id, true);
        }
    }
    l.addBindValue(kLote);
    l.addBindValue(QStringLiteral("Lote em estudo"));
    exec(l);
    // The studied lot's TETF1 rows take ids 12001 to 12000 + N.
    for (int n = 1; n <= animals; ++n)
        animal(t1, kLote, n, ++id, false);
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

void salvar(const FreshDatabase &fresh, QTextStream &out, int animals)
{
    QSqlDatabase db = fresh.db();
    {
        TImportadorAnimaisToTeDg1 abertura;
        abertura.IdLote = kLote;
        abertura.DataDg = TDateTime::EncodeDate(2025, 4, 20);
        // The count check below requires this to leave exactly N DG1 rows for the lot.
        abertura.Executar();
    }
    // The work form as the operations window opens it, on the lot's row.
    SqlDataSet lote(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
    lote.SetParam(QStringLiteral("id"), kLote);
    lote.Open();
    TfrmControleTetfDg1 controle;
    controle.IdLote = kLote;
    controle.CarregarLote(lote.Fields());
    // The cursor sits mid-list, at N / 2, as if the operator had scrolled there.
    controle.tbListaAnimais->SetRecNo(animals / 2);
    if (controle.tbListaAnimais->RecordCount() != animals)
        qFatal("bench: DG1 holds %d recipients", controle.tbListaAnimais->RecordCount());
    // Both paths share k, so they walk the same run of ids in turn instead of each restarting at
    // the first.
    int k = 0;
    // Ids are taken as primeiro + k % N, which assumes the lot's DG1 ids are contiguous. With N =
    // 5000, k = 5003 picks primeiro + 3.
    const qint32 primeiro =
        fresh.scalar(QStringLiteral("SELECT MIN(id_animal) FROM tb_tedg1 WHERE id_lote = %1").arg(kLote)).toInt();
    auto nosso = [&] {
        TAnimalTetfDg1 a;
        // The record is loaded, given a pregnant diagnosis, and has its derived fields computed
        // before Gravar writes it. The form is then refreshed as after a real save.
        TRecordAnimalTetfDg r = a.Carregar(primeiro + (k++ % animals));
        r.dg_prenhez = QStringLiteral("PN");
        r.sexo_prenhez = 1;
        r.ecc_dg = 3;
        a.CalcularPorDiagnostico(r);
        a.Gravar(r);
        controle.AtualizarGrade();
    };
    QSqlQuery upd(db), sel(db), cnt(db);
    // The raw update writes fixed values of the kind the diagnosis computes, so both paths change
    // the same columns.
    upd.prepare(QStringLiteral("UPDATE tb_tedg1 SET dg_prenhez = 'PN', dias_gestacao = 48, origem_prenhez = 'TETF1', "
                               "sexo_prenhez = 1, data_prev_parto = '2026-01-01', ecc_dg = 3, peso_animal_dg = 0, "
                               "obs = NULL, data_hora_op = '2025-04-20 10:00:00', id_tecnico_us = NULL "
                               "WHERE id_animal = ?"));
    sel.setForwardOnly(true);
    sel.prepare(QStringLiteral(
        "SELECT t.*, r.nome_raca, cp.nome_categoria, d.nome_doadora, d.rgd, tr.nome_touro, tr.id_raca AS id_raca_touro, "
        "rt.nome_raca AS nome_raca_touro, p.nome_prenhez, l.nome_lote, l.data_lib_touro FROM tb_tedg1 t "
        "LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote LEFT JOIN tb_racas r ON r.id = t.id_raca "
        "LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos LEFT JOIN tb_doadoras d ON d.id = t.id_doadora "
        "LEFT JOIN tb_touros tr ON tr.id = t.id_touro LEFT JOIN tb_racas rt ON rt.id = tr.id_raca "
        "LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez WHERE t.id_lote = ? ORDER BY t.numero_receptora"));
    cnt.setForwardOnly(true);
    // Each SUM adds the 0/1 result of an IN test. Rows with a NULL diagnosis give NULL, which SUM
    // skips. For rows PN, VC and NULL it returns 3, 1, 1.
    cnt.prepare(QStringLiteral("SELECT COUNT(*), SUM(dg_prenhez IN ('PA', 'PG', 'PN')), "
                               "SUM(dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) FROM tb_tedg1 WHERE id_lote = ?"));
    auto cruSalvar = [&] {
        upd.addBindValue(primeiro + (k++ % animals));
        exec(upd);
        sel.addBindValue(kLote);
        lerTudo(sel);
        cnt.addBindValue(kLote);
        exec(cnt);
        cnt.next();
    };
    // Only our path is warmed up before the 15 rounds, in which the two paths take turns.
    repeated(3, nosso);
    const Comparacao c = alternados(15, {[] {}, nosso}, {[] {}, cruSalvar});
    out << QStringLiteral("one TETF DG1 diagnosis save + work form refresh (%1 recipients; min / median of 15 runs, "
                          "alternating)\n")
               .arg(animals);
    linha(out, QStringLiteral("raw update + raw fetch:"), c.cru, c.cru, 28, 2);
    linha(out, QStringLiteral("save + AtualizarGrade:"), c.programa, c.cru, 28, 2);
    out << QStringLiteral("  median of the rounds' ratios: %1x\n").arg(c.razaoMediana, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Only the first argument is read. Text that is not a positive number falls back to 5000.
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    QTextStream out(stdout);
    // One database serves this single size. The importer and every save run on the data that
    // generate leaves.
    FreshDatabase fresh;
    generate(fresh, animals);
    out << QStringLiteral("%1 other TETF lots of %2 recipients with TETF1 and DG1 done\n")
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes);
    salvar(fresh, out, animals);
    return 0;
}
