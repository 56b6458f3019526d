/*
 * Keeps the single TETF rounds registry in a function-local static, created on first use.
 */
#include "tetf/lots/RodadasTetf.h"

namespace RodadasTetf {

TRodadasTetf &Rodadas()
{
    static TRodadasTetf rodadas;
    return rodadas;
}

} // namespace RodadasTetf
