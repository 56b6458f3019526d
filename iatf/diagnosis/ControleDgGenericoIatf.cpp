/*
 * Builds the IATF generic diagnosis work window on the shared generic form: diagnosis columns, an
 * animals-without-origin button and a list-order combo, with inventory settings loaded once at
 * construction. While shown it registers a grid refresh under type 22 in ControleDgAtivo, so the
 * diagnosis form can refresh it after each save; closing or destroying the window removes that
 * entry. Each button opens a modal form handed the merged lot, date, technician and inventory
 * settings it needs.
 */
#include "iatf/diagnosis/ControleDgGenericoIatf.h"

#include "diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/diagnosis/LoteDgIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// 22 is the generic diagnosis type of a merged lot; it keys the ControleDgAtivo entry and is
// passed as TipoDg to the forms opened here.
const int kTipoDgGenerico = 22;

// The list holds the animals of the merged lot bound to :ip_lote, ordered by animal number, then
// id.
const TipoControleDgGenerico kControleDgGenericoIatf{&kDgGenericoIatf, "frmControleDgGenericoIatf",
                                                     "SELECT * FROM view_lista_dg_generico_iatf \n"
                                                     "WHERE id_lote_mesclado = :ip_lote\n"
                                                     "ORDER BY numero_animal, id_animal;",
                                                     "view_count_diag_generico_iatf"};
} // namespace

TfrmControleDgGenericoIatf::TfrmControleDgGenericoIatf(QWidget *parent)
    : TfrmControleDgGenerico(kControleDgGenericoIatf, parent)
{
    AdicionarColunasDg(GridAnimais, true, true, kLoteDgIatf);
    btnAnimaisSemOrigem = CriarBotao(this, "btnAnimaisSemOrigem", QStringLiteral("Animais Sem Origem - F9"));
    m_semOrigem = btnAnimaisSemOrigem;
    cbSequencia = CriarOrdemDg(this);
    m_contadores->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
    m_contadores->addWidget(cbSequencia);
    // The button goes at position 2 of the action row.
    m_acoes->insertWidget(2, btnAnimaisSemOrigem);
    resize(1300, 620);

    ConnectGuarded(btnAnimaisSemOrigem, &QPushButton::clicked, this, [this](bool) { btnAnimaisSemOrigemClick(); });
    ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });

    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

// Removing here as well keeps a callback that captures this from outliving the window when
// FormClose is not reached.
TfrmControleDgGenericoIatf::~TfrmControleDgGenericoIatf() { ControleDgAtivo::Remover(kTipoDgGenerico); }

// While shown, the generic diagnosis form refreshes this window after each save,
// whichever window opened it.
void TfrmControleDgGenericoIatf::FormShow()
{
    ControleDgAtivo::Registrar(kTipoDgGenerico, [this] { AtualizarGrade(); });
}

void TfrmControleDgGenericoIatf::FormClose()
{
    // The entry is dropped before the base close runs.
    ControleDgAtivo::Remover(kTipoDgGenerico);
    TfrmControleDgGenerico::FormClose();
}

void TfrmControleDgGenericoIatf::cbSequenciaSelect()
{
    // The combo index picks the sort fields, applied to the list without reloading it here.
    tbListaAnimaisDgGenerico->SetSortedFields(OrdemListaDg(cbSequencia->currentIndex()));
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

void TfrmControleDgGenericoIatf::AbrirDiagnostico(qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico)
{
    // The form lives on the stack and ShowModal blocks; IdLote here is the lot given by the
    // caller, not IdLoteMesclado.
    TfrmEdicaoDgGenericoIatf frm(this);
    frm.InventarioDg = Inventarios.InventarioDg;
    frm.IdAnimal = IdAnimal;
    frm.IdLote = IdLote;
    frm.DataDg = DataDiagnostico;
    frm.IdTecnico = IdTecnico;
    frm.ShowModal();
}

void TfrmControleDgGenericoIatf::btnLocalizarAnimalClick()
{
    {
        TfrmLocalizarAnimaisDgIatf frm(this);
        frm.InventarioDg = Inventarios.InventarioDg;
        // The search works over the whole merged lot, with the generic type 22.
        frm.IdLote = IdLoteMesclado;
        frm.TipoDg = kTipoDgGenerico;
        frm.DataDg = DataDg;
        frm.IdTecnico = IdTecnico;
        frm.ShowModal();
    }
    AtualizarGrade();
}

void TfrmControleDgGenericoIatf::btnAnimaisSemOrigemClick()
{
    // The list receives the merged lot as its IdLote and the lot data through CarregarLote before
    // it is shown; the grid is not refreshed afterwards.
    TfrmListaAnimaisSemOrigemIatfMesclado frm(this);
    frm.IdLote = IdLoteMesclado;
    frm.DataDg = DataDg;
    frm.TipoDg = kTipoDgGenerico;
    frm.CarregarLote(DadosLote);
    frm.ShowModal();
}

void TfrmControleDgGenericoIatf::btnLocalizarAnimaisFazendaClick()
{
    // The static Abrir gets the lot data and this window as parent.
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, DadosLote);
}
