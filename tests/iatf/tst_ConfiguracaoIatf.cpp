/*
 * Tests two IATF option classes. TConfiguracaoIatf reads row id 1 of tb_configuracoes_iatf,
 * inserting a default row when the table is empty, and switches the optional controls of an animal
 * form given through DefinirFormulario. TfrmConfiguracoesIatf shows one check box per option; on
 * save it writes the row and applies it to the same form. formularioAnimal builds that form from
 * the names in Entradas plus the follicular diameter check box. The tests inspect each control's
 * enabled state, its Base palette colour, the diameter box's tick and the stored columns, read
 * back through colunas.
 */
#include "iatf/rounds/ConfiguracaoIatf.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "platform/CurrencyEdit.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The Base colour the tests expect on every switched-off control, whether that control stays
// enabled or not.
const QColor Prata(0xC0, 0xC0, 0xC0);

// Object names looked up in the form. The "cb" prefix makes a QComboBox, edObservacao makes a
// QLineEdit, and every other name makes a CurrencyEdit.
const char *const Entradas[15] = {"edEcc",           "edPesoAnimalKg",       "cbTipoSaidaBrete", "edTemperaturaRetal",
                                  "cbEscoreCio",     "cbCiclicidade",        "cbPresencaBezerro", "cbVacinaReprodutiva",
                                  "cbDescongeladorSemen", "cbExperimentos",  "cbTratamentos",    "edObservacao",
                                  "cbInseminadores", "cbTecnicos",           "cbStatusImplante"};

// The optional controls of an animal form, some inside a group box as the real
// forms have them; `sem` names one the form leaves out.
std::unique_ptr<QWidget> formularioAnimal(const QString &sem = QString())
{
    // The unique_ptr owns the form, and every control is a Qt child of it or of grupo. Lookups
    // must therefore search descendants, which findChild does by default.
    auto form = std::make_unique<QWidget>();
    auto *grupo = new QGroupBox(form.get());
    for (const char *nome : Entradas) {
        const QString n = QLatin1String(nome);
        // A skipped name leaves no widget of that name at all.
        if (n == sem)
            continue;
        QWidget *w = nullptr;
        if (n.startsWith(QLatin1String("cb")))
            w = new QComboBox(grupo);
        else if (n == QLatin1String("edObservacao"))
            w = new QLineEdit(form.get());
        else
            w = new CurrencyEdit(grupo);
        w->setObjectName(n);
    }
    auto *chk = new QCheckBox(form.get());
    chk->setObjectName(QStringLiteral("chkDiametroFolicular"));
    return form;
}

// Returns nullptr when no descendant has that name, which formularioSemUmControle relies on.
QWidget *controle(QWidget *form, const char *nome) { return form->findChild<QWidget *>(QLatin1String(nome)); }
bool diametroMarcado(QWidget *form)
{
    // Dereferences the found box directly, so every form passed here must hold
    // chkDiametroFolicular.
    return form->findChild<QCheckBox *>(QStringLiteral("chkDiametroFolicular"))->isChecked();
}
QColor fundo(QWidget *w) { return w->palette().color(QPalette::Base); }
// The animal record cannot be saved without these: switched off they are only greyed.
bool exigido(const char *nome)
{
    return qstrcmp(nome, "cbInseminadores") == 0 || qstrcmp(nome, "cbTecnicos") == 0;
}

// Joins the column names of the OpcoesIatf entries in their order, separated by commas. Callers
// swap the commas for " || " to read all options as one digit string, or for " + " to sum them.
QString colunas()
{
    QStringList c;
    for (const OpcaoIatf &o : OpcoesIatf)
        c << QLatin1String(o.coluna);
    return c.join(QLatin1Char(','));
}
} // namespace

class TestConfiguracaoIatf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabelaVaziaRecebeOPadrao();
    void gravarTudoDesmarcadoDesligaOFormulario();
    void formularioSemUmControle();
    void ligaComQualquerValorDiferenteDeZero();
    void falhaNaGravacaoNaoMudaNada_data();
    void falhaNaGravacaoNaoMudaNada();
};

// With an empty table, applying the options inserts the default row, enables every control (even
// one disabled beforehand), and unticks the diameter box that was ticked.
void TestConfiguracaoIatf::tabelaVaziaRecebeOPadrao()
{
    FreshDatabase db;
    DialogScript dialogs;
    QCOMPARE(db.count(QStringLiteral("tb_configuracoes_iatf")), 0);

    auto form = formularioAnimal();
    controle(form.get(), "edEcc")->setEnabled(false);
    qobject_cast<QCheckBox *>(controle(form.get(), "chkDiametroFolicular"))->setChecked(true);
    TConfiguracaoIatf configuracao;
    QVERIFY(!configuracao.ExisteConfiguracao());
    configuracao.DefinirFormulario(form.get());
    configuracao.AplicarConfiguracao();

    QCOMPARE(db.count(QStringLiteral("tb_configuracoes_iatf")), 1);
    // Ones for every option but a single zero, in OpcoesIatf order; the window below shows that
    // the zero belongs to the diameter box.
    QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM tb_configuracoes_iatf WHERE id = 1")
                           .arg(colunas().replace(QLatin1Char(','), QStringLiteral(" || "))))
                 .toString(),
             QStringLiteral("1111111110111111"));
    for (const char *nome : Entradas)
        QVERIFY2(controle(form.get(), nome)->isEnabled(), nome);
    QVERIFY(!diametroMarcado(form.get()));

    // Opening the window reads the same row and adds none, as the count check after the loop
    // shows.
    TfrmConfiguracoesIatf frm;
    frm.DefinirFormulario(form.get());
    frm.show();
    for (const OpcaoIatf &o : OpcoesIatf) {
        auto *chk = frm.findChild<QCheckBox *>(QLatin1String(o.caixa));
        QVERIFY2(chk, o.caixa);
        QCOMPARE(chk->text(), QString::fromUtf8(o.legenda));
        QCOMPARE(chk->isChecked(), qstrcmp(o.caixa, "chkDiametroFolicular") != 0);
    }
    QCOMPARE(db.count(QStringLiteral("tb_configuracoes_iatf")), 1);
    QVERIFY(dialogs.shown.isEmpty());
}

// Saving with every box cleared: the stored options sum to zero, every control turns Prata, only
// the exigido names stay enabled, and the diameter box is unticked.
void TestConfiguracaoIatf::gravarTudoDesmarcadoDesligaOFormulario()
{
    FreshDatabase db;
    DialogScript dialogs;
    auto form = formularioAnimal();
    qobject_cast<QCheckBox *>(controle(form.get(), "chkDiametroFolicular"))->setChecked(true);
    // Captured before any option is applied, to compare against once every option is on again.
    const QColor padrao = fundo(controle(form.get(), "edEcc"));

    TfrmConfiguracoesIatf frm;
    frm.DefinirFormulario(form.get());
    frm.show();
    for (QCheckBox *chk : frm.gbCampos->findChildren<QCheckBox *>())
        chk->setChecked(false);
    frm.btnGravarClick();

    QCOMPARE(frm.ModalResult(), int(mrOk));
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM tb_configuracoes_iatf WHERE id = 1")
                           .arg(colunas().replace(QLatin1Char(','), QStringLiteral(" + "))))
                 .toInt(),
             0);
    for (const char *nome : Entradas) {
        QWidget *w = controle(form.get(), nome);
        QVERIFY2(w->isEnabled() == exigido(nome), nome);
        QCOMPARE(fundo(w), Prata);
    }
    // The box is switched, not disabled: its own handler greys the diameter inputs.
    QVERIFY(!diametroMarcado(form.get()));
    QVERIFY(controle(form.get(), "chkDiametroFolicular")->isEnabled());

    // Ticking everything again gives the controls back their own colour.
    TfrmConfiguracoesIatf outra;
    outra.DefinirFormulario(form.get());
    outra.show();
    // The second window must open with all boxes clear, which shows that it reads the saved row.
    for (QCheckBox *chk : outra.gbCampos->findChildren<QCheckBox *>())
        QVERIFY(!chk->isChecked());
    for (QCheckBox *chk : outra.gbCampos->findChildren<QCheckBox *>())
        chk->setChecked(true);
    outra.btnGravarClick();
    for (const char *nome : Entradas) {
        QWidget *w = controle(form.get(), nome);
        QVERIFY2(w->isEnabled(), nome);
        QCOMPARE(fundo(w), padrao);
    }
    QVERIFY(diametroMarcado(form.get()));
}

// A form missing cbTecnicos: applying options passes over the absent control and switches the
// rest.
void TestConfiguracaoIatf::formularioSemUmControle()
{
    FreshDatabase db;
    auto form = formularioAnimal(QStringLiteral("cbTecnicos"));
    TRecordConfiguracaoIatf desligado;
    TConfiguracaoIatf configuracao;
    configuracao.DefinirFormulario(form.get());
    // The test expects a default-constructed record to switch every option off, leaving only the
    // required controls enabled.
    configuracao.AplicarOpcoes(desligado);
    for (const char *nome : Entradas) {
        // controle returns nullptr for the skipped name, so that name is passed over.
        if (QWidget *w = controle(form.get(), nome))
            QVERIFY2(w->isEnabled() == exigido(nome), nome);
    }
    QVERIFY(!controle(form.get(), "cbTecnicos"));

    // No form at all: nothing to switch, nothing fails.
    TConfiguracaoIatf semFormulario;
    semFormulario.AplicarConfiguracao();
}

// Applying treats any non-zero column as on: a stored 2 enables edEcc and ticks the diameter box.
void TestConfiguracaoIatf::ligaComQualquerValorDiferenteDeZero()
{
    FreshDatabase db;
    db.exec(QStringLiteral("INSERT INTO tb_configuracoes_iatf(id, opt_ecc, opt_diametro_folicular, opt_tecnico) "
                           "VALUES(1, 2, 2, 0)"));
    auto form = formularioAnimal();
    TConfiguracaoIatf configuracao;
    configuracao.DefinirFormulario(form.get());
    configuracao.AplicarConfiguracao();
    QVERIFY(controle(form.get(), "edEcc")->isEnabled());
    QVERIFY(diametroMarcado(form.get()));
    // The technician is switched off: greyed, yet a required input stays usable.
    QVERIFY(controle(form.get(), "cbTecnicos")->isEnabled());
    QCOMPARE(fundo(controle(form.get(), "cbTecnicos")), Prata);

    // The window ticks a box only for 1.
    TfrmConfiguracoesIatf frm;
    frm.show();
    QVERIFY(!frm.chkEcc->isChecked());
    QVERIFY(!frm.chkDiametroFolicular->isChecked());
    QVERIFY(!frm.chkTecnico->isChecked());
    // The insert leaves the weight column out, yet chkPesoKg is expected ticked.
    QVERIFY(frm.chkPesoKg->isChecked());
}

void TestConfiguracaoIatf::falhaNaGravacaoNaoMudaNada_data()
{
    QTest::addColumn<bool>("linhaExiste");
    QTest::newRow("linha 1 gravada") << true;
    // The missing row and its update are one unit: the insert goes back too.
    QTest::newRow("tabela vazia") << false;
}

// A trigger aborts every UPDATE of the options table. The save must report it, keep the window
// open with the user's change, and leave both the row and the form as they were.
void TestConfiguracaoIatf::falhaNaGravacaoNaoMudaNada()
{
    QFETCH(bool, linhaExiste);
    FreshDatabase db;
    DialogScript dialogs;
    auto form = formularioAnimal();

    TfrmConfiguracoesIatf frm;
    frm.DefinirFormulario(form.get());
    frm.show();
    // Deleted after show, so the table is empty at save time whatever opening the window wrote.
    if (!linhaExiste)
        db.exec(QStringLiteral("DELETE FROM tb_configuracoes_iatf"));
    {
        // The trigger body holds ';', so it skips the fixture's statement splitter.
        QSqlQuery q(db.db());
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON tb_configuracoes_iatf "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
    }
    // Clearing chkEcc is the change the failing save tries to store.
    frm.chkEcc->setChecked(false);
    frm.btnGravarClick();

    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Erro na alteração dos dados.\r\r")
                                           + recusaDoGatilho(QStringLiteral("disco cheio"))}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    // mrNone leaves the result unset, so the window stays open for another attempt.
    QCOMPARE(frm.ModalResult(), int(mrNone));
    QVERIFY(frm.isVisible());
    QVERIFY(!frm.chkEcc->isChecked());
    QVERIFY(controle(form.get(), "edEcc")->isEnabled());
    // With no row to start from, the inserted default row goes back along with its failed update,
    // leaving zero rows.
    QCOMPARE(db.count(QStringLiteral("tb_configuracoes_iatf")), linhaExiste ? 1 : 0);
    if (linhaExiste)
        QCOMPARE(db.scalar(QStringLiteral("SELECT opt_ecc FROM tb_configuracoes_iatf")).toInt(), 1);

    // The connection is usable again once the cause is gone.
    db.exec(QStringLiteral("DROP TRIGGER falha"));
    // The same window, with chkEcc still clear, now saves: opt_ecc 0 is stored and edEcc is
    // disabled.
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(db.scalar(QStringLiteral("SELECT opt_ecc FROM tb_configuracoes_iatf")).toInt(), 0);
    QVERIFY(!controle(form.get(), "edEcc")->isEnabled());
}

QTEST_MAIN(TestConfiguracaoIatf)
#include "tst_ConfiguracaoIatf.moc"
