/*
 * Supplies the IATF variant of the diagnosis work form. It defines a table of five rounds, each
 * pairing a round number with its round code and its list and count views. It also defines four
 * window openers, which it hands to TfrmControleDg through kControleDgIatf. Each opener copies the
 * owner form's lot, date, technician, inventory flag and current round into a child form and shows
 * that form modally.
 */
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/Iatf.h"

#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/LoteDgIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"

#include <memory>

// Round n sits at index n-1 and its code is n+6, so DG1 is 7 and DG5 is 11. These are the same
// codes kRodadasEdicaoDg gives each round.
const RodadaDg kRodadasDgIatf[5] = {
    {1, 7, "view_lista_dg1", "view_count_diag_dg1"},  {2, 8, "view_lista_dg2", "view_count_diag_dg2"},
    {3, 9, "view_lista_dg3", "view_count_diag_dg3"},  {4, 10, "view_lista_dg4", "view_count_diag_dg4"},
    {5, 11, "view_lista_dg5", "view_count_diag_dg5"},
};

namespace {
void localizarAnimalIatf(TfrmControleDg &dono)
{
    TfrmLocalizarAnimaisDgIatf frm(&dono);
    frm.InventarioDg = dono.Inventarios.InventarioDg;
    frm.IdLote = dono.IdLote;
    frm.TipoDg = dono.Rodada().tipoDg;
    frm.DataDg = dono.DataDg;
    frm.IdTecnico = dono.IdTecnico;
    frm.ShowModal();
}

void abrirDiagnosticoIatf(TfrmControleDg &dono, qint32 idAnimal, TDateTime dataDg)
{
    // CriarEdicaoDgIatf picks the numbered form class from the owner's round number. The
    // unique_ptr deletes the form once its modal run returns.
    const std::unique_ptr<TfrmEdicaoDgIatf> frm = CriarEdicaoDgIatf(dono.Rodada().numero, &dono);
    frm->InventarioDg = dono.Inventarios.InventarioDg;
    frm->IdAnimal = idAnimal;
    frm->IdLote = dono.IdLote;
    frm->DataDg = dataDg;
    frm->IdTecnico = dono.IdTecnico;
    frm->ShowModal();
}

void localizarAnimaisFazendaIatf(TfrmControleDg &dono) { TfrmLocalizarAnimaisFazendaIatf::Abrir(&dono, dono.DadosLote); }

void animaisSemOrigemIatf(TfrmControleDg &dono)
{
    TfrmListaAnimaisSemOrigemIatf frm(&dono);
    frm.IdLote = dono.IdLote;
    frm.DataDg = dono.DataDg;
    frm.TipoDg = dono.Rodada().tipoDg;
    frm.CarregarLote(dono.DadosLote);
    frm.ShowModal();
}

const JanelasControleDg kJanelasDgIatf = {localizarAnimalIatf, abrirDiagnosticoIatf, localizarAnimaisFazendaIatf,
                                          animaisSemOrigemIatf};
} // namespace

const TipoControleDg kControleDgIatf = {kLoteDgIatf, true, kJanelasDgIatf};
