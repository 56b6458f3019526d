/*
 * Window for one animal of a merged lot's generic IATF. It reuses the IATF round animal window and
 * adds a destination box under the origin choice, which holds the member lot. On show it fills
 * that box for the merged lot and, when changing, selects the stored lot and round. On save the
 * record gets the merged lot and, when new, the typed round. The animal's lot is whatever the box
 * holds.
 */
#include "iatf/merged/AnimaisIatfGenericoCadastro.h"

#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/merged/AnimalIatfGenerico.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace CamposAnimal;

namespace {
// Candidates come from view_busca_animais_iatf_generico, searched from the previous diagnosis, and
// are tied to the merged lot by id_lote_mesclado.
const RodadaAnimaisIatf kRodadaAnimaisIatfGenerico{
    0,    OrigemBuscaAnimal::DgAnterior, "view_busca_animais_iatf_generico", tiIatfGenerico, true, false, true,
    "id_lote_mesclado", "dg_anterior"};
} // namespace

TfrmAnimaisIatfGenericoCadastro::TfrmAnimaisIatfGenericoCadastro(QWidget *parent)
    : TfrmAnimaisIatfRodadaCadastro(kRodadaAnimaisIatfGenerico, parent)
{
    setObjectName(QStringLiteral("frmAnimaisIatfGenericoCadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - IATF - Lote Mesclado"));
    edBuscaAnimal->setMaxLength(30);
    rgOrigemAnimal->setColumns(1);
    // The destination row goes right under the origin radio group. With a layout other than
    // QVBoxLayout it is created but not placed.
    QHBoxLayout *destino = CriarDestino(this, "tb_lotes_iatf");
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->insertLayout(lay->indexOf(rgOrigemAnimal) + 1, destino);
}

std::unique_ptr<TAnimalIatfRodada> TfrmAnimaisIatfGenericoCadastro::NovoAnimal() const
{
    return std::make_unique<TAnimalIatfGenerico>();
}

// The destination list is opened before the base show runs. Only a change (Modo 1) then selects
// the saved member lot and round.
void TfrmAnimaisIatfGenericoCadastro::FormShow()
{
    AbrirDestino(IdLoteMesclado);
    TfrmAnimaisIatfRodadaCadastro::FormShow();
    if (Modo != 1)
        return;
    DestinoGravado(Registro.id_lote, Registro.tipo_iatf);
    // An animal that came from the web service keeps the identification it has there.
    if (IdAnimal > 0)
        for (QWidget *w : {static_cast<QWidget *>(edNumeroAnimal), static_cast<QWidget *>(cbRacas),
                           static_cast<QWidget *>(cbCategoriasParto)})
            somenteLeitura(w, true);
}

// The base window closes first, then the destination list is released.
void TfrmAnimaisIatfGenericoCadastro::FormClose()
{
    TfrmAnimaisIatfRodadaCadastro::FormClose();
    FecharDestino();
}

// Every saved record, new or changed, is stamped with the merged lot id.
void TfrmAnimaisIatfGenericoCadastro::CompletarRegistro(TRecordAnimalIatf &r)
{
    r.id_lote_mesclado = IdLoteMesclado;
    // A change never moves the row: its lot and round stay the loaded ones.
    if (Modo == 0)
        r.tipo_iatf = edOperacao->text();
}

// The destination shows the candidate's tipo_iatf. Its last flag is true only for a new record
// with origin option 1 selected.
void TfrmAnimaisIatfGenericoCadastro::MostrarDestino(const SqlDataSet *candidato, bool novo)
{
    ExibirDestino(candidato, "tipo_iatf", novo, novo && rgOrigemAnimal->ItemIndex() == 1);
}

// The animal's round is the text of the operation field.
QString TfrmAnimaisIatfGenericoCadastro::RodadaDoAnimal() const { return edOperacao->text(); }
