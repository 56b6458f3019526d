#pragma once

#include "iatf/rounds/AnimalIatfRodada.h"

// The insemination records of the generic IATF of a merged lot (tb_iatf_generico):
// one row per animal of any member lot, kept under its member lot (id_lote) with the
// round of that lot it stands for (tipo_iatf). Numbered over the merged lot, given
// the member lot's generic protocol (else the merged lot's), and queued as the
// member lot's round. The rest is the IATF round record.
class TAnimalIatfGenerico : public TAnimalIatfRodada
{
public:
    TAnimalIatfGenerico();

    // "IATF1".."IATF5": the only rounds a generic row may stand for.
    static bool TipoIatfValido(const QString &tipoIatf);
    // The queue number of an operation name, 0 when it is none.
    static int IndiceOperacao(const QString &nomeOperacao);

    qint32 ProximaSequencia(qint32 idLoteMesclado);
    // The round of one candidate of the member lot, or empty.
    QString TipoIatfLote(qint32 idLote);
    bool ExisteProtocoloGenerico(qint32 idLote);
    bool ExisteProtocoloMesclado(qint32 idLoteMesclado);
    TRecordProtocoloIatf CarregarProtocoloGenerico(qint32 idLote);
    TRecordProtocoloIatf CarregarProtocoloMesclado(qint32 idLoteMesclado);
    void RegistrarUploadPendente(qint32 idLote, const QString &nomeOperacao);

    bool VerificarNumeroDuplicado(const TRecordAnimalIatf &r) { return NumeroDuplicado(r); }
    bool VerificarChipDuplicado(const TRecordAnimalIatf &r) { return ChipDuplicado(r); }

    // An empty round becomes the member lot's candidates' round, else "IATF1".
    qint32 Inserir(const TRecordAnimalIatf &registro) override;
    // Never moves the row: the stored lot and round are the ones queued.
    void Alterar(const TRecordAnimalIatf &registro) override;
    TRecordAnimalIatf Carregar(qint32 idAnimal) override;

protected:
    bool SemOperacao(const TRecordAnimalIatf &r) const override { return r.tipo_iatf.isEmpty(); }
    qint32 SequenciaDoAnimal(const TRecordAnimalIatf &r) override { return ProximaSequencia(r.id_lote_mesclado); }
    TRecordProtocoloIatf ProtocoloDoAnimal(const TRecordAnimalIatf &r) override;
    QList<QPair<const char *, QString>> ColunasExtras(const TRecordAnimalIatf &r) const override;
    void EnfileirarAnimal(const TRecordAnimalIatf &r) override { RegistrarUploadPendente(r.id_lote, r.tipo_iatf); }

private:
    // Raises, before anything is written, for a round no generic row may name.
    static void ExigirTipoIatf(const QString &tipoIatf);
};
