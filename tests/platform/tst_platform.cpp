#include "platform/AppHome.h"
#include "platform/BusyWindow.h"
#include "platform/Clock.h"
#include "platform/Relogio.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FocoDeTrabalho.h"
#include "platform/Form.h"
#include "platform/IniFile.h"
#include "platform/InputBlocker.h"
#include "platform/SlotGuard.h"
#include "support/DialogScript.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

Q_DECLARE_METATYPE(FocoDeTrabalho::FocoExterno)

class KeyForm : public Form
{
    Q_OBJECT
public:
    explicit KeyForm(QWidget *parent = nullptr) : Form(parent)
    {
        auto *lay = new QVBoxLayout(this);
        ed1 = new QLineEdit(this);
        ed2 = new QLineEdit(this);
        btn = new QPushButton(QStringLiteral("Gravar"), this);
        lay->addWidget(ed1);
        lay->addWidget(ed2);
        lay->addWidget(btn);
        connect(btn, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    QLineEdit *ed1;
    QLineEdit *ed2;
    QPushButton *btn;
    int clicks = 0;
    int closes = 0;
    int f5 = 0;
    bool allowClose = true;

protected:
    bool FormKeyDown(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_F5) {
            ++f5;
            return true;
        }
        return false;
    }
    bool FormCloseQuery() override { return allowClose; }
    void FormClose() override { ++closes; }
};

namespace {
// Shows forms modally through the test hook or, when real, in their own modal loop, and
// runs what the user does while each is up. Its boxes are the script's or real ones;
// either way the window manager leaves no window active as a box goes.
class Modais
{
public:
    explicit Modais(bool real) : m_real(real)
    {
        if (real)
            return;
        m_caixas.emplace();
        m_caixas->aoFechar = [](const Dialogs::Message &) { Teclado::PerderFoco(); };
        Form::setShowModalHook([this](Form *f) {
            if (const std::function<void()> acao = m_acoes.take(f))
                acao();
            return int(mrNone);
        });
    }
    ~Modais() { Form::setShowModalHook({}); }

    int mostrar(Form &f, const std::function<void()> &dentro)
    {
        if (m_real)
            QTimer::singleShot(0, &f, dentro);
        else
            m_acoes.insert(&f, dentro);
        return f.ShowModal();
    }

    void caixa(const QString &texto)
    {
        if (m_real)
            QTimer::singleShot(0, qApp, [] {
                auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                Teclado::PerderFoco();
                if (caixa)
                    caixa->button(QMessageBox::Ok)->click();
            });
        Dialogs::Information(texto);
    }

private:
    bool m_real;
    std::optional<DialogScript> m_caixas;
    QHash<Form *, std::function<void()>> m_acoes;
};
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dialogScriptRecordsAndAnswers();
    void guardShowsErrorsAndAbortIsSilent();
    void aBoxFromBackgroundWorkWaitsForTheOpenOne();
    void displayTextTurnsCarriageReturnsIntoLineBreaks();
    void aBusyWindowKeepsItsFocusedControl();
    void formEnterMovesAndPressesButtons();
    void formEscAndCloseRunTheCloseHandler();
    void formFunctionKeysReachTheFormFirst();
    void enterOnAnOpenListKeepsTheChoiceAndMovesOn();
    void showModalGoesThroughTheHook();
    void theFocusComesBackWhereTheUserWorks_data();
    void theFocusComesBackWhereTheUserWorks();
    void theMainWindowGetsTheFocusBack();
    void aLossIsGivenBackOnlyWhenNoProgramHasTheKeyboard_data();
    void aLossIsGivenBackOnlyWhenNoProgramHasTheKeyboard();
    void dateTimeConversions_data();
    void dateTimeConversions();
    void sqlTextDates_data();
    void sqlTextDates();
    void clockIsFixedByTests();
    void appHomeFollowsEnvironment();
    void iniFileRoundTrip();
};

void TestPlatform::dialogScriptRecordsAndAnswers()
{
    DialogScript script;
    script.answer(Dialogs::Yes);
    QVERIFY(Dialogs::Confirm(QStringLiteral("Excluir?")));
    Dialogs::Error(QStringLiteral("falhou"));
    QVERIFY(!Dialogs::Confirm(QStringLiteral("De novo?"))); // nothing queued: default No
    QCOMPARE(script.shown.size(), 3);
    QCOMPARE(script.shown[0].caption, QStringLiteral("Confirme"));
    QCOMPARE(script.shown[0].defaultButton, Dialogs::No);
    QCOMPARE(script.shown[1].icon, Dialogs::Icon::Error);
    QCOMPARE(script.shown[1].caption, QStringLiteral("Erro"));
    QCOMPARE(script.unexpected, 1);
}

void TestPlatform::guardShowsErrorsAndAbortIsSilent()
{
    DialogScript script;
    Guard([] { Raise(QStringLiteral("Erro na inserção dos dados.\r\rfalha")); });
    Guard([] { Abort(); });
    Guard([] { throw std::runtime_error("plain"); });
    QCOMPARE(script.texts(), QStringList({QStringLiteral("Erro na inserção dos dados.\r\rfalha"),
                                          QStringLiteral("plain")}));
}

// A background process that ends while the user reads a box (the desktop's opener
// failing under "Dados exportados com sucesso.") shows its box only after that one
// closes, and two such boxes come one after the other.
void TestPlatform::aBoxFromBackgroundWorkWaitsForTheOpenOne()
{
    DialogScript script;
    int abertasAoMostrar = -1;
    QStringList mostradas;
    Dialogs::setHook([&](const Dialogs::Message &m) {
        mostradas << m.text;
        if (m.text == QLatin1String("sucesso")) {
            // Work that ends while this box is up.
            Dialogs::WhenNoBoxOpen([] { Dialogs::Warning(QStringLiteral("aviso 1")); });
            Dialogs::WhenNoBoxOpen([] { Dialogs::Warning(QStringLiteral("aviso 2")); });
            QCoreApplication::processEvents();
            abertasAoMostrar = int(mostradas.size());
        }
        return Dialogs::Ok;
    });
    Dialogs::Information(QStringLiteral("sucesso"));
    QCOMPARE(abertasAoMostrar, 1); // nothing shown inside the open box
    QTRY_COMPARE(mostradas, (QStringList{QStringLiteral("sucesso"), QStringLiteral("aviso 1"), QStringLiteral("aviso 2")}));
    // With no box up it shows at once.
    Dialogs::WhenNoBoxOpen([] { Dialogs::Warning(QStringLiteral("aviso 3")); });
    QCOMPARE(mostradas.last(), QStringLiteral("aviso 3"));
    // Nor inside a long operation's event processing: it waits for the operation's end.
    for (bool janelaOcupada : {true, false}) {
        mostradas.clear();
        {
            std::optional<TBusyWindow> ocupada;
            std::optional<TInputBlocker> semEntrada;
            if (janelaOcupada)
                ocupada.emplace(nullptr);
            else
                semEntrada.emplace();
            Dialogs::WhenNoBoxOpen([] { Dialogs::Warning(QStringLiteral("aviso 4")); });
            QCoreApplication::processEvents();
            QVERIFY(mostradas.isEmpty());
        }
        QTRY_COMPARE(mostradas, QStringList{QStringLiteral("aviso 4")});
    }
}

// Disabling a window while it works takes the keyboard from its controls; the control
// that pressed the work has it back afterwards, and Enter presses it again.
void TestPlatform::aBusyWindowKeepsItsFocusedControl()
{
    KeyForm f;
    f.show();
    QVERIFY(Teclado::Ativar(&f));
    f.btn->setFocus();
    {
        const TBusyWindow ocupada(&f);
        QVERIFY(!f.isEnabled());
    }
    QCOMPARE(QApplication::focusWidget(), f.btn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.clicks, 1);
}

void TestPlatform::displayTextTurnsCarriageReturnsIntoLineBreaks()
{
    QCOMPARE(Dialogs::DisplayText(QStringLiteral("a\r\rb\r\nc")), QStringLiteral("a\n\nb\nc"));
}

void TestPlatform::formEnterMovesAndPressesButtons()
{
    KeyForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.ed1->setFocus();
    QTRY_VERIFY(f.ed1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(f.ed2->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QVERIFY(f.btn->hasFocus());
    QCOMPARE(f.clicks, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.clicks, 1);
    QVERIFY(f.isVisible()); // no default button swallowed Enter
}

void TestPlatform::formEscAndCloseRunTheCloseHandler()
{
    KeyForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.ed1->setFocus();
    QTRY_VERIFY(f.ed1->hasFocus());
    f.allowClose = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(f.isVisible());
    f.allowClose = true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.ModalResult(), int(mrCancel));
    QCOMPARE(f.closes, 1);

    f.show();
    f.close(); // the close box
    QCOMPARE(f.ModalResult(), int(mrCancel));
    QCOMPARE(f.closes, 2);
    f.show();
    f.SetModalResult(mrOk);
    QCOMPARE(f.ModalResult(), int(mrOk));
    QCOMPARE(f.closes, 3);
}

void TestPlatform::formFunctionKeysReachTheFormFirst()
{
    KeyForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.ed1->setFocus();
    QTRY_VERIFY(f.ed1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(f.f5, 1);
}

void TestPlatform::enterOnAnOpenListKeepsTheChoiceAndMovesOn()
{
    KeyForm f;
    auto *combo = new QComboBox(&f);
    combo->addItems({QStringLiteral("Nelore"), QStringLiteral("Angus"), QStringLiteral("Brahman")});
    f.layout()->addWidget(combo);
    QWidget::setTabOrder(combo, f.ed2);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Angus"));
    QTRY_COMPARE(f.focusWidget(), static_cast<QWidget *>(f.ed2));
}

void TestPlatform::showModalGoesThroughTheHook()
{
    ModalScript modal;
    modal.on<KeyForm>([](KeyForm *f) {
        f->ed1->setText(QStringLiteral("x"));
        f->btn->click();
        return int(mrOk);
    });
    KeyForm f;
    QCOMPARE(f.ShowModal(), int(mrOk));
    QCOMPARE(f.clicks, 1);
    QVERIFY(!f.isVisible());
    KeyForm g;
    QCOMPARE(g.ShowModal(), int(mrCancel)); // nobody expected it
    QCOMPARE(modal.unexpected, QStringList{QStringLiteral("KeyForm")});
}

void TestPlatform::theFocusComesBackWhereTheUserWorks_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("caminho");
    for (bool real : {false, true}) {
        const char *modo = real ? "; real box and modal loops" : "";
        QTest::addRow("box, then close%s", modo) << real << "box, then close";
        QTest::addRow("a box over the working window%s", modo) << real << "box";
        QTest::addRow("modal over a modal%s", modo) << real << "modal over a modal";
    }
}

// A form shows a box just before it closes (or the working window shows one itself), and
// when the box goes no window is active: once events have run, the window the user works
// in (the modal window under the one that closed) is active again with the focus on the
// control the user left, where typing and Escape reach it. Over a modal, Escape then
// gives the focus to the one below.
void TestPlatform::theFocusComesBackWhereTheUserWorks()
{
    QFETCH(bool, real);
    QFETCH(QString, caminho);
    const bool sobreModal = caminho == QLatin1String("modal over a modal");
    Modais modais(real);
    KeyForm trabalho;
    KeyForm meio(&trabalho);
    KeyForm edicao(sobreModal ? static_cast<QWidget *>(&meio) : &trabalho);
    // Inside the window the user works in, once the one over it has closed.
    auto nela = [](KeyForm &janela) {
        [&] {
            QTRY_COMPARE(QApplication::activeWindow(), &janela);
            QCOMPARE(QApplication::focusWidget(), janela.ed2);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            QCOMPARE(janela.ed2->text(), QStringLiteral("7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }();
        // A failed check must not leave a modal loop running.
        if (janela.isVisible())
            janela.done(mrAbort);
    };
    auto salvar = [&] {
        modais.caixa(QStringLiteral("Registro gravado com sucesso."));
        edicao.SetModalResult(mrOk);
    };
    const int r = modais.mostrar(trabalho, [&] {
        trabalho.ed2->setFocus();
        if (sobreModal) {
            modais.mostrar(meio, [&] {
                meio.ed2->setFocus();
                modais.mostrar(edicao, salvar);
                nela(meio);
            });
        } else if (caminho == QLatin1String("box")) {
            modais.caixa(QStringLiteral("Registro alterado com sucesso."));
        } else {
            modais.mostrar(edicao, salvar);
        }
        nela(trabalho);
    });
    QCOMPARE(edicao.ModalResult(), int(caminho == QLatin1String("box") ? mrNone : mrOk));
    QCOMPARE(meio.ModalResult(), int(sobreModal ? mrCancel : mrNone));
    QCOMPARE(r, int(mrCancel));
}

// With no modal window left open, the main window is where the user works.
void TestPlatform::theMainWindowGetsTheFocusBack()
{
    Modais modais(false);
    QMainWindow principal;
    auto *busca = new QLineEdit(&principal);
    principal.setCentralWidget(busca);
    principal.show();
    QVERIFY(Teclado::Ativar(&principal));
    QCOMPARE(QApplication::focusWidget(), busca);
    KeyForm edicao(&principal);
    modais.mostrar(edicao, [&] {
        modais.caixa(QStringLiteral("Registro gravado com sucesso."));
        edicao.SetModalResult(mrOk);
    });
    QVERIFY(!QApplication::activeWindow());
    QTRY_COMPARE(QApplication::activeWindow(), &principal);
    QCOMPARE(QApplication::focusWidget(), busca);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(busca->text(), QStringLiteral("12"));
}

// The window manager may take the focus away a moment after the box has gone: it comes
// back then too, but only for a second, and never from another program's window (the
// user went there on purpose), nor when the platform cannot tell whose window has it.
// As the box closes, the keyboard is taken back where no program's window has it, or
// where the platform cannot tell and the close was the user's own.
namespace {
// When the focus goes, besides a number of milliseconds after the box closed.
enum Quando {
    AoFechar = -1,         // as the box closes (the window manager's answer to the user's close)
    AntesDaDevolucao = -2, // reported after the close, before the first give-back has run
    AntesDeFechar = -3,    // the user went to another program, and the window then closed by itself
    ComAJanela = -4,       // the window closes holding the focus, and the loss is reported as it goes
};
} // namespace

void TestPlatform::aLossIsGivenBackOnlyWhenNoProgramHasTheKeyboard_data()
{
    QTest::addColumn<FocoDeTrabalho::FocoExterno>("quemTem");
    QTest::addColumn<int>("depoisMs");
    QTest::addColumn<bool>("devolvido");
    using F = FocoDeTrabalho::FocoExterno;
    QTest::newRow("nenhum programa, logo") << F::NenhumPrograma << 0 << true;
    QTest::newRow("nenhum programa, 999 ms") << F::NenhumPrograma << 999 << true;
    QTest::newRow("nenhum programa, 1 s") << F::NenhumPrograma << 1000 << false;
    QTest::newRow("nenhum programa, um dia") << F::NenhumPrograma << 86400000 << false;
    QTest::newRow("outro programa, 300 ms") << F::OutroPrograma << 300 << false;
    QTest::newRow("outro programa, 2 s") << F::OutroPrograma << 2000 << false;
    // Another program's window has the keyboard as the box closes: the user clicked into it a
    // moment before, and the platform reports that after the first give-back has run.
    QTest::newRow("outro programa, ao fechar") << F::OutroPrograma << int(AoFechar) << false;
    QTest::newRow("outro programa, antes da devolução") << F::OutroPrograma << int(AntesDaDevolucao) << false;
    QTest::newRow("não se sabe, 300 ms") << F::Desconhecido << 300 << false;
    // Where the platform cannot tell, the user's own close is answered.
    QTest::newRow("não se sabe, ao fechar") << F::Desconhecido << int(AoFechar) << true;
    QTest::newRow("não se sabe, antes da devolução") << F::Desconhecido << int(AntesDaDevolucao) << true;
    QTest::newRow("não se sabe, a janela fecha com o foco") << F::Desconhecido << int(ComAJanela) << true;
    // A window closing by itself (the sign-in after a slow request) while the user works
    // elsewhere: answered as a late loss.
    QTest::newRow("usuário noutro programa") << F::OutroPrograma << int(AntesDeFechar) << false;
    QTest::newRow("usuário noutro programa, não se sabe") << F::Desconhecido << int(AntesDeFechar) << false;
    QTest::newRow("usuário saiu, nenhum programa") << F::NenhumPrograma << int(AntesDeFechar) << true;
}

void TestPlatform::aLossIsGivenBackOnlyWhenNoProgramHasTheKeyboard()
{
    QFETCH(FocoDeTrabalho::FocoExterno, quemTem);
    QFETCH(int, depoisMs);
    QFETCH(bool, devolvido);
    qint64 agora = 5000;
    Relogio::Definir([&agora] { return agora; });
    auto quem = FocoDeTrabalho::FocoExterno::NenhumPrograma;
    FocoDeTrabalho::DefinirConsultaFocoExterno([&quem] { return quem; });
    const auto restaurar = qScopeGuard([] {
        FocoDeTrabalho::DefinirConsultaFocoExterno({});
        FocoDeTrabalho::EncerrarCarencia();
        Relogio::Definir({});
    });
    Modais modais(false);
    KeyForm trabalho;
    KeyForm edicao(&trabalho);
    // What the platform says when the focus goes to no window of the program.
    auto perderMaisTarde = [] {
        Teclado::PerderFoco();
        Q_EMIT qApp->focusWindowChanged(nullptr);
    };
    if (depoisMs < 0)
        quem = quemTem;
    QWidget *ativaNoFim = nullptr;
    QString digitado = QStringLiteral("-");
    modais.mostrar(trabalho, [&] {
        trabalho.ed1->setFocus();
        modais.mostrar(edicao, [&] {
            if (depoisMs == AntesDeFechar || depoisMs == ComAJanela) {
                if (!Teclado::Ativar(&edicao))
                    return;
            }
            if (depoisMs == AntesDeFechar) {
                // The focus leaves the window while it still shows, for no window of ours.
                QApplication::setActiveWindow(nullptr);
                Q_EMIT qApp->focusWindowChanged(nullptr);
            } else if (depoisMs != ComAJanela) {
                modais.caixa(QStringLiteral("Registro gravado com sucesso."));
            }
            edicao.SetModalResult(mrOk);
            if (depoisMs == ComAJanela)
                Q_EMIT qApp->focusWindowChanged(nullptr);
        });
        [&] {
            if (depoisMs == AntesDaDevolucao)
                Q_EMIT qApp->focusWindowChanged(nullptr);
            if (depoisMs >= 0) {
                QTRY_COMPARE(QApplication::activeWindow(), &trabalho);
                agora = 5000 + depoisMs;
                quem = quemTem;
                perderMaisTarde();
                QVERIFY(!QApplication::activeWindow());
            }
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ativaNoFim = QApplication::activeWindow();
            if (QWidget *foco = QApplication::focusWidget()) {
                QTest::keyClicks(foco, QStringLiteral("12"));
                digitado = trabalho.ed1->text();
            }
        }();
    });
    QCOMPARE(edicao.ModalResult(), int(mrOk));
    QCOMPARE(ativaNoFim, devolvido ? &trabalho : nullptr);
    QCOMPARE(digitado, devolvido ? QStringLiteral("12") : QStringLiteral("-"));
}

void TestPlatform::dateTimeConversions_data()
{
    QTest::addColumn<QDateTime>("dt");
    QTest::addColumn<double>("value");
    QTest::newRow("day 0") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("day before") << QDateTime(QDate(1899, 12, 29), QTime(0, 0)) << -1.0;
    QTest::newRow("2026 noon") << QDateTime(QDate(2026, 10, 14), QTime(12, 0)) << 46309.5;
}

void TestPlatform::dateTimeConversions()
{
    QFETCH(QDateTime, dt);
    QFETCH(double, value);
    QCOMPARE(TDateTime::FromDateTime(dt).Value, value);
    QCOMPARE(TDateTime(value).ToDateTime(), dt);
}

void TestPlatform::sqlTextDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("date") << "2026-03-04" << "2026-03-04 00:00:00";
    QTest::newRow("date time") << "2026-03-04 08:05:09" << "2026-03-04 08:05:09";
    QTest::newRow("iso T") << "2026-03-04T08:05:09" << "2026-03-04 08:05:09";
    QTest::newRow("date time with fraction") << "2026-03-04 08:05:09.250" << "2026-03-04 08:05:09";
    QTest::newRow("bad time keeps the day") << "2026-03-04 25:00:00" << "2026-03-04 00:00:00";
    QTest::newRow("day that does not exist") << "2026-02-30" << "";
    QTest::newRow("digits out of place") << "2026-0a-04" << "";
    QTest::newRow("time") << "08:05:09" << "1899-12-30 08:05:09";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("garbage") << "abc" << "";
}

void TestPlatform::sqlTextDates()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    const TDateTime dt = TDateTime::FromSqlText(text);
    QCOMPARE(dt.Value == 0 ? QString() : dt.Format(QStringLiteral("yyyy-MM-dd HH:mm:ss")), formatted);
}

void TestPlatform::clockIsFixedByTests()
{
    Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    QCOMPARE(Clock::Today(), QDate(2026, 1, 2));
    int waited = 0;
    Delay::setHook([&](int ms) { waited += ms; });
    Delay::Wait(500);
    QCOMPARE(waited, 500);
    Delay::setHook({});
    Clock::clearFixed();
    QVERIFY(Clock::Today().year() >= 2026);
}

void TestPlatform::appHomeFollowsEnvironment()
{
    QTemporaryDir dir;
    qputenv("MORVANTA_HOME", dir.path().toUtf8());
    QCOMPARE(AppHome(), dir.path());
    QCOMPARE(AppPath(QStringLiteral("database/morvanta.db3")), dir.path() + QStringLiteral("/database/morvanta.db3"));
    qunsetenv("MORVANTA_HOME");
    QCOMPARE(AppHome(), QCoreApplication::applicationDirPath());
}

void TestPlatform::iniFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("morvanta.ini"));
    {
        IniFile ini(path);
        ini.WriteString(QStringLiteral("PARCEIRO"), QStringLiteral("Nome"), QStringLiteral("Fazenda São João, Lote 1"));
        ini.WriteString(QStringLiteral("PARCEIRO"), QStringLiteral("Pasta"), QStringLiteral("C:\\dados\\x"));
        ini.WriteInteger(QStringLiteral("LEITOR"), QStringLiteral("ShowOnStart"), 1);
        ini.WriteString(QStringLiteral("LEITOR"), QStringLiteral("BaudRate"), QStringLiteral("abc"));
    }
    IniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("PARCEIRO"), QStringLiteral("Nome"), {}),
             QStringLiteral("Fazenda São João, Lote 1"));
    QCOMPARE(ini.ReadString(QStringLiteral("parceiro"), QStringLiteral("pasta"), {}), QStringLiteral("C:\\dados\\x"));
    QCOMPARE(ini.ReadString(QStringLiteral("PARCEIRO"), QStringLiteral("Falta"), QStringLiteral("padrão")),
             QStringLiteral("padrão"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("LEITOR"), QStringLiteral("ShowOnStart"), 0), 1);
    QCOMPARE(ini.ReadInteger(QStringLiteral("LEITOR"), QStringLiteral("BaudRate"), 7), 7);
    QCOMPARE(ini.ReadInteger(QStringLiteral("LEITOR"), QStringLiteral("Nada"), -1), -1);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
