#include "tetf/rounds/ChamadasRodadaTetf.h"

namespace ChamadasRodadaTetf {

TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

} // namespace ChamadasRodadaTetf
