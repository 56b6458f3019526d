#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "iatf/diagnosis/AnimalIatfDg.h"

// The diagnosis row that a correction opened from round code TipoDg marks as
// corrected (7..11 for DG1..DG5, 22 for the generic diagnosis); empty for any other code.
QString TabelaMarcadaAlteracaoDg(qint32 TipoDg);

// Corrects the number, chip, breed and calving category of a diagnosed animal in
// every round table of its lot, then marks the diagnosis row it came from; one unit.
class TAlteracaoDadosAnimalDgIatf
{
public:
    TSimpleProgressScope Progresso;
    TZeosQuery Query;
    qint32 TipoDg = 0;

    void Validar(const TRecordAnimalDgIatf &Registro);
    // All tables and the mark, or nothing.
    void Gravar(const TRecordAnimalDgIatf &Registro);
};
