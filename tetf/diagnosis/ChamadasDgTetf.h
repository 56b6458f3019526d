#pragma once

#include <functional>
#include <memory>

class TAnimalTetfDg;

// Where the TETF diagnosis windows reach what other parts of the TETF diagnosis make,
// and where the TETF lot operations window's diagnosis buttons are filled. An entry
// left empty is not part of the program yet: its key or button does nothing and
// changes nothing.
namespace ChamadasDgTetf {

struct TChamadas
{
    // The record class of the generic diagnosis of a merged lot (TAnimalDgGenericoTetf).
    std::function<std::unique_ptr<TAnimalTetfDg>()> NovoAnimalDgGenerico;
};

TChamadas &Chamadas();

// Fills the TETF lot operations window's diagnosis entries (the opening of DG1..DG4
// and their work forms). Called at start-up.
void Registrar();

} // namespace ChamadasDgTetf
