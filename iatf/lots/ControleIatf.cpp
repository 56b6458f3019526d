#include "iatf/lots/ControleIatf.h"

#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/ZeosQuery.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "iatf/lots/ExportadorPreLoteIatf1.h"
#include "iatf/lots/LotesApenasDgCadastro.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "iatf/lots/LoteMescladoIatf.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "iatf/lots/OperacoesLotesApenasDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/BusyWindow.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"
#include "reports/DiarioIatf.h"
#include "reports/RelatorioLotesApenasDg.h"
#include "reports/RelatorioLotesIatf.h"
#include "reports/RelatorioPreLotesIatf.h"
#include "reports/RelatorioResumoIatfDg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char *const kNenhumSelecionado = "Nenhum registro foi selecionado.";

QPushButton *botao(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QGroupBox *grupo(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

DbGrid *grade(QWidget *parent, const char *name, SqlDataSet *dataSet)
{
    auto *g = new DbGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->SetDataSet(dataSet);
    return g;
}

SqlDataSet *consulta(QObject *parent, const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, parent);
    q->setObjectName(QLatin1String(name));
    return q;
}

// "Selecionados:" with its counter.
QGroupBox *contador(QWidget *parent, const char *groupName, const char *labelName, QLabel *&label)
{
    QGroupBox *g = grupo(parent, groupName, QStringLiteral("Selecionados:"));
    label = new QLabel(QStringLiteral("000"), g);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(g))->addWidget(label);
    return g;
}

void escreverContador(QLabel *label, const DbGrid *grid)
{
    label->setText(QString::asprintf("%.3d", grid->TickedCount()));
}

void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

// The current row's id of a list, 0 when it is closed or empty.
qint32 idAtual(const SqlDataSet *lista)
{
    return lista->Active() ? lista->FieldByName(QStringLiteral("id_lote")).AsInteger() : 0;
}

// The export buttons of the lists: nothing when the list is closed or empty,
// otherwise the ticked records go to the report.
template <class Relatorio>
void exportarMarcados(const SqlDataSet *lista, const DbGrid *grid, const QString &pergunta, const QString &sucesso,
                      QWidget *janela)
{
    if (!lista->Active() || lista->IsEmpty())
        return;
    limparControleAtivo();
    ExportarRelatorio(grid->TickedKeys(), pergunta, sucesso, [] { return std::make_unique<Relatorio>(); }, janela);
}

// Re-reads a list and goes back to its row number.
void refrescar(SqlDataSet *lista)
{
    if (!lista->Active())
        return;
    const int recNo = lista->RecNo();
    lista->Refresh();
    lista->SetRecNo(recNo);
}
} // namespace

TfrmControleIatf::TfrmControleIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmControleIatf"));
    setWindowTitle(QStringLiteral("IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Queries of the window.
    tbListaPreLotes = consulta(this, "tbListaPreLotes",
                               QStringLiteral("SELECT * FROM view_lista_pre_lotes_iatf\n"
                                              "WHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao"));
    tbListaPreLotes->SetSortedFields(QStringLiteral("id_lote"));
    tbListaLotesIatf = consulta(this, "tbListaLotesIatf",
                                QStringLiteral("SELECT * FROM view_lista_lotes_iatf\n"
                                               "WHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao;"));
    tbListaLotesIatf->SetSortedFields(QStringLiteral("id_lote"));
    tbResumoLotesIatf = consulta(this, "tbResumoLotesIatf",
                                 QStringLiteral("SELECT * FROM view_resumo_lotes_iatf\n"
                                                "WHERE id_lote = :id_lote LIMIT 1;"));
    tbResumoLotesIatf->SetMaster(tbListaLotesIatf, QStringLiteral("id_lote"), QStringLiteral("id_lote"));
    for (int i = 1; i <= 5; ++i) {
        for (const char *kind : {"iatf", "dg"}) {
            tbResumoLotesIatf->SetOnGetText(QStringLiteral("data_%1%2").arg(QLatin1String(kind)).arg(i),
                                            &SqlDataSet::TextOrDash);
            tbResumoLotesIatf->SetOnGetText(QStringLiteral("qtd_%1%2").arg(QLatin1String(kind)).arg(i),
                                            &SqlDataSet::CountOrDash);
        }
    }
    tbResumoLotesIatf->SetOnGetText(QStringLiteral("qtd_sem_origem"), &SqlDataSet::CountOrDash);
    tbListaLotesApenasDg = consulta(this, "tbListaLotesApenasDg",
                                    QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg\n"
                                                   "WHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao;"));
    tbListaLotesMesclados = consulta(
        this, "tbListaLotesMesclados",
        QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_iatf\n"
                       "WHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao;"));
    tbResumoLotesMesclados = consulta(this, "tbResumoLotesMesclados",
                                      QStringLiteral("SELECT * FROM view_lista_lotes_iatf\n"
                                                     "WHERE id_lote_mesclado = :id_lote;"));
    tbResumoLotesMesclados->SetMaster(tbListaLotesMesclados, QStringLiteral("id_lote"), QStringLiteral("id_lote"));
    tbUploadsIatf = consulta(this, "tbUploadsIatf",
                             QStringLiteral("SELECT * FROM tb_uploads_iatf WHERE id_lote = :ip_lote LIMIT 1;"));

    // Filters.
    auto *lbFazenda = new QLabel(QStringLiteral("Fazenda:"), this);
    cbFazendas = new DbLookupCombo(this);
    cbFazendas->setObjectName(QStringLiteral("cbFazendas"));
    cbFazendas->SetLookup(dmCombos->tbComboFazendasIatf, QStringLiteral("id_fazenda"), QStringLiteral("nome_fazenda"));
    cbFazendas->setMaxVisibleItems(10);
    auto *lbEstacao = new QLabel(QStringLiteral("Estação:"), this);
    cbEstacoes = new DbLookupCombo(this);
    cbEstacoes->setObjectName(QStringLiteral("cbEstacoes"));
    cbEstacoes->SetLookup(dmCombos->tbComboEstacoesGeral, QStringLiteral("id"), QStringLiteral("nome_estacao"));
    cbEstacoes->setMaxVisibleItems(10);
    btnListarLotes = botao(this, "btnListarLotes", QStringLiteral("Listar Lotes"));
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(lbFazenda);
    filtros->addWidget(cbFazendas, 3);
    filtros->addWidget(lbEstacao);
    filtros->addWidget(cbEstacoes, 2);
    filtros->addWidget(btnListarLotes);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Pré-Lotes IATF"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Lotes IATF"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Lotes Apenas DG"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Lotes Mesclados"));

    // A page with a tick list: the grid, its selection buttons and counter, the action buttons.
    auto paginaComMarcas = [](QWidget *page, DbGrid *grid, QPushButton *all, QPushButton *clear, QGroupBox *counter,
                              const QList<QPushButton *> &acoes, QWidget *extra) {
        auto *selecao = new QHBoxLayout;
        selecao->addWidget(all);
        selecao->addWidget(clear);
        selecao->addWidget(counter);
        selecao->addStretch(1);
        auto *botoes = new QGridLayout;
        for (int i = 0; i < acoes.size(); ++i)
            botoes->addWidget(acoes[i], i / 5, i % 5);
        auto *lay = new QVBoxLayout(page);
        lay->addWidget(grid, 1);
        if (extra)
            lay->addWidget(extra);
        lay->addLayout(selecao);
        lay->addLayout(botoes);
    };

    // Page "Pré-Lotes IATF".
    GridPreLotes = grade(TabSheet2, "GridPreLotes", tbListaPreLotes);
    GridPreLotes->SetTickColumn(QStringLiteral("id_lote"));
    GridPreLotes->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridPreLotes->AddColumn(QStringLiteral("Pré-Lote"), QStringLiteral("nome_lote"), 260);
    GridPreLotes->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridPreLotes->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridPreLotes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridPreLotes->AddColumn(QStringLiteral("Início"), QStringLiteral("data_inicio_protocolo"), 90, Qt::AlignCenter);
    btnSelectAllPreLotes = botao(TabSheet2, "btnSelectAllPreLotes", QStringLiteral("Selecionar Todos"));
    btnClearSelectionPreLotes = botao(TabSheet2, "btnClearSelectionPreLotes", QStringLiteral("Limpar Seleção"));
    gbPreLotesSelecionados =
        contador(TabSheet2, "gbPreLotesSelecionados", "lbQtdPreLotesSelecionados", lbQtdPreLotesSelecionados);
    btnNovoPreLote = botao(TabSheet2, "btnNovoPreLote", QStringLiteral("Novo"));
    btnAlterarPreLote = botao(TabSheet2, "btnAlterarPreLote", QStringLiteral("Alterar"));
    btnExcluirPreLote = botao(TabSheet2, "btnExcluirPreLote", QStringLiteral("Excluir"));
    btnEnviarIatf1 = botao(TabSheet2, "btnEnviarIatf1", QStringLiteral("Enviar p/ IATF1"));
    btnExportarPreLotes = botao(TabSheet2, "btnExportarPreLotes", QStringLiteral("Exportar"));
    btnAnimaisPreLote = botao(TabSheet2, "btnAnimaisPreLote", QStringLiteral("Animais"));
    paginaComMarcas(TabSheet2, GridPreLotes, btnSelectAllPreLotes, btnClearSelectionPreLotes, gbPreLotesSelecionados,
                    {btnNovoPreLote, btnAlterarPreLote, btnExcluirPreLote, btnEnviarIatf1, btnExportarPreLotes,
                     btnAnimaisPreLote},
                    nullptr);

    // Page "Lotes IATF".
    GridLotesIatf = grade(TabSheet3, "GridLotesIatf", tbListaLotesIatf);
    GridLotesIatf->SetTickColumn(QStringLiteral("id_lote"));
    GridLotesIatf->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotesIatf->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotesIatf->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridLotesIatf->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotesIatf->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotesIatf->AddColumn(QStringLiteral("Orig. Pré-Lote"), QStringLiteral("es_origem_pre_lote"), 90,
                             Qt::AlignCenter);
    gbResumoIatf = grupo(TabSheet3, "gbResumoIatf", QStringLiteral("Resumo IATFs:"));
    GridResumoIatf = grade(gbResumoIatf, "GridResumoIatf", tbResumoLotesIatf);
    gbResumoDg = grupo(TabSheet3, "gbResumoDg", QStringLiteral("Resumo DGs:"));
    GridResumoDg = grade(gbResumoDg, "GridResumoDg", tbResumoLotesIatf);
    for (int i = 1; i <= 5; ++i) {
        GridResumoIatf->AddColumn(QStringLiteral("Data Iatf%1").arg(i), QStringLiteral("data_iatf%1").arg(i), 92,
                                  Qt::AlignCenter);
        GridResumoIatf->AddColumn(QStringLiteral("Qtd Iatf%1").arg(i), QStringLiteral("qtd_iatf%1").arg(i), 66,
                                  Qt::AlignCenter);
        GridResumoDg->AddColumn(QStringLiteral("Data Dg%1").arg(i), QStringLiteral("data_dg%1").arg(i), 92,
                                Qt::AlignCenter);
        GridResumoDg->AddColumn(QStringLiteral("Qtd Dg%1").arg(i), QStringLiteral("qtd_dg%1").arg(i), 66,
                                Qt::AlignCenter);
    }
    for (DbGrid *g : {GridResumoIatf, GridResumoDg}) {
        g->setMaximumHeight(70);
        (new QVBoxLayout(g->parentWidget()))->addWidget(g);
    }
    GroupBox1 = grupo(TabSheet3, "GroupBox1", QStringLiteral("Qtd Sem Origem:"));
    edQtdSemOrigem = new DbEdit(GroupBox1);
    edQtdSemOrigem->setObjectName(QStringLiteral("edQtdSemOrigem"));
    edQtdSemOrigem->SetDataField(tbResumoLotesIatf, QStringLiteral("qtd_sem_origem"));
    GroupBox2 = grupo(TabSheet3, "GroupBox2", QStringLiteral("Data Lib. Touro:"));
    edDataLibTouro = new DbEdit(GroupBox2);
    edDataLibTouro->setObjectName(QStringLiteral("edDataLibTouro"));
    edDataLibTouro->SetDataField(tbResumoLotesIatf, QStringLiteral("data_lib_touro"));
    for (DbEdit *e : {edQtdSemOrigem, edDataLibTouro}) {
        e->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(e->parentWidget()))->addWidget(e);
    }
    btnSelectAllLotesIatf = botao(TabSheet3, "btnSelectAllLotesIatf", QStringLiteral("Selecionar Todos"));
    btnClearSelectionLotesIatf = botao(TabSheet3, "btnClearSelectionLotesIatf", QStringLiteral("Limpar Seleção"));
    gbLotesIatfSelecionados =
        contador(TabSheet3, "gbLotesIatfSelecionados", "lbQtdLotesIatfSelecionados", lbQtdLotesIatfSelecionados);
    btnMesclarLotesIatf = botao(TabSheet3, "btnMesclarLotesIatf", QStringLiteral("Mesclar Selecionados"));
    btnNovoLoteIatf = botao(TabSheet3, "btnNovoLoteIatf", QStringLiteral("Novo"));
    btnAlterarLoteIatf = botao(TabSheet3, "btnAlterarLoteIatf", QStringLiteral("Alterar"));
    btnExcluirLoteIatf = botao(TabSheet3, "btnExcluirLoteIatf", QStringLiteral("Excluir"));
    btnExportarLotesIatf = botao(TabSheet3, "btnExportarLotesIatf", QStringLiteral("Exportar"));
    btnDiarioIatf = botao(TabSheet3, "btnDiarioIatf", QStringLiteral("Iatf/Dg Diário"));
    btnResumoIatfDg = botao(TabSheet3, "btnResumoIatfDg", QStringLiteral("Resumo Iatf/Dg"));
    btnLocalizarAnimaisFazenda = botao(TabSheet3, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda"));
    btnOperacoesLoteIatf = botao(TabSheet3, "btnOperacoesLoteIatf", QStringLiteral("Operações do Lote"));
    auto *resumo = new QWidget(TabSheet3);
    {
        auto *r = new QGridLayout(resumo);
        r->setContentsMargins(0, 0, 0, 0);
        r->addWidget(gbResumoIatf, 0, 0);
        r->addWidget(GroupBox1, 0, 1);
        r->addWidget(gbResumoDg, 1, 0);
        r->addWidget(GroupBox2, 1, 1);
        r->setColumnStretch(0, 1);
    }
    paginaComMarcas(TabSheet3, GridLotesIatf, btnSelectAllLotesIatf, btnClearSelectionLotesIatf,
                    gbLotesIatfSelecionados,
                    {btnMesclarLotesIatf, btnNovoLoteIatf, btnAlterarLoteIatf, btnExcluirLoteIatf,
                     btnExportarLotesIatf, btnDiarioIatf, btnResumoIatfDg, btnLocalizarAnimaisFazenda,
                     btnOperacoesLoteIatf},
                    resumo);

    // Page "Lotes Apenas DG".
    GridLotesApenasDg = grade(TabSheet4, "GridLotesApenasDg", tbListaLotesApenasDg);
    GridLotesApenasDg->SetTickColumn(QStringLiteral("id_lote"));
    GridLotesApenasDg->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotesApenasDg->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotesApenasDg->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridLotesApenasDg->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotesApenasDg->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotesApenasDg->AddColumn(QStringLiteral("Último Dg"), QStringLiteral("data_ultimo_dg"), 90, Qt::AlignCenter);
    btnSelectAllApenasDg = botao(TabSheet4, "btnSelectAllApenasDg", QStringLiteral("Selecionar Todos"));
    btnClearSelectionApenasDg = botao(TabSheet4, "btnClearSelectionApenasDg", QStringLiteral("Limpar Seleção"));
    gbLotesApenasDgSelecionados = contador(TabSheet4, "gbLotesApenasDgSelecionados", "lbQtdLotesApenasDgSelecionados",
                                           lbQtdLotesApenasDgSelecionados);
    btnNovoLoteApenasDg = botao(TabSheet4, "btnNovoLoteApenasDg", QStringLiteral("Novo"));
    btnAlterarLoteApenasDg = botao(TabSheet4, "btnAlterarLoteApenasDg", QStringLiteral("Alterar"));
    btnExcluirLoteApenasDg = botao(TabSheet4, "btnExcluirLoteApenasDg", QStringLiteral("Excluir"));
    btnExportarLotesApenasDg = botao(TabSheet4, "btnExportarLotesApenasDg", QStringLiteral("Exportar"));
    btnOperacoesApenasDg = botao(TabSheet4, "btnOperacoesApenasDg", QStringLiteral("Operações do Lote"));
    paginaComMarcas(TabSheet4, GridLotesApenasDg, btnSelectAllApenasDg, btnClearSelectionApenasDg,
                    gbLotesApenasDgSelecionados,
                    {btnNovoLoteApenasDg, btnAlterarLoteApenasDg, btnExcluirLoteApenasDg, btnExportarLotesApenasDg,
                     btnOperacoesApenasDg},
                    nullptr);

    // Page "Lotes Mesclados".
    GridLotesMesclados = grade(TabSheet5, "GridLotesMesclados", tbListaLotesMesclados);
    GridLotesMesclados->SetRowSelect(true);
    GridLotesMesclados->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotesMesclados->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotesMesclados->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_lotes"), 50, Qt::AlignCenter);
    GridLotesMesclados->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotesMesclados->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotesMesclados->AddColumn(QStringLiteral("Data"), QStringLiteral("data_registro"), 150, Qt::AlignCenter);
    gbResumoLotesMesclados = grupo(TabSheet5, "gbResumoLotesMesclados", QStringLiteral("Lotes da Mescla:"));
    GridResumoLotesMesclados = grade(gbResumoLotesMesclados, "GridResumoLotesMesclados", tbResumoLotesMesclados);
    GridResumoLotesMesclados->SetRowSelect(true);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    btnExcluirResumoMesclado = botao(gbResumoLotesMesclados, "btnExcluirResumoMesclado", QStringLiteral("Excluir"));
    {
        auto *g = new QVBoxLayout(gbResumoLotesMesclados);
        g->addWidget(GridResumoLotesMesclados, 1);
        auto *b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(btnExcluirResumoMesclado);
        g->addLayout(b);
    }
    btnExcluirLoteMesclado = botao(TabSheet5, "btnExcluirLoteMesclado", QStringLiteral("Excluir"));
    btnOperacoesLoteMesclado = botao(TabSheet5, "btnOperacoesLoteMesclado", QStringLiteral("Operações do Lote"));
    {
        auto *lay = new QVBoxLayout(TabSheet5);
        lay->addWidget(GridLotesMesclados, 2);
        lay->addWidget(gbResumoLotesMesclados, 1);
        auto *b = new QHBoxLayout;
        b->addWidget(btnExcluirLoteMesclado);
        b->addWidget(btnOperacoesLoteMesclado);
        b->addStretch(1);
        lay->addLayout(b);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(PageControl1, 1);
    resize(1040, 660);

    auto ligar = [this](QPushButton *b, void (TfrmControleIatf::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
    };
    ligar(btnListarLotes, &TfrmControleIatf::btnListarLotesClick);
    ligar(btnSelectAllPreLotes, &TfrmControleIatf::btnSelectAllPreLotesClick);
    ligar(btnClearSelectionPreLotes, &TfrmControleIatf::btnClearSelectionPreLotesClick);
    ligar(btnSelectAllLotesIatf, &TfrmControleIatf::btnSelectAllLotesIatfClick);
    ligar(btnClearSelectionLotesIatf, &TfrmControleIatf::btnClearSelectionLotesIatfClick);
    ligar(btnSelectAllApenasDg, &TfrmControleIatf::btnSelectAllApenasDgClick);
    ligar(btnClearSelectionApenasDg, &TfrmControleIatf::btnClearSelectionApenasDgClick);
    ligar(btnNovoPreLote, &TfrmControleIatf::btnNovoPreLoteClick);
    ligar(btnAlterarPreLote, &TfrmControleIatf::btnAlterarPreLoteClick);
    ligar(btnEnviarIatf1, &TfrmControleIatf::btnEnviarIatf1Click);
    ligar(btnAnimaisPreLote, &TfrmControleIatf::btnAnimaisPreLoteClick);
    ConnectGuarded(GridPreLotes, &DbGrid::DblClick, this, [this] { btnAnimaisPreLoteClick(); });
    ligar(btnNovoLoteIatf, &TfrmControleIatf::btnNovoLoteIatfClick);
    ligar(btnAlterarLoteIatf, &TfrmControleIatf::btnAlterarLoteIatfClick);
    ligar(btnOperacoesLoteIatf, &TfrmControleIatf::btnOperacoesLoteIatfClick);
    ligar(btnLocalizarAnimaisFazenda, &TfrmControleIatf::btnLocalizarAnimaisFazendaClick);
    ligar(btnExcluirPreLote, &TfrmControleIatf::btnExcluirPreLoteClick);
    ligar(btnExcluirLoteIatf, &TfrmControleIatf::btnExcluirLoteIatfClick);
    ligar(btnExcluirLoteApenasDg, &TfrmControleIatf::btnExcluirLoteApenasDgClick);
    ligar(btnExportarPreLotes, &TfrmControleIatf::btnExportarPreLotesClick);
    ligar(btnExportarLotesIatf, &TfrmControleIatf::btnExportarLotesIatfClick);
    ligar(btnExportarLotesApenasDg, &TfrmControleIatf::btnExportarLotesApenasDgClick);
    ligar(btnResumoIatfDg, &TfrmControleIatf::btnResumoIatfDgClick);
    ligar(btnDiarioIatf, &TfrmControleIatf::btnDiarioIatfClick);
    ligar(btnExcluirLoteMesclado, &TfrmControleIatf::btnExcluirLoteMescladoClick);
    ligar(btnExcluirResumoMesclado, &TfrmControleIatf::btnExcluirResumoMescladoClick);
    ConnectGuarded(GridLotesIatf, &DbGrid::DblClick, this, [this] { btnOperacoesLoteIatfClick(); });
    ligar(btnNovoLoteApenasDg, &TfrmControleIatf::btnNovoLoteApenasDgClick);
    ligar(btnAlterarLoteApenasDg, &TfrmControleIatf::btnAlterarLoteApenasDgClick);
    ligar(btnOperacoesApenasDg, &TfrmControleIatf::btnOperacoesApenasDgClick);
    ConnectGuarded(GridLotesApenasDg, &DbGrid::DblClick, this, [this] { btnOperacoesApenasDgClick(); });
    ligar(btnMesclarLotesIatf, &TfrmControleIatf::btnMesclarLotesIatfClick);
    ligar(btnOperacoesLoteMesclado, &TfrmControleIatf::btnOperacoesLoteMescladoClick);
    ConnectGuarded(GridLotesMesclados, &DbGrid::DblClick, this, [this] { btnOperacoesLoteMescladoClick(); });
    ConnectGuarded(cbFazendas, &DbLookupCombo::Change, this, [this] { cbFazendasChange(); });
    ConnectGuarded(cbEstacoes, &DbLookupCombo::Change, this, [this] { cbEstacoesChange(); });
    // Every change of the ticks (click on the tick column included) rewrites the counter.
    connect(GridPreLotes, &DbGrid::TicksChanged, this, [this] { AtualizarQtdPreLotesSelecionados(); });
    connect(GridLotesIatf, &DbGrid::TicksChanged, this, [this] { AtualizarQtdLotesIatfSelecionados(); });
    connect(GridLotesApenasDg, &DbGrid::TicksChanged, this, [this] { AtualizarQtdLotesApenasDgSelecionados(); });

    m_lookups = {dmCombos->tbComboFazendasIatf,      dmCombos->tbComboEstacoesGeral,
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

TfrmControleIatf::~TfrmControleIatf()
{
    // A window destroyed without closing still gives its lookups back.
    for (SqlDataSet *l : m_lookups)
        if (l)
            l->Close(this);
}

void TfrmControleIatf::FormShow()
{
    {
        TConfiguracaoSistema configuracao;
        IdEstacaoPadrao = configuracao.CarregarPreferenciasUsuario();
    }
    PageControl1->setCurrentWidget(TabSheet3);
    for (SqlDataSet *l : m_lookups)
        l->Open(this);
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesIatfSelecionados();
    AtualizarQtdLotesApenasDgSelecionados();
    cbEstacoes->SetKeyValue(qint64(IdEstacaoPadrao));
}

void TfrmControleIatf::FormClose()
{
    for (SqlDataSet *q : {tbListaPreLotes, tbListaLotesIatf, tbListaLotesApenasDg, tbListaLotesMesclados,
                          tbResumoLotesIatf, tbResumoLotesMesclados, tbUploadsIatf})
        q->Close();
    for (SqlDataSet *l : m_lookups)
        l->Close(this);
}

// ---------------------------------------------------------------- filters and lists

void TfrmControleIatf::btnListarLotesClick()
{
    const qint32 fazenda = cbFazendas->KeyValue().toInt();
    const qint32 estacao = cbEstacoes->KeyValue().toInt();
    GridPreLotes->ClearTicks();
    GridLotesIatf->ClearTicks();
    GridLotesApenasDg->ClearTicks();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesIatfSelecionados();
    AtualizarQtdLotesApenasDgSelecionados();
    for (SqlDataSet *lista : {tbListaLotesIatf, tbListaPreLotes, tbListaLotesApenasDg, tbListaLotesMesclados}) {
        lista->Close();
        lista->SetParam(QStringLiteral("ip_fazenda"), fazenda);
        lista->SetParam(QStringLiteral("ip_estacao"), estacao);
        lista->Open();
    }
    tbResumoLotesIatf->Open();
    tbResumoLotesMesclados->Open();
}

void TfrmControleIatf::FecharListas()
{
    tbListaLotesIatf->Close();
    GridLotesIatf->ClearTicks();
    tbListaPreLotes->Close();
    GridPreLotes->ClearTicks();
    tbListaLotesApenasDg->Close();
    GridLotesApenasDg->ClearTicks();
    tbListaLotesMesclados->Close();
    tbResumoLotesMesclados->Close();
    tbResumoLotesIatf->Close();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesIatfSelecionados();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::cbFazendasChange() { FecharListas(); }
void TfrmControleIatf::cbEstacoesChange() { FecharListas(); }

// ---------------------------------------------------------------- ticks

void TfrmControleIatf::btnSelectAllPreLotesClick()
{
    if (tbListaPreLotes->Active())
        GridPreLotes->SelectAll();
    AtualizarQtdPreLotesSelecionados();
}

void TfrmControleIatf::btnClearSelectionPreLotesClick()
{
    GridPreLotes->ClearTicks();
    AtualizarQtdPreLotesSelecionados();
}

void TfrmControleIatf::btnSelectAllLotesIatfClick()
{
    if (tbListaLotesIatf->Active())
        GridLotesIatf->SelectAll();
    AtualizarQtdLotesIatfSelecionados();
}

void TfrmControleIatf::btnClearSelectionLotesIatfClick()
{
    GridLotesIatf->ClearTicks();
    AtualizarQtdLotesIatfSelecionados();
}

void TfrmControleIatf::btnSelectAllApenasDgClick()
{
    if (tbListaLotesApenasDg->Active())
        GridLotesApenasDg->SelectAll();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::btnClearSelectionApenasDgClick()
{
    GridLotesApenasDg->ClearTicks();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::AtualizarQtdPreLotesSelecionados()
{
    escreverContador(lbQtdPreLotesSelecionados, GridPreLotes);
}

void TfrmControleIatf::AtualizarQtdLotesIatfSelecionados()
{
    escreverContador(lbQtdLotesIatfSelecionados, GridLotesIatf);
}

void TfrmControleIatf::AtualizarQtdLotesApenasDgSelecionados()
{
    escreverContador(lbQtdLotesApenasDgSelecionados, GridLotesApenasDg);
}

// ---------------------------------------------------------------- new, change, operations

void TfrmControleIatf::btnNovoPreLoteClick()
{
    GridPreLotes->ClearTicks();
    {
        TfrmPreLotesIatfCadastro frm(this);
        frm.Operacao = 0;
        frm.IdEstacaoPadrao = IdEstacaoPadrao;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarPreLotes();
}

void TfrmControleIatf::btnAlterarPreLoteClick()
{
    GridPreLotes->ClearTicks();
    // Validated pre-lots (positive ids) may be changed too, before they become lots.
    const qint32 id = idAtual(tbListaPreLotes);
    if (id == 0)
        return;
    {
        TfrmPreLotesIatfCadastro frm(this);
        frm.Operacao = 1;
        frm.IdLote = id;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarPreLotes();
}

void TfrmControleIatf::btnAnimaisPreLoteClick()
{
    GridPreLotes->ClearTicks();
    const qint32 id = idAtual(tbListaPreLotes);
    if (id == 0)
        return;
    {
        TfrmControlePreLotesIatf frm(this);
        frm.IdLote = id;
        frm.CarregarPreLote(tbListaPreLotes->Fields());
        frm.ShowModal();
    }
    AtualizarPreLotes();
}

void TfrmControleIatf::btnEnviarIatf1Click()
{
    if (!tbListaPreLotes->Active() || tbListaPreLotes->IsEmpty())
        return;
    const TArrLotes ids = GridPreLotes->TickedCount() > 0 ? GridPreLotes->TickedKeys() : TArrLotes();
    if (ids.isEmpty()) {
        Dialogs::Error(QString::fromUtf8(kNenhumSelecionado));
        return;
    }
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma exportar os pré-lotes selecionados?")))
        return;
    // A pre-lot not yet validated by the web service stops the whole send before anything is written.
    for (qint32 id : ids) {
        if (id < 0) {
            Dialogs::Error(QStringLiteral("O pré-lote [ %1 ] não pode ser exportado para a IATF.\r\r"
                                          "O pré-lote ainda não foi validado.")
                               .arg(id));
            return;
        }
    }
    QString falha;
    {
        const TBusyWindow ocupado(this);
        // One unit per pre-lot: those exported before a failure stay exported.
        try {
            TExportadorPreLoteIatf1 exportador;
            for (qint32 id : ids) {
                exportador.IdPreLote = id;
                if (!exportador.JaExportado())
                    exportador.Executar();
            }
        } catch (const Exception &e) {
            falha = e.Message();
        }
    }
    GridPreLotes->ClearTicks();
    GridLotesIatf->ClearTicks();
    AtualizarPreLotes();
    AtualizarLotesIatf();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesIatfSelecionados();
    if (falha.isEmpty())
        Dialogs::Information(QStringLiteral("Pré-Lotes exportados com sucesso."));
    else
        Dialogs::Error(QStringLiteral("Erro na exportação do pré-lote.\r\r") + falha);
}

void TfrmControleIatf::btnNovoLoteIatfClick()
{
    GridLotesIatf->ClearTicks();
    {
        TfrmLotesIatfCadastro frm(this);
        frm.Operacao = 0;
        frm.IdEstacaoPadrao = IdEstacaoPadrao;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarLotesIatf();
}

void TfrmControleIatf::btnAlterarLoteIatfClick()
{
    GridLotesIatf->ClearTicks();
    const qint32 id = idAtual(tbListaLotesIatf);
    // Lots from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    {
        TfrmLotesIatfCadastro frm(this);
        frm.Operacao = 1;
        frm.IdLote = id;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarLotesIatf();
}

void TfrmControleIatf::btnOperacoesLoteIatfClick()
{
    const qint32 id = idAtual(tbListaLotesIatf);
    if (id == 0)
        return;
    {
        TfrmOperacoesLotesIatf frm(this);
        frm.IdLote = id;
        frm.CarregarLote(tbListaLotesIatf->Fields());
        frm.ShowModal();
    }
    AtualizarLotesIatf();
}

void TfrmControleIatf::btnLocalizarAnimaisFazendaClick()
{
    if (!tbListaLotesIatf->Active() || tbListaLotesIatf->IsEmpty())
        return;
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, tbListaLotesIatf->Fields());
}

void TfrmControleIatf::btnNovoLoteApenasDgClick()
{
    GridLotesApenasDg->ClearTicks();
    {
        TfrmLotesApenasDgCadastro frm(this);
        frm.Operacao = 0;
        frm.IdEstacaoPadrao = IdEstacaoPadrao;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarLotesApenasDg();
}

void TfrmControleIatf::btnAlterarLoteApenasDgClick()
{
    GridLotesApenasDg->ClearTicks();
    const qint32 id = idAtual(tbListaLotesApenasDg);
    // Lots from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    {
        TfrmLotesApenasDgCadastro frm(this);
        frm.Operacao = 1;
        frm.IdLote = id;
        frm.ShowModal();
    }
    AtualizarCombos();
    AtualizarLotesApenasDg();
}

void TfrmControleIatf::btnOperacoesApenasDgClick()
{
    const qint32 id = idAtual(tbListaLotesApenasDg);
    if (id == 0)
        return;
    {
        TfrmOperacoesLotesApenasDg frm(this);
        frm.IdLote = id;
        frm.CarregarLote(tbListaLotesApenasDg->Fields());
        frm.ShowModal();
    }
    AtualizarLotesApenasDg();
}

void TfrmControleIatf::btnMesclarLotesIatfClick()
{
    if (!tbListaLotesIatf->Active() || tbListaLotesIatf->IsEmpty())
        return;
    const TArrLotes ids = GridLotesIatf->TickedKeys();
    if (ids.isEmpty()) {
        Dialogs::Error(QString::fromUtf8(kNenhumSelecionado));
        return;
    }
    // One lot is no merge.
    if (ids.size() == 1)
        return;
    {
        TfrmLotesMescladosIatfCadastro frm(this);
        frm.Lotes = ids;
        frm.IdFazenda = cbFazendas->KeyValueInt();
        frm.IdEstacaoMonta = cbEstacoes->KeyValueInt();
        if (frm.ShowModal() == mrOk) {
            GridLotesIatf->ClearTicks();
            PageControl1->setCurrentWidget(TabSheet5);
        }
    }
    AtualizarCombos();
    AtualizarLotesMesclados();
}

void TfrmControleIatf::btnOperacoesLoteMescladoClick()
{
    const qint32 id = idAtual(tbListaLotesMesclados);
    // A merged lot without members has nothing to work on.
    if (id == 0 || tbListaLotesMesclados->FieldByName(QStringLiteral("qtd_lotes")).AsInteger() <= 0)
        return;
    {
        TfrmOperacoesLotesMescladosIatf frm(this);
        frm.IdLote = id;
        frm.CarregarLote(tbListaLotesMesclados->Fields());
        frm.ShowModal();
    }
    AtualizarLotesMesclados();
}

// ---------------------------------------------------------------- deletes

bool TfrmControleIatf::PossuiUploadPendente(qint32 idLote)
{
    tbUploadsIatf->Close();
    tbUploadsIatf->SetParam(QStringLiteral("ip_lote"), idLote);
    tbUploadsIatf->Open();
    const int n = tbUploadsIatf->RecordCount();
    tbUploadsIatf->Close();
    return n > 0;
}

bool TfrmControleIatf::ExcluirSelecionados(SqlDataSet *lista, DbGrid *grid, const QString &sqlDelete,
                                           bool verificarUploads)
{
    if (!lista->Active() || lista->IsEmpty())
        return false;
    const TArrLotes ids = grid->TickedCount() > 0 ? grid->TickedKeys() : TArrLotes();
    if (ids.isEmpty()) {
        Dialogs::Error(QString::fromUtf8(kNenhumSelecionado));
        return false;
    }
    const int recNo = lista->RecNo();
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir os registros selecionados?")))
        return false;
    if (verificarUploads) {
        // Refused as a whole: nothing is deleted while one of them waits for its upload.
        for (qint32 id : ids) {
            if (PossuiUploadPendente(id)) {
                Dialogs::Error(QStringLiteral("O lote [ %1 ] possui upload pendente.").arg(id));
                return false;
            }
        }
    }
    // One statement per record: a failure leaves the earlier ones deleted.
    try {
        TSqlRunnable runner;
        for (qint32 id : ids)
            runner.Run(sqlDelete.arg(id));
    } catch (const Exception &e) {
        Dialogs::Error(e.Message());
    }
    grid->ClearTicks();
    lista->SetRecNo(recNo);
    AtualizarCombos();
    return true;
}

void TfrmControleIatf::btnExcluirPreLoteClick()
{
    if (!ExcluirSelecionados(tbListaPreLotes, GridPreLotes,
                             QStringLiteral("DELETE FROM tb_pre_lotes_iatf WHERE id = %1;"), false))
        return;
    AtualizarPreLotes();
    AtualizarQtdPreLotesSelecionados();
}

void TfrmControleIatf::btnExcluirLoteIatfClick()
{
    if (!ExcluirSelecionados(tbListaLotesIatf, GridLotesIatf,
                             QStringLiteral("DELETE FROM tb_lotes_iatf WHERE id = %1;"), true))
        return;
    AtualizarLotesIatf();
    AtualizarQtdLotesIatfSelecionados();
}

void TfrmControleIatf::btnExcluirLoteApenasDgClick()
{
    if (!ExcluirSelecionados(tbListaLotesApenasDg, GridLotesApenasDg,
                             QStringLiteral("DELETE FROM tb_lotes_apenas_dg WHERE id = %1;"), false))
        return;
    AtualizarLotesApenasDg();
    AtualizarQtdLotesApenasDgSelecionados();
}

void TfrmControleIatf::btnExcluirLoteMescladoClick()
{
    if (!tbResumoLotesMesclados->Active() || !tbListaLotesMesclados->Active())
        return;
    const qint32 id = idAtual(tbListaLotesMesclados);
    if (id == 0)
        return;
    const QString nome = tbListaLotesMesclados->FieldByName(QStringLiteral("nome_lote")).AsString();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir o lote selecionado?\r\rID: [ %1 ]  %2").arg(id).arg(nome)))
        return;
    const int membros = tbResumoLotesMesclados->RecordCount();
    if (membros > 0) {
        Dialogs::MessageDlg(QStringLiteral("Este lote possui %1 lote(s) vinculado(s).\r"
                                           "É necessário excluir os lotes da mescla primeiro.")
                                .arg(membros),
                            QStringLiteral("Aviso"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    {
        // The merged lot and the links to it go together.
        TTransaction unidade;
        TSqlRunnable runner;
        runner.Run(QStringLiteral("DELETE FROM tb_lotes_mesclados_iatf WHERE id = %1;").arg(id));
        runner.Run(QStringLiteral("DELETE FROM tb_protocolos_iatf_mesclado WHERE id_lote = %1;").arg(id));
        runner.Run(QStringLiteral("UPDATE tb_lotes_iatf SET id_lote_mesclado = null WHERE id_lote_mesclado = %1;")
                       .arg(id));
        unidade.Commit();
    }
    AtualizarLotesMesclados();
    tbResumoLotesMesclados->Refresh();
}

void TfrmControleIatf::btnExcluirResumoMescladoClick()
{
    if (!tbResumoLotesMesclados->Active())
        return;
    const qint32 id = idAtual(tbResumoLotesMesclados);
    if (id == 0)
        return;
    const QString nome = tbResumoLotesMesclados->FieldByName(QStringLiteral("nome_lote")).AsString();
    if (!Dialogs::Confirm(
            QStringLiteral("Confirma excluir o lote selecionado da mescla?\r\rID: [ %1 ]  %2").arg(id).arg(nome)))
        return;
    TLoteMescladoIatf().RetirarLote(id);
    AtualizarLotesMesclados();
}

// ---------------------------------------------------------------- refreshes

void TfrmControleIatf::AtualizarCombos()
{
    dmCombos->tbComboFazendasIatf->Refresh();
    dmCombos->tbComboEstacoesGeral->Refresh();
}

void TfrmControleIatf::AtualizarPreLotes() { refrescar(tbListaPreLotes); }

void TfrmControleIatf::AtualizarLotesIatf()
{
    refrescar(tbListaLotesIatf);
    tbResumoLotesIatf->Refresh();
}

void TfrmControleIatf::AtualizarLotesApenasDg() { refrescar(tbListaLotesApenasDg); }

void TfrmControleIatf::AtualizarLotesMesclados()
{
    if (!tbListaLotesMesclados->Active())
        return;
    const int recMembros = tbResumoLotesMesclados->RecNo();
    refrescar(tbListaLotesMesclados);
    tbResumoLotesMesclados->Refresh();
    tbResumoLotesMesclados->SetRecNo(recMembros);
}

void TfrmControleIatf::btnExportarPreLotesClick()
{
    exportarMarcados<TRelatorioPreLotesIatf>(tbListaPreLotes, GridPreLotes,
                                             QStringLiteral("Confirma exportar os pré-lotes selecionados?"),
                                             QStringLiteral("Pré-Lote(s) exportado(s) com sucesso."), this);
}

void TfrmControleIatf::btnExportarLotesIatfClick()
{
    exportarMarcados<TRelatorioLotesIatf>(tbListaLotesIatf, GridLotesIatf,
                                          QStringLiteral("Confirma exportar os lotes selecionados?"),
                                          QStringLiteral("Lote(s) exportado(s) com sucesso."), this);
}

void TfrmControleIatf::btnExportarLotesApenasDgClick()
{
    exportarMarcados<TRelatorioLotesApenasDg>(tbListaLotesApenasDg, GridLotesApenasDg,
                                              QStringLiteral("Confirma exportar os lotes selecionados?"),
                                              QStringLiteral("Lote(s) exportado(s) com sucesso."), this);
}

void TfrmControleIatf::btnResumoIatfDgClick()
{
    exportarMarcados<TRelatorioResumoIatfDg>(tbListaLotesIatf, GridLotesIatf,
                                             QStringLiteral("Confirma gerar o resumo dos lotes selecionados?"),
                                             QStringLiteral("Lote(s) exportado(s) com sucesso."), this);
}

void TfrmControleIatf::btnDiarioIatfClick()
{
    TfrmDiarioIatf frmDiarioIatf(this);
    frmDiarioIatf.ShowModal();
}
