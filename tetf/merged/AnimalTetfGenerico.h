#pragma once

#include "merged/AnimalGenerico.h"
#include "tetf/rounds/AnimalTetfRodada.h"

// The transfer records of the generic TETF of a merged lot (tb_tetf_generico); the
// entry memory is the merged lot's. The rest is the transfer round record.
class TAnimalTetfGenerico
    : public TAnimalGenerico<TAnimalTetfRodada, TRecordAnimalTetf, &TRecordAnimalTetf::tipo_tetf, TRecordProtocoloTetf>
{
public:
    TAnimalTetfGenerico();

    // The round of one candidate of the member lot, or empty.
    QString CarregarTipoTetf(qint32 idLote) { return Regras.TipoDoLote(idLote); }
    int IndiceOperacao(const QString &nomeOperacao) const { return Regras.IndiceOperacao(nomeOperacao); }
    TRecordProtocoloTetf CarregarProtocoloGenerico(qint32 idLote) override;
    TRecordProtocoloTetf CarregarProtocoloMesclado(qint32 idLoteMesclado) override;
};
