#include "breeding_stock/TourosCadastro.h"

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

// Dialog for entering or changing one bull. Before showing it, the opener sets Modo and IdTouro.
// FormShow opens the breed and insemination-centre lists and, in mode 1, loads the bull; FormClose
// closes those lists. Gravar builds Registro from the controls and calls TTouro::Inserir or
// Alterar. The dialog closes with mrOk only when that call does not raise; otherwise it shows the
// message and stays open.
TfrmTourosCadastro::TfrmTourosCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTourosCadastro"));
    setWindowTitle(QStringLiteral("Touros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edNomeTouro = CriarControle<UpperEdit>(this, "edNomeTouro");
    // One length limit, MaxNome, serves the name, the owner and the breeder.
    edNomeTouro->setMaxLength(TRecordTouro::MaxNome);
    // Both lookups read their rows from dmCombos data sets, and PreencherRegistro reads their keys
    // through KeyValueInt.
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->dsComboRacas, QStringLiteral("nome_raca"));
    cbCentraisInseminacao = CriarLookup(this, "cbCentraisInseminacao", dmCombos->dsComboCentraisInseminacao,
                                        QStringLiteral("nome_central"));
    edProprietario = CriarControle<UpperEdit>(this, "edProprietario");
    edProprietario->setMaxLength(TRecordTouro::MaxNome);
    edCriador = CriarControle<UpperEdit>(this, "edCriador");
    edCriador->setMaxLength(TRecordTouro::MaxNome);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Touro:"), edNomeTouro);
    dados->addRow(QStringLiteral("Raça:"), cbRacas);
    dados->addRow(QStringLiteral("Central:"), cbCentraisInseminacao);
    dados->addRow(QStringLiteral("Proprietário:"), edProprietario);
    dados->addRow(QStringLiteral("Criador:"), edCriador);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addLayout(botoes);
    resize(480, 230);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmTourosCadastro::FormShow()
{
    // The window opens the lists it shows: whoever opened it may have none open.
    for (SqlDataSet *l : {dmCombos->tbComboRacas, dmCombos->tbComboCentraisInseminacao}) {
        // Open and Close both receive this window, so FormClose pairs with this call. The filter
        // is cleared so every row can be chosen.
        l->Open(this);
        l->SetFiltered(false);
    }
    if (Modo == 1)
        CarregarTouro();
    edNomeTouro->setFocus();
}

void TfrmTourosCadastro::FormClose()
{
    dmCombos->tbComboRacas->Close(this);
    dmCombos->tbComboCentraisInseminacao->Close(this);
}

void TfrmTourosCadastro::CarregarTouro()
{
    {
        TTouro touro;
        Registro = touro.Carregar(IdTouro);
    }
    edNomeTouro->setText(Registro.nome_touro);
    // A key is set only when it is above 0. Carregar leaves absent keys at 0, and then the combo
    // is not touched.
    if (Registro.id_raca > 0)
        cbRacas->SetKeyValue(qint64(Registro.id_raca));
    if (Registro.id_central > 0)
        cbCentraisInseminacao->SetKeyValue(qint64(Registro.id_central));
    edProprietario->setText(Registro.proprietario);
    edCriador->setText(Registro.criador);
}

void TfrmTourosCadastro::PreencherRegistro()
{
    // anterior holds the values last loaded or saved, which are passed to TextoDaCaixa. In mode 0
    // the reset leaves id 0.
    const TRecordTouro anterior = Registro;
    Registro = TouroVazio;
    if (Modo == 1)
        Registro.id = IdTouro;
    // Saving here always makes the bull active.
    Registro.ativo = 1;
    Registro.nome_touro = TextoDaCaixa(edNomeTouro, anterior.nome_touro);
    // A breed key of 0 fails Validar's breed rule.
    Registro.id_raca = cbRacas->KeyValueInt();
    Registro.id_central = cbCentraisInseminacao->KeyValueInt();
    Registro.proprietario = TextoDaCaixa(edProprietario, anterior.proprietario);
    Registro.criador = TextoDaCaixa(edCriador, anterior.criador);
}

void TfrmTourosCadastro::btnGravarClick()
{
    // A Modo other than 0 or 1 makes Gravar do nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

void TfrmTourosCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmTourosCadastro::Inserir()
{
    // PreencherRegistro sits inside the try, so its exceptions also reach the error dialog.
    try {
        PreencherRegistro();
        TTouro touro;
        touro.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    // Reached only when Inserir did not raise, and by then Registro.id holds the new id.
    SetModalResult(mrOk);
}

void TfrmTourosCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TTouro touro;
        touro.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    // Reached only when the change was written.
    SetModalResult(mrOk);
}
