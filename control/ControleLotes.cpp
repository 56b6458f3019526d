/*
 * Builds and runs a window that lists, edits, sends, merges, deletes and exports the lots of one
 * lot type, with the view and table names built from the round name of the `TipoControle` given to
 * the constructor. The user picks a farm and a station and presses "Listar Lotes". That opens the
 * pre-lot, lot and merged-lot lists with those two parameters, then the summary queries, which
 * follow the current row of their master list. Changing either combo closes every list again, so
 * what is shown always matches the combos. Ticks in the pre-lot and lot grids are keyed on
 * `id_lote` and drive the batch actions: send, delete, merge and export. Each tick change rewrites
 * the three-digit counter under its grid. The type's lookups are opened with this window as owner
 * in `FormShow` and closed with the same owner in `FormClose` and in the destructor.
 */
#include "control/ControleLotes.h"

#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/ZeosQuery.h"
#include "platform/BusyWindow.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "reports/RelatorioLote.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Error text shown when a batch action finds no ticked row; the send and delete paths both use it,
// converted with `fromUtf8`.
const char *const kNenhumSelecionado = "Nenhum registro foi selecionado.";

// Turning off `autoDefault` keeps a button from becoming the dialog's default button when it takes
// focus, so pressing Enter in a combo does not fire it.
QPushButton *botao(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox *grupo(QWidget *parent, const QString &name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

// Creates a query owned by `parent`, so it is destroyed with the window; the SQL is fixed here and
// only its parameters change later.
SqlDataSet *consulta(QObject *parent, const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, parent);
    q->setObjectName(QLatin1String(name));
    return q;
}

// Called before each confirmation dialog so the widget that has focus loses it first. It does
// nothing when no widget has focus.
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

// The page is created without a parent; `QTabWidget::addTab` reparents it into the tab widget.
QWidget *pagina(const char *nome)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(nome));
    return w;
}
} // namespace

// Binds a new grid to `dataSet`; every grid in this window shows one query.
DbGrid *TfrmControleLotes::Grade(QWidget *parent, const char *name, SqlDataSet *dataSet)
{
    auto *g = new DbGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->SetDataSet(dataSet);
    return g;
}

// Returns the group box and hands the new label back through `label`. The initial "000" has the
// same three-digit width that `EscreverContador` writes later.
QGroupBox *TfrmControleLotes::Contador(QWidget *parent, const char *groupName, const char *labelName, QLabel *&label)
{
    QGroupBox *g = grupo(parent, QLatin1String(groupName), QStringLiteral("Selecionados:"));
    label = new QLabel(QStringLiteral("000"), g);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(g))->addWidget(label);
    return g;
}

// Makes `id_lote` the tick key of `grid`, so `TickedKeys` gives lot ids. The page is stacked as
// the grid (stretch 1), then the optional `extra` widget, then the select/clear/counter row, then
// the action buttons in rows of five. For example, seven buttons fill row 0, columns 0 to 4, and
// row 1, columns 0 and 1. The button grid is returned so the caller can keep it.
QGridLayout *TfrmControleLotes::PaginaComMarcas(QWidget *page, DbGrid *grid, QPushButton *all, QPushButton *clear,
                                                QGroupBox *counter, const QList<QPushButton *> &acoes, QWidget *extra)
{
    grid->SetTickColumn(QStringLiteral("id_lote"));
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
    return botoes;
}

// "%.3d" pads the tick count to at least three digits: 7 ticks gives "007", while 1234 stays
// "1234".
void TfrmControleLotes::EscreverContador(QLabel *label, const DbGrid *grid)
{
    label->setText(QString::asprintf("%.3d", grid->TickedCount()));
}

// Returns 0 when the query is closed. Every caller treats 0 as "no current row" and stops.
qint32 TfrmControleLotes::IdAtual(const SqlDataSet *lista)
{
    return lista->Active() ? lista->FieldByName(QStringLiteral("id_lote")).AsInteger() : 0;
}

// Refreshes an open query and puts the cursor back on the same row number, so the user keeps their
// place. A closed query is left alone, because the list is only opened by `btnListarLotesClick`.
void TfrmControleLotes::Atualizar(SqlDataSet *lista)
{
    if (!lista->Active())
        return;
    const int recNo = lista->RecNo();
    lista->Refresh();
    lista->SetRecNo(recNo);
}

// `lote` is the round description reached through `tipo.mesclado`. `rodada` (lower case) goes into
// view and table names, `rotulo` into object names, and `RODADA` into captions.
TfrmControleLotes::TfrmControleLotes(const TipoControle &tipo, QWidget *parent) : Form(parent), m_tipo(tipo)
{
    const TipoLote &lote = *tipo.mesclado->lote;
    const QString rodada = QString::fromLatin1(lote.rodada).toLower(); // "iatf"
    const QString rotulo = QLatin1String(lote.rotulo); // "Iatf"
    const QString RODADA = QLatin1String(lote.rodada); // "IATF"
    // `tipo.lookups()` must not be empty: its first entry feeds the farm combo here and is
    // refreshed by `AtualizarCombos`.
    m_lookups = tipo.lookups();
    setObjectName(QLatin1String(tipo.nome));
    setWindowTitle(RODADA);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Queries of the window.
    const QString filtro = QStringLiteral("\nWHERE id_fazenda = :ip_fazenda AND id_estacao_monta = :ip_estacao");
    // Every list query shares `filtro`. Its `:ip_fazenda` and `:ip_estacao` parameters are only
    // set in `btnListarLotesClick`.
    tbListaPreLotes =
        consulta(this, "tbListaPreLotes", QStringLiteral("SELECT * FROM view_lista_pre_lotes_") + rodada + filtro);
    tbListaPreLotes->SetSortedFields(QStringLiteral("id_lote"));
    tbListaLotes = consulta(this, qPrintable(QStringLiteral("tbListaLotes") + rotulo),
                            QStringLiteral("SELECT * FROM view_lista_lotes_") + rodada + filtro + QLatin1Char(';'));
    tbListaLotes->SetSortedFields(QStringLiteral("id_lote"));
    tbResumoLotes = consulta(this, qPrintable(QStringLiteral("tbResumoLotes") + rotulo),
                             QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :id_lote LIMIT 1;")
                                 .arg(QLatin1String(lote.viewResumo)));
    // The summary query reads at most one row, for the `id_lote` of the current row of
    // `tbListaLotes`, and follows that list as its cursor moves.
    tbResumoLotes->SetMaster(tbListaLotes, QStringLiteral("id_lote"), QStringLiteral("id_lote"));
    // For each round 1..`lote.rodadas`, both the round fields and the diagnosis fields get dash
    // display handlers. With `rodadas` = 2 and round "iatf" these fields are data_iatf1,
    // qtd_iatf1, data_dg1, qtd_dg1, data_iatf2, qtd_iatf2, data_dg2 and qtd_dg2.
    for (int i = 1; i <= lote.rodadas; ++i)
        for (const QString &r : {rodada + QString::number(i), QStringLiteral("dg%1").arg(i)}) {
            tbResumoLotes->SetOnGetText(QStringLiteral("data_") + r, &SqlDataSet::TextOrDash);
            tbResumoLotes->SetOnGetText(QStringLiteral("qtd_") + r, &SqlDataSet::CountOrDash);
        }
    tbListaLotesMesclados = consulta(this, "tbListaLotesMesclados",
                                     QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_") + rodada + filtro +
                                         QLatin1Char(';'));
    // Lists the member lots of the selected merged lot: the rows of the round's lot view whose
    // `id_lote_mesclado` equals the current `id_lote` of `tbListaLotesMesclados`.
    tbResumoLotesMesclados = consulta(this, "tbResumoLotesMesclados",
                                      QStringLiteral("SELECT * FROM view_lista_lotes_%1\n"
                                                     "WHERE id_lote_mesclado = :id_lote;")
                                          .arg(rodada));
    tbResumoLotesMesclados->SetMaster(tbListaLotesMesclados, QStringLiteral("id_lote"), QStringLiteral("id_lote"));
    // Used only by `PossuiUploadPendente`, which opens and closes it once for each lot checked.
    tbUploadsIatf = consulta(this, "tbUploadsIatf",
                             QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote LIMIT 1;")
                                 .arg(QLatin1String(lote.tabelaUploads)));

    // Filters.
    auto *lbFazenda = new QLabel(QStringLiteral("Fazenda:"), this);
    // Both combos close every list when they change; see `cbFazendasChange` and
    // `cbEstacoesChange`.
    cbFazendas = new DbLookupCombo(this);
    cbFazendas->setObjectName(QStringLiteral("cbFazendas"));
    cbFazendas->SetLookup(m_lookups.first(), QStringLiteral("id_fazenda"), QStringLiteral("nome_fazenda"));
    cbFazendas->setMaxVisibleItems(10);
    auto *lbEstacao = new QLabel(QStringLiteral("Estação:"), this);
    cbEstacoes = new DbLookupCombo(this);
    cbEstacoes->setObjectName(QStringLiteral("cbEstacoes"));
    cbEstacoes->SetLookup(dmCombos->tbComboEstacoesGeral, QStringLiteral("id"), QStringLiteral("nome_estacao"));
    cbEstacoes->setMaxVisibleItems(10);
    btnListarLotes = botao(this, QStringLiteral("btnListarLotes"), QStringLiteral("Listar Lotes"));
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(lbFazenda);
    filtros->addWidget(cbFazendas, 3);
    filtros->addWidget(lbEstacao);
    filtros->addWidget(cbEstacoes, 2);
    filtros->addWidget(btnListarLotes);

    // Three tabs: pre-lots, lots and merged lots. `FormShow` opens the window on the lots tab.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = pagina("TabSheet2");
    TabSheet3 = pagina("TabSheet3");
    TabSheet5 = pagina("TabSheet5");
    PageControl1->addTab(TabSheet2, QStringLiteral("Pré-Lotes ") + RODADA);
    PageControl1->addTab(TabSheet3, QStringLiteral("Lotes ") + RODADA);
    PageControl1->addTab(TabSheet5, QStringLiteral("Lotes Mesclados"));

    // Pre-lots.
    GridPreLotes = Grade(TabSheet2, "GridPreLotes", tbListaPreLotes);
    GridPreLotes->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridPreLotes->AddColumn(QStringLiteral("Pré-Lote"), QStringLiteral("nome_lote"), 260);
    GridPreLotes->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridPreLotes->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridPreLotes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridPreLotes->AddColumn(QStringLiteral("Início"), QStringLiteral("data_inicio_protocolo"), 90, Qt::AlignCenter);
    btnSelectAllPreLotes = botao(TabSheet2, QStringLiteral("btnSelectAllPreLotes"), QStringLiteral("Selecionar Todos"));
    btnClearSelectionPreLotes =
        botao(TabSheet2, QStringLiteral("btnClearSelectionPreLotes"), QStringLiteral("Limpar Seleção"));
    gbPreLotesSelecionados =
        Contador(TabSheet2, "gbPreLotesSelecionados", "lbQtdPreLotesSelecionados", lbQtdPreLotesSelecionados);
    btnNovoPreLote = botao(TabSheet2, QStringLiteral("btnNovoPreLote"), QStringLiteral("Novo"));
    btnAlterarPreLote = botao(TabSheet2, QStringLiteral("btnAlterarPreLote"), QStringLiteral("Alterar"));
    btnExcluirPreLote = botao(TabSheet2, QStringLiteral("btnExcluirPreLote"), QStringLiteral("Excluir"));
    btnEnviarRodada1 = botao(TabSheet2, QStringLiteral("btnEnviar") + rotulo + QLatin1Char('1'),
                             QStringLiteral("Enviar p/ ") + RODADA + QLatin1Char('1'));
    btnExportarPreLotes = botao(TabSheet2, QStringLiteral("btnExportarPreLotes"), QStringLiteral("Exportar"));
    btnAnimaisPreLote = botao(TabSheet2, QStringLiteral("btnAnimaisPreLote"), QStringLiteral("Animais"));
    // Six pre-lot actions: five fill the first button row and "Animais" goes alone into the
    // second.
    PaginaComMarcas(TabSheet2, GridPreLotes, btnSelectAllPreLotes, btnClearSelectionPreLotes, gbPreLotesSelecionados,
                    {btnNovoPreLote, btnAlterarPreLote, btnExcluirPreLote, btnEnviarRodada1, btnExportarPreLotes,
                     btnAnimaisPreLote},
                    nullptr);

    // Lots.
    GridLotes = Grade(TabSheet3, qPrintable(QStringLiteral("GridLotes") + rotulo), tbListaLotes);
    GridLotes->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotes->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotes->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignCenter);
    GridLotes->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotes->AddColumn(QStringLiteral("Orig. Pré-Lote"), QStringLiteral("es_origem_pre_lote"), 90, Qt::AlignCenter);
    // Container for the summary groups. It is passed to `PaginaComMarcas` as `extra`, so it sits
    // between the lot grid and the tick row.
    resumoLotes = new QWidget(TabSheet3);
    layoutResumoLotes = new QGridLayout(resumoLotes);
    layoutResumoLotes->setContentsMargins(0, 0, 0, 0);
    layoutResumoLotes->setColumnStretch(0, 1);
    // Adds one summary group in the next free row of `layoutResumoLotes`. Every summary grid shows
    // the same single-row `tbResumoLotes`, which is why its height is capped at 70.
    auto resumo = [&](const QString &nomeGrupo, const QString &titulo, const QString &nomeGrade, QGroupBox *&gb,
                      DbGrid *&g) {
        gb = grupo(TabSheet3, nomeGrupo, titulo);
        g = Grade(gb, qPrintable(nomeGrade), tbResumoLotes);
        g->setMaximumHeight(70);
        (new QVBoxLayout(gb))->addWidget(g);
        layoutResumoLotes->addWidget(gb, layoutResumoLotes->rowCount(), 0);
    };
    // Adds a Data/Qtd column pair for each round. With `rot` "Dg", `r` "dg" and two rounds this
    // gives Data Dg1, Qtd Dg1, Data Dg2, Qtd Dg2.
    auto colunas = [&](DbGrid *g, const QString &rot, const QString &r) {
        for (int i = 1; i <= lote.rodadas; ++i) {
            g->AddColumn(QStringLiteral("Data %1%2").arg(rot, QString::number(i)),
                         QStringLiteral("data_%1%2").arg(r, QString::number(i)), 92, Qt::AlignCenter);
            g->AddColumn(QStringLiteral("Qtd %1%2").arg(rot, QString::number(i)),
                         QStringLiteral("qtd_%1%2").arg(r, QString::number(i)), 66, Qt::AlignCenter);
        }
    };
    // A single summary grid mixes the rounds and the diagnoses; otherwise there are two grids, one
    // for rounds and one for diagnoses. `gbResumoDg` and `GridResumoDg` are only created in the
    // second case.
    if (lote.resumoUnico) {
        // Every round followed by its diagnosis, then the bull-release date.
        resumo(QStringLiteral("gbResumoLote") + rotulo, QStringLiteral("Resumo:"),
               QStringLiteral("GridResumoLotes") + rotulo, gbResumoRodadas, GridResumoRodadas);
        // Columns come in round order: with two rounds, Data/Qtd of round 1, then Data/Qtd of Dg1,
        // then round 2, then Dg2, and last the bull-release date.
        for (int i = 1; i <= lote.rodadas; ++i)
            for (const auto &[rot, r] : {std::pair{rotulo, rodada}, std::pair{QStringLiteral("Dg"), QStringLiteral("dg")}}) {
                GridResumoRodadas->AddColumn(QStringLiteral("Data %1%2").arg(rot, QString::number(i)),
                                             QStringLiteral("data_%1%2").arg(r, QString::number(i)), 80, Qt::AlignCenter);
                GridResumoRodadas->AddColumn(QStringLiteral("Qtd %1%2").arg(rot, QString::number(i)),
                                             QStringLiteral("qtd_%1%2").arg(r, QString::number(i)), 60, Qt::AlignCenter);
            }
        GridResumoRodadas->AddColumn(QStringLiteral("Data Lib. Touro"), QStringLiteral("data_lib_touro"), 100,
                                     Qt::AlignCenter);
        // Dates and titles are shown whole.
        for (int c = 0; c < GridResumoRodadas->ColumnCount(); ++c)
            GridResumoRodadas->WidenColumnToFit(c, GridResumoRodadas->Column(c).FieldName.startsWith(QLatin1String("data_"))
                                                       ? QStringList{QStringLiteral("00/00/0000")}
                                                       : QStringList{});
    } else {
        resumo(QStringLiteral("gbResumo") + rotulo, QStringLiteral("Resumo %1s:").arg(RODADA),
               QStringLiteral("GridResumo") + rotulo, gbResumoRodadas, GridResumoRodadas);
        colunas(GridResumoRodadas, rotulo, rodada);
        resumo(QStringLiteral("gbResumoDg"), QStringLiteral("Resumo DGs:"), QStringLiteral("GridResumoDg"),
               gbResumoDg, GridResumoDg);
        colunas(GridResumoDg, QStringLiteral("Dg"), QStringLiteral("dg"));
    }
    btnSelectAllLotes = botao(TabSheet3, QStringLiteral("btnSelectAllLotes") + rotulo, QStringLiteral("Selecionar Todos"));
    btnClearSelectionLotes =
        botao(TabSheet3, QStringLiteral("btnClearSelectionLotes") + rotulo, QStringLiteral("Limpar Seleção"));
    gbLotesSelecionados = Contador(TabSheet3, qPrintable(QStringLiteral("gbLotes%1Selecionados").arg(rotulo)),
                                   qPrintable(QStringLiteral("lbQtdLotes%1Selecionados").arg(rotulo)),
                                   lbQtdLotesSelecionados);
    btnMesclarLotes = botao(TabSheet3, QStringLiteral("btnMesclarLotes") + rotulo, QStringLiteral("Mesclar Selecionados"));
    btnNovoLote = botao(TabSheet3, QStringLiteral("btnNovoLote") + rotulo, QStringLiteral("Novo"));
    btnAlterarLote = botao(TabSheet3, QStringLiteral("btnAlterarLote") + rotulo, QStringLiteral("Alterar"));
    btnExcluirLote = botao(TabSheet3, QStringLiteral("btnExcluirLote") + rotulo, QStringLiteral("Excluir"));
    btnExportarLotes = botao(TabSheet3, QStringLiteral("btnExportarLotes") + rotulo, QStringLiteral("Exportar"));
    btnLocalizarAnimaisFazenda =
        botao(TabSheet3, QStringLiteral("btnLocalizarAnimaisFazenda"), QStringLiteral("Localizar na Fazenda"));
    btnOperacoesLote = botao(TabSheet3, QStringLiteral("btnOperacoesLote") + rotulo, QStringLiteral("Operações do Lote"));
    // The lot button grid is kept in `m_botoesLotes`. The seven lot actions take five columns in
    // row 0 and two in row 1.
    m_botoesLotes = PaginaComMarcas(TabSheet3, GridLotes, btnSelectAllLotes, btnClearSelectionLotes,
                                    gbLotesSelecionados,
                                    {btnMesclarLotes, btnNovoLote, btnAlterarLote, btnExcluirLote, btnExportarLotes,
                                     btnLocalizarAnimaisFazenda, btnOperacoesLote},
                                    resumoLotes);

    // Merged lots.
    GridLotesMesclados = Grade(TabSheet5, "GridLotesMesclados", tbListaLotesMesclados);
    // The merged-lot grids have no tick column and use row selection: their actions work on the
    // current row only.
    GridLotesMesclados->SetRowSelect(true);
    GridLotesMesclados->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridLotesMesclados->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridLotesMesclados->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_lotes"), 50, Qt::AlignCenter);
    GridLotesMesclados->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridLotesMesclados->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    GridLotesMesclados->AddColumn(QStringLiteral("Data"), QStringLiteral("data_registro"), 150, Qt::AlignCenter);
    gbResumoLotesMesclados =
        grupo(TabSheet5, QStringLiteral("gbResumoLotesMesclados"), QStringLiteral("Lotes da Mescla:"));
    // This grid is bound to the detail query, so it always shows the members of the merged lot
    // under the cursor above it.
    GridResumoLotesMesclados = Grade(gbResumoLotesMesclados, "GridResumoLotesMesclados", tbResumoLotesMesclados);
    GridResumoLotesMesclados->SetRowSelect(true);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 260);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 150);
    btnExcluirResumoMesclado =
        botao(gbResumoLotesMesclados, QStringLiteral("btnExcluirResumoMesclado"), QStringLiteral("Excluir"));
    {
        auto *g = new QVBoxLayout(gbResumoLotesMesclados);
        g->addWidget(GridResumoLotesMesclados, 1);
        auto *b = new QHBoxLayout;
        b->addStretch(1);
        b->addWidget(btnExcluirResumoMesclado);
        g->addLayout(b);
    }
    btnExcluirLoteMesclado = botao(TabSheet5, QStringLiteral("btnExcluirLoteMesclado"), QStringLiteral("Excluir"));
    btnOperacoesLoteMesclado =
        botao(TabSheet5, QStringLiteral("btnOperacoesLoteMesclado"), QStringLiteral("Operações do Lote"));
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

    // The filter row sits above the tabs, and the tabs take the rest of the height.
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(PageControl1, 1);
    resize(1040, 660);

    // Each button's `clicked` signal calls the matching member handler inside `Guard`. The grids'
    // double clicks and the combos' `Change` signals go through `ConnectGuarded` instead.
    auto ligar = [this](QPushButton *b, void (TfrmControleLotes::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
    };
    ligar(btnListarLotes, &TfrmControleLotes::btnListarLotesClick);
    ligar(btnSelectAllPreLotes, &TfrmControleLotes::btnSelectAllPreLotesClick);
    ligar(btnClearSelectionPreLotes, &TfrmControleLotes::btnClearSelectionPreLotesClick);
    ligar(btnSelectAllLotes, &TfrmControleLotes::btnSelectAllLotesClick);
    ligar(btnClearSelectionLotes, &TfrmControleLotes::btnClearSelectionLotesClick);
    ligar(btnNovoPreLote, &TfrmControleLotes::btnNovoPreLoteClick);
    ligar(btnAlterarPreLote, &TfrmControleLotes::btnAlterarPreLoteClick);
    ligar(btnEnviarRodada1, &TfrmControleLotes::btnEnviarRodada1Click);
    ligar(btnAnimaisPreLote, &TfrmControleLotes::btnAnimaisPreLoteClick);
    // Double-clicking a pre-lot opens its animals, and double-clicking a lot or a merged lot opens
    // its operations, the same as the buttons.
    ConnectGuarded(GridPreLotes, &DbGrid::DblClick, this, [this] { btnAnimaisPreLoteClick(); });
    ligar(btnNovoLote, &TfrmControleLotes::btnNovoLoteClick);
    ligar(btnAlterarLote, &TfrmControleLotes::btnAlterarLoteClick);
    ligar(btnOperacoesLote, &TfrmControleLotes::btnOperacoesLoteClick);
    ligar(btnLocalizarAnimaisFazenda, &TfrmControleLotes::btnLocalizarAnimaisFazendaClick);
    ligar(btnExcluirPreLote, &TfrmControleLotes::btnExcluirPreLoteClick);
    ligar(btnExcluirLote, &TfrmControleLotes::btnExcluirLoteClick);
    ligar(btnExportarPreLotes, &TfrmControleLotes::btnExportarPreLotesClick);
    ligar(btnExportarLotes, &TfrmControleLotes::btnExportarLotesClick);
    ligar(btnExcluirLoteMesclado, &TfrmControleLotes::btnExcluirLoteMescladoClick);
    ligar(btnExcluirResumoMesclado, &TfrmControleLotes::btnExcluirResumoMescladoClick);
    ConnectGuarded(GridLotes, &DbGrid::DblClick, this, [this] { btnOperacoesLoteClick(); });
    ligar(btnMesclarLotes, &TfrmControleLotes::btnMesclarLotesClick);
    ligar(btnOperacoesLoteMesclado, &TfrmControleLotes::btnOperacoesLoteMescladoClick);
    ConnectGuarded(GridLotesMesclados, &DbGrid::DblClick, this, [this] { btnOperacoesLoteMescladoClick(); });
    ConnectGuarded(cbFazendas, &DbLookupCombo::Change, this, [this] { cbFazendasChange(); });
    ConnectGuarded(cbEstacoes, &DbLookupCombo::Change, this, [this] { cbEstacoesChange(); });
    // Every change of the ticks (click on the tick column included) rewrites the counter.
    connect(GridPreLotes, &DbGrid::TicksChanged, this, [this] { AtualizarQtdPreLotesSelecionados(); });
    connect(GridLotes, &DbGrid::TicksChanged, this, [this] { AtualizarQtdLotesSelecionados(); });
}

// The null check skips empty entries; `FormShow` and `FormClose` do not check.
TfrmControleLotes::~TfrmControleLotes()
{
    // A window destroyed without closing still gives its lookups back.
    for (SqlDataSet *l : m_lookups)
        if (l)
            l->Close(this);
}

// The configuration object only lives long enough to read the user's default station.
void TfrmControleLotes::FormShow()
{
    {
        TConfiguracaoSistema configuracao;
        IdEstacaoPadrao = configuracao.CarregarPreferenciasUsuario();
    }
    PageControl1->setCurrentWidget(TabSheet3);
    // Lookups are opened with this window as owner; `FormClose` and the destructor close them with
    // the same owner.
    for (SqlDataSet *l : m_lookups)
        l->Open(this);
    // Writes the counters from the grids' current tick counts before any list has been opened.
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesSelecionados();
    cbEstacoes->ProposeKeyValue(IdEstacaoPadrao);
}

// The window's own lists are closed first, then all six queries, then the lookups it opened.
void TfrmControleLotes::FormClose()
{
    FecharListasProprias();
    for (SqlDataSet *q : {tbListaPreLotes, tbListaLotes, tbListaLotesMesclados, tbResumoLotes, tbResumoLotesMesclados,
                          tbUploadsIatf})
        q->Close();
    for (SqlDataSet *l : m_lookups)
        l->Close(this);
}

// ---------------------------------------------------------------- filters and lists

void TfrmControleLotes::btnListarLotesClick()
{
    const qint32 fazenda = cbFazendas->KeyValue().toInt();
    const qint32 estacao = cbEstacoes->KeyValue().toInt();
    // Ticks are cleared before the lists reopen; otherwise they would name ids of the previous
    // farm or station.
    GridPreLotes->ClearTicks();
    GridLotes->ClearTicks();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesSelecionados();
    // Each list is closed before its parameters change and then reopened, so the new farm and
    // station take effect.
    for (SqlDataSet *lista : {tbListaLotes, tbListaPreLotes, tbListaLotesMesclados}) {
        lista->Close();
        lista->SetParam(QStringLiteral("ip_fazenda"), fazenda);
        lista->SetParam(QStringLiteral("ip_estacao"), estacao);
        lista->Open();
    }
    ListarProprias(fazenda, estacao);
    // The summary queries open only after their master lists have been opened.
    tbResumoLotes->Open();
    tbResumoLotesMesclados->Open();
}

// Leaves every query closed and every counter at "000". It runs on any combo change, so actions
// guarded by `Active()` do nothing until the user lists again.
void TfrmControleLotes::FecharListas()
{
    tbListaLotes->Close();
    GridLotes->ClearTicks();
    tbListaPreLotes->Close();
    GridPreLotes->ClearTicks();
    FecharListasProprias();
    tbListaLotesMesclados->Close();
    tbResumoLotesMesclados->Close();
    tbResumoLotes->Close();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesSelecionados();
}

void TfrmControleLotes::cbFazendasChange() { FecharListas(); }
void TfrmControleLotes::cbEstacoesChange() { FecharListas(); }

// ---------------------------------------------------------------- ticks

void TfrmControleLotes::btnSelectAllPreLotesClick()
{
    if (tbListaPreLotes->Active())
        GridPreLotes->SelectAll();
    AtualizarQtdPreLotesSelecionados();
}

void TfrmControleLotes::btnClearSelectionPreLotesClick()
{
    GridPreLotes->ClearTicks();
    AtualizarQtdPreLotesSelecionados();
}

void TfrmControleLotes::btnSelectAllLotesClick()
{
    if (tbListaLotes->Active())
        GridLotes->SelectAll();
    AtualizarQtdLotesSelecionados();
}

void TfrmControleLotes::btnClearSelectionLotesClick()
{
    GridLotes->ClearTicks();
    AtualizarQtdLotesSelecionados();
}

void TfrmControleLotes::AtualizarQtdPreLotesSelecionados() { EscreverContador(lbQtdPreLotesSelecionados, GridPreLotes); }

void TfrmControleLotes::AtualizarQtdLotesSelecionados() { EscreverContador(lbQtdLotesSelecionados, GridLotes); }

// ---------------------------------------------------------------- new, change, operations

void TfrmControleLotes::btnNovoPreLoteClick()
{
    GridPreLotes->ClearTicks();
    AbrirCadastroPreLote(0, 0);
    AtualizarCombos();
    AtualizarPreLotes();
}

// The form is opened in mode 1 with the current pre-lot id. An id of 0 means there is no current
// row, so nothing opens.
void TfrmControleLotes::btnAlterarPreLoteClick()
{
    GridPreLotes->ClearTicks();
    // Validated pre-lots (positive ids) may be changed too, before they become lots.
    const qint32 id = IdAtual(tbListaPreLotes);
    if (id == 0)
        return;
    AbrirCadastroPreLote(1, id);
    AtualizarCombos();
    AtualizarPreLotes();
}

// Ticks are cleared before the animals window opens, unless the lot type asks to keep them. The
// window receives the current row's fields.
void TfrmControleLotes::btnAnimaisPreLoteClick()
{
    const qint32 id = IdAtual(tbListaPreLotes);
    if (id == 0)
        return;
    if (!m_tipo.animaisMantemSelecao) {
        GridPreLotes->ClearTicks();
        AtualizarQtdPreLotesSelecionados();
    }
    AbrirAnimaisPreLote(id, tbListaPreLotes->Fields());
    AtualizarPreLotes();
}

// Checks run in this order: open and non-empty list, at least one tick, user confirmation, then
// every ticked id must be zero or positive. For example, if -3 is ticked next to 5, the error
// names -3 and nothing is sent.
void TfrmControleLotes::btnEnviarRodada1Click()
{
    if (!tbListaPreLotes->Active() || tbListaPreLotes->IsEmpty())
        return;
    const TArrLotes ids = GridPreLotes->TickedKeys();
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
            Dialogs::Error(QStringLiteral("O pré-lote [ %1 ] não pode ser exportado para a %2.\r\r"
                                          "O pré-lote ainda não foi validado.")
                               .arg(QString::number(id),
                                    QLatin1String(m_tipo.mesclado->lote->rodada)));
            return;
        }
    }
    // The failure message is captured inside the block. The busy window is gone when the block
    // ends, before the result dialog appears.
    QString falha;
    {
        const TBusyWindow ocupado(this);
        // One unit per pre-lot: those exported before a failure stay exported.
        try {
            for (qint32 id : ids)
                EnviarPreLote(id);
        } catch (const Exception &e) {
            falha = e.Message();
        }
    }
    // Both lists are refreshed and both grids' ticks cleared whether or not the send failed.
    GridPreLotes->ClearTicks();
    GridLotes->ClearTicks();
    AtualizarPreLotes();
    AtualizarLotes();
    AtualizarQtdPreLotesSelecionados();
    AtualizarQtdLotesSelecionados();
    if (falha.isEmpty())
        Dialogs::Information(QStringLiteral("Pré-Lotes exportados com sucesso."));
    else
        Dialogs::Error(QStringLiteral("Erro na exportação do pré-lote.\r\r") + falha);
}

// Mode 0 with id 0 opens the form for a new lot, as for pre-lots.
void TfrmControleLotes::btnNovoLoteClick()
{
    GridLotes->ClearTicks();
    AbrirCadastroLote(0, 0);
    AtualizarCombos();
    AtualizarLotes();
}

// Only negative ids reach the form in mode 1. An id of -12 opens it; 0 (no row) or 40 returns
// without doing anything.
void TfrmControleLotes::btnAlterarLoteClick()
{
    GridLotes->ClearTicks();
    const qint32 id = IdAtual(tbListaLotes);
    // Lots from the web service (positive ids) are not changed here.
    if (id >= 0)
        return;
    AbrirCadastroLote(1, id);
    AtualizarCombos();
    AtualizarLotes();
}

// Opens the operations of the current lot with that row's fields, then refreshes the lot list and
// its summary.
void TfrmControleLotes::btnOperacoesLoteClick()
{
    const qint32 id = IdAtual(tbListaLotes);
    if (id == 0)
        return;
    AbrirOperacoesLote(id, tbListaLotes->Fields());
    AtualizarLotes();
}

// Needs an open, non-empty list and passes the current row's fields.
void TfrmControleLotes::btnLocalizarAnimaisFazendaClick()
{
    if (!tbListaLotes->Active() || tbListaLotes->IsEmpty())
        return;
    LocalizarAnimaisFazenda(tbListaLotes->Fields());
}

// No tick shows the lot type's own message, and a single tick returns without a message. Ticks are
// cleared and the merged-lot tab is shown only when `AbrirCadastroMesclado` returns true.
void TfrmControleLotes::btnMesclarLotesClick()
{
    if (!tbListaLotes->Active() || tbListaLotes->IsEmpty())
        return;
    const TArrLotes ids = GridLotes->TickedKeys();
    if (ids.isEmpty()) {
        Dialogs::Error(QString::fromUtf8(m_tipo.nenhumAMesclar));
        return;
    }
    // One lot is no merge.
    if (ids.size() == 1)
        return;
    if (AbrirCadastroMesclado(ids, cbFazendas->KeyValueInt(), cbEstacoes->KeyValueInt())) {
        GridLotes->ClearTicks();
        AtualizarQtdLotesSelecionados();
        PageControl1->setCurrentWidget(TabSheet5);
    }
    // All three refreshes run whether the merge form confirmed or not.
    AtualizarCombos();
    AtualizarLotes();
    AtualizarLotesMesclados();
}

// `qtd_lotes` is read from the current row of the merged-lot list.
void TfrmControleLotes::btnOperacoesLoteMescladoClick()
{
    const qint32 id = IdAtual(tbListaLotesMesclados);
    // A merged lot without members has nothing to work on.
    if (id == 0 || tbListaLotesMesclados->FieldByName(QStringLiteral("qtd_lotes")).AsInteger() <= 0)
        return;
    AbrirOperacoesMesclado(id, tbListaLotesMesclados->Fields());
    AtualizarLotesMesclados();
}

// ---------------------------------------------------------------- deletes

bool TfrmControleLotes::PossuiUploadPendente(qint32 idLote)
{
    tbUploadsIatf->Close();
    tbUploadsIatf->SetParam(QStringLiteral("ip_lote"), idLote);
    tbUploadsIatf->Open();
    const int n = tbUploadsIatf->RecordCount();
    tbUploadsIatf->Close();
    return n > 0;
}

// Returns false when nothing was attempted: the list is closed or empty, no row is ticked, the
// user declines, or an upload is pending. Returns true after an attempt even if a statement
// failed, so the caller still refreshes. `sqlDelete` arrives with its table already filled in;
// `arg(id)` fills the remaining %2. For example, table tb_pre_lotes_iatf and id -7 give "DELETE
// FROM tb_pre_lotes_iatf WHERE id = -7;".
bool TfrmControleLotes::ExcluirSelecionados(SqlDataSet *lista, DbGrid *grid, const QString &sqlDelete,
                                            bool verificarUploads)
{
    if (!lista->Active() || lista->IsEmpty())
        return false;
    const TArrLotes ids = grid->TickedKeys();
    if (ids.isEmpty()) {
        Dialogs::Error(QString::fromUtf8(kNenhumSelecionado));
        return false;
    }
    // The row number is taken before the confirmation and written back after the deletes.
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
    QString falha;
    {
        const TBusyWindow ocupado(this);
        // One statement per record, with what its trigger deletes: a failure leaves the
        // earlier ones deleted and that one whole.
        try {
            // One runner executes every statement in turn.
            TSqlRunnable runner;
            for (qint32 id : ids)
                runner.Run(sqlDelete.arg(id));
        } catch (const Exception &e) {
            falha = e.Message();
        }
    }
    if (!falha.isEmpty())
        Dialogs::Error(falha);
    // Ticks are cleared even after a failure, because some of the ticked rows may already be gone.
    grid->ClearTicks();
    lista->SetRecNo(recNo);
    AtualizarCombos();
    return true;
}

// Pre-lots are deleted from tb_pre_lotes_ followed by the lower-case round name, with no upload
// check.
void TfrmControleLotes::btnExcluirPreLoteClick()
{
    if (!ExcluirSelecionados(tbListaPreLotes, GridPreLotes,
                             QStringLiteral("DELETE FROM %1 WHERE id = %2;")
                                 .arg(QStringLiteral("tb_pre_lotes_") +
                                      QString::fromLatin1(m_tipo.mesclado->lote->rodada).toLower()),
                             false))
        return;
    AtualizarPreLotes();
    AtualizarQtdPreLotesSelecionados();
}

// Lots are deleted from the merged type's lot table, and only after every ticked lot has been
// checked for a pending upload.
void TfrmControleLotes::btnExcluirLoteClick()
{
    if (!ExcluirSelecionados(tbListaLotes, GridLotes,
                             QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(QLatin1String(m_tipo.mesclado->tabelaLotes)),
                             true))
        return;
    AtualizarLotes();
    AtualizarQtdLotesSelecionados();
}

// Both queries must be open, because the member count below comes from the detail query of the
// current merged lot.
void TfrmControleLotes::btnExcluirLoteMescladoClick()
{
    if (!tbResumoLotesMesclados->Active() || !tbListaLotesMesclados->Active())
        return;
    const qint32 id = IdAtual(tbListaLotesMesclados);
    if (id == 0)
        return;
    const QString nome = tbListaLotesMesclados->FieldByName(QStringLiteral("nome_lote")).AsString();
    if (!Dialogs::Confirm(
            QStringLiteral("Confirma excluir o lote selecionado?\r\rID: [ %1 ]  %2").arg(QString::number(id), nome)))
        return;
    // The user confirms first and is then refused if the merged lot still has members. They must
    // be removed with `btnExcluirResumoMesclado` beforehand.
    const int membros = tbResumoLotesMesclados->RecordCount();
    if (membros > 0) {
        Dialogs::MessageDlg(QStringLiteral("Este lote possui %1 lote(s) vinculado(s).\r"
                                           "É necessário excluir os lotes da mescla primeiro.")
                                .arg(membros),
                            QStringLiteral("Aviso"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    // The busy window is declared inside the `try`, so it is destroyed before the `catch` shows
    // the error.
    try {
        const TBusyWindow ocupado(this);
        TLoteMesclado(*m_tipo.mesclado).Excluir(id);
    } catch (const Exception &e) {
        Dialogs::Error(e.Message());
    }
    AtualizarLotesMesclados();
}

// Removes the member under the cursor of the detail grid from its merged lot; `IdAtual` reads that
// member's `id_lote`.
void TfrmControleLotes::btnExcluirResumoMescladoClick()
{
    if (!tbResumoLotesMesclados->Active())
        return;
    const qint32 id = IdAtual(tbResumoLotesMesclados);
    if (id == 0)
        return;
    const QString nome = tbResumoLotesMesclados->FieldByName(QStringLiteral("nome_lote")).AsString();
    if (!Dialogs::Confirm(
            QStringLiteral("Confirma excluir o lote selecionado da mescla?\r\rID: [ %1 ]  %2")
                .arg(QString::number(id), nome)))
        return;
    try {
        const TBusyWindow ocupado(this);
        // Same scoping as above: the busy window is destroyed before any error dialog. The list is
        // refreshed in both cases.
        TLoteMesclado(*m_tipo.mesclado).RetirarLote(id);
    } catch (const Exception &e) {
        Dialogs::Error(e.Message());
    }
    AtualizarLotesMesclados();
}

// ---------------------------------------------------------------- refreshes

void TfrmControleLotes::AtualizarCombos()
{
    m_lookups.first()->Refresh();
    dmCombos->tbComboEstacoesGeral->Refresh();
}

void TfrmControleLotes::AtualizarPreLotes() { Atualizar(tbListaPreLotes); }

// The summary query is refreshed after the list, so it shows the row under the restored cursor.
void TfrmControleLotes::AtualizarLotes()
{
    Atualizar(tbListaLotes);
    tbResumoLotes->Refresh();
}

// Does nothing while the merged list is closed. The member cursor is saved before the list refresh
// and put back after the detail refresh, so both grids keep their rows.
void TfrmControleLotes::AtualizarLotesMesclados()
{
    if (!tbListaLotesMesclados->Active())
        return;
    const int recMembros = tbResumoLotesMesclados->RecNo();
    Atualizar(tbListaLotesMesclados);
    tbResumoLotesMesclados->Refresh();
    tbResumoLotesMesclados->SetRecNo(recMembros);
}

// ---------------------------------------------------------------- exports

void TfrmControleLotes::ExportarMarcados(const SqlDataSet *lista, const DbGrid *grid, const QString &pergunta,
                                         const QString &sucesso,
                                         const std::function<std::unique_ptr<TRelatorioLotes>()> &criar)
{
    if (!lista->Active() || lista->IsEmpty())
        return;
    limparControleAtivo();
    ExportarRelatorio(grid->TickedKeys(), pergunta, sucesso, criar, this);
}

// Pre-lot export uses the report from `RelatorioPreLotes`.
void TfrmControleLotes::btnExportarPreLotesClick()
{
    ExportarMarcados(tbListaPreLotes, GridPreLotes, QStringLiteral("Confirma exportar os pré-lotes selecionados?"),
                     QStringLiteral("Pré-Lote(s) exportado(s) com sucesso."), [this] { return RelatorioPreLotes(); });
}

// Lot export uses the report from `RelatorioLotes`.
void TfrmControleLotes::btnExportarLotesClick()
{
    ExportarMarcados(tbListaLotes, GridLotes, QStringLiteral("Confirma exportar os lotes selecionados?"),
                     QStringLiteral("Lote(s) exportado(s) com sucesso."), [this] { return RelatorioLotes(); });
}
