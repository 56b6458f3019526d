#include "iatf/diagnosis/ControleDgGenericoIatf.h"

#include "iatf/diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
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
const int kTipoDgGenerico = 22;
} // namespace

TfrmControleDgGenericoIatf::TfrmControleDgGenericoIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmControleDgGenericoIatf"));
    setWindowTitle(QStringLiteral("DG - Lote Mesclado"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaAnimaisDgGenerico = CriarConsulta(this, "tbListaAnimaisDgGenerico",
                                             QStringLiteral("SELECT * FROM view_lista_dg_generico_iatf \n"
                                                            "WHERE id_lote_mesclado = :ip_lote\n"
                                                            "ORDER BY numero_animal, id_animal;"));
    tbResumoDg = CriarConsulta(this, "tbResumoDg",
                               QStringLiteral("SELECT SUM(qtd_animais) AS qtd_animais, \n"
                                              "SUM(qtd_sem_dg) AS qtd_sem_dg,\n"
                                              "SUM(qtd_prenhas) AS qtd_prenhas,\n"
                                              "SUM(qtd_vazias) AS qtd_vazias\n"
                                              "FROM view_count_diag_generico_iatf\n"
                                              "WHERE id_lote_mesclado = :ip_lote;"));

    CriarDadosLote(this, QStringLiteral("Lote Mesclado:"), QStringLiteral("Estação"), true);
    QHBoxLayout *contadores = CriarContadoresDg(this, false);

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimaisDgGenerico);
    GridAnimais->SetRowSelect(true);
    AdicionarColunasDg(GridAnimais, true, true);

    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    btnAtualizarLotes = CriarBotao(this, "btnAtualizarLotes", QStringLiteral("Atualizar DG p/ Lotes"));
    btnAnimaisSemOrigem = CriarBotao(this, "btnAnimaisSemOrigem", QStringLiteral("Animais Sem Origem - F9"));
    cbSequencia = CriarOrdemDg(this);

    contadores->addStretch(1);
    contadores->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
    contadores->addWidget(cbSequencia);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnLocalizarAnimal);
    acoes->addWidget(btnLocalizarAnimaisFazenda);
    acoes->addWidget(btnAnimaisSemOrigem);
    acoes->addStretch(1);
    acoes->addWidget(btnAtualizarLotes);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(contadores);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1300, 620);

    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    ConnectGuarded(btnAtualizarLotes, &QPushButton::clicked, this, [this](bool) { btnAtualizarLotesClick(); });
    ConnectGuarded(btnAnimaisSemOrigem, &QPushButton::clicked, this, [this](bool) { btnAnimaisSemOrigemClick(); });
    ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });

    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

TfrmControleDgGenericoIatf::~TfrmControleDgGenericoIatf() { ControleDgAtivo::Remover(kTipoDgGenerico); }

// While shown, the generic diagnosis form refreshes this window after each save,
// whichever window opened it.
void TfrmControleDgGenericoIatf::FormShow()
{
    ControleDgAtivo::Registrar(kTipoDgGenerico, [this] { AtualizarGrade(); });
}

void TfrmControleDgGenericoIatf::FormClose()
{
    ControleDgAtivo::Remover(kTipoDgGenerico);
    tbListaAnimaisDgGenerico->Close();
    tbResumoDg->Close();
}

// Closing always writes the diagnoses back into the member lots first; a failed
// export is reported and does not keep the window open.
bool TfrmControleDgGenericoIatf::FormCloseQuery() { return m_exportacao.AoFechar(IdLoteMesclado); }

bool TfrmControleDgGenericoIatf::FormKeyDown(QKeyEvent *event)
{
    return TeclaControleDg(event, btnLocalizarAnimal, btnLocalizarAnimaisFazenda, btnAnimaisSemOrigem);
}

void TfrmControleDgGenericoIatf::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    MostrarDadosLote(DadosLote);
    AbrirListaDg(tbListaAnimaisDgGenerico, tbResumoDg, IdLoteMesclado);
}

void TfrmControleDgGenericoIatf::AtualizarGrade()
{
    AtualizarListaDg(tbListaAnimaisDgGenerico, tbResumoDg);
}

void TfrmControleDgGenericoIatf::cbSequenciaSelect()
{
    tbListaAnimaisDgGenerico->SetSortedFields(OrdemListaDg(cbSequencia->currentIndex()));
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

void TfrmControleDgGenericoIatf::GridAnimaisDblClick()
{
    if (!tbListaAnimaisDgGenerico->Active() || tbListaAnimaisDgGenerico->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    {
        TfrmEdicaoDgGenericoIatf frm(this);
        frm.InventarioDg = Inventarios.InventarioDg;
        frm.IdAnimal = idAnimal;
        frm.IdLote = tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_lote")).AsInteger();
        frm.DataDg = tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("data_dg")).AsDateTime();
        frm.IdTecnico = IdTecnico;
        frm.ShowModal();
    }
    AtualizarGrade();
}

void TfrmControleDgGenericoIatf::btnLocalizarAnimalClick()
{
    {
        TfrmLocalizarAnimaisDgIatf frm(this);
        frm.InventarioDg = Inventarios.InventarioDg;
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
    TfrmListaAnimaisSemOrigemIatfMesclado frm(this);
    frm.IdLote = IdLoteMesclado;
    frm.DataDg = DataDg;
    frm.TipoDg = kTipoDgGenerico;
    frm.CarregarLote(DadosLote);
    frm.ShowModal();
}

void TfrmControleDgGenericoIatf::btnLocalizarAnimaisFazendaClick()
{
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, DadosLote);
}

void TfrmControleDgGenericoIatf::btnAtualizarLotesClick() { m_exportacao.Atualizar(IdLoteMesclado); }
