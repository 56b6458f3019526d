/*
 * Lists the recipients of one TETF pre-lot and opens each one in the TETF pre-lot animal form.
 */
#include "tetf/lots/ControlePreLotesTetf.h"

#include "tetf/lots/AnimalPreLoteTetfCadastro.h"

TfrmControlePreLotesTetf::TfrmControlePreLotesTetf(QWidget *parent) : TfrmListaAnimaisPreLote(kPreLoteTetf, parent)
{
}

void TfrmControlePreLotesTetf::AbrirJanelaAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa)
{
    MostrarAnimal<TfrmAnimalPreLoteTetfCadastro>(operacao, idAnimal, idFazenda, idPessoa);
}

void AbrirAnimaisPreLoteTetf(QWidget *dono, qint32 idPreLote, const TFields &linhaPreLote)
{
    // The window lives on the stack, so it is destroyed when the modal dialog returns.
    TfrmControlePreLotesTetf frm(dono);
    frm.IdPreLote = idPreLote;
    frm.CarregarLote(linhaPreLote);
    frm.ShowModal();
}
