/*
 * Lists an IATF pre-lot's animals through the shared pre-lot list, opening each animal in the IATF
 * pre-lot animal register.
 */
#include "iatf/lots/ControlePreLotesIatf.h"

#include "iatf/lots/AnimalPreLoteIatfCadastro.h"

TfrmControlePreLotesIatf::TfrmControlePreLotesIatf(QWidget *parent) : TfrmListaAnimaisPreLote(kPreLoteIatf, parent)
{
}

void TfrmControlePreLotesIatf::AbrirJanelaAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa)
{
    MostrarAnimal<TfrmAnimalPreLoteIatfCadastro>(operacao, idAnimal, idFazenda, idPessoa);
}
