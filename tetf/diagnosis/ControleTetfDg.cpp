/*
 * Lists the four TETF diagnosis rounds and gives the shared diagnosis work form the TETF windows
 * it opens for the animal search, the diagnosis entry and the farm search.
 */
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/Tetf.h"

#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

// Each entry holds the round number, its code, and its list and count views;
// TfrmControleTetfDg1..4 take entries 0..3.
const RodadaDg kRodadasDgTetf[4] = {
    {1, 16, "view_lista_tedg1", "view_count_diag_tedg1"},
    {2, 17, "view_lista_tedg2", "view_count_diag_tedg2"},
    {3, 18, "view_lista_tedg3", "view_count_diag_tedg3"},
    {4, 19, "view_lista_tedg4", "view_count_diag_tedg4"},
};

namespace {
void localizarAnimal(TfrmControleDg &dono)
{
    TfrmLocalizarAnimaisDgTetf frm(&dono);
    frm.IdLote = dono.IdLote;
    // The round's code, 16 for DG1 through 19 for DG4.
    frm.Operacao = dono.Rodada().tipoDg;
    frm.IdTecnico = dono.IdTecnico;
    frm.ShowModal();
}

void abrirDiagnostico(TfrmControleDg &dono, qint32 idAnimal, TDateTime dataDg)
{
    // The entry form is picked by round number 1..4 and owned by the work form.
    AbrirEdicaoDgTetf(dono.Rodada().numero, &dono, dono.IdLote, idAnimal, dataDg, dono.IdTecnico);
}

void localizarAnimaisFazenda(TfrmControleDg &dono) { TfrmLocalizarAnimaisFazendaTetf::Abrir(&dono, dono.DadosLote); }

const JanelasControleDg kJanelasDgTetf = {localizarAnimal, abrirDiagnostico, localizarAnimaisFazenda, nullptr};
} // namespace

const TipoControleDg kControleDgTetf = {kLoteDgTetf, false, kJanelasDgTetf};
