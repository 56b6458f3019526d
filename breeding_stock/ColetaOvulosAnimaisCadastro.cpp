/*
 * Dialog for adding or changing one donor row of an oocyte collection. Modo picks insert (0) or
 * change (1), IdColeta names the collection and IdColetaAnimal the row being changed. FormShow
 * opens the lookup lists and then either loads the row or stamps the current time. Typing in the
 * search box filters tbBuscaDoadoras, shown in a grid, and importing copies the chosen donor into
 * the read-only donor box. Gravar rebuilds Registro from the controls and hands it to
 * TColetaOvuloAnimal. A raised error shows a message and keeps the dialog open, while success
 * closes it with mrOk.
 */
#include "breeding_stock/ColetaOvulosAnimaisCadastro.h"

#include "breeding_stock/Cadastros.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/DataModuleCombos.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Display texts in the same order as CodigosDg: item i shows the text for code i. For example, "P
// - Prenha Normal" pairs with "PN".
const QStringList &textosDg()
{
    static const QStringList textos = {
        QStringLiteral("0 - Sem DG"),           QStringLiteral("P - Prenha Normal"),
        QStringLiteral("V - Vazia sem Avaliação"), QStringLiteral("C - Vazia Ciclando"),
        QStringLiteral("A - Vazia em Anestro"), QStringLiteral("I - Vazia Inseminada"),
        QStringLiteral("G - Prenha Gemelar"),   QStringLiteral("R - Prenha Absorvendo")};
    return textos;
}
} // namespace

const QStringList &TfrmColetaOvulosAnimaisCadastro::CodigosDg()
{
    // The eight two-letter codes that can be stored in dg_prenhez, each within MaxDgPrenhez.
    static const QStringList codigos = {QStringLiteral("SD"), QStringLiteral("PN"), QStringLiteral("VS"),
                                        QStringLiteral("VC"), QStringLiteral("VA"), QStringLiteral("VI"),
                                        QStringLiteral("PG"), QStringLiteral("PA")};
    return codigos;
}

TfrmColetaOvulosAnimaisCadastro::TfrmColetaOvulosAnimaisCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmColetaOvulosAnimaisCadastro"));
    setWindowTitle(QStringLiteral("Coleta de Oócitos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The query starts on the whole view, but it is only opened by a search, which replaces its
    // SQL with a filtered one.
    tbBuscaDoadoras = CriarConsulta(this, "tbBuscaDoadoras", QStringLiteral("SELECT * FROM view_busca_doadoras;"));

    // Donor search.
    gbLocalizarDoadora = CriarControle<QGroupBox>(this, "gbLocalizarDoadora", QStringLiteral("Localizar Doadora:"));
    cbOpcaoBusca = CriarControle<QComboBox>(gbLocalizarDoadora, "cbOpcaoBusca");
    cbOpcaoBusca->addItems({QStringLiteral("Nome"), QStringLiteral("RGD"), QStringLiteral("Fazenda")});
    edBuscaDoadora = CriarControle<QLineEdit>(gbLocalizarDoadora, "edBuscaDoadora");
    // Watching the search box lets focus show the donor grid and lets the Down key move into it.
    edBuscaDoadora->installEventFilter(this);
    btnImportarDoadora = CriarBotao(gbLocalizarDoadora, "btnImportarDoadora", QStringLiteral("Importar"));
    btnNovaDoadora = CriarBotao(gbLocalizarDoadora, "btnNovaDoadora", QStringLiteral("Nova Doadora"));
    btnNovoTouro = CriarBotao(gbLocalizarDoadora, "btnNovoTouro", QStringLiteral("Novo Touro"));
    {
        auto *l = new QHBoxLayout(gbLocalizarDoadora);
        l->addWidget(new QLabel(QStringLiteral("Localizar por:"), gbLocalizarDoadora));
        l->addWidget(cbOpcaoBusca);
        l->addWidget(edBuscaDoadora, 1);
        l->addWidget(btnImportarDoadora);
        l->addWidget(btnNovaDoadora);
        l->addWidget(btnNovoTouro);
    }
    GridDoadoras = CriarControle<DbGrid>(this, "GridDoadoras");
    GridDoadoras->SetDataSet(tbBuscaDoadoras);
    GridDoadoras->SetRowSelect(true);
    GridDoadoras->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 60, Qt::AlignCenter);
    GridDoadoras->AddColumn(QStringLiteral("Nome"), QStringLiteral("nome_doadora"), 200);
    GridDoadoras->AddColumn(QStringLiteral("RGD"), QStringLiteral("rgd"), 110);
    GridDoadoras->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 120);
    GridDoadoras->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 180);
    // The grid stays hidden until the search box gets the focus.
    GridDoadoras->setVisible(false);

    // The donor: filled only from the search or the loaded row.
    gbDoadora = CriarControle<QGroupBox>(this, "gbDoadora", QStringLiteral("Doadora:"));
    edIdDoadora = CriarControle<DbEdit>(gbDoadora, "edIdDoadora");
    edNomeDoadora = CriarControle<DbEdit>(gbDoadora, "edNomeDoadora");
    edRgdDoadora = CriarControle<DbEdit>(gbDoadora, "edRgdDoadora");
    edRacaDoadora = CriarControle<DbEdit>(gbDoadora, "edRacaDoadora");
    cbCategoriasParto = CriarLookup(gbDoadora, "cbCategoriasParto", dmCombos->dsComboCategoriasParto,
                                    QStringLiteral("nome_categoria"));
    {
        auto *l = new QFormLayout(gbDoadora);
        l->addRow(QStringLiteral("ID:"), edIdDoadora);
        l->addRow(QStringLiteral("Nome:"), edNomeDoadora);
        l->addRow(QStringLiteral("RGD:"), edRgdDoadora);
        l->addRow(QStringLiteral("Raça:"), edRacaDoadora);
        l->addRow(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
    }
    // Every widget in the donor box is watched, so focusing any of them hides the grid.
    for (QObject *filho : gbDoadora->children())
        if (filho->isWidgetType())
            filho->installEventFilter(this);

    cbAcasalamento1 =
        CriarLookup(this, "cbAcasalamento1", dmCombos->dsComboAcasalamentos1, QStringLiteral("nome_touro"));
    cbAcasalamento2 =
        CriarLookup(this, "cbAcasalamento2", dmCombos->dsComboAcasalamentos2, QStringLiteral("nome_touro"));
    cbAcasalamento3 =
        CriarLookup(this, "cbAcasalamento3", dmCombos->dsComboAcasalamentos3, QStringLiteral("nome_touro"));
    cbDgPrenhez = CriarControle<QComboBox>(this, "cbDgPrenhez");
    cbDgPrenhez->addItems(textosDg());
    // Links each item to its code. Index -1 starts the box with no choice, so PreencherRegistro
    // keeps its "SD" default unless the user picks one.
    EscolhaCodigo::DefinirCodigos(cbDgPrenhez, CodigosDg());
    cbDgPrenhez->setCurrentIndex(-1);
    edG1 = CriarControle<DigitsEdit>(this, "edG1");
    edG2 = CriarControle<DigitsEdit>(this, "edG2");
    edG3 = CriarControle<DigitsEdit>(this, "edG3");
    edDesnudos = CriarControle<DigitsEdit>(this, "edDesnudos");
    edCiex = CriarControle<DigitsEdit>(this, "edCiex");
    for (DigitsEdit *e : {edG1, edG2, edG3, edDesnudos, edCiex}) {
        // Each count accepts up to 6 digits.
        e->setMaxLength(6);
        e->setAlignment(Qt::AlignCenter);
    }
    edHoraColeta = CriarControle<TimeEdit>(this, "edHoraColeta");
    edObservacao = CriarControle<QLineEdit>(this, "edObservacao");
    // Limited to the stored column's size (MaxObs, 100).
    edObservacao->setMaxLength(TRecordColetaOvuloAnimal::MaxObs);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *acasalamentos = new QFormLayout;
    acasalamentos->addRow(QStringLiteral("Acasalamento 1:"), cbAcasalamento1);
    acasalamentos->addRow(QStringLiteral("Acasalamento 2:"), cbAcasalamento2);
    acasalamentos->addRow(QStringLiteral("Acasalamento 3:"), cbAcasalamento3);
    acasalamentos->addRow(QStringLiteral("DG Prenhez:"), cbDgPrenhez);
    auto *contagens = new QGridLayout;
    const QList<QPair<QString, QWidget *>> campos = {
        {QStringLiteral("GI:"), edG1},           {QStringLiteral("GII:"), edG2},
        {QStringLiteral("GIII:"), edG3},         {QStringLiteral("Desnudos:"), edDesnudos},
        {QStringLiteral("Ci/Ex:"), edCiex},      {QStringLiteral("Hora:"), edHoraColeta}};
    // Each label sits on its box, also when the hidden donor list leaves room to share.
    for (int i = 0; i < campos.size(); ++i) {
        // Labels go in row 0 and boxes in row 1, both in column i.
        contagens->addWidget(new QLabel(campos[i].first, this), 0, i, Qt::AlignBottom);
        contagens->addWidget(campos[i].second, 1, i);
    }
    auto *obs = new QFormLayout;
    obs->addRow(QStringLiteral("Observacao:"), edObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbLocalizarDoadora);
    // The grid gets the stretch factor, so it takes the extra height when shown.
    lay->addWidget(GridDoadoras, 1);
    lay->addWidget(gbDoadora);
    lay->addLayout(acasalamentos);
    lay->addLayout(contagens);
    lay->addLayout(obs);
    lay->addLayout(botoes);
    resize(760, 620);

    ConnectGuarded(edBuscaDoadora, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaDoadoraChange(); });
    ConnectGuarded(GridDoadoras, &DbGrid::DblClick, this, [this] { GridDoadorasDblClick(); });
    // Turns a member-function pointer into a click handler. The clicked signal's checked flag is
    // ignored.
    auto ligar = [this](QPushButton *b, void (TfrmColetaOvulosAnimaisCadastro::*handler)()) {
        ConnectGuarded(b, &QPushButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
    };
    ligar(btnImportarDoadora, &TfrmColetaOvulosAnimaisCadastro::btnImportarDoadoraClick);
    ligar(btnNovaDoadora, &TfrmColetaOvulosAnimaisCadastro::btnNovaDoadoraClick);
    ligar(btnNovoTouro, &TfrmColetaOvulosAnimaisCadastro::btnNovoTouroClick);
    ligar(btnGravar, &TfrmColetaOvulosAnimaisCadastro::btnGravarClick);
    ligar(btnCancelar, &TfrmColetaOvulosAnimaisCadastro::btnCancelarClick);
}

QList<SqlDataSet *> TfrmColetaOvulosAnimaisCadastro::Listas() const
{
    // The lookup lists this dialog shows: the parity categories and the three bull lists. FormShow
    // opens them and FormClose closes them.
    return {dmCombos->tbComboCategoriasParto, dmCombos->tbComboAcasalamentos1, dmCombos->tbComboAcasalamentos2,
            dmCombos->tbComboAcasalamentos3};
}

void TfrmColetaOvulosAnimaisCadastro::FormShow()
{
    // The window opens the lists it shows, whoever opened it.
    for (SqlDataSet *l : Listas()) {
        // Each Open(this) here is paired with a Close(this) in FormClose for the same list.
        // Filtering is switched off so all rows can be chosen.
        l->Open(this);
        l->SetFiltered(false);
    }
    // Change mode shows the stored row; any other mode starts a new row at the current time.
    if (Modo == 1) {
        CarregarColetaAnimal();
        edNomeDoadora->setFocus();
    } else {
        edHoraColeta->SetTime(Clock::NowDT());
        edBuscaDoadora->setFocus();
    }
    // Each showing starts the search on RGD, item 1 of Nome, RGD and Fazenda.
    cbOpcaoBusca->setCurrentIndex(1);
}

void TfrmColetaOvulosAnimaisCadastro::FormClose()
{
    tbBuscaDoadoras->Close();
    for (SqlDataSet *l : Listas())
        l->Close(this);
}

bool TfrmColetaOvulosAnimaisCadastro::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The search grid shows while the search box has the focus and hides once the donor is reached.
        if (watched == edBuscaDoadora)
            GridDoadoras->setVisible(true);
        else if (watched->parent() == gbDoadora)
            GridDoadoras->setVisible(false);
    } else if (event->type() == QEvent::KeyPress && watched == edBuscaDoadora) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The Down key moves into the grid only while it is shown. Returning true consumes the
        // key, so the line edit does not act on it.
        if (k->key() == Qt::Key_Down && GridDoadoras->isVisible()) {
            GridDoadoras->setFocus();
            return true;
        }
    }
    // Every other event goes to the base form's filter.
    return Form::eventFilter(watched, event);
}

void TfrmColetaOvulosAnimaisCadastro::edBuscaDoadoraChange()
{
    // Clearing the text (spaces count as empty) closes the list rather than searching for
    // everything.
    if (edBuscaDoadora->text().trimmed().isEmpty()) {
        tbBuscaDoadoras->Close();
        return;
    }
    struct Tipo
    {
        const char *coluna;
        const char *ordem;
    };
    // The entries follow the order of cbOpcaoBusca's items. A farm search orders by farm, then
    // donor name, then id.
    static const Tipo tipos[] = {
        {"nome_doadora", "nome_doadora, id;"},
        {"rgd", "rgd, id;"},
        {"nome_fazenda", "nome_fazenda, nome_doadora, id;"},
    };
    // qBound keeps the index within 0 to 2, so no selection (-1) searches by name.
    const Tipo &t = tipos[qBound(0, cbOpcaoBusca->currentIndex(), 2)];
    // Matches the text anywhere in the column, not just at its start.
    AbrirBusca(tbBuscaDoadoras, "view_busca_doadoras", t.coluna, t.ordem, edBuscaDoadora->text(), true);
}

void TfrmColetaOvulosAnimaisCadastro::ImportarDoadora()
{
    // Reads the grid's current row. An id of 0 leaves the donor fields untouched.
    const qint32 id = tbBuscaDoadoras->FieldByName(QStringLiteral("id")).AsInteger();
    if (id == 0)
        return;
    edIdDoadora->setText(QString::number(id));
    edNomeDoadora->setText(tbBuscaDoadoras->FieldByName(QStringLiteral("nome_doadora")).AsString());
    edRgdDoadora->setText(tbBuscaDoadoras->FieldByName(QStringLiteral("rgd")).AsString());
    edRacaDoadora->setText(tbBuscaDoadoras->FieldByName(QStringLiteral("nome_raca")).AsString());
    GridDoadoras->setVisible(false);
    cbCategoriasParto->setFocus();
}

void TfrmColetaOvulosAnimaisCadastro::GridDoadorasDblClick()
{
    // A double click on a closed list does nothing.
    if (tbBuscaDoadoras->Active())
        ImportarDoadora();
}

void TfrmColetaOvulosAnimaisCadastro::btnImportarDoadoraClick()
{
    // The button also needs at least one row in the list.
    if (tbBuscaDoadoras->Active() && !tbBuscaDoadoras->IsEmpty())
        ImportarDoadora();
}

void TfrmColetaOvulosAnimaisCadastro::btnNovaDoadoraClick()
{
    TfrmDoadorasCadastro frm(this);
    // Opens the donor dialog in insert mode and waits for it to close.
    frm.Modo = 0;
    frm.ShowModal();
}

void TfrmColetaOvulosAnimaisCadastro::btnNovoTouroClick()
{
    {
        // The inner block ends the bull dialog before the lists are refreshed.
        TfrmTourosCadastro frm(this);
        frm.Modo = 0;
        frm.ShowModal();
    }
    // A new bull can be chosen at once.
    for (SqlDataSet *l : {dmCombos->tbComboAcasalamentos1, dmCombos->tbComboAcasalamentos2,
                          dmCombos->tbComboAcasalamentos3})
        l->Refresh();
}

void TfrmColetaOvulosAnimaisCadastro::CarregarColetaAnimal()
{
    {
        // The store is scoped, so its query is released before the controls are filled.
        TColetaOvuloAnimal coleta;
        Registro = coleta.Carregar(IdColetaAnimal);
    }
    edIdDoadora->setText(QString::number(Registro.id_doadora));
    edNomeDoadora->setText(Registro.nome_doadora);
    edRgdDoadora->setText(Registro.rgd);
    edRacaDoadora->setText(Registro.nome_raca_doadora);
    // A category of 0 or below leaves the combo as it was.
    if (Registro.id_categoria_partos > 0)
        cbCategoriasParto->SetKeyValue(qint64(Registro.id_categoria_partos));
    // A stored code shows as its item or as itself, and is saved as stored until the
    // user chooses another.
    EscolhaCodigo::MostrarCodigo(cbDgPrenhez, Registro.dg_prenhez);
    // Counts are always written out, so a stored 0 shows as "0".
    edG1->setText(QString::number(Registro.g1));
    edG2->setText(QString::number(Registro.g2));
    edG3->setText(QString::number(Registro.g3));
    edDesnudos->setText(QString::number(Registro.qtd_desnudos));
    edCiex->setText(QString::number(Registro.qtd_ciex));
    // A stored empty time leaves the time box as it was; FormShow stamps no time in change mode.
    if (Registro.hora_coleta.Value > 0)
        edHoraColeta->SetTime(Registro.hora_coleta);
    const QList<QPair<DbLookupCombo *, qint32>> touros = {
        {cbAcasalamento1, Registro.id_touro1}, {cbAcasalamento2, Registro.id_touro2}, {cbAcasalamento3, Registro.id_touro3}};
    // Empty bull slots (0) are skipped; negative ids of bulls made here are set like any other.
    for (const auto &[cb, id] : touros)
        if (id != 0)
            cb->SetKeyValue(qint64(id));
    edObservacao->setText(Registro.obs);
}

void TfrmColetaOvulosAnimaisCadastro::PreencherRegistro()
{
    // The previous record is kept only to pass its observation to TextoDaCaixa.
    const TRecordColetaOvuloAnimal anterior = Registro;
    // Resetting the record means any field not read below keeps its empty default. In insert mode
    // that includes id 0.
    Registro = ColetaOvuloAnimalVazia;
    // "SD" is the code for "0 - Sem DG" and is stored when no DG item is chosen.
    Registro.dg_prenhez = QStringLiteral("SD");
    if (Modo == 1)
        Registro.id = IdColetaAnimal;
    Registro.id_coleta = IdColeta;
    // An empty or non-numeric id gives 0, which Validar then rejects as no donor.
    Registro.id_doadora = edIdDoadora->text().trimmed().toInt();
    Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    const QVariant dg = EscolhaCodigo::CodigoEscolhido(cbDgPrenhez);
    if (dg.isValid())
        Registro.dg_prenhez = dg.toString();
    Registro.g1 = edG1->Inteiro(QStringLiteral("GI"));
    Registro.g2 = edG2->Inteiro(QStringLiteral("GII"));
    Registro.g3 = edG3->Inteiro(QStringLiteral("GIII"));
    Registro.qtd_desnudos = edDesnudos->Inteiro(QStringLiteral("Desnudos"));
    Registro.qtd_ciex = edCiex->Inteiro(QStringLiteral("Ci/Ex"));
    // An invalid or 00:00:00 time leaves the empty time, so Validar raises the time rule.
    if (edHoraColeta->IsValid() && edHoraColeta->Time().Value > 0)
        Registro.hora_coleta = edHoraColeta->Time();
    Registro.id_touro1 = cbAcasalamento1->KeyValueInt();
    Registro.id_touro2 = cbAcasalamento2->KeyValueInt();
    Registro.id_touro3 = cbAcasalamento3->KeyValueInt();
    Registro.obs = TextoDaCaixa(edObservacao, anterior.obs);
}

void TfrmColetaOvulosAnimaisCadastro::btnGravarClick()
{
    // Any mode other than 0 or 1 saves nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

// Closes the dialog with mrCancel, and nothing is saved.
void TfrmColetaOvulosAnimaisCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmColetaOvulosAnimaisCadastro::Inserir()
{
    // Reading the boxes happens inside the try, so an Exception from filling Registro also shows
    // the message.
    try {
        PreencherRegistro();
        TColetaOvuloAnimal coleta;
        coleta.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    // mrOk is set only after the store returns, so on an error the dialog stays open with the
    // user's entries.
    SetModalResult(mrOk);
}

void TfrmColetaOvulosAnimaisCadastro::Alterar()
{
    // Same pattern as Inserir: any Exception from reading the boxes or from the change shows a
    // message and keeps the dialog open.
    try {
        PreencherRegistro();
        TColetaOvuloAnimal coleta;
        coleta.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}
