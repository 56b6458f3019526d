// Benchmark of turning a pre-lot into a lot (lot row, first-round protocol, one first-round
// row per animal, the pre-lot removed) on a database holding hundreds of other pre-lots,
// beside the same rows written by a raw INSERT ... SELECT in one transaction, and by one
// statement per animal each committed on its own, in the same run; IATF and TETF.
// Usage: bench_exportar_pre_lote [animals] [repetitions] [iatf|tetf|both] (default 5000 5 both).
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "iatf/lots/ExportadorPreLoteIatf1.h"
#include "tetf/lots/ExportadorPreLoteTetf1.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

// Aborts the whole run with the driver's last error text when ok is false, so a failed fixture
// insert stops the benchmark instead of leaving fewer rows than the later row-count check expects.
void fatal(bool ok, const QSqlQuery &q)
{
    if (!ok)
        qFatal("bench fixture failed: %s", qPrintable(q.lastError().text()));
}
// On a prepared query, exec() uses the values bound since the previous exec(), so each call needs
// a fresh set of addBindValue calls.
void exec(QSqlQuery &q) { fatal(q.exec(), q); }

// Running animal id shared by every criarPreLote call in the process and never reset, so id_animal
// and the chip number stay unique across all pre-lots and both kinds.
int g_animal = 0;

// Where a kind keeps its rows, and its words for the number, the event and the remark.
struct Kind
{
    // Printed in the report header and compared with the upper-cased third command-line argument
    // in main.
    const char *nome;
    // A reference to the kind's table and column names; the entries in kKinds bind it to
    // kPreLoteIatf or kPreLoteTetf.
    const TipoPreLote &t;
    // The first-round column that receives the animal's obs in both hand-written exports.
    const char *obsRodada;
    // When true, criarPreLote fills the animals' sequencia column after inserting them; only the
    // IATF entry sets it.
    bool sequencia;
    // Factory that builds a new exporter, so each timed run gets its own object.
    std::unique_ptr<TExportadorPreLote> (*exportador)();
};
// The order of the entries is the order in which main measures and prints the kinds.
const Kind kKinds[] = {
    {"IATF", kPreLoteIatf, "obs_iatf", true, [] { return std::unique_ptr<TExportadorPreLote>(new TExportadorPreLoteIatf1); }},
    {"TETF", kPreLoteTetf, "obs_tetf", false, [] { return std::unique_ptr<TExportadorPreLote>(new TExportadorPreLoteTetf1); }},
};

// One validated pre-lot with its protocol and animals.
void criarPreLote(const Kind &k, QSqlDatabase db, int id, int animais)
{
    // The table and column names come from the kind and are placed in the SQL text with arg()
    // before prepare(). Only the id, name and animal count are bound per call.
    const TipoPreLote &t = k.t;
    QSqlQuery q(db);
    // Farm 1 and breeding season 1 refer to the rows that main inserts before medir runs.
    q.prepare(QStringLiteral(
        "INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, "
        "id_categoria_partos, dias_lib_touro, data_inicio_protocolo, id_implante, uso_implante, id_estrogeno, "
        "dose_estrogeno, %2, %3, data_luteolise1, id_produto_luteolise1, dose_luteolise1, "
        "estimulo_folicular_final, data_retirada_implante) VALUES(?, ?, 1, 1, ?, 1, 2, 5, '2024-12-01', 1, 1, 2, 2.0, "
        "'2024-12-12', '08:00:00', '2024-12-10', 3, 2.0, 'ECG', '2024-12-10')")
                  .arg(t.tabelaPreLotes, t.colunaData, t.colunaHora));
    q.addBindValue(id);
    q.addBindValue(QStringLiteral("PRE-LOTE %1").arg(id));
    q.addBindValue(animais);
    exec(q);
    // The same query object is prepared once for all animal rows, and only four values are bound
    // per animal.
    q.prepare(QStringLiteral(
        "INSERT INTO %1(id_animal, id_lote, %2, numero_chip, id_raca, "
        "id_categoria_partos, ecc, peso_animal_kg, presenca_bezerro, suplemento_p4, vacina_reprodutiva, "
        "suplemento_gordura, suplemento_vitaminico, ciclicidade, id_programa_fomento, obs) "
        "VALUES(?, ?, ?, ?, 1, 2, 2.75, 410.5, 1, 1, 2, 1, 2, 1, 1, 'OBS')")
                  .arg(t.tabelaAnimais, t.colunaNumero));
    // The animal number i starts again at 1 for each pre-lot, while id_animal and the chip use the
    // global counter. For example, g_animal 42 gives chip "98200000" followed by "0000042",
    // because the value is padded to 7 digits.
    for (int i = 1; i <= animais; ++i) {
        q.addBindValue(++g_animal);
        q.addBindValue(id);
        q.addBindValue(QString::number(i));
        q.addBindValue(QStringLiteral("98200000%1").arg(g_animal, 7, 10, QLatin1Char('0')));
        exec(q);
    }
    // One UPDATE after the loop sets sequencia to id_animal for the whole pre-lot. exec(QString)
    // replaces the prepared animal insert on q.
    if (k.sequencia)
        fatal(q.exec(QStringLiteral("UPDATE %1 SET sequencia = id_animal WHERE id_lote = %2").arg(t.tabelaAnimais).arg(id)),
              q);
}

// The same rows as the exporter, written straight against the tables in one transaction.
void exportarCru(const Kind &k, QSqlDatabase db, int id)
{
    const TipoPreLote &t = k.t;
    // The column names are turned into QString so they can go into the multi-argument arg() calls
    // below.
    const QString data = QLatin1String(t.colunaData), hora = QLatin1String(t.colunaHora),
                  numero = QLatin1String(t.colunaNumero);
    // Everything up to the commit is one transaction, so the four statements are written as one
    // unit.
    db.transaction();
    QSqlQuery q(db);
    // Each string is left with one unfilled placeholder (%5, %8 or %2), which the loop fills with
    // the pre-lot id. The order matters: the lot row, the protocol row, then the first-round rows,
    // which join the pre-lot row for the protocol fields and copy ecc and peso into both their
    // plain and _pl columns. The pre-lot row is deleted only after all of this.
    const QString sql[] = {
        QStringLiteral(
            "INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, qtd_animais, "
            "data_importacao, hora_importacao, dias_lib_touro, data_lib_touro, id_raca, id_categoria_partos, "
            "%3, %4, data_media_parto, origem_pre_lote) SELECT id, nome_lote, id_fazenda, "
            "id_estacao_monta, id_programa_fomento, qtd_animais, data_importacao, hora_importacao, dias_lib_touro, "
            "data_lib_touro, id_raca, id_categoria_partos, %3, %4, data_media_parto, 1 "
            "FROM %2 WHERE id = %5")
            .arg(t.tabelaLotes, t.tabelaPreLotes, data, hora),
        QStringLiteral(
            "INSERT INTO %1(id_lote, %3, %4, data_inicio_protocolo, "
            "id_implante, id_estrogeno, dose_estrogeno, data_luteolise1, id_produto_luteolise1, dose_luteolise1, "
            "estimulo_folicular_final, data_retirada_implante, uso_implante) SELECT id, %3, "
            "%4, data_inicio_protocolo, id_implante, id_estrogeno, dose_estrogeno, data_luteolise1, "
            "id_produto_luteolise1, dose_luteolise1, estimulo_folicular_final, data_retirada_implante, uso_implante "
            "FROM %2 WHERE id = %5")
            .arg(t.tabelaProtocolo, t.tabelaPreLotes, data, hora),
        QStringLiteral(
            "INSERT INTO %1(id_animal, id_lote, %3, numero_chip, numero_sisbov, id_categoria_partos, "
            "id_raca, %4, %5, id_touro, ecc, ecc_pl, status_implante, presenca_bezerro, "
            "suplemento_p4, vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, "
            "data_inicio_protocolo, id_implante, id_estrogeno, dose_estrogeno, data_luteolise1, produto_luteolise1, "
            "dose_luteolise1, estimulo_folicular_final, data_retirada_implante, uso_implante, peso_animal_kg, "
            "peso_animal_kg_pl, id_programa_fomento, id_experimento, id_tratamento, %6) "
            "SELECT a.id_animal, a.id_lote, a.%3, a.numero_chip, a.numero_sisbov, a.id_categoria_partos, "
            "a.id_raca, p.%4, p.%5, a.id_touro, a.ecc, a.ecc, 1, a.presenca_bezerro, "
            "a.suplemento_p4, a.vacina_reprodutiva, a.suplemento_gordura, a.suplemento_vitaminico, "
            "p.data_inicio_protocolo, p.id_implante, p.id_estrogeno, p.dose_estrogeno, p.data_luteolise1, "
            "p.id_produto_luteolise1, p.dose_luteolise1, p.estimulo_folicular_final, p.data_retirada_implante, "
            "p.uso_implante, a.peso_animal_kg, a.peso_animal_kg, a.id_programa_fomento, a.id_experimento, "
            "a.id_tratamento, a.obs FROM %2 a JOIN %7 p ON p.id = a.id_lote WHERE a.id_lote = %8")
            .arg(t.tabelaRodada1, t.tabelaAnimais, numero, data, hora, k.obsRodada, t.tabelaPreLotes),
        QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(t.tabelaPreLotes),
    };
    // arg(id) replaces the lowest placeholder still left in each string. If any statement fails,
    // the process aborts and the commit is never reached.
    for (const QString &s : sql)
        if (!q.exec(s.arg(id)))
            qFatal("raw export failed: %s", qPrintable(q.lastError().text()));
    db.commit();
}

// One statement per animal, each committed at once: every read and write of the export
// through the query object, with nothing around them.
void exportarCadaUm(const Kind &k, int id)
{
    const TipoPreLote &t = k.t;
    // consulta does the reads and execucao does the writes. No transaction is opened here, so each
    // ExecSQL stands alone.
    TZeosQuery consulta, execucao;
    // Only id, nome_lote and the origem_pre_lote flag are copied, unlike the raw lot insert.
    execucao.SQL = QStringLiteral("INSERT INTO %1(id, nome_lote, origem_pre_lote) "
                                  "SELECT id, nome_lote, 1 FROM %2 WHERE id = %3;")
                       .arg(t.tabelaLotes, t.tabelaPreLotes)
                       .arg(id);
    execucao.ExecSQL();
    execucao.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(t.tabelaProtocolo).arg(id);
    execucao.ExecSQL();
    consulta.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_lote = %2;").arg(t.tabelaAnimais).arg(id);
    // The animal ids are read once, before the loop, and each animal's full row is then read again
    // one at a time.
    const ArrIntegers ids = consulta.GetArrIntegers(QStringLiteral("id_animal"));
    for (qint32 animal : ids) {
        consulta.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(t.tabelaAnimais).arg(animal);
        consulta.Open();
        // These lambdas turn one field of the open row into SQL literal text. They run while the
        // INSERT string is being built, which happens before Close.
        auto tx = [&](const char *c) { return SqlTextLiteral(consulta.FieldByName(QLatin1String(c)).AsString()); };
        auto i = [&](const char *c) { return SqlIntLiteral(consulta.FieldByName(QLatin1String(c)).AsInteger()); };
        auto f = [&](const char *c) { return SqlFloatLiteral(consulta.FieldByName(QLatin1String(c)).AsFloat(), true); };
        // The 19 joined literals fill %5, and the fixed date, implant 1 and dose 2.00 complete the
        // 22 columns. The list must stay in the same order as the column list.
        execucao.SQL =
            QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, numero_chip, numero_sisbov, "
                           "id_categoria_partos, id_raca, ecc, ecc_pl, status_implante, presenca_bezerro, suplemento_p4, "
                           "vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, peso_animal_kg, "
                           "peso_animal_kg_pl, id_programa_fomento, %3, %4, id_implante, "
                           "dose_estrogeno) VALUES(%5, '2024-12-12', 1, 2.00);")
                .arg(t.tabelaRodada1, t.colunaNumero, k.obsRodada, t.colunaData)
                .arg(QStringList{i("id_animal"), i("id_lote"), tx(t.colunaNumero), tx("numero_chip"),
                                 tx("numero_sisbov"), i("id_categoria_partos"), i("id_raca"), f("ecc"), f("ecc"),
                                 QStringLiteral("1"), i("presenca_bezerro"), i("suplemento_p4"),
                                 i("vacina_reprodutiva"), i("suplemento_gordura"), i("suplemento_vitaminico"),
                                 f("peso_animal_kg"), f("peso_animal_kg"), i("id_programa_fomento"), tx("obs")}
                         .join(QStringLiteral(", ")));
        // Closing before the next Open lets each animal's SELECT run fresh on the same query
        // object.
        consulta.Close();
        execucao.ExecSQL();
    }
    // The pre-lot is deleted last, after every first-round row has been copied from it.
    execucao.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(t.tabelaPreLotes).arg(id);
    execucao.ExecSQL();
}

// Sorts its own copy and returns the element at size/2, which is the upper middle for an even
// count; for example, 4 values give the third smallest. The list must not be empty.
double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void medir(const Kind &k, FreshDatabase &fresh, int animais, int repeticoes, QTextStream &out)
{
    QSqlDatabase db = fresh.db();
    // A database that looks used: hundreds of other pre-lots and lots with their animals.
    db.transaction();
    // 300 pre-lots (ids 1..300) of 40 animals each, in one transaction.
    for (int id = 1; id <= 300; ++id)
        criarPreLote(k, db, id, 40);
    db.commit();
    // Adds 200 lots with ids 1001..1200, copied from pre-lots 1..200, so they never clash with the
    // measured ids from 100001 up.
    fresh.exec(QStringLiteral("INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta) "
                              "SELECT id + 1000, nome_lote, 1, 1 FROM %2 WHERE id <= 200;")
                   .arg(k.t.tabelaLotes, k.t.tabelaPreLotes));

    QList<double> programa, cru, cadaUm;
    for (int r = 0; r < repeticoes; ++r) {
        // Each repetition uses three new pre-lots, one per method; for example, r = 2 gives
        // 100021, 100022 and 100023. They are created in their own transaction, before the timer
        // starts.
        const int base = 100000 + r * 10;
        db.transaction();
        criarPreLote(k, db, base + 1, animais);
        criarPreLote(k, db, base + 2, animais);
        criarPreLote(k, db, base + 3, animais);
        db.commit();

        QElapsedTimer t;
        t.start();
        {
            auto exportador = k.exportador();
            exportador->IdPreLote = base + 1;
            exportador->Executar();
        }
        programa << t.nsecsElapsed() / 1e6;

        t.restart();
        exportarCru(k, db, base + 2);
        cru << t.nsecsElapsed() / 1e6;

        t.restart();
        exportarCadaUm(k, base + 3);
        cadaUm << t.nsecsElapsed() / 1e6;
    }
    // The fixture writes no first-round rows, and each method writes one per animal per
    // repetition. With the defaults, 3 × 5000 × 5 gives 75000.
    const int linhas = fresh.count(QLatin1String(k.t.tabelaRodada1));
    if (linhas != 3 * animais * repeticoes)
        qFatal("unexpected row count %d", linhas);

    const double pMin = *std::min_element(programa.begin(), programa.end());
    const double cMin = *std::min_element(cru.begin(), cru.end());
    const double uMin = *std::min_element(cadaUm.begin(), cadaUm.end());
    out << QStringLiteral("Export of a %1 pre-lot of %2 animals, %3 repetitions (min / median, ms)\n")
               .arg(QLatin1String(k.nome))
               .arg(animais)
               .arg(repeticoes);
    out << QStringLiteral("  exporter (one unit):            %1 / %2\n").arg(pMin, 0, 'f', 1).arg(mediana(programa), 0, 'f', 1);
    out << QStringLiteral("  raw INSERT ... SELECT:          %1 / %2\n").arg(cMin, 0, 'f', 1).arg(mediana(cru), 0, 'f', 1);
    out << QStringLiteral("  each statement committed alone: %1 / %2\n").arg(uMin, 0, 'f', 1).arg(mediana(cadaUm), 0, 'f', 1);
    // A ratio above 1 means the exporter took longer than the raw INSERT ... SELECT.
    out << QStringLiteral("  exporter / raw: %1x (min), %2x (median)\n")
               .arg(pMin / cMin, 0, 'f', 2)
               .arg(mediana(programa) / mediana(cru), 0, 'f', 2);
    // A ratio above 1 means the per-statement export took longer than the exporter.
    out << QStringLiteral("  each-committed / exporter: %1x (min), %2x (median)\n")
               .arg(uMin / pMin, 0, 'f', 1)
               .arg(mediana(cadaUm) / mediana(programa), 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // toInt() returns 0 for text that is not a number.
    const int animais = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 5000;
    const int repeticoes = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5;
    // Upper-casing lets "iatf" match the nome "IATF". A value that is neither BOTH nor a kind name
    // measures nothing.
    const QString qual = argc > 3 ? QString::fromLatin1(argv[3]).toUpper() : QStringLiteral("BOTH");
    QTextStream out(stdout);
    for (const Kind &k : kKinds) {
        if (qual != QLatin1String("BOTH") && qual != QLatin1String(k.nome))
            continue;
        // Each kind gets its own new database.
        FreshDatabase fresh;
        DialogScript dialogs;
        // The farm and breeding season that every pre-lot and lot row in medir refers to.
        fresh.exec(QStringLiteral("INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(1, 'Fazenda');"
                                  "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025');"));
        medir(k, fresh, animais, repeticoes, out);
    }
    return 0;
}
