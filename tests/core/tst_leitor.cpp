/*
 * Tests the bar-code reader singleton TLeitorBastao and its settings window
 * TfrmConfiguracaoLeitor. Lines given to SerialRxData go into whichever box was bound last. A
 * serial port opened on a pseudo-terminal reports its state through StatusChanged. Settings pass
 * through the LEITOR section of morvanta.ini. init gives each test a new temporary home, and
 * cleanup frees the singleton and clears the port-list hook, so no test sees another's instance,
 * settings file or port list. Where pseudo-terminals are missing, FakeReader reports itself
 * unavailable and the tests that need a port skip.
 */
#include "core/ConfiguracaoLeitor.h"
#include "core/LeitorBastao.h"
#include "core/SerialSetupDialog.h"
#include "platform/AppHome.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/LedIndicator.h"
#include "platform/RadioGroup.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair stands in for the reader: we write on the master, the
// program reads the slave as its serial port. Closing both ends and removing its
// name takes the device away, as pulling the reader out does.
// The program gets a name of the test's own for the slave: a /dev/pts number let go is
// soon another program's (another copy of this test, whose port lock the name also
// shares), so a reader gone by its number could be found again.
class FakeReader
{
public:
    // Opens a master/slave pair and links a name inside this object's own temporary directory to
    // the slave's path. It then puts the slave in raw mode, so the bytes written on the master
    // reach the program unchanged: no echo, no line editing, and a carriage return stays a
    // carriage return. The tests need that to send "\r\n" terminators as they are. qFatal ends the
    // whole run if the pair or the link cannot be made.
    FakeReader()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        m_device = m_dir.filePath(QStringLiteral("leitor"));
        if (!QFile::link(QString::fromLocal8Bit(name), m_device))
            qFatal("no link to the pseudo-terminal");
        termios t;
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
    }
    // Takes the device away if the test has not already done so; goAway may run twice because it
    // leaves both descriptors at -1.
    ~FakeReader() { goAway(); }
    static bool available() { return true; }
    QString device() const { return m_device; }
    // QVERIFY here returns only from send, not from the calling test: a short write marks the test
    // failed, but the caller goes on running.
    void send(const QByteArray &bytes) { QVERIFY(::write(m_master, bytes.constData(), bytes.size()) == bytes.size()); }
    // Removing the link first makes any later open by name fail. Closing the master hangs up the
    // slave side that the program still holds open, which is how an open port notices the reader
    // is gone.
    void goAway()
    {
        QFile::remove(m_device);
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
        // With both set to -1, a second call, such as the destructor's after an explicit goAway,
        // closes nothing again.
        m_master = m_slave = -1;
    }

private:
    QTemporaryDir m_dir;
    int m_master = -1;
    int m_slave = -1;
    QString m_device;
};
#else
// No pseudo-terminals here: the tests that need a port are skipped.
class FakeReader
{
public:
    // Every member does nothing, and available returns false so REQUIRE_FAKE_READER skips before
    // any of them is used.
    static bool available() { return false; }
    QString device() const { return {}; }
    void send(const QByteArray &) {}
    void goAway() {}
};
#endif

// Expands to an if followed by QSKIP, which returns from the test function. openFailuresAreClear
// uses it midway, so its portless checks still run everywhere.
#define REQUIRE_FAKE_READER()                                                                                          \
    if (!FakeReader::available())                                                                                      \
    QSKIP("needs a pseudo-terminal")

namespace {
// Gathers the first argument of every recorded emission as text, in emission order. Comparing the
// whole list checks the exact sequence of StatusChanged texts, not just the last one.
QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const auto &args : spy)
        out << args.first().toString();
    return out;
}
} // namespace

class TestLeitor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Resetting the pointer deletes the previous test's directory, so every test starts with
        // no settings file.
        m_home.reset(new QTemporaryDir);
        qputenv("MORVANTA_HOME", m_home->path().toUtf8());
    }
    void cleanup()
    {
        // The next GetInstance then builds a reader with default fields. Clearing the hook matters
        // because the hook in portsListedOnlyWhenAPortIsUsed captures a local counter by
        // reference, which no longer exists once that test returns.
        TLeitorBastao::FreeInstance();
        TLeitorBastao::setPortListHook({});
        qunsetenv("MORVANTA_HOME");
    }

    void linesGoIntoTheBoundBox_data();
    void linesGoIntoTheBoundBox();
    void lastBoundWindowWinsAndDestroyUnbinds();
    void serialLinesArriveInChunks();
    void readerPulledOutWhileOpen();
    void secondActivationReopensThroughClose();
    void openFailuresAreClear();
    void portsListedOnlyWhenAPortIsUsed();
    void setupDialogOffersTheListedPorts();
    void statusTexts_data();
    void statusTexts();
    void settingsRoundTripAndDefaults();
    void settingsWindowSavesAndUnbinds();
    void settingsWindowKeepsOtherValues_data();
    void settingsWindowKeepsOtherValues();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// Each row gives the line as it arrives, the RemoveBlankSpace value, what a bound QLineEdit must
// hold afterwards, and what a bound QPlainTextEdit that already held "old" must hold. Outer blanks
// are always trimmed. With removal on, inner spaces go too. A line of blanks only appends an empty
// line to the memo, unless removal is on, in which case nothing is appended.
void TestLeitor::linesGoIntoTheBoundBox_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("removeBlanks");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("memo");
    QTest::newRow("chip with blank") << "982 000123456789" << 0 << "982 000123456789" << "old\n982 000123456789";
    QTest::newRow("blank removed") << "982 000123456789" << 1 << "982000123456789" << "old\n982000123456789";
    QTest::newRow("outer blanks trimmed") << "  123  " << 0 << "123" << "old\n123";
    QTest::newRow("blanks only") << "   " << 0 << "" << "old\n";
    QTest::newRow("blanks only removed") << "   " << 1 << "" << "old";
    // Removal takes only the space character: the tab between 1 and 2 survives even with the flag
    // set.
    QTest::newRow("tab stays") << "1\t2" << 1 << "1\t2" << "old\n1\t2";
}

void TestLeitor::linesGoIntoTheBoundBox()
{
    QFETCH(QString, line);
    QFETCH(int, removeBlanks);
    QFETCH(QString, edit);
    QFETCH(QString, memo);
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->RemoveBlankSpace = removeBlanks;

    // The box starts with text unlike every expected result, so the comparison shows that the line
    // replaced the old text rather than being appended to it.
    QLineEdit box(QStringLiteral("anterior"));
    QSignalSpy changed(&box, &QLineEdit::textChanged);
    l->SetTarget(&box);
    l->SerialRxData(line);
    QCOMPARE(box.text(), edit);
    QCOMPARE(changed.size(), 1); // the window's change handler runs as if typed

    // The memo starts with "old", so the expected text shows whether the line was appended after a
    // newline or not added at all.
    QPlainTextEdit m(QStringLiteral("old"));
    l->SetTarget(&m);
    l->SerialRxData(line);
    QCOMPARE(m.toPlainText(), memo);

    l->ClearTarget();
    l->SerialRxData(line); // dropped without notice
    // After ClearTarget the box still holds the previous reading: the third SerialRxData reached
    // neither widget.
    QCOMPARE(box.text(), edit);
}

void TestLeitor::lastBoundWindowWinsAndDestroyUnbinds()
{
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    auto first = std::make_unique<TfrmConfiguracaoLeitor>();
    auto second = std::make_unique<TfrmConfiguracaoLeitor>();
    // Building a window binds its MemoChip, and second was built last, so its memo receives "A1"
    // and first's memo stays empty.
    QCOMPARE(l->Target(), second->MemoChip);
    l->SerialRxData(QStringLiteral("A1"));
    QCOMPARE(second->MemoChip->toPlainText(), QStringLiteral("A1"));
    QVERIFY(first->MemoChip->toPlainText().isEmpty());

    // Destroying any binding window unbinds, also one whose box is not the bound one.
    first.reset();
    QVERIFY(!l->Target());
    l->SerialRxData(QStringLiteral("B2"));
    // second is still alive, yet "B2" reaches it no more: the unbinding done by first's destructor
    // cleared the target itself.
    QCOMPARE(second->MemoChip->toPlainText(), QStringLiteral("A1"));

    // Until another window binds.
    TfrmConfiguracaoLeitor third;
    l->SerialRxData(QStringLiteral("C3"));
    QCOMPARE(third.MemoChip->toPlainText(), QStringLiteral("C3"));
    QCOMPARE(second->MemoChip->toPlainText(), QStringLiteral("A1"));
    second.reset();
    // second was not bound at the time (third was), yet its destruction still leaves no target.
    QVERIFY(!l->Target());
}

// Open on the pseudo-terminal emits "Conectado" then "Em Espera". A partial reading switches the
// status back to "Conectado", and the line is handed on only at its terminator. After the last
// complete line the status is waiting again.
void TestLeitor::serialLinesArriveInChunks()
{
    REQUIRE_FAKE_READER();
    FakeReader reader;
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->TipoLeitor = tpSerial;
    l->Settings.Device = reader.device();
    QSignalSpy status(l, &TLeitorBastao::StatusChanged);
    l->Open();
    QVERIFY(l->Conectado);
    QCOMPARE(texts(status), QStringList({QStringLiteral("Conectado"), QStringLiteral("Em Espera")}));

    QLineEdit box;
    l->SetTarget(&box);
    reader.send("982 0001");
    // QTRY_VERIFY runs the event loop until the port has delivered the partial bytes and a third
    // status has come in.
    QTRY_VERIFY(status.size() > 2);
    // Half a reading in: receiving, not waiting.
    QCOMPARE(status.last().first().toString(), QStringLiteral("Conectado"));
    reader.send("23456789\r");
    // One pass of the event loop between writes makes it likely that the "\r" and the "\n" of one
    // terminator are read separately. The line after them must still arrive whole.
    QTest::qWait(0);
    reader.send("\n076 1\r\n");
    // The first reading, "982 000123456789", went into the box first. The box keeps only the
    // newest line, so its final text is the second reading.
    QTRY_COMPARE(box.text(), QStringLiteral("076 1"));
    QCOMPARE(status.last().first().toString(), QStringLiteral("Em Espera"));

    QStringList seen;
    // Watching textChanged, not just the final text, shows that two lines arriving in one write
    // are delivered separately and in order. A lost first line would be missed otherwise.
    connect(&box, &QLineEdit::textChanged, &box, [&](const QString &t) { seen << t; });
    reader.send("111\r\n222\r\n");
    QTRY_COMPARE(seen, QStringList({QStringLiteral("111"), QStringLiteral("222")}));

    // Close acts at once: Conectado is already false and "Desconectado" is the last status without
    // any waiting.
    l->Close();
    QVERIFY(!l->Conectado);
    QCOMPARE(status.last().first().toString(), QStringLiteral("Desconectado"));
}

void TestLeitor::readerPulledOutWhileOpen()
{
    REQUIRE_FAKE_READER();
    FakeReader reader;
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->TipoLeitor = tpSerial;
    l->Settings.Device = reader.device();
    l->Open();
    // The spy starts after Open, so it records only what the device's removal causes.
    QSignalSpy status(l, &TLeitorBastao::StatusChanged);
    reader.goAway();
    // No call is made on the reader: it must notice the hang-up by itself while the event loop
    // runs, then close its port.
    QTRY_VERIFY(!l->Conectado);
    QVERIFY(!l->IsOpen());
    QCOMPARE(status.last().first().toString(), QStringLiteral("Desconectado"));
}

void TestLeitor::secondActivationReopensThroughClose()
{
    REQUIRE_FAKE_READER();
    // DialogScript records the messages the window shows instead of letting them block; shown and
    // last give their count and text.
    DialogScript script;
    FakeReader reader;
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    TfrmConfiguracaoLeitor f;
    f.show();
    // Item 2 is the serial choice; it saves as tpSerial in settingsWindowSavesAndUnbinds. The
    // singleton's type and device are also set directly for the activation.
    f.rgTipoLeitor->setItemIndex(2);
    l->TipoLeitor = tpSerial;
    l->Settings.Device = reader.device();
    QSignalSpy status(l, &TLeitorBastao::StatusChanged);
    f.btnAtivarLeitor->click();
    QVERIFY(l->Conectado);
    QVERIFY(f.ledLeitorSerial->Status());

    // Again on a working port: closed and opened, both reported.
    status.clear();
    f.btnAtivarLeitor->click();
    QCOMPARE(texts(status), QStringList({QStringLiteral("Desconectado"), QStringLiteral("Conectado"),
                                         QStringLiteral("Em Espera")}));
    QVERIFY(l->Conectado);

    // The reader is gone before the port noticed it: the reopen fails, and
    // nothing says connected any more.
    reader.goAway();
    status.clear();
    f.btnAtivarLeitor->click();
    // Exactly one message is shown, and its text names the device, so the user learns which port
    // failed.
    QCOMPARE(script.shown.size(), 1);
    QVERIFY2(script.last().text.contains(l->Settings.Device), qPrintable(script.last().text));
    QVERIFY(!l->IsOpen());
    QVERIFY(!l->Conectado);
    QVERIFY(!f.ledLeitorSerial->Status());
    // Only the close is reported; the failed reopen emits nothing that would say connected.
    QCOMPARE(texts(status), QStringList{QStringLiteral("Desconectado")});
    QVERIFY(f.isVisible());
}

// Both failures throw Exception with a message naming the cause: the missing device's path, or
// "stop bits" for a setting the port rejects. In the second case the device exists, so the failure
// must also leave no port open.
void TestLeitor::openFailuresAreClear()
{
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->Settings.Device = QStringLiteral("/dev/nao-existe-leitor");
    try {
        l->Open();
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("/dev/nao-existe-leitor")), qPrintable(e.Message()));
    }
    QVERIFY(!l->Conectado);

    // The checks above need no port; from here on the test runs only where pseudo-terminals exist.
    REQUIRE_FAKE_READER();
    FakeReader reader;
    l->Settings.Device = reader.device();
    // The device opens, and the stop-bits value is what makes Open throw.
    l->Settings.StopBits = QStringLiteral("sbOneAndHalf");
    try {
        l->Open();
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("stop bits")), qPrintable(e.Message()));
    }
    QVERIFY(!l->IsOpen());
    QVERIFY(!l->Conectado);
}

// The hook counts each port scan. Loading settings for either type, then saving, never lists
// ports, and the saved Device is the default "COM9". Only Open looks the first listed port up, and
// it does so once.
void TestLeitor::portsListedOnlyWhenAPortIsUsed()
{
    int scans = 0;
    TLeitorBastao::setPortListHook([&] {
        ++scans;
        return QStringList{QStringLiteral("/dev/nao-existe-ttyACM7"), QStringLiteral("/dev/ttyS0")};
    });
    for (const char *tipo : {"tpNenhum", "tpSerial"}) {
        // Only TipoLeitor is written, so Device stays unset and its default is what LoadSettings
        // must supply.
        IniFile(AppPath(QStringLiteral("morvanta.ini")))
            .WriteString(QStringLiteral("LEITOR"), QStringLiteral("TipoLeitor"), QString::fromLatin1(tipo));
        // A fresh instance for each type makes LoadSettings start from default fields both times.
        TLeitorBastao::FreeInstance();
        TLeitorBastao *l = TLeitorBastao::GetInstance();
        l->LoadSettings();
        QCOMPARE(scans, 0);
    }
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->SaveSettings();
    // The hook lists other ports, yet "COM9" is saved, so saving wrote the default without a scan.
    QCOMPARE(IniFile(AppPath(QStringLiteral("morvanta.ini"))).ReadString(QStringLiteral("LEITOR"), QStringLiteral("Device"), {}),
             QStringLiteral("COM9"));
    QCOMPARE(scans, 0);
#ifndef Q_OS_WIN
    // Opening the port looks the default up: the first port listed.
    try {
        l->Open();
        QFAIL("no exception");
    } catch (const Exception &e) {
        // The first listed port does not exist, so Open fails, and its message shows which port
        // was chosen.
        QVERIFY2(e.Message().contains(QStringLiteral("/dev/nao-existe-ttyACM7")), qPrintable(e.Message()));
    }
    QCOMPARE(scans, 1);
#endif
}

void TestLeitor::setupDialogOffersTheListedPorts()
{
    // The hook's two ports are what the setup dialog must offer, in this order.
    TLeitorBastao::setPortListHook([] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB3")}; });
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->Settings.Device = QStringLiteral("/dev/ttyUSB3");
    // The same script runs once with each result: Cancel must leave Settings as they were, OK must
    // copy the choices.
    for (const int resultado : {int(mrCancel), int(mrOk)}) {
        ModalScript modals;
        QStringList portas;
        QString escolhido;
        // ModalScript answers the modal TfrmSerialSetup with this function instead of showing it.
        // The function records the offered ports and the preselected one, moves both combos, and
        // returns the result that closes the dialog.
        modals.on<TfrmSerialSetup>([&](TfrmSerialSetup *f) {
            for (int i = 0; i < f->cbDevice->count(); ++i)
                portas << f->cbDevice->itemText(i);
            escolhido = f->cbDevice->currentText();
            f->cbDevice->setCurrentIndex(0);
            // Baud items carry their setting codes, such as "br_19200", as item data, the same
            // codes Settings.BaudRate holds.
            f->cbBaudRate->setCurrentIndex(f->cbBaudRate->findData(QStringLiteral("br_19200")));
            return resultado;
        });
        l->ShowSetupDialog();
        QCOMPARE(portas, (QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB3")}));
        QCOMPARE(escolhido, QStringLiteral("/dev/ttyUSB3"));
        // Only OK takes the choices.
        QCOMPARE(l->Settings.Device, resultado == mrOk ? QStringLiteral("/dev/ttyS0") : QStringLiteral("/dev/ttyUSB3"));
        // "br__9600" is the default code seen in settingsRoundTripAndDefaults; Cancel leaves it.
        QCOMPARE(l->Settings.BaudRate, resultado == mrOk ? QStringLiteral("br_19200") : QStringLiteral("br__9600"));
    }
}

// Each row gives a reason code for SerialStatus, the text a serial reader reports for it, and
// whether Conectado is true afterwards. Only the "connect" row sets it. Reason 9 reports nothing
// at all.
void TestLeitor::statusTexts_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    QTest::newRow("close") << 0 << "Desconectado" << false;
    QTest::newRow("connect") << 1 << "Conectado" << true;
    QTest::newRow("can read") << 2 << "Conectado" << false;
    QTest::newRow("write count") << 5 << "Conectado" << false;
    QTest::newRow("wait") << 6 << "Em Espera" << false;
    QTest::newRow("other") << 9 << "" << false;
}

void TestLeitor::statusTexts()
{
    QFETCH(int, reason);
    QFETCH(QString, text);
    QFETCH(bool, connected);
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    QSignalSpy spy(l, &TLeitorBastao::StatusChanged);
    l->TipoLeitor = tpUsb;
    // Conectado is checked after this tpUsb call, so the flag follows the reason whatever the
    // type; only the signal depends on tpSerial.
    l->SerialStatus(reason);
    QCOMPARE(spy.size(), 0); // only a serial reader reports
    QCOMPARE(l->Conectado, connected);
    l->TipoLeitor = tpSerial;
    l->SerialStatus(reason);
    QCOMPARE(spy.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty())
        QCOMPARE(spy.last().first().toString(), text);
}

// Loading from an empty home gives tpNenhum, "br__9600" and "COM9". Saving writes the type by
// name, numbers as text, and untouched fields such as DataBits with their defaults. A new instance
// loads back what was saved.
void TestLeitor::settingsRoundTripAndDefaults()
{
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    l->LoadSettings();
    QCOMPARE(l->TipoLeitor, tpNenhum);
    QCOMPARE(l->Settings.BaudRate, QStringLiteral("br__9600"));
    QCOMPARE(l->Settings.Device, QStringLiteral("COM9")); // the first port, looked up when one is used

    l->TipoLeitor = tpSerial;
    l->RemoveBlankSpace = 1;
    l->ShowOnStart = 1;
    l->Settings.Device = QStringLiteral("/dev/ttyS3");
    l->Settings.BaudRate = QStringLiteral("br115200");
    l->Settings.Parity = QStringLiteral("pEven");
    l->SaveSettings();
    const IniFile ini(AppPath(QStringLiteral("morvanta.ini")));
    QCOMPARE(ini.ReadString(QStringLiteral("LEITOR"), QStringLiteral("TipoLeitor"), {}), QStringLiteral("tpSerial"));
    QCOMPARE(ini.ReadString(QStringLiteral("LEITOR"), QStringLiteral("RemoveBlankSpace"), {}), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(QStringLiteral("LEITOR"), QStringLiteral("BaudRate"), {}), QStringLiteral("br115200"));
    QCOMPARE(ini.ReadString(QStringLiteral("LEITOR"), QStringLiteral("DataBits"), {}), QStringLiteral("db8bits"));

    // Freeing the instance makes the values below come from the file, not from the old object's
    // fields.
    TLeitorBastao::FreeInstance();
    TLeitorBastao *again = TLeitorBastao::GetInstance();
    again->LoadSettings();
    QCOMPARE(again->TipoLeitor, tpSerial);
    QCOMPARE(again->Settings.Device, QStringLiteral("/dev/ttyS3"));
    QCOMPARE(again->Settings.Parity, QStringLiteral("pEven"));
    QCOMPARE(again->RemoveBlankSpace, 1);
}

// A window on a fresh home shows type item 0, a disabled serial group and remove-spaces item 1.
// Choosing serial enables both groups. Gravar saves, closes with mrOk and unbinds its memo.
void TestLeitor::settingsWindowSavesAndUnbinds()
{
    DialogScript script;
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    {
        TfrmConfiguracaoLeitor f;
        QCOMPARE(l->Target(), f.MemoChip); // the test area reads while the window is open
        f.show();
        QCOMPARE(f.rgTipoLeitor->ItemIndex(), 0);
        QVERIFY(!f.gbLeitorSerial->isEnabled());
        QCOMPARE(f.rgRemoverEspacos->ItemIndex(), 1);
        f.rgTipoLeitor->setItemIndex(2);
        QVERIFY(f.gbLeitorSerial->isEnabled() && f.rgRemoverEspacos->isEnabled());
        // Item 0 is "remove" and sets RemoveBlankSpace to 1 at once, so the readings below are
        // cleaned before anything is saved.
        f.rgRemoverEspacos->setItemIndex(0);
        QCOMPARE(l->RemoveBlankSpace, 1); // at once
        l->SerialRxData(QStringLiteral("  "));
        // With removal on, a line of blanks adds nothing, not even an empty line.
        QVERIFY(f.MemoChip->toPlainText().isEmpty());
        l->SerialRxData(QStringLiteral("982 77"));
        QCOMPARE(f.MemoChip->toPlainText(), QStringLiteral("98277"));

        // "Ativar" with a missing device: clear error, the LED stays off, the window stays open.
        l->Settings.Device = QStringLiteral("/dev/nao-existe-leitor");
        // The click shows one message through DialogScript; the failure does not throw out of the
        // button.
        f.btnAtivarLeitor->click();
        QCOMPARE(script.shown.size(), 1);
        QVERIFY(!f.ledLeitorSerial->Status());
        QVERIFY(f.isVisible());

        f.btnGravar->click();
        QCOMPARE(f.ModalResult(), int(mrOk));
        QVERIFY(!l->Target());
    }
    const IniFile ini(AppPath(QStringLiteral("morvanta.ini")));
    QCOMPARE(ini.ReadString(QStringLiteral("LEITOR"), QStringLiteral("TipoLeitor"), {}), QStringLiteral("tpSerial"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("LEITOR"), QStringLiteral("RemoveBlankSpace"), 0), 1);
    // The default given here is 1, so reading 0 shows that the key was written, not left out.
    QCOMPARE(ini.ReadInteger(QStringLiteral("LEITOR"), QStringLiteral("ShowOnStart"), 1), 0);

    QLineEdit other;
    {
        TfrmConfiguracaoLeitor f;
        // The box bound last belongs to no window, yet destroying this window still clears the
        // target.
        l->SetTarget(&other); // another window bound after it
    }
    QVERIFY(!l->Target()); // destroying any binding window unbinds
}

// Each row writes a LEITOR section and may make one keyboard choice. It then checks the three
// displayed texts, and the values Gravar writes together with the singleton's type number. Values
// no choice names (type 3, tpBluetooth, RemoveBlankSpace 2, ShowOnStart 5) show as themselves and
// are written back unchanged, while the singleton's type stays 0. Another spelling of a known type
// shows as that choice and gives its number, but is saved as written.
void TestLeitor::settingsWindowKeepsOtherValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("grupo"); // where the user chooses with the space bar; none: left alone
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("mostrado"); // type | spaces | open at start
    QTest::addColumn<QString>("gravado");  // TipoLeitor | RemoveBlankSpace | ShowOnStart | the reader's type
    // This is the unticked display. ShowOnStart 5 shows as "[-]" with the number appended.
    const QString naoAbre = QStringLiteral("[ ] Abrir configurações ao acessar o sistema");
    QTest::newRow("type 3") << QByteArray("TipoLeitor=3\nRemoveBlankSpace=1\n") << "" << -1 << "3|Sim|" + naoAbre
                            << "3|1|0|0";
    QTest::newRow("type unknown") << QByteArray("TipoLeitor=tpBluetooth\n") << "" << -1
                                  << "tpBluetooth|Não|" + naoAbre << "tpBluetooth|0|0|0";
    // Item 1 picked with the keyboard replaces type 3 with tpUsb, number 1.
    QTest::newRow("type 3, USB chosen") << QByteArray("TipoLeitor=3\n") << "rgTipoLeitor" << 1 << "3|Não|" + naoAbre
                                        << "tpUsb|0|0|1";
    // Another spelling of a type, or its number, is that type.
    QTest::newRow("type in lower case") << QByteArray("TipoLeitor=tpserial\n") << "" << -1
                                        << "2 - Leitor (via Porta Serial)|Não|" + naoAbre << "tpserial|0|0|2";
    QTest::newRow("type by its number") << QByteArray("TipoLeitor=1\n") << "" << -1
                                        << "1 - Leitor (via USB/Teclado)|Não|" + naoAbre << "1|0|0|1";
    QTest::newRow("spaces 2") << QByteArray("TipoLeitor=tpSerial\nRemoveBlankSpace=2\n") << "" << -1
                              << "2 - Leitor (via Porta Serial)|2|" + naoAbre << "tpSerial|2|0|2";
    QTest::newRow("spaces 2, yes chosen") << QByteArray("TipoLeitor=tpSerial\nRemoveBlankSpace=2\n")
                                          << "rgRemoverEspacos" << 0 << "2 - Leitor (via Porta Serial)|2|" + naoAbre
                                          << "tpSerial|1|0|2";
    QTest::newRow("spaces 2, no chosen") << QByteArray("TipoLeitor=tpSerial\nRemoveBlankSpace=2\n")
                                         << "rgRemoverEspacos" << 1 << "2 - Leitor (via Porta Serial)|2|" + naoAbre
                                         << "tpSerial|0|0|2";
    QTest::newRow("open at start 5") << QByteArray("ShowOnStart=5\n") << "" << -1
                                     << "0 - Nenhum|Não|[-] Abrir configurações ao acessar o sistema (5)"
                                     << "tpNenhum|0|5|0";
    // Ticking the box with the keyboard replaces 5 with 1.
    QTest::newRow("open at start 5, ticked") << QByteArray("ShowOnStart=5\n") << "chkOpenConfguracoes" << -1
                                             << "0 - Nenhum|Não|[-] Abrir configurações ao acessar o sistema (5)"
                                             << "tpNenhum|0|1|0";
}

// A value the settings file holds that no choice names shows as itself and is saved
// again by "Gravar"; a choice the user makes with the keyboard replaces it.
void TestLeitor::settingsWindowKeepsOtherValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, grupo);
    QFETCH(int, item);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    {
        // The whole file is replaced before the window is built, so the window loads exactly these
        // values.
        QFile arquivo(AppPath(QStringLiteral("morvanta.ini")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("[LEITOR]\n" + ini);
    }
    DialogScript script;
    TLeitorBastao *l = TLeitorBastao::GetInstance();
    {
        TfrmConfiguracaoLeitor f;
        f.show();
        // The choice is made with the keyboard, so the window has to be shown and active before
        // focus can reach a button.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(EscolhaMostrada::Texto(f.rgTipoLeitor) + QLatin1Char('|') + EscolhaMostrada::Texto(f.rgRemoverEspacos)
                     + QLatin1Char('|') + EscolhaMostrada::Texto(f.chkOpenConfguracoes),
                 mostrado);
        if (grupo == QLatin1String("chkOpenConfguracoes"))
            EscolhaMostrada::Escolher(f.chkOpenConfguracoes);
        else if (!grupo.isEmpty())
            EscolhaMostrada::Escolher(f.findChild<RadioGroup *>(grupo)->button(item));
        f.btnGravar->click();
        QCOMPARE(f.ModalResult(), int(mrOk));
    }
    // Gravar saved without showing any message, even for values no choice names.
    QCOMPARE(script.shown.size(), 0);
    const IniFile arquivo(AppPath(QStringLiteral("morvanta.ini")));
    const QString s = QStringLiteral("LEITOR");
    // The singleton's type is joined as its number, after the three values read back from the
    // file.
    QCOMPARE(QStringList({arquivo.ReadString(s, QStringLiteral("TipoLeitor"), {}),
                          arquivo.ReadString(s, QStringLiteral("RemoveBlankSpace"), {}),
                          arquivo.ReadString(s, QStringLiteral("ShowOnStart"), {}), QString::number(l->TipoLeitor)})
                 .join(QLatin1Char('|')),
             gravado);
}

QTEST_MAIN(TestLeitor)
#include "tst_leitor.moc"
