// Benchmark of one IATF1 save at the chute followed by the work window's refresh
// (the duplicate checks, the animal with its entry memory and queue row in one
// unit, then the list re-read), on a lot of N animals among a few hundred lots,
// beside a raw prepared insert plus a raw fetch of the same list in the same run.
// Usage: bench_rodada_iatf1 [animals ...] (default 500 5000).
#include "bench/Medidas.h"
#include "core/DataModuleCombos.h"
#include "iatf/rounds/AnimalIatf1.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>

namespace {
using namespace Medidas;

// The lot under study. Its negative id keeps it apart from the other lots, which are numbered 1 to
// kOutrosLotes. The protocol row in generate uses the literal -1, so it belongs to this lot only
// while kLote stays -1.
constexpr int kLote = -1;
// 300 other lots of 40 animals each puts 12000 rows in tb_iatf1 before the studied lot's rows.
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;
constexpr int kRepeticoes = 15;

// Any failed fixture statement aborts the program, so no timing ever runs on a half-built
// database.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench fixture failed");
}

void generate(const FreshDatabase &fresh, int animals)
{
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda, id_pessoa) VALUES(1, 'Fazenda', 1);"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025');"
        "INSERT INTO tb_inseminadores(id, nome_inseminador, ativo) VALUES(1, 'Inseminador', 1);"
        "INSERT INTO tb_protocolos_iatf1(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, "
        "id_implante, uso_implante) VALUES(-1, '2025-03-10', '08:00:00', '2025-03-01', 1, 1);"));
    QSqlDatabase db = fresh.db();
    // All fixture inserts share one transaction, so each row does not commit on its own.
    db.transaction();
    QSqlQuery q(db);
    // Breeds, categories and technicians get ids 1 to 20, which are exactly the values n % 20 + 1
    // binds below.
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
    // Bulls get ids 1 to 100, matching n % 100 + 1 below, and each bull points at breed 1 to 20.
    for (int i = 1; i <= 100; ++i) {
        q.prepare(QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(?, ?, ?)"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Touro %1").arg(i));
        q.addBindValue(i % 20 + 1);
        exec(q);
    }
    // The statement is prepared once. Each exec consumes the bound values, so every pass binds
    // again. l = 0 stands for kLote, which gives 301 lots in all.
    q.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(?, ?, 1, 1)"));
    for (int l = 0; l <= kOutrosLotes; ++l) {
        q.addBindValue(l == 0 ? kLote : l);
        q.addBindValue(QStringLiteral("Lote %1").arg(l));
        exec(q);
    }
    // The statement has nine placeholders, filled in the order the lambda binds them. The
    // inseminator, the semen batch, the ecc, the date and the cull flag are fixed.
    QSqlQuery a(db);
    a.prepare(QStringLiteral("INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                             "id_categoria_partos, id_touro, partida_touro, ecc, id_inseminador, id_tecnico, "
                             "data_inseminacao, es_descarte, sequencia) VALUES(?, ?, ?, ?, ?, ?, ?, 'P1', 3.25, 1, ?, "
                             "'2025-03-10', 0, ?)"));
    // The counter is shared by every call. The other lots take ids 1 to 12000 and the studied lot
    // follows, so N = 500 gives ids 12001 to 12500.
    int id = 0;
    auto animal = [&](int lote, int n) {
        ++id;
        a.addBindValue(id);
        a.addBindValue(lote);
        // The number is n padded to five digits, so n = 7 gives "00007". Numbers repeat across
        // lots but not within one lot.
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        // The chip comes from the global id padded to eight digits, so it is unique across all
        // rows. Id 12 gives "982000000000012".
        a.addBindValue(QStringLiteral("9820000%1").arg(id, 8, 10, QLatin1Char('0')));
        // Breed, category and technician take n % 20 + 1 (1 to 20) and the bull takes n % 100 + 1
        // (1 to 100), so every foreign key finds its row.
        a.addBindValue(n % 20 + 1);
        a.addBindValue(n % 20 + 1);
        a.addBindValue(n % 100 + 1);
        a.addBindValue(n % 20 + 1);
        // The entry order is n, so a lot's sequence runs from 1 to its animal count.
        a.addBindValue(n);
        exec(a);
    };
    for (int l = 1; l <= kOutrosLotes; ++l)
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n)
            animal(l, n);
    for (int n = 1; n <= animals; ++n)
        animal(kLote, n);
    db.commit();
    // ANALYZE runs after the commit, so the planner's statistics describe the filled tables before
    // anything is timed.
    QSqlQuery analyze(db);
    analyze.exec(QStringLiteral("ANALYZE"));
}

// Each size gets its own fresh database. Its three medians are appended to the vectors in the
// order of the sizes, and main compares the first entry with the last.
void runSize(int animals, QTextStream &out, QVector<double> &perSave, QVector<double> &perSaveRefresh,
             QVector<double> &perSaveIndexed)
{
    FreshDatabase fresh;
    generate(fresh, animals);
    TdmCombos combos;

    // This is the lot's row from the list view joined to its farm. CarregarLote reads the window's
    // settings from these fields.
    SqlDataSet lista(QStringLiteral("SELECT v.*, f.id_pessoa FROM view_lista_lotes_iatf v "
                                    "LEFT JOIN tb_fazendas f ON f.id = v.id_fazenda WHERE v.id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), kLote);
    lista.Open();
    TfrmControleIatf1 controle;
    controle.IdLote = kLote;
    controle.CarregarLote(lista.Fields());

    // This template is copied on every save. The duplicate checks depend only on the number and
    // chip that each copy overrides.
    TRecordAnimalIatf r = AnimalIatfVazio;
    r.id_lote = kLote;
    r.id_touro = 7;
    r.partida_touro = QStringLiteral("P1");
    r.id_raca = 3;
    r.id_categoria_partos = 2;
    r.id_inseminador = 1;
    r.id_tecnico = 1;
    r.ecc = 2.5;
    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    m.id_lote = kLote;
    m.id_touro = 7;
    m.partida_touro = QStringLiteral("P1");

    // serial makes each save's number and chip new ("B1"/"CHIPB1", then "B2"…), so both duplicate
    // checks should come back false. A hit means the fixture is wrong, and the run aborts.
    int serial = 0;
    auto salvar = [&](int) {
        TRecordAnimalIatf novo = r;
        novo.numero_animal = QStringLiteral("B%1").arg(++serial);
        novo.numero_chip = QStringLiteral("CHIPB%1").arg(serial);
        TAnimalIatf1 animal;
        // The duplicate checks are part of the timed save, as they are at the chute.
        if (animal.NumeroDuplicado(novo) || animal.ChipDuplicado(novo))
            qFatal("bench: unexpected duplicate");
        animal.InserirComMemoria(novo, m);
    };
    // Every save adds a row, so each refresh re-reads a lot that is one animal larger than the one
    // before.
    auto salvarEAtualizar = [&](int i) {
        salvar(i);
        controle.AtualizarGrade();
    };

    // The raw pair: one prepared insert (committed on its own) and the list read straight from the tables.
    QSqlDatabase db = fresh.db();
    // The raw insert fixes breed 3, category 2, bull 7 and ecc 2.5 to match the template record r.
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                               "id_categoria_partos, id_touro, partida_touro, ecc, id_inseminador, id_tecnico, "
                               "data_inseminacao, es_descarte, sequencia) VALUES(?, ?, ?, ?, 3, 2, 7, 'P1', 2.5, 1, 1, "
                               "'2025-03-10', 0, ?)"));
    QSqlQuery sel(db);
    sel.setForwardOnly(true);
    const QString raw = QStringLiteral(
        "SELECT t.*, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, "
        "i.nome_inseminador, tc.nome_tecnico FROM tb_iatf1 t LEFT JOIN tb_racas r ON r.id = t.id_raca "
        "LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos LEFT JOIN tb_touros tr ON tr.id = t.id_touro "
        "LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico "
        "WHERE t.id_lote = ? ORDER BY t.sequencia, t.id_animal");
    sel.prepare(raw);
    // Raw ids count down from -1000001, away from the generated ids. Order 1000000 + i sorts these
    // rows after every generated one in the list's ORDER BY.
    int rawId = -1000000;
    auto cru = [&](int i) {
        ins.addBindValue(--rawId);
        ins.addBindValue(kLote);
        ins.addBindValue(QStringLiteral("R%1").arg(i));
        ins.addBindValue(QStringLiteral("CHIPR%1").arg(i));
        ins.addBindValue(1000000 + i);
        if (!ins.exec())
            qFatal("bench raw insert failed");
        sel.addBindValue(kLote);
        // The fetch must return at least the lot's original N rows, or the comparison is void.
        if (lerTudo(sel) < animals)
            qFatal("bench raw fetch short");
    };

    // Every call inserts a row, so the lot keeps growing through the run. With N = 500, the
    // refresh-alone runs see 500 + 3 + 3 + 15 + 15 + 15 = 551 rows.
    repeated(3, salvarEAtualizar); // warm the page cache and the statement paths
    repeated(3, cru);
    const Figuras nosso = repeated(kRepeticoes, salvarEAtualizar);
    const Figuras rawPar = repeated(kRepeticoes, cru);
    const Figuras soSalvar = repeated(kRepeticoes, salvar);
    // Refresh alone inserts nothing, so it measures only the list re-read at the lot's current
    // size.
    const Figuras soAtualizar = repeated(kRepeticoes, [&](int) { controle.AtualizarGrade(); });
    perSave << soSalvar.median;
    perSaveRefresh << nosso.median;
    // The duplicate checks and the next entry order read every row of the lot; indexes
    // led by the lot on the number, the chip and the order make them key searches.
    fresh.exec(QStringLiteral("CREATE INDEX ix_bench_numero ON tb_iatf1(id_lote, numero_animal);"
                              "CREATE INDEX ix_bench_chip ON tb_iatf1(id_lote, numero_chip);"
                              "CREATE INDEX ix_bench_sequencia ON tb_iatf1(id_lote, sequencia);"));
    // The indexed saves run last, on the same lot, which by then holds N + 51 rows. That makes
    // them comparable to the unindexed save-alone figure only up to those extra rows.
    const Figuras salvarIndices = repeated(kRepeticoes, salvar);
    perSaveIndexed << salvarIndices.median;

    out << QStringLiteral("lot of %1 animals (+%2 lots of %3), %4 runs each, ms min / median\n")
               .arg(animals)
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes)
               .arg(kRepeticoes);
    out << QStringLiteral("  save + refresh: %1 / %2   raw insert + fetch: %3 / %4   ratio (median) %5\n")
               .arg(nosso.min, 0, 'f', 2)
               .arg(nosso.median, 0, 'f', 2)
               .arg(rawPar.min, 0, 'f', 2)
               .arg(rawPar.median, 0, 'f', 2)
               .arg(nosso.median / rawPar.median, 0, 'f', 2);
    out << QStringLiteral("  of which save alone: %1 / %2   refresh alone: %3 / %4\n")
               .arg(soSalvar.min, 0, 'f', 2)
               .arg(soSalvar.median, 0, 'f', 2)
               .arg(soAtualizar.min, 0, 'f', 2)
               .arg(soAtualizar.median, 0, 'f', 2);
    out << QStringLiteral("  save alone with indexes on the lot's number, chip and order: %1 / %2\n")
               .arg(salvarIndices.min, 0, 'f', 2)
               .arg(salvarIndices.median, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // Unless the caller chose a platform, Qt uses offscreen so the windows can be built without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    // toInt gives 0 for text it cannot read, so non-numeric or non-positive arguments are dropped.
    // "abc 800" yields the single size 800.
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {500, 5000};
    QTextStream out(stdout);
    QVector<double> perSave, perSaveRefresh, perSaveIndexed;
    for (int n : sizes)
        runSize(n, out, perSave, perSaveRefresh, perSaveIndexed);
    // This divides the last size's median by the first's. With the default order 500 then 5000,
    // that is the 5000-animal lot over the 500-animal lot.
    if (perSave.size() >= 2)
        out << QStringLiteral("largest lot / smallest lot (medians): save + refresh %1   save alone %2   "
                              "save alone with the indexes %3\n")
                   .arg(perSaveRefresh.last() / perSaveRefresh.first(), 0, 'f', 2)
                   .arg(perSave.last() / perSave.first(), 0, 'f', 2)
                   .arg(perSaveIndexed.last() / perSaveIndexed.first(), 0, 'f', 2);
    return 0;
}
