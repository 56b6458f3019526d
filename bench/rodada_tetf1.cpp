// Benchmark of one TETF1 recipient recorded and the TETF1 work window's refresh
// (its list re-read with the "Animais sem Tetf" count) on a lot of N recipients
// among a few hundred lots, beside a raw prepared insert plus a raw fetch of the
// same list in the same run. The recipient is saved as the animal form saves
// her: through the TETF1 record, with her queue row and the lot's entry memory.
// Usage: bench_rodada_tetf1 [recipients ...] (default 500 5000).
#include "bench/Medidas.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/AnimalTetf1.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTextStream>

namespace {
using namespace Medidas;

constexpr int kLote = -1;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;
constexpr int kRodadas = 15;

// The recipients of lot kLote and of the other lots, set-based: one in ten still
// waits for its embryo (no donor).
void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    const QString serie = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    db.transaction();
    run(db, QStringLiteral("INSERT INTO tb_fazendas(id, nome_fazenda, id_pessoa) VALUES(1, 'Fazenda', 1)"));
    run(db, QStringLiteral("INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025')"));
    run(db, QStringLiteral("INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia, hora_transferencia, "
                           "data_inicio_protocolo, id_implante, uso_implante) "
                           "VALUES(-1, '2025-03-20', '07:30:00', '2025-03-09', 1, 1)"));
    run(db, serie.arg(20) + QStringLiteral("INSERT INTO tb_racas(id, nome_raca) SELECT i, 'Raca ' || i FROM n"));
    run(db, serie.arg(20) + QStringLiteral("INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) "
                                           "SELECT i, 'Cat ' || i, i FROM n"));
    run(db, serie.arg(20) + QStringLiteral("INSERT INTO tb_tecnicos(id, nome_tecnico) SELECT i, 'Tecnico ' || i FROM n"));
    run(db, serie.arg(100) + QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca) "
                                            "SELECT i, 'Touro ' || i, i % 20 + 1 FROM n"));
    run(db, serie.arg(100) + QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) "
                                            "SELECT i, 1, i % 20 + 1, 'Doadora ' || i, 'RGD' || i, 1 FROM n"));
    run(db, serie.arg(kOutrosLotes) + QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, "
                                                     "id_estacao_monta) SELECT i, 'Lote ' || i, 1, 1 FROM n"));
    run(db, QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) "
                           "VALUES(%1, 'Lote bench', 1, 1)")
                .arg(kLote));
    // Row k: lot (k - 1) / kAnimaisOutrosLotes + 1 for the other lots, then kLote.
    const int outros = kOutrosLotes * kAnimaisOutrosLotes;
    run(db, serie.arg(outros + animals) +
                QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                               "id_categoria_partos, id_doadora, id_touro, ecc, id_tecnico, data_transferencia, "
                               "es_descarte) "
                               "SELECT i, CASE WHEN i <= %1 THEN (i - 1) / %2 + 1 ELSE %3 END, substr('0000' || i, -5), "
                               "'9820000' || substr('0000000' || i, -8), i % 20 + 1, i % 20 + 1, "
                               "CASE WHEN i % 10 = 0 THEN NULL ELSE i % 100 + 1 END, i % 100 + 1, 3.25, i % 20 + 1, "
                               "'2025-03-20', 0 FROM n")
                    .arg(outros)
                    .arg(kAnimaisOutrosLotes)
                    .arg(kLote));
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

void runSize(int animals, QTextStream &out)
{
    FreshDatabase fresh;
    generate(fresh, animals);
    TdmCombos combos;

    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), kLote);
    lista.Open();
    TfrmControleTetf1 controle;
    controle.IdLote = kLote;
    controle.CarregarLote(lista.Fields());

    TRecordAnimalTetf r = AnimalTetfVazio;
    r.id_lote = kLote;
    r.id_raca = 3;
    r.id_categoria_partos = 2;
    r.doadora.id = 7;
    r.id_touro = 7;
    r.id_tecnico = 1;
    r.ecc = 2.5;
    r.corpo_luteo = QStringLiteral("CL1");
    r.classe_embriao = 1;
    TRecordMemoTetf m = MemoTetfPadrao;
    m.id_lote = kLote;
    m.id_touro = 7;

    // One save as the animal form makes it: the duplicate questions, then the
    // recipient, her queue row and the lot's entry memory as one unit.
    int serial = 0;
    auto salvar = [&] {
        TRecordAnimalTetf novo = r;
        novo.numero_receptora = QStringLiteral("B%1").arg(++serial);
        novo.numero_chip = QStringLiteral("CHIPB%1").arg(serial);
        TAnimalTetf1 animal;
        if (animal.VerificarNumeroDuplicado(novo) || animal.VerificarChipDuplicado(novo))
            qFatal("bench: unexpected duplicate");
        animal.InserirComMemoria(novo, m);
    };
    auto salvarEAtualizar = [&] {
        salvar();
        controle.AtualizarGrade();
    };

    // The raw pair: one prepared insert (committed on its own) and the list and its
    // count read straight from the tables.
    QSqlDatabase db = fresh.db();
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                               "id_categoria_partos, id_doadora, id_touro, ecc, id_tecnico, data_transferencia, "
                               "es_descarte) VALUES(?, ?, ?, ?, 3, 2, 7, 7, 2.5, 1, '2025-03-20', 0)"));
    QSqlQuery sel(db), conta(db);
    sel.setForwardOnly(true);
    sel.prepare(QStringLiteral(
        "SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, "
        "cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, "
        "tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro, tc.nome_tecnico "
        "FROM tb_tetf1 t LEFT JOIN tb_racas r ON r.id = t.id_raca "
        "LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos "
        "LEFT JOIN tb_doadoras d ON d.id = t.id_doadora LEFT JOIN tb_racas rd ON rd.id = d.id_raca "
        "LEFT JOIN tb_touros tr ON tr.id = t.id_touro LEFT JOIN tb_racas rt ON rt.id = tr.id_raca "
        "LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico WHERE t.id_lote = ?"));
    conta.prepare(QStringLiteral("SELECT COUNT(*) FROM tb_tetf1 WHERE id_lote = ? AND id_doadora IS NULL"));
    int rawId = -1000000;
    auto cru = [&] {
        --rawId;
        ins.addBindValue(rawId);
        ins.addBindValue(kLote);
        ins.addBindValue(QStringLiteral("R%1").arg(rawId));
        ins.addBindValue(QStringLiteral("CHIPR%1").arg(rawId));
        if (!ins.exec())
            qFatal("bench raw insert failed");
        sel.addBindValue(kLote);
        if (lerTudo(sel) < animals)
            qFatal("bench raw fetch short");
        conta.addBindValue(kLote);
        if (!conta.exec() || !conta.next())
            qFatal("bench raw count failed");
    };

    for (int i = 0; i < 3; ++i) { // warm the page cache and the statement paths
        salvarEAtualizar();
        cru();
    }
    const Comparacao c = alternados(kRodadas, {[] {}, salvarEAtualizar}, {[] {}, cru});
    const Figuras soSalvar = repeated(kRodadas, salvar);
    const Figuras soAtualizar = repeated(kRodadas, [&] { controle.AtualizarGrade(); });
    if (controle.tbListaAnimais->RecordCount() < animals)
        qFatal("bench: the work window lost rows");

    out << QStringLiteral("TETF1 lot of %1 recipients (+%2 lots of %3), %4 rounds, ms min / median\n")
               .arg(animals)
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes)
               .arg(kRodadas);
    out << "  save + refresh: " << minMediana(c.programa) << "   raw insert + fetch: " << minMediana(c.cru)
        << QStringLiteral("   ratio (median of rounds) %1\n").arg(c.razaoMediana, 0, 'f', 2);
    out << "  of which save alone: " << minMediana(soSalvar) << "   refresh alone: " << minMediana(soAtualizar)
        << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    for (int n : tamanhos(argc, argv, {500, 5000}))
        runSize(n, out);
    return 0;
}
