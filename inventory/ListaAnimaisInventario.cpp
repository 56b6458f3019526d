/*
 * Shows the animals counted in one inventory in a grid and lets the user add, edit, delete and
 * bulk-change them. The owner sets IdInventario and then calls CarregarInventario, which fills the
 * header fields and opens tbListaAnimais for that id. Each action that opens another form or
 * deletes rows ends with AtualizarGrade, which refreshes the list, keeps the current row number
 * and recounts. Ticks in the grid are the selection for delete and bulk change, and Coletar turns
 * them into ids. The bulk-change dialog opens four shared lookup lists on show, closes them on
 * close, and writes only the fields whose check box is ticked.
 */
#include "inventory/ListaAnimaisInventario.h"

#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "inventory/ExclusaoInventario.h"
#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "sync/ExecucaoJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds a display-only line edit. It is read-only, never takes keyboard focus, and is painted
// with a grey base so it looks different from editable fields.
QLineEdit *somenteLeitura(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    ed->setFocusPolicy(Qt::NoFocus);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    return ed;
}
} // namespace

TfrmListaAnimaisInventario::TfrmListaAnimaisInventario(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmListaAnimaisInventario"));
    setWindowTitle(QStringLiteral("Animais do Inventário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Inconsolata")));

    // The list is filtered by the :ip_inventario parameter, which stays unbound until
    // CarregarInventario binds it and opens the query.
    tbListaAnimais = CriarConsulta(this, "tbListaAnimais",
                                   QStringLiteral("SELECT * FROM view_lista_inventarios_animais\n"
                                                  "WHERE id_inventario = :ip_inventario\nORDER BY sequencia;"));
    edIdLote = somenteLeitura(this, "edIdLote");
    edNomeLote = somenteLeitura(this, "edNomeLote");
    edNomeFazenda = somenteLeitura(this, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(this, "edNomeEstacao");

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimais);
    // The tick column is keyed on "id", so TickedKeys in Coletar yields animal ids rather than row
    // positions.
    GridAnimais->SetTickColumn(QStringLiteral("id"), QStringLiteral("[ ]"), 50);
    const Qt::Alignment centro = Qt::AlignCenter;
    GridAnimais->AddColumn(QStringLiteral("Data"), QStringLiteral("data_lancamento"), 80, centro);
    GridAnimais->AddColumn(QStringLiteral("Hora"), QStringLiteral("hora_lancamento"), 65, centro);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 120, centro);
    GridAnimais->AddColumn(QStringLiteral("Sexo"), QStringLiteral("nome_sexo"), 50, centro);
    // Ecc is the only right-aligned column and the only one with a display mask.
    GridAnimais->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc"), 65, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("###,##0.00"));
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 130);
    GridAnimais->AddColumn(QStringLiteral("Cor"), QStringLiteral("nome_cor"), 130);
    GridAnimais->AddColumn(QStringLiteral("Idade"), QStringLiteral("idade_meses"), 75, centro);
    GridAnimais->AddColumn(QStringLiteral("Categoria Animal"), QStringLiteral("nome_categoria_animal"), 150);
    GridAnimais->AddColumn(QStringLiteral("Tipo Animal"), QStringLiteral("nome_tipo_animal"), 115);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria_partos"), 140);

    btnSelectAllAnimais = CriarBotao(this, "btnSelectAllAnimais", QStringLiteral("Selecionar Todos"));
    btnClearSelectionAnimais = CriarBotao(this, "btnClearSelectionAnimais", QStringLiteral("Limpar Seleção"));
    btnAlterarSelecionados = CriarBotao(this, "btnAlterarSelecionados", QStringLiteral("Alterar Selecionados"));
    btnNovoAnimal = CriarBotao(this, "btnNovoAnimal", QStringLiteral("Novo"));
    btnExcluirAnimal = CriarBotao(this, "btnExcluirAnimal", QStringLiteral("Excluir"));
    const QString zero = QStringLiteral("000");
    // Both counters start at "000" and are rewritten by Contadores on every change.
    QGroupBox *gbSelecionados = CriarContador(this, nullptr, QStringLiteral("Selecionados:"), "lbSelecionados", lbSelecionados, zero);
    QGroupBox *gbQtd = CriarContador(this, nullptr, QStringLiteral("Qtd. Animais:"), "lbQtdAnimais", lbQtdAnimais, zero);
    cbSequencia = CriarControle<QComboBox>(this, "cbSequencia");
    // Index 0 sorts by entry sequence and index 1 by animal number; cbSequenciaChange depends on
    // this order.
    cbSequencia->addItems({QStringLiteral("Sequência de Lançamento"), QStringLiteral("Nº Animal")});
    cbSequencia->setCurrentIndex(0);

    auto *lote = new QGroupBox(QStringLiteral("Lote:"), this);
    auto *loteLay = new QHBoxLayout(lote);
    for (const auto &[rotulo, ed] : {std::pair{"ID:", edIdLote}, std::pair{"Lote:", edNomeLote},
                                     std::pair{"Fazenda:", edNomeFazenda}, std::pair{"Estação", edNomeEstacao}}) {
        loteLay->addWidget(new QLabel(QString::fromUtf8(rotulo), lote));
        loteLay->addWidget(ed);
    }
    auto *acima = new QHBoxLayout;
    acima->addWidget(btnSelectAllAnimais);
    acima->addWidget(btnClearSelectionAnimais);
    acima->addWidget(gbSelecionados);
    acima->addStretch(1);
    acima->addWidget(btnAlterarSelecionados);
    auto *abaixo = new QHBoxLayout;
    abaixo->addWidget(btnNovoAnimal);
    abaixo->addWidget(btnExcluirAnimal);
    abaixo->addWidget(gbQtd);
    abaixo->addStretch(1);
    abaixo->addWidget(new QLabel(QStringLiteral("Sequência:"), this));
    abaixo->addWidget(cbSequencia);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lote);
    lay->addLayout(acima);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(abaixo);
    // The window is fixed at 1200 by 405, except that either dimension grows to the layout's
    // minimum size hint when the hint is larger.
    setFixedSize(QSize(1200, 405).expandedTo(minimumSizeHint()));

    // Wires a button to a member handler through ConnectGuarded and discards the clicked flag.
    auto ligar = [this](QPushButton *b, void (TfrmListaAnimaisInventario::*h)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, h](bool) { (this->*h)(); });
    };
    ligar(btnSelectAllAnimais, &TfrmListaAnimaisInventario::btnSelectAllAnimaisClick);
    ligar(btnClearSelectionAnimais, &TfrmListaAnimaisInventario::btnClearSelectionAnimaisClick);
    ligar(btnAlterarSelecionados, &TfrmListaAnimaisInventario::btnAlterarSelecionadosClick);
    ligar(btnNovoAnimal, &TfrmListaAnimaisInventario::btnNovoAnimalClick);
    ligar(btnExcluirAnimal, &TfrmListaAnimaisInventario::btnExcluirAnimalClick);
    ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaChange(); });
    // Ticking or unticking rows updates the "Selecionados" count.
    ConnectGuarded(GridAnimais, &DbGrid::TicksChanged, this, [this] { Contadores(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

TfrmListaAnimaisInventario::~TfrmListaAnimaisInventario() = default;

// Filters the list by IdInventario, not by the id in Dados, so the caller must set IdInventario
// first. Dados is kept whole in Inventario and handed to each animal form opened from here.
void TfrmListaAnimaisInventario::CarregarInventario(const TFields &Dados)
{
    Inventario = Dados;
    edIdLote->setText(Dados.FindField(QStringLiteral("id")).AsString());
    edNomeLote->setText(Dados.FindField(QStringLiteral("nome_inventario")).AsString());
    edNomeFazenda->setText(Dados.FindField(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(Dados.FindField(QStringLiteral("nome_estacao")).AsString());
    // Closing before binding the parameter makes the reopen fetch the rows of this inventory.
    tbListaAnimais->Close();
    tbListaAnimais->SetParam(QStringLiteral("ip_inventario"), IdInventario);
    tbListaAnimais->Open();
    Contadores();
}

void TfrmListaAnimaisInventario::FormShow() { Contadores(); }

void TfrmListaAnimaisInventario::FormClose() { tbListaAnimais->Close(); }

// The quantity shows 0 while the list is closed instead of reading a count from a closed dataset.
void TfrmListaAnimaisInventario::Contadores()
{
    lbSelecionados->setText(TresDigitos(GridAnimais->TickedCount()));
    lbQtdAnimais->setText(TresDigitos(tbListaAnimais->Active() ? tbListaAnimais->RecordCount() : 0));
}

// Does nothing if the list was never opened. Otherwise it restores the cursor by row number after
// the refresh. For example, row 7 stays row 7 even if rows before it were added or removed.
void TfrmListaAnimaisInventario::AtualizarGrade()
{
    if (!tbListaAnimais->Active())
        return;
    const int linha = tbListaAnimais->RecNo();
    tbListaAnimais->Refresh();
    tbListaAnimais->SetRecNo(linha);
    Contadores();
}

// Edicao 0 opens a blank form for a new animal; 1 loads the animal with this id for editing.
void TfrmListaAnimaisInventario::AbrirAnimal(int edicao, qint32 id)
{
    {
        // The inner block destroys the modal form before AtualizarGrade runs, so the grid reloads
        // only after the form is gone.
        TfrmAnimaisInventarioCadastro frm(this);
        frm.Edicao = edicao;
        frm.IdAnimal = id;
        frm.CarregarInventario(Inventario);
        frm.ShowModal();
    }
    AtualizarGrade();
}

void TfrmListaAnimaisInventario::GridAnimaisDblClick()
{
    // Ticks are cleared before the form opens, so a selection does not survive an edit.
    btnClearSelectionAnimaisClick();
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return;
    const qint32 id = tbListaAnimais->FieldByName(QStringLiteral("id")).AsInteger();
    // A row whose id reads as 0 is not opened.
    if (id != 0)
        AbrirAnimal(1, id);
}

void TfrmListaAnimaisInventario::btnNovoAnimalClick()
{
    btnClearSelectionAnimaisClick();
    AbrirAnimal(0, 0);
}

void TfrmListaAnimaisInventario::btnSelectAllAnimaisClick()
{
    // Rows are ticked only when the list is open; the counters are refreshed either way.
    if (tbListaAnimais->Active())
        GridAnimais->SelectAll();
    Contadores();
}

void TfrmListaAnimaisInventario::btnClearSelectionAnimaisClick()
{
    GridAnimais->ClearTicks();
    Contadores();
}

void TfrmListaAnimaisInventario::cbSequenciaChange()
{
    // Changing the order clears the ticks. The sort is applied to the open dataset and the cursor
    // returns to the first row.
    btnClearSelectionAnimaisClick();
    tbListaAnimais->SetSortedFields(cbSequencia->currentIndex() == 1 ? QStringLiteral("numero_animal")
                                                                      : QStringLiteral("sequencia"));
    tbListaAnimais->First();
}

TArrInteger TfrmListaAnimaisInventario::Coletar()
{
    // A closed or empty list returns no ids and shows no message. The error appears only when rows
    // exist but none is ticked, and callers treat an empty result as a stop.
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return {};
    const TArrInteger ids = GridAnimais->TickedKeys();
    if (ids.isEmpty())
        Dialogs::Error(QStringLiteral("Nenhum registro foi selecionado."));
    return ids;
}

void TfrmListaAnimaisInventario::btnExcluirAnimalClick()
{
    const TArrInteger ids = Coletar();
    if (ids.isEmpty())
        return;
    // Keyboard focus is taken from whichever widget holds it before the confirmation dialog opens.
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir os animais selecionados?")))
        return;
    QString falha;
    // Any exception from the delete is caught and kept as text. The ticks are then cleared and the
    // grid reloaded even when the delete fails, and the error appears only after the grid shows
    // the remaining rows.
    try {
        ExcluirRegistrosInventario(TTabelaInventario::Animais, ids);
    } catch (...) {
        falha = MensagemDaFalha(std::current_exception());
    }
    GridAnimais->ClearTicks();
    AtualizarGrade();
    if (!falha.isEmpty())
        Dialogs::Error(falha);
}

void TfrmListaAnimaisInventario::btnAlterarSelecionadosClick()
{
    const TArrInteger ids = Coletar();
    if (ids.isEmpty())
        return;
    {
        // The ticked ids are copied in before ShowModal. The grid reloads after the dialog is
        // destroyed, whether it ended with Gravar or Cancelar.
        TfrmAlterarSelecionadosInventario frm(this);
        frm.Animais = ids;
        frm.ShowModal();
    }
    AtualizarGrade();
}

// ---------------------------------------------------------------- bulk change

TfrmAlterarSelecionadosInventario::TfrmAlterarSelecionadosInventario(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAlterarSelecionadosInventario"));
    setWindowTitle(QStringLiteral("Alterar Animais Selecionados"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    chkRaca = CriarControle<QCheckBox>(this, "chkRaca", QStringLiteral("Raça"));
    chkCategoriaPartos = CriarControle<QCheckBox>(this, "chkCategoriaPartos", QStringLiteral("Categoria de Partos"));
    chkCategoriaAnimal = CriarControle<QCheckBox>(this, "chkCategoriaAnimal", QStringLiteral("Categoria do Animal"));
    chkTipoAnimal = CriarControle<QCheckBox>(this, "chkTipoAnimal", QStringLiteral("Tipo do Animal"));
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto = CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    cbCategoriaAnimal = CriarLookup(this, "cbCategoriaAnimal", dmInventario->tbComboCategoriaAnimal,
                                    QStringLiteral("nome_categoria_animal"));
    cbTipoAnimal = CriarLookup(this, "cbTipoAnimal", dmInventario->tbComboTipoAnimal, QStringLiteral("nome_tipo_animal"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    // Each pair gets its own column i, with the check box in row 0 and its lookup below it in row
    // 1.
    auto *grade = new QGridLayout;
    const QList<QPair<QCheckBox *, DbLookupCombo *>> pares = {
        {chkRaca, cbRacas}, {chkCategoriaPartos, cbCategoriasParto}, {chkCategoriaAnimal, cbCategoriaAnimal},
        {chkTipoAnimal, cbTipoAnimal}};
    for (int i = 0; i < pares.size(); ++i) {
        auto [chk, cb] = pares[i];
        // Lookups start disabled. Ticking a box enables its lookup; unticking disables the lookup
        // and clears its value, so ticking again starts with no choice.
        cb->setEnabled(false);
        grade->addWidget(chk, 0, i);
        grade->addWidget(cb, 1, i);
        ConnectGuarded(chk, &QCheckBox::toggled, this, [cb](bool ligado) {
            cb->setEnabled(ligado);
            if (!ligado)
                cb->ClearValue();
        });
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addStretch(1);
    lay->addLayout(botoes);
    resize(1020, 295);
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { SetModalResult(mrCancel); });
}

// The four lookup datasets belong to the shared data modules dmCombos and dmInventario, not to
// this form. FormShow and FormClose walk this same list.
QList<SqlDataSet *> TfrmAlterarSelecionadosInventario::Listas() const
{
    return {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto, dmInventario->tbComboCategoriaAnimal,
            dmInventario->tbComboTipoAnimal};
}

void TfrmAlterarSelecionadosInventario::FormShow()
{
    // Each list is unfiltered before it opens so every option is offered. It is opened with this
    // form as the argument, and FormClose passes the same form to Close.
    for (SqlDataSet *l : Listas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
}

void TfrmAlterarSelecionadosInventario::FormClose()
{
    for (SqlDataSet *l : Listas())
        l->Close(this);
}

void TfrmAlterarSelecionadosInventario::btnGravarClick()
{
    // A field is copied from its lookup only when its box is ticked; unticked fields keep their
    // defaults in v.
    TAlteracaoAnimaisInventario v;
    if (chkRaca->isChecked())
        v.id_raca = cbRacas->KeyValueInt();
    if (chkCategoriaPartos->isChecked())
        v.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    if (chkCategoriaAnimal->isChecked())
        v.id_categoria_animal = cbCategoriaAnimal->KeyValueInt();
    if (chkTipoAnimal->isChecked())
        v.id_tipo_animal = cbTipoAnimal->KeyValueInt();
    // If no box is ticked, the click does nothing and the dialog stays open.
    if (v.Vazia())
        return;
    // Only Exception is caught. Its message is shown and the dialog stays open, so the user can
    // retry or cancel; mrOk is set only after the change returns normally.
    try {
        AlterarAnimaisInventario(Animais, v);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}
