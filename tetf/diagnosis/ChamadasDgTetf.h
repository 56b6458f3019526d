#pragma once

#include <functional>
#include <memory>

class QWidget;
class TAnimalTetfDg;
struct TRecordAnimalTetfDg;

// Where the TETF diagnosis windows reach what other parts of the TETF diagnosis make,
// and where the TETF lot operations window's diagnosis buttons are filled. An entry
// left empty is not part of the program yet: its key or button does nothing and
// changes nothing.
namespace ChamadasDgTetf {

struct TChamadas
{
    // F2 of a diagnosis form: TfrmAlteracaoDadosAnimalDgTetf owned by dono,
    // CarregarAnimal(Registro), Operacao (16..19, 23), shown modally. Returns its modal
    // result; after OK Registro holds the corrected number, chip and breed.
    std::function<int(QWidget *dono, TRecordAnimalTetfDg &Registro, int Operacao)> AlterarDadosAnimal;
    // The record class of the generic diagnosis of a merged lot (TAnimalDgGenericoTetf).
    std::function<std::unique_ptr<TAnimalTetfDg>()> NovoAnimalDgGenerico;
};

TChamadas &Chamadas();

// Fills the TETF lot operations window's diagnosis entries (the opening of DG1..DG4
// and their work forms). Called at start-up.
void Registrar();

} // namespace ChamadasDgTetf
