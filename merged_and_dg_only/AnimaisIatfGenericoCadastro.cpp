/*
 * Adapts the shared IATF round animal form to the generic rows of a merged lot. It adds a
 * read-only round field and a choice of member lot. MostrarDestino shows the lot and round of the
 * chosen candidate. Before saving, CompletarRegistro writes the merged lot into the record, and
 * the round too for a new row. The member lot list is reloaded for the current merged lot each
 * time the form is shown.
 */
#include "merged_and_dg_only/AnimaisIatfGenericoCadastro.h"

#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "merged_and_dg_only/AnimalIatfGenerico.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace CamposAnimalIatf;

namespace {
// Passes the base form the search view and the two column names it uses for this round.
const RodadaAnimaisIatf kRodadaAnimaisIatfGenerico{
    0,    OrigemBuscaAnimal::DgAnterior, "view_busca_animais_iatf_generico", tiIatfGenerico, true, false, true, false,
    "id_lote_mesclado", "dg_anterior"};
} // namespace

TfrmAnimaisIatfGenericoCadastro::TfrmAnimaisIatfGenericoCadastro(QWidget *parent)
    : TfrmAnimaisIatfRodadaCadastro(kRodadaAnimaisIatfGenerico, parent)
{
    setObjectName(QStringLiteral("frmAnimaisIatfGenericoCadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - IATF - Lote Mesclado"));
    edBuscaAnimal->setMaxLength(30);

    // Lists only the member lots of the merged lot bound as ip_lote_mesclado.
    tbListaLotes = CriarConsulta(this, "tbListaLotes",
                                 QStringLiteral("SELECT id, nome_lote FROM tb_lotes_iatf\n"
                                                "WHERE id_lote_mesclado = :ip_lote_mesclado;"));
    gbLoteDestino = CriarControle<QGroupBox>(this, "gbLoteDestino", QStringLiteral("Lote Destino:"));
    cbListaLotes = CriarLookup(gbLoteDestino, "cbListaLotes", tbListaLotes, QStringLiteral("nome_lote"));
    cbListaLotes->setFocusPolicy(Qt::ClickFocus);
    (new QHBoxLayout(gbLoteDestino))->addWidget(cbListaLotes);
    gbOperacao = CriarControle<QGroupBox>(this, "gbOperacao", QStringLiteral("Operação:"));
    edOperacao = CriarControle<QLineEdit>(gbOperacao, "edOperacao");
    edOperacao->setAlignment(Qt::AlignCenter);
    // The round is shown, never typed: it comes from the chosen candidate or from the stored row.
    somenteLeitura(edOperacao, true);
    edOperacao->setFocusPolicy(Qt::NoFocus);
    (new QHBoxLayout(gbOperacao))->addWidget(edOperacao);

    auto *destino = new QHBoxLayout;
    destino->addWidget(gbLoteDestino, 3);
    destino->addWidget(gbOperacao, 1);
    // The destination row goes directly under the origin choice; a base layout that is not a
    // vertical box gets no destination row.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->insertLayout(lay->indexOf(rgOrigemAnimal) + 1, destino);
}

std::unique_ptr<TAnimalIatfRodada> TfrmAnimaisIatfGenericoCadastro::NovoAnimal() const
{
    return std::make_unique<TAnimalIatfGenerico>();
}

void TfrmAnimaisIatfGenericoCadastro::FormShow()
{
    // The lot choice starts locked, and the list is refreshed for the current merged lot before
    // the base form loads anything.
    gbLoteDestino->setEnabled(false);
    tbListaLotes->Close();
    tbListaLotes->SetParam(QStringLiteral("ip_lote_mesclado"), IdLoteMesclado);
    tbListaLotes->Open();
    cbListaLotes->ClearValue();
    TfrmAnimaisIatfRodadaCadastro::FormShow();
    // Only mode 1 shows a stored row's lot and round; CompletarRegistro treats mode 0 as a new
    // row.
    if (Modo != 1)
        return;
    cbListaLotes->SetKeyValue(qint64(Registro.id_lote));
    edOperacao->setText(Registro.tipo_iatf);
    // An animal that came from the web service keeps the identification it has there.
    if (IdAnimal > 0)
        for (QWidget *w : {static_cast<QWidget *>(edNumeroAnimal), static_cast<QWidget *>(cbRacas),
                           static_cast<QWidget *>(cbCategoriasParto)})
            somenteLeitura(w, true);
}

void TfrmAnimaisIatfGenericoCadastro::FormClose()
{
    TfrmAnimaisIatfRodadaCadastro::FormClose();
    tbListaLotes->Close();
}

void TfrmAnimaisIatfGenericoCadastro::CompletarRegistro(TRecordAnimalIatf &r)
{
    // Every save carries the merged lot, whether the row is new or changed.
    r.id_lote_mesclado = IdLoteMesclado;
    // A change never moves the row: its lot and round stay the loaded ones.
    if (Modo == 0)
        r.tipo_iatf = edOperacao->text();
}

void TfrmAnimaisIatfGenericoCadastro::MostrarDestino(const SqlDataSet *candidato, bool novo)
{
    // With no candidate the round field is emptied, so RodadaDoAnimal then returns an empty round.
    edOperacao->setText(candidato ? candidato->FieldByName(QStringLiteral("tipo_iatf")).AsString() : QString());
    if (candidato)
        cbListaLotes->SetKeyValue(qint64(candidato->FieldByName(QStringLiteral("id_lote")).AsInteger()));
    // The member lot of a new animal typed one after another stays chosen.
    else if (!(novo && rgOrigemAnimal->ItemIndex() == 1))
        cbListaLotes->ClearValue();
    // The lot is chosen by hand only for a new animal with no candidate; a candidate fixes it.
    gbLoteDestino->setEnabled(!candidato && novo);
}

QString TfrmAnimaisIatfGenericoCadastro::RodadaDoAnimal() const { return edOperacao->text(); }
