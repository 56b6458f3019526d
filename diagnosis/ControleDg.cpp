/*
 * Builds and runs the work form of one diagnosis round of a lot. Two SQL data sets, named from the
 * round's views, feed the grid and the counters. The buttons, F-keys and a double click open the
 * kind's windows through the function pointers in TipoControleDg, and the grid is re-read when the
 * search or the diagnosis form returns. FormShow registers AtualizarGrade under the round's code
 * with ControleDgAtivo, so a diagnosis form's save refreshes this form; FormClose takes that back
 * and closes both sets. Tipo and rodada are kept by reference, so they must outlive the form.
 */
#include "diagnosis/ControleDg.h"

#include "core/DataModuleUtils.h"
#include "diagnosis/ControleDgAtivo.h"
#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmControleDg::TfrmControleDg(const TipoControleDg &tipo, const RodadaDg &rodada, QWidget *parent)
    : Form(parent), m_tipo(tipo), m_rodada(rodada)
{
    // For round 2 this gives "Dg2": the form is named "frmControle" plus the lot's sigla plus
    // "Dg2", and the title is "DG2".
    const QString dgN = QStringLiteral("Dg%1").arg(rodada.numero);
    setObjectName(QStringLiteral("frmControle") + QLatin1String(tipo.lote.sigla) + dgN);
    setWindowTitle(QStringLiteral("DG%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The view comes from rodada.lista and the sort column from the lot kind; id_animal breaks
    // ties between equal numbers. The lot arrives through :ip_lote, and IdLote is handed to
    // AbrirListaDg in CarregarLote.
    tbListaAnimais = new SqlDataSet(QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote\n"
                                                   "ORDER BY %2, id_animal;")
                                        .arg(QLatin1String(rodada.lista), QLatin1String(tipo.lote.colunaNumero)),
                                    this);
    tbListaAnimais->setObjectName(QStringLiteral("tbListaAnimais") + dgN);
    // Same lot filter, over the round's count view; it is opened and re-read together with the
    // list.
    tbResumo = new SqlDataSet(
        QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(rodada.contagem)), this);
    tbResumo->setObjectName(QStringLiteral("tbResumo") + dgN);

    // Must run before the layout below, which adds gbDadosLote.
    CriarDadosLote(this, QStringLiteral("Lote:"), QStringLiteral("Estação"));
    QHBoxLayout *contadores = CriarContadoresDg(this, true);

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimais);
    GridAnimais->SetRowSelect(true);
    // The third argument is false for DG1 and true from DG2 on.
    AdicionarColunasDg(GridAnimais, false, rodada.numero >= 2, tipo.lote);

    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    FiguraBotao(btnLocalizarAnimal, Imagens::Localizar);
    // Null when the kind has no order box; every later use tests it.
    cbSequencia = tipo.ordem ? CriarOrdemDg(this) : nullptr;
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    FiguraBotao(btnLocalizarAnimaisFazenda, Imagens::Localizar);
    // Made only when the kind has that window; the layout, tab order, connection and key handler
    // all allow for null.
    btnAnimaisSemOrigem = tipo.janelas.animaisSemOrigem
                              ? CriarBotao(this, "btnAnimaisSemOrigem", QStringLiteral("Animais Sem Origem - F9"))
                              : nullptr;

    // Action row: the search on the left, a stretch, then the optional order box, the farm search
    // and the optional no-origin button.
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnLocalizarAnimal);
    acoes->addStretch(1);
    if (cbSequencia) {
        acoes->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
        acoes->addWidget(cbSequencia);
    }
    acoes->addWidget(btnLocalizarAnimaisFazenda);
    if (btnAnimaisSemOrigem)
        acoes->addWidget(btnAnimaisSemOrigem);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(contadores);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1160, 640);

    // The grid comes first in tab order, whatever the layout.
    setTabOrder(GridAnimais, btnLocalizarAnimal);
    setTabOrder(btnLocalizarAnimal, btnLocalizarAnimaisFazenda);
    if (btnAnimaisSemOrigem)
        setTabOrder(btnLocalizarAnimaisFazenda, btnAnimaisSemOrigem);
    GridAnimais->setFocus();

    // Each lambda drops the signal's argument and calls the handler of the same name.
    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    if (btnAnimaisSemOrigem)
        ConnectGuarded(btnAnimaisSemOrigem, &QPushButton::clicked, this,
                       [this](bool) { btnAnimaisSemOrigemClick(); });
    if (cbSequencia)
        ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });

    // The settings' switch for the inventory window, read once.
    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

TfrmControleDg::~TfrmControleDg() = default;

// While shown, the round's diagnosis forms refresh this form after each save,
// whichever window opened them.
void TfrmControleDg::FormShow()
{
    // TRegistro drops any earlier registration of this form first, so showing it again leaves one
    // entry. A form of the same round registered later replaces this one in the map.
    m_registro.Registrar(m_rodada.tipoDg, [this] { AtualizarGrade(); });
    GridAnimais->setFocus();
}

void TfrmControleDg::FormClose()
{
    // Taken back before the sets close, so a save made after this point finds no refresh to call.
    m_registro.Remover();
    tbListaAnimais->Close();
    tbResumo->Close();
}

bool TfrmControleDg::FormKeyDown(QKeyEvent *event)
{
    // Absent buttons are passed as null.
    return TeclaControleDg(event, btnLocalizarAnimal, btnLocalizarAnimaisFazenda, btnAnimaisSemOrigem);
}

void TfrmControleDg::CarregarLote(const TFields &Dados)
{
    // IdLote must already be set, because AbrirListaDg receives it here.
    DadosLote = Dados;
    MostrarDadosLote(DadosLote);
    AbrirListaDg(tbListaAnimais, tbResumo, IdLote);
}

void TfrmControleDg::AtualizarGrade()
{
    AtualizarListaDg(tbListaAnimais, tbResumo);
}

void TfrmControleDg::cbSequenciaSelect()
{
    if (!cbSequencia)
        return;
    // The combo's index picks the sort fields. Focus is cleared only when the focused widget
    // belongs to this window; focus in other windows is left alone.
    tbListaAnimais->SetSortedFields(OrdemListaDg(cbSequencia->currentIndex()));
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TfrmControleDg::btnLocalizarAnimalClick()
{
    // Re-read on return, whatever the search did.
    m_tipo.janelas.localizarAnimal(*this);
    AtualizarGrade();
}

void TfrmControleDg::btnLocalizarAnimaisFazendaClick() { m_tipo.janelas.localizarAnimaisFazenda(*this); }

void TfrmControleDg::btnAnimaisSemOrigemClick()
{
    // Checked again, so a call made when the kind has no such window does nothing.
    if (m_tipo.janelas.animaisSemOrigem)
        m_tipo.janelas.animaisSemOrigem(*this);
}

void TfrmControleDg::GridAnimaisDblClick()
{
    // A closed or empty list has no row to open.
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    // A row with id 0 is not opened.
    if (idAnimal == 0)
        return;
    // The row's own date: an animal may have been diagnosed on another day of the round.
    m_tipo.janelas.abrirDiagnostico(*this, idAnimal, tbListaAnimais->FieldByName(QStringLiteral("data_dg")).AsDateTime());
    // Re-read on return too: while this form is shown, the diagnosis form's save already refreshed
    // it through ControleDgAtivo.
    AtualizarGrade();
}
