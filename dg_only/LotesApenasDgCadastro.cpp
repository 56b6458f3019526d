/*
 * Enters or changes a diagnosis-only lot. The opener sets Operacao, IdLote and, for a new lot,
 * IdEstacaoPadrao before ShowModal; FormShow then either loads the lot into the controls or
 * proposes the default season. Gravar copies the controls into Registro and passes it to
 * TLotesApenasDg to insert or update. An exception from reading, validating or writing is shown
 * and keeps the dialog open; success closes it with mrOk, and after an insert Registro.id holds
 * the new id.
 */
#include "dg_only/LotesApenasDgCadastro.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmLotesApenasDgCadastro::TfrmLotesApenasDgCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLotesApenasDgCadastro"));
    setWindowTitle(QStringLiteral("Lote Apenas DG"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->dsComboFazendas, QStringLiteral("nome_fazenda"));
    cbEstacoesMonta =
        CriarLookup(this, "cbEstacoesMonta", dmCombos->dsComboEstacoesMonta, QStringLiteral("nome_estacao"));
    edNomeLote = CriarControle<UpperEdit>(this, "edNomeLote");
    // PreencherRegistro cuts the name to the same limit as well.
    edNomeLote->setMaxLength(TRecordLoteApenasDg::MaxNomeLote);
    edQtdAnimais = CriarControle<DigitsEdit>(this, "edQtdAnimais");
    edQtdAnimais->setMaxLength(10);
    edQtdAnimais->setAlignment(Qt::AlignCenter);
    cbExperimentos =
        CriarLookup(this, "cbExperimentos", dmCombos->dsComboExperimentos, QStringLiteral("nome_experimento"));
    // Shown while no experiment is chosen, which reaches the record as 0.
    cbExperimentos->SetEmptyText(QStringLiteral("Não Informado"));
    cbTratamentos =
        CriarLookup(this, "cbTratamentos", dmCombos->dsComboTratamentos, QStringLiteral("nome_tratamento"));
    cbTratamentos->SetEmptyText(QStringLiteral("Não Informado"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Fazenda:"), cbFazendas);
    dados->addRow(QStringLiteral("Estação:"), cbEstacoesMonta);
    dados->addRow(QStringLiteral("Descrição do Lote:"), edNomeLote);
    dados->addRow(QStringLiteral("Qtd. Animais:"), edQtdAnimais);
    dados->addRow(QStringLiteral("Experimento:"), cbExperimentos);
    dados->addRow(QStringLiteral("Tratamento:"), cbTratamentos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addLayout(botoes);
    resize(520, 260);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] { cbExperimentosChange(); });
}

void TfrmLotesApenasDgCadastro::FormShow()
{
    // Any Operacao other than 1, including 0, is treated as a new lot here.
    if (Operacao == 1) {
        CarregarRegistro();
    } else {
        // A season the list does not hold (the settings' -1) proposes none.
        cbEstacoesMonta->ProposeKeyValue(IdEstacaoPadrao);
    }
}

// The treatments listed follow the experiment: the one chosen before no longer belongs.
void TfrmLotesApenasDgCadastro::cbExperimentosChange() { cbTratamentos->ClearValue(); }

void TfrmLotesApenasDgCadastro::btnGravarClick()
{
    // Any other Operacao makes Gravar do nothing, leaving the dialog open.
    if (Operacao == 0)
        Inserir();
    else if (Operacao == 1)
        Alterar();
}

void TfrmLotesApenasDgCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmLotesApenasDgCadastro::Inserir()
{
    try {
        PreencherRegistro();
        // A new store for each save, so its query lives only for this call.
        TLotesApenasDg lotes;
        lotes.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    // Reached only when nothing was raised.
    SetModalResult(mrOk);
}

void TfrmLotesApenasDgCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TLotesApenasDg lotes;
        lotes.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmLotesApenasDgCadastro::PreencherRegistro()
{
    // Reset to empty so nothing from an earlier load carries over; for a new lot id stays 0 until
    // Inserir fills it.
    Registro = LoteApenasDgVazio;
    if (Operacao == 1)
        Registro.id = IdLote;
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_estacao_monta = cbEstacoesMonta->KeyValueInt();
    // A name of only spaces becomes empty and fails validation; "  LOTE A " is saved as "LOTE A".
    Registro.nome_lote = edNomeLote->text().trimmed().left(TRecordLoteApenasDg::MaxNomeLote);
    // Called inside the callers' try, so an Exception raised while reading the count is shown as
    // the save error.
    Registro.qtd_animais = edQtdAnimais->Inteiro(QStringLiteral("Qtd. Animais"));
    Registro.id_experimento = cbExperimentos->KeyValueInt();
    Registro.id_tratamento = cbTratamentos->KeyValueInt();
}

void TfrmLotesApenasDgCadastro::CarregarRegistro()
{
    {
        // Scoped so the store and its query are gone before the controls are filled.
        TLotesApenasDg lotes;
        Registro = lotes.Carregar(IdLote);
    }
    // A zero id leaves the combo unset instead of looking up key 0.
    if (Registro.id_fazenda > 0)
        cbFazendas->SetKeyValue(qint64(Registro.id_fazenda));
    if (Registro.id_estacao_monta > 0)
        cbEstacoesMonta->SetKeyValue(qint64(Registro.id_estacao_monta));
    if (Registro.qtd_animais > 0)
        edQtdAnimais->setText(QString::number(Registro.qtd_animais));
    // The treatment after the experiment, whose choice moves the treatment list.
    if (Registro.id_experimento > 0)
        cbExperimentos->SetKeyValue(qint64(Registro.id_experimento));
    if (Registro.id_tratamento > 0)
        cbTratamentos->SetKeyValue(qint64(Registro.id_tratamento));
    // Set in every case, so a lot with no name shows an empty field.
    edNomeLote->setText(Registro.nome_lote);
}
