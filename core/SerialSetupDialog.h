#pragma once

#include "core/SerialSettings.h"
#include "platform/Form.h"

class QComboBox;

// The serial port's own set-up dialog: device, speed, data bits, stop bits,
// parity and flow control.
class TfrmSerialSetup : public Form
{
    Q_OBJECT
public:
    explicit TfrmSerialSetup(QWidget *parent = nullptr);

    // The ports the device box offers; the reader lists them.
    void setPorts(const QStringList &portas);
    void setSettings(const TSerialSettings &s);
    TSerialSettings settings() const;

    QComboBox *cbDevice;
    QComboBox *cbBaudRate;
    QComboBox *cbDataBits;
    QComboBox *cbStopBits;
    QComboBox *cbParity;
    QComboBox *cbFlowControl;
};
