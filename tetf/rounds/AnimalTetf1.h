#pragma once

#include "tetf/rounds/AnimalTetfRodada.h"

// The recipients of round TETF1 of a lot (tb_tetf1), the lot's entry memory of
// that round and its place in the upload queue.
class TAnimalTetf1 : public TAnimalTetfRodada
{
public:
    TAnimalTetf1() : TAnimalTetfRodada(kRodadasAnimalTetf[0]) {}
};
