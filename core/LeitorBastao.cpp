/*
 * Runs the process's single stick reader on a serial port: a lazily created instance owns a
 * QSerialPort, opens it with settings read from the "LEITOR" section of the program's INI file,
 * splits incoming bytes into CRLF-ended lines and writes each into the bound edit widget. Open,
 * Close, the port's error signal and the read handler all report through SerialStatus, which keeps
 * Conectado and, for serial readers only, emits the panel text. LoadSettings closes the port
 * before replacing Settings, so new values take effect only at the next Open.
 */
#include "core/LeitorBastao.h"

#include "core/SerialSetupDialog.h"
#include "platform/AppHome.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSerialPortInfo>
#include <QTextEdit>

namespace {
// Made by the first GetInstance with no parent, so it lives until FreeInstance or its destructor
// clears it; a later GetInstance then builds a fresh one.
TLeitorBastao *g_instance = nullptr;
// When set, it replaces the system listing in SerialPorts; an empty function falls back to
// QSerialPortInfo.
std::function<QStringList()> g_portListHook;

const QString kSection = QStringLiteral("LEITOR");

QString iniPath() { return AppPath(QStringLiteral("morvanta.ini")); }

// Open indexes its port tables by these positions, so each settings list and its table must share
// their order; for example a BaudRate missing from BaudRates() gives the fallback 6, which picks
// 9600.
int indexOr(const QStringList &list, const QString &value, int fallback)
{
    const int i = list.indexOf(value);
    return i >= 0 ? i : fallback;
}
} // namespace

TLeitorBastao *TLeitorBastao::GetInstance()
{
    if (!g_instance)
        g_instance = new TLeitorBastao();
    return g_instance;
}

void TLeitorBastao::FreeInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The port is a child of the reader and goes with it; Device starts as the default name, replaced
// by ResolveDevice only when a port is actually needed.
TLeitorBastao::TLeitorBastao() : m_serial(new QSerialPort(this))
{
    Settings.Device = DefaultDeviceName();
    connect(m_serial, &QSerialPort::readyRead, this, &TLeitorBastao::onReadyRead);
    connect(m_serial, &QSerialPort::errorOccurred, this, &TLeitorBastao::onError);
    connect(m_serial, &QSerialPort::bytesWritten, this, &TLeitorBastao::onBytesWritten);
}

// Closes the port directly rather than through Close, so nothing is reported while the object is
// being destroyed.
TLeitorBastao::~TLeitorBastao()
{
    m_target = nullptr;
    if (m_serial->isOpen())
        m_serial->close();
    // Nulled only when it points here, so deleting some other instance leaves the shared one
    // alone.
    if (g_instance == this)
        g_instance = nullptr;
}

QString TLeitorBastao::DefaultDeviceName() { return QStringLiteral("COM9"); }

QStringList TLeitorBastao::SerialPorts()
{
    if (g_portListHook)
        return g_portListHook();
    QStringList names;
    for (const auto &info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    return names;
}

void TLeitorBastao::setPortListHook(std::function<QStringList()> hook) { g_portListHook = std::move(hook); }

QString TLeitorBastao::DefaultDevice()
{
#ifdef Q_OS_WIN
    return DefaultDeviceName();
#else
    // For example, with ports "/dev/ttyS0" and "/dev/ttyUSB1" listed this gives "/dev/ttyS0"; with
    // none listed it gives "/dev/ttyUSB0".
    const QStringList ports = SerialPorts();
    return ports.isEmpty() ? QStringLiteral("/dev/ttyUSB0") : ports.first();
#endif
}

void TLeitorBastao::ResolveDevice()
{
    // Only an empty device or the default name is replaced; a name the user chose is kept even
    // when no such port is listed.
    if (Settings.Device.isEmpty() || Settings.Device == DefaultDeviceName())
        Settings.Device = DefaultDevice();
}

QString TLeitorBastao::TipoLeitorIdent(TTipoLeitor t)
{
    switch (t) {
    case tpUsb: return QStringLiteral("tpUsb");
    case tpSerial: return QStringLiteral("tpSerial");
    case tpNenhum: break;
    }
    return QStringLiteral("tpNenhum");
}

TTipoLeitor TLeitorBastao::TipoLeitorFromIdent(const QString &ident)
{
    // For example " TPSERIAL " or "2" gives tpSerial, while "3" or an empty string gives tpNenhum.
    const QString t = ident.trimmed();
    if (t.compare(QLatin1String("tpUsb"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
        return tpUsb;
    if (t.compare(QLatin1String("tpSerial"), Qt::CaseInsensitive) == 0 || t == QLatin1String("2"))
        return tpSerial;
    return tpNenhum;
}

QString TLeitorBastao::TipoLeitorCodigo() const
{
    // For example a stored "TPUSB" with TipoLeitor tpUsb is written back as "TPUSB"; once the type
    // becomes tpSerial, "tpSerial" is written instead.
    if (!TipoLeitorGuardado.trimmed().isEmpty() && TipoLeitorFromIdent(TipoLeitorGuardado) == TipoLeitor)
        return TipoLeitorGuardado;
    return TipoLeitorIdent(TipoLeitor);
}

QString TLeitorBastao::StatusText(int reason)
{
    switch (reason) {
    case HR_SerialClose: return QStringLiteral("Desconectado");
    case HR_Connect:
    case HR_CanRead:
    case HR_CanWrite:
    case HR_ReadCount:
    case HR_WriteCount: return QStringLiteral("Conectado");
    case HR_Wait: return QStringLiteral("Em Espera");
    // An empty text is the sign SerialStatus uses to emit nothing.
    default: return QString();
    }
}

bool TLeitorBastao::IsOpen() const { return m_serial->isOpen(); }

void TLeitorBastao::Open()
{
    // A second "Ativar" reopens: the close is reported, so a reopen that fails
    // leaves the reader disconnected rather than bound to a closed port.
    Close();
    ResolveDevice();
    m_serial->setPortName(Settings.Device);
    // A port that does not open raises before any setting is applied, and Close has already
    // reported the old connection as ended.
    if (!m_serial->open(QIODevice::ReadWrite))
        Raise(QStringLiteral("Não foi possível abrir a porta %1: %2").arg(Settings.Device, m_serial->errorString()));

    // Parallel to the TSerialSettings lists through indexOr, with the fallbacks below used for
    // identifiers the lists do not hold.
    static const int bauds[] = {110,   300,   600,   1200,   2400,   4800,   9600,   14400,  19200,
                                38400, 56000, 57600, 115200, 128000, 230400, 256000, 460800, 921600};
    static const QSerialPort::DataBits dataBits[] = {QSerialPort::Data8, QSerialPort::Data7, QSerialPort::Data6,
                                                      QSerialPort::Data5};
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::FlowControl flows[] = {QSerialPort::NoFlowControl, QSerialPort::SoftwareControl,
                                                     QSerialPort::HardwareControl};
    // Names the first setting the driver refused; the else-chain stops there, so later settings
    // are not tried.
    QString failed;
    if (!m_serial->setBaudRate(bauds[indexOr(TSerialSettings::BaudRates(), Settings.BaudRate, 6)]))
        failed = QStringLiteral("velocidade");
    else if (!m_serial->setDataBits(dataBits[indexOr(TSerialSettings::DataBitsList(), Settings.DataBits, 0)]))
        failed = QStringLiteral("bits de dados");
    else if (!m_serial->setParity(parities[indexOr(TSerialSettings::ParityList(), Settings.Parity, 0)]))
        failed = QStringLiteral("paridade");
    else if (!m_serial->setFlowControl(flows[indexOr(TSerialSettings::FlowControlList(), Settings.FlowControl, 0)]))
        failed = QStringLiteral("controle de fluxo");
    else {
        const int sb = indexOr(TSerialSettings::StopBitsList(), Settings.StopBits, 0);
        // 1.5 stop bits exist only on Windows serial drivers.
        if (sb == 1 || !m_serial->setStopBits(sb == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop))
            failed = QStringLiteral("stop bits");
    }
    if (!failed.isEmpty()) {
        // Closed straight away so the reader is never left open with a partial configuration;
        // Conectado stays false because HR_Connect has not been reported yet.
        m_serial->close();
        Raise(QStringLiteral("A porta %1 não aceita a configuração de %2 escolhida neste sistema.")
                  .arg(Settings.Device, failed));
    }
    // Connect first sets Conectado; Wait then leaves "Em Espera" as the panel's last text.
    SerialStatus(HR_Connect);
    SerialStatus(HR_Wait);
}

void TLeitorBastao::Close()
{
    const bool wasOpen = m_serial->isOpen();
    if (wasOpen)
        m_serial->close();
    // Dropping a half-received line keeps it from being joined to the first line of the next
    // session.
    m_buffer.clear();
    // A port the system took away may be closed already: it is still reported.
    if (wasOpen || Conectado)
        SerialStatus(HR_SerialClose);
}

void TLeitorBastao::onReadyRead()
{
    SerialStatus(HR_CanRead);
    m_buffer += m_serial->readAll();
    SerialStatus(HR_ReadCount);
    for (;;) {
        // For example a buffer "AB\r\nCD" passes on "AB" and keeps "CD" until its own "\r\n"
        // arrives; decoding whole lines keeps a UTF-8 character split across reads intact.
        const int end = m_buffer.indexOf("\r\n");
        if (end < 0)
            break;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        SerialRxData(QString::fromUtf8(line));
    }
    // Nothing half-read left: the port waits for the next reading.
    if (m_buffer.isEmpty() && m_serial->isOpen())
        SerialStatus(HR_Wait);
}

void TLeitorBastao::onBytesWritten(qint64) { SerialStatus(HR_WriteCount); }

void TLeitorBastao::onError(QSerialPort::SerialPortError error)
{
    // A reader pulled out while open: the port is gone. The system may report
    // it as a read error, and then again on every turn of the event loop.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError)
        Close();
}

void TLeitorBastao::SerialRxData(const QString &received)
{
    QString line = received;
    // Only the value 1 strips every space; any other value keeps the line as read.
    if (RemoveBlankSpace == 1)
        line.remove(QLatin1Char(' '));
    QWidget *target = m_target;
    // m_target is a QPointer, so a deleted widget reads as null here and the line is dropped, as
    // it is when nothing is bound.
    if (!target)
        return;
    const QString text = line.trimmed();
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        // A line edit takes every line, replacing its text even with an empty one; the two memo
        // kinds only append lines that are not empty.
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(target)) {
        if (!line.isEmpty())
            memo->appendPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(target)) {
        if (!line.isEmpty())
            rich->append(text);
    }
}

void TLeitorBastao::SerialStatus(int reason)
{
    // Conectado follows every reader type, but only a serial reader emits text for the panel.
    if (reason == HR_Connect)
        Conectado = true;
    else if (reason == HR_SerialClose)
        Conectado = false;
    if (TipoLeitor == tpSerial) {
        const QString text = StatusText(reason);
        if (!text.isEmpty())
            Q_EMIT StatusChanged(text);
    }
}

void TLeitorBastao::ShowSetupDialog(QWidget *parent)
{
    ResolveDevice();
    TfrmSerialSetup dlg(parent);
    dlg.setPorts(SerialPorts());
    dlg.setSettings(Settings);
    // Settings change only on OK, and an open port keeps its old configuration until the next
    // Open.
    if (dlg.ShowModal() == mrOk)
        Settings = dlg.settings();
}

void TLeitorBastao::LoadSettings()
{
    const IniFile ini(iniPath());
    TSerialSettings s;
    s.Device = ini.ReadString(kSection, QStringLiteral("Device"), DefaultDeviceName());
    s.BaudRate = ini.ReadString(kSection, QStringLiteral("BaudRate"), QStringLiteral("br__9600"));
    s.DataBits = ini.ReadString(kSection, QStringLiteral("DataBits"), QStringLiteral("db8bits"));
    s.StopBits = ini.ReadString(kSection, QStringLiteral("StopBits"), QStringLiteral("sbOne"));
    s.Parity = ini.ReadString(kSection, QStringLiteral("Parity"), QStringLiteral("pNone"));
    // Each missing key falls back to the same default that the checks below restore for an unknown
    // value.
    s.FlowControl = ini.ReadString(kSection, QStringLiteral("FlowControl"), QStringLiteral("fcNone"));
    // Unknown identifiers fall back to the defaults rather than a broken port.
    if (!TSerialSettings::BaudRates().contains(s.BaudRate))
        s.BaudRate = QStringLiteral("br__9600");
    if (!TSerialSettings::DataBitsList().contains(s.DataBits))
        s.DataBits = QStringLiteral("db8bits");
    if (!TSerialSettings::StopBitsList().contains(s.StopBits))
        s.StopBits = QStringLiteral("sbOne");
    if (!TSerialSettings::ParityList().contains(s.Parity))
        s.Parity = QStringLiteral("pNone");
    if (!TSerialSettings::FlowControlList().contains(s.FlowControl))
        s.FlowControl = QStringLiteral("fcNone");
    Close();
    Settings = s;
    // Kept exactly as stored so SaveSettings can write the same spelling back.
    TipoLeitorGuardado = ini.ReadString(kSection, QStringLiteral("TipoLeitor"), QStringLiteral("tpNenhum"));
    TipoLeitor = TipoLeitorFromIdent(TipoLeitorGuardado);
    ShowOnStart = ini.ReadInteger(kSection, QStringLiteral("ShowOnStart"), 0);
    RemoveBlankSpace = ini.ReadInteger(kSection, QStringLiteral("RemoveBlankSpace"), 0);
}

void TLeitorBastao::SaveSettings()
{
    IniFile ini(iniPath());
    ini.WriteString(kSection, QStringLiteral("TipoLeitor"), TipoLeitorCodigo());
    // If ResolveDevice has run, this writes the resolved port name rather than the default name.
    ini.WriteString(kSection, QStringLiteral("Device"), Settings.Device);
    ini.WriteString(kSection, QStringLiteral("BaudRate"), Settings.BaudRate);
    ini.WriteString(kSection, QStringLiteral("DataBits"), Settings.DataBits);
    ini.WriteString(kSection, QStringLiteral("StopBits"), Settings.StopBits);
    ini.WriteString(kSection, QStringLiteral("Parity"), Settings.Parity);
    ini.WriteString(kSection, QStringLiteral("FlowControl"), Settings.FlowControl);
    ini.WriteInteger(kSection, QStringLiteral("ShowOnStart"), ShowOnStart);
    ini.WriteInteger(kSection, QStringLiteral("RemoveBlankSpace"), RemoveBlankSpace);
}
