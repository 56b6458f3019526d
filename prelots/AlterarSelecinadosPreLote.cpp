/*
 * A dialog that sets chosen values on many animals of one pre-lot at once. The constructor builds
 * five lookup boxes fed by the shared combo tables and four check-box and radio-group pairs, and
 * lays them out in label and value rows. FormShow opens the five tables for this window, and
 * FormClose or the destructor closes them. Gravar asks for confirmation, turns the controls into
 * Registro, and runs TUpdateSelecionadosPreLote over IdsAnimais behind a busy window. Only a
 * successful write ends the dialog with mrOk; a failure shows the error and leaves it open.
 */
#include "prelots/AlterarSelecinadosPreLote.h"

#include "core/DataModuleCombos.h"
#include "platform/BusyWindow.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Shared by two groups; simNao depends on this order, with "Sim" at index 0.
const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};

// "Sim" is 1 and "Não" 0.
qint32 simNao(int item) { return item == 0 ? 1 : 0; }
// "Sim" 1, "Não" 2, "Não Avaliado" 0: the items are not in the order of the codes.
qint32 ciclicidade(int item)
{
    // Index is the item, value is the stored code: "Sim" (0) gives 1, "Não" (1) gives 2 and "Não
    // Avaliado" (2) gives 0. Callers pass only a chosen item, 0 to 2, of the three-item group.
    static const qint32 codigos[] = {1, 2, 0};
    return codigos[item];
}
} // namespace

TfrmAlterarSelecionadosPreLote::TfrmAlterarSelecionadosPreLote(const ::TipoPreLote &tipo, QWidget *parent)
    : Form(parent), TipoPreLote(tipo)
{
    setObjectName(QStringLiteral("frmAlterarSelecionadosPreLote"));
    setWindowTitle(QStringLiteral("Alterar Animais Selecionados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    cbTouros = CriarLookup(this, "cbTouros", dmCombos->tbComboTouros, QStringLiteral("nome_touro"));
    cbExperimentos =
        CriarLookup(this, "cbExperimentos", dmCombos->tbComboExperimentos, QStringLiteral("nome_experimento"));
    cbTratamentos = CriarLookup(this, "cbTratamentos", dmCombos->tbComboTratamentos, QStringLiteral("nome_tratamento"));
    for (DbLookupCombo *cb : {cbRacas, cbCategoriasParto, cbTouros, cbExperimentos, cbTratamentos})
        cb->SetEmptyText(QStringLiteral("Não Informado"));
    chkCiclicidade = CriarControle<QCheckBox>(this, "chkCiclicidade", QStringLiteral("Ciclicidade:"));
    rgCiclicidade = CriarControle<RadioGroup>(
        this, "rgCiclicidade", QString(),
        QStringList{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Não Avaliado")}, 3);
    chkPresencaBezerro = CriarControle<QCheckBox>(this, "chkPresencaBezerro", QStringLiteral("Presença de Bezerro:"));
    rgPresencaBezerro = CriarControle<RadioGroup>(this, "rgPresencaBezerro", QString(), kSimNao, 2);
    chkVacinaReprodutiva =
        CriarControle<QCheckBox>(this, "chkVacinaReprodutiva", QStringLiteral("Vacina Reprodutiva:"));
    rgVacinaReprodutiva = CriarControle<RadioGroup>(this, "rgVacinaReprodutiva", QString(), kSimNao, 2);
    chkUsoImplante = CriarControle<QCheckBox>(this, "chkUsoImplante", QStringLiteral("Uso do Implante:"));
    // The item index is the stored code itself: "Sem ID" is 0 and "1" to "5" are 1 to 5. This
    // matches uso_implante's codes, so PreencherRegistro writes ItemIndex with no mapping table.
    rgUsoImplante = CriarControle<RadioGroup>(
        this, "rgUsoImplante", QString(),
        QStringList{QStringLiteral("Sem ID"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5")},
        6);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *g = new QGridLayout;
    int linha = 0;
    // Puts the label in column 0 and the value in column 1 of the same row. Only the second add
    // advances linha, so each call fills exactly one row.
    auto par = [&](QWidget *rotulo, QWidget *valor) {
        g->addWidget(rotulo, linha, 0);
        g->addWidget(valor, linha++, 1);
    };
    par(new QLabel(QStringLiteral("Raça:"), this), cbRacas);
    par(new QLabel(QStringLiteral("Categoria de Partos:"), this), cbCategoriasParto);
    par(new QLabel(QStringLiteral("Touro:"), this), cbTouros);
    par(new QLabel(QStringLiteral("Experimento:"), this), cbExperimentos);
    par(new QLabel(QStringLiteral("Tratamento:"), this), cbTratamentos);
    par(chkCiclicidade, rgCiclicidade);
    par(chkPresencaBezerro, rgPresencaBezerro);
    par(chkVacinaReprodutiva, rgVacinaReprodutiva);
    par(chkUsoImplante, rgUsoImplante);
    // Only the value column grows when the window widens; the labels keep their natural width.
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);
    setMinimumWidth(480);

    // Each check box lets its group be chosen.
    const QList<QPair<QCheckBox *, RadioGroup *>> caixas = {{chkCiclicidade, rgCiclicidade},
                                                            {chkPresencaBezerro, rgPresencaBezerro},
                                                            {chkVacinaReprodutiva, rgVacinaReprodutiva},
                                                            {chkUsoImplante, rgUsoImplante}};
    // Every group starts disabled. Its box's toggled signal is the only thing that enables it.
    for (const auto &[chk, grupo] : caixas) {
        grupo->setEnabled(false);
        // The lambda captures a plain copy of the pointer, so the connection does not refer back
        // into the local caixas list once the constructor returns.
        RadioGroup *rg = grupo;
        ConnectGuarded(chk, &QCheckBox::toggled, this, [rg](bool marcado) { rg->setEnabled(marcado); });
    }
    // The treatment list follows the experiment.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        // Clears the chosen treatment and turns off the treatment table's filter each time the
        // experiment changes.
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    // Cancel writes nothing and closes with mrCancel.
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { SetModalResult(mrCancel); });
}

TfrmAlterarSelecionadosPreLote::~TfrmAlterarSelecionadosPreLote()
{
    // A window destroyed without closing still gives its lists back.
    fecharListas();
}

QList<SqlDataSet *> TfrmAlterarSelecionadosPreLote::listas() const
{
    // The same five tables, in the same order, that feed the five lookup boxes. FormShow opens
    // them and fecharListas closes them, both with this window as the holder.
    return {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

void TfrmAlterarSelecionadosPreLote::fecharListas()
{
    // Returns early when the combo data module is already gone, for example when the window is
    // destroyed after it.
    if (!dmCombos)
        return;
    for (SqlDataSet *l : listas())
        l->Close(this);
}

void TfrmAlterarSelecionadosPreLote::FormShow()
{
    for (SqlDataSet *l : listas()) {
        l->Open(this);
        // Starts each list unfiltered, so the treatment box shows every treatment when the window
        // opens.
        l->SetFiltered(false);
    }
}

void TfrmAlterarSelecionadosPreLote::FormClose() { fecharListas(); }

void TfrmAlterarSelecionadosPreLote::PreencherRegistro()
{
    Registro = UpdateSelecionadosPreLoteVazio;
    // The five ids are always taken from the boxes, whatever they show. Only the radio groups
    // depend on a ticked box.
    Registro.id_raca = cbRacas->KeyValueInt();
    Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    Registro.id_touro = cbTouros->KeyValueInt();
    Registro.id_experimento = cbExperimentos->KeyValueInt();
    Registro.id_tratamento = cbTratamentos->KeyValueInt();
    // A field changes only when its box is ticked and an item is chosen. A ticked box with no item
    // (ItemIndex -1) leaves the field as in the empty record.
    if (chkCiclicidade->isChecked() && rgCiclicidade->ItemIndex() >= 0)
        Registro.ciclicidade = ciclicidade(rgCiclicidade->ItemIndex());
    if (chkPresencaBezerro->isChecked() && rgPresencaBezerro->ItemIndex() >= 0)
        Registro.presenca_bezerro = simNao(rgPresencaBezerro->ItemIndex());
    if (chkVacinaReprodutiva->isChecked() && rgVacinaReprodutiva->ItemIndex() >= 0)
        Registro.vacina_reprodutiva = simNao(rgVacinaReprodutiva->ItemIndex());
    if (chkUsoImplante->isChecked() && rgUsoImplante->ItemIndex() >= 0)
        Registro.uso_implante = rgUsoImplante->ItemIndex();
}

void TfrmAlterarSelecionadosPreLote::PreencherRegistroIatf() { PreencherRegistro(); }

void TfrmAlterarSelecionadosPreLote::PreencherRegistroTetf() { PreencherRegistro(); }

void TfrmAlterarSelecionadosPreLote::btnGravarClick()
{
    // The default answer is No, so Enter alone does not start the change.
    if (Dialogs::MessageDlg(QStringLiteral("Confirma alterar os animais selecionados?"), QStringLiteral("Confirme"),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No) != Dialogs::Yes)
        return;
    PreencherRegistro();
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    // The busy window lives only inside the try block, so it is gone before either message box
    // appears.
    try {
        // No second click or key reaches the window while the animals are written.
        TBusyWindow ocupada(this);
        // The update works from the pre-lot kind given at construction and from the ids and record
        // set just above.
        TUpdateSelecionadosPreLote update(TipoPreLote);
        update.IdsAnimais = IdsAnimais;
        update.Registro = Registro;
        update.Executar();
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Dialogs::MessageDlg(QStringLiteral("Registros alterados com sucesso."), QStringLiteral("Sucesso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    // mrOk is set only after Executar returns without an exception.
    SetModalResult(mrOk);
}
