#pragma once

#include "lots/LoteMesclado.h"
#include "platform/Form.h"

class QPushButton;
class RadioGroup;
class UpperEdit;

// "Lote Mesclado - IATF" / "- TETF": names a new merged lot made of the lots ticked in
// the control centre and chooses its operation (mode 0), or renames one (mode 1).
class TfrmLotesMescladosCadastro : public Form
{
    Q_OBJECT
public:
    TfrmLotesMescladosCadastro(const TipoMesclado &tipo, QWidget *parent);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new merged lot, 1 rename IdLote
    qint32 IdLote = 0;
    TArrInteger Lotes;
    qint32 IdFazenda = 0;
    qint32 IdEstacaoMonta = 0;

    UpperEdit *edNomeLote;
    RadioGroup *rgTipoOperacao;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // A refused save shows its message and the window stays open.
    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;

private:
    TRecordLoteMesclado PreencherRegistro() const;
    void InserirLoteMesclado();
    void AlterarLoteMesclado();

    const TipoMesclado &m_tipo;
};
