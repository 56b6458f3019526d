#include "tetf/diagnosis/ControleDgGenericoTetf.h"

#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"
#include "tetf/diagnosis/ChamadasDgGenericoTetf.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/lots/RodadasTetf.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ChamadasDgGenericoTetf {
TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}
} // namespace ChamadasDgGenericoTetf

TfrmControleDgGenericoTetf::TfrmControleDgGenericoTetf(QWidget *parent)
    : Form(parent), m_exportacao(kDgGenericoTetf)
{
    setObjectName(QStringLiteral("frmControleDgGenericoTetf"));
    setWindowTitle(QStringLiteral("DG - Lote Mesclado"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaAnimaisDgGenerico = CriarConsulta(this, "tbListaAnimaisDgGenerico",
                                             QStringLiteral("SELECT * FROM view_lista_dg_generico_tetf \n"
                                                            "WHERE id_lote_mesclado = :ip_lote;"));
    tbResumoDg = CriarConsulta(this, "tbResumoDg",
                               QStringLiteral("SELECT SUM(qtd_animais) AS qtd_animais, \n"
                                              "SUM(qtd_sem_dg) AS qtd_sem_dg,\n"
                                              "SUM(qtd_prenhas) AS qtd_prenhas,\n"
                                              "SUM(qtd_vazias) AS qtd_vazias\n"
                                              "FROM view_count_diag_generico_tetf\n"
                                              "WHERE id_lote_mesclado = :ip_lote;"));

    CriarDadosLote(this, QStringLiteral("Lote Mesclado:"), QStringLiteral("Estação"), true);
    QHBoxLayout *contadores = CriarContadoresDg(this, false);

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimaisDgGenerico);
    GridAnimais->SetRowSelect(true);
    const Qt::Alignment centro = Qt::AlignCenter;
    GridAnimais->AddColumn(QStringLiteral("ID Lote"), QStringLiteral("id_lote"), 80, centro);
    GridAnimais->AddColumn(QStringLiteral("Nº Receptora"), QStringLiteral("numero_receptora"), 130, centro);
    GridAnimais->AddColumn(QStringLiteral("DG Ant"), QStringLiteral("dg_prenhez_anterior"), 65, centro);
    GridAnimais->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data_dg"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("DG Prenhez"), QStringLiteral("nome_prenhez"), 150);
    GridAnimais->AddColumn(QStringLiteral("Dias Transf"), QStringLiteral("dias_transferencia"), 75, centro);
    GridAnimais->AddColumn(QStringLiteral("Ult Transf"), QStringLiteral("data_ultima_transferencia"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Orig Prenhez"), QStringLiteral("origem_prenhez"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 85, centro);
    GridAnimais->AddColumn(QStringLiteral("Prev. Parto"), QStringLiteral("data_prev_parto"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs"), 315);

    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    btnAtualizarLotes = CriarBotao(this, "btnAtualizarLotes", QStringLiteral("Atualizar DG p/ Lotes"));

    contadores->addStretch(1);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnLocalizarAnimal);
    acoes->addWidget(btnLocalizarAnimaisFazenda);
    acoes->addStretch(1);
    acoes->addWidget(btnAtualizarLotes);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(contadores);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1290, 405);

    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    ConnectGuarded(btnAtualizarLotes, &QPushButton::clicked, this, [this](bool) { btnAtualizarLotesClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

void TfrmControleDgGenericoTetf::FormClose()
{
    tbListaAnimaisDgGenerico->Close();
    tbResumoDg->Close();
}

// Closing always writes the diagnoses back into the member lots first; a failed
// export is reported and does not keep the window open.
bool TfrmControleDgGenericoTetf::FormCloseQuery() { return m_exportacao.AoFechar(IdLote); }

bool TfrmControleDgGenericoTetf::FormKeyDown(QKeyEvent *event)
{
    return TeclaControleDg(event, btnLocalizarAnimal, btnLocalizarAnimaisFazenda, nullptr);
}

void TfrmControleDgGenericoTetf::CarregarLote(const TFields &Dados)
{
    Lote = Dados;
    MostrarDadosLote(Lote);
    AbrirListaDg(tbListaAnimaisDgGenerico, tbResumoDg, IdLote);
}

void TfrmControleDgGenericoTetf::AtualizarGrade() { AtualizarListaDg(tbListaAnimaisDgGenerico, tbResumoDg); }

void TfrmControleDgGenericoTetf::GridAnimaisDblClick()
{
    if (!tbListaAnimaisDgGenerico->Active() || tbListaAnimaisDgGenerico->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    if (const auto &abrir = ChamadasDgGenericoTetf::Chamadas().AbrirEdicao) {
        abrir(this, idAnimal, tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_lote")).AsInteger(),
              tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("data_dg")).AsDateTime(), IdTecnico);
        AtualizarGrade();
    }
}

void TfrmControleDgGenericoTetf::btnLocalizarAnimalClick()
{
    if (const auto &localizar = ChamadasDgGenericoTetf::Chamadas().LocalizarAnimal) {
        localizar(this, IdLote, IdTecnico);
        AtualizarGrade();
    }
}

void TfrmControleDgGenericoTetf::btnLocalizarAnimaisFazendaClick()
{
    if (const auto &localizar = RodadasTetf::Rodadas().LocalizarAnimaisFazenda)
        localizar(this, Lote);
}

void TfrmControleDgGenericoTetf::btnAtualizarLotesClick() { m_exportacao.Atualizar(IdLote); }

void RegistrarDgGenericoTetf()
{
    RodadasTetf::TRodadasTetf &rodadas = RodadasTetf::Rodadas();
    rodadas.ImportarDgGenerico = ImportarDgGenerico<TImportadorAnimaisToDgGenericoTetf>;
    rodadas.AbrirControleDgGenerico = [](QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote,
                                         TDateTime DataDg, qint32 IdTecnico) {
        TfrmControleDgGenericoTetf frm(dono);
        frm.IdLote = IdLoteMesclado;
        frm.CarregarLote(DadosLote);
        frm.DataDiagnostico = DataDg;
        frm.IdTecnico = IdTecnico;
        frm.ShowModal();
    };
}
