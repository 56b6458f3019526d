/*
 * Builds and runs the modal dialog that creates or changes the header of an oocyte collection. The
 * opener sets Modo and IdColeta; FormShow opens the four lookup lists and, in change mode,
 * CarregarColeta reads the stored row into Registro and the controls. Gravar calls Inserir or
 * Alterar, each of which rebuilds Registro from the controls through PreencherRegistro and hands
 * it to TColetaOvulo. A raised Exception shows an error and keeps the dialog open, while success
 * closes it with mrOk. FormClose closes the same lists FormShow opened, because both take them
 * from Listas.
 */
#include "breeding_stock/ColetaOvulosCadastro.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmColetaOvulosCadastro::TfrmColetaOvulosCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmColetaOvulosCadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Protocolos de Aspiração"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->dsComboFazendas, QStringLiteral("nome_fazenda"));
    edDataColeta = CriarControle<DateEdit>(this, "edDataColeta");
    cbAspiradores =
        CriarLookup(this, "cbAspiradores", dmCombos->dsComboAspiradores, QStringLiteral("nome_tecnico"));
    cbSelecionadores =
        CriarLookup(this, "cbSelecionadores", dmCombos->dsComboSelecionadores, QStringLiteral("nome_tecnico"));
    cbPessoas = CriarLookup(this, "cbPessoas", dmCombos->dsComboPessoas, QStringLiteral("nome_pessoa"));
    edFornecedorGenetica = CriarControle<UpperEdit>(this, "edFornecedorGenetica");
    edFornecedorGenetica->setMaxLength(TRecordColetaOvulo::MaxFornecedor);
    edObservacao = CriarControle<QLineEdit>(this, "edObservacao");
    edObservacao->setMaxLength(TRecordColetaOvulo::MaxObs);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Fazenda"), cbFazendas);
    dados->addRow(QStringLiteral("Data da Coleta:"), edDataColeta);
    dados->addRow(QStringLiteral("Aspirador:"), cbAspiradores);
    dados->addRow(QStringLiteral("Selecionador:"), cbSelecionadores);
    dados->addRow(QStringLiteral("Laboratório:"), cbPessoas);
    dados->addRow(QStringLiteral("Fornecedor Genética:"), edFornecedorGenetica);
    dados->addRow(QStringLiteral("Observação:"), edObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addLayout(botoes);
    resize(520, 300);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

// This is the one list that FormShow opens and FormClose closes, so a lookup added here stays
// balanced on both sides.
QList<SqlDataSet *> TfrmColetaOvulosCadastro::Listas() const
{
    return {dmCombos->tbComboFazendas, dmCombos->tbComboAspiradores, dmCombos->tbComboSelecionadores,
            dmCombos->tbComboPessoas};
}

void TfrmColetaOvulosCadastro::FormShow()
{
    // The window opens the lists it shows: the collection list may be opened by itself.
    for (SqlDataSet *l : Listas()) {
        // Opened with this form passed in, matching the Close(this) in FormClose.
        l->Open(this);
        l->SetFiltered(false);
    }
    // Modo 0 leaves the controls blank. Any value other than 0 or 1 loads nothing, and
    // btnGravarClick then saves nothing.
    if (Modo == 1)
        CarregarColeta();
    cbFazendas->setFocus();
}

void TfrmColetaOvulosCadastro::FormClose()
{
    for (SqlDataSet *l : Listas())
        l->Close(this);
}

void TfrmColetaOvulosCadastro::CarregarColeta()
{
    {
        TColetaOvulo coleta;
        Registro = coleta.Carregar(IdColeta);
    }
    edFornecedorGenetica->setText(Registro.fornecedor_genetica);
    edObservacao->setText(Registro.obs);
    // A date value of 0 or less counts as unset, so the date control keeps its own value.
    if (Registro.data_coleta.Value > 0)
        edDataColeta->SetDate(Registro.data_coleta);
    const QList<QPair<DbLookupCombo *, qint32>> escolhas = {{cbFazendas, Registro.id_fazenda},
                                                           {cbAspiradores, Registro.id_aspirador},
                                                           {cbSelecionadores, Registro.id_selecionador},
                                                           {cbPessoas, Registro.id_laboratorio}};
    // An id of 0 or less leaves its combo untouched; for example, id_laboratorio 0 keeps cbPessoas
    // without a selection.
    for (const auto &[cb, id] : escolhas)
        if (id > 0)
            cb->SetKeyValue(qint64(id));
}

void TfrmColetaOvulosCadastro::PreencherRegistro()
{
    // Keeps the loaded texts so that TextoDaCaixa can be given the previous value of each box.
    const TRecordColetaOvulo anterior = Registro;
    // Starting from ColetaOvuloVazia drops every loaded field that is not set below, so only the
    // id and the values read from the controls are saved.
    Registro = ColetaOvuloVazia;
    if (Modo == 1)
        Registro.id = IdColeta;
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_aspirador = cbAspiradores->KeyValueInt();
    Registro.id_selecionador = cbSelecionadores->KeyValueInt();
    Registro.id_laboratorio = cbPessoas->KeyValueInt();
    // An empty date leaves data_coleta at the empty record's value.
    if (!edDataColeta->Date().IsEmpty())
        Registro.data_coleta = edDataColeta->Date();
    Registro.fornecedor_genetica = TextoDaCaixa(edFornecedorGenetica, anterior.fornecedor_genetica);
    Registro.obs = TextoDaCaixa(edObservacao, anterior.obs);
}

void TfrmColetaOvulosCadastro::btnGravarClick()
{
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

// Closes without saving; Registro keeps whatever was loaded.
void TfrmColetaOvulosCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmColetaOvulosCadastro::Inserir()
{
    try {
        // PreencherRegistro runs inside the try, so an Exception from it or from the save ends in
        // the same message.
        PreencherRegistro();
        TColetaOvulo coleta;
        coleta.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        // Returning here skips SetModalResult, so the dialog stays open with the user's entries.
        return;
    }
    SetModalResult(mrOk);
}

void TfrmColetaOvulosCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TColetaOvulo coleta;
        coleta.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}
