#include "iatf/rounds/AlterarSelecionadosIatf.h"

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

namespace {
const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};

QComboBox *lista(QWidget *parent, const char *nome, const QStringList &itens, int escolhido)
{
    auto *cb = CriarControle<QComboBox>(parent, nome);
    cb->addItems(itens);
    cb->setCurrentIndex(escolhido);
    return cb;
}

// "Sim" is 1 and "Não" 0; nothing chosen leaves the field unchanged.
qint32 simNao(const RadioGroup *rg) { return rg->ItemIndex() < 0 ? -1 : (rg->ItemIndex() == 0 ? 1 : 0); }
} // namespace

TfrmAlterarSelecionadosIatf::TfrmAlterarSelecionadosIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAlterarSelecionadosIatf"));
    setWindowTitle(QStringLiteral("Alterar Animais Selecionados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    chkRaca = CriarControle<QCheckBox>(this, "chkRaca", QStringLiteral("Raça"));
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    chkCategoriaPartos = CriarControle<QCheckBox>(this, "chkCategoriaPartos", QStringLiteral("Categoria de Partos"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    cbTouros = CriarLookup(this, "cbTouros", dmCombos->tbComboTouros, QStringLiteral("nome_touro"));
    chkPartidasTouro = CriarControle<QCheckBox>(this, "chkPartidasTouro", QStringLiteral("Partida:"));
    cbPartidasTouro = CriarLookup(this, "cbPartidasTouro", dmCombos->tbComboPartidas, QStringLiteral("partida"),
                                  QStringLiteral("partida"), QString());
    cbInseminadores =
        CriarLookup(this, "cbInseminadores", dmCombos->tbComboInseminadores, QStringLiteral("nome_inseminador"));
    cbTecnicos = CriarLookup(this, "cbTecnicos", dmCombos->tbComboTecnicos, QStringLiteral("nome_tecnico"));
    cbExperimentos =
        CriarLookup(this, "cbExperimentos", dmCombos->tbComboExperimentos, QStringLiteral("nome_experimento"));
    cbTratamentos = CriarLookup(this, "cbTratamentos", dmCombos->tbComboTratamentos, QStringLiteral("nome_tratamento"));
    for (DbLookupCombo *cb : {cbRacas, cbCategoriasParto, cbTouros, cbPartidasTouro, cbInseminadores, cbTecnicos,
                              cbExperimentos, cbTratamentos})
        cb->SetEmptyText(QStringLiteral("Não Informado"));

    chkStatusImplante = CriarControle<QCheckBox>(this, "chkStatusImplante", QStringLiteral("Status do Implante:"));
    cbStatusImplante = lista(this, "cbStatusImplante",
                             {QStringLiteral("1 - Retirado Normalmente"), QStringLiteral("2 - Perda Antecipada"),
                              QStringLiteral("3 - Não Retirado"), QStringLiteral("0 - Desconhecido")},
                             0);
    chkCiclicidade = CriarControle<QCheckBox>(this, "chkCiclicidade", QStringLiteral("Ciclicidade:"));
    cbCiclicidade = lista(this, "cbCiclicidade",
                          {QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")}, -1);
    chkTipoSaidaBrete = CriarControle<QCheckBox>(this, "chkTipoSaidaBrete", QStringLiteral("Tipo Saída Brete"));
    cbTipoSaidaBrete = lista(this, "cbTipoSaidaBrete",
                             {QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Andando"),
                              QStringLiteral("2 - Marchando"), QStringLiteral("3 - Correndo")},
                             -1);
    chkDescongeladorSemen =
        CriarControle<QCheckBox>(this, "chkDescongeladorSemen", QStringLiteral("Descongelador Sêmen"));
    rgDescongeladorSemen = CriarControle<RadioGroup>(this, "rgDescongeladorSemen", QString(), kSimNao, 2);
    chkPresencaBezerro = CriarControle<QCheckBox>(this, "chkPresencaBezerro", QStringLiteral("Presença de Bezerro:"));
    rgPresencaBezerro = CriarControle<RadioGroup>(this, "rgPresencaBezerro", QString(), kSimNao, 2);
    chkVacinaReprodutiva =
        CriarControle<QCheckBox>(this, "chkVacinaReprodutiva", QStringLiteral("Vacina Reprodutiva:"));
    rgVacinaReprodutiva = CriarControle<RadioGroup>(this, "rgVacinaReprodutiva", QString(), kSimNao, 2);
    chkUsoImplante = CriarControle<QCheckBox>(this, "chkUsoImplante", QStringLiteral("Uso do Implante:"));
    rgUsoImplante = CriarControle<RadioGroup>(
        this, "rgUsoImplante", QString(),
        QStringList{QStringLiteral("Sem ID"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5")},
        6);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *g = new QGridLayout;
    int linha = 0;
    auto comCaixa = [&](QCheckBox *chk, QWidget *valor) {
        g->addWidget(chk, linha, 0);
        g->addWidget(valor, linha++, 1);
    };
    auto comRotulo = [&](const QString &rotulo, QWidget *valor) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(valor, linha++, 1);
    };
    comCaixa(chkRaca, cbRacas);
    comCaixa(chkCategoriaPartos, cbCategoriasParto);
    comRotulo(QStringLiteral("Touro:"), cbTouros);
    comCaixa(chkPartidasTouro, cbPartidasTouro);
    comRotulo(QStringLiteral("Inseminador:"), cbInseminadores);
    comRotulo(QStringLiteral("Técnico:"), cbTecnicos);
    comRotulo(QStringLiteral("Experimento:"), cbExperimentos);
    comRotulo(QStringLiteral("Tratamento:"), cbTratamentos);
    comCaixa(chkStatusImplante, cbStatusImplante);
    comCaixa(chkCiclicidade, cbCiclicidade);
    comCaixa(chkTipoSaidaBrete, cbTipoSaidaBrete);
    comCaixa(chkDescongeladorSemen, rgDescongeladorSemen);
    comCaixa(chkPresencaBezerro, rgPresencaBezerro);
    comCaixa(chkVacinaReprodutiva, rgVacinaReprodutiva);
    comCaixa(chkUsoImplante, rgUsoImplante);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(botoes);
    setMinimumWidth(520);

    // Each check box lets its value be chosen; unchecking breed, category or batch
    // also forgets the choice.
    const QList<QPair<QCheckBox *, QWidget *>> caixas = {
        {chkRaca, cbRacas},
        {chkCategoriaPartos, cbCategoriasParto},
        {chkPartidasTouro, cbPartidasTouro},
        {chkStatusImplante, cbStatusImplante},
        {chkCiclicidade, cbCiclicidade},
        {chkTipoSaidaBrete, cbTipoSaidaBrete},
        {chkDescongeladorSemen, rgDescongeladorSemen},
        {chkPresencaBezerro, rgPresencaBezerro},
        {chkVacinaReprodutiva, rgVacinaReprodutiva},
        {chkUsoImplante, rgUsoImplante},
    };
    for (const auto &[chk, valor] : caixas) {
        valor->setEnabled(false);
        QWidget *controle = valor;
        ConnectGuarded(chk, &QCheckBox::toggled, this, [controle](bool marcado) { controle->setEnabled(marcado); });
    }
    for (DbLookupCombo *cb : {cbRacas, cbCategoriasParto, cbPartidasTouro}) {
        QCheckBox *chk = cb == cbRacas ? chkRaca : cb == cbCategoriasParto ? chkCategoriaPartos : chkPartidasTouro;
        ConnectGuarded(chk, &QCheckBox::toggled, this, [cb](bool marcado) {
            if (!marcado)
                cb->ClearValue();
        });
    }
    // The batch list follows the bull, the treatment list the experiment.
    ConnectGuarded(cbTouros, &DbLookupCombo::Change, this, [this] {
        cbPartidasTouro->ClearValue();
        dmCombos->tbComboPartidas->SetFiltered(false);
    });
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmAlterarSelecionadosIatf::~TfrmAlterarSelecionadosIatf()
{
    // A window destroyed without closing still gives its lists back.
    fecharListas();
}

QList<SqlDataSet *> TfrmAlterarSelecionadosIatf::listas() const
{
    return {dmCombos->tbComboRacas,         dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboPartidas,      dmCombos->tbComboInseminadores,   dmCombos->tbComboTecnicos,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

void TfrmAlterarSelecionadosIatf::fecharListas()
{
    if (!dmCombos)
        return;
    for (SqlDataSet *l : listas())
        l->Close(this);
}

void TfrmAlterarSelecionadosIatf::FormShow()
{
    for (SqlDataSet *l : listas()) {
        l->Open(this);
        l->SetFiltered(false);
    }
    dmCombos->tbComboTouros->First();
    dmCombos->tbComboExperimentos->First();
    chkRaca->setFocus();
}

void TfrmAlterarSelecionadosIatf::FormClose() { fecharListas(); }

void TfrmAlterarSelecionadosIatf::PreencherRegistro()
{
    Registro = UpdateSelecionadosIatfVazio;
    if (chkRaca->isChecked())
        Registro.id_raca = cbRacas->KeyValueInt();
    if (chkCategoriaPartos->isChecked())
        Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    Registro.id_touro = cbTouros->KeyValueInt();
    Registro.id_inseminador = cbInseminadores->KeyValueInt();
    Registro.id_tecnico = cbTecnicos->KeyValueInt();
    Registro.id_experimento = cbExperimentos->KeyValueInt();
    Registro.id_tratamento = cbTratamentos->KeyValueInt();
    if (chkPartidasTouro->isChecked() && cbPartidasTouro->HasValue())
        Registro.partida_touro = cbPartidasTouro->DisplayValue().trimmed().left(20);
    if (chkStatusImplante->isChecked() && cbStatusImplante->currentIndex() >= 0)
        Registro.status_implante = cbStatusImplante->currentText().left(1).toInt();
    if (chkCiclicidade->isChecked() && cbCiclicidade->currentIndex() >= 0)
        Registro.ciclicidade = cbCiclicidade->currentIndex();
    if (chkTipoSaidaBrete->isChecked() && cbTipoSaidaBrete->currentIndex() >= 0)
        Registro.tipo_saida_brete = cbTipoSaidaBrete->currentIndex();
    if (chkDescongeladorSemen->isChecked())
        Registro.descongelador_semen = simNao(rgDescongeladorSemen);
    if (chkPresencaBezerro->isChecked())
        Registro.presenca_bezerro = simNao(rgPresencaBezerro);
    if (chkVacinaReprodutiva->isChecked())
        Registro.vacina_reprodutiva = simNao(rgVacinaReprodutiva);
    if (chkUsoImplante->isChecked() && rgUsoImplante->ItemIndex() >= 0)
        Registro.uso_implante = rgUsoImplante->ItemIndex();
}

void TfrmAlterarSelecionadosIatf::btnGravarClick()
{
    if (Dialogs::MessageDlg(QStringLiteral("Confirma alterar os animais selecionados?"), QStringLiteral("Confirme"),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No) != Dialogs::Yes)
        return;
    PreencherRegistro();
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    try {
        // No second click or key reaches the window while the animals are written.
        TBusyWindow ocupada(this);
        TUpdateSelecionadosIatf update;
        update.IdsAnimais = IdsAnimais;
        update.TipoIatf = TipoIatf;
        update.Registro = Registro;
        update.Executar();
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Dialogs::MessageDlg(QStringLiteral("Registros alterados com sucesso."), QStringLiteral("Sucesso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    SetModalResult(mrOk);
}

void TfrmAlterarSelecionadosIatf::btnCancelarClick() { SetModalResult(mrCancel); }
