/*
 * Work window of a merged lot's generic IATF. It is the shared generic control with the IATF round
 * descriptors, and its animal grid is rebuilt for IATF fields. New or changed records are edited
 * in the generic IATF animal window, which it opens modally with the merged lot and lot data.
 */
#include "iatf/merged/ControleIatfGenerico.h"

#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/merged/AnimaisIatfGenericoCadastro.h"
#include "iatf/merged/IatfGenerico.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "platform/DbGrid.h"

namespace {
// Rows live in tb_iatf_generico and are listed from view_lista_iatf_generico. Their protocol is in
// the generic protocol table, and they are tied to the lot by id_lote_mesclado.
const RodadaControle kRodadaIatfGenerico{0,  "tb_iatf_generico",      "view_lista_iatf_generico", "tb_protocolos_iatf_generico",
                                     tiIatfGenerico, ProtocoloIatfGenerico, "id_lote_mesclado", false};
} // namespace

// The grid columns the base window set are cleared and rebuilt. The tick column is keyed by
// id_animal, and the eleven columns add up to a width of 1250.
TfrmControleIatfGenerico::TfrmControleIatfGenerico(QWidget *parent)
    : TfrmControleGenerico(kGenericoIatf, kControleRodadaIatf, kRodadaIatfGenerico, parent)
{
    // The member lot of each record comes first.
    GridAnimais->ClearColumns();
    GridAnimais->SetTickColumn(QStringLiteral("id_animal"), QStringLiteral("[ ]"), 50);
    GridAnimais->AddColumn(QStringLiteral("ID Lote"), QStringLiteral("id_lote"), 80, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 120, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Inseminação"), QStringLiteral("data_inseminacao"), 90, Qt::AlignCenter);
    // ECC is right-aligned with two decimals, so 3.5 shows as 3.50.
    GridAnimais->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc"), 65, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("###,##0.00"));
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 130);
    GridAnimais->AddColumn(QStringLiteral("Touro"), QStringLiteral("nome_touro"), 130);
    GridAnimais->AddColumn(QStringLiteral("Partida"), QStringLiteral("partida_touro"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Categ Partos"), QStringLiteral("nome_categoria"), 140);
    GridAnimais->AddColumn(QStringLiteral("Inseminador"), QStringLiteral("nome_inseminador"), 150);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs_iatf"), 205);
}

// The window lives on the stack and runs modally. A change (1) passes the animal id; any other
// mode passes the IATF inventory setting instead. Both get the merged lot and lot data before
// ShowModal.
void TfrmControleIatfGenerico::AbrirAnimal(int operacao, qint32 idAnimal)
{
    TfrmAnimaisIatfGenericoCadastro frm(this);
    frm.Modo = operacao;
    if (operacao == 1)
        frm.IdAnimal = idAnimal;
    else
        frm.InventarioIatf = Inventarios.InventarioIatf;
    frm.IdLoteMesclado = IdLoteMesclado;
    frm.DefinirLote(DadosLote);
    frm.ShowModal();
}
