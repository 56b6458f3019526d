/*
 * Lets the user search the donor cows and open the form that creates or edits one. The list query
 * is created with the full view's SQL but is not opened on show, so the grid stays empty until a
 * search or a filter reset. A search takes its column and order from the type radio group and
 * matches the typed text by prefix or substring through AbrirBusca. A reset writes the full SQL
 * back and reopens the query. FormShow and FormClose open and close the farm and breed combo
 * lists, and the new and edit buttons refresh the list after their modal form closes.
 */
#include "breeding_stock/ListaDoadoras.h"

#include "breeding_stock/Cadastros.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The full-list SQL: it creates the query, and btnRemoverFiltroClick writes it back to undo a
// search.
const QString kTodasDoadoras = QStringLiteral("SELECT * FROM view_lista_doadoras;");
}

TfrmListaDoadoras::TfrmListaDoadoras(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListaDoadoras"));
    setWindowTitle(QStringLiteral("Doadoras"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaDoadoras = CriarConsulta(this, "tbListaDoadoras", kTodasDoadoras);

    gbLocalizar = CriarControle<QGroupBox>(this, "gbLocalizar", QStringLiteral("Localizar:"));
    rgTipoBusca = CriarControle<RadioGroup>(
        gbLocalizar, "rgTipoBusca", QStringLiteral("Por:"),
        QStringList{QStringLiteral("Nome"), QStringLiteral("RGD"), QStringLiteral("Fazenda")}, 3);
    // The defaults are search by Nome (index 0) with Contendo (index 1), that is, a substring
    // match on the name.
    rgTipoBusca->setItemIndex(0);
    rgOpcaoBusca = CriarControle<RadioGroup>(gbLocalizar, "rgOpcaoBusca", QStringLiteral("Opção:"),
                                             QStringList{QStringLiteral("Iniciando"), QStringLiteral("Contendo")}, 2);
    rgOpcaoBusca->setItemIndex(1);
    edBusca = CriarControle<QLineEdit>(gbLocalizar, "edBusca");
    // The search text is capped at 30 characters.
    edBusca->setMaxLength(30);
    edBusca->setAlignment(Qt::AlignCenter);
    btnExecutarBusca = CriarBotao(gbLocalizar, "btnExecutarBusca", QString());
    btnExecutarBusca->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnExecutarBusca->setToolTip(QStringLiteral("Filtrar Busca"));
    btnRemoverFiltro = CriarBotao(gbLocalizar, "btnRemoverFiltro", QString());
    btnRemoverFiltro->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnRemoverFiltro->setToolTip(QStringLiteral("Remover Filtro"));
    {
        auto *l = new QHBoxLayout(gbLocalizar);
        l->addWidget(rgTipoBusca);
        l->addWidget(rgOpcaoBusca);
        l->addWidget(edBusca, 1);
        l->addWidget(btnExecutarBusca);
        l->addWidget(btnRemoverFiltro);
    }

    GridDoadoras = CriarControle<DbGrid>(this, "GridDoadoras");
    GridDoadoras->SetDataSet(tbListaDoadoras);
    GridDoadoras->SetRowSelect(true);
    GridDoadoras->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 70, Qt::AlignCenter);
    GridDoadoras->AddColumn(QStringLiteral("Doadora"), QStringLiteral("nome_doadora"), 220);
    GridDoadoras->AddColumn(QStringLiteral("RGD"), QStringLiteral("rgd"), 120);
    GridDoadoras->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridDoadoras->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    // Inactive donors are listed struck through.
    GridDoadoras->SetStrikeOut(
        [](const TFields &row) { return row.FindField(QStringLiteral("ativo")).AsInteger() == 0; });
    btnNovoTouro = CriarBotao(this, "btnNovoTouro", QStringLiteral("Novo"));
    btnAlterarTouro = CriarBotao(this, "btnAlterarTouro", QStringLiteral("Alterar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnNovoTouro);
    botoes->addWidget(btnAlterarTouro);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbLocalizar);
    lay->addWidget(GridDoadoras, 1);
    lay->addLayout(botoes);
    resize(800, 520);

    auto ligar = [this](QPushButton *b, void (TfrmListaDoadoras::*handler)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    ligar(btnExecutarBusca, &TfrmListaDoadoras::btnExecutarBuscaClick);
    ligar(btnRemoverFiltro, &TfrmListaDoadoras::btnRemoverFiltroClick);
    ligar(btnNovoTouro, &TfrmListaDoadoras::btnNovoTouroClick);
    ligar(btnAlterarTouro, &TfrmListaDoadoras::btnAlterarTouroClick);
}

void TfrmListaDoadoras::FormShow()
{
    dmCombos->tbComboFazendas->Open(this);
    dmCombos->tbComboRacas->Open(this);
    edBusca->setFocus();
}

void TfrmListaDoadoras::FormClose()
{
    // The list query is closed here even though FormShow never opens it; only a search or a reset
    // opens it.
    tbListaDoadoras->Close();
    dmCombos->tbComboFazendas->Close(this);
    dmCombos->tbComboRacas->Close(this);
}

void TfrmListaDoadoras::btnExecutarBuscaClick()
{
    struct Tipo
    {
        const char *coluna;
        const char *ordem;
    };
    // Indexed by rgTipoBusca. Each ordering ends in id, so rows with the same name, RGD or farm
    // still come out in a fixed order.
    static const Tipo tipos[] = {
        {"nome_doadora", "nome_doadora, id"},
        {"rgd", "rgd, id"},
        {"nome_fazenda", "nome_fazenda, nome_doadora, id"},
    };
    // qBound keeps the index inside the table: no selection (-1) falls back to entry 0, which
    // searches by nome_doadora.
    const Tipo &t = tipos[qBound(0, rgTipoBusca->ItemIndex(), 2)];
    // The last argument is true for Contendo (index 1) and false for Iniciando (index 0). When
    // AbrirBusca returns false, the focus and selection are left alone.
    if (!AbrirBusca(tbListaDoadoras, "view_lista_doadoras", t.coluna, t.ordem, edBusca->text(),
                    rgOpcaoBusca->ItemIndex() != 0))
        return;
    edBusca->setFocus();
    // Selecting the text lets the next typed search replace it.
    edBusca->selectAll();
}

void TfrmListaDoadoras::btnRemoverFiltroClick()
{
    // Close, swap the SQL, reopen: the full list replaces whatever query the last search left, and
    // the search box is emptied.
    tbListaDoadoras->Close();
    tbListaDoadoras->SetSQL(kTodasDoadoras);
    tbListaDoadoras->Open();
    edBusca->clear();
    edBusca->setFocus();
}

void TfrmListaDoadoras::btnNovoTouroClick()
{
    {
        // The modal form is destroyed at the end of this block, and the list then refreshes
        // whether or not anything was saved.
        TfrmDoadorasCadastro frm(this);
        frm.Modo = 0;
        frm.ShowModal();
    }
    AtualizarLista();
}

void TfrmListaDoadoras::btnAlterarTouroClick()
{
    if (!tbListaDoadoras->Active())
        return;
    const qint32 id = tbListaDoadoras->FieldByName(QStringLiteral("id")).AsInteger();
    // Donors from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    {
        TfrmDoadorasCadastro frm(this);
        frm.Modo = 1;
        frm.IdDoadora = id;
        frm.ShowModal();
    }
    AtualizarLista();
}

// Refreshes the list query through Atualizar; it is called after both the new and the edit form.
void TfrmListaDoadoras::AtualizarLista() { Atualizar(tbListaDoadoras); }
