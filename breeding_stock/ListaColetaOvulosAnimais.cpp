/*
 * Shows the donor rows of one oocyte collection under a header with the collection's data and
 * totals, and opens the forms that add, edit or delete those rows. Two queries, one for the rows
 * and one for their sums, are filtered by the same collection id. The caller sets IdColeta and
 * then calls CarregarColeta with the parent list's row; this fills the header and opens both
 * queries before the window is shown. FormShow opens only the combo lists used by the entry form.
 * After each add, edit or delete, AtualizarLista refreshes both queries and rewrites the totals.
 */
#include "breeding_stock/ListaColetaOvulosAnimais.h"

#include "breeding_stock/ColetaOvuloAnimal.h"
#include "breeding_stock/ColetaOvulosAnimaisCadastro.h"
#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The entry window shows these lists.
QList<SqlDataSet *> listasDaJanela()
{
    // FormShow opens these four combo lists with Open(this) and FormClose closes them with
    // Close(this), both iterating this same list.
    return {dmCombos->tbComboCategoriasParto, dmCombos->tbComboAcasalamentos1, dmCombos->tbComboAcasalamentos2,
            dmCombos->tbComboAcasalamentos3};
}
} // namespace

TfrmListaColetaOvulosAnimais::TfrmListaColetaOvulosAnimais(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListaColetaOvulosAnimais"));
    setWindowTitle(QStringLiteral("Detalhes - Coleta de Oócitos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Neither query is opened here; CarregarColeta sets :ip_coleta on both and then opens them.
    tbListaColetaOvulosAnimais = CriarConsulta(
        this, "tbListaColetaOvulosAnimais",
        QStringLiteral("SELECT * FROM view_lista_coleta_ovulos_animais\nWHERE id_coleta = :ip_coleta;"));
    tbSomaColetaOvulosAnimais = CriarConsulta(
        this, "tbSomaColetaOvulosAnimais",
        QStringLiteral("SELECT * FROM view_soma_coleta_ovulos_animais\nWHERE id_coleta = :ip_coleta;"));

    gbProtocolo = CriarControle<QGroupBox>(this, "gbProtocolo", QStringLiteral("Protocolo de Aspiração:"));
    edIdColeta = CriarControle<DbEdit>(gbProtocolo, "edIdColeta");
    edDataColeta = CriarControle<DbEdit>(gbProtocolo, "edDataColeta");
    edNomeFazenda = CriarControle<DbEdit>(gbProtocolo, "edNomeFazenda");
    edNomeCliente = CriarControle<DbEdit>(gbProtocolo, "edNomeCliente");
    edTotalViaveis = CriarControle<DbEdit>(gbProtocolo, "edTotalViaveis");
    edTotalGeral = CriarControle<DbEdit>(gbProtocolo, "edTotalGeral");
    // The two total boxes are bold and centred to set them apart from the descriptive fields.
    for (DbEdit *e : {edTotalViaveis, edTotalGeral}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        e->setAlignment(Qt::AlignCenter);
    }
    {
        auto *l = new QGridLayout(gbProtocolo);
        const QList<QPair<QString, DbEdit *>> campos = {
            {QStringLiteral("ID:"), edIdColeta},           {QStringLiteral("Data Coleta:"), edDataColeta},
            {QStringLiteral("Fazenda:"), edNomeFazenda},   {QStringLiteral("Cliente:"), edNomeCliente},
            {QStringLiteral("Viáveis:"), edTotalViaveis},  {QStringLiteral("Total Geral:"), edTotalGeral}};
        for (int i = 0; i < campos.size(); ++i) {
            // Each grid row holds two label/edit pairs. Index i goes to row i / 2, with the label
            // in column (i % 2) * 2 and the edit in the next column. For example, i = 3 (Cliente)
            // lands in row 1, columns 2 and 3, and the six pairs fill three rows.
            l->addWidget(new QLabel(campos[i].first, gbProtocolo), i / 2, (i % 2) * 2);
            l->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
        }
    }

    GridColetasAnimais = CriarControle<DbGrid>(this, "GridColetasAnimais");
    GridColetasAnimais->SetDataSet(tbListaColetaOvulosAnimais);
    struct Coluna
    {
        const char *titulo;
        const char *campo;
        int largura;
    };
    // Each entry gives a title, a view column and a width in pixels, added in this order. Titles
    // are read as UTF-8 because several have accents, while the field names are plain ASCII read
    // as Latin-1.
    static const Coluna colunas[] = {
        {"Ordem", "sequencia", 50},          {"Doadora", "nome_doadora", 160},
        {"RGD", "rgd", 90},                  {"Raça", "nome_raca_doadora", 100},
        {"GI", "g1", 40},                    {"GII", "g2", 40},
        {"GIII", "g3", 40},                  {"Viáveis", "qtd_viaveis", 60},
        {"Desnudos", "qtd_desnudos", 70},    {"Ci/Ex", "qtd_ciex", 50},
        {"Total", "qtd_total", 50},          {"Hora", "hora_coleta", 70},
        {"Diagnóstico", "dg_prenhez", 80},   {"Acasalamento 1", "nome_touro1", 140},
        {"Raça", "nome_raca_touro1", 100},   {"Acasalamento 2", "nome_touro2", 140},
        {"Raça", "nome_raca_touro2", 100},   {"Acasalamento 3", "nome_touro3", 140},
        {"Raça", "nome_raca_touro3", 100},   {"obs", "obs", 200},
    };
    for (const Coluna &c : colunas)
        GridColetasAnimais->AddColumn(QString::fromUtf8(c.titulo), QLatin1String(c.campo), c.largura);

    btnNovaColeta = CriarBotao(this, "btnNovaColeta", QStringLiteral("Novo"));
    btnAlterarColeta = CriarBotao(this, "btnAlterarColeta", QStringLiteral("Alterar"));
    btnExcluirColeta = CriarBotao(this, "btnExcluirColeta", QStringLiteral("Excluir"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnNovaColeta);
    botoes->addWidget(btnAlterarColeta);
    botoes->addWidget(btnExcluirColeta);
    botoes->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbProtocolo);
    lay->addWidget(GridColetasAnimais, 1);
    lay->addLayout(botoes);
    resize(1000, 560);

    auto ligar = [this](QPushButton *b, void (TfrmListaColetaOvulosAnimais::*handler)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    ligar(btnNovaColeta, &TfrmListaColetaOvulosAnimais::btnNovaColetaClick);
    ligar(btnAlterarColeta, &TfrmListaColetaOvulosAnimais::btnAlterarColetaClick);
    ligar(btnExcluirColeta, &TfrmListaColetaOvulosAnimais::btnExcluirColetaClick);
}

void TfrmListaColetaOvulosAnimais::CarregarColeta(const TFields &coleta)
{
    // The header values come from the parent list's row passed in, not from the two queries opened
    // below.
    edIdColeta->setText(coleta.FindField(QStringLiteral("id")).AsString());
    edNomeFazenda->setText(coleta.FindField(QStringLiteral("nome_fazenda")).AsString());
    edNomeCliente->setText(coleta.FindField(QStringLiteral("nome_cliente")).AsString());
    const TDateTime data = coleta.FindField(QStringLiteral("data_coleta")).AsDateTime();
    // An empty date shows as blank text; any other date is written as day/month/year with a
    // two-digit day and month.
    edDataColeta->setText(data.IsEmpty() ? QString() : data.Format(QStringLiteral("dd/MM/yyyy")));
    // Each query is closed before its parameter changes and then reopened, so both the rows and
    // the sums use the current IdColeta.
    for (SqlDataSet *q : {tbListaColetaOvulosAnimais, tbSomaColetaOvulosAnimais}) {
        q->Close();
        q->SetParam(QStringLiteral("ip_coleta"), IdColeta);
        q->Open();
    }
    // Moves to the first donor row; the totals are then shown from the sums query's current row.
    tbListaColetaOvulosAnimais->First();
    MostrarTotais();
}

void TfrmListaColetaOvulosAnimais::MostrarTotais()
{
    // Called only after both queries are open, by CarregarColeta and by AtualizarLista.
    edTotalViaveis->setText(tbSomaColetaOvulosAnimais->FieldByName(QStringLiteral("soma_viaveis")).AsString());
    edTotalGeral->setText(tbSomaColetaOvulosAnimais->FieldByName(QStringLiteral("soma_total")).AsString());
}

void TfrmListaColetaOvulosAnimais::FormShow()
{
    // Only the combo lists open here, because CarregarColeta already opened the two data queries
    // before ShowModal.
    for (SqlDataSet *l : listasDaJanela())
        l->Open(this);
    GridColetasAnimais->setFocus();
}

void TfrmListaColetaOvulosAnimais::FormClose()
{
    for (SqlDataSet *l : listasDaJanela())
        l->Close(this);
}

void TfrmListaColetaOvulosAnimais::btnNovaColetaClick()
{
    {
        TfrmColetaOvulosAnimaisCadastro frm(this);
        frm.Modo = 0;
        // The new row is tied to this window's collection through IdColeta.
        frm.IdColeta = IdColeta;
        frm.ShowModal();
    }
    AtualizarLista();
}

void TfrmListaColetaOvulosAnimais::btnAlterarColetaClick()
{
    if (!tbListaColetaOvulosAnimais->Active())
        return;
    const qint32 id = tbListaColetaOvulosAnimais->FieldByName(QStringLiteral("id")).AsInteger();
    if (id >= 0)
        return;
    {
        TfrmColetaOvulosAnimaisCadastro frm(this);
        frm.Modo = 1;
        frm.IdColeta = IdColeta;
        frm.IdColetaAnimal = id;
        frm.ShowModal();
    }
    AtualizarLista();
}

void TfrmListaColetaOvulosAnimais::btnExcluirColetaClick()
{
    if (!tbListaColetaOvulosAnimais->Active())
        return;
    const qint32 id = tbListaColetaOvulosAnimais->FieldByName(QStringLiteral("id")).AsInteger();
    if (id == 0)
        return;
    // The collection id is read from the same row as the row id, before the confirmation dialog,
    // and both are passed to Excluir.
    const qint32 idColeta = tbListaColetaOvulosAnimais->FieldByName(QStringLiteral("id_coleta")).AsInteger();
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir o registro selecionado?")))
        return;
    {
        // The row, the renumbering and the collection's means go together.
        TColetaOvuloAnimal coleta;
        // The object lives only for this block, so it is destroyed before the list refresh.
        coleta.Excluir(id, idColeta);
    }
    AtualizarLista();
}

void TfrmListaColetaOvulosAnimais::AtualizarLista()
{
    // There is nothing to refresh before CarregarColeta has opened the rows. Otherwise both
    // queries are refreshed with their current parameter and the totals are rewritten, since a
    // change to the rows changes the sums.
    if (!tbListaColetaOvulosAnimais->Active())
        return;
    tbListaColetaOvulosAnimais->Refresh();
    tbSomaColetaOvulosAnimais->Refresh();
    MostrarTotais();
}
