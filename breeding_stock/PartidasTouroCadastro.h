#pragma once

#include "breeding_stock/PartidaTouro.h"
#include "platform/Form.h"

class DbEdit;
class QGroupBox;
class QPushButton;
class TFields;
class UpperEdit;

// Entry and change of a semen batch of the bull the list has selected.
class TfrmPartidasTouroCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmPartidasTouroCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new batch, 1 change of IdPartida
    qint32 IdPartida = 0;
    // The bull: the caller's selected bull row.
    void DefinirTouro(const TFields &touro);

    TRecordPartidaTouro Registro;

    QGroupBox *gbTouro;
    DbEdit *edIdTouro;
    DbEdit *edNomeTouro;
    UpperEdit *edPartida;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;

private:
    void Inserir();
    void Alterar();
    void PreencherRegistro();
    void CarregarPartida();
};
