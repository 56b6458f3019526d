/*
 * Builds and drives the work window for one round of a lot: a grid of the round's animals, read
 * from the round's list filtered by lot, with ticks, counters and buttons. The constructor shapes
 * the window from two tables, the kind (TipoControleRodada) and the round (RodadaControle). Round
 * 1 adds a counter of pending animals and a locate button, and other rounds with protocoloLote add
 * a protocol button and query. The caller sets IdLote and then calls CarregarLote, which opens the
 * queries and fills the counters; each action that can change rows calls AtualizarGrade
 * afterwards. Every opened window is reached through the kind's JanelasControleRodada function
 * table.
 */
#include "rounds/ControleRodada.h"

#include "core/DataModuleUtils.h"
#include "core/UnidadesPorRegistro.h"
#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown by ColetarSelecionados when the list is open and not empty but no row is ticked.
const char *const kNenhumSelecionado = "Nenhum registro foi selecionado.";

// Takes keyboard focus away from whichever widget in the application holds it, and does nothing
// when no widget has focus.
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}
} // namespace

// Names follow the kind and round: sigla "Iatf" with round 2 gives nomeRodada "Iatf2", object name
// "frmControleIatf2" and caption "IATF2".
TfrmControleRodada::TfrmControleRodada(const TipoControleRodada &tipo, const RodadaControle &rodada,
                                               QWidget *parent)
    : Form(parent), m_rodada(rodada), m_tipo(tipo)
{
    const QString sigla = QLatin1String(tipo.sigla);
    const QString nomeRodada = sigla + QString::number(rodada.numero);
    setObjectName(QStringLiteral("frmControle") + nomeRodada);
    setWindowTitle(nomeRodada.toUpper());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Filters the kind's list view on the round's lot column; the :ip_lote parameter is bound only
    // in CarregarLote, so the list stays closed until then.
    tbListaAnimais = named(new SqlDataSet(QStringLiteral("SELECT * FROM %1\nWHERE %2 = :ip_lote;")
                                              .arg(QLatin1String(rodada.lista), QLatin1String(rodada.colunaLote)),
                                          this),
                           QStringLiteral("tbListaAnimais") + nomeRodada);

    CriarDadosLote(this, QStringLiteral("Lote:"), QStringLiteral("Estação"));

    btnSelectAllAnimais = CriarBotao(this, "btnSelectAllAnimais", QStringLiteral("Selecionar Todos"));
    btnClearSelectionAnimais = CriarBotao(this, "btnClearSelectionAnimais", QStringLiteral("Limpar Seleção"));
    gbSelecionados = CriarContador(this, "gbSelecionados", QStringLiteral("Selecionados:"), "lbQtdSelecionados",
                                   lbQtdSelecionados);
    btnAlterarSelecionados = CriarBotao(this, "btnAlterarSelecionados", QStringLiteral("Alterar Selecionados"));
    btnAlterarProtocoloSelecionados =
        CriarBotao(this, "btnAlterarProtocoloSelecionados", QStringLiteral("Alterar Protocolo"));

    GridAnimais = named(new DbGrid(this), QStringLiteral("GridAnimais"));
    GridAnimais->SetDataSet(tbListaAnimais);
    // The tick column is keyed on id_animal, the same field ColetarSelecionados reads the ticked
    // ids from.
    GridAnimais->SetTickColumn(QStringLiteral("id_animal"), QStringLiteral("[ ]"), tipo.larguraMarca);
    // Each kind column follows the tick column in table order; a null formato becomes an empty
    // format string.
    for (const ColunaControleRodada &c : tipo.colunas)
        GridAnimais->AddColumn(QString::fromUtf8(c.titulo), QLatin1String(c.campo), c.largura, c.alinhamento,
                               c.formato ? QLatin1String(c.formato) : QString());

    btnNovoAnimal = CriarBotao(this, "btnNovoAnimal", QStringLiteral("Novo"));
    btnExcluirAnimal = CriarBotao(this, "btnExcluirAnimal", QStringLiteral("Excluir"));
    gbQtdAnimais = CriarContador(this, "gbQtdAnimais", QStringLiteral("Qtd. Animais:"), "lbQtdAnimais", lbQtdAnimais);
    // Stays null for kinds without an entry order, and every later use of cbSequencia checks for
    // null first.
    cbSequencia = nullptr;
    if (tipo.ordemLancamento) {
        cbSequencia = named(new QComboBox(this), QStringLiteral("cbSequencia"));
        cbSequencia->addItems({QStringLiteral("Sequência de Lançamento"), QStringLiteral("Nº Animal")});
        cbSequencia->setCurrentIndex(0);
        // ClickFocus keeps the combo out of the Tab order, so it only takes focus when clicked.
        cbSequencia->setFocusPolicy(Qt::ClickFocus);
    }
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    FiguraBotao(btnLocalizarAnimaisFazenda, Imagens::Localizar);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnNovoAnimal);
    acoes->addWidget(btnExcluirAnimal);
    acoes->addWidget(gbQtdAnimais);
    // Round 1 takes this branch even when protocoloLote is true, so it never gets btnProtocoloLote
    // or tbProtocolo. A later round with protocoloLote false gets neither extra.
    if (rodada.numero == 1) {
        btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
        FiguraBotao(btnLocalizarAnimal, Imagens::Localizar);
        // Object names carry the sigla: "Iatf" gives "gbAnimaisSemIatf", "lbAnimaisSemIatf" and
        // the caption "Animais sem Iatf:".
        const QByteArray gb = "gbAnimaisSem" + QByteArray(tipo.sigla), lb = "lbAnimaisSem" + QByteArray(tipo.sigla);
        gbAnimaisSemRodada = CriarContador(this, gb.constData(), QStringLiteral("Animais sem %1:").arg(sigla),
                                           lb.constData(), lbAnimaisSemRodada);
        QPalette pal = lbAnimaisSemRodada->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        lbAnimaisSemRodada->setPalette(pal);
        // The kind's pending-animals SQL must take an :ip_lote parameter, because CarregarLote
        // binds it. EscreverAnimaisSemRodada reads the count from the kind's campoPendentes
        // column.
        tbResumoRodada1 = named(new SqlDataSet(QString::fromUtf8(tipo.sqlPendentes), this),
                                QStringLiteral("tbResumo") + nomeRodada);
        acoes->addWidget(gbAnimaisSemRodada);
        acoes->addWidget(btnLocalizarAnimal);
        ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    } else if (rodada.protocoloLote) {
        btnProtocoloLote = CriarBotao(this, "btnProtocoloLote", QStringLiteral("Protocolo"));
        // LIMIT 1 is enough because PossuiProtocolo only asks whether the lot has any protocol
        // row.
        tbProtocolo = named(new SqlDataSet(QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote LIMIT 1;")
                                               .arg(QLatin1String(rodada.tabelaProtocolo)),
                                           this),
                            QStringLiteral("tbProtocolo") + nomeRodada);
        acoes->addWidget(btnProtocoloLote);
        ConnectGuarded(btnProtocoloLote, &QPushButton::clicked, this, [this](bool) { btnProtocoloLoteClick(); });
    }
    // The stretch pushes the order choice and the farm search to the right end of the row.
    acoes->addStretch(1);
    if (cbSequencia) {
        acoes->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
        acoes->addWidget(cbSequencia);
    }
    acoes->addWidget(btnLocalizarAnimaisFazenda);

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(btnSelectAllAnimais);
    selecao->addWidget(btnClearSelectionAnimais);
    selecao->addWidget(gbSelecionados);
    selecao->addStretch(1);
    selecao->addWidget(btnAlterarSelecionados);
    selecao->addWidget(btnAlterarProtocoloSelecionados);

    // Top to bottom: lot data, selection row, the grid (which takes all extra height) and the
    // action row.
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(selecao);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(tipo.largura, tipo.altura);

    ConnectGuarded(btnSelectAllAnimais, &QPushButton::clicked, this, [this](bool) { btnSelectAllAnimaisClick(); });
    ConnectGuarded(btnClearSelectionAnimais, &QPushButton::clicked, this,
                   [this](bool) { btnClearSelectionAnimaisClick(); });
    ConnectGuarded(btnAlterarSelecionados, &QPushButton::clicked, this,
                   [this](bool) { btnAlterarSelecionadosClick(); });
    ConnectGuarded(btnAlterarProtocoloSelecionados, &QPushButton::clicked, this,
                   [this](bool) { btnAlterarProtocoloSelecionadosClick(); });
    ConnectGuarded(btnExcluirAnimal, &QPushButton::clicked, this, [this](bool) { btnExcluirAnimalClick(); });
    ConnectGuarded(btnNovoAnimal, &QPushButton::clicked, this, [this](bool) { btnNovoAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    // activated fires only when the user picks an item, not when the index is set from code.
    if (cbSequencia)
        ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });
    ConnectGuarded(GridAnimais, &DbGrid::CellClick, this, [this](int coluna) { GridAnimaisCellClick(coluna); });
    // Keeps the selected counter in step with every tick change the grid reports.
    ConnectGuarded(GridAnimais, &DbGrid::TicksChanged, this, [this] { EscreverSelecionados(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });

    // The settings' switch for the inventory window, read once.
    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

TfrmControleRodada::~TfrmControleRodada() = default;

// Closing the list on close means the next CarregarLote reopens it with the lot then in IdLote.
void TfrmControleRodada::FormClose() { tbListaAnimais->Close(); }

// F7 and F5 return true, marking the key handled, even when the button is disabled or hidden. F5
// is left unhandled when the round has no locate button, which is every round but 1.
bool TfrmControleRodada::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F7) {
        if (btnLocalizarAnimaisFazenda->isEnabled())
            btnLocalizarAnimaisFazendaClick();
        return true;
    }
    // Checks visibility rather than enabled state, because CarregarLote shows or hides this button
    // per lot.
    if (event->key() == Qt::Key_F5 && btnLocalizarAnimal) {
        if (!btnLocalizarAnimal->isHidden())
            btnLocalizarAnimalClick();
        return true;
    }
    return false;
}

void TfrmControleRodada::EscreverSelecionados()
{
    lbQtdSelecionados->setText(TresDigitos(GridAnimais->TickedCount()));
}

void TfrmControleRodada::EscreverQtdAnimais()
{
    // Shows zero while the list is closed, for example before the first CarregarLote or after
    // FormClose.
    lbQtdAnimais->setText(TresDigitos(tbListaAnimais->Active() ? tbListaAnimais->RecordCount() : 0));
}

void TfrmControleRodada::EscreverAnimaisSemRodada()
{
    // Only round 1 builds the summary query. The count comes from the summary's current row.
    if (tbResumoRodada1)
        lbAnimaisSemRodada->setText(
            TresDigitos(tbResumoRodada1->FieldByName(QLatin1String(m_tipo.campoPendentes)).AsInteger()));
}

// The order matters: the list is opened with the new lot and sorted before moving to its first
// row, and the counters are written only after both queries are open.
void TfrmControleRodada::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    MostrarDadosLote(DadosLote);
    if (btnLocalizarAnimal)
        btnLocalizarAnimal->setVisible(DadosLote.FindField(QStringLiteral("origem_pre_lote")).AsInteger() == 1);
    // Closing before binding the parameter makes the new IdLote take effect on Open.
    tbListaAnimais->Close();
    tbListaAnimais->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbListaAnimais->Open();
    cbSequenciaSelect();
    tbListaAnimais->First();
    if (tbResumoRodada1) {
        tbResumoRodada1->Close();
        tbResumoRodada1->SetParam(QStringLiteral("ip_lote"), IdLote);
        tbResumoRodada1->Open();
    }
    EscreverQtdAnimais();
    EscreverAnimaisSemRodada();
    EscreverSelecionados();
}

void TfrmControleRodada::AtualizarGrade()
{
    if (!tbListaAnimais->Active())
        return;
    // The row number is saved before the refresh and restored after it, so the cursor goes back to
    // the same position.
    const int recNo = tbListaAnimais->RecNo();
    tbListaAnimais->Refresh();
    tbListaAnimais->SetRecNo(recNo);
    EscreverQtdAnimais();
    if (tbResumoRodada1) {
        tbResumoRodada1->Refresh();
        EscreverAnimaisSemRodada();
    }
}

bool TfrmControleRodada::PossuiProtocolo()
{
    // With no protocol query (round 1, or a round with protocoloLote false), the lot counts as
    // having a protocol, so New is never blocked there.
    if (!tbProtocolo)
        return true;
    tbProtocolo->Close();
    tbProtocolo->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbProtocolo->Open();
    // The query is closed again after counting, so each call re-reads it with the current IdLote.
    const bool possui = tbProtocolo->RecordCount() > 0;
    tbProtocolo->Close();
    return possui;
}

// ---------------------------------------------------------------- ticks and order

void TfrmControleRodada::btnSelectAllAnimaisClick()
{
    // Select all needs an open list, but clearing works at any time.
    if (!tbListaAnimais->Active())
        return;
    GridAnimais->SelectAll();
    EscreverSelecionados();
}

void TfrmControleRodada::btnClearSelectionAnimaisClick()
{
    GridAnimais->ClearTicks();
    EscreverSelecionados();
}

// Runs on the user's choice and from CarregarLote, and always clears the ticks first, even without
// a combo. Index 1 sorts by animal number, and index 0 by entry sequence; id_animal breaks ties in
// both.
void TfrmControleRodada::cbSequenciaSelect()
{
    btnClearSelectionAnimaisClick();
    if (!cbSequencia)
        return;
    tbListaAnimais->SetSortedFields(cbSequencia->currentIndex() == 1 ? QStringLiteral("numero_animal, id_animal")
                                                                      : QStringLiteral("sequencia, id_animal"));
    if (focusWidget() == cbSequencia)
        limparControleAtivo();
}

void TfrmControleRodada::GridAnimaisCellClick(int) { EscreverSelecionados(); }

TArrInteger TfrmControleRodada::ColetarSelecionados()
{
    // A closed or empty list returns an empty array with no message. An open list with no ticks
    // shows kNenhumSelecionado, and every caller stops on an empty result.
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return {};
    TArrInteger ids = GridAnimais->TickedCount() > 0 ? GridAnimais->TickedValues(QStringLiteral("id_animal"))
                                                     : TArrInteger();
    if (ids.isEmpty())
        Dialogs::Error(QString::fromUtf8(kNenhumSelecionado));
    return ids;
}

// ---------------------------------------------------------------- actions

void TfrmControleRodada::btnAlterarSelecionadosClick()
{
    const TArrInteger ids = ColetarSelecionados();
    if (ids.isEmpty())
        return;
    AbrirAlterarSelecionados(ids);
    AtualizarGrade();
}

void TfrmControleRodada::btnAlterarProtocoloSelecionadosClick()
{
    const TArrInteger ids = ColetarSelecionados();
    if (ids.isEmpty())
        return;
    AbrirProtocoloSelecionados(ids);
    AtualizarGrade();
}

void TfrmControleRodada::btnExcluirAnimalClick()
{
    const TArrInteger ids = ColetarSelecionados();
    if (ids.isEmpty())
        return;
    // The row number is captured before the confirmation so the refreshed list can return to it.
    const int recNo = tbListaAnimais->RecNo();
    limparControleAtivo();
    // On cancel the method returns with ticks and list left untouched.
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir os animais selecionados?")))
        return;
    // One unit per animal, its round's queue row with it: a failure leaves the
    // earlier ones deleted. Only the round's own row goes.
    try {
        const QString tabela = QLatin1String(m_rodada.tabela);
        // Each index runs queue row then delete, one unit per animal: for ids {7, 9} the order is
        // queue 7, delete 7, queue 9, delete 9.
        ExecutarUnidadesPorRegistro(int(ids.size()), [&](int i) {
            RegistrarExclusao(ids.at(i));
            TZeosQuery query;
            query.SQL = QStringLiteral("DELETE FROM %1 WHERE id_animal = %2;").arg(tabela, QString::number(ids.at(i)));
            query.ExecSQL();
        });
    } catch (const Exception &e) {
        // After the error is shown the refresh below still runs, so rows already deleted drop out
        // of the grid.
        Dialogs::Error(e.Message());
    }
    // Ticks are cleared and the list is re-read at the saved row whether the delete fully
    // succeeded or not.
    GridAnimais->ClearTicks();
    tbListaAnimais->Refresh();
    tbListaAnimais->SetRecNo(recNo);
    EscreverSelecionados();
    EscreverQtdAnimais();
    // The count of animals without semen follows the list, so it never shows deleted animals.
    if (tbResumoRodada1) {
        tbResumoRodada1->Refresh();
        EscreverAnimaisSemRodada();
    }
}

void TfrmControleRodada::RegistrarExclusao(qint32 idAnimal)
{
    // The queue row names the round's own table and the animal, in the kind's upload queue.
    RegistrarUploadAnimal(m_tipo.fila, QLatin1String(m_rodada.tabela), idAnimal);
}

void TfrmControleRodada::btnNovoAnimalClick()
{
    // New is refused only when the round has a protocol query and the lot has no row in it.
    if (!PossuiProtocolo()) {
        Dialogs::Error(QStringLiteral("O lote ainda não possui protocolo."));
        return;
    }
    if (m_tipo.desmarcaAoAbrir)
        btnClearSelectionAnimaisClick();
    // New passes operation 0 with id 0, while a double-click passes 1 with the current row's id.
    AbrirAnimal(0, 0);
    AtualizarGrade();
}

void TfrmControleRodada::GridAnimaisDblClick()
{
    // Unticking happens before the open-list check, so it runs even when nothing opens.
    if (m_tipo.desmarcaAoAbrir)
        btnClearSelectionAnimaisClick();
    if (!tbListaAnimais->Active())
        return;
    const qint32 id = tbListaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    // An id of 0 opens no window.
    if (id == 0)
        return;
    AbrirAnimal(1, id);
    AtualizarGrade();
}

void TfrmControleRodada::btnProtocoloLoteClick() { AbrirProtocoloLote(); }

void TfrmControleRodada::btnLocalizarAnimaisFazendaClick()
{
    btnClearSelectionAnimaisClick();
    AbrirLocalizarAnimaisFazenda();
}

void TfrmControleRodada::btnLocalizarAnimalClick()
{
    // Only round 1 can use this action, whatever calls it.
    if (m_rodada.numero != 1)
        return;
    m_tipo.janelas->localizarAnimal(*this);
    AtualizarGrade();
}

// ---------------------------------------------------------------- the windows opened from here

void TfrmControleRodada::AbrirAnimal(int operacao, qint32 idAnimal)
{
    // Every Abrir method forwards to the kind's function table and passes this window itself.
    m_tipo.janelas->animal(*this, operacao, idAnimal);
}

void TfrmControleRodada::AbrirAlterarSelecionados(const TArrInteger &ids)
{
    m_tipo.janelas->alterarSelecionados(*this, ids);
}

void TfrmControleRodada::AbrirProtocoloSelecionados(const TArrInteger &ids)
{
    m_tipo.janelas->protocoloSelecionados(*this, ids);
}

void TfrmControleRodada::AbrirProtocoloLote()
{
    // Only rounds that built the protocol button open the lot's protocol window.
    if (!btnProtocoloLote)
        return;
    m_tipo.janelas->protocoloLote(*this);
}

void TfrmControleRodada::AbrirLocalizarAnimaisFazenda()
{
    m_tipo.janelas->localizarAnimaisFazenda(*this);
}
