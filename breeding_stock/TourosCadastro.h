#pragma once

#include "breeding_stock/Touro.h"
#include "platform/Form.h"

class DbLookupCombo;
class QPushButton;
class UpperEdit;

// Entry and change of a bull created on this computer.
class TfrmTourosCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmTourosCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new bull, 1 change of IdTouro
    qint32 IdTouro = 0;

    TRecordTouro Registro;

    UpperEdit *edNomeTouro;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCentraisInseminacao;
    UpperEdit *edProprietario;
    UpperEdit *edCriador;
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
    void CarregarTouro();
};
