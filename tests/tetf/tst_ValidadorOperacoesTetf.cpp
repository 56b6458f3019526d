/*
 * Table-driven checks of the TETF operation validator. Each row of regras_data names an operation,
 * gives a summary row, the queued uploads and the generic-animal flags. regras writes that data to
 * the database, runs the matching Validar method, and compares the verdict and the single error
 * dialog with the expected text. init empties the queue and generic tables before every row and
 * adds rows for lot 777 plus an IATF queue row for lot 5, so each case also shows that those rows
 * are ignored.
 */
#include "platform/SqlDataSet.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

#include <QTest>

#include <memory>

using Resumo = QVariantMap;
Q_DECLARE_METATYPE(Resumo)

namespace {
// Separator that follows each expected message, except the TETF1 imported-lot message, which has
// none.
const QString CR = QStringLiteral("\r");

// A summary row as view_resumo_lotes_tetf gives it: counts as text, lot 5 imported, no round.
TFields resumo(const Resumo &valores)
{
    // Each name becomes both a bound parameter and a result column of the summary row, so a new
    // column needs an entry here and a default below.
    QStringList colunas{QStringLiteral("id_lote"), QStringLiteral("origem_pre_lote")};
    for (int n = 1; n <= 4; ++n)
        colunas << QStringLiteral("qtd_tetf%1").arg(n) << QStringLiteral("qtd_dg%1").arg(n);
    QStringList select;
    for (const QString &c : colunas)
        select << QStringLiteral(":%1 AS %1").arg(c);
    // A one-row query with no table, e.g. SELECT :id_lote AS id_lote, :origem_pre_lote AS
    // origem_pre_lote, ..., so the fields take the types of the bound values.
    SqlDataSet ds(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")));
    for (const QString &c : colunas) {
        // Counts default to the text "0", origem_pre_lote to the integer 0 and id_lote to 5, and a
        // row's Resumo overrides any of them.
        QVariant padrao = c.startsWith(QStringLiteral("qtd_")) ? QVariant(QStringLiteral("0")) : QVariant(0);
        if (c == QStringLiteral("id_lote"))
            padrao = 5;
        ds.SetParam(c, valores.value(c, padrao));
    }
    ds.Open();
    return ds.Fields();
}

using Check = bool (TValidadorOperacoesTetf::*)();
// Maps the operation name of a data row to the validator method under test, and every row uses one
// of these eight names.
Check check(const QString &op)
{
    static const QMap<QString, Check> checks{
        {"TETF1", &TValidadorOperacoesTetf::ValidarTetf1}, {"TETF2", &TValidadorOperacoesTetf::ValidarTetf2},
        {"TETF3", &TValidadorOperacoesTetf::ValidarTetf3}, {"TETF4", &TValidadorOperacoesTetf::ValidarTetf4},
        {"DG1", &TValidadorOperacoesTetf::ValidarDg1},     {"DG2", &TValidadorOperacoesTetf::ValidarDg2},
        {"DG3", &TValidadorOperacoesTetf::ValidarDg3},     {"DG4", &TValidadorOperacoesTetf::ValidarDg4},
    };
    return checks.value(op);
}
} // namespace

class TestValidadorOperacoesTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    // One database for the whole run, and init resets the tables the rows write to.
    void initTestCase() { db = std::make_unique<FreshDatabase>(); }
    void cleanupTestCase() { db.reset(); }
    void init()
    {
        // Another lot's queue row and generic animals, and the IATF queue of the same id, never count.
        db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf; DELETE FROM tb_animais_tetf_generico;"
                                "DELETE FROM tb_animais_dg_generico_tetf; DELETE FROM tb_uploads_iatf;"
                                "INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(777, 5, 'TETF3', 0);"
                                "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(5, 5, 'IATF3', 0);"
                                "INSERT INTO tb_animais_tetf_generico(id_animal, id_lote) VALUES(-900, 777);"
                                "INSERT INTO tb_animais_dg_generico_tetf(id_animal, id_lote) VALUES(-900, 777);"));
    }

    void regras_data();
    void regras();
};

void TestValidadorOperacoesTetf::regras_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<Resumo>("valores");
    QTest::addColumn<QStringList>("uploads"); // queued operations of the lot
    QTest::addColumn<bool>("tetfGenerico");
    QTest::addColumn<bool>("dgGenerico");
    QTest::addColumn<QString>("erros"); // empty = allowed

    // Shared messages, in the order they follow the rule messages: pending upload, generic TETF,
    // generic DG.
    const QString upload = QStringLiteral("* O Lote possui upload pendente.") + CR;
    const QString genTetf = QStringLiteral("* O Lote já possui TETF Genérico.") + CR;
    const QString genDg = QStringLiteral("* O Lote já possui DG Genérico.") + CR;
    // Every operation is queued, to show that TETF1 on a local lot ignores the queue.
    const QStringList todas{"TETF1", "DG1", "TETF2", "DG2", "TETF3", "DG3", "TETF4", "DG4"};

    // TETF1: two rules only.
    QTest::newRow("TETF1 local lot, queued and generic") << "TETF1" << Resumo{{"id_lote", -1}} << todas << true
                                                        << true << "";
    // origem_pre_lote 1 removes the imported-lot refusal that the next two rows get.
    QTest::newRow("TETF1 imported lot made from a pre-lot")
        << "TETF1" << Resumo{{"origem_pre_lote", 1}} << QStringList() << false << false << "";
    // Both messages appear in one dialog, and the imported-lot message starts with a space and has
    // no trailing CR.
    QTest::newRow("TETF1 imported lot with DG1")
        << "TETF1" << Resumo{{"qtd_dg1", "3"}} << QStringList() << false << false
        << "* O Lote já possui DG1." + CR + " * Não é permitida a TETF1 para lotes importados.";
    // Only negative ids are treated as local: id 0 gets the imported-lot refusal, like the default
    // id 5, while -1 and -3 in other rows get the local-lot message.
    QTest::newRow("TETF1 lot 0 counts as imported")
        << "TETF1" << Resumo{{"id_lote", 0}} << QStringList() << false << false
        << " * Não é permitida a TETF1 para lotes importados.";

    // TETF2 to TETF4
    QTest::newRow("TETF2 allowed, own operation queued")
        << "TETF2" << Resumo{{"qtd_dg1", "10"}} << QStringList{"TETF2"} << false << false << "";
    // TETF2 message order: later TETF, same-round DG, missing DG1, local lot, then the pending
    // upload (the queued DG1 is a different operation), generic TETF and generic DG.
    QTest::newRow("TETF2 every rule fails")
        << "TETF2" << Resumo{{"id_lote", -1}, {"qtd_tetf3", "1"}, {"qtd_dg2", "2"}} << QStringList{"DG1"} << true
        << true
        << "* O Lote já possui TETF3." + CR + "* O Lote já possui DG2." + CR + "* O Lote ainda não possui DG1." + CR +
               "* A TETF2 só é permitida para lotes importados." + CR + upload + genTetf + genDg;
    // A queued operation other than the one being validated counts as a pending upload, while the
    // queued TETF2 in the allowed TETF2 row does not.
    QTest::newRow("TETF3 refused, only DG2 queued")
        << "TETF3" << Resumo{{"id_lote", 0}, {"qtd_tetf4", "2"}, {"qtd_dg3", "1"}} << QStringList{"DG2"} << false
        << false
        << "* O Lote já possui TETF4." + CR + "* O Lote já possui DG3." + CR + "* O Lote ainda não possui DG2." + CR +
               "* A TETF3 só é permitida para lotes importados." + CR + upload;
    QTest::newRow("TETF4 allowed") << "TETF4" << Resumo{{"qtd_dg3", "1"}} << QStringList() << false << false << "";
    QTest::newRow("TETF4 refused, with its own wording")
        << "TETF4" << Resumo{{"id_lote", -1}, {"qtd_dg4", "1"}} << QStringList() << true << false
        << "* O Lote já possui DG4." + CR + "* O Lote ainda não já possui DG3." + CR +
               "* A TETF4 só é permitida para lotes importados." + CR + genTetf;

    // DG1 to DG4
    QTest::newRow("DG1 allowed, needs no TETF1, own operation queued")
        << "DG1" << Resumo() << QStringList{"DG1"} << false << false << "";
    // DG1 requires no earlier round, so its first message is about the later DG.
    QTest::newRow("DG1 every rule fails")
        << "DG1" << Resumo{{"id_lote", 0}, {"qtd_dg2", "1"}, {"qtd_tetf2", "1"}} << QStringList{"TETF1"} << true
        << true
        << "* O Lote já possui DG2." + CR + "* O Lote já possui TETF2." + CR +
               "* O DG1 só é permitido para lotes importados." + CR + upload + genTetf + genDg;
    // DG2 reports the missing DG1 before DG3 and TETF3, whereas DG3 reports the later DG4 before
    // the missing DG2.
    QTest::newRow("DG2 refused")
        << "DG2" << Resumo{{"id_lote", -3}, {"qtd_dg3", "1"}, {"qtd_tetf3", "1"}} << QStringList() << false << false
        << "* O Lote ainda não possui o DG1." + CR + "* O Lote já possui DG3." + CR + "* O Lote já possui TETF3." + CR +
               "* O DG2 só é permitido para lotes importados." + CR;
    // DG3 ignores TETF4 counts, even though DG1 and DG2 are refused by TETF2 and TETF3 counts.
    QTest::newRow("DG3 allowed with TETF4 animals")
        << "DG3" << Resumo{{"qtd_dg2", "1"}, {"qtd_tetf4", "5"}} << QStringList() << false << false << "";
    QTest::newRow("DG3 refused, only DG2 queued")
        << "DG3" << Resumo{{"id_lote", 0}, {"qtd_dg4", "1"}} << QStringList{"DG2"} << false << false
        << "* O Lote já possui DG4." + CR + "* O Lote ainda não possui o DG2." + CR +
               "* O DG3 só é permitido para lotes importados." + CR + upload;
    QTest::newRow("DG4 allowed, nothing later closes it")
        << "DG4" << Resumo{{"qtd_dg3", "1"}, {"qtd_tetf4", "9"}} << QStringList() << false << false << "";
    QTest::newRow("DG4 refused")
        << "DG4" << Resumo{{"id_lote", -1}} << QStringList{"TETF4"} << true << true
        << "* O Lote ainda não possui o DG3." + CR + "* O DG4 só é permitido para lotes importados." + CR + upload +
               genTetf + genDg;
}

void TestValidadorOperacoesTetf::regras()
{
    QFETCH(QString, operacao);
    QFETCH(Resumo, valores);
    QFETCH(QStringList, uploads);
    QFETCH(bool, tetfGenerico);
    QFETCH(bool, dgGenerico);
    QFETCH(QString, erros);

    // Same default as resumo, so queue and generic rows are written for the lot that the summary
    // row names.
    const int idLote = valores.value(QStringLiteral("id_lote"), 5).toInt();
    // Queued rows use id_operacao 1 and status 0, unlike init's lot-777 row with id_operacao 5.
    for (const QString &op : uploads)
        db->exec(QStringLiteral("INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, 1, '%2', 0)")
                     .arg(QString::number(idLote), op));
    if (tetfGenerico)
        db->exec(QStringLiteral("INSERT INTO tb_animais_tetf_generico(id_animal, id_lote) VALUES(-1, %1)").arg(idLote));
    if (dgGenerico)
        db->exec(
            QStringLiteral("INSERT INTO tb_animais_dg_generico_tetf(id_animal, id_lote) VALUES(-1, %1)").arg(idLote));

    // Records the dialogs shown while it exists, and shown and last() are read below.
    DialogScript dialogs;
    TValidadorOperacoesTetf validador;
    validador.Init();
    validador.Resumo = resumo(valores);
    // Calls the validator method named by the row through the member pointer.
    const bool permitido = (validador.*check(operacao))();
    validador.Done();

    // A refusal shows exactly one error dialog with every message, and an approval shows none.
    QCOMPARE(permitido, erros.isEmpty());
    if (erros.isEmpty()) {
        QCOMPARE(dialogs.shown.size(), 0);
        return;
    }
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.last().text, erros);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
}

QTEST_MAIN(TestValidadorOperacoesTetf)
#include "tst_ValidadorOperacoesTetf.moc"
