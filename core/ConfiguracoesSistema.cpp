/*
 * Builds and runs the settings dialog: switches, a breeding-season lookup and the partner's data
 * on four tabs, filled from and saved through TConfiguracaoSistema. FormShow opens the shared
 * season table, selects the first tab and loads every record into the widgets; FormClose closes
 * that table again. Gravar copies every widget into the member records, trimmed and cut to length,
 * writes the four sections and sets mrOk only if no Exception arose. Cancelar sets mrCancel and
 * writes nothing.
 */
#include "core/ConfiguracoesSistema.h"

#include "core/DataModuleCombos.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Makes a line edit whose maximum length matches the record field, so typed text already fits what
// is stored; centred is used for the short code and phone fields.
QLineEdit *makeEdit(QWidget *parent, const char *name, int maxLength, bool centred = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Creates a tab page and adds it at the end, so tabs appear in call order, not in the order of
// their TabSheet numbers.
QWidget *makePage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, caption);
    return page;
}

// The text as it is stored: without surrounding blanks and within the field's length.
QString fieldText(const QLineEdit *edit, int length) { return LeftChars(edit->text().trimmed(), length); }
} // namespace

QString LowerAsciiLetters(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

TfrmConfiguracoesSistema::TfrmConfiguracoesSistema(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConfiguracoesSistema"));
    setWindowTitle(QStringLiteral("Configurações"));
    // With CustomizeWindowHint only the listed hints apply: a title bar with system menu and close
    // button, and no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs appear on screen as Diagnósticos, Inventários, Preferências, Parceiro; FormShow
    // selects TabSheet2, the first one.
    TabSheet2 = makePage(PageControl1, "TabSheet2", QStringLiteral("Diagnósticos"));
    TabSheet4 = makePage(PageControl1, "TabSheet4", QStringLiteral("Inventários"));
    TabSheet3 = makePage(PageControl1, "TabSheet3", QStringLiteral("Preferências do Usuário"));
    TabSheet1 = makePage(PageControl1, "TabSheet1", QStringLiteral("Dados do Parceiro"));

    // Diagnósticos
    chkAbrirAnimaisSemOrigem = makeCheck(
        TabSheet2, "chkAbrirAnimaisSemOrigem",
        QStringLiteral("Abrir cadastro de animais sem origem p/ animais não localizados no DG."));
    gbDiagnosticos = new QGroupBox(QStringLiteral("Upload dos Diagnósticos:"), TabSheet2);
    gbDiagnosticos->setObjectName(QStringLiteral("gbDiagnosticos"));
    chkConsiderarDgAnterior = makeCheck(
        gbDiagnosticos, "chkConsiderarDgAnterior",
        QStringLiteral("Considerar DG anterior para animais não diagnosticados(DG2, DG3 e DG4)"));
    (new QVBoxLayout(gbDiagnosticos))->addWidget(chkConsiderarDgAnterior);
    auto *diagnosticos = new QVBoxLayout(TabSheet2);
    diagnosticos->addWidget(chkAbrirAnimaisSemOrigem);
    diagnosticos->addWidget(gbDiagnosticos);
    diagnosticos->addStretch(1);

    // Inventários
    chkInventarioDg = makeCheck(TabSheet4, "chkInventarioDg", QStringLiteral("Abrir inventário no DG"));
    chkInventarioIatf = makeCheck(TabSheet4, "chkInventarioIatf", QStringLiteral("Abrir inventário na IATF"));
    auto *inventarios = new QVBoxLayout(TabSheet4);
    inventarios->addWidget(chkInventarioDg);
    inventarios->addWidget(chkInventarioIatf);
    inventarios->addStretch(1);

    // Preferências do Usuário
    gbEstacaoMonta = new QGroupBox(QStringLiteral("Estação de Monta:"), TabSheet3);
    gbEstacaoMonta->setObjectName(QStringLiteral("gbEstacaoMonta"));
    // The season list lives in the lookup data module made at start-up.
    if (!dmCombos)
        Raise(QStringLiteral("As listas de consulta (dmCombos) não foram criadas."));
    // The dmCombos check above stops construction before the combo is bound, because SetLookup
    // reads dmCombos' season data source.
    cbEstacoesMonta = new DbLookupCombo(gbEstacaoMonta);
    cbEstacoesMonta->setObjectName(QStringLiteral("cbEstacoesMonta"));
    cbEstacoesMonta->SetLookup(dmCombos->dsComboEstacoesGeral, QStringLiteral("id"), QStringLiteral("nome_estacao"));
    cbEstacoesMonta->SetEmptyValue(QStringLiteral("0"));
    (new QVBoxLayout(gbEstacaoMonta))->addWidget(cbEstacoesMonta);
    auto *preferencias = new QVBoxLayout(TabSheet3);
    preferencias->addWidget(gbEstacaoMonta);
    preferencias->addStretch(1);

    // Dados do Parceiro
    edNomeParceiro = makeEdit(TabSheet1, "edNomeParceiro", TRecordParceiro::LenNome);
    edRazaoParceiro = makeEdit(TabSheet1, "edRazaoParceiro", TRecordParceiro::LenRazaoSocial);
    auto *endereco = new QGroupBox(QStringLiteral("Endereço:"), TabSheet1);
    endereco->setObjectName(QStringLiteral("gbEndereco"));
    edLogradouroParceiro = makeEdit(endereco, "edLogradouroParceiro", TRecordParceiro::LenLogradouro);
    edBairroParceiro = makeEdit(endereco, "edBairroParceiro", TRecordParceiro::LenBairro);
    edCidadeParceiro = makeEdit(endereco, "edCidadeParceiro", TRecordParceiro::LenCidade);
    edUfParceiro = makeEdit(endereco, "edUfParceiro", TRecordParceiro::LenUf, true);
    edCepParceiro = makeEdit(endereco, "edCepParceiro", TRecordParceiro::LenCep, true);
    edFone1Parceiro = makeEdit(TabSheet1, "edFone1Parceiro", TRecordParceiro::LenFone1, true);
    edFone2Parceiro = makeEdit(TabSheet1, "edFone2Parceiro", TRecordParceiro::LenFone2, true);
    edEmailParceiro = makeEdit(TabSheet1, "edEmailParceiro", TRecordParceiro::LenEmail);
    // Width caps for the two-letter UF field and the CEP field, whose maximum lengths are 2 and
    // 10.
    edUfParceiro->setMaximumWidth(50);
    edCepParceiro->setMaximumWidth(110);

    auto *enderecoLayout = new QFormLayout(endereco);
    enderecoLayout->addRow(QStringLiteral("Logradouro:"), edLogradouroParceiro);
    enderecoLayout->addRow(QStringLiteral("Bairro:"), edBairroParceiro);
    enderecoLayout->addRow(QStringLiteral("Cidade:"), edCidadeParceiro);
    auto *ufCep = new QHBoxLayout;
    ufCep->addWidget(edUfParceiro);
    ufCep->addSpacing(12);
    ufCep->addWidget(new QLabel(QStringLiteral("Cep:"), endereco));
    ufCep->addWidget(edCepParceiro);
    ufCep->addStretch(1);
    // UF and CEP share one form row through a nested horizontal layout.
    enderecoLayout->addRow(QStringLiteral("UF:"), ufCep);

    auto *parceiro = new QFormLayout(TabSheet1);
    parceiro->addRow(QStringLiteral("Nome Fantasia:"), edNomeParceiro);
    parceiro->addRow(QStringLiteral("Razão Social:"), edRazaoParceiro);
    parceiro->addRow(endereco);
    auto *fones = new QHBoxLayout;
    fones->addWidget(edFone1Parceiro);
    fones->addSpacing(12);
    fones->addWidget(new QLabel(QStringLiteral("Fone 2:"), TabSheet1));
    fones->addWidget(edFone2Parceiro);
    parceiro->addRow(QStringLiteral("Fone 1:"), fones);
    parceiro->addRow(QStringLiteral("Email:"), edEmailParceiro);

    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Neither button becomes a default button, whether at start or when it gets focus.
    for (QPushButton *b : {btnGravar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // With a fixed size constraint the window takes the layout's size hint and cannot be resized;
    // the 560 minimum width sets the width of the tab area.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1->setMinimumWidth(560);
}

TfrmConfiguracoesSistema::~TfrmConfiguracoesSistema() = default;

void TfrmConfiguracoesSistema::FormShow()
{
    // The table is opened with this form as owner, paired with Close(this) in FormClose, and is
    // unfiltered before CarregarConfiguracoes proposes the saved season to the combo.
    dmCombos->tbComboEstacoesGeral->Open(this);
    dmCombos->tbComboEstacoesGeral->SetFiltered(false);
    PageControl1->setCurrentWidget(TabSheet2);
    CarregarConfiguracoes();
}

// Closes the season table opened in FormShow, passing the same owner argument.
void TfrmConfiguracoesSistema::FormClose() { dmCombos->tbComboEstacoesGeral->Close(this); }

void TfrmConfiguracoesSistema::CarregarConfiguracoes()
{
    // FConfiguracao lives only for this load. It is reset on success, and the catch-all resets it
    // before any exception is rethrown, so it is null again once the call ends.
    FConfiguracao = std::make_unique<TConfiguracaoSistema>();
    try {
        FParceiro = FConfiguracao->CarregarParceiro();
        FDiagnostico = FConfiguracao->CarregarDiagnostico();
        FIdEstacaoMonta = FConfiguracao->CarregarPreferenciasUsuario();
        FInventarios = FConfiguracao->CarregarInventarios();
    } catch (...) {
        FConfiguracao.reset();
        throw;
    }
    FConfiguracao.reset();

    // A switch the file holds as another number shows it, and keeps it until clicked.
    EscolhaCodigo::MostrarCodigo(chkConsiderarDgAnterior, FDiagnostico.ConsiderarDgAnterior);
    EscolhaCodigo::MostrarCodigo(chkAbrirAnimaisSemOrigem, FDiagnostico.AbrirAnimaisSemOrigem);
    EscolhaCodigo::MostrarCodigo(chkInventarioDg, FInventarios.InventarioDg);
    EscolhaCodigo::MostrarCodigo(chkInventarioIatf, FInventarios.InventarioIatf);

    // The default -1, or a season the list no longer holds, is no preference.
    cbEstacoesMonta->ProposeKeyValue(FIdEstacaoMonta);

    // Text is shown as loaded; trimming and case changes happen only when saving, in LerParceiro.
    edNomeParceiro->setText(FParceiro.Nome);
    edRazaoParceiro->setText(FParceiro.RazaoSocial);
    edLogradouroParceiro->setText(FParceiro.Logradouro);
    edBairroParceiro->setText(FParceiro.Bairro);
    edCidadeParceiro->setText(FParceiro.Cidade);
    edUfParceiro->setText(FParceiro.Uf);
    edCepParceiro->setText(FParceiro.Cep);
    edFone1Parceiro->setText(FParceiro.Fone1);
    edFone2Parceiro->setText(FParceiro.Fone2);
    edEmailParceiro->setText(FParceiro.Email);
}

void TfrmConfiguracoesSistema::LerParceiro()
{
    // Each value is trimmed of surrounding blanks and then cut to its record length, so "  Fazenda
    // " is stored as "Fazenda".
    FParceiro.Nome = fieldText(edNomeParceiro, TRecordParceiro::LenNome);
    FParceiro.RazaoSocial = fieldText(edRazaoParceiro, TRecordParceiro::LenRazaoSocial);
    FParceiro.Logradouro = fieldText(edLogradouroParceiro, TRecordParceiro::LenLogradouro);
    FParceiro.Bairro = fieldText(edBairroParceiro, TRecordParceiro::LenBairro);
    FParceiro.Cidade = fieldText(edCidadeParceiro, TRecordParceiro::LenCidade);
    FParceiro.Uf = fieldText(edUfParceiro, TRecordParceiro::LenUf);
    FParceiro.Cep = fieldText(edCepParceiro, TRecordParceiro::LenCep);
    FParceiro.Fone1 = fieldText(edFone1Parceiro, TRecordParceiro::LenFone1);
    FParceiro.Fone2 = fieldText(edFone2Parceiro, TRecordParceiro::LenFone2);
    // Only the e-mail is lower-cased, and only its A to Z letters.
    FParceiro.Email = LowerAsciiLetters(fieldText(edEmailParceiro, TRecordParceiro::LenEmail));
}

void TfrmConfiguracoesSistema::LerDiagnostico()
{
    // CodigoEscolhido gives the switch as text, and QString::toInt turns text that is not a number
    // into 0.
    FDiagnostico.ConsiderarDgAnterior = EscolhaCodigo::CodigoEscolhido(chkConsiderarDgAnterior).toInt();
    FDiagnostico.AbrirAnimaisSemOrigem = EscolhaCodigo::CodigoEscolhido(chkAbrirAnimaisSemOrigem).toInt();
}

void TfrmConfiguracoesSistema::LerPreferencias()
{
    // Whatever the combo holds now replaces the id loaded in CarregarConfiguracoes.
    FIdEstacaoMonta = cbEstacoesMonta->KeyValueInt();
}

void TfrmConfiguracoesSistema::LerInventarios()
{
    FInventarios.InventarioDg = EscolhaCodigo::CodigoEscolhido(chkInventarioDg).toInt();
    FInventarios.InventarioIatf = EscolhaCodigo::CodigoEscolhido(chkInventarioIatf).toInt();
}

void TfrmConfiguracoesSistema::GravarConfiguracoes()
{
    // Every widget is copied into the member records before anything is written, so all four
    // sections are saved from the same snapshot of the form.
    LerParceiro();
    LerDiagnostico();
    LerPreferencias();
    LerInventarios();

    // Sections are written in this order: partner, diagnosis, preferences, inventories. When one
    // throws an Exception the later ones are not attempted, and the earlier calls are not undone
    // here.
    FConfiguracao = std::make_unique<TConfiguracaoSistema>();
    try {
        FConfiguracao->GravarParceiro(FParceiro);
        FConfiguracao->GravarDiagnostico(FDiagnostico);
        FConfiguracao->GravarPreferenciasUsuario(FIdEstacaoMonta);
        FConfiguracao->GravarInventarios(FInventarios);
    } catch (const Exception &e) {
        FConfiguracao.reset();
        // The message shows the Exception text, and the method returns without a modal result so
        // the user can correct the data and try again. Exceptions of other types are not caught
        // here.
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    FConfiguracao.reset();
    // mrOk is set only after all four writes have returned.
    SetModalResult(mrOk);
}

void TfrmConfiguracoesSistema::btnGravarClick() { GravarConfiguracoes(); }

// Leaves the file untouched; edits made in the widgets are dropped, since the next FormShow
// reloads from the file.
void TfrmConfiguracoesSistema::btnCancelarClick() { SetModalResult(mrCancel); }
