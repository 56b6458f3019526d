#pragma once

#include <functional>

class QWidget;
struct TAnimalEntregueInventario;
struct TRecordAnimalDgIatf;

// Where a diagnosis form opens the inventory animal form after a save: a new
// inventory animal filled from the diagnosis record, shown modally over dono.
// Tests may replace it; while it is empty nothing opens.
namespace InventarioAnimalDg {

using Abrir = std::function<void(QWidget *dono, const TRecordAnimalDgIatf &Registro)>;
Abrir &AbrirAnimalInventario();

} // namespace InventarioAnimalDg

// What the form hands over of the animal for a new inventory animal.
TAnimalEntregueInventario EntregaInventario(const TRecordAnimalDgIatf &r);
