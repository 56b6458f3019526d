/*
 * The generic IATF work window of a merged lot. It fills the round window with the generic round's
 * description, shows each record's member lot first, and adds a button that exports the records to
 * the member lots after a confirmation. It opens the generic record form for adding or editing,
 * and removes a record's exported copy before the record is deleted. Every close shows a notice
 * and then exports.
 */
#include "merged_and_dg_only/ControleIatfGenerico.h"

#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "merged_and_dg_only/AnimaisIatfGenericoCadastro.h"
#include "merged_and_dg_only/ExportadorIatfGenerico.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The generic round's record table, list view and protocol table, keyed by id_lote_mesclado rather
// than a plain lot id.
const RodadaIatf kRodadaIatfGenerico{0,  "tb_iatf_generico",      "view_lista_iatf_generico", "tb_protocolos_iatf_generico",
                                     tiIatfGenerico, ProtocoloIatfGenerico, "id_lote_mesclado", false};
} // namespace

TfrmControleIatfGenerico::TfrmControleIatfGenerico(QWidget *parent)
    : TfrmControleIatfRodada(kRodadaIatfGenerico, parent)
{
    setObjectName(QStringLiteral("frmControleIatfGenerico"));
    setWindowTitle(QStringLiteral("IATF - Lote Mesclado"));
    tbListaAnimais->setObjectName(QStringLiteral("tbListaAnimaisIatfGenerico"));
    gbDadosLote->setTitle(QStringLiteral("Lote Mesclado:"));

    // The member lot of each record comes first.
    GridAnimais->ClearColumns();
    GridAnimais->SetTickColumn(QStringLiteral("id_animal"), QStringLiteral("[ ]"), 50);
    GridAnimais->AddColumn(QStringLiteral("ID Lote"), QStringLiteral("id_lote"), 80, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 120, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Inseminação"), QStringLiteral("data_inseminacao"), 90, Qt::AlignCenter);
    // The picture shows two decimals with thousands grouping.
    GridAnimais->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc"), 65, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("###,##0.00"));
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 130);
    GridAnimais->AddColumn(QStringLiteral("Touro"), QStringLiteral("nome_touro"), 130);
    GridAnimais->AddColumn(QStringLiteral("Partida"), QStringLiteral("partida_touro"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Categ Partos"), QStringLiteral("nome_categoria"), 140);
    GridAnimais->AddColumn(QStringLiteral("Inseminador"), QStringLiteral("nome_inseminador"), 150);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs_iatf"), 205);

    btnAtualizarLotes = CriarBotao(this, "btnAtualizarLotes", QStringLiteral("Atualizar IATF p/ Lotes"));
    // The button is placed only when the window's layout is a QVBoxLayout; otherwise it is just a
    // child of the window.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->addWidget(btnAtualizarLotes, 0, Qt::AlignRight);
    ConnectGuarded(btnAtualizarLotes, &QPushButton::clicked, this, [this](bool) { btnAtualizarLotesClick(); });
    resize(1280, 405);
}

// Mode 1 edits the record with the id given; any other mode gets the IATF inventory instead. In
// both cases the form receives the merged lot and the lot data before it opens modally.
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

void TfrmControleIatfGenerico::AntesDeExcluir(qint32 idAnimal)
{
    TZeosQuery query;
    query.SQL = QStringLiteral("SELECT id_lote, tipo_iatf FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;")
                    .arg(idAnimal);
    query.Open();
    // A record that no longer exists leaves nothing to remove.
    if (query.IsEmpty())
        return;
    const qint32 idLote = query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    const QString tipoIatf = query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
    query.Close();
    const QString tabela = TExportadorIatfGenerico::TabelaEtapa(tipoIatf);
    // A round outside IATF1..IATF5 has no round table, so there is no copy to look for.
    if (tabela.isEmpty())
        return;
    // A candidate of IATF1 was gathered from its lot's own IATF1 row (a pre-lot's
    // animal): that row is the lot's, not a copy, and stays.
    query.SQL = QStringLiteral("SELECT id_animal FROM tb_animais_iatf_generico WHERE id_animal = %1 AND tipo_iatf = 'IATF1' "
                               "LIMIT 1;")
                    .arg(idAnimal);
    // Because && short-circuits, the candidate lookup runs only for IATF1 records.
    if (tipoIatf == QLatin1String("IATF1") && query.Count() > 0)
        return;
    // Both the check and the delete match on animal and member lot, so a round row of the same
    // animal under another lot is left alone.
    const QString daCopia = QStringLiteral("FROM %1 WHERE id_animal = %2 AND id_lote = %3").arg(tabela).arg(idAnimal).arg(idLote);
    query.SQL = QStringLiteral("SELECT id_animal ") + daCopia + QStringLiteral(" LIMIT 1;");
    if (query.Count() == 0)
        return;
    // The member lot's round is queued before its row is deleted.
    RegistrarUploadPendente(TFilaUpload::Iatf, idLote, tipoIatf);
    query.SQL = QStringLiteral("DELETE ") + daCopia + QLatin1Char(';');
    query.ExecSQL();
}

void TfrmControleIatfGenerico::btnAtualizarLotesClick()
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a atualização das IATFs para os lotes?")))
        return;
    Exportar();
}

// Every way of closing writes the records into the member lots first; a failed
// export is reported and does not keep the window open.
bool TfrmControleIatfGenerico::FormCloseQuery()
{
    // The notice appears on every close, even when nothing changed, and the export follows it.
    Dialogs::MessageDlg(QStringLiteral("É necessário atualizar as IATFs para os lotes."), QStringLiteral("Aviso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    Exportar();
    return true;
}

void TfrmControleIatfGenerico::Exportar()
{
    // A new exporter is built for each run. Only Exception errors are caught and shown here; any
    // other error passes to the caller.
    try {
        TExportadorIatfGenerico exportador;
        exportador.IdLoteMesclado = IdLoteMesclado;
        exportador.Executar();
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na atualização dos dados\r\r") + e.Message());
    }
}
