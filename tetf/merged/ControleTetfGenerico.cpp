/*
 * Sets up the work window of a merged lot's generic TETF. The grid columns, window sizes and the
 * bulk-change round at phase 21 go to TfrmControleGenerico. This class only opens the animal
 * window for a new or changed recipient.
 */
#include "tetf/merged/ControleTetfGenerico.h"

#include "tetf/merged/AnimaisTetfGenericoCadastro.h"
#include "tetf/merged/TetfGenerico.h"
#include "tetf/rounds/AcoesRodadaTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"

namespace {
// The member lot of each recipient first; new, change and the farm search untick.
const TipoControleRodada kControleTetfGenerico = {
    "Tetf",
    {
        {"ID Lote", "id_lote", 80, Qt::AlignCenter},
        {"Nº Receptora", "numero_receptora", 120, Qt::AlignCenter},
        {"Transferência", "data_transferencia", 90, Qt::AlignCenter},
        {"Ecc", "ecc", 65, Qt::AlignRight | Qt::AlignVCenter, "###,##0.00"},
        {"Raça", "nome_raca", 130},
        {"Categ Partos", "nome_categoria", 140},
        {"Doadora", "nome_doadora", 150},
        {"RGD", "rgd", 90, Qt::AlignCenter},
        {"Touro", "nome_touro", 130},
        {"Observação", "obs_tetf", 205},
    },
    50,
    1280,
    405,
    false,
    true,
    nullptr,
    nullptr,
    kFilaTetf,
    &kJanelasTetf,
};

// Phase 21 for the bulk change, protocol table 4 (the member lots' generic protocols).
const RodadaControle kRodadaTetfGenerico{0, "tb_tetf_generico", "view_lista_tetf_generico", "tb_protocolos_tetf_generico",
                                     21, 4, "id_lote_mesclado", false};
} // namespace

TfrmControleTetfGenerico::TfrmControleTetfGenerico(QWidget *parent)
    : TfrmControleGenerico(kGenericoTetf, kControleTetfGenerico, kRodadaTetfGenerico, parent)
{
}

// Opens the merged-lot animal window modally: edicao 1 loads idAnimal, and any other value starts
// a new recipient. AoGravar refreshes this grid after every save, including each of several
// inserts made before the window is closed.
void TfrmControleTetfGenerico::AbrirAnimal(int edicao, qint32 idAnimal)
{
    TfrmAnimaisTetfGenericoCadastro frm(this);
    frm.Edicao = edicao;
    if (edicao == 1)
        frm.IdAnimal = idAnimal;
    // Must be set before ShowModal, because the animal window's FormShow opens the destination
    // lists from it.
    frm.IdLoteMesclado = IdLoteMesclado;
    frm.AoGravar = [this] { AtualizarGrade(); };
    frm.ShowModal();
}
