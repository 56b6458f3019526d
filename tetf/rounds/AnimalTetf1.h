#pragma once

#include "tetf/rounds/AnimalTetfRodada.h"

// The recipients of one transfer round of a lot (tb_tetf1..4), the lot's entry
// memory of that round and its place in the upload queue.
class TAnimalTetf1 : public TAnimalTetfRodada
{
public:
    TAnimalTetf1() : TAnimalTetfRodada(kRodadasAnimalTetf[0]) {}
};
class TAnimalTetf2 : public TAnimalTetfRodada
{
public:
    TAnimalTetf2() : TAnimalTetfRodada(kRodadasAnimalTetf[1]) {}
};
class TAnimalTetf3 : public TAnimalTetfRodada
{
public:
    TAnimalTetf3() : TAnimalTetfRodada(kRodadasAnimalTetf[2]) {}
};
class TAnimalTetf4 : public TAnimalTetfRodada
{
public:
    TAnimalTetf4() : TAnimalTetfRodada(kRodadasAnimalTetf[3]) {}
};
