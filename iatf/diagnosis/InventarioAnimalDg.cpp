#include "iatf/diagnosis/InventarioAnimalDg.h"

namespace InventarioAnimalDg {

Abrir &AbrirAnimalInventario()
{
    static Abrir abrir;
    return abrir;
}

} // namespace InventarioAnimalDg
