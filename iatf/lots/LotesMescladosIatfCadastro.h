#pragma once

#include "iatf/lots/LoteMescladoIatf.h"
#include "platform/Form.h"

class QPushButton;
class RadioGroup;
class UpperEdit;

// Creates a merged lot from the lots ticked in the control centre.
class TfrmLotesMescladosIatfCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmLotesMescladosIatfCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    TArrInteger Lotes;
    qint32 IdFazenda = 0;
    qint32 IdEstacaoMonta = 0;

    UpperEdit *edNomeLote;
    RadioGroup *rgTipoOperacao;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // A refused save raises: the message reaches the error box and the window stays open.
    void btnGravarClick();
    void btnCancelarClick();
};
