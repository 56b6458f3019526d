#pragma once

#include "iatf/diagnosis/AnimalIatfDg.h"

// Diagnosis record of the generic diagnosis of a merged lot: one row per animal of
// the member lots, each carrying its member lot (id_lote) and the round of that lot
// it stands for (tipo_dg). The rules are the rounds' own, with the round taken
// from the row; a save queues the row's member lot and round.
class TAnimalDgGenericoIatf : public TAnimalIatfDg
{
public:
    TAnimalDgGenericoIatf();

    // 1..5 for "DG1".."DG5"; 0 for any other text.
    static int RodadaDe(const QString &tipoDg);
    static int IndiceOperacao(const QString &nomeOperacao);

    TRecordDgAnterior CarregarDgAnterior1(qint32 IdAnimal) { return carregarDg(1, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior2(qint32 IdAnimal) { return carregarDg(2, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior3(qint32 IdAnimal) { return carregarDg(3, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior4(qint32 IdAnimal) { return carregarDg(4, IdAnimal); }

    void RegistrarUploadPendente(qint32 IdLote, const QString &NomeOperacao);

protected:
    int rodadaDoRegistro(const TRecordAnimalDgIatf &r) const override { return RodadaDe(r.tipo_dg); }
    QString tabela() const override;
    QString visao() const override;
    void lerCamposProprios(const TZeosQuery &q, TRecordAnimalDgIatf &r) override;
    void registrarFila(const TRecordAnimalDgIatf &r) override { RegistrarUploadPendente(r.id_lote, r.tipo_dg); }
};
