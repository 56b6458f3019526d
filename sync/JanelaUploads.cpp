/*
 * A base for the upload windows. Each page pairs a query, registered with CriarLista, with a
 * ticked grid, and its buttons are wired through Ligar. Every showing reopens all the lists and
 * resets the backup offer. An upload collects the ticked keys, confirms, prepares the sign-in and
 * backup, and runs the page's worker under the execution guard. Removal deletes the ticked rows
 * from the page's queue table. After either, the ticks are cleared and the list is refreshed.
 */
#include "sync/JanelaUploads.h"

#include "core/ZeosQuery.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"
#include "sync/ExecucaoJanela.h"
#include "sync/PedidoLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Takes focus away from the focused widget before a confirmation dialog opens.
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}
} // namespace

TJanelaUploads::TJanelaUploads(QWidget *parent, TJanelaToken janela)
    : Form(parent ? parent : QApplication::activeWindow()), m_registroToken(janela, &Token)
{
}

TJanelaUploads::~TJanelaUploads() = default;

SqlDataSet *TJanelaUploads::CriarLista(const char *nome, const QString &sql)
{
    SqlDataSet *lista = CriarConsulta(this, nome, sql);
    // m_listas keeps creation order, and that order is used to open, refresh and close the lists.
    m_listas << lista;
    return lista;
}

DbGrid *TJanelaUploads::CriarGrade(QWidget *parent, const char *nome, SqlDataSet *lista, const QString &chave)
{
    auto *g = CriarControle<DbGrid>(parent, nome);
    g->SetDataSet(lista);
    g->SetTickColumn(chave);
    return g;
}

QWidget *TJanelaUploads::CriarAba(QTabWidget *paginas, const char *nome, const QString &titulo)
{
    auto *aba = CriarControle<QWidget>(paginas, nome);
    paginas->addTab(aba, titulo);
    return aba;
}

void TJanelaUploads::ColunasFila(DbGrid *grade)
{
    grade->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 60, Qt::AlignCenter);
    grade->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 220);
    grade->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 220);
    grade->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 160);
    grade->AddColumn(QStringLiteral("Operação"), QStringLiteral("nome_operacao"), 80, Qt::AlignCenter);
}

void TJanelaUploads::ColunasPreLotes(DbGrid *grade)
{
    grade->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 60, Qt::AlignCenter);
    grade->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 220);
    grade->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("fazenda"), 220);
    grade->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 160);
}

QCheckBox *TJanelaUploads::CriarPermissaoSemDg(QWidget *aba)
{
    auto *chk = CriarControle<QCheckBox>(aba, "chkPermissaoSemDg",
                                         QStringLiteral("Permitir upload de animais sem Diagnóstico (DG1/DG2/DG3/DG4)"));
    // ClickFocus keeps the box out of the tab chain. It starts unticked.
    chk->setFocusPolicy(Qt::ClickFocus);
    chk->setChecked(false);
    return chk;
}

void TJanelaUploads::MontarPagina(QWidget *aba, DbGrid *grade, const QList<QWidget *> &botoes, QWidget *rodape)
{
    auto *linha = new QHBoxLayout;
    for (QWidget *b : botoes)
        linha->addWidget(b);
    linha->addStretch(1);
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(grade, 1);
    lay->addLayout(linha);
    if (rodape)
        lay->addWidget(rodape);
}

// The handler is moved into the guarded slot, so each click calls the bound member of the derived
// window.
void TJanelaUploads::ligar(QPushButton *botao, std::function<void()> handler)
{
    ConnectGuarded(botao, &QPushButton::clicked, this, [handler = std::move(handler)](bool) { handler(); });
}

void TJanelaUploads::FormShow()
{
    // The backup offer is reset for each showing, so PrepararUpload can offer it again.
    BackupOferecido = false;
    if (m_paginas)
        m_paginas->setCurrentIndex(0);
    AbrirListas();
}

void TJanelaUploads::FormClose()
{
    for (SqlDataSet *lista : m_listas)
        lista->Close();
}

void TJanelaUploads::AbrirListas()
{
    for (SqlDataSet *lista : m_listas) {
        // Closing first makes an already open list run its query again.
        lista->Close();
        lista->Open();
    }
}

void TJanelaUploads::ReabrirListas()
{
    // Re-read in place: the rows come from the new connection and every page keeps its ticks.
    for (SqlDataSet *lista : m_listas)
        lista->Active() ? lista->Refresh() : lista->Open();
}

// ---------------------------------------------------------------- ticks

void TJanelaUploads::SelecionarTodos(const Pagina &pagina)
{
    // Ticking all needs an open list.
    if (m_emExecucao || !pagina.lista->Active())
        return;
    pagina.grade->SelectAll();
}

void TJanelaUploads::LimparSelecao(const Pagina &pagina)
{
    if (!m_emExecucao)
        pagina.grade->ClearTicks();
}

TArrInteger TJanelaUploads::Coletar(const Pagina &pagina)
{
    // A closed or empty list yields no keys, and the caller treats that as nothing ticked.
    if (!pagina.lista->Active() || pagina.lista->IsEmpty())
        return {};
    return pagina.grade->TickedValues(pagina.chave);
}

// ---------------------------------------------------------------- upload

void TJanelaUploads::Upload(const Pagina &pagina)
{
    if (m_emExecucao)
        return;
    // An empty or closed list returns without any message.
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
    // ReabrirListas is handed to the preparation as a callback, so the lists can be re-read in
    // place with their ticks kept.
    if (!PedidoLogin::PrepararUpload(Token, BackupOferecido, [this] { ReabrirListas(); }, this))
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
        Dialogs::Error(pagina.prefixoErro.isEmpty() ? falha : pagina.prefixoErro + QStringLiteral("\r\r") + falha);
    else
        Dialogs::Information(QStringLiteral("Upload efetuado com sucesso."));
}

// ---------------------------------------------------------------- removal from the queue

void TJanelaUploads::Retirar(const Pagina &pagina)
{
    // A page without a queue table has no removal.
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

    // The row position is saved before the deletes and set again after the refresh, so the cursor
    // stays at the same position in the shorter list.
    const int linha = pagina.lista->RecNo();
    QString falha;
    {
        const TExecucaoJanela execucao(m_emExecucao, this);
        // One statement per queue row: a failure leaves the earlier ones removed.
        try {
            TSqlRunnable runner;
            for (const qint32 id : ids)
                runner.Run(QStringLiteral("DELETE FROM %1 WHERE id = %2;")
                               .arg(QLatin1String(pagina.tabelaFila),
                                    QString::number(id)));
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
