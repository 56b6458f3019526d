/*
 * Tests the desktop program's startup: StartMorvanta against a fresh or missing database home, the
 * single-instance channel, and a main window built directly to check FormShow, the reader
 * question, status panels, notifier, download actions and toolbar buttons. DialogScript and
 * ModalScript record the message boxes and modal windows the code shows and give the answers a
 * user would. init replaces Delay with a hook that only adds up the requested milliseconds in
 * waited. cleanup calls StopMorvanta after each test and removes that hook. writeLeitor is called
 * after FreshDatabase, so the reader settings land in the home that test just made.
 */
#include "app/Main.h"
#include "app/Startup.h"
#include "core/ConfiguracaoLeitor.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/LeitorBastao.h"
#include "core/SingleInstance.h"
#include "iatf/Iatf.h"
#include "iatf/lots/LoteMescladoIatf.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "platform/AppHome.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Notifier.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/Tetf.h"
#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Writes the reader's type, and whether to ask about its settings at start, into the ini file
// found through AppPath; every caller creates FreshDatabase first, so each test writes into its
// own home.
void writeLeitor(const QString &tipo, int showOnStart)
{
    IniFile ini(AppPath(QStringLiteral("morvanta.ini")));
    ini.WriteString(QStringLiteral("LEITOR"), QStringLiteral("TipoLeitor"), tipo);
    ini.WriteInteger(QStringLiteral("LEITOR"), QStringLiteral("ShowOnStart"), showOnStart);
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's channel is one per user and program name: copies of this test running
    // at once on one machine must not take one another for a second copy of the program.
    void initTestCase() { qputenv("USER", "startup" + QByteArray::number(QCoreApplication::applicationPid())); }
    // Each Delay request adds its milliseconds to waited instead of waiting, and waited is reset
    // here so a test sees only its own delays: 500 when the reader question is asked, 0 when it is
    // not.
    void init() { Delay::setHook([this](int ms) { waited += ms; }); waited = 0; }
    void cleanup()
    {
        // Ends whatever StartMorvanta or the test built, then sets an empty hook so the tally from
        // init does not outlive the test.
        StopMorvanta();
        Delay::setHook({});
    }

    void secondCopyOnlyWarns();
    void channelNameCarriesTheUserName_data();
    void channelNameCarriesTheUserName();
    void missingDatabaseShowsErrorAndFails();
    void startsAndShowsTheMainWindow();
    void everyKindOpensEveryRoundAndGenericRound();
    void noQuestionAndTimerArmedWhenNotAsked();
    void readerQuestionOpensSettingsOnYes();
    void readerQuestionAnsweredNo();
    void statusPanelsFollowTheReaderType_data();
    void statusPanelsFollowTheReaderType();
    void notifierShowsTitleAndText();
    void downloadLookupsOpenAndCloseAroundTheWindow_data();
    void downloadLookupsOpenAndCloseAroundTheWindow();
    void buttonsKeepTheirCaptionsAndHints_data();
    void buttonsKeepTheirCaptionsAndHints();

private:
    // Milliseconds the code under test asked Delay to wait; filled only by the hook set in init.
    int waited = 0;
};

void TestStartup::secondCopyOnlyWarns()
{
    FreshDatabase home(false);
    // This object takes the channel first, so StartMorvanta finds another copy already running.
    TSingleInstance first;
    QVERIFY(!first.AnotherIsRunning());
    DialogScript script;
    // A second copy is not an error: the start returns 0 after exactly one warning and builds
    // neither the data module nor the main window.
    QCOMPARE(StartMorvanta(*qApp, false), 0);
    QCOMPARE(script.shown.size(), 1);
    QCOMPARE(script.last().text, QStringLiteral("Uma versão do morvanta já está em execução."));
    QCOMPARE(script.last().caption, QStringLiteral("Atenção"));
    QCOMPARE(script.last().icon, Dialogs::Icon::Warning);
    QVERIFY(!dmMain);
    QVERIFY(!frmMain);
}

void TestStartup::channelNameCarriesTheUserName_data()
{
    QTest::addColumn<QString>("user");     // USER, as Linux sets it
    QTest::addColumn<QString>("userName"); // USERNAME, as Windows sets it
    QTest::addColumn<QString>("id");
    // When USER is set it wins over USERNAME, as the "both" row shows; an empty column means the
    // variable is unset.
    QTest::newRow("linux") << "ana" << "" << "ana";
    QTest::newRow("windows") << "" << "Ana.Souza" << "Ana.Souza";
    QTest::newRow("both") << "ana" << "outra" << "ana";
    // Bytes outside the kept set become an underscore and two hex digits of their UTF-8 form: ã is
    // C3 A3 and the blank is 20, giving jo_C3_A3o_20silva.
    QTest::newRow("accents and blanks") << "joão silva" << "" << "jo_C3_A3o_20silva";
    // Dots stay, while slash (2F) and backslash (5C) are escaped, so the channel name carries no
    // path separators.
    QTest::newRow("path characters") << "../x\\y" << "" << ".._2Fx_5Cy";
}

void TestStartup::channelNameCarriesTheUserName()
{
    QFETCH(QString, user);
    QFETCH(QString, userName);
    QFETCH(QString, id);
    const QByteArray savedUser = qgetenv("USER");
    const QByteArray savedUserName = qgetenv("USERNAME");
    // An empty value unsets the variable rather than setting it to an empty string, so the code
    // under test sees it as missing.
    auto set = [](const char *name, const QString &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    };
    set("USER", user);
    set("USERNAME", userName);
    // Read between the two changes; the saved values go back right after, so later tests keep the
    // per-process USER from initTestCase.
    const QString channel = TSingleInstance::DefaultChannelName();
    set("USER", QString::fromUtf8(savedUser));
    set("USERNAME", QString::fromUtf8(savedUserName));
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The channel is the fixed prefix, the executable's file name, an underscore and the escaped
    // user id, e.g. tuniqueinstance_<exe>_ana for the linux row.
    QCOMPARE(channel, QStringLiteral("tuniqueinstance_") + exe + QLatin1Char('_') + id);
}

void TestStartup::missingDatabaseShowsErrorAndFails()
{
    QTemporaryDir empty;
    qputenv("MORVANTA_HOME", empty.path().toUtf8());
    DialogScript script;
    // 1 marks a failed start; the only dialog is the connection error, and no main window exists.
    QCOMPARE(StartMorvanta(*qApp, false), 1);
    QCOMPARE(script.texts(), QStringList{QStringLiteral("Erro ao conectar na base de dados")});
    QVERIFY(!frmMain);
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("database/morvanta.db3")))); // nothing created
    // Removes the empty home from the environment so it does not reach later tests.
    qunsetenv("MORVANTA_HOME");
}

void TestStartup::startsAndShowsTheMainWindow()
{
    FreshDatabase home(false);
    DialogScript script;
    QCOMPARE(StartMorvanta(*qApp, false), 0);
    QVERIFY(dmMain && dmMain->Connected());
    QVERIFY(frmMain && frmMain->isVisible());
    // The title carries the version and its date in brackets.
    QCOMPARE(frmMain->windowTitle(), QStringLiteral("Morvanta Desktop - Versão [2.50] - [14/10/2026]"));
    // The toolkit speaks Portuguese.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    // A normal start shows no message box at all.
    QVERIFY(script.shown.isEmpty());
}

// A kind's row left short of an entry compiles (the entry is null) and fails only when
// its button is pressed: every kind's opening rows are whole.
void TestStartup::everyKindOpensEveryRoundAndGenericRound()
{
    FreshDatabase home;
    TdmCombos combos;
    for (const TipoLote *tipo : {&kIatf, &kTetf}) {
        // Each kind must point at its own opening table; a kind wired to the other kind's table
        // would still pass the null checks below.
        QCOMPARE(tipo->abertura, tipo == &kIatf ? &kAberturaRodadasIatf : &kAberturaRodadasTetf);
        QVERIFY(tipo->abertura->criarRodada && tipo->abertura->importarDg && tipo->abertura->criarDg);
        // Round N opens the kind's window of round N, and no round past the last.
        const QString nome = QString::fromLatin1(tipo->rotulo);
        // Rounds run from 1 to rodadas; the class name is TfrmControle, the kind's label and the
        // round number, with Dg before the number for the criarDg windows.
        for (int n = 1; n <= tipo->rodadas; ++n) {
            QCOMPARE(QString::fromLatin1(tipo->abertura->criarRodada(nullptr, n)->metaObject()->className()),
                     QStringLiteral("TfrmControle%1%2").arg(nome).arg(n));
            QCOMPARE(QString::fromLatin1(tipo->abertura->criarDg(nullptr, n)->metaObject()->className()),
                     QStringLiteral("TfrmControle%1Dg%2").arg(nome).arg(n));
        }
        // Both ends of the range throw: one past rodadas for rounds, and 0 for Dg windows.
        QVERIFY_THROWS_EXCEPTION(Exception, tipo->abertura->criarRodada(nullptr, tipo->rodadas + 1));
        QVERIFY_THROWS_EXCEPTION(Exception, tipo->abertura->criarDg(nullptr, 0));
    }
    for (const TipoMesclado *tipo : {&kMescladoIatf, &kMescladoTetf}) {
        const AberturaMesclado &a = *tipo->abertura;
        // Merged lots need all five openers: generic import and open, generic Dg import and open,
        // and the protocol.
        QVERIFY(a.importarGenerico && a.abrirGenerico && a.importarDgGenerico && a.abrirDgGenerico && a.abrirProtocolo);
    }
}

void TestStartup::noQuestionAndTimerArmedWhenNotAsked()
{
    FreshDatabase home;
    // ShowOnStart 0 means FormShow must neither wait nor ask.
    writeLeitor(QStringLiteral("tpUsb"), 0);
    DialogScript script;
    TfrmMain w;
    int threads = 0;
    // Counts the update checks that reach the hook.
    w.setUpdateCheckHook([&] { ++threads; });
    QVERIFY(!w.TimerApp->isActive());
    w.FormShow();
    QVERIFY(script.shown.isEmpty());
    QCOMPARE(waited, 0);
    QVERIFY(w.TimerApp->isActive());
    // The timer is armed by FormShow, not by the constructor, with a 10000 ms interval.
    QCOMPARE(w.TimerApp->interval(), 10000);
    w.TimerAppTimer(); // the tick, without waiting ten seconds
    QCOMPARE(w.UpdateChecksStarted(), 1);
    QCOMPARE(threads, 1);
    QVERIFY(!w.TimerApp->isActive()); // once per run
}

void TestStartup::readerQuestionOpensSettingsOnYes()
{
    FreshDatabase home;
    // ShowOnStart 1 makes FormShow ask; the serial type is stored so the switch to USB in the
    // settings window shows in the panel.
    writeLeitor(QStringLiteral("tpSerial"), 1);
    DialogScript script;
    script.answer(Dialogs::Yes);
    ModalScript modal;
    // Plays the user in the settings window: picks item 1, saves, and closes with mrOk.
    modal.on<TfrmConfiguracaoLeitor>([](TfrmConfiguracaoLeitor *f) {
        f->rgTipoLeitor->setItemIndex(1);
        f->btnGravar->click();
        return int(mrOk);
    });
    TfrmMain w;
    w.FormShow();
    // FormShow asks for a 500 ms delay before the question; the hook counts it without sleeping.
    QCOMPARE(waited, 500);
    QCOMPARE(script.shown.size(), 1);
    QCOMPARE(script.last().text, QStringLiteral("Deseja abrir as configurações do leitor?"));
    QCOMPARE(script.last().caption, QStringLiteral("Confirme"));
    QCOMPARE(script.last().defaultButton, Dialogs::No);
    QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmConfiguracaoLeitor")});
    // The panels were refreshed after the window closed with the new type.
    QCOMPARE(w.StatusPanel(0), QStringLiteral("Tipo do Leitor: Leitor ( via USB/Teclado )"));
    // Answering the question does not keep the update timer from being armed.
    QVERIFY(w.TimerApp->isActive());
}

void TestStartup::readerQuestionAnsweredNo()
{
    FreshDatabase home;
    writeLeitor(QStringLiteral("tpUsb"), 1);
    DialogScript script;
    script.answer(Dialogs::No);
    ModalScript modal;
    TfrmMain w;
    w.FormShow();
    // Answering No opens no modal window.
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(w.TimerApp->isActive()); // the update check still runs
}

void TestStartup::statusPanelsFollowTheReaderType_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("panel0");
    QTest::addColumn<QString>("panel1");
    // Only the serial type fills panel 1, showing a disconnected status until the port reports.
    QTest::newRow("none") << "tpNenhum" << "Tipo do Leitor: Nenhum" << "";
    QTest::newRow("usb") << "tpUsb" << "Tipo do Leitor: Leitor ( via USB/Teclado )" << "";
    QTest::newRow("serial") << "tpSerial" << "Tipo do Leitor: Leitor ( via Porta Serial )"
                            << "Status do Leitor: Desconectado";
    // An unrecognised type falls back to Nenhum, like tpNenhum.
    QTest::newRow("unknown") << "tpOutro" << "Tipo do Leitor: Nenhum" << "";
}

void TestStartup::statusPanelsFollowTheReaderType()
{
    QFETCH(QString, tipo);
    QFETCH(QString, panel0);
    QFETCH(QString, panel1);
    FreshDatabase home;
    writeLeitor(tipo, 0);
    TfrmMain w;
    // Before FormShow panel 0 holds a placeholder; FormShow fills both panels from the ini.
    QCOMPARE(w.StatusPanel(0), QStringLiteral("..."));
    w.FormShow();
    QCOMPARE(w.StatusPanel(0), panel0);
    QCOMPARE(w.StatusPanel(1), panel1);
    // The port reports through the reader; only a serial reader shows it.
    TLeitorBastao::GetInstance()->SerialStatus(HR_Wait);
    QCOMPARE(w.StatusPanel(1), tipo == QLatin1String("tpSerial") ? QStringLiteral("Status do Leitor: Em Espera") : QString());
}

void TestStartup::notifierShowsTitleAndText()
{
    FreshDatabase home;
    TfrmMain w;
    // The title is always Aviso and the popup sits at (50, 200), whatever the text.
    w.ShowNotifier(QStringLiteral("Nova versão disponível"));
    QVERIFY(w.ppNotifier->isVisible());
    QCOMPARE(w.ppNotifier->Title(), QStringLiteral("Aviso"));
    QCOMPARE(w.ppNotifier->Text(), QStringLiteral("Nova versão disponível"));
    QCOMPARE(w.ppNotifier->pos(), QPoint(50, 200));
}

void TestStartup::downloadLookupsOpenAndCloseAroundTheWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fails");
    QTest::newRow("iatf lots") << "actOpenDownloadsIatf" << false;
    QTest::newRow("tetf lots") << "actOpenDownloadsTetf" << false;
    QTest::newRow("animals for checking") << "actOpenImportadorAnimaisConferencia" << false;
    // Same action as the first row, but the window raises, to check that the lists are given back
    // anyway.
    QTest::newRow("window fails") << "actOpenDownloadsIatf" << true;
}

void TestStartup::downloadLookupsOpenAndCloseAroundTheWindow()
{
    QFETCH(QString, action);
    QFETCH(bool, fails);
    FreshDatabase home;
    TdmCombos combos;
    DialogScript script;
    TfrmMain w;
    auto *act = w.findChild<QAction *>(action);
    QVERIFY(act);
    QVERIFY(act->isEnabled()); // the program's own window, replaced below
    // An empty function disables the action; setting a real one enables it again.
    w.SetDownloadWindow(act, {});
    QVERIFY(!act->isEnabled());

    QObject otherWindow;
    // Another owner holds the farm list open before the action runs; each owner's hold counts on
    // its own.
    dmCombos->tbComboFazendas->Open(&otherWindow);
    int opened = 0;
    bool listsOpen = false;
    // The window is called with w as owner and must find both lists already open.
    w.SetDownloadWindow(act, [&](QWidget *owner) {
        ++opened;
        QCOMPARE(owner, &w);
        listsOpen = dmCombos->tbComboFazendas->Active() && dmCombos->tbComboEstacoesMonta->Active();
        if (fails)
            Raise(QStringLiteral("falhou"));
    });
    QVERIFY(act->isEnabled());
    act->trigger();
    QCOMPARE(opened, 1);
    QVERIFY(listsOpen);
    // A raised error reaches the user as one dialog with its message and does not leave the
    // trigger.
    QCOMPARE(script.texts(), fails ? QStringList{QStringLiteral("falhou")} : QStringList());
    // Given back however the window ended; the other window's list stays.
    QVERIFY(!dmCombos->tbComboEstacoesMonta->Active());
    QVERIFY(dmCombos->tbComboFazendas->Active());
    // Only releasing the other owner's hold closes the farm list.
    dmCombos->tbComboFazendas->Close(&otherWindow);
    QVERIFY(!dmCombos->tbComboFazendas->Active());
}

void TestStartup::buttonsKeepTheirCaptionsAndHints_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("load") << "btnCargaSistema" << "Carga" << "Carga Total";
    QTest::newRow("reader") << "btnConfiguracoesLeitor" << "Leitor" << "Configurar Bastão";
    // An empty hint means the button has no tooltip.
    QTest::newRow("backup") << "SpeedButton1" << "Backup" << "";
    QTest::newRow("bulls") << "btnOpenTouros" << "Touros" << "";
}

void TestStartup::buttonsKeepTheirCaptionsAndHints()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    FreshDatabase home;
    TfrmMain w;
    auto *b = w.findChild<QToolButton *>(button);
    QVERIFY(b && b->defaultAction());
    QAction *act = b->defaultAction();
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    // Actions change at run time: enabled when their window exists, a new text.
    act->setEnabled(!act->isEnabled());
    act->setEnabled(true);
    act->setText(act->text() + QStringLiteral(" (novo)"));
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    QVERIFY(b->isEnabled());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
