/*
 * Declares the reader settings form: its widgets are public pointers, there is one handler method
 * per widget event, FormShow overrides the base form's show step, and FLeitor holds a
 * TLeitorBastao pointer private to the form.
 */
#pragma once

#include "platform/Form.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class LedIndicator;
class RadioGroup;
class TLeitorBastao;

// Reader settings: type, serial port set-up and test area.
class TfrmConfiguracaoLeitor : public Form
{
    Q_OBJECT
public:
    explicit TfrmConfiguracaoLeitor(QWidget *parent = nullptr);
    ~TfrmConfiguracaoLeitor() override;

    RadioGroup *rgTipoLeitor;
    QGroupBox *gbLeitorSerial;
    QPushButton *btnConfigLeitor;
    QPushButton *btnAtivarLeitor;
    LedIndicator *ledLeitorSerial;
    RadioGroup *rgRemoverEspacos;
    RadioGroup *rgTipoLeitura;
    QCheckBox *chkOpenConfguracoes;
    QPlainTextEdit *MemoChip;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void rgTipoLeitorSelectionChanged();
    void rgRemoverEspacosSelectionChanged();
    void btnConfigLeitorClick();
    void btnAtivarLeitorClick();
    void MemoChipChange();
    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;

private:
    // Only a forward declaration of TLeitorBastao is needed here, so this header includes no
    // reader header.
    TLeitorBastao *FLeitor;
};
