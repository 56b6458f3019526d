/*
 * Drives the ten IATF and DG checks of TValidadorOperacoesIatf through a table of lot summaries,
 * queued uploads and generic-animal flags, and checks the single error dialog each refusal shows.
 * For each data row the test stores the queue and generic rows in the shared database under the
 * row's lot. It then builds the summary with resumo and calls the check chosen by check between
 * Init and Done. A second test shows that a count that is not a whole number ends the check with
 * an exception and leaves no dialog.
 */
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QTest>

#include <functional>
#include <memory>

using Resumo = QVariantMap;
Q_DECLARE_METATYPE(Resumo)

namespace {
// Every expected message ends with this carriage return, so the expected texts are built by plain
// concatenation.
const QString CR = QStringLiteral("\r");

// A summary row as view_resumo_lotes_iatf gives it: counts as text, lot 5 imported, no round.
TFields resumo(const Resumo &valores)
{
    // There are twelve columns: the lot id, the pre-lot origin, then qtd_iatfN and qtd_dgN
    // interleaved for N = 1 to 5.
    QStringList colunas{QStringLiteral("id_lote"), QStringLiteral("origem_pre_lote")};
    for (int n = 1; n <= 5; ++n)
        colunas << QStringLiteral("qtd_iatf%1").arg(n) << QStringLiteral("qtd_dg%1").arg(n);
    QStringList select;
    for (const QString &c : colunas)
        select << QStringLiteral(":%1 AS %1").arg(c);
    // Each column is bound as a named parameter of a SELECT with no table, so the opened data set
    // has exactly one row, and each field has the type of its bound value.
    SqlDataSet ds(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")));
    for (const QString &c : colunas) {
        // Defaults fill whatever the row leaves out: counts become the text "0", origem_pre_lote
        // the integer 0 and id_lote 5. For example, Resumo{{"qtd_dg1", "3"}} yields lot 5, origin
        // 0, qtd_dg1 "3" and "0" for the other nine counts.
        QVariant padrao = c.startsWith(QStringLiteral("qtd_")) ? QVariant(QStringLiteral("0")) : QVariant(0);
        if (c == QStringLiteral("id_lote"))
            padrao = 5;
        ds.SetParam(c, valores.value(c, padrao));
    }
    ds.Open();
    return ds.Fields();
}

using Check = bool (TValidadorOperacoesIatf::*)();
// Maps an operation name to its member-function check. A name outside these ten gives a null
// pointer from QMap::value, so every data row must use one of them.
Check check(const QString &op)
{
    static const QMap<QString, Check> checks{
        {"IATF1", &TValidadorOperacoesIatf::ValidarIatf1}, {"IATF2", &TValidadorOperacoesIatf::ValidarIatf2},
        {"IATF3", &TValidadorOperacoesIatf::ValidarIatf3}, {"IATF4", &TValidadorOperacoesIatf::ValidarIatf4},
        {"IATF5", &TValidadorOperacoesIatf::ValidarIatf5}, {"DG1", &TValidadorOperacoesIatf::ValidarDg1},
        {"DG2", &TValidadorOperacoesIatf::ValidarDg2},     {"DG3", &TValidadorOperacoesIatf::ValidarDg3},
        {"DG4", &TValidadorOperacoesIatf::ValidarDg4},     {"DG5", &TValidadorOperacoesIatf::ValidarDg5},
    };
    return checks.value(op);
}
} // namespace

class TestValidadorOperacoesIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    // One database serves every row; init resets only the tables that the rows write to.
    void initTestCase() { db = std::make_unique<FreshDatabase>(); }
    void cleanupTestCase() { db.reset(); }
    // Runs before each data row, so queue and generic rows from an earlier row never carry into
    // the next. The lot 777 rows it inserts are the only ones present when a row adds none.
    void init()
    {
        // Another lot's queue row and generic animals must never count for lot 5.
        db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf; DELETE FROM tb_animais_iatf_generico;"
                                "DELETE FROM tb_animais_dg_generico_iatf;"
                                "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(777, 5, 'IATF3', 0);"
                                "INSERT INTO tb_animais_iatf_generico(id_animal, id_lote) VALUES(-900, 777);"
                                "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote) VALUES(-900, 777);"));
    }

    void regras_data();
    void regras();
    void contagemQueNaoEInteiraInterrompeAVerificacao();
};

void TestValidadorOperacoesIatf::regras_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<Resumo>("valores");
    QTest::addColumn<QStringList>("uploads");  // queued operations of the lot
    QTest::addColumn<bool>("iatfGenerico");
    QTest::addColumn<bool>("dgGenerico");
    QTest::addColumn<QString>("erros");         // empty = allowed

    // These texts follow the rule messages, in this order: one when another operation is queued
    // for the lot, one when it has a generic IATF animal, and one when it has a generic DG animal.
    const QString upload = QStringLiteral("* O Lote possui upload pendente.") + CR;
    const QString genIatf = QStringLiteral("* O Lote já possui IATF Genérico.") + CR;
    const QString genDg = QStringLiteral("* O Lote já possui DG Genérico.") + CR;
    // All ten operations are queued at once for the local-lot IATF1 row.
    const QStringList todas{"IATF1", "DG1", "IATF2", "DG2", "IATF3", "DG3", "IATF4", "DG4", "IATF5", "DG5"};

    // IATF1
    QTest::newRow("IATF1 local lot, queued and generic") << "IATF1" << Resumo{{"id_lote", -1}} << todas << true
                                                        << true << "";
    // With lot -1 the IATF1 row above is allowed despite every queued operation and both generic
    // flags. A lot that is not local is allowed only when origem_pre_lote is set.
    QTest::newRow("IATF1 imported lot made from a pre-lot")
        << "IATF1" << Resumo{{"origem_pre_lote", 1}} << QStringList() << false << false << "";
    QTest::newRow("IATF1 imported lot with DG1")
        << "IATF1" << Resumo{{"qtd_dg1", "3"}} << QStringList() << false << false
        << "* O Lote já possui DG1." + CR + " * Não é permitida a IATF1 para lotes importados.";
    // The rows expect IATF1 to refuse lot 0 as imported, while the IATF2 to IATF5 and DG rows with
    // lot 0 get the "only for imported lots" message. Both IATF1 refusals end without a trailing
    // carriage return.
    QTest::newRow("IATF1 lot 0 counts as imported")
        << "IATF1" << Resumo{{"id_lote", 0}} << QStringList() << false << false
        << " * Não é permitida a IATF1 para lotes importados.";

    // IATF2 to IATF5
    QTest::newRow("IATF2 allowed, own operation queued")
        << "IATF2" << Resumo{{"qtd_dg1", "10"}} << QStringList{"IATF2"} << false << false << "";
    // For IATF2 to IATF5 the rows fix this message order: the later IATF, the later DG, the absent
    // previous DG, the import rule, then upload, generic IATF and generic DG. A queued row for the
    // operation being checked, as in the row above, does not count as a pending upload.
    QTest::newRow("IATF2 every rule fails")
        << "IATF2" << Resumo{{"id_lote", -1}, {"qtd_iatf3", "1"}, {"qtd_dg2", "2"}} << QStringList{"DG1"} << true
        << true
        << "* O Lote já possui IATF3." + CR + "* O Lote já possui DG2." + CR + "* O Lote ainda não possui DG1." + CR +
               "* A IATF2 só é permitida para lotes importados." + CR + upload + genIatf + genDg;
    QTest::newRow("IATF2 local lot without DG1")
        << "IATF2" << Resumo{{"id_lote", -2}} << QStringList() << false << false
        << "* O Lote ainda não possui DG1." + CR + "* A IATF2 só é permitida para lotes importados." + CR;
    QTest::newRow("IATF3 allowed") << "IATF3" << Resumo{{"qtd_dg2", "4"}} << QStringList() << false << false << "";
    // Lot 0 fails the import rule here. The queued DG2 is a different operation, so it triggers
    // the upload message.
    QTest::newRow("IATF3 refused, only DG2 queued")
        << "IATF3" << Resumo{{"id_lote", 0}, {"qtd_iatf4", "2"}, {"qtd_dg3", "1"}} << QStringList{"DG2"} << false
        << false
        << "* O Lote já possui IATF4." + CR + "* O Lote já possui DG3." + CR + "* O Lote ainda não possui DG2." + CR +
               "* A IATF3 só é permitida para lotes importados." + CR + upload;
    QTest::newRow("IATF4 allowed") << "IATF4" << Resumo{{"qtd_dg3", "1"}} << QStringList() << false << false << "";
    QTest::newRow("IATF4 refused")
        << "IATF4" << Resumo{{"qtd_iatf5", "1"}, {"qtd_dg4", "1"}} << QStringList() << true << false
        << "* O Lote já possui IATF5." + CR + "* O Lote já possui DG4." + CR + "* O Lote ainda não possui DG3." + CR +
               genIatf;
    QTest::newRow("IATF5 allowed") << "IATF5" << Resumo{{"qtd_dg4", "1"}} << QStringList() << false << false << "";
    QTest::newRow("IATF5 refused")
        << "IATF5" << Resumo{{"id_lote", -1}, {"qtd_dg5", "7"}} << QStringList() << false << true
        << "* O Lote já possui DG5." + CR + "* O Lote ainda não possui DG4." + CR +
               "* A IATF5 só é permitida para lotes importados." + CR + genDg;

    // DG1 to DG5
    QTest::newRow("DG1 allowed, needs no IATF1, own operation queued")
        << "DG1" << Resumo() << QStringList{"DG1"} << false << false << "";
    // For DG1 the later DG is reported before the later IATF, and no earlier operation is
    // required.
    QTest::newRow("DG1 every rule fails")
        << "DG1" << Resumo{{"id_lote", 0}, {"qtd_dg2", "1"}, {"qtd_iatf2", "1"}} << QStringList{"IATF1"} << true
        << true
        << "* O Lote já possui DG2." + CR + "* O Lote já possui IATF2." + CR +
               "* O DG1 só é permitido para lotes importados." + CR + upload + genIatf + genDg;
    QTest::newRow("DG2 allowed, only DG2 queued")
        << "DG2" << Resumo{{"qtd_dg1", "1"}} << QStringList{"DG2"} << false << false << "";
    // From DG2 on, the absent previous DG is reported first.
    QTest::newRow("DG2 refused")
        << "DG2" << Resumo{{"id_lote", -3}, {"qtd_dg3", "1"}, {"qtd_iatf3", "1"}} << QStringList() << false << false
        << "* O Lote ainda não possui o DG1." + CR + "* O Lote já possui DG3." + CR + "* O Lote já possui IATF3." + CR +
               "* O DG2 só é permitida paro lotes importados." + CR;
    // DG3 is allowed with IATF4 and IATF5 counts set, so, unlike DG1 and DG2, it has no later-IATF
    // rule in these rows.
    QTest::newRow("DG3 allowed with IATF4 and IATF5 animals")
        << "DG3" << Resumo{{"qtd_dg2", "1"}, {"qtd_iatf4", "5"}, {"qtd_iatf5", "2"}} << QStringList() << false << false
        << "";
    QTest::newRow("DG3 refused, only DG2 queued")
        << "DG3" << Resumo{{"id_lote", 0}, {"qtd_dg4", "1"}} << QStringList{"DG2"} << false << false
        << "* O Lote já possui DG4." + CR + "* O Lote ainda não possui o DG2." + CR +
               "* O DG3 só é permitido para lotes importados." + CR + upload;
    QTest::newRow("DG4 allowed") << "DG4" << Resumo{{"qtd_dg3", "1"}} << QStringList() << false << false << "";
    QTest::newRow("DG4 refused")
        << "DG4" << Resumo{{"id_lote", -1}, {"qtd_dg5", "1"}} << QStringList() << true << false
        << "* O Lote já possui DG5." + CR + "* O Lote ainda não possui o DG3." + CR +
               "* O DG4 só é permitido para lotes importados." + CR + genIatf;
    QTest::newRow("DG5 allowed") << "DG5" << Resumo{{"qtd_dg4", "1"}} << QStringList() << false << false << "";
    QTest::newRow("DG5 refused")
        << "DG5" << Resumo{{"id_lote", 0}} << QStringList{"IATF5"} << true << true
        << "* O Lote ainda não possui o DG4." + CR + "* O DG5 só é permitido para lotes importados." + CR + upload +
               genIatf + genDg;
}

void TestValidadorOperacoesIatf::regras()
{
    QFETCH(QString, operacao);
    QFETCH(Resumo, valores);
    QFETCH(QStringList, uploads);
    QFETCH(bool, iatfGenerico);
    QFETCH(bool, dgGenerico);
    QFETCH(QString, erros);

    // Defaults to 5 like resumo, so the queue and generic rows land on the lot the summary names.
    const int idLote = valores.value(QStringLiteral("id_lote"), 5).toInt();
    for (const QString &op : uploads)
        db->exec(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, 1, '%2', 0)")
                     .arg(idLote)
                     .arg(op));
    if (iatfGenerico)
        db->exec(QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote) VALUES(-1, %1)").arg(idLote));
    if (dgGenerico)
        db->exec(
            QStringLiteral("INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote) VALUES(-1, %1)").arg(idLote));

    // Records every dialog shown while it lives; the assertions below read shown and last().
    DialogScript dialogs;
    TValidadorOperacoesIatf validador;
    validador.Init();
    // The summary is set after Init and before the check reads it.
    validador.ResumoLote = resumo(valores);
    // Calls the chosen check through its member pointer; the result says whether the operation is
    // allowed.
    const bool permitido = (validador.*check(operacao))();
    validador.Done();

    // Allowed means no dialog at all. A refusal shows every failed rule together in one dialog
    // with caption "Erro", the error icon and only an OK button.
    QCOMPARE(permitido, erros.isEmpty());
    if (erros.isEmpty()) {
        QCOMPARE(dialogs.shown.size(), 0);
        return;
    }
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.last().text, erros);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QCOMPARE(dialogs.last().buttons, Dialogs::Buttons(Dialogs::Ok));
}

void TestValidadorOperacoesIatf::contagemQueNaoEInteiraInterrompeAVerificacao()
{
    DialogScript dialogs;
    TValidadorOperacoesIatf validador;
    validador.Init();
    // "1,5" is not an integer, so reading qtd_dg1 throws, and the exception leaves no dialog
    // behind.
    validador.ResumoLote = resumo(Resumo{{"qtd_dg1", "1,5"}});
    QVERIFY_THROWS_EXCEPTION(Exception, validador.ValidarDg2());
    QCOMPARE(dialogs.shown.size(), 0);
}

QTEST_MAIN(TestValidadorOperacoesIatf)
#include "tst_ValidadorOperacoesIatf.moc"
