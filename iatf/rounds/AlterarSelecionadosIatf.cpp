/*
 * Builds the IATF bulk-change dialog on top of the round bulk-change base. It adds controls for
 * batch, inseminator, cyclicity and chute exit, lays them out together with the base's own
 * controls, and turns the user's choices into a TRecordUpdateSelecionadosIatf. PreencherRegistro
 * fills Registro from the widgets. Executar then passes Registro, the selected animal ids and
 * TipoIatf to TUpdateSelecionadosIatf. Changing the bull clears the chosen batch and lifts the
 * filter on the batch list.
 */
#include "iatf/rounds/AlterarSelecionadosIatf.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
// Builds a fixed-item combo with index -1, so nothing counts as chosen until the user picks an
// item.
QComboBox *lista(QWidget *parent, const char *nome, const QStringList &itens)
{
    auto *cb = CriarControle<QComboBox>(parent, nome);
    cb->addItems(itens);
    cb->setCurrentIndex(-1);
    return cb;
}

// Returns -1 unless the box is checked and an item is picked. For example, a checked box with "2 -
// Não" selected gives 2, and an unchecked box gives -1 whatever the combo shows.
qint32 indice(const QCheckBox *chk, const QComboBox *cb)
{
    return chk->isChecked() && cb->currentIndex() >= 0 ? cb->currentIndex() : -1;
}
} // namespace

TfrmAlterarSelecionadosIatf::TfrmAlterarSelecionadosIatf(QWidget *parent)
    : TfrmAlterarSelecionadosRodada("frmAlterarSelecionadosIatf", "DescongeladorSemen",
                                    QStringLiteral("Descongelador Sêmen"), parent)
{
    // Key and display are both "partida", so the batch is identified by its own text rather than
    // by a numeric id.
    cbPartidasTouro = CriarLookup(this, "cbPartidasTouro", dmCombos->tbComboPartidas, QStringLiteral("partida"),
                                  QStringLiteral("partida"), QString());
    cbPartidasTouro->SetEmptyText(QStringLiteral("Não Informado"));
    chkPartidasTouro = caixa("chkPartidasTouro", QStringLiteral("Partida:"), cbPartidasTouro, true);
    cbInseminadores =
        CriarLookup(this, "cbInseminadores", dmCombos->tbComboInseminadores, QStringLiteral("nome_inseminador"));
    cbInseminadores->SetEmptyText(QStringLiteral("Não Informado"));
    // The inseminator lookup gets only a label and no check box, so PreencherRegistro copies its
    // key without a gating check.
    m_rotulos.insert(cbInseminadores, QStringLiteral("Inseminador:"));
    cbCiclicidade = lista(this, "cbCiclicidade",
                          {QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")});
    chkCiclicidade = caixa("chkCiclicidade", QStringLiteral("Ciclicidade:"), cbCiclicidade);
    cbTipoSaidaBrete = lista(this, "cbTipoSaidaBrete",
                             {QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Andando"),
                              QStringLiteral("2 - Marchando"), QStringLiteral("3 - Correndo")});
    chkTipoSaidaBrete = caixa("chkTipoSaidaBrete", QStringLiteral("Tipo Saída Brete"), cbTipoSaidaBrete);
    Montar(QList<QWidget *>{cbRacas, cbCategoriasParto, cbTouros, cbPartidasTouro, cbInseminadores, cbTecnicos, cbExperimentos,
            cbTratamentos, cbStatusImplante, cbCiclicidade, cbTipoSaidaBrete, rgDescongelador, rgPresencaBezerro,
            rgVacinaReprodutiva, rgUsoImplante});
    // The batch list follows the bull.
    ConnectGuarded(cbTouros, &DbLookupCombo::Change, this, [this] {
        // The old batch may not belong to the new bull, so it is cleared and the batch list is
        // unfiltered again.
        cbPartidasTouro->ClearValue();
        dmCombos->tbComboPartidas->SetFiltered(false);
    });
}

QList<SqlDataSet *> TfrmAlterarSelecionadosIatf::listas() const
{
    return TfrmAlterarSelecionadosRodada::listas() + QList<SqlDataSet *>{dmCombos->tbComboPartidas,
                                                                         dmCombos->tbComboInseminadores};
}

void TfrmAlterarSelecionadosIatf::PreencherRegistro()
{
    // Starts from UpdateSelecionadosIatfVazio, so any field not assigned below keeps its empty
    // value.
    Registro = UpdateSelecionadosIatfVazio;
    if (chkRaca->isChecked())
        Registro.id_raca = cbRacas->KeyValueInt();
    if (chkCategoriaPartos->isChecked())
        Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    // These lookups have no check box of their own, so their current key is copied as it stands.
    Registro.id_touro = cbTouros->KeyValueInt();
    Registro.id_inseminador = cbInseminadores->KeyValueInt();
    Registro.id_tecnico = cbTecnicos->KeyValueInt();
    Registro.id_experimento = cbExperimentos->KeyValueInt();
    Registro.id_tratamento = cbTratamentos->KeyValueInt();
    // The batch is taken only when its box is checked and a value is chosen. It is trimmed and cut
    // to 20 characters.
    if (chkPartidasTouro->isChecked() && cbPartidasTouro->HasValue())
        Registro.partida_touro = cbPartidasTouro->DisplayValue().trimmed().left(20);
    Registro.status_implante = StatusImplante();
    Registro.ciclicidade = indice(chkCiclicidade, cbCiclicidade);
    Registro.tipo_saida_brete = indice(chkTipoSaidaBrete, cbTipoSaidaBrete);
    Registro.descongelador_semen = SimNao(chkDescongelador, rgDescongelador);
    Registro.presenca_bezerro = SimNao(chkPresencaBezerro, rgPresencaBezerro);
    Registro.vacina_reprodutiva = SimNao(chkVacinaReprodutiva, rgVacinaReprodutiva);
    Registro.uso_implante = Item(chkUsoImplante, rgUsoImplante);
}

void TfrmAlterarSelecionadosIatf::Executar()
{
    // Copies the dialog's state into a fresh updater and runs it. Registro must already have been
    // filled by PreencherRegistro.
    TUpdateSelecionadosIatf update;
    update.IdsAnimais = IdsAnimais;
    update.TipoIatf = TipoIatf;
    update.Registro = Registro;
    update.Executar();
}
