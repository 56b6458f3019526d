#pragma once

#include "iatf/diagnosis/AnimalIatfDg.h"
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"

// Corrects the number, chip, breed and calving category of a diagnosed animal in
// every round table of its lot, then marks the diagnosis row it came from
// (TipoDg 7..11 for DG1..DG5, 22 for the generic diagnosis); one unit.
class TAlteracaoDadosAnimalDgIatf : public TAlteracaoDadosAnimalDg<TRecordAnimalDgIatf>
{
public:
    TAlteracaoDadosAnimalDgIatf() : TAlteracaoDadosAnimalDg(AlteracaoDadosIatf()) {}
    qint32 &TipoDg = Codigo;
};
