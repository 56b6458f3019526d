/*
 * Tests the TETF field-settings dialog and the settings object that switches controls of an animal
 * form on or off. `formulario` builds a bare form whose children carry the control names listed in
 * `OpcoesTetf`. `valores` reads settings row 1 back as one string of digits in the same order.
 * Each test starts from a `FreshDatabase` and a `DialogScript` that records every message box.
 * Together they check three things: the default row created when none exists, a save that reaches
 * an already configured form at once, and a refused update that leaves row, dialog and form as
 * they were.
 */
#include "platform/CurrencyEdit.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/ConfiguracaoTetf.h"
#include "tetf/rounds/ConfiguracoesTetf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The thirteen switched controls of a TETF animal form.
std::unique_ptr<QWidget> formulario()
{
    auto form = std::make_unique<QWidget>();
    for (const OpcaoTetf &o : OpcoesTetf) {
        const QString n = QLatin1String(o.controle);
        // The widget kind follows the name. A name starting with "cb" gets a `QComboBox`,
        // "edNumero…" or "edObservacao" gets a `QLineEdit`, and any other gets a `CurrencyEdit`.
        // Each is a child of `form`, so it is deleted with it.
        QWidget *w = n.startsWith(QLatin1String("cb")) ? static_cast<QWidget *>(new QComboBox(form.get()))
                     : n.startsWith(QLatin1String("edNumero")) || n == QLatin1String("edObservacao")
                         ? static_cast<QWidget *>(new QLineEdit(form.get()))
                         : new CurrencyEdit(form.get());
        w->setObjectName(n);
    }
    return form;
}

QString valores(FreshDatabase &db)
{
    QStringList c;
    for (const OpcaoTetf &o : OpcoesTetf)
        c << QLatin1String(o.coluna);
    // SQLite's `||` concatenates the option columns, so row 1 comes back as a single string. For
    // example, all switched on except the fourth option reads "1110111111111".
    return db.scalar(QStringLiteral("SELECT %1 FROM tb_configuracoes_tetf WHERE id = 1").arg(c.join(QStringLiteral(" || "))))
        .toString();
}
} // namespace

class TestConfiguracaoTetf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void semLinhaRecebeOPadrao();
    void gravarAplicaNaHora_data();
    void gravarAplicaNaHora();
    void falhaNaGravacao();
};

void TestConfiguracaoTetf::semLinhaRecebeOPadrao()
{
    FreshDatabase db;
    // With the row removed, showing the dialog must produce row 1 with every option at 1.
    db.exec(QStringLiteral("DELETE FROM tb_configuracoes_tetf"));
    DialogScript dialogs;
    TfrmConfiguracoesTetf frm;
    frm.show();
    // Thirteen characters, one per entry of `OpcoesTetf`.
    QCOMPARE(valores(db), QStringLiteral("1111111111111"));
    for (const OpcaoTetf &o : OpcoesTetf) {
        auto *chk = frm.findChild<QCheckBox *>(QLatin1String(o.caixa));
        QVERIFY2(chk && chk->isChecked(), o.caixa);
        QCOMPARE(chk->text(), QString::fromUtf8(o.legenda));
    }
    QCOMPARE(frm.windowTitle(), QStringLiteral("Configurações da Tetf"));
    QCOMPARE(frm.gbCampos->objectName(), QStringLiteral("GroupBox1"));
}

void TestConfiguracaoTetf::gravarAplicaNaHora_data()
{
    QTest::addColumn<QString>("desmarcar"); // box names, comma-separated; "*" all
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QStringList>("desligados");
    // Only the rectal-temperature box is unticked, so the zero lands in the fourth position and
    // only its edit is disabled.
    QTest::newRow("rectal temperature") << "chkTemperaturaRetal" << "1110111111111" << QStringList{"edTemperaturaRetal"};
    // The technician is required: switched off it is stored so, but stays usable.
    QTest::newRow("all") << "*" << "0000000000000"
                         << QStringList{"edEcc", "edPesoAnimalKg", "cbDoppler", "edTemperaturaRetal", "cbStatusImplante",
                                        "edNumeroRegistro", "cbPresencaBezerro", "cbVacinaReprodutiva",
                                        "cbDescongeladorEmbriao", "cbExperimentos", "cbTratamentos", "edObservacao"};
}

void TestConfiguracaoTetf::gravarAplicaNaHora()
{
    QFETCH(QString, desmarcar);
    QFETCH(QString, gravado);
    QFETCH(QStringList, desligados);
    FreshDatabase db;
    DialogScript dialogs;
    auto form = formulario();
    // A value other than 0 and 1 (another program's) switches on, but shows unchecked.
    db.exec(QStringLiteral("DELETE FROM tb_configuracoes_tetf; INSERT INTO tb_configuracoes_tetf(id, opt_ecc) VALUES(1, 2)"));
    TConfiguracaoTetf configuracao;
    configuracao.DefinirFormulario(form.get());
    configuracao.AplicarConfiguracao();
    // `opt_ecc` holds 2, and the form keeps `edEcc` enabled.
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("edEcc"))->isEnabled());

    TfrmConfiguracoesTetf frm;
    frm.DefinirFormulario(form.get());
    frm.show();
    QVERIFY(!frm.chkEcc->isChecked());
    // The box is ticked again, so in the rectal-temperature row only that option ends as 0.
    frm.chkEcc->setChecked(true);
    // Only the boxes inside `gbCampos` are considered. "*" unticks every one of them.
    for (QCheckBox *chk : frm.gbCampos->findChildren<QCheckBox *>())
        if (desmarcar == QLatin1String("*") || desmarcar.split(QLatin1Char(',')).contains(chk->objectName()))
            chk->setChecked(false);
    frm.btnGravarClick();
    // `mrOk` means the save went through and the dialog closes.
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(valores(db), gravado);
    // Disabled controls are collected in `OpcoesTetf` order, so each expected list must follow
    // that order.
    QStringList agora;
    for (const OpcaoTetf &o : OpcoesTetf)
        if (!form->findChild<QWidget *>(QLatin1String(o.controle))->isEnabled())
            agora << QLatin1String(o.controle);
    QCOMPARE(agora, desligados);
    // A successful save shows no message box.
    QVERIFY(dialogs.shown.isEmpty());
}

// The update fails for real: the box says so, the dialog stays, the row and the form are unchanged.
void TestConfiguracaoTetf::falhaNaGravacao()
{
    FreshDatabase db;
    DialogScript dialogs;
    auto form = formulario();
    TfrmConfiguracoesTetf frm;
    frm.DefinirFormulario(form.get());
    frm.show();
    // The trigger aborts every UPDATE of the settings table, so the save fails inside the database
    // with this text.
    QVERIFY(QSqlQuery(db.db()).exec(QStringLiteral("CREATE TRIGGER tg_falha BEFORE UPDATE ON tb_configuracoes_tetf "
                                                   "BEGIN SELECT RAISE(ABORT, 'somente leitura'); END")));
    frm.chkObservacao->setChecked(false);
    frm.btnGravarClick();
    // `mrNone` keeps the dialog open after the failure.
    QCOMPARE(frm.ModalResult(), int(mrNone));
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Erro na alteração dos dados.\r\r")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("somente leitura")));
    QCOMPARE(valores(db), QStringLiteral("1111111111111"));
    QVERIFY(form->findChild<QWidget *>(QStringLiteral("edObservacao"))->isEnabled());
    // Without the trigger, the same unticked state now saves. Observation is the last option, so
    // only the last digit turns 0.
    db.exec(QStringLiteral("DROP TRIGGER tg_falha"));
    frm.btnGravarClick();
    QCOMPARE(valores(db), QStringLiteral("1111111111110"));
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("edObservacao"))->isEnabled());
}

QTEST_MAIN(TestConfiguracaoTetf)
#include "tst_ConfiguracaoTetf.moc"
