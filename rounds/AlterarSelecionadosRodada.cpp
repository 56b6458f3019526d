/*
 * Builds the shared dialog of a bulk change to ticked animals: each optional value sits beside a
 * tick box, while the touro, técnico, experimento and tratamento lookups sit beside plain labels.
 * A derived kind's window calls Montar with the rows in its order, and its PreencherRegistro reads
 * the controls through SimNao, Item and StatusImplante, where -1 means leave the field unchanged.
 * FormShow opens the lookup lists and remembers them, and FormClose or the destructor closes that
 * remembered set once. btnGravarClick runs confirm, fill, TemAlteracao, then Executar under a busy
 * window, and it sets mrOk only after Executar returns.
 */
#include "rounds/AlterarSelecionadosRodada.h"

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
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {
// Index 0 is "Sim" and index 1 "Não", and SimNao turns those positions into 1 and 0.
const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
} // namespace

TfrmAlterarSelecionadosRodada::TfrmAlterarSelecionadosRodada(const char *nome, const char *nomeDescongelador,
                                                             const QString &rotuloDescongelador, QWidget *parent)
    : Form(parent)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(QStringLiteral("Alterar Animais Selecionados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Each lookup reads a table of dmCombos, which FormShow opens and the close paths release.
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    // Only raça and categoria pass limpar, so unticking either also clears its choice. The other
    // lookups get no tick box, and Montar shows them with their m_rotulos label instead.
    chkRaca = caixa("chkRaca", QStringLiteral("Raça"), cbRacas, true);
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    chkCategoriaPartos = caixa("chkCategoriaPartos", QStringLiteral("Categoria de Partos"), cbCategoriasParto, true);
    cbTouros = CriarLookup(this, "cbTouros", dmCombos->tbComboTouros, QStringLiteral("nome_touro"));
    cbTecnicos = CriarLookup(this, "cbTecnicos", dmCombos->tbComboTecnicos, QStringLiteral("nome_tecnico"));
    cbExperimentos =
        CriarLookup(this, "cbExperimentos", dmCombos->tbComboExperimentos, QStringLiteral("nome_experimento"));
    cbTratamentos = CriarLookup(this, "cbTratamentos", dmCombos->tbComboTratamentos, QStringLiteral("nome_tratamento"));
    m_rotulos = {{cbTouros, QStringLiteral("Touro:")},
                 {cbTecnicos, QStringLiteral("Técnico:")},
                 {cbExperimentos, QStringLiteral("Experimento:")},
                 {cbTratamentos, QStringLiteral("Tratamento:")}};
    // An unset lookup shows "Não Informado" rather than a blank.
    for (DbLookupCombo *cb : {cbRacas, cbCategoriasParto, cbTouros, cbTecnicos, cbExperimentos, cbTratamentos})
        cb->SetEmptyText(QStringLiteral("Não Informado"));

    cbStatusImplante = CriarControle<QComboBox>(this, "cbStatusImplante");
    cbStatusImplante->addItems({QStringLiteral("1 - Retirado Normalmente"), QStringLiteral("2 - Perda Antecipada"),
                                QStringLiteral("3 - Não Retirado"), QStringLiteral("0 - Desconhecido")});
    // With the first item preselected, ticking the status box alone already gives 1 from
    // StatusImplante.
    cbStatusImplante->setCurrentIndex(0);
    chkStatusImplante = caixa("chkStatusImplante", QStringLiteral("Status do Implante:"), cbStatusImplante);
    // The radio group and tick box names are built from nomeDescongelador, so a name N gives rgN
    // and chkN, while the label comes from the caller.
    const QString rg = QStringLiteral("rg") + QLatin1String(nomeDescongelador);
    rgDescongelador = named(new RadioGroup(QString(), kSimNao, 2, this), rg);
    const QString chk = QStringLiteral("chk") + QLatin1String(nomeDescongelador);
    // The Latin-1 copy is a temporary, so the pointer passed to caixa lives only until this
    // statement ends.
    chkDescongelador = caixa(chk.toLatin1().constData(), rotuloDescongelador, rgDescongelador);
    rgPresencaBezerro = CriarControle<RadioGroup>(this, "rgPresencaBezerro", QString(), kSimNao, 2);
    chkPresencaBezerro = caixa("chkPresencaBezerro", QStringLiteral("Presença de Bezerro:"), rgPresencaBezerro);
    rgVacinaReprodutiva = CriarControle<RadioGroup>(this, "rgVacinaReprodutiva", QString(), kSimNao, 2);
    chkVacinaReprodutiva = caixa("chkVacinaReprodutiva", QStringLiteral("Vacina Reprodutiva:"), rgVacinaReprodutiva);
    rgUsoImplante = CriarControle<RadioGroup>(
        this, "rgUsoImplante", QString(),
        QStringList{QStringLiteral("Sem ID"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5")},
        6);
    chkUsoImplante = caixa("chkUsoImplante", QStringLiteral("Uso do Implante:"), rgUsoImplante);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    // The treatment list follows the experiment.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        // A chosen treatment may not belong to the new experiment, so it is dropped and the
        // treatment table is shown unfiltered again.
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmAlterarSelecionadosRodada::~TfrmAlterarSelecionadosRodada()
{
    // A window destroyed without closing still gives its lists back.
    fecharListas();
}

QCheckBox *TfrmAlterarSelecionadosRodada::caixa(const char *nome, const QString &rotulo, QWidget *valor, bool limpar)
{
    // The box takes focus only by click, so tabbing passes it by. Its value control starts
    // disabled and follows the tick state.
    auto *chk = CriarControle<QCheckBox>(this, nome, rotulo);
    chk->setFocusPolicy(Qt::ClickFocus);
    valor->setEnabled(false);
    ConnectGuarded(chk, &QCheckBox::toggled, this, [valor](bool marcado) { valor->setEnabled(marcado); });
    // The clearing slot is connected only for lookups, so limpar on any other kind of control has
    // no effect.
    if (limpar)
        if (auto *cb = qobject_cast<DbLookupCombo *>(valor))
            ConnectGuarded(chk, &QCheckBox::toggled, this, [cb](bool marcado) {
                if (!marcado)
                    cb->ClearValue();
            });
    // m_caixas lets Montar put this box, rather than a label, in front of the value.
    m_caixas.insert(valor, chk);
    return chk;
}

void TfrmAlterarSelecionadosRodada::Montar(const QList<QWidget *> &valores)
{
    // Column 0 holds the tick box or label and column 1 the value, which takes all the extra
    // width.
    auto *g = new QGridLayout;
    int linha = 0;
    for (QWidget *valor : valores) {
        // A value with neither a tick box nor an m_rotulos entry gets a label with empty text.
        if (QCheckBox *chk = m_caixas.value(valor))
            g->addWidget(chk, linha, 0);
        else
            g->addWidget(new QLabel(m_rotulos.value(valor), this), linha, 0);
        g->addWidget(valor, linha++, 1);
    }
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);
    setMinimumWidth(520);
}

QList<SqlDataSet *> TfrmAlterarSelecionadosRodada::listas() const
{
    // These six tables back the lookups built in the constructor, and a kind overrides this to
    // open others.
    return {dmCombos->tbComboRacas,   dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboTecnicos, dmCombos->tbComboExperimentos,   dmCombos->tbComboTratamentos};
}

void TfrmAlterarSelecionadosRodada::fecharListas()
{
    // When dmCombos no longer exists, nothing is closed and m_abertas is kept.
    if (!dmCombos)
        return;
    // std::exchange empties m_abertas before the loop, so FormClose followed by the destructor
    // closes each list once.
    for (SqlDataSet *l : std::exchange(m_abertas, {}))
        l->Close(this);
}

void TfrmAlterarSelecionadosRodada::FormShow()
{
    // Kept: the destructor cannot ask the kind's window which lists it opened.
    m_abertas = listas();
    // Each list is opened with this window as opener, the same argument fecharListas gives Close,
    // and is shown unfiltered.
    for (SqlDataSet *l : m_abertas) {
        l->Open(this);
        l->SetFiltered(false);
    }
    dmCombos->tbComboTouros->First();
    dmCombos->tbComboExperimentos->First();
    btnCancelar->setFocus();
}

void TfrmAlterarSelecionadosRodada::FormClose() { fecharListas(); }

qint32 TfrmAlterarSelecionadosRodada::SimNao(const QCheckBox *chk, const RadioGroup *rg)
{
    // Unticked, or ticked with no item chosen, both mean unchanged. Example: ticked with "Não" at
    // index 1 gives 0.
    if (!chk->isChecked() || rg->ItemIndex() < 0)
        return -1;
    return rg->ItemIndex() == 0 ? 1 : 0;
}

qint32 TfrmAlterarSelecionadosRodada::Item(const QCheckBox *chk, const RadioGroup *rg)
{
    // The raw index is the value: for rgUsoImplante, "Sem ID" gives 0 and "3" gives 3.
    return chk->isChecked() && rg->ItemIndex() >= 0 ? rg->ItemIndex() : -1;
}

qint32 TfrmAlterarSelecionadosRodada::StatusImplante() const
{
    if (!chkStatusImplante->isChecked() || cbStatusImplante->currentIndex() < 0)
        return -1;
    // The code is the item's first character, not its index: "0 - Desconhecido" sits at index 3
    // yet gives 0, and "2 - Perda Antecipada" gives 2.
    return cbStatusImplante->currentText().left(1).toInt();
}

void TfrmAlterarSelecionadosRodada::btnGravarClick()
{
    // Any answer but Yes, including closing the question, leaves the dialog open with nothing
    // done. No is the default button.
    if (Dialogs::MessageDlg(QStringLiteral("Confirma alterar os animais selecionados?"), QStringLiteral("Confirme"),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No) != Dialogs::Yes)
        return;
    PreencherRegistro();
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    // Nothing chosen is no change: saying it was saved would hide the forgotten choice.
    if (!TemAlteracao()) {
        Dialogs::MessageDlg(QStringLiteral("Nenhuma alteração foi informada."), QStringLiteral("Aviso"),
                            Dialogs::Icon::Warning, Dialogs::Ok);
        return;
    }
    // Only Exception is caught here. Its message follows the error text after two line breaks, and
    // the dialog stays open for another try.
    try {
        // No second click or key reaches the window while the animals are written.
        TBusyWindow ocupada(this);
        Executar();
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Dialogs::MessageDlg(QStringLiteral("Registros alterados com sucesso."), QStringLiteral("Sucesso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    SetModalResult(mrOk);
}

void TfrmAlterarSelecionadosRodada::btnCancelarClick() { SetModalResult(mrCancel); }
