#include "sync/UploadsIatf.h"

#include "core/ZeosQuery.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "sync/ExecucaoJanela.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
#include "sync/UploadPreLotesIatf.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

DbGrid *criarGrade(QWidget *parent, const char *nome, SqlDataSet *lista, const QString &chave)
{
    auto *g = CriarControle<DbGrid>(parent, nome);
    g->SetDataSet(lista);
    g->SetTickColumn(chave);
    return g;
}

} // namespace

TfrmUploadsIatf::TfrmUploadsIatf(QWidget *parent)
    : Form(parent ? parent : QApplication::activeWindow()), m_registroToken(TJanelaToken::UploadsIatf, &Token)
{
    setObjectName(QStringLiteral("frmUploadsIatf"));
    setWindowTitle(QStringLiteral("Uploads - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbUploadsLotesIatf = CriarConsulta(this, "tbUploadsLotesIatf",
                                       QStringLiteral("SELECT * FROM view_lista_uploads_iatf\n"
                                                      "ORDER BY id_operacao, id_lote;"));
    tbUploadsPreLotesIatf =
        CriarConsulta(this, "tbUploadsPreLotesIatf", QStringLiteral("SELECT * FROM view_lista_pre_lotes_iatf;"));
    tbUploadsLotesApenasDg = CriarConsulta(this, "tbUploadsLotesApenasDg",
                                           QStringLiteral("SELECT * FROM view_lista_uploads_apenas_dg\n"
                                                          "ORDER BY id_operacao, id_lote;"));

    PageControl1 = CriarControle<QTabWidget>(this, "PageControl1");
    TabSheet1 = CriarControle<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = CriarControle<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = CriarControle<QWidget>(PageControl1, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Lotes da IATF"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Pré-Lotes da IATF"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Lotes Apenas Dg"));

    const auto colunasFila = [](DbGrid *g) {
        g->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 60, Qt::AlignCenter);
        g->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 220);
        g->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 220);
        g->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 160);
        g->AddColumn(QStringLiteral("Operação"), QStringLiteral("nome_operacao"), 80, Qt::AlignCenter);
    };
    GridUploadsIatf = criarGrade(TabSheet1, "GridUploadsIatf", tbUploadsLotesIatf, QStringLiteral("id"));
    colunasFila(GridUploadsIatf);
    GridUploadsPreLotes = criarGrade(TabSheet2, "GridUploadsPreLotes", tbUploadsPreLotesIatf, QStringLiteral("id_lote"));
    GridUploadsPreLotes->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 60, Qt::AlignCenter);
    GridUploadsPreLotes->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 220);
    GridUploadsPreLotes->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("fazenda"), 220);
    GridUploadsPreLotes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 160);
    GridUploadsApenasDg = criarGrade(TabSheet3, "GridUploadsApenasDg", tbUploadsLotesApenasDg, QStringLiteral("id"));
    colunasFila(GridUploadsApenasDg);

    btnSelectAllLotesIatf = CriarBotao(TabSheet1, "btnSelectAllLotesIatf", QStringLiteral("Selecionar Todos"));
    btnClearSelectionLotesIatf = CriarBotao(TabSheet1, "btnClearSelectionLotesIatf", QStringLiteral("Limpar Seleção"));
    bnUploadLotesIatf = CriarBotao(TabSheet1, "bnUploadLotesIatf", QStringLiteral("Upload Selecionados"));
    btnRemoveLotesIatf = CriarBotao(TabSheet1, "btnRemoveLotesIatf", QStringLiteral("Retirar da Remessa"));
    chkPermissaoSemDg = CriarControle<QCheckBox>(
        TabSheet1, "chkPermissaoSemDg", QStringLiteral("Permitir upload de animais sem Diagnóstico (DG1/DG2/DG3/DG4)"));
    chkPermissaoSemDg->setFocusPolicy(Qt::ClickFocus);
    chkPermissaoSemDg->setChecked(false);

    btnSelectAllPreLotes = CriarBotao(TabSheet2, "btnSelectAllPreLotes", QStringLiteral("Selecionar Todos"));
    btnClearSelectionPreLotes = CriarBotao(TabSheet2, "btnClearSelectionPreLotes", QStringLiteral("Limpar Seleção"));
    bnUploadPreLotes = CriarBotao(TabSheet2, "bnUploadPreLotes", QStringLiteral("Upload Selecionados"));

    btnSelectAllApenasDg = CriarBotao(TabSheet3, "btnSelectAllApenasDg", QStringLiteral("Selecionar Todos"));
    btnClearSelectionApenasDg = CriarBotao(TabSheet3, "btnClearSelectionApenasDg", QStringLiteral("Limpar Seleção"));
    bnUploadLotesApenasDg = CriarBotao(TabSheet3, "bnUploadLotesApenasDg", QStringLiteral("Upload Selecionados"));
    btnRemoveLotesApenasDg = CriarBotao(TabSheet3, "btnRemoveLotesApenasDg", QStringLiteral("Retirar da Remessa"));

    const auto montarPagina = [](QWidget *aba, DbGrid *grade, QList<QWidget *> botoes, QWidget *rodape) {
        auto *linha = new QHBoxLayout;
        for (QWidget *b : botoes)
            linha->addWidget(b);
        linha->addStretch(1);
        auto *lay = new QVBoxLayout(aba);
        lay->addWidget(grade, 1);
        lay->addLayout(linha);
        if (rodape)
            lay->addWidget(rodape);
    };
    montarPagina(TabSheet1, GridUploadsIatf,
                 {btnSelectAllLotesIatf, btnClearSelectionLotesIatf, bnUploadLotesIatf, btnRemoveLotesIatf},
                 chkPermissaoSemDg);
    montarPagina(TabSheet2, GridUploadsPreLotes, {btnSelectAllPreLotes, btnClearSelectionPreLotes, bnUploadPreLotes},
                 nullptr);
    montarPagina(TabSheet3, GridUploadsApenasDg,
                 {btnSelectAllApenasDg, btnClearSelectionApenasDg, bnUploadLotesApenasDg, btnRemoveLotesApenasDg},
                 nullptr);
    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(860, 480);

    const QString nenhumLote = QStringLiteral("Nenhum lote foi selecionado.");
    const QString confirmaLotes = QStringLiteral("Confirma upload dos lotes selecionados?");
    m_lotesIatf = {GridUploadsIatf, tbUploadsLotesIatf, QStringLiteral("id"), nenhumLote, confirmaLotes,
                   "tb_uploads_iatf", [this](const TArrInteger &ids) {
                       TUploadLotesIatf worker;
                       worker.Registros = ids;
                       worker.Token = Token;
                       worker.PermitirSemDg = chkPermissaoSemDg->isChecked();
                       worker.VerificarCadastrosPendentes();
                       worker.Executar();
                   }};
    m_preLotes = {GridUploadsPreLotes,
                  tbUploadsPreLotesIatf,
                  QStringLiteral("id_lote"),
                  QStringLiteral("Nenhum pré-lote foi selecionado."),
                  QStringLiteral("Confirma upload dos pré-lotes selecionados?"),
                  nullptr,
                  [this](const TArrInteger &ids) {
                      TUploadPreLotesIatf worker;
                      worker.Lotes = ids;
                      worker.Token = Token;
                      worker.VerificarCadastrosPendentes();
                      worker.Executar();
                  }};
    m_apenasDg = {GridUploadsApenasDg, tbUploadsLotesApenasDg, QStringLiteral("id"), nenhumLote, confirmaLotes,
                  "tb_uploads_apenas_dg", [this](const TArrInteger &ids) {
                      // Diagnosis-only lots refer to no local bull: no guard.
                      TUploadLotesApenasDg worker;
                      worker.Registros = ids;
                      worker.Token = Token;
                      worker.Executar();
                  }};

    ConnectGuarded(btnSelectAllLotesIatf, &QPushButton::clicked, this, [this](bool) { btnSelectAllLotesIatfClick(); });
    ConnectGuarded(btnSelectAllPreLotes, &QPushButton::clicked, this, [this](bool) { btnSelectAllPreLotesClick(); });
    ConnectGuarded(btnSelectAllApenasDg, &QPushButton::clicked, this, [this](bool) { btnSelectAllApenasDgClick(); });
    ConnectGuarded(btnClearSelectionLotesIatf, &QPushButton::clicked, this,
                   [this](bool) { btnClearSelectionLotesIatfClick(); });
    ConnectGuarded(btnClearSelectionPreLotes, &QPushButton::clicked, this,
                   [this](bool) { btnClearSelectionPreLotesClick(); });
    ConnectGuarded(btnClearSelectionApenasDg, &QPushButton::clicked, this,
                   [this](bool) { btnClearSelectionApenasDgClick(); });
    ConnectGuarded(bnUploadLotesIatf, &QPushButton::clicked, this, [this](bool) { bnUploadLotesIatfClick(); });
    ConnectGuarded(bnUploadPreLotes, &QPushButton::clicked, this, [this](bool) { bnUploadPreLotesClick(); });
    ConnectGuarded(bnUploadLotesApenasDg, &QPushButton::clicked, this, [this](bool) { bnUploadLotesApenasDgClick(); });
    ConnectGuarded(btnRemoveLotesIatf, &QPushButton::clicked, this, [this](bool) { btnRemoveLotesIatfClick(); });
    ConnectGuarded(btnRemoveLotesApenasDg, &QPushButton::clicked, this,
                   [this](bool) { btnRemoveLotesApenasDgClick(); });
}

TfrmUploadsIatf::~TfrmUploadsIatf() = default;

void TfrmUploadsIatf::FormShow()
{
    BackupOferecido = false;
    PageControl1->setCurrentIndex(0);
    AbrirListas();
}

void TfrmUploadsIatf::FormClose() { FecharListas(); }

void TfrmUploadsIatf::AbrirListas()
{
    for (SqlDataSet *lista : {tbUploadsLotesIatf, tbUploadsPreLotesIatf, tbUploadsLotesApenasDg}) {
        lista->Close();
        lista->Open();
    }
}

void TfrmUploadsIatf::ReabrirListas()
{
    // Re-read in place: the rows come from the new connection and every page keeps its ticks.
    for (SqlDataSet *lista : {tbUploadsLotesIatf, tbUploadsPreLotesIatf, tbUploadsLotesApenasDg})
        lista->Active() ? lista->Refresh() : lista->Open();
}

void TfrmUploadsIatf::FecharListas()
{
    for (SqlDataSet *lista : {tbUploadsLotesIatf, tbUploadsPreLotesIatf, tbUploadsLotesApenasDg})
        lista->Close();
}

// ---------------------------------------------------------------- ticks

void TfrmUploadsIatf::SelecionarTodos(const Pagina &pagina)
{
    if (m_emExecucao || !pagina.lista->Active())
        return;
    pagina.grade->SelectAll();
}

void TfrmUploadsIatf::btnSelectAllLotesIatfClick() { SelecionarTodos(m_lotesIatf); }
void TfrmUploadsIatf::btnSelectAllPreLotesClick() { SelecionarTodos(m_preLotes); }
void TfrmUploadsIatf::btnSelectAllApenasDgClick() { SelecionarTodos(m_apenasDg); }

void TfrmUploadsIatf::btnClearSelectionLotesIatfClick()
{
    if (!m_emExecucao)
        GridUploadsIatf->ClearTicks();
}

void TfrmUploadsIatf::btnClearSelectionPreLotesClick()
{
    if (!m_emExecucao)
        GridUploadsPreLotes->ClearTicks();
}

void TfrmUploadsIatf::btnClearSelectionApenasDgClick()
{
    if (!m_emExecucao)
        GridUploadsApenasDg->ClearTicks();
}

TArrInteger TfrmUploadsIatf::Coletar(const Pagina &pagina)
{
    if (!pagina.lista->Active() || pagina.lista->IsEmpty())
        return {};
    return pagina.grade->TickedValues(pagina.chave);
}

// ---------------------------------------------------------------- upload

void TfrmUploadsIatf::bnUploadLotesIatfClick() { Upload(m_lotesIatf); }
void TfrmUploadsIatf::bnUploadPreLotesClick() { Upload(m_preLotes); }
void TfrmUploadsIatf::bnUploadLotesApenasDgClick() { Upload(m_apenasDg); }

void TfrmUploadsIatf::Upload(const Pagina &pagina)
{
    if (m_emExecucao)
        return;
    if (!pagina.lista->Active() || pagina.lista->IsEmpty())
        return;
    const TArrInteger ids = Coletar(pagina);
    if (ids.isEmpty()) {
        Dialogs::Error(pagina.nenhumMarcado);
        return;
    }
    limparControleAtivo();
    if (!Dialogs::Confirm(pagina.confirmaUpload))
        return;
    if (!JanelasToken::PrepararUpload(Token, BackupOferecido, [this] { ReabrirListas(); }))
        return;

    QString falha;
    {
        const TExecucaoJanela execucao(m_emExecucao, this);
        try {
            pagina.executar(ids);
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    // Whatever the outcome: the ticks go and the list shows what is left.
    pagina.grade->ClearTicks();
    pagina.lista->Refresh();
    if (!falha.isEmpty())
        Dialogs::Error(falha);
    else
        Dialogs::Information(QStringLiteral("Upload efetuado com sucesso."));
}

// ---------------------------------------------------------------- removal from the queue

void TfrmUploadsIatf::btnRemoveLotesIatfClick() { Retirar(m_lotesIatf); }
void TfrmUploadsIatf::btnRemoveLotesApenasDgClick() { Retirar(m_apenasDg); }

void TfrmUploadsIatf::Retirar(const Pagina &pagina)
{
    if (m_emExecucao || !pagina.tabelaFila)
        return;
    if (!pagina.lista->Active() || pagina.lista->IsEmpty())
        return;
    const TArrInteger ids = Coletar(pagina);
    if (ids.isEmpty()) {
        Dialogs::Error(QStringLiteral("Nenhum registro foi selecionado."));
        return;
    }
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma retirar os lotes selecionados da remessa?")))
        return;

    const int linha = pagina.lista->RecNo();
    QString falha;
    {
        const TExecucaoJanela execucao(m_emExecucao, this);
        // One statement per queue row: a failure leaves the earlier ones removed.
        try {
            TSqlRunnable runner;
            for (const qint32 id : ids)
                runner.Run(QStringLiteral("DELETE FROM %1 WHERE id = %2;")
                               .arg(QLatin1String(pagina.tabelaFila))
                               .arg(id));
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    pagina.grade->ClearTicks();
    pagina.lista->Refresh();
    pagina.lista->SetRecNo(linha);
    if (!falha.isEmpty())
        Dialogs::Error(falha);
}
