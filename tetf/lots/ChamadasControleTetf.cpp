#include "tetf/lots/ChamadasControleTetf.h"

namespace ChamadasControleTetf {

TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

} // namespace ChamadasControleTetf
