/*
 * Builds the merged-lot variant of the transfer-round animal window. It reuses the round form with
 * phase 21 and the view of all member lots' candidates, and adds the TDestinoGenerico destination
 * picker to the top row. The destination lists are opened before the base FormShow and closed
 * after the base FormClose. A saved row takes the merged lot id and, only when new, the round
 * named in the operation box.
 */
#include "tetf/merged/AnimaisTetfGenericoCadastro.h"

#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "tetf/merged/AnimalTetfGenerico.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Phase 21: the generic transfer of a merged lot, for the discard.
const RodadaAnimaisTetf kRodadaAnimaisTetfGenerico{0, 21, "view_busca_animais_tetf_generico", "id_lote_mesclado",
                                                   "dg_anterior", false};
} // namespace

TfrmAnimaisTetfGenericoCadastro::TfrmAnimaisTetfGenericoCadastro(QWidget *parent)
    : TfrmAnimaisTetfRodadaCadastro(kRodadaAnimaisTetfGenerico, parent)
{
    setObjectName(QStringLiteral("frmAnimaisTetfGenericoCadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - TETF - Lote Mesclado"));
    // The destination joins the layout the base constructor named layoutTopo; if that layout is
    // not found, the destination is left out of the window.
    QHBoxLayout *destino = CriarDestino(this, "tb_lotes_tetf");
    if (auto *topo = findChild<QHBoxLayout *>(QStringLiteral("layoutTopo")))
        topo->addLayout(destino);
}

std::unique_ptr<TAnimalTetfRodada> TfrmAnimaisTetfGenericoCadastro::NovoAnimal() const
{
    return std::make_unique<TAnimalTetfGenerico>();
}

void TfrmAnimaisTetfGenericoCadastro::FormShow()
{
    AbrirDestino(IdLoteMesclado);
    TfrmAnimaisTetfRodadaCadastro::FormShow();
    // On a change, the loaded member lot and round are shown as the chosen destination.
    if (Edicao == 1)
        DestinoGravado(Registro.id_lote, Registro.tipo_tetf);
}

void TfrmAnimaisTetfGenericoCadastro::FormClose()
{
    TfrmAnimaisTetfRodadaCadastro::FormClose();
    FecharDestino();
}

// Runs last in LerCampos. It sets the merged lot and, on a new row, the first five characters of
// the operation text as the round, so "TETF3 - ..." gives "TETF3".
void TfrmAnimaisTetfGenericoCadastro::CompletarRegistro(TRecordAnimalTetf &r)
{
    r.id_lote_mesclado = IdLoteMesclado;
    // A change never moves the row: its lot and round stay the loaded ones.
    if (Edicao == 0)
        r.tipo_tetf = edOperacao->text().left(5);
}

void TfrmAnimaisTetfGenericoCadastro::MostrarDestino(const SqlDataSet *candidato, bool novo)
{
    // The member-lot choice is offered only for a new recipient entered as Novo Animal, not for
    // one found in the search.
    ExibirDestino(candidato, "tipo_tetf", novo, novo && NovoAnimalEscolhido());
}

QString TfrmAnimaisTetfGenericoCadastro::RodadaDoAnimal() const { return edOperacao->text(); }
