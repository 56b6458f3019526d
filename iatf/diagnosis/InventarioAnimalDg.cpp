#include "iatf/diagnosis/InventarioAnimalDg.h"

#include "iatf/diagnosis/AnimalIatfDg.h"
#include "inventory/AnimaisInventarioCadastro.h"

namespace InventarioAnimalDg {

Abrir &AbrirAnimalInventario()
{
    static Abrir abrir = [](QWidget *dono, const TRecordAnimalDgIatf &r) {
        InventarioAnimal::AbrirComAnimal(dono, EntregaInventario(r));
    };
    return abrir;
}

} // namespace InventarioAnimalDg
