#pragma once

#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "platform/Form.h"

class DbLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;
class UpperEdit;

// Kind, reason and remark of one animal taken out of an insemination round.
// The opener sets TipoIatf and Registro; OK means the discard was stored.
class TfrmDescarteIatfCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmDescarteIatfCadastro(QWidget *parent = nullptr);
    ~TfrmDescarteIatfCadastro() override;

    qint32 TipoIatf = 0;
    TRecordDescarteRefugoIatf Registro;

    QComboBox *cbFaseIatf;
    UpperEdit *edNumeroAnimal;
    QComboBox *cbTipo;
    DbLookupCombo *cbMotivos;
    QLineEdit *edObservacao;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
