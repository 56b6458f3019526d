#pragma once

#include "merged/AnimalDgGenerico.h"
#include "tetf/diagnosis/AnimalTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"

// Diagnosis record of the generic diagnosis of a merged TETF lot.
class TAnimalDgGenericoTetf : public TAnimalDgGenerico<TAnimalTetfDg, kDgGenericoTetf>
{
public:
    TRecordDgAnteriorTetf CarregarDgAnterior1(qint32 IdAnimal) { return carregarDg(1, IdAnimal); }
    TRecordDgAnteriorTetf CarregarDgAnterior2(qint32 IdAnimal) { return carregarDg(2, IdAnimal); }
    TRecordDgAnteriorTetf CarregarDgAnterior3(qint32 IdAnimal) { return carregarDg(3, IdAnimal); }
};
