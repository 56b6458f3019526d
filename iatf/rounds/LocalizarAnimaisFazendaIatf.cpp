/*
 * Sets up the farm-wide IATF animal look-up from one fixed search description; Abrir hands the lot
 * row to the shared opener, which builds this window type.
 */
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"

namespace {
const BuscaAnimaisRodada kBuscaFazendaIatf{"frmLocalizarAnimaisFazendaIatf", "view_busca_animais_fazenda_iatf",
                                           "numero_animal", "tbBuscaAnimais", "", "", {}};
} // namespace

TfrmLocalizarAnimaisFazendaIatf::TfrmLocalizarAnimaisFazendaIatf(QWidget *parent)
    : TfrmLocalizarAnimaisFazenda(kBuscaFazendaIatf, parent)
{
}

void TfrmLocalizarAnimaisFazendaIatf::Abrir(QWidget *owner, const TFields &Lote)
{
    AbrirLocalizarAnimaisFazenda<TfrmLocalizarAnimaisFazendaIatf>(owner, Lote);
}
