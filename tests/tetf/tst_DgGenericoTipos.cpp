/*
 * Runs each generic-diagnosis test once for each lot kind, IATF and TETF. A global data table
 * hands each test a pointer to a Tipo, and its fixture, table names and function hooks let one
 * test body drive either kind's importer, exporter, work form and record save. Each test gets a
 * fresh database and the kind's fixture in init, then reads tables through comTipo, which turns
 * {placeholders} into the kind's table and column names. Failure cases add an SQLite trigger that
 * aborts one chosen statement, check that nothing of the operation was kept, drop the trigger and
 * check that the same call then succeeds.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleUtils.h"
#include "iatf/diagnosis/AnimalDgGenericoIatf.h"
#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/ExportadorDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/diagnosis/AnimalDgGenericoTetf.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/diagnosis/ExportadorDgGenericoTetf.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>
#include <memory>

// The generic diagnosis of merged IATF and TETF lots is one opening and one export
// over a table of lot kinds; these cases run on both. Merged lot 50 joins lots 700
// and 701. Lot 700: animal 1 in the last round, already diagnosed pregnant ("PN")
// in the lot's own last diagnosis round. Lot 701: animals 2 and 3 in round 1.
namespace {
// Everything that differs between the two kinds, so the test bodies never name a kind's tables or
// classes directly.
struct Tipo
{
    QString generico; // the generic table
    QString fila; // the queue table
    QString dg; // "tb_dg%1", "tb_tedg%1"
    // The kind's round count (5 for IATF, 4 for TETF). It gives the last round's table name and
    // code and the queue numbers the tests expect.
    int rodadas;
    QString numero; // the animal number column
    QString dados; // the kind's fixture
    std::function<void(const QDate &)> importar;
    std::function<QStringList()> exportar; // the rows without a round
    std::function<std::unique_ptr<Form>()> controle; // the work form on merged lot 50
    std::function<void(int, const QString &)> diagnosticar; // through the kind's generic record
    QString ultima; // the last round's date column
    QString dias;   // the days since it
};

// Pins the time to 10:30 so an opening date never depends on the clock.
TDateTime dia(const QDate &d) { return TDateTime::FromDateTime(QDateTime(d, QTime(10, 30))); }

template <typename Importador>
void importar(const QDate &data)
{
    // Opens merged lot 50 on the given date; any exception from Executar reaches the test, which
    // the failure cases rely on.
    Importador importador;
    importador.IdLoteMesclado = 50;
    importador.DataDg = dia(data);
    importador.Executar();
}

template <typename Exportador>
QStringList exportar()
{
    // Runs the export for merged lot 50 and returns only the numbers it could not place, not what
    // it wrote.
    Exportador exportador;
    exportador.IdLoteMesclado = 50;
    exportador.Executar();
    return exportador.SemRodada;
}

// What the diagnosis form saves: the code, worked out by the record, ECC 0.
template <typename Animal>
void diagnosticar(int idAnimal, const QString &codigo)
{
    // Load, derive and save in this order, as the form does: CalcularPorDiagnostico works the
    // other fields out from the code set just before it. The fixed operator time and technician 4
    // are what gravarEnfileiraOLoteMembroEARodada checks for.
    Animal animal;
    auto r = animal.Carregar(idAnimal);
    r.dg_prenhez = codigo;
    animal.CalcularPorDiagnostico(r);
    r.data_hora_op = TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime(11, 0)));
    r.id_tecnico_us = 4;
    animal.Gravar(r);
}

// Animal 1 sits in tb_iatf5 and tb_dg5, the last of 5 rounds, so it opens as DG5. Animals 2 and 3
// sit in tb_iatf1 and open as DG1.
const Tipo kIatfTeste{
    "tb_animais_dg_generico_iatf", "tb_uploads_iatf", "tb_dg%1", 5, "numero_animal",
    "INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(50, 'MESCLADO');"
    "INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(700, 'LOTE A', 50), (701, 'LOTE B', 50);"
    "INSERT INTO tb_iatf5(id_animal, id_lote, numero_animal, data_inseminacao) VALUES(1, 700, 'N1', '2025-03-02');"
    "INSERT INTO tb_dg5(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, dias_gestacao, origem_prenhez) "
    "VALUES(1, 700, 'N1', '2025-04-01', 'PN', 30, 'IATF5');"
    "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao) VALUES"
    "(2, 701, 'N2', '2025-03-02'), (3, 701, 'N3', '2025-03-02');",
    importar<TImportadorAnimaisToDgGenericoIatf>, exportar<TExportadorDgGenericoIatf>,
    [] {
        auto frm = std::make_unique<TfrmControleDgGenericoIatf>();
        frm->IdLoteMesclado = 50;
        frm->CarregarLote(TFields());
        return std::unique_ptr<Form>(std::move(frm));
    },
    diagnosticar<TAnimalDgGenericoIatf>, "data_ultima_inseminacao", "dias_inseminacao"};

// The same layout over 4 rounds, so animal 1 opens as DG4 from tb_tetf4 and tb_tedg4.
const Tipo kTetfTeste{
    "tb_animais_dg_generico_tetf", "tb_uploads_tetf", "tb_tedg%1", 4, "numero_receptora",
    "INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote) VALUES(50, 'MESCLADO');"
    "INSERT INTO tb_lotes_tetf(id, nome_lote, id_lote_mesclado) VALUES(700, 'LOTE A', 50), (701, 'LOTE B', 50);"
    "INSERT INTO tb_tetf4(id_animal, id_lote, numero_receptora, data_transferencia) VALUES(1, 700, 'N1', '2025-03-02');"
    "INSERT INTO tb_tedg4(id_animal, id_lote, numero_receptora, data_dg, dg_prenhez, dias_gestacao, origem_prenhez) "
    "VALUES(1, 700, 'N1', '2025-04-01', 'PN', 30, 'TETF4');"
    "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia) VALUES"
    "(2, 701, 'N2', '2025-03-02'), (3, 701, 'N3', '2025-03-02');",
    importar<TImportadorAnimaisToDgGenericoTetf>, exportar<TExportadorDgGenericoTetf>,
    [] {
        auto frm = std::make_unique<TfrmControleDgGenericoTetf>();
        frm->IdLote = 50;
        frm->CarregarLote(TFields());
        return std::unique_ptr<Form>(std::move(frm));
    },
    diagnosticar<TAnimalDgGenericoTetf>, "data_ultima_transferencia", "dias_transferencia"};
} // namespace

// Lets QTest data columns hold const Tipo pointers; the two kinds are static constants that
// outlive every test.
Q_DECLARE_METATYPE(const Tipo *)

class TestDgGenericoTipos : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Built after the database in init and dropped before it in cleanup.
    std::unique_ptr<TdmCombos> combos;
    // Set anew for each data row by preparar; every helper below reads through it.
    const Tipo *t = nullptr;

    // Any statement matching the clause is aborted with the text "falha de teste". Tests drop the
    // trigger by its fixed name tr_falha, so only one can exist at a time.
    void falhar(const QString &quando)
    {
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }
    QString comTipo(QString sql) const
    {
        // Works on its by-value copy of sql. For TETF, "{dg1}" becomes tb_tedg1 and "{ultimo}"
        // becomes tb_tedg4; for IATF they become tb_dg1 and tb_dg5.
        return sql.replace(QLatin1String("{generico}"), t->generico)
            .replace(QLatin1String("{fila}"), t->fila)
            .replace(QLatin1String("{dg1}"), t->dg.arg(1))
            .replace(QLatin1String("{ultimo}"), t->dg.arg(t->rodadas))
            .replace(QLatin1String("{ultima}"), t->ultima)
            .replace(QLatin1String("{dias}"), t->dias);
    }
    void preparar()
    {
        // Reads the IATF or TETF row of initTestCase_data that the current run belongs to.
        QFETCH_GLOBAL(const Tipo *, tipo);
        t = tipo;
        db->exec(t->dados);
    }
    QSqlRecord linha(const QString &tabela, int idAnimal)
    {
        QSqlQuery q(db->db());
        // The table argument goes through comTipo too, so callers may pass a placeholder such as
        // "{ultimo}".
        q.exec(comTipo(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2")).arg(comTipo(tabela)).arg(idAnimal));
        // No row gives an empty record, which compares unequal to any loaded record.
        return q.next() ? q.record() : QSqlRecord();
    }
    QString conteudo(const QStringList &tabelas)
    {
        QStringList r;
        QSqlQuery q(db->db());
        for (const QString &tabela : tabelas) {
            // Rows are sorted by their first two columns so two snapshots of unchanged tables give
            // the same text.
            q.exec(comTipo(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2")).arg(comTipo(tabela)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
        }
        // All values of all tables become one string, so any changed, added or removed row changes
        // it.
        return r.join(QLatin1Char('|'));
    }
    QStringList rodadas() const
    {
        QStringList r;
        // IATF gives tb_dg1 to tb_dg5, the tables an export may touch.
        for (int n = 1; n <= t->rodadas; ++n)
            r << t->dg.arg(n);
        return r;
    }
    // "lote:operacao:numero" of every queue row.
    QStringList fila()
    {
        QStringList r;
        QSqlQuery q(db->db());
        // Sorted by lot and then operation so the expected lists can be written in a fixed order.
        q.exec(comTipo(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao FROM {fila} ORDER BY id_lote, id_operacao")));
        while (q.next())
            r << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return r;
    }
    // "DG5" for IATF, "DG4" for TETF: the code animal 1 opens with.
    QString ultimo() const { return QStringLiteral("DG%1").arg(t->rodadas); }

private Q_SLOTS:
    void initTestCase_data()
    {
        // Global data: every test function, and every row of its own _data table, runs once per
        // kind.
        QTest::addColumn<const Tipo *>("tipo");
        QTest::newRow("IATF") << &kIatfTeste;
        QTest::newRow("TETF") << &kTetfTeste;
    }
    void init()
    {
        // A new database per test keeps each test's triggers and rows out of the next.
        db = std::make_unique<FreshDatabase>();
        combos = std::make_unique<TdmCombos>();
        preparar();
    }
    void cleanup()
    {
        // Reverse of the creation order in init.
        combos.reset();
        db.reset();
    }

    void abreCadaAnimalNaRodadaDoSeuLote();
    void falhaNaAberturaNaoDeixaNada_data();
    void falhaNaAberturaNaoDeixaNada();
    void aberturaRepetidaMantemOsDiagnosticos();
    void diagnosticoGravadoNoLoteNaoEApagado();
    void gravarEnfileiraOLoteMembroEARodada();
    void falhaNaGravacaoNaoDeixaODiagnostico();
    void falhaNaExportacaoNaoDeixaNada_data();
    void falhaNaExportacaoNaoDeixaNada();
    void linhaSemRodadaEInformadaEIgnorada();
    void naoFechaEnquantoExporta();
    void botoesComSuasFiguras();
};

// Each animal opens in its own lot's round. The queue gets one row per member lot, numbered twice
// the round: DG5 gives 10 and DG4 gives 8 for lot 700, and DG1 gives 2 for lot 701.
void TestDgGenericoTipos::abreCadaAnimalNaRodadaDoSeuLote()
{
    t->importar(QDate(2025, 4, 11));
    QCOMPARE(linha(QStringLiteral("{generico}"), 1).value("tipo_dg").toString(), ultimo());
    QCOMPARE(linha(QStringLiteral("{generico}"), 2).value("tipo_dg").toString(), QStringLiteral("DG1"));
    QCOMPARE(linha(QStringLiteral("{generico}"), 3).value("data_dg").toString(), QStringLiteral("2025-04-11"));
    QCOMPARE(fila(), QStringList({QStringLiteral("700:%1:%2").arg(ultimo()).arg(2 * t->rodadas),
                                  QStringLiteral("701:DG1:2")}));
}

void TestDgGenericoTipos::falhaNaAberturaNaoDeixaNada_data()
{
    // Three points of one opening: the third animal's insert, the date update of lot 701's rows,
    // and lot 701's queue row.
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("no ultimo animal") << "BEFORE INSERT ON {generico} WHEN NEW.id_animal = 3";
    QTest::newRow("na data do segundo lote") << "BEFORE UPDATE OF data_dg ON {generico} WHEN NEW.id_lote = 701";
    QTest::newRow("na fila do segundo lote") << "BEFORE INSERT ON {fila} WHEN NEW.id_lote = 701";
}

// Wherever the abort hits, the opening keeps neither generic rows nor queue rows. After the
// trigger is dropped a second opening fills all 3 rows and 2 queue rows, so the failed attempt
// left nothing in its way.
void TestDgGenericoTipos::falhaNaAberturaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    falhar(comTipo(gatilho));
    try {
        t->importar(QDate(2025, 4, 11));
        QFAIL("a abertura devia falhar");
    } catch (const Exception &e) {
        // The database's abort text must reach the exception message.
        QVERIFY(e.Message().contains(QStringLiteral("falha de teste")));
    }
    QCOMPARE(db->count(t->generico), 0);
    QVERIFY(fila().isEmpty());

    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    t->importar(QDate(2025, 4, 11));
    QCOMPARE(db->count(t->generico), 3);
    QCOMPARE(fila().size(), 2);
}

// A diagnosed row keeps its diagnosis, its date and its days; the others, "SD" (no
// diagnosis) among them, move to the new date with whole days as a round's opening
// counts them, and only what is new is added.
void TestDgGenericoTipos::aberturaRepetidaMantemOsDiagnosticos()
{
    t->importar(QDate(2025, 4, 11));
    // Animal 3 and the queue are removed so that the second opening has one row to add and a queue
    // to fill from nothing.
    db->exec(comTipo(QStringLiteral("UPDATE {generico} SET dg_prenhez = 'PN', dias_gestacao = 47 WHERE id_animal = 2;"
                                    "UPDATE {generico} SET dg_prenhez = 'SD', {ultima} = '2025-03-02 20:00:00' "
                                    "WHERE id_animal = 1;"
                                    "DELETE FROM {generico} WHERE id_animal = 3; DELETE FROM {fila};")));
    const QSqlRecord antes = linha(QStringLiteral("{generico}"), 2);
    t->importar(QDate(2025, 4, 21));

    QCOMPARE(linha(QStringLiteral("{generico}"), 2), antes);
    QCOMPARE(linha(QStringLiteral("{generico}"), 3).value("data_dg").toString(), QStringLiteral("2025-04-21"));
    QCOMPARE(linha(QStringLiteral("{generico}"), 1).value("data_dg").toString(), QStringLiteral("2025-04-21"));
    // Days from 2025-03-02 20:00 to 2025-04-21 count as 31 + 19 = 50 whole days; the evening hour
    // does not make it 49.
    QCOMPARE(linha(QStringLiteral("{generico}"), 1).value(t->dias).toDouble(), 50.0);
    // Only lot 701, whose animal 3 was added again, is queued; moving animal 1's date queues
    // nothing for lot 700.
    QCOMPARE(fila(), QStringList{QStringLiteral("701:DG1:2")});
}

// The lot's own last diagnosis round already holds animal 1's pregnancy: a generic row
// still without a diagnosis leaves it as it is; a diagnosis recorded in the generic
// row replaces it.
void TestDgGenericoTipos::diagnosticoGravadoNoLoteNaoEApagado()
{
    t->importar(QDate(2025, 4, 11));
    const QSqlRecord antes = linha(QStringLiteral("{ultimo}"), 1);
    // Every row has a valid round here, so nothing comes back unplaced.
    QVERIFY(t->exportar().isEmpty());
    QCOMPARE(linha(QStringLiteral("{ultimo}"), 1), antes);
    QCOMPARE(linha(QStringLiteral("{ultimo}"), 1).value("dg_prenhez").toString(), QStringLiteral("PN"));
    // The other rows went in all the same.
    QCOMPARE(db->count(t->dg.arg(1)), 2);

    // Once the generic row holds "VC", the export overwrites the last round's "PN". dias_gestacao
    // is emptied and data_dg takes the opening date.
    db->exec(comTipo(QStringLiteral("UPDATE {generico} SET dg_prenhez = 'VC' WHERE id_animal = 1;")));
    t->exportar();
    const QSqlRecord depois = linha(QStringLiteral("{ultimo}"), 1);
    QCOMPARE(depois.value("dg_prenhez").toString(), QStringLiteral("VC"));
    QVERIFY(depois.value("dias_gestacao").isNull());
    QCOMPARE(depois.value("data_dg").toString(), QStringLiteral("2025-04-11"));
}

// A save queues the round of the row's own member lot, once per lot and round.
void TestDgGenericoTipos::gravarEnfileiraOLoteMembroEARodada()
{
    t->importar(QDate(2025, 4, 11));
    // Clears the opening's queue rows so that only the saves below fill it.
    db->exec(comTipo(QStringLiteral("DELETE FROM {fila};")));
    t->diagnosticar(2, QStringLiteral("VC"));
    t->diagnosticar(3, QStringLiteral("VA"));
    // Two saves on lot 701 in round DG1 give one queue row, not two.
    QCOMPARE(fila(), QStringList{QStringLiteral("701:DG1:2")});
    t->diagnosticar(1, QStringLiteral("VC"));
    QCOMPARE(fila(), QStringList({QStringLiteral("700:%1:%2").arg(ultimo()).arg(2 * t->rodadas),
                                  QStringLiteral("701:DG1:2")}));
    const QSqlRecord r = linha(QStringLiteral("{generico}"), 3);
    QCOMPARE(r.value("dg_prenhez").toString(), QStringLiteral("VA"));
    QCOMPARE(r.value("id_tecnico_us").toInt(), 4);
    QCOMPARE(r.value("data_hora_op").toString(), QStringLiteral("2025-04-11 11:00:00"));
    // A score of 0 is stored as 0, not as null.
    QVERIFY(!r.value("ecc_dg").isNull());
    // The member lots' own rounds wait for the export.
    QCOMPARE(db->count(t->dg.arg(1)), 0);
}

void TestDgGenericoTipos::falhaNaGravacaoNaoDeixaODiagnostico()
{
    t->importar(QDate(2025, 4, 11));
    db->exec(comTipo(QStringLiteral("DELETE FROM {fila};")));
    // The abort hits the queue insert that a save makes after its row update.
    falhar(comTipo(QStringLiteral("BEFORE INSERT ON {fila}")));
    QVERIFY_THROWS_EXCEPTION(Exception, t->diagnosticar(2, QStringLiteral("VC")));
    // The diagnosis is null again, so the row update was undone with the failed queue insert.
    QVERIFY(linha(QStringLiteral("{generico}"), 2).value("dg_prenhez").isNull());
    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    t->diagnosticar(2, QStringLiteral("VC"));
    QCOMPARE(fila(), QStringList{QStringLiteral("701:DG1:2")});
}

void TestDgGenericoTipos::falhaNaExportacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // The insert of the second animal into round 1, any update of the last round's table, and lot
    // 701's queue row.
    QTest::newRow("no segundo animal") << "BEFORE INSERT ON {dg1} WHEN NEW.id_animal = 3";
    QTest::newRow("na atualizacao") << "BEFORE UPDATE ON {ultimo}";
    QTest::newRow("na fila") << "BEFORE INSERT ON {fila} WHEN NEW.id_lote = 701";
}

void TestDgGenericoTipos::falhaNaExportacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    t->importar(QDate(2025, 4, 11));
    // Animal 1 gets a diagnosis so that the export really updates the last round's row; an
    // undiagnosed row leaves it untouched and the update trigger would never fire.
    db->exec(comTipo(QStringLiteral("UPDATE {generico} SET dg_prenhez = 'VC' WHERE id_animal = 1; DELETE FROM {fila};")));
    falhar(comTipo(gatilho));
    // Snapshot of every round table before the failing export.
    const QString antes = conteudo(rodadas());
    QVERIFY_THROWS_EXCEPTION(Exception, t->exportar());
    // Every round table is as it was and no queue row is left, whichever statement aborted.
    QCOMPARE(conteudo(rodadas()), antes);
    QVERIFY(fila().isEmpty());

    db->exec(QStringLiteral("DROP TRIGGER tr_falha;"));
    t->exportar();
    QCOMPARE(linha(QStringLiteral("{ultimo}"), 1).value("dg_prenhez").toString(), QStringLiteral("VC"));
    QCOMPARE(fila().size(), 2);
}

// A row whose round is no round of the kind is named after the export, which writes
// every other row.
void TestDgGenericoTipos::linhaSemRodadaEInformadaEIgnorada()
{
    t->importar(QDate(2025, 4, 11));
    // Animal 3 gets a round the kind lacks; animal 1 loses both its round and its number.
    db->exec(comTipo(QStringLiteral("UPDATE {generico} SET tipo_dg = 'DG9' WHERE id_animal = 3;"
                                    "UPDATE {generico} SET tipo_dg = NULL, %1 = NULL WHERE id_animal = 1; DELETE FROM {fila};"))
                 .arg(t->numero));
    // Animal 1 has no number and is reported by its id "1"; animal 3 is reported by its number
    // "N3".
    QCOMPARE(t->exportar(), QStringList({QStringLiteral("1"), QStringLiteral("N3")}));
    // Only animal 2 reaches round 1, and only lot 701 is queued.
    QCOMPARE(db->count(t->dg.arg(1)), 1);
    QCOMPARE(fila(), QStringList({QStringLiteral("701:DG1:2")}));

    auto frm = t->controle();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    // The form's export asks for confirmation, which the script answers Yes, and lists the same
    // unplaced rows in the "Aviso" box, joined by ", ".
    frm->findChild<QPushButton *>(QStringLiteral("btnAtualizarLotes"))->click();
    QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(dialogs.last().text, QStringLiteral("Os animais abaixo não têm rodada de DG válida e não foram atualizados:\r1, N3"));
}

// The export lets the event loop run: a close asked meanwhile is refused, and the
// window closes (exporting again) only when asked after it.
void TestDgGenericoTipos::naoFechaEnquantoExporta()
{
    t->importar(QDate(2025, 4, 11));
    auto frm = t->controle();
    frm->show();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    Form *janela = frm.get();
    // Queued, the close runs only once the event loop turns, which here happens inside the export
    // started by the click below.
    QMetaObject::invokeMethod(janela, [janela] { janela->done(0); }, Qt::QueuedConnection);
    frm->findChild<QPushButton *>(QStringLiteral("btnAtualizarLotes"))->click();
    QVERIFY(frm->isVisible());
    // The refused close showed no box of its own; the only text is the export's confirmation.
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Confirma a atualização dos diagnósticos para os lotes?")});
    // The export still finished, writing both of lot 701's rows.
    QCOMPARE(db->count(t->dg.arg(1)), 2);

    // Outside an export the same call closes the window.
    frm->done(0);
    QVERIFY(!frm->isVisible());
    QCOMPARE(dialogs.last().text, QStringLiteral("É necessário atualizar os dignósticos para os lotes."));
}

// The searches carry the search picture, the export its own, as the work forms of the rounds.
void TestDgGenericoTipos::botoesComSuasFiguras()
{
    TdmUtils utils;
    auto frm = t->controle();
    // False when the button is missing; otherwise both its icon size and its drawn image must
    // match the library image at that square size.
    const auto figura = [&](const char *nome, int imagem, int largura) {
        auto *b = frm->findChild<QPushButton *>(QLatin1String(nome));
        const QSize tamanho(largura, largura);
        return b && b->iconSize() == tamanho
               && b->icon().pixmap(tamanho).toImage() == dmUtils->imgButtons->Icon(imagem).pixmap(tamanho).toImage();
    };
    // Both search buttons at 20 pixels and the update button at 24.
    QVERIFY(figura("btnLocalizarAnimal", Imagens::Localizar, 20));
    QVERIFY(figura("btnLocalizarAnimaisFazenda", Imagens::Localizar, 20));
    QVERIFY(figura("btnAtualizarLotes", Imagens::AtualizarLotes, 24));
}

// Each slot runs once for every kind; the moc include is needed because the Q_OBJECT class lives
// in this .cpp.
QTEST_MAIN(TestDgGenericoTipos)
#include "tst_DgGenericoTipos.moc"
