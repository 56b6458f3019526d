#pragma once

#include "iatf/lots/PreLoteIatf.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class DigitsEdit;
class QCheckBox;
class QGroupBox;
class QPushButton;
class TimeEdit;
class TPaginasProtocoloIatf;
class UpperEdit;

// Entry and change of an IATF pre-lot with its protocol: the lot window's twin.
class TfrmPreLotesIatfCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmPreLotesIatfCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new pre-lot, 1 change of IdLote
    qint32 IdLote = 0;
    qint32 IdEstacaoPadrao = 0;

    TRecordPreLoteIatf Registro;
    TRecordProtocoloIatf Protocolo;

    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoesMonta;
    UpperEdit *edNomeLote;
    DigitsEdit *edQtdAnimais;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DateEdit *edDataInseminacao;
    TimeEdit *edHoraInseminacao;
    DateEdit *edDataMediaParto;
    DbLookupCombo *cbProgramasFomento;
    DigitsEdit *edDiasLibTouro;
    QCheckBox *chkInformarTouro;
    QGroupBox *gbProtocolo;
    DbLookupCombo *cbProtocolosPadrao;
    QPushButton *btnAtualizarProtocolo;
    TPaginasProtocoloIatf *pcProtocolo;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();
    void btnAtualizarProtocoloClick();

protected:
    void FormShow() override;

private:
    void Inserir();
    void Alterar();
    void PreencherRegistro();
    void CarregarRegistro();
};
