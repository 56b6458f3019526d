/*
 * Configures the shared farm search for TETF recipients: the search view, the key column and five
 * grid columns with widths. Abrir hands the opener's lot row to the shared template, which builds
 * and shows this window type.
 */
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

namespace {
// The button name and caption are empty here, where the TETF1 search fills them. The extra Lote
// column shows the lot each recipient stands in.
const BuscaAnimaisRodada kBuscaFazendaTetf{"frmLocalizarAnimaisFazendaTetf",
                                           "view_busca_animais_fazenda_tetf",
                                           "numero_receptora",
                                           "tbBuscaAnimais",
                                           "",
                                           "",
                                           {{"Nº Animal", "numero_receptora", 160, Qt::AlignCenter},
                                            {"Nº Chip", "numero_chip", 155, Qt::AlignCenter},
                                            {"Raça", "nome_raca", 170},
                                            {"Categ Partos", "nome_categoria", 182},
                                            {"Lote", "nome_lote", 227}}};
} // namespace

TfrmLocalizarAnimaisFazendaTetf::TfrmLocalizarAnimaisFazendaTetf(QWidget *parent)
    : TfrmLocalizarAnimaisFazenda(kBuscaFazendaTetf, parent)
{
}

void TfrmLocalizarAnimaisFazendaTetf::Abrir(QWidget *owner, const TFields &Lote)
{
    AbrirLocalizarAnimaisFazenda<TfrmLocalizarAnimaisFazendaTetf>(owner, Lote);
}
