#pragma once

#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class QPushButton;

// "IATF/DG Diário": asks the farm and the period and writes the daily IATF report.
class TfrmDiarioIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmDiarioIatf(QWidget *parent = nullptr);
    ~TfrmDiarioIatf() override;

    DbLookupCombo *cbFazendas;
    DateEdit *edDataInicial;
    DateEdit *edDataFinal;
    QPushButton *btnExportar;
    QPushButton *btnCancelar;

    void btnExportarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
