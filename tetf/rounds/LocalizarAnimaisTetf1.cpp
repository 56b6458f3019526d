/*
 * Configures the shared round search for TETF1 lots, with the btnTetf button captioned TETF, and
 * opens a chosen recipient in the TETF1 animal window. AbrirLocalizarAnimaisTetf1 sets the lot id,
 * lot row and save callback before the modal show, so AbrirAnimal can pass them on.
 */
#include "tetf/rounds/LocalizarAnimaisTetf1.h"

#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"

namespace {
const BuscaAnimaisRodada kBuscaTetf1{"frmLocalizarAnimaisTetf1",
                                     "view_busca_animais_tetf1",
                                     "numero_receptora",
                                     "tbBuscaAnimaisTetf1",
                                     "btnTetf",
                                     "TETF",
                                     {{"Nº Animal", "numero_receptora", 160, Qt::AlignCenter},
                                      {"Nº Chip", "numero_chip", 155, Qt::AlignCenter},
                                      {"Raça", "nome_raca", 170},
                                      {"Categoria Partos", "nome_categoria", 182}}};
} // namespace

TfrmLocalizarAnimaisTetf1::TfrmLocalizarAnimaisTetf1(QWidget *parent) : TfrmLocalizarAnimaisRodada(kBuscaTetf1, parent) {}

void TfrmLocalizarAnimaisTetf1::AbrirAnimal(qint32 idAnimal)
{
    // Passes the lot row and AoGravar through, so a save in the animal window can reach the
    // caller's refresh.
    AbrirAnimalTetf(1, this, 1, IdLote, idAnimal, DadosLote, AoGravar, 1);
}

void AbrirLocalizarAnimaisTetf1(QWidget *dono, qint32 idLote, const TFields &lote, const std::function<void()> &aoGravar)
{
    // The window lives on the stack, and the caller gets no result back.
    TfrmLocalizarAnimaisTetf1 frm(dono);
    frm.IdLote = idLote;
    frm.DadosLote = lote;
    frm.AoGravar = aoGravar;
    frm.ShowModal();
}
