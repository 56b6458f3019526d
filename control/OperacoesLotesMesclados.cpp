/*
 * Builds and runs the operations window of a merged lot. It shows a read-only header, a grid of
 * the member lots (one row per member, read from the kind's summary view and filtered by
 * id_lote_mesclado) and, for split-summary kinds, separate round and diagnosis grids on the same
 * query. CarregarLote, called after IdLote is set, fills the header, enables the buttons allowed
 * by the row's tipo_operacao and opens the query. Each generic operation asks for confirmation,
 * checks every member through TLoteMesclado, imports through the kind's abertura while the window
 * refuses to close, then opens the work window and refreshes the members.
 */
#include "control/OperacoesLotesMesclados.h"

#include "core/DataModuleUtils.h"
#include "diagnosis/AberturaDg.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The header only shows the caller's merged-lot row, so its fields are read-only.
QLineEdit *somenteLeitura(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    return ed;
}

// "Data <Rotulo>N" and, unless only dates are asked, "Qtd <Rotulo>N" for every round.
void colunasRodadas(DbGrid *g, int rodadas, const QString &rotulo, const QString &rodada, bool comQtd)
{
    for (int n = 1; n <= rodadas; ++n) {
        // For example, rotulo "Tetf", rodada "tetf" and n = 2 add "Data Tetf2" on data_tetf2 (84
        // wide) and, with comQtd, "Qtd Tetf2" on qtd_tetf2 (70 wide).
        g->AddColumn(QStringLiteral("Data %1%2").arg(rotulo, QString::number(n)),
                     QStringLiteral("data_%1%2").arg(rodada, QString::number(n)), 84, Qt::AlignCenter);
        if (comQtd)
            g->AddColumn(QStringLiteral("Qtd %1%2").arg(rotulo, QString::number(n)),
                         QStringLiteral("qtd_%1%2").arg(rodada, QString::number(n)), 70, Qt::AlignCenter);
    }
}

// Closing is refused from here until the scope ends, however the import ends.
class FechamentoBloqueado
{
public:
    // The guard holds a reference to the window's flag, so the window must outlive it.
    // Constructing the guard clears the flag.
    explicit FechamentoBloqueado(bool &podeFechar) : m_podeFechar(podeFechar) { m_podeFechar = false; }
    // The flag is set back to true whether the scope ends normally or through an exception, so
    // FormCloseQuery allows closing again afterwards.
    ~FechamentoBloqueado() { m_podeFechar = true; }
    // The guard cannot be copied, so only the one guard created in Importar restores the flag.
    FechamentoBloqueado(const FechamentoBloqueado &) = delete;
    FechamentoBloqueado &operator=(const FechamentoBloqueado &) = delete;

private:
    bool &m_podeFechar;
};
} // namespace

TfrmOperacoesLotesMesclados::TfrmOperacoesLotesMesclados(const TipoMesclado &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    const TipoLote &lote = *tipo.lote;
    const QString rotulo = QLatin1String(lote.rotulo);
    // The lower-cased round name builds the column names, while rotulo builds the titles and the
    // object name.
    const QString rodada = QString::fromLatin1(lote.rodada).toLower();
    setObjectName(QStringLiteral("frmOperacoesLotesMesclados") + rotulo);
    setWindowTitle(QStringLiteral("Selecionar Operações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The query returns one row per member lot; :ip_lote is bound to the merged lot's id in
    // CarregarLote.
    tbResumoLotesMesclados =
        CriarConsulta(this, "tbResumoLotesMesclados",
                      QStringLiteral("SELECT * FROM %1 WHERE id_lote_mesclado = :ip_lote;").arg(QLatin1String(lote.viewResumo)));
    // Every round and diagnosis column shows "-" through the shared display hooks, as in the
    // single-lot window.
    for (int n = 1; n <= lote.rodadas; ++n)
        for (const QString &r : {rodada + QString::number(n), QStringLiteral("dg%1").arg(n)}) {
            tbResumoLotesMesclados->SetOnGetText(QStringLiteral("qtd_") + r, &SqlDataSet::CountOrDash);
            tbResumoLotesMesclados->SetOnGetText(QStringLiteral("data_") + r, &SqlDataSet::TextOrDash);
        }
    // origem_pre_lote shows "Sim" for 1 and "Não" for any other value.
    tbResumoLotesMesclados->SetOnGetText(QStringLiteral("origem_pre_lote"),
                                         &tbResumoLotesMescladosorigem_pre_loteGetText);

    gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
    edIdLote = somenteLeitura(gbDadosLote, "edIdLote");
    edIdLote->setAlignment(Qt::AlignCenter);
    edNomeLote = somenteLeitura(gbDadosLote, "edNomeLote");
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao");
    {
        auto *g = new QGridLayout(gbDadosLote);
        const QList<QPair<QString, QLineEdit *>> campos{{QStringLiteral("ID:"), edIdLote},
                                                        {QStringLiteral("Lote:"), edNomeLote},
                                                        {QStringLiteral("Fazenda:"), edNomeFazenda},
                                                        {QStringLiteral("Estação"), edNomeEstacao}};
        for (int i = 0; i < campos.size(); ++i) {
            g->addWidget(new QLabel(campos[i].first, gbDadosLote), 0, i);
            g->addWidget(campos[i].second, 1, i);
            // The ID column keeps its natural width; lot, farm and season share any extra width
            // equally.
            g->setColumnStretch(i, i == 0 ? 0 : 2);
        }
    }

    gbResumoLotes = CriarControle<QGroupBox>(this, "gbResumoLotes", QStringLiteral("Resumo dos Lotes:"));
    GridResumoLotesMesclados = CriarControle<DbGrid>(gbResumoLotes, "GridResumoLotesMesclados");
    DbGrid *membros = GridResumoLotesMesclados;
    membros->SetDataSet(tbResumoLotesMesclados);
    // Column 0 is a button column, and its clicks reach GridResumoLotesMescladosEditButtonClick
    // with coluna 0. When dmUtils is null, the button gets an empty icon.
    membros->AddButtonColumn(QStringLiteral("Protocolo"), dmUtils ? dmUtils->imgMenu->Icon(Imagens::Protocolo) : QIcon(),
                             70);
    membros->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    // Single-summary kinds put everything in the member grid: date and count per round, diagnosis
    // dates only, then release date, origin and name. Split kinds show only name, origin and
    // release date here, and add two grids below.
    if (lote.resumoUnico) {
        colunasRodadas(membros, lote.rodadas, rotulo, rodada, true);
        colunasRodadas(membros, lote.rodadas, QStringLiteral("Dg"), QStringLiteral("dg"), false);
        membros->AddColumn(QStringLiteral("Lib. Touro"), QStringLiteral("data_lib_touro"), 100, Qt::AlignCenter);
        membros->AddColumn(QStringLiteral("Orig. Pré-Lote"), QStringLiteral("origem_pre_lote"), 100, Qt::AlignCenter);
        membros->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 300);
    } else {
        membros->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 300);
        membros->AddColumn(QStringLiteral("Orig. Pré-Lote"), QStringLiteral("origem_pre_lote"), 100, Qt::AlignCenter);
        membros->AddColumn(QStringLiteral("Lib. Touro"), QStringLiteral("data_lib_touro"), 100, Qt::AlignCenter);
    }
    membros->verticalHeader()->setDefaultSectionSize(25);
    (new QVBoxLayout(gbResumoLotes))->addWidget(membros);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    // The stretch of 2 gives the member grid twice the extra height of each split grid added with
    // stretch 1.
    lay->addWidget(gbResumoLotes, 2);
    if (!lote.resumoUnico) {
        // The lambda stores the group and the grid through the references it receives, so the
        // members gbResumoRodadas, GridResumoRodadas, gbResumoDg and GridResumoDg are set only for
        // split kinds.
        auto grade = [&](QGroupBox *&gb, DbGrid *&g, const QString &nome, const QString &titulo, const QString &r,
                         const QString &rot) {
            gb = CriarControle<QGroupBox>(this, qPrintable(QStringLiteral("gbResumo") + nome), titulo);
            g = CriarControle<DbGrid>(gb, qPrintable(QStringLiteral("GridResumo") + nome));
            g->SetDataSet(tbResumoLotesMesclados);
            colunasRodadas(g, lote.rodadas, rot, r, true);
            (new QVBoxLayout(gb))->addWidget(g);
            lay->addWidget(gb, 1);
        };
        grade(gbResumoRodadas, GridResumoRodadas, rotulo, QStringLiteral("Resumo %1s:").arg(QLatin1String(lote.rodada)), rodada,
              rotulo);
        grade(gbResumoDg, GridResumoDg, QStringLiteral("Dg"), QStringLiteral("Resumo DGs:"), QStringLiteral("dg"),
              QStringLiteral("Dg"));
    }

    btnDgGenerico = CriarBotao(this, "btnDgGenerico", QStringLiteral("DG Genérico"));
    btnGenerico = CriarBotao(this, qPrintable(QStringLiteral("btn%1Generico").arg(rotulo)),
                             QStringLiteral("%1 Genérico").arg(QLatin1String(lote.rodada)));
    btnProtocoloPadrao = CriarBotao(this, "btnProtocoloPadrao", QStringLiteral("Protocolo Padrão"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnDgGenerico, btnGenerico, btnProtocoloPadrao}) {
        b->setMinimumHeight(36);
        // All three buttons start disabled, and only CarregarLote enables them, so none can run
        // before a merged lot is loaded.
        b->setEnabled(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    // Single-summary kinds get a wider, shorter window, because all their columns sit in the one
    // member grid.
    resize(lote.resumoUnico ? 1000 : 900, lote.resumoUnico ? 480 : 640);

    ConnectGuarded(btnDgGenerico, &QPushButton::clicked, this, [this](bool) { btnDgGenericoClick(); });
    ConnectGuarded(btnGenerico, &QPushButton::clicked, this, [this](bool) { btnGenericoClick(); });
    ConnectGuarded(btnProtocoloPadrao, &QPushButton::clicked, this, [this](bool) { btnProtocoloPadraoClick(); });
    ConnectGuarded(GridResumoLotesMesclados, &DbGrid::EditButtonClick, this,
                   [this](int coluna) { GridResumoLotesMescladosEditButtonClick(coluna); });
}

TfrmOperacoesLotesMesclados::~TfrmOperacoesLotesMesclados() = default;

QString TfrmOperacoesLotesMesclados::tbResumoLotesMescladosorigem_pre_loteGetText(const TField &Sender)
{
    return Sender.AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void TfrmOperacoesLotesMesclados::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FieldByName(QStringLiteral("nome_estacao")).AsString());
    // tipo_operacao 1 enables only the generic DG, and 2 enables the generic round and the
    // standard protocol. Any other value leaves all three buttons disabled.
    const int tipo = DadosLote.FieldByName(QStringLiteral("tipo_operacao")).AsInteger();
    btnDgGenerico->setEnabled(tipo == 1);
    btnGenerico->setEnabled(tipo == 2);
    btnProtocoloPadrao->setEnabled(tipo == 2);
    // The query is closed before rebinding so that reopening lists the members of the new merged
    // lot.
    tbResumoLotesMesclados->Close();
    tbResumoLotesMesclados->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbResumoLotesMesclados->Open();
}

// Returns false while an import runs, because FechamentoBloqueado clears m_podeFechar for that
// time.
bool TfrmOperacoesLotesMesclados::FormCloseQuery() { return m_podeFechar; }

// Closing the window releases the member query.
void TfrmOperacoesLotesMesclados::FormClose() { tbResumoLotesMesclados->Close(); }

bool TfrmOperacoesLotesMesclados::VerificarMembros(bool dgGenerico, TDateTime *dataProposta)
{
    try {
        TLoteMesclado membros(m_tipo);
        // The proposed date is read only when the caller asks for it, that is, for the generic DG.
        if (dataProposta)
            *dataProposta = membros.UltimaDataDgMesclado(IdLote);
        // The check walks every member row by index. A generic DG is refused for any member that
        // already has a generic round, and a generic round is refused for any member that already
        // has a generic DG.
        for (int row = 0; row < tbResumoLotesMesclados->RecordCount(); ++row) {
            const qint32 idLote = tbResumoLotesMesclados->FieldAt(row, QStringLiteral("id_lote")).AsInteger();
            if (dgGenerico ? membros.PossuiGenerico(idLote) : membros.PossuiDgGenerico(idLote)) {
                // The refused member becomes the current row.
                tbResumoLotesMesclados->SetRecNo(row + 1);
                // The first refused member ends the walk, and its id is named in the message.
                Dialogs::Error(QStringLiteral("O Lote: [ %1 ] %2\rAcesso negado")
                                   .arg(QString::number(idLote),
                                        dgGenerico ? QStringLiteral("já possui %1 Genérica.")
                                                         .arg(QLatin1String(m_tipo.lote->rodada))
                                                   : QStringLiteral("já possui DG Genérico.")));
                return false;
            }
        }
    } catch (const Exception &e) {
        // A member that could not be checked may not take part either.
        Dialogs::Error(QStringLiteral("Erro na verificação do dados\r\r") + e.Message());
        return false;
    }
    return true;
}

bool TfrmOperacoesLotesMesclados::Importar(const std::function<void()> &importar)
{
    try {
        // The guard lives inside the try, so it is destroyed and the flag restored before the
        // catch shows its message.
        FechamentoBloqueado bloqueio(m_podeFechar);
        importar();
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na importação dos animais\r\r") + e.Message());
        // A false result makes the caller stop before opening any work window.
        return false;
    }
    return true;
}

void TfrmOperacoesLotesMesclados::btnGenericoClick()
{
    // The order is: confirm, check the members, import, open the work window, refresh. Any refusal
    // or failure stops before the later steps.
    if (!Dialogs::Confirm(QStringLiteral("Confirma a %1 Genérica para os lotes mesclados?")
                              .arg(QLatin1String(m_tipo.lote->rodada))))
        return;
    if (!VerificarMembros(false, nullptr))
        return;
    // The lambda captures by reference and runs within Importar, before this line returns.
    if (!Importar([&] { m_tipo.abertura->importarGenerico(IdLote); }))
        return;
    m_tipo.abertura->abrirGenerico(this, IdLote, DadosLote);
    // The members are re-read after the work window returns so their dates and counts are current.
    tbResumoLotesMesclados->Refresh();
}

void TfrmOperacoesLotesMesclados::btnDgGenericoClick()
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma o DG Genérico para os lotes mesclados?")))
        return;
    TDateTime dataProposta;
    // The check also fills dataProposta with the merged lot's last DG date, which the opening
    // dialog then proposes.
    if (!VerificarMembros(true, &dataProposta))
        return;
    TDateTime dataDg;
    qint32 idTecnico = 0;
    {
        TfrmAberturaDg frmAberturaDg(this);
        frmAberturaDg.DefinirTitulo(QStringLiteral("Abertura do DG Genérico - Lote Mesclado"));
        frmAberturaDg.DefinirDataDiagnostico(dataProposta);
        // Cancelling the dialog stops here, before anything is imported.
        if (frmAberturaDg.ShowModal() != mrOk)
            return;
        dataDg = frmAberturaDg.edDataDiagnostico->Date();
        idTecnico = frmAberturaDg.cbTecnicos->KeyValueInt();
    }
    if (!Importar([&] { m_tipo.abertura->importarDgGenerico(IdLote, dataDg); }))
        return;
    // The chosen date and technician go to the generic DG window along with the merged-lot row.
    m_tipo.abertura->abrirDgGenerico(this, IdLote, DadosLote, dataDg, idTecnico);
    tbResumoLotesMesclados->Refresh();
}

// The protocols belong to merged lots of the generic round only.
void TfrmOperacoesLotesMesclados::GridResumoLotesMescladosEditButtonClick(int coluna)
{
    // Only column 0 (the button column) reacts, and only while btnGenerico is enabled, which means
    // tipo_operacao 2. isEnabledTo(this) checks the button's own state up to the window.
    if (coluna != 0 || !btnGenerico->isEnabledTo(this))
        return;
    // A closed or empty list has no current member, so no protocol opens.
    if (!tbResumoLotesMesclados->Active() || tbResumoLotesMesclados->IsEmpty())
        return;
    // Opens the current member lot's protocol with the kind's generic protocol, passing that
    // member's summary row.
    m_tipo.abertura->abrirProtocolo(this, tbResumoLotesMesclados->FieldByName(QStringLiteral("id_lote")).AsInteger(),
                                    m_tipo.protocoloGenerico, tbResumoLotesMesclados->Fields());
}

void TfrmOperacoesLotesMesclados::btnProtocoloPadraoClick()
{
    // The same gate as the protocol column applies. Here the standard protocol is opened for the
    // merged lot itself, with its own row.
    if (!btnGenerico->isEnabledTo(this))
        return;
    m_tipo.abertura->abrirProtocolo(this, IdLote, m_tipo.protocoloMesclado, DadosLote);
}
