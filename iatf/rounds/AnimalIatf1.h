#pragma once

#include "iatf/rounds/AnimalIatfRodada.h"

// The animals of round IATF1 of a lot (tb_iatf1), the lot's entry memory of that
// round and its place in the upload queue.
class TAnimalIatf1 : public TAnimalIatfRodada
{
public:
    TAnimalIatf1() : TAnimalIatfRodada(kRodadasAnimalIatf[0]) {}
};
