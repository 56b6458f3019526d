/*
 * Binds the shared pre-lot animal form to the TETF pre-lot kind.
 */
#include "tetf/lots/AnimalPreLoteTetfCadastro.h"

TfrmAnimalPreLoteTetfCadastro::TfrmAnimalPreLoteTetfCadastro(QWidget *parent)
    : TCadastroAnimalPreLote(kPreLoteTetf, parent)
{
}
