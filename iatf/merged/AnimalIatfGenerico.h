#pragma once

#include "iatf/rounds/AnimalIatfRodada.h"
#include "merged/AnimalGenerico.h"

// The insemination records of the generic IATF of a merged lot (tb_iatf_generico),
// numbered over the merged lot. The rest is the IATF round record.
class TAnimalIatfGenerico
    : public TAnimalGenerico<TAnimalIatfRodada, TRecordAnimalIatf, &TRecordAnimalIatf::tipo_iatf, TRecordProtocoloIatf>
{
public:
    TAnimalIatfGenerico();

    // "IATF1".."IATF5": the only rounds a generic row may stand for.
    static bool TipoIatfValido(const QString &tipoIatf);
    // The queue number of an operation name, 0 when it is none.
    static int IndiceOperacao(const QString &nomeOperacao);

    qint32 ProximaSequencia(qint32 idLoteMesclado);
    // The round of one candidate of the member lot, or empty.
    QString TipoIatfLote(qint32 idLote) { return Regras.TipoDoLote(idLote); }
    TRecordProtocoloIatf CarregarProtocoloGenerico(qint32 idLote) override;
    TRecordProtocoloIatf CarregarProtocoloMesclado(qint32 idLoteMesclado) override;

    bool VerificarNumeroDuplicado(const TRecordAnimalIatf &r) { return NumeroDuplicado(r); }
    bool VerificarChipDuplicado(const TRecordAnimalIatf &r) { return ChipDuplicado(r); }

protected:
    qint32 SequenciaDoAnimal(const TRecordAnimalIatf &r) override { return ProximaSequencia(r.id_lote_mesclado); }
};
