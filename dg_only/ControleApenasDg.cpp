/*
 * Provides the work window of one round of a diagnosis-only lot: a grid of the lot's animals for
 * the round, fed by two SqlDataSet queries filtered by lot, plus buttons that open the animal
 * form, delete an animal or open the search. Abrir builds the round's window, sets IdLote before
 * CarregarLote binds the lists, sets DataDg and shows it modally. While the window is shown,
 * FormShow registers AtualizarGrade under the round's key so that animal windows can refresh it,
 * and FormClose removes that and closes both data sets. Each opener also refreshes the grid itself
 * once its modal child returns.
 */
#include "dg_only/ControleApenasDg.h"

#include "core/DataModuleMain.h"
#include "core/JanelaDaRodada.h"
#include "core/ZeosQuery.h"
#include "dg_only/AnimalApenasDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "rounds/UploadsPendentes.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "dg_only/LocalizarAnimaisApenasDg.h"
#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmControleApenasDg::TfrmControleApenasDg(const RodadaApenasDg &rodada, QWidget *parent)
    : Form(parent), m_rodada(rodada)
{
    // The round's suffix, for example "Dg3" for round 3, which gives object names such as
    // "frmControleApenasDg3" and "tbListaAnimaisDg3".
    const QString dgN = QStringLiteral("Dg%1").arg(rodada.numero);
    setObjectName(QStringLiteral("frmControleApenas") + dgN);
    setWindowTitle(QStringLiteral("DG%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The :ip_lote parameter gets its value later, when CarregarLote calls AbrirListaDg with
    // IdLote.
    tbListaAnimais = new SqlDataSet(
        QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(rodada.lista)), this);
    tbListaAnimais->setObjectName(QStringLiteral("tbListaAnimais") + dgN);
    tbResumo = new SqlDataSet(
        QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(rodada.contagem)), this);
    tbResumo->setObjectName(QStringLiteral("tbResumo") + dgN);

    CriarDadosLote(this, QStringLiteral("Lote:"), QStringLiteral("Estação"));
    QHBoxLayout *contadores = CriarContadoresDg(this, true);

    // From DG2 on, the "DG Ant" column (65 wide) is added and the observation column shrinks from
    // 290 to 225, so the total width stays the same.
    const bool anterior = rodada.numero > 1;
    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimais);
    GridAnimais->SetRowSelect(true);
    const Qt::Alignment centro = Qt::AlignCenter;
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 120, centro);
    GridAnimais->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data_dg"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("DG Prenhez"), QStringLiteral("nome_prenhez"), 150);
    GridAnimais->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 85, centro);
    GridAnimais->AddColumn(QStringLiteral("Prev. Parto"), QStringLiteral("data_prev_parto"), 90, centro);
    if (anterior)
        GridAnimais->AddColumn(QStringLiteral("DG Ant"), QStringLiteral("dg_prenhez_anterior"), 65, centro);
    GridAnimais->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc_dg"), 64, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("###,##0.00"));
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridAnimais->AddColumn(QStringLiteral("Categ. Partos"), QStringLiteral("nome_categoria"), 140);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs_iatf"), anterior ? 225 : 290);

    btnNovoAnimal = CriarBotao(this, "btnNovoAnimal", QStringLiteral("Novo"));
    btnExcluirAnimal = CriarBotao(this, "btnExcluirAnimal", QStringLiteral("Excluir"));
    // The search button exists only for rounds with busca set; the tab order, the F5 key and the
    // click handler all check for null.
    btnLocalizarAnimal = rodada.busca ? CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"))
                                      : nullptr;

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnNovoAnimal);
    acoes->addWidget(btnExcluirAnimal);
    acoes->addStretch(1);
    if (btnLocalizarAnimal)
        acoes->addWidget(btnLocalizarAnimal);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(contadores);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1160, 640);

    setTabOrder(GridAnimais, btnNovoAnimal);
    setTabOrder(btnNovoAnimal, btnExcluirAnimal);
    if (btnLocalizarAnimal)
        setTabOrder(btnExcluirAnimal, btnLocalizarAnimal);
    GridAnimais->setFocus();

    ConnectGuarded(btnNovoAnimal, &QPushButton::clicked, this, [this](bool) { btnNovoAnimalClick(); });
    ConnectGuarded(btnExcluirAnimal, &QPushButton::clicked, this, [this](bool) { btnExcluirAnimalClick(); });
    if (btnLocalizarAnimal)
        ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });

    // Inventarios.InventarioDg is passed to every animal and search window this window opens.
    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

TfrmControleApenasDg::~TfrmControleApenasDg() = default;

void TfrmControleApenasDg::Abrir(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg)
{
    // The window is destroyed when Abrir returns, after the modal loop ends.
    const std::unique_ptr<TfrmControleApenasDg> frm = CriarControleApenasDg(rodada, dono);
    frm->IdLote = IdLote;
    // IdLote must already be set here, because CarregarLote opens the lists for it.
    frm->CarregarLote(DadosLote);
    frm->DataDg = DataDg;
    frm->ShowModal();
}

// While shown, the round's animal windows refresh this window after each save,
// whichever window opened them.
void TfrmControleApenasDg::FormShow()
{
    m_registro.Registrar(ChaveControleApenasDg(m_rodada), [this] { AtualizarGrade(); });
    GridAnimais->setFocus();
}

void TfrmControleApenasDg::FormClose()
{
    m_registro.Remover();
    tbListaAnimais->Close();
    tbResumo->Close();
}

bool TfrmControleApenasDg::FormKeyDown(QKeyEvent *event)
{
    // Returning true consumes F5, so the key does nothing in a round without search.
    if (event->key() == Qt::Key_F5 && btnLocalizarAnimal) {
        btnLocalizarAnimal->click();
        return true;
    }
    // The window closes by its close box only: one Esc too many never ends the work on a lot.
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

void TfrmControleApenasDg::CarregarLote(const TFields &Dados)
{
    MostrarDadosLote(Dados);
    AbrirListaDg(tbListaAnimais, tbResumo, IdLote);
}

void TfrmControleApenasDg::AtualizarGrade() { AtualizarListaDg(tbListaAnimais, tbResumo); }

void TfrmControleApenasDg::AbrirAnimal(int modo, qint32 idAnimal, TDateTime dataDg)
{
    // modo 0 opens a new animal and 1 opens a change of idAnimal; the form is destroyed when this
    // returns.
    const std::unique_ptr<TfrmAnimaisApenasDgCadastro> frm = CriarAnimaisApenasDgCadastro(m_rodada.numero, this);
    frm->InventarioDg = Inventarios.InventarioDg;
    frm->Modo = modo;
    frm->IdAnimal = idAnimal;
    frm->IdLote = IdLote;
    frm->DataDg = dataDg;
    frm->ShowModal();
}

void TfrmControleApenasDg::btnNovoAnimalClick()
{
    // A new animal takes the round's date that the opener set in DataDg.
    AbrirAnimal(0, 0, DataDg);
    AtualizarGrade();
}

void TfrmControleApenasDg::GridAnimaisDblClick()
{
    // With an empty or closed list there is no row to change, so the double-click is ignored.
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    // The row's own date: a change keeps the day the animal was diagnosed.
    AbrirAnimal(1, idAnimal, tbListaAnimais->FieldByName(QStringLiteral("data_dg")).AsDateTime());
    AtualizarGrade();
}

void TfrmControleApenasDg::btnExcluirAnimalClick()
{
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return;
    // An id of 0 means no animal is selected, so nothing is deleted.
    const qint32 idAnimal = tbListaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    // From DG2 on an animal the service knows came with the round before.
    if (m_rodada.numero > 1 && idAnimal > 0) {
        Dialogs::Error(QStringLiteral("Este animal não pode ser excluido.\r\rO animal foi importado do DG anterior."));
        return;
    }
    const QString numero = tbListaAnimais->FieldByName(QStringLiteral("numero_animal")).AsString();
    GridAnimais->clearFocus();
    if (Dialogs::MessageDlg(QStringLiteral("Confirma excluir o animal selecionado?\r\rID: %1  Nº %2")
                                .arg(QString::number(idAnimal), numero),
                            QStringLiteral("Confirme"), Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return;
    {
        // The round changed: it is queued with the delete, or the service keeps the animal.
        TTransaction unidade;
        TSqlRunnable excluir;
        excluir.Run(QStringLiteral("DELETE FROM %1 WHERE id_animal = %2;")
                        .arg(QLatin1String(m_rodada.tabela), QString::number(idAnimal)));
        // The operation text matches the record's Operacao, for example "DG2" for round 2.
        RegistrarUploadPendente(kFilaApenasDg, IdLote, QStringLiteral("DG%1").arg(m_rodada.numero));
        unidade.Commit();
    }
    AtualizarGrade();
}

void TfrmControleApenasDg::btnLocalizarAnimalClick()
{
    if (!m_rodada.busca)
        return;
    {
        // The search window lives in its own block, so it is destroyed before the grid is
        // refreshed.
        TfrmLocalizarAnimaisApenasDg frm(this);
        frm.InventarioDg = Inventarios.InventarioDg;
        frm.IdLote = IdLote;
        frm.TipoDg = m_rodada.tipoDg;
        frm.ShowModal();
    }
    AtualizarGrade();
}

std::unique_ptr<TfrmControleApenasDg> CriarControleApenasDg(int rodada, QWidget *parent)
{
    // Maps round 1..4 to its named subclass; any other number is reported with the message, where
    // %1 takes the number.
    return CriarJanelaDaRodada<TfrmControleApenasDg, TfrmControleApenasDg1, TfrmControleApenasDg2,
                               TfrmControleApenasDg3, TfrmControleApenasDg4>(
        parent, rodada, "Rodada de DG do lote apenas DG inválida: %1.");
}
