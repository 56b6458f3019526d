/*
 * Holds one shared call table, created on first use.
 */
#include "tetf/rounds/ChamadasRodadasTetf.h"

namespace ChamadasRodadasTetf {

TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

} // namespace ChamadasRodadasTetf
