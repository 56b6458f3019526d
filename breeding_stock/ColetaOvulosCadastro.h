#pragma once

#include "breeding_stock/ColetaOvulo.h"
#include "platform/Form.h"

class DateEdit;
class SqlDataSet;
class DbLookupCombo;
class QLineEdit;
class QPushButton;
class UpperEdit;

// Entry and change of the header of an oocyte collection.
class TfrmColetaOvulosCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmColetaOvulosCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new collection, 1 change of IdColeta
    qint32 IdColeta = 0;

    TRecordColetaOvulo Registro;

    DbLookupCombo *cbFazendas;
    DateEdit *edDataColeta;
    DbLookupCombo *cbAspiradores;
    DbLookupCombo *cbSelecionadores;
    DbLookupCombo *cbPessoas;
    UpperEdit *edFornecedorGenetica;
    QLineEdit *edObservacao;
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
    void CarregarColeta();
    QList<SqlDataSet *> Listas() const;
};
