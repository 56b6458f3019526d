/*
 * Builds and runs the modal dialog that creates or changes a donor cow. FormShow opens the fazenda
 * and raça lists and, in Modo 1, CarregarDoadora fills the controls from the stored row. Gravar
 * rebuilds Registro from the controls and hands it to TDoadora, which validates and writes it. An
 * Exception shows an error and keeps the dialog open, while success closes it with mrOk. FormClose
 * closes the two lists FormShow opened.
 */
#include "breeding_stock/DoadorasCadastro.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDoadorasCadastro::TfrmDoadorasCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDoadorasCadastro"));
    setWindowTitle(QStringLiteral("Doadoras"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edNomeDoadora = CriarControle<UpperEdit>(this, "edNomeDoadora");
    // The lengths come from TRecordDoadora: 30 characters for the name and 20 for the RGD.
    edNomeDoadora->setMaxLength(TRecordDoadora::MaxNome);
    edNomeDoadora->setAlignment(Qt::AlignCenter);
    edRgd = CriarControle<UpperEdit>(this, "edRgd");
    edRgd->setMaxLength(TRecordDoadora::MaxRgd);
    edRgd->setAlignment(Qt::AlignCenter);
    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->dsComboFazendas, QStringLiteral("nome_fazenda"));
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->dsComboRacas, QStringLiteral("nome_raca"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Doadora:"), edNomeDoadora);
    dados->addRow(QStringLiteral("RGD:"), edRgd);
    dados->addRow(QStringLiteral("Fazenda"), cbFazendas);
    dados->addRow(QStringLiteral("Raça:"), cbRacas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addLayout(botoes);
    resize(460, 200);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmDoadorasCadastro::FormShow()
{
    // The window opens the lists it shows: whoever opened it may have none open.
    for (SqlDataSet *l : {dmCombos->tbComboFazendas, dmCombos->tbComboRacas}) {
        // Opened with this form passed in, matching the Close(this) calls in FormClose.
        l->Open(this);
        l->SetFiltered(false);
    }
    // Any Modo other than 1 shows empty controls.
    if (Modo == 1)
        CarregarDoadora();
    edNomeDoadora->setFocus();
}

void TfrmDoadorasCadastro::FormClose()
{
    dmCombos->tbComboFazendas->Close(this);
    dmCombos->tbComboRacas->Close(this);
}

void TfrmDoadorasCadastro::CarregarDoadora()
{
    {
        TDoadora doadora;
        Registro = doadora.Carregar(IdDoadora);
    }
    edNomeDoadora->setText(Registro.nome_doadora);
    edRgd->setText(Registro.rgd);
    // A fazenda or raça of 0 leaves its combo without a selection.
    if (Registro.id_fazenda > 0)
        cbFazendas->SetKeyValue(qint64(Registro.id_fazenda));
    if (Registro.id_raca > 0)
        cbRacas->SetKeyValue(qint64(Registro.id_raca));
}

void TfrmDoadorasCadastro::PreencherRegistro()
{
    const TRecordDoadora anterior = Registro;
    // Starting from DoadoraVazia discards loaded fields that the controls do not supply.
    Registro = DoadoraVazia;
    if (Modo == 1)
        Registro.id = IdDoadora;
    // Saving here always makes the donor active.
    Registro.ativo = 1;
    // TDoadora::Validar rejects a fazenda or raça of 0, so both must be chosen before the save
    // succeeds.
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_raca = cbRacas->KeyValueInt();
    Registro.nome_doadora = TextoDaCaixa(edNomeDoadora, anterior.nome_doadora);
    Registro.rgd = TextoDaCaixa(edRgd, anterior.rgd);
}

void TfrmDoadorasCadastro::btnGravarClick()
{
    // Any value other than 0 or 1 makes Gravar do nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

void TfrmDoadorasCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmDoadorasCadastro::Inserir()
{
    try {
        PreencherRegistro();
        TDoadora doadora;
        // Writes the new id into Registro.id, so after mrOk the opener can read the id of the
        // created donor.
        doadora.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmDoadorasCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TDoadora doadora;
        // TDoadora::Alterar refuses ids that are not local rows, so such a refusal appears as an
        // alteração error message.
        doadora.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}
