#pragma once

#include "breeding_stock/Doadora.h"
#include "platform/Form.h"

class DbLookupCombo;
class QPushButton;
class UpperEdit;

// Entry and change of a donor cow created on this computer.
class TfrmDoadorasCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmDoadorasCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new donor, 1 change of IdDoadora
    qint32 IdDoadora = 0;

    TRecordDoadora Registro;

    UpperEdit *edNomeDoadora;
    UpperEdit *edRgd;
    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbRacas;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Inserir();
    void Alterar();
    void PreencherRegistro();
    void CarregarDoadora();
};
