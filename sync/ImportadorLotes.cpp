/*
 * A base dialog for choosing a farm and a season, listing the lots the web service holds for them
 * into the window's own table, and downloading the ticked lots. "Listar Lotes" runs the subclass's
 * ListarDoServico and then reopens the grid query on the same farm and season. "Importar
 * Selecionados" groups the ticked rows' lot ids by their "tipo" and hands them to the subclass's
 * Baixar. Every handler first checks m_emExecucao, so a command given while a listing or download
 * runs is refused. Changing either lookup closes the list and drops its ticks.
 */
#include "sync/ImportadorLotes.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DateTime.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "sync/ExecucaoJanela.h"
#include "sync/PedidoLogin.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The parent falls back to the active window, so the dialog stays over whatever window opened it.
// m_registroToken registers &Token for this kind of window, so a sign-in made anywhere writes into
// this window's Token.
TfrmImportadorLotes::TfrmImportadorLotes(const TTipoImportador &tipo, QWidget *parent)
    : Form(parent ? parent : QApplication::activeWindow()), Tipo(tipo), m_registroToken(tipo.janela, &Token)
{
    setObjectName(QLatin1String(tipo.nomeObjeto));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    Label1 = CriarControle<QLabel>(this, "Label1", QStringLiteral("Fazenda:"));
    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos ? dmCombos->tbComboFazendas : nullptr,
                             QStringLiteral("nome_fazenda"));
    Label2 = CriarControle<QLabel>(this, "Label2", QStringLiteral("Estação:"));
    cbEstacoesMonta = CriarLookup(this, "cbEstacoesMonta", dmCombos ? dmCombos->tbComboEstacoesMonta : nullptr,
                                  QStringLiteral("nome_estacao"));
    btnListarLotes = CriarBotao(this, "btnListarLotes", QStringLiteral("Listar Lotes"));

    // The key concatenates kind and lot id: kind 2, lot 15 gives "2-15", which stays distinct from
    // lot 1-15. The table name comes from the fixed TTipoImportador, and farm and season are bound
    // parameters.
    tbDownloads = CriarConsulta(this, tipo.consulta,
                                QStringLiteral("SELECT *, tipo || '-' || id_lote AS chave_marca FROM %1\n"
                                               "WHERE (id_fazenda = :ip_fazenda AND id_estacao = :ip_estacao)\n"
                                               "ORDER BY tipo, id_lote;")
                                    .arg(QLatin1String(tipo.tabela)));
    GridLotes = CriarControle<DbGrid>(this, "GridLotes");
    GridLotes->SetDataSet(tbDownloads);
    GridLotes->SetFocusHighlight(tipo.destaqueFoco);
    // A lot and a pre-lot may share an id: the tick belongs to the pair.
    GridLotes->SetTickColumn(QStringLiteral("chave_marca"));
    GridLotes->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 60, Qt::AlignCenter);
    GridLotes->AddColumn(QStringLiteral("Tipo"), QStringLiteral("nome_tipo"), 110);
    GridLotes->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 230);
    if (tipo.colunaRaca)
        GridLotes->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 120);
    GridLotes->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 50, Qt::AlignRight | Qt::AlignVCenter);
    const int data = GridLotes->AddColumn(QString::fromUtf8(tipo.tituloData), QStringLiteral("data_operacao"), 100,
                                          Qt::AlignCenter);
    // An empty date shows as a blank cell; any other value shows its date part as
    // day/month/four-digit year.
    GridLotes->SetColumnGetText(data, [](const TField &f) {
        const TDateTime d = f.AsDateTime();
        return d.IsEmpty() ? QString() : d.ToDate().toString(QStringLiteral("dd/MM/yyyy"));
    });

    btnSelectAll = CriarBotao(this, "btnSelectAll", QStringLiteral("Selecionar Todos"));
    btnClearSelection = CriarBotao(this, "btnClearSelection", QStringLiteral("Limpar Seleção"));
    btnImportarSelecionados = CriarBotao(this, "btnImportarSelecionados", QStringLiteral("Importar Selecionados"));

    auto *filtro = new QGridLayout;
    filtro->addWidget(Label1, 0, 0);
    filtro->addWidget(cbFazendas, 1, 0);
    filtro->addWidget(Label2, 0, 1);
    filtro->addWidget(cbEstacoesMonta, 1, 1);
    filtro->addWidget(btnListarLotes, 1, 2);
    filtro->setColumnStretch(0, 3);
    filtro->setColumnStretch(1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSelectAll);
    botoes->addWidget(btnClearSelection);
    botoes->addStretch(1);
    botoes->addWidget(btnImportarSelecionados);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(filtro);
    lay->addWidget(GridLotes, 1);
    lay->addLayout(botoes);
    setTabOrder(cbFazendas, cbEstacoesMonta);
    setTabOrder(cbEstacoesMonta, btnListarLotes);
    setTabOrder(btnListarLotes, GridLotes);
    resize(760, 460);

    // Every signal goes through ConnectGuarded, bound to this window.
    ConnectGuarded(cbFazendas, &DbLookupCombo::Change, this, [this] { cbFazendasChange(); });
    ConnectGuarded(cbEstacoesMonta, &DbLookupCombo::Change, this, [this] { cbEstacoesMontaChange(); });
    ConnectGuarded(btnListarLotes, &QPushButton::clicked, this, [this](bool) { btnListarLotesClick(); });
    ConnectGuarded(btnSelectAll, &QPushButton::clicked, this, [this](bool) { btnSelectAllClick(); });
    ConnectGuarded(btnClearSelection, &QPushButton::clicked, this, [this](bool) { btnClearSelectionClick(); });
    ConnectGuarded(btnImportarSelecionados, &QPushButton::clicked, this,
                   [this](bool) { btnImportarSelecionadosClick(); });
}

TfrmImportadorLotes::~TfrmImportadorLotes() = default;

void TfrmImportadorLotes::MostrarTodasFazendasEstacoes()
{
    // With no combos module there is nothing to unfilter.
    if (!dmCombos)
        return;
    dmCombos->tbComboFazendas->SetFiltered(false);
    dmCombos->tbComboEstacoesMonta->SetFiltered(false);
}

void TfrmImportadorLotes::FormShow() { MostrarTodasFazendasEstacoes(); }

void TfrmImportadorLotes::FormClose() { tbDownloads->Close(); }

// Does nothing when the list is already closed. Otherwise it also clears the ticks, so ticks made
// on one farm or season never carry over to another's list.
void TfrmImportadorLotes::FecharLista()
{
    if (!tbDownloads->Active())
        return;
    tbDownloads->Close();
    GridLotes->ClearTicks();
}

void TfrmImportadorLotes::cbFazendasChange()
{
    // A lookup change during a running operation is ignored and leaves the list as it is.
    if (!m_emExecucao)
        FecharLista();
}

void TfrmImportadorLotes::cbEstacoesMontaChange()
{
    if (!m_emExecucao)
        FecharLista();
}

void TfrmImportadorLotes::btnSelectAllClick()
{
    // Select All needs an open list; on a closed one it does nothing.
    if (!m_emExecucao && tbDownloads->Active())
        GridLotes->SelectAll();
}

void TfrmImportadorLotes::btnClearSelectionClick()
{
    if (!m_emExecucao)
        GridLotes->ClearTicks();
}

void TfrmImportadorLotes::btnListarLotesClick()
{
    if (m_emExecucao)
        return;
    // Farm and season are read at the click, before the dialogs. The same two values go to the
    // service and to the query parameters below.
    const qint32 fazenda = cbFazendas->KeyValueInt();
    const qint32 estacao = cbEstacoesMonta->KeyValueInt();
    if (QWidget *w = focusWidget())
        w->clearFocus();
    // The default answer comes from Tipo.simPorPadrao: the IATF window defaults to No on Enter,
    // and the TETF window defaults to Yes.
    if (!Dialogs::Confirm(QStringLiteral("Confirma listar os lotes para importação?"), QStringLiteral("Confirme"),
                          Tipo.simPorPadrao ? Dialogs::Yes : Dialogs::No))
        return;
    // Without a token the listing stops here and the service is never called.
    if (!PedidoLogin::GarantirToken(Token, this))
        return;

    QString falha;
    {
        // The execution guard is scoped to this block only. The failure text is captured inside
        // the block, and the dialog that shows it opens only after the guard has gone.
        const TExecucaoJanela execucao(m_emExecucao, this);
        try {
            ListarDoServico(fazenda, estacao);
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    // Runs whether or not the listing failed, so the lookups come out of the call unfiltered
    // either way.
    MostrarTodasFazendasEstacoes();
    if (!falha.isEmpty()) {
        Dialogs::Error(falha);
        return;
    }
    // Only after a successful listing: the old ticks go, and the query reopens on the table the
    // service rewrote, filtered by the farm and season read at the click.
    GridLotes->ClearTicks();
    tbDownloads->Close();
    tbDownloads->SetParam(QStringLiteral("ip_fazenda"), fazenda);
    tbDownloads->SetParam(QStringLiteral("ip_estacao"), estacao);
    tbDownloads->Open();
}

void TfrmImportadorLotes::btnImportarSelecionadosClick()
{
    if (m_emExecucao)
        return;
    GridLotes->setFocus();
    // The download is confirmed before the list is checked. A closed list therefore returns
    // silently after the question.
    if (!Dialogs::Confirm(QStringLiteral("Confirma importar os lotes selecionados?"), QStringLiteral("Confirme"),
                          Tipo.simPorPadrao ? Dialogs::Yes : Dialogs::No))
        return;
    if (!tbDownloads->Active())
        return;

    // Ids are grouped by kind in record order, which is ordered by kind and then lot id. Ticked
    // rows (1,7), (1,9) and (2,7) give {1: [7, 9], 2: [7]}.
    QMap<int, TArrInteger> porTipo;
    int marcados = 0;
    for (int r = 0; r < tbDownloads->RecordCount(); ++r) {
        if (!GridLotes->IsRowTicked(r))
            continue;
        ++marcados;
        porTipo[tbDownloads->FieldAt(r, QStringLiteral("tipo")).AsInteger()]
            << tbDownloads->FieldAt(r, QStringLiteral("id_lote")).AsInteger();
    }
    // With nothing ticked, Baixar is never called.
    if (marcados == 0) {
        Dialogs::Error(QStringLiteral("Nenhum lote foi selecionado."));
        return;
    }

    QString falha;
    {
        const TExecucaoJanela execucao(m_emExecucao, this);
        try {
            Baixar(porTipo);
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    // The list and its ticks stay as they were.
    if (!falha.isEmpty())
        Dialogs::Error(falha);
    else
        Dialogs::Information(QStringLiteral("Importação efetuada com sucesso."));
}
