/*
 * Shows the inventories, retiros and people on three tabs, each a ticked grid over its own list
 * query. A Pagina bundles a tab's grid, list, counter label, table kind and a function that opens
 * that kind's edit form, so select, new, change and delete are written once and called per tab.
 * m_emExecucao is handed to a TExecucaoJanela around delete, export and upload. Every button click
 * and grid double click checks that flag and does nothing while it is true. The inventory tab also
 * offers export of the ticked lots, upload with this form's Token, and the animals list of the
 * current lot.
 */
#include "inventory/ListaInventarios.h"

#include "core/SelecionarExportacaoArquivo.h"
#include "inventory/CadastrosInventario.h"
#include "inventory/ListaAnimaisInventario.h"
#include "inventory/RelatorioInventarios.h"
#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "sync/ExecucaoJanela.h"
#include "sync/PedidoLogin.h"
#include "sync/UploadInventarios.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Takes keyboard focus from the focused widget, if any, before a confirmation dialog opens.
void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

// Returns an opener that builds form F as a child of dono, sets Edicao and IdRegistro and shows it
// modally. Novo passes 0 for a new record and Alterar passes 1. The form is destroyed when the
// call returns, so callers can refresh right after it.
template <typename F>
std::function<void(int, qint32)> abrirCadastro(QWidget *dono)
{
    return [dono](int edicao, qint32 id) {
        F frm(dono);
        frm.Edicao = edicao;
        frm.IdRegistro = id;
        frm.ShowModal();
    };
}
} // namespace

TfrmListaInventarios::TfrmListaInventarios(QWidget *parent)
    : Form(parent), m_registroToken(TJanelaToken::ListaInventarios, &Token)
{
    setObjectName(QStringLiteral("frmListaInventarios"));
    setWindowTitle(QStringLiteral("Inventários de Animais"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Inconsolata")));

    // The three lists take no parameters; AbrirListas opens them when the form is shown.
    tbListaInventarios =
        CriarConsulta(this, "tbListaInventarios", QStringLiteral("SELECT * FROM view_lista_inventarios;"));
    tbListaRetiros = CriarConsulta(this, "tbListaRetiros", QStringLiteral("SELECT * FROM view_lista_inventarios_retiros;"));
    tbListaPessoas = CriarConsulta(this, "tbListaPessoas", QStringLiteral("SELECT * FROM view_lista_inventarios_pessoas;"));

    pgInventarios = CriarControle<QTabWidget>(this, "pgInventarios");
    auto *abaInventarios = CriarControle<QWidget>(pgInventarios, "tsInventarios");
    auto *abaRetiros = CriarControle<QWidget>(pgInventarios, "tsRetiros");
    auto *abaPessoas = CriarControle<QWidget>(pgInventarios, "tsPessoas");
    pgInventarios->addTab(abaInventarios, QStringLiteral("Inventários"));
    pgInventarios->addTab(abaRetiros, QStringLiteral("Retiros"));
    pgInventarios->addTab(abaPessoas, QStringLiteral("Pessoas"));

    // Every grid shares a tick column and an ID column keyed on "id", so TickedKeys returns record
    // ids and Alterar reads the same field.
    auto grade = [](QWidget *aba, const char *nome, SqlDataSet *lista) {
        auto *g = CriarControle<DbGrid>(aba, nome);
        g->SetDataSet(lista);
        g->SetTickColumn(QStringLiteral("id"), QStringLiteral("[ ]"), 50);
        g->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 80, Qt::AlignCenter);
        return g;
    };
    GridInventarios = grade(abaInventarios, "GridInventarios", tbListaInventarios);
    GridInventarios->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_inventario"), 355);
    GridInventarios->AddColumn(QStringLiteral("Qtd"), QStringLiteral("qtd_animais"), 80, Qt::AlignCenter);
    GridInventarios->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 325);
    GridInventarios->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 240);
    GridRetiros = grade(abaRetiros, "GridRetiros", tbListaRetiros);
    GridRetiros->AddColumn(QStringLiteral("Retiro"), QStringLiteral("nome_retiro"), 355);
    GridRetiros->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 645);
    GridPessoas = grade(abaPessoas, "GridPessoas", tbListaPessoas);
    GridPessoas->AddColumn(QStringLiteral("Nome"), QStringLiteral("nome_pessoa"), 520);
    // The six role columns each read one opt_ field of view_lista_inventarios_pessoas.
    for (const auto &[titulo, campo] :
         {std::pair{"Resp", "opt_responsavel"}, std::pair{"Coletor", "opt_coletor"}, std::pair{"Cap Geral", "opt_capataz_geral"},
          std::pair{"Cap Retiro", "opt_capataz_retiro"}, std::pair{"Coordenador", "opt_coordenador"},
          std::pair{"Gerente", "opt_gerente"}})
        GridPessoas->AddColumn(QString::fromUtf8(titulo), QLatin1String(campo), 80, Qt::AlignCenter);

    auto botao = [](QWidget *aba, const char *nome, const char *texto) {
        return CriarBotao(aba, nome, QString::fromUtf8(texto));
    };
    btnSelectAllInventarios = botao(abaInventarios, "btnSelectAllInventarios", "Selecionar Todos");
    btnClearSelectionInventarios = botao(abaInventarios, "btnClearSelectionInventarios", "Limpar Seleção");
    btnNovoInventario = botao(abaInventarios, "btnNovoInventario", "Novo");
    btnAlterarInventario = botao(abaInventarios, "btnAlterarInventario", "Alterar");
    btnExcluirInventario = botao(abaInventarios, "btnExcluirInventario", "Excluir");
    btnExportar = botao(abaInventarios, "btnExportar", "Exportar");
    btnUpload = botao(abaInventarios, "btnUpload", "Upload");
    btnAnimais = botao(abaInventarios, "btnAnimais", "Animais");
    btnSelectAllRetiros = botao(abaRetiros, "btnSelectAllRetiros", "Selecionar Todos");
    btnClearSelectionRetiros = botao(abaRetiros, "btnClearSelectionRetiros", "Limpar Seleção");
    btnNovoRetiro = botao(abaRetiros, "btnNovoRetiro", "Novo");
    btnAlterarRetiro = botao(abaRetiros, "btnAlterarRetiro", "Alterar");
    btnExcluirRetiro = botao(abaRetiros, "btnExcluirRetiro", "Excluir");
    btnSelectAllPessoas = botao(abaPessoas, "btnSelectAllPessoas", "Selecionar Todos");
    btnClearSelectionPessoas = botao(abaPessoas, "btnClearSelectionPessoas", "Limpar Seleção");
    btnNovaPessoa = botao(abaPessoas, "btnNovaPessoa", "Novo");
    btnAlterarPessoa = botao(abaPessoas, "btnAlterarPessoa", "Alterar");
    btnExcluirPessoa = botao(abaPessoas, "btnExcluirPessoa", "Excluir");

    const QString zero = QStringLiteral("000");
    // Lays out one tab, with the grid taking all spare height and the button row below it. The
    // first two buttons in botoes must be select-all and clear, because they are taken off the
    // front and placed before the counter group; the others follow it in order.
    auto montar = [&](QWidget *aba, DbGrid *g, const char *rotulo, QLabel *&contador, QList<QPushButton *> botoes) {
        QGroupBox *grupo = CriarContador(aba, nullptr, QStringLiteral("Selecionados:"), rotulo, contador, zero);
        auto *linha = new QHBoxLayout;
        linha->addWidget(botoes.takeFirst());
        linha->addWidget(botoes.takeFirst());
        linha->addWidget(grupo);
        for (QPushButton *b : botoes)
            linha->addWidget(b);
        linha->addStretch(1);
        auto *lay = new QVBoxLayout(aba);
        lay->addWidget(g, 1);
        lay->addLayout(linha);
    };
    montar(abaInventarios, GridInventarios, "lbSelecionadosInventarios", lbSelecionadosInventarios,
           {btnSelectAllInventarios, btnClearSelectionInventarios, btnNovoInventario, btnAlterarInventario,
            btnExcluirInventario, btnExportar, btnUpload, btnAnimais});
    montar(abaRetiros, GridRetiros, "lbSelecionadosRetiros", lbSelecionadosRetiros,
           {btnSelectAllRetiros, btnClearSelectionRetiros, btnNovoRetiro, btnAlterarRetiro, btnExcluirRetiro});
    montar(abaPessoas, GridPessoas, "lbSelecionadosPessoas", lbSelecionadosPessoas,
           {btnSelectAllPessoas, btnClearSelectionPessoas, btnNovaPessoa, btnAlterarPessoa, btnExcluirPessoa});
    (new QVBoxLayout(this))->addWidget(pgInventarios);
    setFixedSize(QSize(1190, 389).expandedTo(minimumSizeHint()));

    // Each Pagina holds one tab's grid, list, counter, table kind for the delete, and opener. The
    // shared handlers below receive it by reference.
    m_inventarios = {GridInventarios, tbListaInventarios, lbSelecionadosInventarios, TTabelaInventario::Inventarios,
                     abrirCadastro<TfrmInventariosCadastro>(this)};
    m_retiros = {GridRetiros, tbListaRetiros, lbSelecionadosRetiros, TTabelaInventario::Retiros,
                 abrirCadastro<TfrmRetirosInventarioCadastro>(this)};
    m_pessoas = {GridPessoas, tbListaPessoas, lbSelecionadosPessoas, TTabelaInventario::Pessoas,
                 abrirCadastro<TfrmPessoasInventarioCadastro>(this)};

    // Each button goes through a guard that drops the click while m_emExecucao is true, so no
    // action starts while another is marked as running.
    auto ligar = [this](QPushButton *b, void (TfrmListaInventarios::*h)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, h](bool) {
            if (!m_emExecucao)
                (this->*h)();
        });
    };
    ligar(btnSelectAllInventarios, &TfrmListaInventarios::btnSelectAllInventariosClick);
    ligar(btnClearSelectionInventarios, &TfrmListaInventarios::btnClearSelectionInventariosClick);
    ligar(btnNovoInventario, &TfrmListaInventarios::btnNovoInventarioClick);
    ligar(btnAlterarInventario, &TfrmListaInventarios::btnAlterarInventarioClick);
    ligar(btnExcluirInventario, &TfrmListaInventarios::btnExcluirInventarioClick);
    ligar(btnExportar, &TfrmListaInventarios::btnExportarClick);
    ligar(btnUpload, &TfrmListaInventarios::btnUploadClick);
    ligar(btnAnimais, &TfrmListaInventarios::btnAnimaisClick);
    ligar(btnSelectAllRetiros, &TfrmListaInventarios::btnSelectAllRetirosClick);
    ligar(btnClearSelectionRetiros, &TfrmListaInventarios::btnClearSelectionRetirosClick);
    ligar(btnNovoRetiro, &TfrmListaInventarios::btnNovoRetiroClick);
    ligar(btnAlterarRetiro, &TfrmListaInventarios::btnAlterarRetiroClick);
    ligar(btnExcluirRetiro, &TfrmListaInventarios::btnExcluirRetiroClick);
    ligar(btnSelectAllPessoas, &TfrmListaInventarios::btnSelectAllPessoasClick);
    ligar(btnClearSelectionPessoas, &TfrmListaInventarios::btnClearSelectionPessoasClick);
    ligar(btnNovaPessoa, &TfrmListaInventarios::btnNovaPessoaClick);
    ligar(btnAlterarPessoa, &TfrmListaInventarios::btnAlterarPessoaClick);
    ligar(btnExcluirPessoa, &TfrmListaInventarios::btnExcluirPessoaClick);
    // The lambdas capture pointers to the member Paginas, which live as long as the form. Tick
    // changes always update the counter, but double clicks are dropped while m_emExecucao is true.
    for (Pagina *p : {&m_inventarios, &m_retiros, &m_pessoas}) {
        ConnectGuarded(p->grade, &DbGrid::TicksChanged, this, [this, p] { Contador(*p); });
        ConnectGuarded(p->grade, &DbGrid::DblClick, this, [this, p] {
            if (!m_emExecucao)
                Alterar(*p);
        });
    }
}

TfrmListaInventarios::~TfrmListaInventarios() = default;

// Close then Open re-runs each query so the lists show current data and the counters are reset.
// PrepararUpload also receives this as its callback.
void TfrmListaInventarios::AbrirListas()
{
    for (const Pagina *p : {&m_inventarios, &m_retiros, &m_pessoas}) {
        p->lista->Close();
        p->lista->Open();
        Contador(*p);
    }
}

void TfrmListaInventarios::FormShow()
{
    // Each showing starts on the Inventários tab.
    pgInventarios->setCurrentIndex(0);
    AbrirListas();
}

void TfrmListaInventarios::FormClose()
{
    for (const Pagina *p : {&m_inventarios, &m_retiros, &m_pessoas})
        p->lista->Close();
}

void TfrmListaInventarios::Contador(const Pagina &p) { p.contador->setText(TresDigitos(p.grade->TickedCount())); }

void TfrmListaInventarios::SelecionarTodos(const Pagina &p)
{
    if (p.lista->Active())
        p.grade->SelectAll();
    Contador(p);
}

void TfrmListaInventarios::LimparSelecao(const Pagina &p)
{
    p.grade->ClearTicks();
    Contador(p);
}

// desmarcarDepois decides whether ticks are cleared before the form opens or after it closes; only
// the Pessoas tab passes true. The list is refreshed either way so a new record appears.
void TfrmListaInventarios::Novo(const Pagina &p, bool desmarcarDepois)
{
    if (!desmarcarDepois)
        LimparSelecao(p);
    p.abrir(0, 0);
    if (desmarcarDepois)
        LimparSelecao(p);
    p.lista->Refresh();
}

// Opens the current row, not a ticked one. A closed or empty list or an id of 0 does nothing;
// otherwise ticks are cleared and the list refreshed after the form closes.
void TfrmListaInventarios::Alterar(const Pagina &p)
{
    if (!p.lista->Active() || p.lista->IsEmpty())
        return;
    const qint32 id = p.lista->FieldByName(QStringLiteral("id")).AsInteger();
    if (id == 0)
        return;
    p.abrir(1, id);
    LimparSelecao(p);
    p.lista->Refresh();
}

// Returns the ticked record ids. A closed or empty list gives an empty result silently; rows with
// none ticked give the error and an empty result.
TArrInteger TfrmListaInventarios::Coletar(const Pagina &p)
{
    if (!p.lista->Active() || p.lista->IsEmpty())
        return {};
    const TArrInteger ids = p.grade->TickedKeys();
    if (ids.isEmpty())
        Dialogs::Error(QStringLiteral("Nenhum registro foi selecionado."));
    return ids;
}

void TfrmListaInventarios::Excluir(const Pagina &p)
{
    const TArrInteger ids = Coletar(p);
    if (ids.isEmpty())
        return;
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir os registros selecionados?")))
        return;
    // The row number is saved before the delete and restored after the refresh, so the cursor
    // stays at the same position rather than on the same record.
    const int linha = p.lista->RecNo();
    QString falha;
    {
        // The TExecucaoJanela lives only inside this block, so it has ended before the grid is
        // refreshed and any error is shown.
        const TExecucaoJanela execucao(m_emExecucao, this);
        // Any exception is caught and kept as text, so ticks, refresh and counter still run when
        // the delete fails.
        try {
            ExcluirRegistrosInventario(p.tabela, ids);
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    p.grade->ClearTicks();
    p.lista->Refresh();
    p.lista->SetRecNo(linha);
    Contador(p);
    if (!falha.isEmpty())
        Dialogs::Error(falha);
}

void TfrmListaInventarios::btnSelectAllInventariosClick() { SelecionarTodos(m_inventarios); }
void TfrmListaInventarios::btnClearSelectionInventariosClick() { LimparSelecao(m_inventarios); }
void TfrmListaInventarios::btnNovoInventarioClick() { Novo(m_inventarios); }
void TfrmListaInventarios::btnAlterarInventarioClick() { Alterar(m_inventarios); }
void TfrmListaInventarios::btnExcluirInventarioClick() { Excluir(m_inventarios); }
void TfrmListaInventarios::btnSelectAllRetirosClick() { SelecionarTodos(m_retiros); }
void TfrmListaInventarios::btnClearSelectionRetirosClick() { LimparSelecao(m_retiros); }
void TfrmListaInventarios::btnNovoRetiroClick() { Novo(m_retiros); }
void TfrmListaInventarios::btnAlterarRetiroClick() { Alterar(m_retiros); }
void TfrmListaInventarios::btnExcluirRetiroClick() { Excluir(m_retiros); }
void TfrmListaInventarios::btnSelectAllPessoasClick() { SelecionarTodos(m_pessoas); }
void TfrmListaInventarios::btnClearSelectionPessoasClick() { LimparSelecao(m_pessoas); }
// Only the Pessoas tab clears its ticks after the form closes rather than before.
void TfrmListaInventarios::btnNovaPessoaClick() { Novo(m_pessoas, true); }
void TfrmListaInventarios::btnAlterarPessoaClick() { Alterar(m_pessoas); }
void TfrmListaInventarios::btnExcluirPessoaClick() { Excluir(m_pessoas); }

// Works on the current inventory row, not on the ticks, which are cleared first.
void TfrmListaInventarios::btnAnimaisClick()
{
    LimparSelecao(m_inventarios);
    if (!tbListaInventarios->Active() || tbListaInventarios->IsEmpty())
        return;
    const qint32 id = tbListaInventarios->FieldByName(QStringLiteral("id")).AsInteger();
    if (id == 0)
        return;
    {
        // IdInventario must be set before CarregarInventario, which filters the animal list by it.
        // The current row's fields supply the lot, farm and season for the header.
        TfrmListaAnimaisInventario frm(this);
        frm.IdInventario = id;
        frm.CarregarInventario(tbListaInventarios->Fields());
        frm.ShowModal();
    }
    // Refreshing after the animals form closes updates the Qtd column for animals added or removed
    // there.
    tbListaInventarios->Refresh();
}

void TfrmListaInventarios::btnExportarClick()
{
    // Export works on the ticked lots; cancelling the options dialog stops it before anything
    // runs.
    const TArrInteger ids = Coletar(m_inventarios);
    if (ids.isEmpty())
        return;
    TOpcoesExportacao opcoes;
    if (!SelecionarExportacaoArquivo(opcoes, this))
        return;
    // The callback fills gravados through the report, which runs with the ticked ids and the
    // chosen file type and folder. It runs inside a TExecucaoJanela, so the buttons are ignored
    // meanwhile.
    ExecutarExportacao(this, opcoes, QStringLiteral("Lote(s) exportado(s) com sucesso."), [&](QStringList &gravados) {
        const TExecucaoJanela execucao(m_emExecucao, this);
        TRelatorioInventarios relatorio;
        relatorio.Lotes = ids;
        relatorio.TipoArquivo = opcoes.TipoArquivo;
        relatorio.Pasta = opcoes.Pasta;
        relatorio.Executar(gravados);
    });
}

void TfrmListaInventarios::btnUploadClick()
{
    const TArrInteger ids = Coletar(m_inventarios);
    if (ids.isEmpty())
        return;
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma upload dos registros selecionados?")))
        return;
    // PrepararUpload receives Token, BackupOferecido and AbrirListas as a callback to reload the
    // lists. A false result ends the upload before anything is sent.
    if (!PedidoLogin::PrepararUpload(Token, BackupOferecido, [this] { AbrirListas(); }, this))
        return;
    QString falha;
    {
        const TExecucaoJanela execucao(m_emExecucao, this);
        try {
            // The upload carries the ticked lot ids and this form's Token; any exception is kept
            // as text for after the block.
            TUploadInventarios upload;
            upload.Lotes = ids;
            upload.Token = Token;
            upload.Executar();
        } catch (...) {
            falha = MensagemDaFalha(std::current_exception());
        }
    }
    // Ticks are cleared and the list refreshed whether or not the upload failed. Then exactly one
    // message appears: the error or the success notice.
    LimparSelecao(m_inventarios);
    tbListaInventarios->Refresh();
    if (!falha.isEmpty())
        Dialogs::Error(falha);
    else
        Dialogs::Information(QStringLiteral("Upload efetuado com sucesso."));
}
