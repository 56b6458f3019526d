/*
 * Builds the three register dialogs of the inventory (headers, retiros, people) on one shared
 * base. Each subclass constructor creates its boxes and hands them to Montar, which sets the tab
 * order, the layout and a fixed size. FormShow opens the subclass's lookup data sets and, only for
 * a change (Edicao 1), calls the subclass Carregar to fill the boxes from the stored record.
 * "Gravar" runs the subclass Gravar: LerCampos copies the boxes into Registro, then GravarCom
 * calls Inserir or Alterar. An exception keeps the dialog open with an error message, success
 * closes it with mrOk, and FormClose closes the same lookups again.
 */
#include "inventory/CadastrosInventario.h"

#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// An UpperEdit capped at maximo characters, used for every name box of the three forms.
QLineEdit *nome(QWidget *parent, const char *objeto, int maximo)
{
    auto *ed = CriarControle<UpperEdit>(parent, objeto);
    ed->setMaxLength(maximo);
    return ed;
}

// A role box with the two codes 0 and 1; it starts on "0 - Não", so a new person has no role until
// one is chosen.
QComboBox *simNao(QWidget *parent, const char *objeto)
{
    auto *cb = CriarControle<QComboBox>(parent, objeto);
    cb->addItems({QStringLiteral("0 - Não"), QStringLiteral("1 - Sim")});
    cb->setCurrentIndex(0);
    return cb;
}

// A key of 0 or below, as an empty or partly filled record holds, leaves the lookup as it is
// instead of searching for a key that cannot exist.
void chaveSePositiva(DbLookupCombo *cb, qint32 chave)
{
    if (chave >= 1)
        cb->SetKeyValue(chave);
}
} // namespace

// ---------------------------------------------------------------- shared

TfrmCadastroInventario::TfrmCadastroInventario(QWidget *parent) : Form(parent)
{
    // A fixed-size dialog whose only title-bar button is close.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Inconsolata")));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    // Cancel only sets the modal result; nothing is read from the boxes and nothing is saved.
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { SetModalResult(mrCancel); });
}

void TfrmCadastroInventario::Montar(QLayout *campos, const QList<QWidget *> &ordem, int largura, int altura)
{
    // Kept so that FormShow can put the focus on the first field.
    m_ordem = ordem;
    QWidget *anterior = nullptr;
    // Chains the tab order through the fields and then the buttons: with fields A, B the order is
    // A, B, Gravar, Cancelar.
    for (QWidget *w : ordem + QList<QWidget *>{btnGravar, btnCancelar}) {
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addStretch(1);
    lay->addLayout(botoes);
    // The requested size is only ever grown to the layout's minimum, so a width or height that is
    // too small cannot clip fields.
    setFixedSize(QSize(largura, altura).expandedTo(minimumSizeHint()));
}

void TfrmCadastroInventario::FormShow()
{
    // The lookups are unfiltered and opened before Carregar, so that SetKeyValue can find the
    // stored keys; Close(this) in FormClose pairs with each Open(this).
    for (SqlDataSet *l : Listas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
    // A new record (Edicao 0) starts with empty boxes; only a change reads the row IdRegistro.
    if (Edicao == 1)
        Carregar();
    if (!m_ordem.isEmpty())
        m_ordem.first()->setFocus();
}

void TfrmCadastroInventario::FormClose()
{
    for (SqlDataSet *l : Listas())
        l->Close(this);
}

void TfrmCadastroInventario::btnGravarClick()
{
    // Gravar raises on a broken validation rule or a failing statement; the message prefix follows
    // Edicao, and the return keeps the dialog open with what was typed.
    try {
        Gravar();
    } catch (const Exception &e) {
        Dialogs::Error((Edicao == 0 ? QStringLiteral("Erro na inserção dos dados.\r\r")
                                    : QStringLiteral("Erro na alteração dos dados.\r\r"))
                       + e.Message());
        return;
    }
    // Reached only when Gravar did not raise.
    SetModalResult(mrOk);
}

// ---------------------------------------------------------------- inventories

TfrmInventariosCadastro::TfrmInventariosCadastro(QWidget *parent) : TfrmCadastroInventario(parent)
{
    setObjectName(QStringLiteral("frmInventariosCadastro"));
    setWindowTitle(QStringLiteral("Inventários"));
    // Farms and mating seasons come from dmCombos, the six people lookups from dmInventario, each
    // with a data set of its own; all of them must also appear in Listas.
    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->tbComboFazendas, QStringLiteral("nome_fazenda"));
    cbEstacoesMonta = CriarLookup(this, "cbEstacoesMonta", dmCombos->tbComboEstacoesGeral, QStringLiteral("nome_estacao"));
    edNomeInventario = nome(this, "edNomeInventario", TRecordDadosInventario::MaxNome);
    edQtdEstimada = CriarControle<DigitsEdit>(this, "edQtdEstimada");
    edQtdEstimada->setMaxLength(10);
    edQtdEstimada->setAlignment(Qt::AlignCenter);
    edDataInicial = CriarControle<DateEdit>(this, "edDataInicial");
    edDataFinal = CriarControle<DateEdit>(this, "edDataFinal");
    const QString pessoa = QStringLiteral("nome_pessoa");
    cbResponsavel = CriarLookup(this, "cbResponsavel", dmInventario->tbComboResponsavel, pessoa);
    cbColetor = CriarLookup(this, "cbColetor", dmInventario->tbComboColetor, pessoa);
    cbCapatazGeral = CriarLookup(this, "cbCapatazGeral", dmInventario->tbComboCapatazGeral, pessoa);
    cbCapatazRetiro = CriarLookup(this, "cbCapatazRetiro", dmInventario->tbComboCapatazRetiro, pessoa);
    cbCoordenador = CriarLookup(this, "cbCoordenador", dmInventario->tbComboCoordenador, pessoa);
    cbGerente = CriarLookup(this, "cbGerente", dmInventario->tbComboGerente, pessoa);
    // The text a people lookup shows while it has no person chosen.
    for (DbLookupCombo *cb : {cbResponsavel, cbColetor, cbCapatazGeral, cbCapatazRetiro, cbCoordenador, cbGerente})
        cb->SetEmptyText(QStringLiteral("Não Informado"));

    auto *campos = new QGridLayout;
    const QList<QPair<QString, QWidget *>> linhas = {
        {QStringLiteral("Fazenda:"), cbFazendas},
        {QStringLiteral("Estação:"), cbEstacoesMonta},
        {QStringLiteral("Descrição do Lote:"), edNomeInventario},
        {QStringLiteral("Qtd. Estimada:"), edQtdEstimada},
        {QStringLiteral("Data Inicial:"), edDataInicial},
        {QStringLiteral("Data Final:"), edDataFinal},
        {QStringLiteral("Responsável:"), cbResponsavel},
        {QStringLiteral("Coletor:"), cbColetor},
        {QStringLiteral("Capataz Geral:"), cbCapatazGeral},
        {QStringLiteral("Capataz Retiro:"), cbCapatazRetiro},
        {QStringLiteral("Coordenador de Pecuária:"), cbCoordenador},
        {QStringLiteral("Gerente da Fazenda:"), cbGerente}};
    // Two columns, each entry taking a label row above its field row. For example, i = 5 ("Data
    // Final:") puts the label at row 4 and the field at row 5, both in column 1.
    for (int i = 0; i < linhas.size(); ++i) {
        campos->addWidget(new QLabel(linhas[i].first, this), (i / 2) * 2, i % 2);
        campos->addWidget(linhas[i].second, (i / 2) * 2 + 1, i % 2);
    }
    // The tab order follows the list, so it runs left to right and then down, the same as the
    // grid.
    QList<QWidget *> ordem;
    for (const auto &linha : linhas)
        ordem << linha.second;
    Montar(campos, ordem, 1015, 350);
}

QList<SqlDataSet *> TfrmInventariosCadastro::Listas() const
{
    return {dmCombos->tbComboFazendas,          dmCombos->tbComboEstacoesGeral,   dmInventario->tbComboResponsavel,
            dmInventario->tbComboColetor,       dmInventario->tbComboCapatazGeral, dmInventario->tbComboCapatazRetiro,
            dmInventario->tbComboCoordenador,   dmInventario->tbComboGerente};
}

void TfrmInventariosCadastro::Carregar()
{
    // A row that cannot be found comes back as DadosInventarioVazio, whose zero keys
    // chaveSePositiva then skips.
    const TRecordDadosInventario r = TInventario().Carregar(IdRegistro);
    // Holds the stored name whole; LerCampos hands it to TextoDaCaixa so that a name longer than
    // the box survives a save when it was not edited.
    m_nomeGuardado = r.nome_inventario;
    chaveSePositiva(cbFazendas, r.id_fazenda);
    chaveSePositiva(cbEstacoesMonta, r.id_estacao_monta);
    edNomeInventario->setText(r.nome_inventario);
    edQtdEstimada->setText(QString::number(r.qtd_estimada));
    // A date whose value is 0 or below leaves its box empty.
    if (r.data_inicio.Value > 0)
        edDataInicial->SetDate(r.data_inicio);
    if (r.data_fim.Value > 0)
        edDataFinal->SetDate(r.data_fim);
    chaveSePositiva(cbResponsavel, r.id_responsavel);
    chaveSePositiva(cbColetor, r.id_coletor);
    chaveSePositiva(cbCapatazGeral, r.id_capataz_geral);
    chaveSePositiva(cbCapatazRetiro, r.id_capataz_retiro);
    chaveSePositiva(cbCoordenador, r.id_coordenador_pecuaria);
    chaveSePositiva(cbGerente, r.id_gerente_fazenda);
}

void TfrmInventariosCadastro::LerCampos()
{
    // Registro is rebuilt from the empty record on every read, so nothing from an earlier failed
    // attempt stays; the id is set only for a change, and Alterar uses it in its WHERE clause.
    Registro = DadosInventarioVazio;
    if (Edicao == 1)
        Registro.id = IdRegistro;
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_estacao_monta = cbEstacoesMonta->KeyValueInt();
    // For a new record there is no stored name to fall back on, so an empty string is passed.
    Registro.nome_inventario = TextoDaCaixa(edNomeInventario, Edicao == 1 ? m_nomeGuardado : QString());
    // An empty date box leaves the record's default date in place.
    if (!edDataInicial->Date().IsEmpty())
        Registro.data_inicio = edDataInicial->Date();
    if (!edDataFinal->Date().IsEmpty())
        Registro.data_fim = edDataFinal->Date();
    Registro.qtd_estimada = edQtdEstimada->Inteiro(QStringLiteral("Qtd. Estimada"));
    Registro.id_responsavel = cbResponsavel->KeyValueInt();
    Registro.id_coletor = cbColetor->KeyValueInt();
    Registro.id_capataz_geral = cbCapatazGeral->KeyValueInt();
    Registro.id_capataz_retiro = cbCapatazRetiro->KeyValueInt();
    Registro.id_gerente_fazenda = cbGerente->KeyValueInt();
    Registro.id_coordenador_pecuaria = cbCoordenador->KeyValueInt();
}

void TfrmInventariosCadastro::Gravar()
{
    LerCampos();
    // TInventario validates the record before it writes anything; a broken rule reaches
    // btnGravarClick as an exception.
    GravarCom<TInventario>(Registro);
}

// ---------------------------------------------------------------- retiros

TfrmRetirosInventarioCadastro::TfrmRetirosInventarioCadastro(QWidget *parent) : TfrmCadastroInventario(parent)
{
    setObjectName(QStringLiteral("frmRetirosInventarioCadastro"));
    setWindowTitle(QStringLiteral("Retiros"));
    // The box takes what a user may type; the record holds a longer stored name whole.
    edNomeRetiro = nome(this, "edNomeRetiro", 60);
    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->tbComboFazendas, QStringLiteral("nome_fazenda"));
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome:"), edNomeRetiro);
    campos->addRow(QStringLiteral("Fazenda:"), cbFazendas);
    // The retiro form tabs from the name to the farm, then to the buttons.
    Montar(campos, {edNomeRetiro, cbFazendas}, 985, 176);
}

QList<SqlDataSet *> TfrmRetirosInventarioCadastro::Listas() const { return {dmCombos->tbComboFazendas}; }

void TfrmRetirosInventarioCadastro::Carregar()
{
    // Registro keeps the loaded record; LerCampos takes the stored name from it before it resets
    // Registro.
    Registro = TRetiroInventario().Carregar(IdRegistro);
    edNomeRetiro->setText(Registro.nome_retiro);
    if (Registro.id_fazenda > 0)
        cbFazendas->SetKeyValue(Registro.id_fazenda);
}

void TfrmRetirosInventarioCadastro::LerCampos()
{
    // The stored name must be taken before the reset on the next line; the other way round it
    // would always be empty.
    const QString carregado = Edicao == 1 ? Registro.nome_retiro : QString();
    Registro = RetiroInventarioVazio;
    if (Edicao == 1)
        Registro.id = IdRegistro;
    // A stored name longer than the box is kept whole unless the user changed it.
    Registro.nome_retiro = TextoDaCaixa(edNomeRetiro, carregado);
    Registro.id_fazenda = cbFazendas->KeyValueInt();
}

void TfrmRetirosInventarioCadastro::Gravar()
{
    LerCampos();
    GravarCom<TRetiroInventario>(Registro);
}

// ---------------------------------------------------------------- people

TfrmPessoasInventarioCadastro::TfrmPessoasInventarioCadastro(QWidget *parent) : TfrmCadastroInventario(parent)
{
    setObjectName(QStringLiteral("frmPessoasInventarioCadastro"));
    setWindowTitle(QStringLiteral("Pessoas"));
    // The box is capped at the person record's own MaxNome.
    edNomePessoa = nome(this, "edNomePessoa", TRecordPessoaInventario::MaxNome);
    cbResponsavel = simNao(this, "cbResponsavel");
    cbColetor = simNao(this, "cbColetor");
    cbCapatazGeral = simNao(this, "cbCapatazGeral");
    cbCapatazRetiro = simNao(this, "cbCapatazRetiro");
    cbCoordenador = simNao(this, "cbCoordenador");
    cbGerente = simNao(this, "cbGerente");
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
    // The name spans the six columns above the six role boxes.
    campos->addWidget(edNomePessoa, 1, 0, 1, 6);
    const QList<QPair<QString, QComboBox *>> papeis = {
        {QStringLiteral("Responsável:"), cbResponsavel},     {QStringLiteral("Coletor:"), cbColetor},
        {QStringLiteral("Capataz Geral:"), cbCapatazGeral}, {QStringLiteral("Capataz Retiro:"), cbCapatazRetiro},
        {QStringLiteral("Coordenador:"), cbCoordenador},     {QStringLiteral("Gerente:"), cbGerente}};
    // Each role takes column i, with its label in row 2 and its box in row 3.
    for (int i = 0; i < papeis.size(); ++i) {
        campos->addWidget(new QLabel(papeis[i].first, this), 2, i);
        campos->addWidget(papeis[i].second, 3, i);
    }
    Montar(campos, {edNomePessoa, cbResponsavel, cbColetor, cbCapatazGeral, cbCapatazRetiro, cbCoordenador, cbGerente},
           866, 176);
}

void TfrmPessoasInventarioCadastro::Carregar()
{
    Registro = TPessoaInventario().Carregar(IdRegistro);
    // Kept for TextoDaCaixa in LerCampos, as in the inventory form.
    m_nomeGuardado = Registro.nome_pessoa;
    edNomePessoa->setText(Registro.nome_pessoa);
    const QList<QPair<QComboBox *, qint32>> flags = {
        {cbResponsavel, Registro.es_responsavel},     {cbColetor, Registro.es_coletor},
        {cbCapatazGeral, Registro.es_capataz_geral}, {cbCapatazRetiro, Registro.es_capataz_retiro},
        {cbCoordenador, Registro.es_coordenador},     {cbGerente, Registro.es_gerente}};
    // Each stored flag is shown through EscolhaCodigo::MostrarCodigo, and LerCampos reads it back
    // with EscolhaCodigo::CodigoInteiro, so the same helper pair handles both directions.
    for (const auto &[cb, flag] : flags)
        EscolhaCodigo::MostrarCodigo(cb, flag);
}

void TfrmPessoasInventarioCadastro::LerCampos()
{
    // Starts from the empty record, so the id is set only for a change.
    Registro = PessoaInventarioVazia;
    if (Edicao == 1)
        Registro.id = IdRegistro;
    Registro.nome_pessoa = TextoDaCaixa(edNomePessoa, Edicao == 1 ? m_nomeGuardado : QString());
    // Each role as the box shows it: "0 - Não", "1 - Sim", or the stored code of its own.
    Registro.es_responsavel = EscolhaCodigo::CodigoInteiro(cbResponsavel);
    Registro.es_coletor = EscolhaCodigo::CodigoInteiro(cbColetor);
    Registro.es_capataz_geral = EscolhaCodigo::CodigoInteiro(cbCapatazGeral);
    Registro.es_capataz_retiro = EscolhaCodigo::CodigoInteiro(cbCapatazRetiro);
    Registro.es_coordenador = EscolhaCodigo::CodigoInteiro(cbCoordenador);
    Registro.es_gerente = EscolhaCodigo::CodigoInteiro(cbGerente);
}

void TfrmPessoasInventarioCadastro::Gravar()
{
    LerCampos();
    // TPessoaInventario validates the name before it writes anything.
    GravarCom<TPessoaInventario>(Registro);
}
