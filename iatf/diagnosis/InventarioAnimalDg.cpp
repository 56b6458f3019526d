#include "iatf/diagnosis/InventarioAnimalDg.h"

#include "inventory/AnimaisInventarioCadastro.h"

namespace InventarioAnimalDg {

Abrir &AbrirAnimalInventario()
{
    static Abrir abrir = &InventarioAnimal::AbrirComAnimalDgIatf;
    return abrir;
}

} // namespace InventarioAnimalDg
