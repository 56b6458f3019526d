/*
 * Declares the IATF generic diagnosis record on the shared generic template, with helpers that
 * load an animal's earlier diagnosis for a fixed round.
 */
#pragma once

#include "merged/AnimalDgGenerico.h"
#include "iatf/diagnosis/AnimalIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"

// Diagnosis record of the generic diagnosis of a merged IATF lot.
class TAnimalDgGenericoIatf : public TAnimalDgGenerico<TAnimalIatfDg, kDgGenericoIatf>
{
public:
    // Each helper passes its round, 1 to 4, with the animal id to carregarDg.
    TRecordDgAnterior CarregarDgAnterior1(qint32 IdAnimal) { return carregarDg(1, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior2(qint32 IdAnimal) { return carregarDg(2, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior3(qint32 IdAnimal) { return carregarDg(3, IdAnimal); }
    TRecordDgAnterior CarregarDgAnterior4(qint32 IdAnimal) { return carregarDg(4, IdAnimal); }
};
