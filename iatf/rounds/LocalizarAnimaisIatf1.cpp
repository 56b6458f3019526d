/*
 * Configures the lot's IATF1 look-up from a fixed search description and opens a chosen animal in
 * the IATF1 animal form, passing on the context the work window set.
 */
#include "iatf/rounds/LocalizarAnimaisIatf1.h"

#include "iatf/rounds/AnimaisIatf1Cadastro.h"

namespace {
// Searches numero_animal in view_busca_animais_iatf1 and shows four grid columns.
const BuscaAnimaisRodada kBuscaIatf1{"frmLocalizarAnimaisIatf1",
                                     "view_busca_animais_iatf1",
                                     "numero_animal",
                                     "tbBuscaAnimaisIatf1",
                                     "btnIatf",
                                     "IATF",
                                     {{"Nº Animal", "numero_animal", 120},
                                      {"Nº Chip", "numero_chip", 160},
                                      {"Raça", "nome_raca", 150},
                                      {"Categoria Partos", "nome_categoria", 150}}};
} // namespace

TfrmLocalizarAnimaisIatf1::TfrmLocalizarAnimaisIatf1(QWidget *parent) : TfrmLocalizarAnimaisRodada(kBuscaIatf1, parent) {}

void TfrmLocalizarAnimaisIatf1::AbrirAnimal(qint32 idAnimal)
{
    // A local form: every context field is copied onto it before ShowModal, and it is destroyed
    // when this method returns.
    TfrmAnimaisIatf1Cadastro frm(this);
    frm.AbrirInventario = AbrirInventario;
    frm.Operacao = 1;
    frm.IdAnimal = idAnimal;
    frm.IdLote = IdLote;
    frm.DefinirLote(DadosLote);
    frm.IdFazenda = IdFazenda;
    frm.IdPessoa = IdPessoa;
    frm.FocarEcc = 1;
    frm.ShowModal();
}
