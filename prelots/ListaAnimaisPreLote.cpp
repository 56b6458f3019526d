/*
 * Shows the animals of one pre-lot in a ticked grid and runs the per-animal actions on them. The
 * constructor builds a closed query on the kind's animal view, the grid keyed by id_animal, the
 * buttons, the two counters and, only for kinds with sequencia, the order combo. CarregarPreLote
 * must come after IdLote is set, since it binds that id and opens the list. The delete and the
 * bulk change take their ids from the ticks through ColetarSelecionados, while New and Alterar
 * open the kind's animal window. Each action that goes ahead ends with AtualizarGrade, which
 * re-reads the list and rewrites the animal count.
 */
#include "prelots/ListaAnimaisPreLote.h"

#include "core/ZeosQuery.h"
#include "prelots/AlterarSelecinadosPreLote.h"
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
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Takes focus from whichever widget holds it anywhere in the application, not only in this window;
// when no widget has focus it does nothing.
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}
} // namespace

TfrmListaAnimaisPreLote::TfrmListaAnimaisPreLote(const TipoPreLote &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeLista));
    setWindowTitle(QStringLiteral("Animais do Pré-Lote"));
    // The minimise button is added only for kinds whose listaMinimizavel is set; every kind gets
    // the close button and a fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   (tipo.listaMinimizavel ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags()));

    // The :ip_lote parameter stays unbound until CarregarPreLote closes the set, binds it and
    // reopens it, so the view is not read before a pre-lot is given.
    tbAnimaisPreLote = CriarConsulta(this, "tbAnimaisPreLote",
                                     QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote ;")
                                         .arg(QLatin1String(tipo.viewAnimais)));
    CriarDadosLote(this, QStringLiteral("Pré-Lote:"), QStringLiteral("Estação:"));

    GridAnimaisPreLote = CriarControle<DbGrid>(this, "GridAnimaisPreLote");
    GridAnimaisPreLote->SetDataSet(tbAnimaisPreLote);
    // Ticks are kept per id_animal value, which is what TickedValues later hands to the delete and
    // the bulk change.
    GridAnimaisPreLote->SetTickColumn(QStringLiteral("id_animal"));
    GridAnimaisPreLote->AddColumn(QString::fromUtf8(tipo.tituloColunaNumero), QLatin1String(tipo.colunaNumero), 100);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Data Início"), QStringLiteral("data_inicio_protocolo"), 90,
                                  Qt::AlignCenter);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc"), 60, Qt::AlignRight | Qt::AlignVCenter,
                                  QStringLiteral("##0.00"));
    GridAnimaisPreLote->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 120);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Categ. Partos"), QStringLiteral("nome_categoria"), 120);
    GridAnimaisPreLote->AddColumn(QStringLiteral("P. Bz."), QStringLiteral("presenca_bezerro"), 50, Qt::AlignCenter);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Cicl."), QStringLiteral("ciclicidade"), 50, Qt::AlignCenter);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Vac. Rep."), QStringLiteral("vacina_reprodutiva"), 60,
                                  Qt::AlignCenter);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Uso Imp."), QStringLiteral("uso_implante"), 60, Qt::AlignCenter);
    GridAnimaisPreLote->AddColumn(QStringLiteral("Obs"), QStringLiteral("obs"), 220);

    btnSelectAllAnimais = CriarBotao(this, "btnSelectAllAnimais", QStringLiteral("Selecionar Todos"));
    btnClearSelectionAnimais = CriarBotao(this, "btnClearSelectionAnimais", QStringLiteral("Limpar Seleção"));
    btnAlterarSelecionados = CriarBotao(this, "btnAlterarSelecionados", QStringLiteral("Alterar Selecionados"));
    btnNovoAnimal = CriarBotao(this, "btnNovoAnimal", QStringLiteral("Novo"));
    btnAlterarAnimal = CriarBotao(this, "btnAlterarAnimal", QStringLiteral("Alterar"));
    btnExcluirAnimal = CriarBotao(this, "btnExcluirAnimal", QStringLiteral("Excluir"));
    // Both counters start with this text and are rewritten by EscreverQtdAnimais and
    // EscreverSelecionados once the list loads.
    const QString zero = QStringLiteral("000");
    QGroupBox *gbQtdAnimais =
        CriarContador(this, nullptr, QStringLiteral("Qtd. Animais:"), "lbQtdAnimais", lbQtdAnimais, zero);
    QGroupBox *gbSelecionados =
        CriarContador(this, nullptr, QStringLiteral("Selecionados:"), "lbQtdSelecionados", lbQtdSelecionados, zero);
    // For kinds without sequencia, cbSequencia stays nullptr and every later use checks it.
    // cbSequenciaSelect reads index 0 as the entry sequence and index 1 as the animal number.
    if (tipo.sequencia) {
        cbSequencia = CriarControle<QComboBox>(this, "cbSequencia");
        cbSequencia->addItems({QStringLiteral("Sequência de Lançamento"), QStringLiteral("Nº Animal")});
        cbSequencia->setCurrentIndex(0);
        cbSequencia->setFocusPolicy(Qt::ClickFocus);
    }

    auto *selecao = new QHBoxLayout;
    selecao->addWidget(btnSelectAllAnimais);
    selecao->addWidget(btnClearSelectionAnimais);
    selecao->addWidget(gbSelecionados);
    selecao->addStretch(1);
    selecao->addWidget(btnAlterarSelecionados);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnNovoAnimal);
    acoes->addWidget(btnAlterarAnimal);
    acoes->addWidget(btnExcluirAnimal);
    acoes->addWidget(gbQtdAnimais);
    acoes->addStretch(1);
    if (cbSequencia) {
        acoes->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
        acoes->addWidget(cbSequencia);
    }
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(selecao);
    lay->addWidget(GridAnimaisPreLote, 1);
    lay->addLayout(acoes);
    resize(1000, 600);

    ConnectGuarded(btnSelectAllAnimais, &QPushButton::clicked, this, [this](bool) { btnSelectAllAnimaisClick(); });
    ConnectGuarded(btnClearSelectionAnimais, &QPushButton::clicked, this,
                   [this](bool) { btnClearSelectionAnimaisClick(); });
    ConnectGuarded(btnAlterarSelecionados, &QPushButton::clicked, this,
                   [this](bool) { btnAlterarSelecionadosClick(); });
    ConnectGuarded(btnNovoAnimal, &QPushButton::clicked, this, [this](bool) { btnNovoAnimalClick(); });
    ConnectGuarded(btnAlterarAnimal, &QPushButton::clicked, this, [this](bool) { btnAlterarAnimalClick(); });
    ConnectGuarded(btnExcluirAnimal, &QPushButton::clicked, this, [this](bool) { btnExcluirAnimalClick(); });
    if (cbSequencia)
        ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });
    // A cell click and a tick change both recount the ticks; a double click does the same as the
    // Alterar button on the current row.
    ConnectGuarded(GridAnimaisPreLote, &DbGrid::CellClick, this, [this](int) { EscreverSelecionados(); });
    ConnectGuarded(GridAnimaisPreLote, &DbGrid::TicksChanged, this, [this] { EscreverSelecionados(); });
    ConnectGuarded(GridAnimaisPreLote, &DbGrid::DblClick, this, [this] { btnAlterarAnimalClick(); });
}

TfrmListaAnimaisPreLote::~TfrmListaAnimaisPreLote() = default;

void TfrmListaAnimaisPreLote::FormClose() { tbAnimaisPreLote->Close(); }

void TfrmListaAnimaisPreLote::EscreverSelecionados()
{
    lbQtdSelecionados->setText(TresDigitos(GridAnimaisPreLote->TickedCount()));
}

void TfrmListaAnimaisPreLote::EscreverQtdAnimais()
{
    // A closed set counts as 0 animals instead of asking RecordCount of a closed query.
    lbQtdAnimais->setText(TresDigitos(tbAnimaisPreLote->Active() ? tbAnimaisPreLote->RecordCount() : 0));
}

// Dados is kept whole because AbrirAnimal later reads id_fazenda and id_pessoa from it. The set is
// closed before the parameter is bound, so reopening runs the query again for the new IdLote.
void TfrmListaAnimaisPreLote::CarregarPreLote(const TFields &Dados)
{
    PreLote = Dados;
    MostrarDadosLote(PreLote);
    tbAnimaisPreLote->Close();
    tbAnimaisPreLote->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbAnimaisPreLote->Open();
    tbAnimaisPreLote->First();
    // Applying the combo's order here also clears the ticks; without the combo the set keeps the
    // query's own order.
    if (cbSequencia)
        cbSequenciaSelect();
    EscreverQtdAnimais();
    EscreverSelecionados();
}

void TfrmListaAnimaisPreLote::AtualizarGrade()
{
    if (!tbAnimaisPreLote->Active())
        return;
    // The same animal stays current: a new animal listed before it in the order
    // by number would otherwise move the cursor onto its neighbour. An animal
    // gone from the list leaves the cursor on its row number.
    QVariant idAtual;
    // On an empty set idAtual stays invalid and the cursor goes back by row number. Example: the
    // cursor is on row 3 with animal 57, and a new animal sorts ahead of it, so Locate finds 57 on
    // row 4. If 57 was deleted, Locate fails and row 3 is current again, now holding its
    // neighbour.
    if (!tbAnimaisPreLote->IsEmpty())
        idAtual = tbAnimaisPreLote->FieldByName(QStringLiteral("id_animal")).AsInteger();
    const int recNo = tbAnimaisPreLote->RecNo();
    tbAnimaisPreLote->Refresh();
    if (!idAtual.isValid() || !tbAnimaisPreLote->Locate(QStringLiteral("id_animal"), idAtual))
        tbAnimaisPreLote->SetRecNo(recNo);
    EscreverQtdAnimais();
}

// ---------------------------------------------------------------- ticks and order

void TfrmListaAnimaisPreLote::btnSelectAllAnimaisClick()
{
    // Ticking everything needs an open set; clearing the ticks works either way.
    if (!tbAnimaisPreLote->Active())
        return;
    GridAnimaisPreLote->SelectAll();
    EscreverSelecionados();
}

void TfrmListaAnimaisPreLote::btnClearSelectionAnimaisClick()
{
    GridAnimaisPreLote->ClearTicks();
    EscreverSelecionados();
}

// Any change of order, and each load, drops the ticks first. The second sort key, id_animal, puts
// ties in sequence or number in a fixed order.
void TfrmListaAnimaisPreLote::cbSequenciaSelect()
{
    btnClearSelectionAnimaisClick();
    if (!cbSequencia)
        return;
    tbAnimaisPreLote->SetSortedFields(cbSequencia->currentIndex() == 1 ? QStringLiteral("numero_animal, id_animal")
                                                                        : QStringLiteral("sequencia, id_animal"));
    // Focus is dropped only when the combo holds it after a choice, so focus elsewhere is left
    // alone.
    if (focusWidget() == cbSequencia)
        limparControleAtivo();
}

// A closed or empty list gives an empty result with no message. Rows that are present with none
// ticked give the message and an empty result, so callers only need to return on empty.
TArrInteger TfrmListaAnimaisPreLote::ColetarSelecionados()
{
    if (!tbAnimaisPreLote->Active() || tbAnimaisPreLote->IsEmpty())
        return {};
    const TArrInteger ids = GridAnimaisPreLote->TickedValues(QStringLiteral("id_animal"));
    if (ids.isEmpty())
        Dialogs::Error(QStringLiteral("Nenhum registro foi selecionado."));
    return ids;
}

// ---------------------------------------------------------------- actions

void TfrmListaAnimaisPreLote::btnAlterarSelecionadosClick()
{
    const TArrInteger ids = ColetarSelecionados();
    if (ids.isEmpty())
        return;
    {
        // The dialog lives in its own block, so it is destroyed before the list is re-read.
        TfrmAlterarSelecionadosPreLote frm(m_tipo, this);
        frm.IdsAnimais = ids;
        frm.ShowModal();
    }
    // The ticks stay: the same animals may be changed again.
    AtualizarGrade();
}

// Deletes the ticked animals from the kind's animal table after a confirmation.
void TfrmListaAnimaisPreLote::btnExcluirAnimalClick()
{
    const TArrInteger ids = ColetarSelecionados();
    if (ids.isEmpty())
        return;
    // Focus is taken away before the question is shown.
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir os registros selecionados?")))
        return;
    // One statement per animal: a failure leaves the earlier ones deleted, and the
    // list is brought up to date all the same before the message.
    QString falha;
    // Each id is an integer written with QString::number, and the table name comes from the kind's
    // row.
    try {
        TSqlRunnable runner;
        for (qint32 id : ids)
            runner.Run(QStringLiteral("DELETE FROM %1 WHERE id_animal = %2;")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), QString::number(id)));
    } catch (const Exception &e) {
        falha = e.Message();
    }
    // The ticks are cleared and the list is refreshed whether or not a delete failed, so the grid
    // shows what remains before any error appears.
    btnClearSelectionAnimaisClick();
    AtualizarGrade();
    if (!falha.isEmpty())
        Dialogs::Error(falha);
}

void TfrmListaAnimaisPreLote::btnNovoAnimalClick()
{
    // Operation 0 leaves the animal window's IdAnimal unset in MostrarAnimal, so the id passed
    // here is never read.
    btnClearSelectionAnimaisClick();
    AbrirAnimal(0, 0);
}

void TfrmListaAnimaisPreLote::btnAlterarAnimalClick()
{
    btnClearSelectionAnimaisClick();
    if (!tbAnimaisPreLote->Active())
        return;
    const qint32 id = tbAnimaisPreLote->FieldByName(QStringLiteral("id_animal")).AsInteger();
    // An id of 0 on the current row means there is no animal to change, for instance on an empty
    // list, so nothing opens and the list is not re-read.
    if (id == 0)
        return;
    AbrirAnimal(1, id);
}

void TfrmListaAnimaisPreLote::AbrirAnimal(int operacao, qint32 idAnimal)
{
    // The farm and the person come from the pre-lot row given to CarregarPreLote. The list is
    // re-read after the window closes, whatever was done in it.
    AbrirJanelaAnimal(operacao, idAnimal, PreLote.FindField(QStringLiteral("id_fazenda")).AsInteger(),
                      PreLote.FindField(QStringLiteral("id_pessoa")).AsInteger());
    AtualizarGrade();
}
