/*
 * Holds the replaceable hook that opens the inventory animal form after a diagnosis save. By
 * default it passes EntregaInventario's mapping of the record's lot, identity, score, weight,
 * breed and calving category.
 */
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

TAnimalEntregueInventario EntregaInventario(const TRecordAnimalDgIatf &r)
{
    return {"tb_lotes_iatf", r.id_lote, r.numero_chip, r.numero_animal, r.ecc_dg, r.peso_animal_kg, r.id_raca,
            r.id_categoria_partos};
}
