/*
 * Gives the shared list of animals without origin the merged-lot settings: the merged flag, its
 * own window name and title, and an 80-wide event column.
 */
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"

namespace {
const TipoListaSemOrigem kListaMesclado{true, "frmListaAnimaisSemOrigemIatfMesclado",
                                        "Animais Sem Origem - Lote Mesclado", 80};
} // namespace

TfrmListaAnimaisSemOrigemIatfMesclado::TfrmListaAnimaisSemOrigemIatfMesclado(QWidget *parent)
    : TfrmListaAnimaisSemOrigemBase(kListaMesclado, parent)
{
}
