/*
 * A dialog for entering or changing one animal of a DG-only round, with its data and pregnancy
 * diagnosis. The constructor builds the fields, the diagnosis group (with a read-only previous
 * diagnosis from round 2 on) and the tab order. FormShow opens the four combo lists for this
 * window, sets the date, links the reader to the chip box and, in Modo 1, loads the stored animal.
 * Gravar fills Registro, checks for duplicate number and chip, computes the expected calving date
 * and inserts or updates through TAnimalApenasDg. After a save, Inserir clears the form for the
 * next animal, while Alterar closes with mrOk. The four subclasses each fix one round, and
 * CriarAnimaisApenasDgCadastro picks one by number.
 */
#include "dg_only/AnimaisApenasDgCadastro.h"

#include "core/JanelaDaRodada.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "diagnosis/AnimalDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "rounds/CamposAnimal.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "dg_only/RodadaApenasDg.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using CamposAnimal::somenteLeitura;

namespace {
// Both limits are applied through setMaxLength on their boxes.
const int kMaxNumero = 20;
const int kMaxObs = 60;

UpperEdit *numero(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<UpperEdit>(parent, nome);
    ed->setMaxLength(kMaxNumero);
    ed->setAlignment(Qt::AlignCenter);
    QFont f = ed->font();
    f.setBold(true);
    ed->setFont(f);
    return ed;
}

CurrencyEdit *decimal(QWidget *parent, const char *nome)
{
    auto *ed = CamposAnimal::decimal(parent, nome);
    ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return ed;
}

// The same four lists are opened in FormShow and closed in the destructor, so adding one here
// changes both.
QList<SqlDataSet *> listas()
{
    return {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto, dmCombos->tbComboExperimentos,
            dmCombos->tbComboTratamentos};
}
} // namespace

TfrmAnimaisApenasDgCadastro::TfrmAnimaisApenasDgCadastro(const RodadaApenasDg &rodada, QWidget *parent)
    : Form(parent), m_rodada(rodada), m_leitor(TLeitorBastao::GetInstance())
{
    // Round 2, for example, gives "frmAnimaisApenasDg2Cadastro" and the title "Dados do Animal -
    // DG2".
    setObjectName(QStringLiteral("frmAnimaisApenasDg%1Cadastro").arg(rodada.numero));
    setWindowTitle(QStringLiteral("Dados do Animal - DG%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *dados = new QWidget(this);
    edNumeroChip = numero(dados, "edNumeroChip");
    somenteLeitura(edNumeroChip, true);
    edNumeroAnimal = numero(dados, "edNumeroAnimal");
    edEcc = decimal(dados, "edEcc");
    edPesoAnimalKg = decimal(dados, "edPesoAnimalKg");
    cbRacas = CriarLookup(dados, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(dados, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    edDataDg = CriarControle<DateEdit>(dados, "edDataDg");
    somenteLeitura(edDataDg, true);
    edDataDg->setFocusPolicy(Qt::NoFocus);
    edObservacao = CriarControle<QLineEdit>(dados, "edObservacao");
    edObservacao->setMaxLength(kMaxObs);
    cbExperimentos =
        CriarLookup(dados, "cbExperimentos", dmCombos->tbComboExperimentos, QStringLiteral("nome_experimento"));
    cbTratamentos =
        CriarLookup(dados, "cbTratamentos", dmCombos->tbComboTratamentos, QStringLiteral("nome_tratamento"));
    {
        auto *lay = new QGridLayout(dados);
        int linha = 0;
        // Each pair takes two grid columns: the label at coluna*2 and the widget just right of it.
        // Coluna 2 puts the label in column 4 and the widget in 5, and the observation box spans
        // columns 1 to 5.
        auto par = [&](const QString &rotulo, QWidget *w, int coluna, int largura = 1) {
            lay->addWidget(new QLabel(rotulo, dados), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1, 1, largura);
        };
        par(QStringLiteral("Nº Chip:"), edNumeroChip, 0);
        par(QStringLiteral("Nº Animal:"), edNumeroAnimal, 1);
        par(QStringLiteral("Data do DG:"), edDataDg, 2);
        ++linha;
        par(QStringLiteral("Ecc:"), edEcc, 0);
        par(QStringLiteral("Peso Kg:"), edPesoAnimalKg, 1);
        ++linha;
        par(QStringLiteral("Raça:"), cbRacas, 0);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto, 1);
        ++linha;
        par(QStringLiteral("Observação:"), edObservacao, 0, 5);
        ++linha;
        par(QStringLiteral("Experimento:"), cbExperimentos, 0);
        par(QStringLiteral("Tratamento:"), cbTratamentos, 1);
    }

    gbDiagnostico = CriarControle<QGroupBox>(this, "gbDiagnostico");
    cbDgAnterior = nullptr;
    // Round 1 has no previous diagnosis, so cbDgAnterior stays null and every later use checks it.
    if (rodada.numero > 1) {
        cbDgAnterior = CriarControle<QComboBox>(gbDiagnostico, "cbDgAnterior");
        cbDgAnterior->addItems(TextosDgPrenhezPorCodigo());
        EscolhaCodigo::DefinirCodigos(cbDgAnterior, CodigosDgPrenhez());
        cbDgAnterior->setCurrentIndex(-1);
        cbDgAnterior->setEnabled(false);
        cbDgAnterior->setFocusPolicy(Qt::NoFocus);
    }
    // Each item begins with its key: typing the key picks it.
    cbDiagnostico = CriarControle<QComboBox>(gbDiagnostico, "cbDiagnostico");
    cbDiagnostico->addItems(TextosDgPrenhez());
    EscolhaCodigo::DefinirCodigos(cbDiagnostico, CodigosDgPrenhez());
    cbDiagnostico->setCurrentIndex(-1);
    edDiasGestacao = CriarControle<DigitsEdit>(gbDiagnostico, "edDiasGestacao");
    edDiasGestacao->setAlignment(Qt::AlignCenter);
    btnGravar = CriarBotao(gbDiagnostico, "btnGravar", QStringLiteral("Gravar"));
    {
        auto *lay = new QHBoxLayout(gbDiagnostico);
        if (cbDgAnterior) {
            lay->addWidget(new QLabel(QStringLiteral("Dg Anterior:"), gbDiagnostico));
            lay->addWidget(cbDgAnterior, 2);
        }
        lay->addWidget(new QLabel(QStringLiteral("Diagnóstico:"), gbDiagnostico));
        lay->addWidget(cbDiagnostico, 2);
        lay->addWidget(new QLabel(QStringLiteral("Dias de Gestação:"), gbDiagnostico));
        lay->addWidget(edDiasGestacao, 1);
        lay->addWidget(btnGravar);
    }
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(dados);
    lay->addWidget(gbDiagnostico);
    resize(760, 300);

    // The date and the previous diagnosis take no focus, so they are left out of the tab order.
    const QList<QWidget *> ordem{edNumeroChip,   edNumeroAnimal, edEcc,         edPesoAnimalKg,
                                 cbRacas,        cbCategoriasParto, edObservacao, cbExperimentos,
                                 cbTratamentos,  cbDiagnostico,  edDiasGestacao, btnGravar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] { cbExperimentosChange(); });
}

TfrmAnimaisApenasDgCadastro::~TfrmAnimaisApenasDgCadastro()
{
    // The reader is the shared instance; it is released only when its target lies in this window,
    // so a target that another window set stays.
    if (m_leitor && m_leitor->Target() && m_leitor->Target()->window() == this)
        m_leitor->ClearTarget();
    // Each Close(this) pairs with the Open(this) in FormShow, and is skipped when dmCombos no
    // longer exists.
    if (!dmCombos)
        return;
    for (SqlDataSet *l : listas())
        if (l)
            l->Close(this);
}

void TfrmAnimaisApenasDgCadastro::FormShow()
{
    // Counted per window: the lists stay open for the control centre that opened them first.
    for (SqlDataSet *l : listas()) {
        // The filter is turned off so the whole list is offered.
        l->SetFiltered(false);
        l->Open(this);
    }
    edDataDg->SetDate(DataDg);
    edNumeroAnimal->setFocus();
    LigarLeitorAoChip(m_leitor, edNumeroChip);
    // Loading comes after the lists are open, so the combos can find the stored ids.
    if (Modo == 1)
        CarregarAnimal();
}

void TfrmAnimaisApenasDgCadastro::CarregarAnimal()
{
    // m_carregado keeps the stored row as the base for a later change.
    Registro = TAnimalApenasDg(m_rodada.numero).Carregar(IdAnimal);
    m_carregado = Registro;
    const TRecordAnimalApenasDg &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    // A negative stored value leaves the box empty.
    if (r.ecc_dg >= 0)
        edEcc->SetValue(r.ecc_dg);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    CamposAnimal::escolherSeAcima(cbRacas, r.id_raca);
    CamposAnimal::escolherSeAcima(cbCategoriasParto, r.id_categoria_partos);
    CamposAnimal::escolherSeAcima(cbExperimentos, r.id_experimento);
    CamposAnimal::escolherSeAcima(cbTratamentos, r.id_tratamento);
    edObservacao->setText(r.obs);
    // Zero days show as "0".
    edDiasGestacao->setText(QString::number(r.dias_gestacao));
    // A stored code shows as its item ("pg" as "G - Prenha Gemelar") or as itself, and
    // is saved as stored until the user chooses another.
    EscolhaCodigo::MostrarCodigo(cbDiagnostico, r.dg_prenhez);
    if (cbDgAnterior)
        EscolhaCodigo::MostrarCodigo(cbDgAnterior, r.dg_prenhez_anterior);
}

void TfrmAnimaisApenasDgCadastro::PreencherRegistro()
{
    // A change starts from the stored row: the traceability number, the previous
    // diagnosis and the texts longer than the boxes stay as they are.
    Registro = Modo == 1 ? m_carregado : RecordAnimalApenasDgVazio;
    TRecordAnimalApenasDg &r = Registro;
    r.id_animal = Modo == 1 ? IdAnimal : 0;
    r.id_lote = IdLote;
    r.numero_chip = TextoDaCaixa(edNumeroChip, r.numero_chip);
    r.numero_animal = TextoDaCaixa(edNumeroAnimal, r.numero_animal);
    r.data_dg = DataDg;
    // An empty or negative box is stored as 0.
    r.ecc_dg = edEcc->Value() >= 0 ? edEcc->Value() : 0.0;
    r.peso_animal_kg = edPesoAnimalKg->Value() >= 0 ? edPesoAnimalKg->Value() : 0.0;
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    r.obs = TextoDaCaixa(edObservacao, r.obs);
    // This runs inside Gravar's try, so any Exception it raises is shown as an insert or change
    // error and nothing is saved.
    r.dias_gestacao = edDiasGestacao->Inteiro(QStringLiteral("Dias de Gestação"));
    r.dg_prenhez = EscolhaCodigo::CodigoEscolhido(cbDiagnostico).toString();
    // Days typed with no diagnosis chosen are a normal pregnancy.
    if (r.dias_gestacao > 0 && r.dg_prenhez.isEmpty())
        r.dg_prenhez = QStringLiteral("PN");
}

void TfrmAnimaisApenasDgCadastro::btnGravarClick()
{
    // A Modo other than 0 or 1 does nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

bool TfrmAnimaisApenasDgCadastro::Gravar(bool novo)
{
    // Worked on a copy: a failed save leaves the window's values for the next try.
    TRecordAnimalApenasDg calculado;
    try {
        PreencherRegistro();
        calculado = Registro;
        TAnimalApenasDg animal(m_rodada.numero);
        // A duplicate number or chip stops the save; this method shows no message for it.
        if (animal.VerificarNumeroDuplicado(calculado) || animal.VerificarChipDuplicado(calculado))
            return false;
        // The expected calving date is computed only after both duplicate checks pass.
        animal.CalcularDataPrevParto(calculado);
        if (novo)
            calculado.id_animal = animal.Inserir(calculado);
        else
            animal.Alterar(calculado);
    } catch (const Exception &e) {
        Dialogs::Error((novo ? QStringLiteral("Erro na inserção dos dados\r\r")
                             : QStringLiteral("Erro na alteração dos dados\r\r"))
                       + e.Message());
        return false;
    }
    Registro = calculado;
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // The inventory opens only after a successful save, and the reader is then pointed back at the
    // chip box.
    if (InventarioDg == 1) {
        AbrirInventario();
        VincularLeitor();
    }
    return true;
}

void TfrmAnimaisApenasDgCadastro::Inserir()
{
    if (!Gravar(true))
        return;
    // The diagnosis is refreshed only after a successful save, after the form is cleared for the
    // next animal.
    LimparCampos();
    ControleDgAtivo::Atualizar(ChaveControleApenasDg(m_rodada));
}

void TfrmAnimaisApenasDgCadastro::Alterar()
{
    if (!Gravar(false))
        return;
    ControleDgAtivo::Atualizar(ChaveControleApenasDg(m_rodada));
    // A change ends the dialog, unlike an insert.
    SetModalResult(mrOk);
}

void TfrmAnimaisApenasDgCadastro::LimparCampos()
{
    // Breed, calving category, experiment, treatment and date stay for the next animal.
    edNumeroChip->clear();
    edNumeroAnimal->clear();
    edEcc->clear();
    edPesoAnimalKg->clear();
    edObservacao->clear();
    edDiasGestacao->clear();
    cbDiagnostico->setCurrentIndex(-1);
    // With a USB reader the chip box gets the focus, and otherwise the animal number box does.
    if (m_leitor && m_leitor->TipoLeitor == tpUsb)
        edNumeroChip->setFocus();
    else
        edNumeroAnimal->setFocus();
}

void TfrmAnimaisApenasDgCadastro::AbrirInventario()
{
    // Whatever the inventory window does, the diagnosis is already saved.
    InventarioAnimal::AbrirComAnimal(this, EntregaInventario(Registro));
}

void TfrmAnimaisApenasDgCadastro::VincularLeitor()
{
    // Only a connected serial reader is pointed at the chip box again.
    if (m_leitor && m_leitor->TipoLeitor == tpSerial && m_leitor->Conectado)
        m_leitor->SetTarget(edNumeroChip);
}

void TfrmAnimaisApenasDgCadastro::cbExperimentosChange()
{
    // The treatments listed are the chosen experiment's: one of another experiment goes.
    cbTratamentos->ClearValue();
    dmCombos->tbComboTratamentos->SetFiltered(false);
}

bool TfrmAnimaisApenasDgCadastro::FormKeyDown(QKeyEvent *event)
{
    // Returning false leaves the key unhandled here; only the diagnosis combo is handled.
    if (focusWidget() != cbDiagnostico)
        return false;
    if (event->key() == Qt::Key_Delete) {
        cbDiagnostico->setCurrentIndex(-1);
        return true;
    }
    // The key alone picks its item, however fast the animals follow each other: the
    // combo's own search would join it to the key typed for the animal before.
    const QString tecla = event->text().toUpper();
    if (tecla.size() == 1 && event->modifiers() == Qt::NoModifier)
        for (int i = 0; i < cbDiagnostico->count(); ++i)
            if (cbDiagnostico->itemText(i).startsWith(tecla + QLatin1Char(' '))) {
                cbDiagnostico->setCurrentIndex(i);
                return true;
            }
    return false;
}

// Each subclass binds one entry of kRodadasApenasDg, from index 0 to 3.
TfrmAnimaisApenasDg1Cadastro::TfrmAnimaisApenasDg1Cadastro(QWidget *parent)
    : TfrmAnimaisApenasDgCadastro(kRodadasApenasDg[0], parent)
{
}
TfrmAnimaisApenasDg2Cadastro::TfrmAnimaisApenasDg2Cadastro(QWidget *parent)
    : TfrmAnimaisApenasDgCadastro(kRodadasApenasDg[1], parent)
{
}
TfrmAnimaisApenasDg3Cadastro::TfrmAnimaisApenasDg3Cadastro(QWidget *parent)
    : TfrmAnimaisApenasDgCadastro(kRodadasApenasDg[2], parent)
{
}
TfrmAnimaisApenasDg4Cadastro::TfrmAnimaisApenasDg4Cadastro(QWidget *parent)
    : TfrmAnimaisApenasDgCadastro(kRodadasApenasDg[3], parent)
{
}

std::unique_ptr<TfrmAnimaisApenasDgCadastro> CriarAnimaisApenasDgCadastro(int rodada, QWidget *parent)
{
    // The last argument is the message for a round number that has no window, with the number in
    // place of %1.
    return CriarJanelaDaRodada<TfrmAnimaisApenasDgCadastro, TfrmAnimaisApenasDg1Cadastro,
                               TfrmAnimaisApenasDg2Cadastro, TfrmAnimaisApenasDg3Cadastro,
                               TfrmAnimaisApenasDg4Cadastro>(parent, rodada,
                                                             "Rodada de DG do lote apenas DG inválida: %1.");
}
