/*
 * Builds and runs the inventory animal form. The constructor lays the boxes out in a grid, wires
 * the Gravar click and the sex choice, and watches focus-out on three boxes. An opener
 * (CarregarInventario or CarregarAnimalEntregue) must run before ShowModal, so the farm's retiro
 * and inventory lists are opened for that farm. FormShow opens the shared lookup lists and, when
 * Edicao is 1, loads the stored animal; FormClose closes the same lists. Gravar reads every box
 * into Registro through LerCampos and checks duplicates. It then inserts and clears the boxes for
 * the next animal, or updates and closes with OK.
 */
#include "inventory/AnimaisInventarioCadastro.h"

#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Unfiltered category list, used until a sex is known. FiltrarCategoriasPeloSexo swaps in
// kSqlCategoriasSexo with %1 set to 1 or 2, so its first call always differs from this text and
// reopens the table.
const char *const kSqlCategorias = "SELECT * FROM tb_inventarios_categoria_animais\nORDER BY nome_categoria_animal, id;";
const char *const kSqlCategoriasSexo =
    "SELECT * FROM tb_inventarios_categoria_animais WHERE sexo_categoria = %1 ORDER BY nome_categoria_animal, id;";

// Read-only boxes are silver and out of the tab order.
void somenteLeitura(QWidget *w, bool leitura)
{
    // A line edit stays selectable but cannot be edited; any other widget is disabled instead.
    if (auto *ed = qobject_cast<QLineEdit *>(w))
        ed->setReadOnly(leitura);
    else
        w->setEnabled(!leitura);
    QPalette pal = w->palette();
    // Silver (192,192,192) marks a read-only box. Otherwise the application's base colour is put
    // back, so the same box can be switched either way.
    pal.setColor(QPalette::Base, leitura ? QColor(192, 192, 192) : QApplication::palette().color(QPalette::Base));
    w->setPalette(pal);
    // NoFocus takes a read-only box out of the tab chain; StrongFocus puts it back.
    w->setFocusPolicy(leitura ? Qt::NoFocus : Qt::StrongFocus);
}

// A disabled box shows silver, an enabled one the default colour.
void habilitar(QWidget *w, bool ligado)
{
    // Unlike somenteLeitura, this disables line edits as well and leaves the focus policy alone.
    w->setEnabled(ligado);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ligado ? QApplication::palette().color(QPalette::Base) : QColor(192, 192, 192));
    w->setPalette(pal);
}

// Number box with two decimals and grouping, right aligned; negative input is refused.
CurrencyEdit *numero(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<CurrencyEdit>(parent, nome);
    ed->SetDisplayFormat(QStringLiteral("###,##0.00"));
    ed->SetAllowNegative(false);
    ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return ed;
}

// Combo with fixed items. An inicial of -1 leaves no item current, so nothing counts as chosen
// until the user or the code picks one.
QComboBox *itens(QWidget *parent, const char *nome, const QStringList &lista, int inicial)
{
    auto *cb = CriarControle<QComboBox>(parent, nome);
    cb->addItems(lista);
    cb->setCurrentIndex(inicial);
    return cb;
}

// Static HTML shown under the grid to explain scores 1 to 5. It is only label text and is not
// linked to cbEscoreQualidade.
const char *const kLegenda =
    "<b>Legenda - Escore de Qualidade</b>"
    "<table border='1' cellspacing='0' cellpadding='2'>"
    "<tr><th>Escore</th><th>Profund</th><th>Compr</th><th>Racial</th><th>Defeitos</th></tr>"
    "<tr><td>1</td><td>Sim</td><td>Sim</td><td>Sim</td><td>Não</td></tr>"
    "<tr><td>2</td><td>Sim</td><td>Não</td><td>Sim</td><td>Não</td></tr>"
    "<tr><td>3</td><td>Não</td><td>Sim</td><td>Sim</td><td>Não</td></tr>"
    "<tr><td>4</td><td>Sim</td><td>Indep</td><td>Indep</td><td>Leves ou Indep</td></tr>"
    "<tr><td>5</td><td>Indep</td><td>Indep</td><td>Indep</td><td>Graves</td></tr></table>";
} // namespace

// Age brackets in months, built once. CalcularIdade picks them by index against its limits {4, 8,
// 12, 15, 24, 36, 72, 120}, with index 8 meaning over 120. The order here must stay in step with
// that table.
const QStringList &TfrmAnimaisInventarioCadastro::ItensIdade()
{
    static const QStringList itens = {QStringLiteral(" 0 - 4 "), QStringLiteral(" 5 - 8"),  QStringLiteral(" 9 - 12"),
                                      QStringLiteral("13 - 15"), QStringLiteral("16 - 24"), QStringLiteral("25 - 36"),
                                      QStringLiteral("37 - 72"), QStringLiteral("73 - 120"), QStringLiteral("+120")};
    return itens;
}

TfrmAnimaisInventarioCadastro::TfrmAnimaisInventarioCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAnimaisInventarioCadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - Inventário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont fixa(QStringLiteral("Inconsolata"));
    setFont(fixa);
    QFont negrito(QStringLiteral("Inconsolata SemiBold"));
    negrito.setBold(true);

    // The form's own category query, opened in FormShow. FiltrarCategoriasPeloSexo later replaces
    // its SQL with the sex filter.
    tbCategoriaAnimal = CriarConsulta(this, "tbCategoriaAnimal", QString::fromUtf8(kSqlCategorias));
    // The key is id and the shown text is nome_categoria_animal.
    tbCategoriaAnimal->SetLookupFields(QStringLiteral("id"), QStringLiteral("nome_categoria_animal"));
    // The list follows the sex: a stored category of the other one is named from the table.
    tbCategoriaAnimal->SetLookupNames(QStringLiteral("tb_inventarios_categoria_animais"));

    // The chip box starts read-only. VincularLeitor makes it editable for a USB reader, or makes
    // it the target of a connected serial reader.
    edNumeroChip = CriarControle<UpperEdit>(this, "edNumeroChip");
    edNumeroChip->setMaxLength(TRecordAnimalInventario::MaxNumero);
    somenteLeitura(edNumeroChip, true);
    edNumeroAnimal = CriarControle<UpperEdit>(this, "edNumeroAnimal");
    edNumeroAnimal->setMaxLength(TRecordAnimalInventario::MaxNumero);
    edNumeroAnimal->setFont(negrito);
    edEcc = numero(this, "edEcc");
    // ECC is capped at 10 typed characters; weight has no cap here.
    edEcc->setMaxLength(10);
    edPesoAnimalKg = numero(this, "edPesoAnimalKg");
    // No sex is chosen at first. The codes 1 and 2 attached here are what Macho, cbSexoExit and
    // LerCampos read back.
    cbSexo = itens(this, "cbSexo", {QStringLiteral("1 - Fêmea"), QStringLiteral("2 - Macho")}, -1);
    EscolhaCodigo::DefinirCodigos(cbSexo, {1, 2});
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriaAnimal = CriarLookup(this, "cbCategoriaAnimal", tbCategoriaAnimal, QStringLiteral("nome_categoria_animal"));
    cbCategoriaPartos = CriarLookup(this, "cbCategoriaPartos", dmCombos->tbComboCategoriasParto,
                                    QStringLiteral("nome_categoria"));
    cbTipoAnimal = CriarLookup(this, "cbTipoAnimal", dmInventario->tbComboTipoAnimal, QStringLiteral("nome_tipo_animal"));
    // Starts at "0 - Não Avaliado", so an animal saved without a score stores 0.
    cbEscoreQualidade = itens(this, "cbEscoreQualidade",
                              {QStringLiteral("0 - Não Avaliado"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                              0);
    cbPresencaBezerro = itens(this, "cbPresencaBezerro", {QStringLiteral("0 - Não"), QStringLiteral("1 - Sim")}, 0);
    cbCores = CriarLookup(this, "cbCores", dmInventario->tbComboCores, QStringLiteral("nome_cor"));
    edDataNascimento = CriarControle<DateEdit>(this, "edDataNascimento");
    // No age bracket at first. Nine visible rows show the whole list without scrolling. Codes are
    // set from the item texts, and LerCampos stores the chosen code as text in idade_meses.
    cbIdadeMeses = itens(this, "cbIdadeMeses", ItensIdade(), -1);
    cbIdadeMeses->setMaxVisibleItems(9);
    EscolhaCodigo::CodigosPeloTexto(cbIdadeMeses);
    cbRetiros = CriarLookup(this, "cbRetiros", dmInventario->tbComboRetiros, QStringLiteral("nome_retiro"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnGravar->setFont(negrito);
    cbInventario = CriarLookup(this, "cbInventario", dmInventario->tbComboInventarios, QStringLiteral("nome_inventario"));
    // The inventory is fixed when the form is opened from an inventory. CarregarAnimalEntregue
    // unlocks it so the user can choose.
    somenteLeitura(cbInventario, true);
    edObservacao = CriarControle<QLineEdit>(this, "edObservacao");
    edObservacao->setMaxLength(TRecordAnimalInventario::MaxObs);
    cbResponsavel = CriarLookup(this, "cbResponsavel", dmInventario->tbComboResponsavel, QStringLiteral("nome_pessoa"));
    cbColetor = CriarLookup(this, "cbColetor", dmInventario->tbComboColetor, QStringLiteral("nome_pessoa"));

    auto *grade = new QGridLayout;
    int coluna = 0;
    int linha = 0;
    auto campo = [&](const QString &rotulo, QWidget *w, int largura = 1) {
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(w);
        grade->addWidget(l, linha * 2, coluna, 1, largura);
        grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
        coluna += largura;
    };
    // Starts the next line of fields at column 0.
    auto proxima = [&] {
        ++linha;
        coluna = 0;
    };
    campo(QStringLiteral("Nº Chip:"), edNumeroChip);
    campo(QStringLiteral("Nº Animal:"), edNumeroAnimal);
    campo(QStringLiteral("Ecc:"), edEcc);
    campo(QStringLiteral("Peso Kg:"), edPesoAnimalKg);
    campo(QStringLiteral("Sexo:"), cbSexo);
    campo(QStringLiteral("Raça:"), cbRacas);
    proxima();
    campo(QStringLiteral("Categoria Animal:"), cbCategoriaAnimal);
    campo(QStringLiteral("Categoria de Partos:"), cbCategoriaPartos);
    campo(QStringLiteral("Tipo Animal:"), cbTipoAnimal);
    campo(QStringLiteral("Escore Qualidade:"), cbEscoreQualidade);
    campo(QStringLiteral("Presença Bezerro:"), cbPresencaBezerro);
    proxima();
    campo(QStringLiteral("Cor do Animal:"), cbCores);
    campo(QStringLiteral("Data Nascimento:"), edDataNascimento);
    campo(QStringLiteral("Idade Meses:"), cbIdadeMeses);
    campo(QStringLiteral("Retiro:"), cbRetiros);
    grade->addWidget(btnGravar, linha * 2 + 1, 5);
    proxima();
    // Inventory (2 columns) and observation (4 columns) together span the six columns of the lines
    // above.
    campo(QStringLiteral("Inventário:"), cbInventario, 2);
    campo(QStringLiteral("Observação:"), edObservacao, 4);
    proxima();
    campo(QStringLiteral("Responsável:"), cbResponsavel, 3);
    campo(QStringLiteral("Coletor:"), cbColetor, 3);
    auto *legenda = new QLabel(QString::fromUtf8(kLegenda), this);
    legenda->setObjectName(QStringLiteral("imgLegenda"));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addWidget(legenda);
    // The size is fixed at 1025x442, or larger if the layout's minimum hint needs more room.
    setFixedSize(QSize(1025, 442).expandedTo(minimumSizeHint()));

    // The tab order is the order the controls were made in, row by row.
    cbSexo->installEventFilter(this);
    // Focus-out on these three boxes is caught in eventFilter, which runs their exit rules.
    cbCategoriaAnimal->installEventFilter(this);
    edDataNascimento->installEventFilter(this);
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex. So loading an
    // animal does not run the sex rule this way, and focus-out is a second way in.
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(cbSexo, &QComboBox::activated, this, [this](int) { cbSexoExit(); });

    // The reader's single shared instance. The destructor clears any target it was given here.
    Leitor = TLeitorBastao::GetInstance();
}

TfrmAnimaisInventarioCadastro::~TfrmAnimaisInventarioCadastro()
{
    // Drops the link to edNumeroChip that VincularLeitor may have set, before the form's boxes are
    // destroyed.
    if (Leitor)
        Leitor->ClearTarget();
    Leitor = nullptr;
}

bool TfrmAnimaisInventarioCadastro::eventFilter(QObject *watched, QEvent *event)
{
    // Only FocusOut is acted on, each rule inside Guard. The base filter's result is always
    // returned, so the event itself goes on as normal.
    if (event->type() == QEvent::FocusOut) {
        if (watched == cbSexo)
            Guard([this] { cbSexoExit(); });
        else if (watched == cbCategoriaAnimal)
            Guard([this] { cbCategoriaAnimalExit(); });
        else if (watched == edDataNascimento)
            Guard([this] { edDataNascimentoExit(); });
    }
    return Form::eventFilter(watched, event);
}

// The six shared lists that FormShow opens and FormClose closes, each with this form as argument.
// Both loops use this one list, so they stay in step.
QList<SqlDataSet *> TfrmAnimaisInventarioCadastro::ListasCompartilhadas() const
{
    return {dmCombos->tbComboRacas,         dmCombos->tbComboCategoriasParto,  dmInventario->tbComboTipoAnimal,
            dmInventario->tbComboCores,     dmInventario->tbComboResponsavel, dmInventario->tbComboColetor};
}

void TfrmAnimaisInventarioCadastro::FormShow()
{
    // Drops any filter another window left on the shared list before this form uses it.
    for (SqlDataSet *l : ListasCompartilhadas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
    // The form's own category table is opened only if it is not already active.
    if (!tbCategoriaAnimal->Active())
        tbCategoriaAnimal->Open();
    // A change loads IdAnimal into the boxes; a new animal starts typing at the animal number.
    if (Edicao == 1)
        CarregarAnimal();
    else
        edNumeroAnimal->setFocus();
    // This runs last, so a USB reader's focus on the chip box wins over the focus set above.
    VincularLeitor();
}

void TfrmAnimaisInventarioCadastro::FormClose()
{
    for (SqlDataSet *l : ListasCompartilhadas())
        l->Close(this);
    dmInventario->tbComboRetiros->Close(this);
    dmInventario->tbComboInventarios->Close(this);
    // Closed with no argument, since this table belongs to the form and is not shared.
    tbCategoriaAnimal->Close();
}

void TfrmAnimaisInventarioCadastro::VincularLeitor()
{
    if (!Leitor)
        return;
    // USB: the chip box becomes editable and takes focus. A connected serial reader gets the chip
    // box as its target while the cursor goes to the animal number. Any other case leaves the chip
    // box read-only.
    if (Leitor->TipoLeitor == tpUsb) {
        somenteLeitura(edNumeroChip, false);
        edNumeroChip->setFocus();
    } else if (Leitor->TipoLeitor == tpSerial && Leitor->Conectado) {
        Leitor->SetTarget(edNumeroChip);
        edNumeroAnimal->setFocus();
    }
}

// ---------------------------------------------------------------- openers

void TfrmAnimaisInventarioCadastro::AbrirListasDaFazenda(qint32 fazenda)
{
    // Retiros and inventories are narrowed to the farm through the ip_fazenda parameter, then
    // opened for this form.
    for (SqlDataSet *l : {dmInventario->tbComboRetiros, dmInventario->tbComboInventarios}) {
        l->SetParam(QStringLiteral("ip_fazenda"), fazenda);
        l->SetFiltered(false);
        l->Open(this);
    }
}

// When the form opens from an inventory, it opens that farm's lists and selects the inventory. For
// a new animal it also preselects the inventory's responsible and collector when they are
// positive. LerCampos takes id_inventario from this box, and CarregarAnimal does not set it.
void TfrmAnimaisInventarioCadastro::CarregarInventario(const TFields &Inventario)
{
    AbrirListasDaFazenda(Inventario.FindField(QStringLiteral("id_fazenda")).AsInteger());
    cbInventario->SetKeyValue(Inventario.FindField(QStringLiteral("id")).AsInteger());
    if (Edicao == 0) {
        const qint32 responsavel = Inventario.FindField(QStringLiteral("id_responsavel")).AsInteger();
        const qint32 coletor = Inventario.FindField(QStringLiteral("id_coletor")).AsInteger();
        if (responsavel > 0)
            cbResponsavel->SetKeyValue(responsavel);
        if (coletor > 0)
            cbColetor->SetKeyValue(coletor);
    }
}

void TfrmAnimaisInventarioCadastro::CarregarAnimalEntregue(const TAnimalEntregueInventario &a)
{
    // Finds the farm of the lot in the table named by a.tabelaLote. No row gives farm 0, and the
    // lists then open for 0.
    dmUtils->OpenQuery(dmUtils->tbTemp, QStringLiteral("SELECT id_fazenda FROM %1 WHERE id = %2 LIMIT 1;")
                                            .arg(QLatin1String(a.tabelaLote),
                                                 QString::number(a.id_lote)));
    const qint32 fazenda = dmUtils->tbTemp->IsEmpty() ? 0 : dmUtils->tbTemp->FieldByName(QStringLiteral("id_fazenda")).AsInteger();
    dmUtils->CloseQuery(dmUtils->tbTemp);
    AbrirListasDaFazenda(fazenda);

    edNumeroChip->setText(a.numero_chip);
    edNumeroAnimal->setText(a.numero_animal);
    // m_entregue is cleared, then given the handed-over number and chip. LerCampos uses them as
    // the stored texts, so values longer than their boxes stay whole.
    m_entregue = AnimalInventarioVazio;
    m_entregue.numero_chip = a.numero_chip;
    m_entregue.numero_animal = a.numero_animal;
    edEcc->SetValue(a.ecc);
    edPesoAnimalKg->SetValue(a.peso_animal_kg);
    // Index 0 is "1 - Fêmea", so a handed-over animal starts as a female.
    cbSexo->setCurrentIndex(0);
    cbRacas->SetKeyValue(a.id_raca);
    cbCategoriaPartos->SetKeyValue(a.id_categoria_partos);
    // A negative value means no calf information; the box keeps its default "0 - Não".
    if (a.presenca_bezerro >= 0)
        EscolhaCodigo::MostrarCodigo(cbPresencaBezerro, a.presenca_bezerro);
    somenteLeitura(cbInventario, false);

    // Last choices remembered for this farm, written by GravarMemoria on each save. They preselect
    // retiro, inventory, responsible and collector only when the row has a positive id_fazenda.
    dmUtils->OpenQuery(dmUtils->tbTemp,
                       QStringLiteral("SELECT * FROM tb_memo_inventarios WHERE id_fazenda = %1 LIMIT 1;").arg(fazenda));
    if (!dmUtils->tbTemp->IsEmpty() && dmUtils->tbTemp->FieldByName(QStringLiteral("id_fazenda")).AsInteger() > 0) {
        auto memo = [](const char *campo) { return dmUtils->tbTemp->FieldByName(QLatin1String(campo)).AsInteger(); };
        cbRetiros->SetKeyValue(memo("id_retiro"));
        cbInventario->SetKeyValue(memo("id_inventario"));
        cbResponsavel->SetKeyValue(memo("id_responsavel"));
        cbColetor->SetKeyValue(memo("id_coletor"));
    }
    dmUtils->CloseQuery(dmUtils->tbTemp);
}

// ---------------------------------------------------------------- rules of the boxes

bool TfrmAnimaisInventarioCadastro::Macho() const
{
    return EscolhaCodigo::MesmoCodigo(EscolhaCodigo::CodigoEscolhido(cbSexo), 2);
}

void TfrmAnimaisInventarioCadastro::FiltrarCategoriasPeloSexo()
{
    // Records which sex the list was built for. cbSexoExit compares against it to tell a real
    // change from a repeat.
    m_sexoDaLista = EscolhaCodigo::TextoDoCodigo(EscolhaCodigo::CodigoEscolhido(cbSexo));
    const bool macho = Macho();
    // Parto category and calf presence apply only to females, so they are disabled for a male.
    habilitar(cbCategoriaPartos, !macho);
    habilitar(cbPresencaBezerro, !macho);
    const QString sql = QString::fromUtf8(kSqlCategoriasSexo).arg(macho ? 2 : 1);
    // The table is reopened only when the sex filter changes, so repeated exits with the same sex
    // do not reload it.
    if (tbCategoriaAnimal->SQL() != sql) {
        tbCategoriaAnimal->SetSQL(sql);
        tbCategoriaAnimal->Open();
    }
}

void TfrmAnimaisInventarioCadastro::cbSexoExit()
{
    // mudou is true on the first exit when no list has been built yet (a new animal), or when the
    // shown sex differs from the listed one. After CarregarAnimal it starts false.
    const bool mudou = !m_sexoDaLista.has_value()
                       || *m_sexoDaLista != EscolhaCodigo::TextoDoCodigo(EscolhaCodigo::CodigoEscolhido(cbSexo));
    FiltrarCategoriasPeloSexo();
    // The user changed the sex: what belongs to the other one goes, as the boxes show.
    // A stored animal is shown without this, and keeps what it holds.
    if (!mudou)
        return;
    // A category that the new sex's list does not hold is cleared.
    if (cbCategoriaAnimal->HasValue() && !cbCategoriaAnimal->ValueListed())
        cbCategoriaAnimal->ClearValue();
    // A male loses the parto category, and calf presence drops back to 0.
    if (Macho()) {
        cbCategoriaPartos->ClearValue();
        cbPresencaBezerro->setCurrentIndex(0);
    }
}

void TfrmAnimaisInventarioCadastro::cbCategoriaAnimalExit()
{
    const qint32 categoria = cbCategoriaAnimal->KeyValueInt();
    // Fills the parto category from the chosen animal category. It does this only when the
    // category is positive, the parto box is enabled (not a male) and the table is open.
    if (categoria <= 0 || !cbCategoriaPartos->isEnabled() || !tbCategoriaAnimal->Active())
        return;
    if (tbCategoriaAnimal->Locate(QStringLiteral("id"), categoria))
        cbCategoriaPartos->SetKeyValue(tbCategoriaAnimal->FieldByName(QStringLiteral("id_categoria_partos")).AsInteger());
}

void TfrmAnimaisInventarioCadastro::edDataNascimentoExit() { CalcularIdade(); }

// Maps the birth date to a bracket. The Value difference is floored and divided by 30; a
// difference of 400.7 gives 13 months, the first limit of at least 13 is 15, so index 3, "13 -
// 15". Anything over 120 gives index 8. A birth date after now leaves index -1 and clears the box.
// An empty date changes nothing.
void TfrmAnimaisInventarioCadastro::CalcularIdade()
{
    const TDateTime nascimento = edDataNascimento->Date();
    if (nascimento.IsEmpty())
        return;
    const TDateTime agora = Clock::NowDT();
    int item = -1;
    if (nascimento.Value <= agora.Value) {
        const int meses = int(std::floor(agora.Value - nascimento.Value)) / 30;
        static const int limites[] = {4, 8, 12, 15, 24, 36, 72, 120};
        item = 8;
        for (int i = 0; i < 8; ++i)
            if (meses <= limites[i]) {
                item = i;
                break;
            }
    }
    // The age the date gives; one it gives already stays as stored.
    if (cbIdadeMeses->currentIndex() != item)
        cbIdadeMeses->setCurrentIndex(item);
}

// ---------------------------------------------------------------- load and save

void TfrmAnimaisInventarioCadastro::CarregarAnimal()
{
    // A missing row gives AnimalInventarioVazio, whose fields then fill the boxes.
    Registro = TAnimalInventario().Carregar(IdAnimal);
    const TRecordAnimalInventario &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    // A negative ECC or weight means none was stored, and the box is left empty.
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    // A sex of 0 or less shows no choice.
    EscolhaCodigo::MostrarCodigo(cbSexo, r.sexo > 0 ? QVariant(r.sexo) : QVariant());
    const QList<QPair<DbLookupCombo *, qint32>> chaves = {
        {cbRacas, r.id_raca},       {cbCategoriaAnimal, r.id_categoria_animal}, {cbCategoriaPartos, r.id_categoria_partos},
        {cbTipoAnimal, r.id_tipo_animal}, {cbCores, r.id_cor_animal},       {cbRetiros, r.id_retiro},
        {cbResponsavel, r.id_responsavel}, {cbColetor, r.id_coletor}};
    // Only positive keys are set; the other lookups stay unselected.
    for (const auto &[cb, chave] : chaves)
        if (chave > 0)
            cb->SetKeyValue(chave);
    EscolhaCodigo::MostrarCodigo(cbEscoreQualidade, r.escore_qualidade);
    EscolhaCodigo::MostrarCodigo(cbPresencaBezerro, r.presenca_bezerro);
    if (r.data_nascimento.Value > 0)
        edDataNascimento->SetDate(r.data_nascimento);
    EscolhaCodigo::MostrarCodigo(cbIdadeMeses, r.idade_meses);
    // The age follows the birth date as of today: shown now, as the save will store it.
    CalcularIdade();
    edObservacao->setText(r.obs);
    // Called directly, not through cbSexoExit, so nothing is cleared. A stored category of the
    // other sex keeps its value, and m_sexoDaLista now holds the loaded sex.
    FiltrarCategoriasPeloSexo();
}

void TfrmAnimaisInventarioCadastro::LerCampos()
{
    // A change starts from the stored texts: a text longer than its box, and the
    // traceability number no box shows, stay whole.
    const TRecordAnimalInventario anterior = Edicao == 1 ? Registro : m_entregue;
    // Starts from the empty record, so any field not set below keeps its AnimalInventarioVazio
    // default.
    Registro = AnimalInventarioVazio;
    TRecordAnimalInventario &r = Registro;
    // Only a change carries the id. A new record keeps the empty one, which lets the duplicate
    // checks exclude nothing real.
    if (Edicao == 1)
        r.id = IdAnimal;
    // No box shows numero_sisbov, so it is always carried over from the stored record or the
    // hand-over.
    r.numero_sisbov = anterior.numero_sisbov;
    r.id_inventario = cbInventario->KeyValueInt();
    r.numero_chip = TextoDaCaixa(edNumeroChip, anterior.numero_chip);
    r.numero_animal = TextoDaCaixa(edNumeroAnimal, anterior.numero_animal);
    // A zero ECC or weight leaves the empty-record value rather than storing 0.
    if (edEcc->Value() > 0)
        r.ecc = edEcc->Value();
    if (edPesoAnimalKg->Value() > 0)
        r.peso_animal_kg = edPesoAnimalKg->Value();
    r.sexo = EscolhaCodigo::CodigoInteiro(cbSexo);
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_animal = cbCategoriaAnimal->KeyValueInt();
    r.id_categoria_partos = cbCategoriaPartos->KeyValueInt();
    r.id_tipo_animal = cbTipoAnimal->KeyValueInt();
    r.escore_qualidade = EscolhaCodigo::CodigoInteiro(cbEscoreQualidade);
    r.presenca_bezerro = EscolhaCodigo::CodigoInteiro(cbPresencaBezerro);
    r.id_cor_animal = cbCores->KeyValueInt();
    // Recomputed just before reading, so the saved bracket matches the birth date on the day of
    // saving.
    CalcularIdade();
    if (!edDataNascimento->Date().IsEmpty())
        r.data_nascimento = edDataNascimento->Date();
    // The chosen code is stored as text.
    r.idade_meses = EscolhaCodigo::CodigoEscolhido(cbIdadeMeses).toString();
    r.id_retiro = cbRetiros->KeyValueInt();
    r.obs = TextoDaCaixa(edObservacao, anterior.obs);
    r.id_responsavel = cbResponsavel->KeyValueInt();
    r.id_coletor = cbColetor->KeyValueInt();
}

void TfrmAnimaisInventarioCadastro::btnGravarClick()
{
    // Edicao 0 inserts; any other value updates IdAnimal.
    if (Edicao == 0)
        IncluirAnimal();
    else
        AlterarAnimal();
}

void TfrmAnimaisInventarioCadastro::IncluirAnimal()
{
    LerCampos();
    try {
        TAnimalInventario animal;
        // Each check returns true when a duplicate exists and the user declines. The save then
        // stops with no message and the boxes stay as typed.
        if (animal.VerificarNumeroDuplicado(Registro) || animal.VerificarChipDuplicado(Registro))
            return;
        // A validation failure or missing inventory raises here and lands in the catch below, so
        // the boxes are not cleared.
        animal.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // Clearing leaves sex, breed, categories, type, colour, retiro, inventory and people as they
    // were, so the next animal keeps those choices.
    LimparCampos();
}

void TfrmAnimaisInventarioCadastro::AlterarAnimal()
{
    LerCampos();
    try {
        TAnimalInventario animal;
        if (animal.VerificarNumeroDuplicado(Registro) || animal.VerificarChipDuplicado(Registro))
            return;
        animal.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // A change closes the form with OK once saved.
    SetModalResult(mrOk);
}

void TfrmAnimaisInventarioCadastro::LimparCampos()
{
    // The next animal typed has no handed-over number, chip or sisbov to keep.
    m_entregue = AnimalInventarioVazio;
    edNumeroChip->clear();
    edNumeroAnimal->clear();
    edEcc->clear();
    edPesoAnimalKg->clear();
    edDataNascimento->ClearDate();
    cbIdadeMeses->setCurrentIndex(-1);
    edObservacao->clear();
    edNumeroAnimal->setFocus();
    CalcularIdade();
}

// ---------------------------------------------------------------- one-line opener

namespace InventarioAnimal {
// Runs a new-animal form on the stack over dono. The form is destroyed when ShowModal returns,
// which also clears the reader target.
void AbrirComAnimal(QWidget *dono, const TAnimalEntregueInventario &a)
{
    TfrmAnimaisInventarioCadastro frm(dono);
    frm.Edicao = 0;
    frm.CarregarAnimalEntregue(a);
    frm.ShowModal();
}
} // namespace InventarioAnimal
