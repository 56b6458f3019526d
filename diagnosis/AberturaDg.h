#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class QPushButton;

// Asks the date (and the ultrasound technician) of a diagnosis round about to
// be opened. The caller sets the title and the proposed date, shows it and, on
// OK, reads edDataDiagnostico and cbTecnicos.
class TfrmAberturaDg : public Form
{
    Q_OBJECT
public:
    explicit TfrmAberturaDg(QWidget *parent = nullptr);
    ~TfrmAberturaDg() override;

    DateEdit *edDataDiagnostico;
    DbLookupCombo *cbTecnicos;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void DefinirTitulo(const QString &Titulo);
    void DefinirDataDiagnostico(TDateTime Data);

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
