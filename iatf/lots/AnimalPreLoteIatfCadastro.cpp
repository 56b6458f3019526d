/*
 * The IATF pre-lot animal window: the shared pre-lot animal form on kPreLoteIatf.
 */
#include "iatf/lots/AnimalPreLoteIatfCadastro.h"

TfrmAnimalPreLoteIatfCadastro::TfrmAnimalPreLoteIatfCadastro(QWidget *parent)
    : TCadastroAnimalPreLote(kPreLoteIatf, parent)
{
}
