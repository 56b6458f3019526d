/*
 * Builds the generic diagnosis work form of a merged lot from one TipoControleDgGenerico row. It
 * sets up the kind's list, a summary of the member lots' counters, the lot box, the counters row,
 * the animal grid and three buttons. CarregarLote shows the lot data and opens both data sets for
 * IdLoteMesclado, so that id must be set before it. A double click on the grid opens the kind's
 * diagnosis form for that row, then refreshes. Writing diagnoses back into the member lots is
 * delegated to m_exportacao.
 */
#include "merged/ControleDgGenerico.h"

#include "platform/Contadores.h"
#include "core/DataModuleUtils.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmControleDgGenerico::TfrmControleDgGenerico(const TipoControleDgGenerico &tipo, QWidget *parent)
    : Form(parent), m_exportacao(*tipo.tipo)
{
    setObjectName(QLatin1String(tipo.nome));
    setWindowTitle(QStringLiteral("DG - Lote Mesclado"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaAnimaisDgGenerico = CriarConsulta(this, "tbListaAnimaisDgGenerico", QString::fromUtf8(tipo.lista));
    // Sums the per-member rows of the merged lot bound to :ip_lote, so the four counters cover all
    // member lots. With no rows, SQL SUM yields nulls.
    tbResumoDg = CriarConsulta(this, "tbResumoDg",
                               QStringLiteral("SELECT SUM(qtd_animais) AS qtd_animais, \n"
                                              "SUM(qtd_sem_dg) AS qtd_sem_dg,\n"
                                              "SUM(qtd_prenhas) AS qtd_prenhas,\n"
                                              "SUM(qtd_vazias) AS qtd_vazias\n"
                                              "FROM %1\n"
                                              "WHERE id_lote_mesclado = :ip_lote;")
                                   .arg(QLatin1String(tipo.resumo)));

    CriarDadosLote(this, QStringLiteral("Lote Mesclado:"), QStringLiteral("Estação"), true);
    m_contadores = CriarContadoresDg(this, false);
    m_contadores->addStretch(1);

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimaisDgGenerico);
    GridAnimais->SetRowSelect(true);

    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    btnAtualizarLotes = CriarBotao(this, "btnAtualizarLotes", QStringLiteral("Atualizar DG p/ Lotes"));
    FiguraBotao(btnLocalizarAnimal, Imagens::Localizar);
    FiguraBotao(btnLocalizarAnimaisFazenda, Imagens::Localizar);
    FiguraBotao(btnAtualizarLotes, Imagens::AtualizarLotes, 24);
    m_acoes = new QHBoxLayout;
    m_acoes->addWidget(btnLocalizarAnimal);
    m_acoes->addWidget(btnLocalizarAnimaisFazenda);
    m_acoes->addStretch(1);
    m_acoes->addWidget(btnAtualizarLotes);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(m_contadores);
    // The grid takes all extra height; the lot box, counters and buttons keep their size.
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(m_acoes);

    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    ConnectGuarded(btnAtualizarLotes, &QPushButton::clicked, this, [this](bool) { btnAtualizarLotesClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

void TfrmControleDgGenerico::FormClose()
{
    // Both data sets are closed so the next opening starts from a fresh query.
    tbListaAnimaisDgGenerico->Close();
    tbResumoDg->Close();
}

// Closing always writes the diagnoses back into the member lots first; a failed
// export is reported and does not keep the window open.
bool TfrmControleDgGenerico::FormCloseQuery() { return m_exportacao.AoFechar(IdLoteMesclado); }

bool TfrmControleDgGenerico::FormKeyDown(QKeyEvent *event)
{
    // Key handling shared with the other diagnosis forms. It gets the two search buttons and
    // m_semOrigem, which stays null for kinds without that list.
    return TeclaControleDg(event, btnLocalizarAnimal, btnLocalizarAnimaisFazenda, m_semOrigem);
}

void TfrmControleDgGenerico::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    MostrarDadosLote(DadosLote);
    AbrirListaDg(tbListaAnimaisDgGenerico, tbResumoDg, IdLoteMesclado);
}

void TfrmControleDgGenerico::AtualizarGrade() { AtualizarListaDg(tbListaAnimaisDgGenerico, tbResumoDg); }

void TfrmControleDgGenerico::GridAnimaisDblClick()
{
    // An inactive or empty list, or a row without an animal id, opens nothing.
    if (!tbListaAnimaisDgGenerico->Active() || tbListaAnimaisDgGenerico->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    // The form gets the row's member lot from id_lote, not the merged lot, plus the row's own
    // diagnosis date.
    AbrirDiagnostico(idAnimal, tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("id_lote")).AsInteger(),
                     tbListaAnimaisDgGenerico->FieldByName(QStringLiteral("data_dg")).AsDateTime());
    // Refreshes the list and counters once AbrirDiagnostico returns, so changes show.
    AtualizarGrade();
}

// Exports on demand without closing the window.
void TfrmControleDgGenerico::btnAtualizarLotesClick() { m_exportacao.Atualizar(IdLoteMesclado); }
