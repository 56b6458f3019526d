#pragma once

#include "iatf/lots/ProtocoloIatf.h"
#include "platform/SqlDataSet.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TimeEdit;

// "Protocolo - IATF": the protocol of one round of a lot (IATF2..IATF5), of a
// merged lot's member or of the merged lot, in the table TipoProtocolo names.
class TfrmProtocoloIatfCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmProtocoloIatfCadastro(QWidget *parent = nullptr);

    // Set by the caller before showing.
    qint32 IdLote = 0;
    int TipoProtocolo = 0;
    // Shows the caller's lot row (id_lote, nome_lote, nome_fazenda).
    void CarregarLote(const TFields &DadosLote);

    TRecordProtocoloIatf Registro;

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    DateEdit *edDataInseminacao;
    TimeEdit *edHoraInseminacao;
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
    void CarregarRegistro();
};
