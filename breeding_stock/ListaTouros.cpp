/*
 * Lets the user search the bulls, edit bulls and their partidas, and open the uploads window. The
 * bull query is the master, and the partidas query is a detail shown in a second grid, with its id
 * parameter following the selected bull. Neither query is opened on show unless DefinirBusca
 * supplied a starting text; in that case FormShow runs the search at once. A search or a filter
 * reset reopens the bull query and then reopens or refreshes the partidas. Each modal form is
 * followed by a refresh of the bull list, the partidas, or both.
 */
#include "breeding_stock/ListaTouros.h"

#include "breeding_stock/Cadastros.h"
#include "breeding_stock/PartidasTouroCadastro.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "sync/UploadsTouros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The full-list SQL, written back by btnRemoverFiltroClick after a search.
const QString kTodosTouros = QStringLiteral("SELECT * FROM view_lista_touros;");
}

TfrmListaTouros::TfrmListaTouros(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListaTouros"));
    setWindowTitle(QStringLiteral("Touros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaTouros = CriarConsulta(this, "tbListaTouros", kTodosTouros);
    tbListaPartidasTouro = CriarConsulta(this, "tbListaPartidasTouro",
                                         QStringLiteral("SELECT * FROM view_lista_partidas_touro\nWHERE id_touro = :id;"));
    // SetMaster links :id to the id column of tbListaTouros, so the partidas shown belong to the
    // bull on the current row.
    tbListaPartidasTouro->SetMaster(tbListaTouros, QStringLiteral("id"), QStringLiteral("id"));

    gbLocalizar = CriarControle<QGroupBox>(this, "gbLocalizar", QStringLiteral("Localizar:"));
    rgTipoBusca = CriarControle<RadioGroup>(gbLocalizar, "rgTipoBusca", QStringLiteral("Por:"),
                                            QStringList{QStringLiteral("Touro"), QStringLiteral("Central")}, 2);
    // The defaults are search by Touro (index 0) with Contendo (index 1).
    rgTipoBusca->setItemIndex(0);
    rgOpcaoBusca = CriarControle<RadioGroup>(gbLocalizar, "rgOpcaoBusca", QStringLiteral("Opção:"),
                                             QStringList{QStringLiteral("Iniciando"), QStringLiteral("Contendo")}, 2);
    rgOpcaoBusca->setItemIndex(1);
    edBusca = CriarControle<QLineEdit>(gbLocalizar, "edBusca");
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

    GridTouros = CriarControle<DbGrid>(this, "GridTouros");
    GridTouros->SetDataSet(tbListaTouros);
    GridTouros->SetRowSelect(true);
    GridTouros->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 70, Qt::AlignCenter);
    GridTouros->AddColumn(QStringLiteral("Touro"), QStringLiteral("nome_touro"), 260);
    GridTouros->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 150);
    GridTouros->AddColumn(QStringLiteral("Central"), QStringLiteral("nome_central"), 180);
    // Inactive bulls are listed struck through.
    GridTouros->SetStrikeOut(
        [](const TFields &row) { return row.FindField(QStringLiteral("ativo")).AsInteger() == 0; });
    btnNovoTouro = CriarBotao(this, "btnNovoTouro", QStringLiteral("Novo"));
    btnAlterarTouro = CriarBotao(this, "btnAlterarTouro", QStringLiteral("Alterar"));
    btnOpenUpload = CriarBotao(this, "btnOpenUpload", QStringLiteral("Uploads"));

    gbPartidas = CriarControle<QGroupBox>(this, "gbPartidas", QStringLiteral("Partidas:"));
    GridPartidas = CriarControle<DbGrid>(gbPartidas, "GridPartidas");
    GridPartidas->SetDataSet(tbListaPartidasTouro);
    GridPartidas->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 70, Qt::AlignCenter);
    GridPartidas->AddColumn(QStringLiteral("Touro"), QStringLiteral("nome_touro"), 260);
    GridPartidas->AddColumn(QStringLiteral("Partida"), QStringLiteral("partida"), 150);
    btnNovaPartida = CriarBotao(gbPartidas, "btnNovaPartida", QStringLiteral("Novo"));
    btnAlterarPartida = CriarBotao(gbPartidas, "btnAlterarPartida", QStringLiteral("Alterar"));
    {
        auto *l = new QVBoxLayout(gbPartidas);
        l->addWidget(GridPartidas, 1);
        auto *b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(btnNovaPartida);
        b->addWidget(btnAlterarPartida);
        l->addLayout(b);
    }

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnNovoTouro);
    botoes->addWidget(btnAlterarTouro);
    botoes->addWidget(btnOpenUpload);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbLocalizar);
    // The bull grid gets twice the share of spare height that the partidas group gets.
    lay->addWidget(GridTouros, 2);
    lay->addLayout(botoes);
    lay->addWidget(gbPartidas, 1);
    resize(760, 620);

    auto ligar = [this](QPushButton *b, void (TfrmListaTouros::*handler)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    ligar(btnExecutarBusca, &TfrmListaTouros::btnExecutarBuscaClick);
    ligar(btnRemoverFiltro, &TfrmListaTouros::btnRemoverFiltroClick);
    ligar(btnNovoTouro, &TfrmListaTouros::btnNovoTouroClick);
    ligar(btnAlterarTouro, &TfrmListaTouros::btnAlterarTouroClick);
    ligar(btnNovaPartida, &TfrmListaTouros::btnNovaPartidaClick);
    ligar(btnAlterarPartida, &TfrmListaTouros::btnAlterarPartidaClick);
    ligar(btnOpenUpload, &TfrmListaTouros::btnOpenUploadClick);
}

// Called before the window is shown. It fills the search box and records the text so that FormShow
// searches with it.
void TfrmListaTouros::DefinirBusca(const QString &texto)
{
    edBusca->setText(texto);
    BuscaInicial = texto;
}

void TfrmListaTouros::FormShow()
{
    // The registers opened from here show these lists.
    dmCombos->tbComboRacas->Open(this);
    dmCombos->tbComboCentraisInseminacao->Open(this);
    edBusca->setFocus();
    // With no starting text, both grids stay empty until the user searches or resets the filter.
    if (!BuscaInicial.isEmpty())
        btnExecutarBuscaClick();
}

void TfrmListaTouros::FormClose()
{
    // The detail query is closed before its master.
    tbListaPartidasTouro->Close();
    tbListaTouros->Close();
    dmCombos->tbComboRacas->Close(this);
    dmCombos->tbComboCentraisInseminacao->Close(this);
}

void TfrmListaTouros::btnExecutarBuscaClick()
{
    // Only index 1 searches by central; any other index, including no selection, searches by bull
    // name.
    const bool porCentral = rgTipoBusca->ItemIndex() == 1;
    const bool contendo = rgOpcaoBusca->ItemIndex() != 0;
    const bool buscou = porCentral ? AbrirBusca(tbListaTouros, "view_lista_touros", "nome_central",
                                                "nome_central, nome_touro, id", edBusca->text(), contendo)
                                   : AbrirBusca(tbListaTouros, "view_lista_touros", "nome_touro", "nome_touro, id",
                                                edBusca->text(), contendo);
    if (!buscou)
        return;
    // The partidas are reopened after the bull query so they follow the current bull of the new
    // result. A failed search returns above and leaves both queries as they were.
    tbListaPartidasTouro->Close();
    tbListaPartidasTouro->Open();
    edBusca->setFocus();
    edBusca->selectAll();
}

void TfrmListaTouros::btnRemoverFiltroClick()
{
    tbListaTouros->Close();
    tbListaTouros->SetSQL(kTodosTouros);
    tbListaTouros->Open();
    // After a reset the partidas query may not be open yet, so it is opened instead of refreshed.
    if (tbListaPartidasTouro->Active())
        tbListaPartidasTouro->Refresh();
    else
        tbListaPartidasTouro->Open();
    edBusca->clear();
    edBusca->setFocus();
}

void TfrmListaTouros::btnNovoTouroClick()
{
    {
        TfrmTourosCadastro frm(this);
        frm.Modo = 0;
        frm.ShowModal();
    }
    AtualizarListas();
}

void TfrmListaTouros::btnAlterarTouroClick()
{
    if (!tbListaTouros->Active())
        return;
    const qint32 id = tbListaTouros->FieldByName(QStringLiteral("id")).AsInteger();
    // Bulls from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    {
        TfrmTourosCadastro frm(this);
        frm.Modo = 1;
        frm.IdTouro = id;
        frm.ShowModal();
    }
    AtualizarListas();
}

void TfrmListaTouros::btnNovaPartidaClick()
{
    // A partida needs a selected bull: the bull query must be open and its current row's id must
    // be non-zero.
    if (!tbListaTouros->Active() || tbListaTouros->FieldByName(QStringLiteral("id")).AsInteger() == 0)
        return;
    {
        TfrmPartidasTouroCadastro frm(this);
        frm.Modo = 0;
        // The new-partida form receives the fields of the current bull row.
        frm.DefinirTouro(tbListaTouros->Fields());
        frm.ShowModal();
    }
    AtualizarPartidas();
}

void TfrmListaTouros::btnAlterarPartidaClick()
{
    if (!tbListaTouros->Active())
        return;
    const qint32 id = tbListaPartidasTouro->FieldByName(QStringLiteral("id")).AsInteger();
    if (id >= 0)
        return;
    {
        TfrmPartidasTouroCadastro frm(this);
        frm.Modo = 1;
        frm.IdPartida = id;
        frm.DefinirTouro(tbListaTouros->Fields());
        frm.ShowModal();
    }
    AtualizarPartidas();
}

void TfrmListaTouros::btnOpenUploadClick()
{
    // The lists are refreshed after the uploads window closes, and AtualizarListas does nothing
    // while the bull query is closed.
    AbrirUploads();
    AtualizarListas();
}

void TfrmListaTouros::AbrirUploads()
{
    // The uploads form lives on the stack and is destroyed when this method returns.
    TfrmUploadsTouros frm(this);
    frm.ShowModal();
}

void TfrmListaTouros::AtualizarListas()
{
    // Before any search or reset the bull query is closed, so nothing is refreshed.
    if (!tbListaTouros->Active())
        return;
    Atualizar(tbListaTouros);
    Atualizar(tbListaPartidasTouro);
}

// Used after the partida forms, where only the detail list is refreshed. Unlike AtualizarListas,
// it does not check that the bull query is open.
void TfrmListaTouros::AtualizarPartidas() { Atualizar(tbListaPartidasTouro); }
