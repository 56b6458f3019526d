/*
 * Dialog that edits a TSerialSettings. Each setting is a combo whose item data is the stored
 * identifier and whose text is what the user reads, so setSettings finds entries by identifier and
 * settings() reads identifiers back. OK and Cancel only set the modal result. Call setPorts before
 * setSettings, since setPorts clears the device box.
 */
#include "core/SerialSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {
// Each identifier becomes the item data; its label comes from the same position in texts, or is
// the identifier itself when texts is shorter.
QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items, const QStringList &texts)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items.size(); ++i)
        c->addItem(texts.value(i, items[i]), items[i]);
    return c;
}

// An identifier not in the list, such as an empty or hand-edited setting, selects entry 0, so
// settings() then returns that list's first identifier instead.
void select(QComboBox *c, const QString &ident)
{
    const int i = c->findData(ident);
    c->setCurrentIndex(i >= 0 ? i : 0);
}
} // namespace

TfrmSerialSetup::TfrmSerialSetup(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSerialSetup"));
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    cbDevice = new QComboBox(this);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    // Editable so a port the list does not offer can still be typed.
    cbDevice->setEditable(true);

    QStringList bauds;
    for (const QString &b : TSerialSettings::BaudRates())
        bauds << QString(b).remove(QStringLiteral("br")).remove(QLatin1Char('_'));
    cbBaudRate = makeCombo(this, "cbBaudRate", TSerialSettings::BaudRates(), bauds);
    cbDataBits = makeCombo(this, "cbDataBits", TSerialSettings::DataBitsList(), {"8", "7", "6", "5"});
    cbStopBits = makeCombo(this, "cbStopBits", TSerialSettings::StopBitsList(), {"1", "1,5", "2"});
    cbParity = makeCombo(this, "cbParity", TSerialSettings::ParityList(),
                         {"Nenhuma", "Ímpar", "Par", "Marca", "Espaço"});
    cbFlowControl = makeCombo(this, "cbFlowControl", TSerialSettings::FlowControlList(),
                              {"Nenhum", "Xon/Xoff", "Hardware"});

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Porta:"), cbDevice);
    form->addRow(QStringLiteral("Velocidade:"), cbBaudRate);
    form->addRow(QStringLiteral("Bits de dados:"), cbDataBits);
    form->addRow(QStringLiteral("Stop bits:"), cbStopBits);
    form->addRow(QStringLiteral("Paridade:"), cbParity);
    form->addRow(QStringLiteral("Controle de fluxo:"), cbFlowControl);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { SetModalResult(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(mrCancel); });
    form->addRow(buttons);
}

void TfrmSerialSetup::setPorts(const QStringList &portas)
{
    cbDevice->clear();
    cbDevice->addItems(portas);
}

void TfrmSerialSetup::setSettings(const TSerialSettings &s)
{
    // On the editable box this shows the stored device even when it is not among the listed ports.
    cbDevice->setCurrentText(s.Device);
    select(cbBaudRate, s.BaudRate);
    select(cbDataBits, s.DataBits);
    select(cbStopBits, s.StopBits);
    select(cbParity, s.Parity);
    select(cbFlowControl, s.FlowControl);
}

TSerialSettings TfrmSerialSetup::settings() const
{
    TSerialSettings s;
    // The typed device is trimmed; speed and the rest come from item data, never from the
    // displayed label.
    s.Device = cbDevice->currentText().trimmed();
    s.BaudRate = cbBaudRate->currentData().toString();
    s.DataBits = cbDataBits->currentData().toString();
    s.StopBits = cbStopBits->currentData().toString();
    s.Parity = cbParity->currentData().toString();
    s.FlowControl = cbFlowControl->currentData().toString();
    return s;
}
