/*
 * Each accessor returns one function-local static, built on the first call and shared by every
 * caller.
 */
#include "merged/RodadasMescladosApenasDg.h"

namespace RodadasMescladosApenasDg {

TRodadasApenasDg &ApenasDg()
{
    static TRodadasApenasDg rodadas;
    return rodadas;
}

TIatfGenerico &IatfGenerico()
{
    static TIatfGenerico generico;
    return generico;
}

} // namespace RodadasMescladosApenasDg
