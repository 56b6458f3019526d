/*
 * Lets the user choose which diagnosis round, DG1 to DG4, of a lot to open. The caller sets IdLote
 * and then calls CarregarLote, which fills the read-only header from the given fields and opens
 * the lot's summary, whose counts and dates drive everything else. Each round button calls
 * AbrirDg: Recusa checks the round order against the counts, the opening dialog asks for the
 * diagnosis date, rounds 2 to 4 are first imported from the round before, and then the round's
 * control window opens. Afterwards the summary is refreshed so the next click sees the new counts.
 */
#include "dg_only/OperacoesLotesApenasDg.h"

#include "diagnosis/AberturaDg.h"
#include "dg_only/ControleApenasDg.h"
#include "dg_only/ImportadorAnimaisToApenasDg.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Header fields only display the lot; they are never edited here.
QLineEdit *somenteLeitura(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    return ed;
}
} // namespace

TfrmOperacoesLotesApenasDg::TfrmOperacoesLotesApenasDg(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOperacoesLotesApenasDg"));
    setWindowTitle(QStringLiteral("Selecionar Operações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    tbResumoLote = CriarConsulta(this, "tbResumoLote",
                                 QStringLiteral("SELECT * FROM view_resumo_lotes_apenas_dg "
                                                "WHERE id_lote = :ip_lote;"));
    // The handlers carry dg1 in their names but are set on all four count columns and all four
    // date columns.
    for (int n = 1; n <= 4; ++n) {
        tbResumoLote->SetOnGetText(QStringLiteral("qtd_dg%1").arg(n), &tbResumoLoteqtd_dg1GetText);
        tbResumoLote->SetOnGetText(QStringLiteral("data_dg%1").arg(n), &tbResumoLotedata_dg1GetText);
    }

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
            // The ID column keeps its natural width while the other three share the rest equally.
            g->setColumnStretch(i, i == 0 ? 0 : 2);
        }
    }

    gbResumoLote = CriarControle<QGroupBox>(this, "gbResumoLote", QStringLiteral("Resumo:"));
    GridResumoLotesIatf = CriarControle<DbGrid>(gbResumoLote, "GridResumoLotesIatf");
    GridResumoLotesIatf->SetDataSet(tbResumoLote);
    for (int n = 1; n <= 4; ++n) {
        // Wide enough for a whole date in the bold focused cell.
        GridResumoLotesIatf->AddColumn(QStringLiteral("Data Dg%1").arg(n), QStringLiteral("data_dg%1").arg(n), 84,
                                       Qt::AlignCenter);
        GridResumoLotesIatf->AddColumn(QStringLiteral("Qtd Dg%1").arg(n), QStringLiteral("qtd_dg%1").arg(n), 65,
                                       Qt::AlignCenter);
    }
    GridResumoLotesIatf->setFixedHeight(52);
    (new QVBoxLayout(gbResumoLote))->addWidget(GridResumoLotesIatf);

    btnDg1 = CriarBotao(this, "btnDg1", QStringLiteral("Dg1"));
    btnDg2 = CriarBotao(this, "btnDg2", QStringLiteral("Dg2"));
    btnDg3 = CriarBotao(this, "btnDg3", QStringLiteral("Dg3"));
    btnDg4 = CriarBotao(this, "btnDg4", QStringLiteral("Dg4"));
    const QList<QPushButton *> botoes{btnDg1, btnDg2, btnDg3, btnDg4};
    auto *linhaBotoes = new QHBoxLayout;
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->setMinimumHeight(36);
        linhaBotoes->addWidget(botoes[i]);
        // i is captured by value, so the first button opens round 1 and the fourth round 4.
        ConnectGuarded(botoes[i], &QPushButton::clicked, this, [this, i](bool) { AbrirDg(i + 1); });
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(gbResumoLote);
    lay->addLayout(linhaBotoes);
    resize(700, 260);

    // The diagnosis buttons first, then the read-only header and summary.
    const QList<QWidget *> ordem{btnDg1,        btnDg2,        btnDg3, btnDg4, edIdLote, edNomeLote,
                                 edNomeFazenda, edNomeEstacao, GridResumoLotesIatf};
    // Chains each widget to the next in the list, giving the tab order shown.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

TfrmOperacoesLotesApenasDg::~TfrmOperacoesLotesApenasDg() = default;

QString TfrmOperacoesLotesApenasDg::tbResumoLoteqtd_dg1GetText(const TField &Sender)
{
    return SqlDataSet::CountOrDash(Sender);
}

QString TfrmOperacoesLotesApenasDg::tbResumoLotedata_dg1GetText(const TField &Sender)
{
    return SqlDataSet::TextOrDash(Sender);
}

void TfrmOperacoesLotesApenasDg::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FieldByName(QStringLiteral("nome_estacao")).AsString());
    tbResumoLote->Close();
    // The summary is filtered by IdLote, not by the id_lote in Dados, so IdLote must be set before
    // this call.
    tbResumoLote->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbResumoLote->Open();
}

void TfrmOperacoesLotesApenasDg::FormClose() { tbResumoLote->Close(); }

QString TfrmOperacoesLotesApenasDg::Recusa(int rodada, int qtdDg1, int qtdDg2, int qtdDg3, int qtdDg4)
{
    // Each round needs animals in the round before it and none in the round after it. Example:
    // round 3 with qtdDg2 = 0 is refused for lacking DG2; with qtdDg2 = 5 and qtdDg4 = 0 it
    // returns empty and is allowed. Round 1 has no round before and round 4 none after, and any
    // other number is always allowed.
    switch (rodada) {
    case 1:
        if (qtdDg2 > 0)
            return QStringLiteral("O Lote já possui DG2\rAcesso negado.");
        break;
    case 2:
        if (qtdDg1 < 1)
            return QStringLiteral("O Lote ainda não possui o DG1.\rAcesso negado.");
        if (qtdDg3 > 0)
            return QStringLiteral("O Lote já possui DG3\rAcesso negado.");
        break;
    case 3:
        if (qtdDg2 < 1)
            return QStringLiteral("O Lote ainda não possui o DG2.\rAcesso negado.");
        if (qtdDg4 > 0)
            return QStringLiteral("O Lote já possui DG4\rAcesso negado.");
        break;
    case 4:
        if (qtdDg3 < 1)
            return QStringLiteral("O Lote ainda não possui o DG3.\rAcesso negado.");
        break;
    }
    return QString();
}

void TfrmOperacoesLotesApenasDg::AbrirDg(int rodada)
{
    // Reads the current row of the summary opened by CarregarLote.
    auto qtd = [this](int n) { return tbResumoLote->FieldByName(QStringLiteral("qtd_dg%1").arg(n)).AsInteger(); };
    const QString recusa = Recusa(rodada, qtd(1), qtd(2), qtd(3), qtd(4));
    if (!recusa.isEmpty()) {
        Dialogs::Error(recusa);
        return;
    }
    TDateTime dataDg;
    {
        TfrmAberturaDg frmAberturaDg(this);
        frmAberturaDg.DefinirTitulo(QStringLiteral("Abertura do DG%1").arg(rodada));
        const TField data = tbResumoLote->FieldByName(QStringLiteral("data_dg%1").arg(rodada));
        // A round with no date yet proposes today; a round already opened proposes its recorded
        // date.
        frmAberturaDg.DefinirDataDiagnostico(data.AsString().trimmed().isEmpty() ? Clock::NowDT()
                                                                                  : data.AsDateTime());
        // Cancelling here leaves the database untouched and opens nothing.
        if (frmAberturaDg.ShowModal() != mrOk)
            return;
        dataDg = frmAberturaDg.edDataDiagnostico->Date();
    }
    // DG1 opens directly; only rounds 2 to 4 copy their animals from the round before.
    if (rodada >= 2) {
        try {
            TImportadorAnimaisToApenasDg importador(rodada);
            importador.IdLote = IdLote;
            importador.DataDg = dataDg;
            importador.Executar();
        } catch (const Exception &e) {
            Dialogs::Error(e.Message());
            return;
        }
    }
    TfrmControleApenasDg::Abrir(this, rodada, IdLote, DadosLote, dataDg);
    // Refreshed after the control window closes so the counts and dates Recusa reads next reflect
    // the round just worked on.
    tbResumoLote->Refresh();
}
