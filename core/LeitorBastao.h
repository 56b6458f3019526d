#pragma once

#include "core/SerialSettings.h"

#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QWidget>
#include <functional>

enum TTipoLeitor { tpNenhum = 0, tpUsb = 1, tpSerial = 2 };

// Reasons the serial port reports its state with.
enum TSerialStatusReason {
    HR_SerialClose = 0,
    HR_Connect = 1,
    HR_CanRead = 2,
    HR_CanWrite = 3,
    HR_ReadCount = 4,
    HR_WriteCount = 5,
    HR_Wait = 6,
};

// The one stick reader of the process. As a keyboard it needs nothing; on a
// serial port each line read goes into the bound edit or memo.
class TLeitorBastao : public QObject
{
    Q_OBJECT
public:
    static TLeitorBastao *GetInstance();
    static void FreeInstance();
    ~TLeitorBastao() override;

    bool Conectado = false;
    TTipoLeitor TipoLeitor = tpNenhum;
    // The type as the settings file holds it: a spelling in another case, the type's
    // number, or a type this program does not know (which reads as tpNenhum). Saved
    // again while it still stands for TipoLeitor.
    QString TipoLeitorGuardado;
    int ShowOnStart = 0;
    int RemoveBlankSpace = 0;
    TSerialSettings Settings;

    QWidget *Target() const { return m_target; }
    void SetTarget(QWidget *target) { m_target = target; }
    void ClearTarget() { m_target = nullptr; }

    // Raises with the serial layer's message (it names the device). An open port
    // is closed first, and that close is reported like any other.
    void Open();
    void Close();
    bool IsOpen() const;
    QSerialPort *Serial() { return m_serial; }

    // Shows the port set-up dialog; the choices go straight into Settings.
    void ShowSetupDialog(QWidget *parent = nullptr);
    void LoadSettings();
    void SaveSettings();

    // Handlers of the port's events (public so tests can feed them).
    void SerialRxData(const QString &line);
    void SerialStatus(int reason);

    static QString StatusText(int reason);
    static QString TipoLeitorIdent(TTipoLeitor t);
    // "tpUsb" in any case, or the type's number ("1"); anything else is tpNenhum.
    static TTipoLeitor TipoLeitorFromIdent(const QString &ident);
    // What the settings file holds for TipoLeitor: the stored spelling while it stands
    // for it, else its identifier.
    QString TipoLeitorCodigo() const;

    // The device the settings name when nothing else was chosen.
    static QString DefaultDeviceName();
    // Where the default device name is not a port of this system it stands for
    // the first serial port the system lists.
    static QString DefaultDevice();
    // Replaces the default device name by the port it stands for. Listing the
    // ports takes a while: only opening the port and its set-up dialog do it.
    void ResolveDevice();
    // The system's serial ports; tests replace the listing.
    static QStringList SerialPorts();
    static void setPortListHook(std::function<QStringList()> hook);

Q_SIGNALS:
    // Text for the main window's reader status panel (serial readers only).
    void StatusChanged(const QString &text);

private:
    TLeitorBastao();
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void onBytesWritten(qint64 bytes);

    QSerialPort *m_serial;
    QPointer<QWidget> m_target;
    QByteArray m_buffer;
};
