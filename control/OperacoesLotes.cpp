/*
 * Builds and runs the "Selecionar Operações" window for one lot. The constructor lays out a
 * read-only header, one or two summary grids and one round button and one diagnosis button per
 * round of the kind, all fed by two queries keyed on the lot id. The caller sets IdLote and then
 * calls CarregarLote, which fills the header and opens both queries. Each button first asks
 * Permitido, which hands the current summary row to the kind's operation rules, and only then
 * opens the kind's round or diagnosis window through tipo.abertura. When that window closes,
 * AtualizarResumo re-reads both queries so the next check sees the new state.
 */
#include "control/OperacoesLotes.h"

#include "diagnosis/AberturaDg.h"
#include "diagnosis/ControleDg.h"
#include "lots/ValidadorOperacoes.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "rounds/ControleRodada.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The header only shows the caller's lot row, so its fields are never edited here.
QLineEdit *somenteLeitura(const char *nome, QWidget *parent)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    return ed;
}

// A one-row summary grid with the given (title, column) pairs, each column as wide as its
// title and its date (or count) drawn whole. The window opens wide enough for every column
// where the screen allows; where it does not, the grid scrolls.
DbGrid *gradeResumo(const QString &nome, const QList<QPair<QString, QString>> &colunas, SqlDataSet *ds,
                    QWidget *parent)
{
    auto *g = new DbGrid(parent);
    g->setObjectName(nome);
    g->SetDataSet(ds);
    for (const auto &[titulo, coluna] : colunas) {
        // Width 0 leaves the width to WidenColumnToFit. Date columns (named data_...) are also
        // given the sample text "00/00/0000" to fit, so a full date is not clipped; count columns
        // fit their title alone.
        const int c = g->AddColumn(titulo, coluna, 0, Qt::AlignCenter);
        g->WidenColumnToFit(c, coluna.startsWith(QLatin1String("data_")) ? QStringList{QStringLiteral("00/00/0000")}
                                                                         : QStringList{});
    }
    // AdjustToContents lets the grid's size hint follow its columns; the constructor's resize
    // reads that hint through sizeHint.
    g->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The query returns at most one row (LIMIT 1), so there is nothing to scroll vertically.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The titles, the row and room for the scroll bar under it.
    g->setFixedHeight(2 * g->frameWidth() + g->horizontalHeader()->sizeHint().height()
                      + g->verticalHeader()->defaultSectionSize() + g->horizontalScrollBar()->sizeHint().height());
    return g;
}
} // namespace

TfrmOperacoesLotes::TfrmOperacoesLotes(const TipoLote &tipo, QWidget *parent) : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeOperacoes));
    setWindowTitle(QStringLiteral("Selecionar Operações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    const QString rotulo = QLatin1String(tipo.rotulo); // "Tetf"
    const QString rodada = rotulo.toLower(); // "tetf"
    // n is the number of rounds. Every loop below runs from 1 to n, which keeps the display hooks,
    // the grid columns and the buttons in step with one another.
    const int n = tipo.rodadas;

    // One summary row per lot; :ip_lote is bound in CarregarLote, not here.
    tbResumoLote = CriarConsulta(this, "tbResumoLote",
                                 QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote LIMIT 1;")
                                     .arg(QLatin1String(tipo.viewResumo)));
    // The display hooks cover every round and diagnosis column. With rodada "tetf" and n = 2 they
    // go on qtd_tetf1, data_tetf1, qtd_dg1, data_dg1, qtd_tetf2, data_tetf2, qtd_dg2 and data_dg2,
    // so these names must match the view's columns.
    for (int i = 1; i <= n; ++i)
        for (const QString &r : {rodada + QString::number(i), QStringLiteral("dg%1").arg(i)}) {
            tbResumoLote->SetOnGetText(QStringLiteral("qtd_") + r, &ContagemOuTraco);
            tbResumoLote->SetOnGetText(QStringLiteral("data_") + r, &DataOuTraco);
        }
    // The bull-release date belongs to no round, so its hook is set on its own.
    tbResumoLote->SetOnGetText(QStringLiteral("data_lib_touro"), &DataOuTraco);
    // Ordering by operation and then id keeps the uploads of one operation together in the grid.
    tbResumoUploads = CriarConsulta(this, "tbResumoUploads",
                                    QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote "
                                                   "ORDER BY id_operacao, id;")
                                        .arg(QLatin1String(tipo.viewUploads)));

    gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
    edIdLote = somenteLeitura("edIdLote", gbDadosLote);
    edNomeLote = somenteLeitura("edNomeLote", gbDadosLote);
    edNomeFazenda = somenteLeitura("edNomeFazenda", gbDadosLote);
    edNomeEstacao = somenteLeitura("edNomeEstacao", gbDadosLote);
    edIdLote->setAlignment(Qt::AlignCenter);
    auto *dados = new QGridLayout(gbDadosLote);
    QList<QPair<QString, QWidget *>> cabecalho{{QStringLiteral("ID:"), edIdLote},
                                              {QStringLiteral("Lote:"), edNomeLote},
                                              {QStringLiteral("Fazenda:"), edNomeFazenda},
                                              {QStringLiteral("Estação"), edNomeEstacao}};
    // Only kinds with split summaries show the bull-release date in the header. Single-summary
    // kinds show it as the last summary column instead (see the resumoUnico branch below).
    if (!tipo.resumoUnico) {
        edDataLibTouro = CriarControle<DbEdit>(gbDadosLote, "edDataLibTouro");
        edDataLibTouro->SetDataField(tbResumoLote, QStringLiteral("data_lib_touro"));
        edDataLibTouro->setAlignment(Qt::AlignCenter);
        cabecalho.append({QStringLiteral("Data Lib. Touro"), edDataLibTouro});
    }
    // Labels go in row 0 and fields in row 1, one column per field. cabecalho is kept because the
    // tab order at the end walks its fields.
    for (int c = 0; c < cabecalho.size(); ++c) {
        dados->addWidget(new QLabel(cabecalho[c].first, gbDadosLote), 0, c);
        dados->addWidget(cabecalho[c].second, 1, c);
    }
    // Columns 1 to 3 (lot, farm, season) share any extra width equally. The ID and, where shown,
    // the bull-release date keep their natural width.
    for (int c = 1; c <= 3; ++c)
        dados->setColumnStretch(c, 2);

    // The summary columns: (title, column) per round and diagnosis.
    auto colunas = [&](const QString &titulo, const QString &coluna) {
        // For example, colunas("Tetf1", "tetf1") gives ("Data Tetf1", "data_tetf1") and ("Qtd
        // Tetf1", "qtd_tetf1").
        return QList<QPair<QString, QString>>{
            {QStringLiteral("Data %1").arg(titulo), QStringLiteral("data_") + coluna},
            {QStringLiteral("Qtd %1").arg(titulo), QStringLiteral("qtd_") + coluna}};
    };
    // Each group box is owned by the window and reads tbResumoLote. It is recorded in gbResumos
    // and GridsResumo so the layout and the tab order can walk the groups later.
    auto resumo = [&](const char *grupo, const QString &titulo, const char *grade,
                      const QList<QPair<QString, QString>> &cols) {
        auto *gb = CriarControle<QGroupBox>(this, grupo, titulo);
        DbGrid *g = gradeResumo(QLatin1String(grade), cols, tbResumoLote, gb);
        (new QVBoxLayout(gb))->addWidget(g);
        gbResumos << gb;
        GridsResumo << g;
    };
    // A single grid interleaves each round with its diagnosis (Tetf1, Dg1, Tetf2, Dg2, ...) and
    // then adds the bull-release date.
    if (tipo.resumoUnico) {
        QList<QPair<QString, QString>> cols;
        for (int i = 1; i <= n; ++i)
            cols << colunas(rotulo + QString::number(i), rodada + QString::number(i))
                 << colunas(QStringLiteral("Dg%1").arg(i), QStringLiteral("dg%1").arg(i));
        cols.append({QStringLiteral("Data Lib. Touro"), QStringLiteral("data_lib_touro")});
        resumo("gbResumoLote", QStringLiteral("Resumo:"), "GridResumoLote", cols);
    } else {
        // With split summaries the rounds and the diagnoses each get their own grid, using the
        // same round numbering.
        QList<QPair<QString, QString>> rodadas, dgs;
        for (int i = 1; i <= n; ++i) {
            rodadas << colunas(rotulo + QString::number(i), rodada + QString::number(i));
            dgs << colunas(QStringLiteral("Dg%1").arg(i), QStringLiteral("dg%1").arg(i));
        }
        resumo("gbResumoIatf", QStringLiteral("Resumo %1s:").arg(QLatin1String(tipo.rodada)), "GridResumoIatf",
               rodadas);
        resumo("gbResumoDg", QStringLiteral("Resumo DGs:"), "GridResumoDg", dgs);
    }

    gbUploadsPendentes = CriarControle<QGroupBox>(this, "gbUploadsPendentes", QStringLiteral("Uploads Pendentes:"));
    GridUploadsPendentes = CriarControle<DbGrid>(gbUploadsPendentes, "GridUploadsPendentes");
    GridUploadsPendentes->SetDataSet(tbResumoUploads);
    GridUploadsPendentes->AddColumn(QStringLiteral("Id Lote"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridUploadsPendentes->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 250);
    GridUploadsPendentes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 200);
    GridUploadsPendentes->AddColumn(QStringLiteral("Operação"), QStringLiteral("nome_operacao"), 90, Qt::AlignCenter);
    (new QVBoxLayout(gbUploadsPendentes))->addWidget(GridUploadsPendentes);

    auto *botoes = new QGridLayout;
    for (int i = 1; i <= n; ++i) {
        auto botao = [this](const QString &nome) {
            // The object name is like "btnTetf1" or "btnDg1"; mid(3) drops the "btn" so the
            // caption reads "Tetf1" or "Dg1".
            auto *b = CriarBotao(this, nome.toLatin1().constData(), nome.mid(3));
            b->setMinimumHeight(36);
            return b;
        };
        QPushButton *r = botao(QStringLiteral("btn%1%2").arg(rotulo, QString::number(i)));
        QPushButton *d = botao(QStringLiteral("btnDg%1").arg(i));
        BotoesRodada << r;
        BotoesDg << d;
        // Round buttons fill row 0 and diagnosis buttons row 1, so each round's pair shares column
        // i - 1.
        botoes->addWidget(r, 0, i - 1);
        botoes->addWidget(d, 1, i - 1);
        // i is captured by value, so each button opens its own round number.
        connect(r, &QPushButton::clicked, this, [this, i] { Guard([this, i] { AbrirRodada(i); }); });
        connect(d, &QPushButton::clicked, this, [this, i] { Guard([this, i] { AbrirDg(i); }); });
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    for (QGroupBox *gb : gbResumos)
        lay->addWidget(gb);
    lay->addLayout(botoes);
    // The stretch of 1 gives all leftover height to the pending-uploads grid.
    lay->addWidget(gbUploadsPendentes, 1);
    // The width is the summary grids' hint, raised to at least 840 and capped at the screen's
    // available width; the height is 560. For example, a hint of 1200 on a 1024-wide screen gives
    // 1024, and the summary grids then scroll.
    resize(qMin(qMax(840, sizeHint().width()), screen()->availableGeometry().width()), 560);

    // The pending uploads first, then the rounds, then the read-only header and summaries.
    QList<QWidget *> ordem{GridUploadsPendentes};
    ordem << QList<QWidget *>(BotoesRodada.begin(), BotoesRodada.end())
          << QList<QWidget *>(BotoesDg.begin(), BotoesDg.end());
    for (const auto &[rotuloCampo, campo] : cabecalho)
        ordem << campo;
    for (DbGrid *g : GridsResumo)
        ordem << g;
    // Each widget in ordem is chained to the next, so Tab follows that list.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

TfrmOperacoesLotes::~TfrmOperacoesLotes() = default;

// Focus starts on the pending uploads, the first widget in the tab order.
void TfrmOperacoesLotes::FormShow() { GridUploadsPendentes->setFocus(); }

QString TfrmOperacoesLotes::ContagemOuTraco(const TField &Sender) { return SqlDataSet::CountOrDash(Sender); }

QString TfrmOperacoesLotes::DataOuTraco(const TField &Sender) { return SqlDataSet::TextOrDash(Sender); }

void TfrmOperacoesLotes::CarregarLote(const TFields &Dados)
{
    // The row is kept so AbrirRodada and AbrirDg can hand it to the work windows.
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FieldByName(QStringLiteral("nome_estacao")).AsString());
    // Each query is closed before the parameter is rebound so that reopening runs it for the new
    // lot. IdLote must already be set, because it is bound here.
    for (SqlDataSet *ds : {tbResumoLote, tbResumoUploads}) {
        ds->Close();
        ds->SetParam(QStringLiteral("ip_lote"), IdLote);
        ds->Open();
    }
}

void TfrmOperacoesLotes::AtualizarResumo()
{
    // Refresh re-reads the queries with the lot id already bound, so AtualizarResumo needs no
    // CarregarLote first.
    tbResumoLote->Refresh();
    tbResumoUploads->Refresh();
}

// The rules always read this window's own summary, refreshed after every operation.
bool TfrmOperacoesLotes::Permitido(bool rodada, int n)
{
    TValidadorOperacoes validador(m_tipo); // Done also runs when a check raises
    validador.Init();
    // The rules receive the fields of the current summary row. rodada picks ValidarRodada or
    // ValidarDg, both with the same round number n.
    validador.ResumoLote = tbResumoLote->Fields();
    const bool ok = rodada ? validador.ValidarRodada(n) : validador.ValidarDg(n);
    validador.Done();
    return ok;
}

void TfrmOperacoesLotes::AbrirRodada(int rodada)
{
    // If the rules refuse, nothing opens and the summary is not refreshed.
    if (!Permitido(true, rodada))
        return;
    {
        // The kind's abertura creates the window. The unique_ptr destroys it at the end of this
        // block, before the summary is refreshed.
        const std::unique_ptr<TfrmControleRodada> frm = m_tipo.abertura->criarRodada(this, rodada);
        frm->IdLote = IdLote;
        frm->CarregarLote(DadosLote);
        frm->ShowModal();
    }
    // Refreshing after the work window closes lets the next Permitido call see the new counts and
    // dates.
    AtualizarResumo();
}

void TfrmOperacoesLotes::AbrirDg(int rodada)
{
    if (!Permitido(false, rodada))
        return;
    TDateTime dataDg;
    qint32 idTecnico = 0;
    {
        TfrmAberturaDg frmAberturaDg(this);
        frmAberturaDg.DefinirTitulo(QStringLiteral("Abertura do DG%1").arg(rodada));
        // The dialog proposes the diagnosis date already stored for this round, or the current
        // time when that field's text is blank.
        const TField data = tbResumoLote->FieldByName(QStringLiteral("data_dg%1").arg(rodada));
        frmAberturaDg.DefinirDataDiagnostico(data.AsString().trimmed().isEmpty() ? Clock::NowDT()
                                                                                  : data.AsDateTime());
        // Cancelling leaves everything untouched: nothing is imported and no form opens.
        if (frmAberturaDg.ShowModal() != mrOk)
            return;
        // The date and technician are read while the dialog still exists; it is destroyed when
        // this block ends.
        dataDg = frmAberturaDg.edDataDiagnostico->Date();
        idTecnico = frmAberturaDg.cbTecnicos->KeyValueInt();
    }
    // A failed opening leaves the round as it was and opens no work form.
    try {
        m_tipo.abertura->importarDg(rodada, IdLote, dataDg);
    } catch (const EAbort &) {
        // EAbort is passed on to the caller unchanged instead of being shown as an error message.
        throw;
    } catch (const Exception &e) {
        // Any other exception is shown to the user, and the method stops before the work form
        // opens.
        Dialogs::MessageDlg(e.Message(), QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    {
        const std::unique_ptr<TfrmControleDg> frm = m_tipo.abertura->criarDg(this, rodada);
        frm->IdLote = IdLote;
        frm->CarregarLote(DadosLote);
        // The date and technician chosen in the opening dialog go to the work form along with the
        // lot row.
        frm->DataDg = dataDg;
        frm->IdTecnico = idTecnico;
        frm->ShowModal();
    }
    // The summary is refreshed so the diagnosis counts and dates reflect the work just done.
    AtualizarResumo();
}
