#pragma once

#include "dg_only/LoteApenasDg.h"
#include "platform/Form.h"

class DbLookupCombo;
class DigitsEdit;
class QPushButton;
class UpperEdit;

// Entry and change of a diagnosis-only lot created on this computer.
class TfrmLotesApenasDgCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmLotesApenasDgCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new lot, 1 change of IdLote
    qint32 IdLote = 0;
    qint32 IdEstacaoPadrao = 0;

    TRecordLoteApenasDg Registro;

    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoesMonta;
    UpperEdit *edNomeLote;
    DigitsEdit *edQtdAnimais;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();
    void cbExperimentosChange();

protected:
    void FormShow() override;

private:
    void Inserir();
    void Alterar();
    void PreencherRegistro();
    void CarregarRegistro();
};
