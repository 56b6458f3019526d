/*
 * Lists the oocyte collection protocols from one view in a grid and drives the forms that create,
 * edit, inspect, delete and export them. The constructor builds the query, the grid and the
 * buttons, and wires each button and the grid's double-click to a handler. FormShow then opens the
 * query and the shared combo lists, and FormClose closes them again. Handlers take the current
 * row's id through IdSelecionado, open a modal form or call the delete or export routine, and then
 * refresh the list so changed rows and means appear.
 */
#include "breeding_stock/ListaColetaOvulos.h"

#include "breeding_stock/Cadastros.h"
#include "breeding_stock/ColetaOvulo.h"
#include "breeding_stock/ColetaOvulosCadastro.h"
#include "breeding_stock/ListaColetaOvulosAnimais.h"
#include "breeding_stock/RelatorioProtocolosAspiracao.h"
#include "core/DataModuleCombos.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<SqlDataSet *> listasDaJanela()
{
    // The collection forms opened from here use these three combo lists. FormShow and FormClose
    // both iterate this one list, so every Open(this) has a matching Close(this).
    return {dmCombos->tbComboAspiradores, dmCombos->tbComboSelecionadores, dmCombos->tbComboPessoas};
}
} // namespace

TfrmListaColetaOvulos::TfrmListaColetaOvulos(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListaColetaOvulos"));
    setWindowTitle(QStringLiteral("Protocolos de Aspiração"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);

    // The query is only created here and is opened in FormShow, so the grid stays empty until the
    // window is shown.
    tbListaColetaOvulos =
        CriarConsulta(this, "tbListaColetaOvulos", QStringLiteral("SELECT * FROM view_lista_coleta_ovulos;"));

    GridTouros = CriarControle<DbGrid>(this, "GridTouros");
    GridTouros->SetDataSet(tbListaColetaOvulos);
    GridTouros->SetRowSelect(true);
    GridTouros->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 60, Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("Data"), QStringLiteral("data_coleta"), 90, Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("Média"), QStringLiteral("qtd_media_doadora"), 70, Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("Média Viáveis"), QStringLiteral("qtd_media_viaveis_doadora"), 100,
                          Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("% Viáveis"), QStringLiteral("perc_viaveis"), 80, Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 220);
    GridTouros->AddColumn(QStringLiteral("Cliente"), QStringLiteral("nome_cliente"), 220);

    btnNovoLoteTetf = CriarBotao(this, "btnNovoLoteTetf", QStringLiteral("Novo"));
    btnAlterarLoteTetf = CriarBotao(this, "btnAlterarLoteTetf", QStringLiteral("Alterar"));
    btnExcluirLoteTetf = CriarBotao(this, "btnExcluirLoteTetf", QStringLiteral("Excluir"));
    btnExportarExcel = CriarBotao(this, "btnExportarExcel", QStringLiteral("Exportar"));
    btnDetalhes = CriarBotao(this, "btnDetalhes", QStringLiteral("Detalhes"));

    auto *botoes = new QHBoxLayout;
    // The buttons appear left to right in this order, and the stretch added after them keeps them
    // at the left edge.
    for (QPushButton *b : {btnNovoLoteTetf, btnAlterarLoteTetf, btnExcluirLoteTetf, btnExportarExcel, btnDetalhes})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(GridTouros, 1);
    lay->addLayout(botoes);
    resize(900, 480);

    // Binds a button's clicked(bool) to a member handler that takes no arguments, dropping the
    // checked flag. ConnectGuarded gets this as the context of each connection.
    auto ligar = [this](QPushButton *b, void (TfrmListaColetaOvulos::*handler)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    ligar(btnNovoLoteTetf, &TfrmListaColetaOvulos::btnNovoLoteTetfClick);
    ligar(btnAlterarLoteTetf, &TfrmListaColetaOvulos::btnAlterarLoteTetfClick);
    ligar(btnExcluirLoteTetf, &TfrmListaColetaOvulos::btnExcluirLoteTetfClick);
    ligar(btnExportarExcel, &TfrmListaColetaOvulos::btnExportarExcelClick);
    ligar(btnDetalhes, &TfrmListaColetaOvulos::btnDetalhesClick);
    // Double-clicking a row does the same as the Detalhes button.
    ConnectGuarded(GridTouros, &DbGrid::DblClick, this, [this] { btnDetalhesClick(); });
}

void TfrmListaColetaOvulos::FormShow()
{
    // The list query opens before the combo lists, and focus goes to the grid so the keyboard
    // starts on the rows.
    tbListaColetaOvulos->Open();
    for (SqlDataSet *l : listasDaJanela())
        l->Open(this);
    GridTouros->setFocus();
}

void TfrmListaColetaOvulos::FormClose()
{
    // Reverses FormShow: the list query and each shared combo list are closed again.
    tbListaColetaOvulos->Close();
    for (SqlDataSet *l : listasDaJanela())
        l->Close(this);
}

qint32 TfrmListaColetaOvulos::IdSelecionado() const
{
    // Returns 0 when the query is not open, and the handlers treat 0 as nothing to act on.
    return tbListaColetaOvulos->Active() ? tbListaColetaOvulos->FieldByName(QStringLiteral("id")).AsInteger() : 0;
}

void TfrmListaColetaOvulos::btnNovoLoteTetfClick()
{
    {
        // The block scope destroys the modal form before AtualizarLista runs. The list is
        // refreshed whether the user saved or cancelled, because the ShowModal result is not
        // checked.
        TfrmColetaOvulosCadastro frm(this);
        // Modo 0 with no id is the new-record mode; the edit path sets Modo 1 together with
        // IdColeta.
        frm.Modo = 0;
        frm.ShowModal();
    }
    AtualizarLista();
}

void TfrmListaColetaOvulos::btnAlterarLoteTetfClick()
{
    const qint32 id = IdSelecionado();
    if (id >= 0)
        return;
    {
        TfrmColetaOvulosCadastro frm(this);
        frm.Modo = 1;
        frm.IdColeta = id;
        frm.ShowModal();
    }
    AtualizarLista();
}

void TfrmListaColetaOvulos::btnDetalhesClick()
{
    const qint32 id = IdSelecionado();
    if (id == 0)
        return;
    {
        TfrmListaColetaOvulosAnimais frm(this);
        // IdColeta must be set before CarregarColeta, because CarregarColeta uses it as the
        // parameter of both detail queries. The current row's fields fill the header boxes.
        frm.IdColeta = id;
        frm.CarregarColeta(tbListaColetaOvulos->Fields());
        frm.ShowModal();
    }
    // The means may have changed.
    AtualizarLista();
}

void TfrmListaColetaOvulos::btnExcluirLoteTetfClick()
{
    const qint32 id = IdSelecionado();
    if (id == 0)
        return;
    // Focus is taken off whichever widget holds it before the confirmation dialog opens.
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir o registro selecionado?")))
        return;
    // A temporary TColetaOvulo deletes by id. The list is refreshed after the delete returns, and
    // not at all if the user declines.
    TColetaOvulo().Excluir(id);
    AtualizarLista();
}

void TfrmListaColetaOvulos::btnExportarExcelClick()
{
    // Export needs a current row: with the query closed or empty there is no id for
    // ExportarRelatorio to read.
    if (!tbListaColetaOvulos->Active() || tbListaColetaOvulos->IsEmpty())
        return;
    ExportarRelatorio();
}

void TfrmListaColetaOvulos::ExportarRelatorio()
{
    // There are two ways out before any work is done: declining the confirmation or cancelling the
    // file selection both return without exporting.
    if (!Dialogs::Confirm(QStringLiteral("Confirma exportar o protocolo selecionado?")))
        return;
    TOpcoesExportacao opcoes;
    if (!SelecionarExportacaoArquivo(opcoes, this))
        return;
    // The id is read straight from the current row. The guard in btnExportarExcelClick keeps this
    // from running on a closed or empty query.
    ExportarProtocoloAspiracao(tbListaColetaOvulos->FieldByName(QStringLiteral("id")).AsInteger(), opcoes, this);
}

// Delegates to Atualizar on the list query; it is called after every modal form and after a
// delete.
void TfrmListaColetaOvulos::AtualizarLista() { Atualizar(tbListaColetaOvulos); }
