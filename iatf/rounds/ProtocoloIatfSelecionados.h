#pragma once

#include "iatf/rounds/ProtocoloIatfCadastro.h"

// "Alterar Protocolo" of an insemination round: TipoProtocolo 0..4 rounds IATF1..5,
// 5 the generic round of a merged lot.
class TfrmProtocoloIatfSelecionados : public TfrmProtocoloIatfBase
{
    Q_OBJECT
public:
    explicit TfrmProtocoloIatfSelecionados(QWidget *parent = nullptr)
        : TfrmProtocoloIatfBase(AcoesRodadaIatf(), true, parent)
    {
    }

    DateEdit *&edDataInseminacao = edData;
    TimeEdit *&edHoraInseminacao = edHora;
};
