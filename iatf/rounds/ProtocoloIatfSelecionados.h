#pragma once

#include "core/Gerais.h"
#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class QGroupBox;
class QPushButton;
class SqlDataSet;
class TimeEdit;

// "Alterar Protocolo": one protocol written onto the animals ticked in a round's
// work form. It starts from the lot's protocol of the round; the lot's own row
// is not changed. The opener sets IdLote, TipoProtocolo (0..4 rounds IATF1..5,
// 5 the generic round of a merged lot) and IdsAnimais; OK means it was written.
class TfrmProtocoloIatfSelecionados : public Form
{
    Q_OBJECT
public:
    explicit TfrmProtocoloIatfSelecionados(QWidget *parent = nullptr);
    ~TfrmProtocoloIatfSelecionados() override;

    qint32 IdLote = 0;
    int TipoProtocolo = 0;
    TArrInteger IdsAnimais;

    TRecordProtocoloIatf Registro = ProtocoloIatfVazio;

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
    void FormClose() override;

private:
    QList<SqlDataSet *> listas() const;
    void fecharListas();
    // The lot whose protocol is the starting point.
    qint32 LoteDoProtocolo();
};
