/*
 * Extends the shared lot control with IATF: its combo lookups, two extra summary boxes, the daily
 * and summary reports, and a page of diagnosis-only lots. The IATF windows for pre-lots, lots,
 * merged lots, operations and farm search are opened through small methods that hand the shared
 * helpers the IATF form types. The diagnosis-only page keeps its own list, tick marks and counter.
 * Each step that clears or changes the ticks rewrites the counter so it matches the grid. That
 * list is filled from the farm and station passed to ListarProprias.
 */
#include "iatf/lots/ControleIatf.h"

#include "core/DataModuleCombos.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "iatf/lots/ExportadorPreLoteIatf1.h"
#include "iatf/lots/LoteMescladoIatf.h"
#include "dg_only/LotesApenasDgCadastro.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"
#include "reports/DiarioIatf.h"
#include "reports/RelatorioLotesApenasDg.h"
#include "reports/RelatorioLotesIatf.h"
#include "reports/RelatorioPreLotesIatf.h"
#include "reports/RelatorioResumoIatfDg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QList<SqlDataSet *> lookupsIatf()
{
    // The combo datasets the IATF control works with, handed over through kControleIatf.
    return {dmCombos->tbComboFazendasIatf,      dmCombos->tbComboEstacoesGeral,
            dmCombos->tbComboEstacoesMonta,     dmCombos->tbComboFazendas,
            dmCombos->tbComboRacas,             dmCombos->tbComboTouros,
            dmCombos->tbComboPartidas,          dmCombos->tbComboCategoriasParto,
            dmCombos->tbComboProgramasFomento,  dmCombos->tbComboProtocolosPadraoIatf,
            dmCombos->tbComboProdutosImplante,  dmCombos->tbComboProdutosEstrogenio,
            dmCombos->tbComboProdutosLuteolise, dmCombos->tbComboProdutosFolicular,
            dmCombos->tbComboProdutosOvulatorio, dmCombos->tbComboExperimentos,
            dmCombos->tbComboTratamentos,       dmCombos->tbComboTecnicos,
            dmCombos->tbComboInseminadores};
}

// Ties together the merged-lot description, the window name, the lookups and the message for an
// empty selection.
const TipoControle kControleIatf{&kMescladoIatf, "frmControleIatf", &lookupsIatf, "Nenhum registro foi selecionado."};

QPushButton *botao(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, a focused button does not become the dialog's default for Enter.
    b->setAutoDefault(false);
    return b;
}

// A box holding one field of the lot summary.
QGroupBox *campoResumo(QWidget *parent, const char *grupo, const QString &titulo, const char *nome, DbEdit *&ed,
                       SqlDataSet *ds, const char *campo)
{
    // The editor is created inside the box, bound to one field of ds and returned through ed, so
    // the caller's member is set as a side effect.
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(QLatin1String(grupo));
    ed = new DbEdit(g);
    ed->setObjectName(QLatin1String(nome));
    ed->SetDataField(ds, QLatin1String(campo));
    ed->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(g))->addWidget(ed);
    return g;
}
} // namespace

TfrmControleIatf::TfrmControleIatf(QWidget *parent) : TfrmControleLotes(kControleIatf, parent)
{
    // qtd_sem_origem is shown through CountOrDash rather than as its raw value.
    tbResumoLotes->SetOnGetText(QStringLiteral("qtd_sem_origem"), &SqlDataSet::CountOrDash);
    GroupBox1 = campoResumo(TabSheet3, "GroupBox1", QStringLiteral("Qtd Sem Origem:"), "edQtdSemOrigem", edQtdSemOrigem,
                            tbResumoLotes, "qtd_sem_origem");
    GroupBox2 = campoResumo(TabSheet3, "GroupBox2", QStringLiteral("Data Lib. Touro:"), "edDataLibTouro",
                            edDataLibTouro, tbResumoLotes, "data_lib_touro");
    // The two boxes go in column 1, rows 1 and 2, of the summary layout.
    layoutResumoLotes->addWidget(GroupBox1, 1, 1);
    layoutResumoLotes->addWidget(GroupBox2, 2, 1);
    btnDiarioIatf = botao(TabSheet3, "btnDiarioIatf", QStringLiteral("Iatf/Dg Diário"));
    btnResumoIatfDg = botao(TabSheet3, "btnResumoIatfDg", QStringLiteral("Resumo Iatf/Dg"));
    // Both report buttons share row 1 of the lot buttons, in columns 2 and 3.
    m_botoesLotes->addWidget(btnDiarioIatf, 1, 2);
    m_botoesLotes->addWidget(btnResumoIatfDg, 1, 3);

    // Page "Lotes Apenas DG".
    tbListaLotesApenasDg = new SqlDataSet(QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg\n"
                                                         "WHERE id_fazenda = :ip_fazenda AND id_estacao_monta = "
                                                         ":ip_estacao;"),
                                          this);
    // The statement needs both the farm and the station parameter, which ListarProprias sets
    // before opening it.
    tbListaLotesApenasDg->setObjectName(QStringLiteral("tbListaLotesApenasDg"));
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    // Inserted at index 2, so it lands third among the pages.
    PageControl1->insertTab(2, TabSheet4, QStringLiteral("Lotes Apenas DG"));
    GridLotesApenasDg = Grade(TabSheet4, "GridLotesApenasDg", tbListaLotesApenasDg);
    GridLotesApenasDg->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotesApenasDg->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotesApenasDg->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridLotesApenasDg->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotesApenasDg->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotesApenasDg->AddColumn(QStringLiteral("Último Dg"), QStringLiteral("data_ultimo_dg"), 90, Qt::AlignCenter);
    btnSelectAllApenasDg = botao(TabSheet4, "btnSelectAllApenasDg", QStringLiteral("Selecionar Todos"));
    btnClearSelectionApenasDg = botao(TabSheet4, "btnClearSelectionApenasDg", QStringLiteral("Limpar Seleção"));
    gbLotesApenasDgSelecionados = Contador(TabSheet4, "gbLotesApenasDgSelecionados", "lbQtdLotesApenasDgSelecionados",
                                           lbQtdLotesApenasDgSelecionados);
    btnNovoLoteApenasDg = botao(TabSheet4, "btnNovoLoteApenasDg", QStringLiteral("Novo"));
    btnAlterarLoteApenasDg = botao(TabSheet4, "btnAlterarLoteApenasDg", QStringLiteral("Alterar"));
    btnExcluirLoteApenasDg = botao(TabSheet4, "btnExcluirLoteApenasDg", QStringLiteral("Excluir"));
    btnExportarLotesApenasDg = botao(TabSheet4, "btnExportarLotesApenasDg", QStringLiteral("Exportar"));
    btnOperacoesApenasDg = botao(TabSheet4, "btnOperacoesApenasDg", QStringLiteral("Operações do Lote"));
    // The page lays out the grid, the tick buttons, the counter and the five action buttons.
    PaginaComMarcas(TabSheet4, GridLotesApenasDg, btnSelectAllApenasDg, btnClearSelectionApenasDg,
                    gbLotesApenasDgSelecionados,
                    {btnNovoLoteApenasDg, btnAlterarLoteApenasDg, btnExcluirLoteApenasDg, btnExportarLotesApenasDg,
                     btnOperacoesApenasDg},
                    nullptr);

    // Each click runs its handler inside Guard; the handler is given as a member pointer, so one
    // lambda serves all nine buttons.
    auto ligar = [this](QPushButton *b, void (TfrmControleIatf::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
    };
    ligar(btnSelectAllApenasDg, &TfrmControleIatf::btnSelectAllApenasDgClick);
    ligar(btnClearSelectionApenasDg, &TfrmControleIatf::btnClearSelectionApenasDgClick);
    ligar(btnExcluirLoteApenasDg, &TfrmControleIatf::btnExcluirLoteApenasDgClick);
    ligar(btnExportarLotesApenasDg, &TfrmControleIatf::btnExportarLotesApenasDgClick);
    ligar(btnResumoIatfDg, &TfrmControleIatf::btnResumoIatfDgClick);
    ligar(btnDiarioIatf, &TfrmControleIatf::btnDiarioIatfClick);
    ligar(btnNovoLoteApenasDg, &TfrmControleIatf::btnNovoLoteApenasDgClick);
    ligar(btnAlterarLoteApenasDg, &TfrmControleIatf::btnAlterarLoteApenasDgClick);
    ligar(btnOperacoesApenasDg, &TfrmControleIatf::btnOperacoesApenasDgClick);
    // Double-click opens the lot operations, like the button.
    ConnectGuarded(GridLotesApenasDg, &DbGrid::DblClick, this, [this] { btnOperacoesApenasDgClick(); });
    // Tick changes only rewrite the counter and are connected directly, without Guard.
    connect(GridLotesApenasDg, &DbGrid::TicksChanged, this, [this] { AtualizarQtdLotesApenasDgSelecionados(); });
}

void TfrmControleIatf::FormShow()
{
    // The shared show runs first; the counter is then written for the diagnosis-only page.
    TfrmControleLotes::FormShow();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::FecharListasProprias()
{
    tbListaLotesApenasDg->Close();
    // Ticks are cleared with the list so the counter is rewritten for an empty selection.
    GridLotesApenasDg->ClearTicks();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::ListarProprias(qint32 fazenda, qint32 estacao)
{
    // Ticks are dropped before the reopen so none carry over from the former farm and station.
    GridLotesApenasDg->ClearTicks();
    AtualizarQtdLotesApenasDgSelecionados();
    tbListaLotesApenasDg->Close();
    // Farm 3 and station 7, for example, list only the diagnosis-only lots of that pair.
    tbListaLotesApenasDg->SetParam(QStringLiteral("ip_fazenda"), fazenda);
    tbListaLotesApenasDg->SetParam(QStringLiteral("ip_estacao"), estacao);
    tbListaLotesApenasDg->Open();
}

void TfrmControleIatf::AtualizarQtdLotesApenasDgSelecionados()
{
    EscreverContador(lbQtdLotesApenasDgSelecionados, GridLotesApenasDg);
}

void TfrmControleIatf::btnSelectAllApenasDgClick()
{
    // Selecting all is skipped on a closed list, but the counter is still rewritten.
    if (tbListaLotesApenasDg->Active())
        GridLotesApenasDg->SelectAll();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::btnClearSelectionApenasDgClick()
{
    GridLotesApenasDg->ClearTicks();
    AtualizarQtdLotesApenasDgSelecionados();
}

// ---------------------------------------------------------------- the IATF windows

void TfrmControleIatf::AbrirCadastroPreLote(int modo, qint32 id)
{
    // Opens the IATF pre-lot form in the given mode for id, with the default station.
    AbrirCadastro<TfrmPreLotesIatfCadastro>(this, modo, id, IdEstacaoPadrao);
}

void TfrmControleIatf::AbrirCadastroLote(int modo, qint32 id)
{
    AbrirCadastro<TfrmLotesIatfCadastro>(this, modo, id, IdEstacaoPadrao);
}

void TfrmControleIatf::AbrirAnimaisPreLote(qint32 id, const TFields &preLote)
{
    // The pre-lot animals window gets the id and the pre-lot's summary fields before it is shown
    // modally.
    TfrmControlePreLotesIatf frm(this);
    frm.IdLote = id;
    frm.CarregarPreLote(preLote);
    frm.ShowModal();
}

void TfrmControleIatf::EnviarPreLote(qint32 id)
{
    TExportadorPreLoteIatf1 exportador;
    exportador.IdPreLote = id;
    // An already exported pre-lot is left alone, so a second call does nothing.
    if (!exportador.JaExportado())
        exportador.Executar();
}

void TfrmControleIatf::AbrirOperacoesLote(qint32 id, const TFields &lote)
{
    AbrirOperacoes<TfrmOperacoesLotesIatf>(this, id, lote);
}

void TfrmControleIatf::LocalizarAnimaisFazenda(const TFields &lote)
{
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, lote);
}

bool TfrmControleIatf::AbrirCadastroMesclado(const TArrLotes &lotes, qint32 fazenda, qint32 estacao)
{
    // Returns what the shared helper returns for the merged-lot form built from the chosen lots,
    // farm and station.
    return AbrirCadastroMescladoDe<TfrmLotesMescladosIatfCadastro>(this, lotes, fazenda, estacao);
}

void TfrmControleIatf::AbrirOperacoesMesclado(qint32 id, const TFields &mesclado)
{
    AbrirOperacoes<TfrmOperacoesLotesMescladosIatf>(this, id, mesclado);
}

std::unique_ptr<TRelatorioLotes> TfrmControleIatf::RelatorioPreLotes() const
{
    // Each call builds a new report owned by the caller.
    return std::make_unique<TRelatorioPreLotesIatf>();
}

std::unique_ptr<TRelatorioLotes> TfrmControleIatf::RelatorioLotes() const
{
    return std::make_unique<TRelatorioLotesIatf>();
}

// ---------------------------------------------------------------- diagnosis-only lots

void TfrmControleIatf::btnNovoLoteApenasDgClick()
{
    // Ticks are cleared first; after the form closes, the combos are reloaded and the list is
    // refreshed to show the new lot.
    GridLotesApenasDg->ClearTicks();
    AbrirCadastro<TfrmLotesApenasDgCadastro>(this, 0, 0, IdEstacaoPadrao);
    AtualizarCombos();
    Atualizar(tbListaLotesApenasDg);
}

void TfrmControleIatf::btnAlterarLoteApenasDgClick()
{
    GridLotesApenasDg->ClearTicks();
    // An id of -5, for example, opens mode 1 on that lot, while 12 or a zero id returns at once.
    const qint32 id = IdAtual(tbListaLotesApenasDg);
    // Lots from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    AbrirCadastro<TfrmLotesApenasDgCadastro>(this, 1, id, IdEstacaoPadrao);
    AtualizarCombos();
    Atualizar(tbListaLotesApenasDg);
}

void TfrmControleIatf::btnOperacoesApenasDgClick()
{
    const qint32 id = IdAtual(tbListaLotesApenasDg);
    // A zero id from IdAtual returns without opening anything.
    if (id == 0)
        return;
    // The current row's fields go with the id; the list is refreshed after the window closes.
    AbrirOperacoes<TfrmOperacoesLotesApenasDg>(this, id, tbListaLotesApenasDg->Fields());
    Atualizar(tbListaLotesApenasDg);
}

void TfrmControleIatf::btnExcluirLoteApenasDgClick()
{
    // Each selected id fills %1 of the DELETE; on a false result nothing is refreshed.
    if (!ExcluirSelecionados(tbListaLotesApenasDg, GridLotesApenasDg,
                             QStringLiteral("DELETE FROM tb_lotes_apenas_dg WHERE id = %1;"), false))
        return;
    Atualizar(tbListaLotesApenasDg);
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::btnExportarLotesApenasDgClick()
{
    // The factory builds a fresh diagnosis-only lot report each time it is called.
    ExportarMarcados(tbListaLotesApenasDg, GridLotesApenasDg, QStringLiteral("Confirma exportar os lotes selecionados?"),
                     QStringLiteral("Lote(s) exportado(s) com sucesso."),
                     [] { return std::make_unique<TRelatorioLotesApenasDg>(); });
}

void TfrmControleIatf::btnResumoIatfDgClick()
{
    // Unlike the export above, this one works on the ticks of the main lots list.
    ExportarMarcados(tbListaLotes, GridLotes, QStringLiteral("Confirma gerar o resumo dos lotes selecionados?"),
                     QStringLiteral("Lote(s) exportado(s) com sucesso."),
                     [] { return std::make_unique<TRelatorioResumoIatfDg>(); });
}

void TfrmControleIatf::btnDiarioIatfClick()
{
    // The daily report window is modal and is destroyed on return.
    TfrmDiarioIatf frmDiarioIatf(this);
    frmDiarioIatf.ShowModal();
}
