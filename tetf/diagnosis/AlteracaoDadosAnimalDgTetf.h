#pragma once

#include "rounds/AlteracaoDadosAnimal.h"
#include "tetf/diagnosis/AnimalTetfDg.h"

// TETF: the ten transfer and diagnosis tables of a lot; phase codes 16..19 mark
// tb_tedg1..tb_tedg4, 23 the generic diagnosis of a merged lot.
const TTipoAlteracaoDados &AlteracaoDadosTetf();

// Corrects a recipient's number, chip, breed and calving category in every TETF
// table of its lot and marks the diagnosis row it was opened from; one unit.
class TAlteracaoDadosAnimalDgTetf : public TAlteracaoDadosAnimalDg<TRecordAnimalTetfDg>
{
public:
    TAlteracaoDadosAnimalDgTetf() : TAlteracaoDadosAnimalDg(AlteracaoDadosTetf()) {}
    qint32 &Operacao = Codigo;
};
