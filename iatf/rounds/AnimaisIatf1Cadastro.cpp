/*
 * Data-entry window for one animal of an IATF1 lot: it inserts new animals when Operacao is 0 and
 * changes a loaded one when Operacao is 1. FormShow opens the shared combo lists, fills the fields
 * either from the animal or from the lot's memory of last-used values, binds the chip reader to a
 * box, and applies the saved configuration. Saving runs PreencherRegistro, PreencherMemoria, the
 * number and chip duplicate checks, and then TAnimalIatf1 writes the animal together with the
 * memory and refreshes the round control window. With chkBaseCliente on, the search box queries
 * the farm or client base, and Importar copies the found row into the fields or offers to add an
 * unknown animal.
 */
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/CamposAnimalIatf.h"

#include "breeding_stock/ListaTouros.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "iatf/lots/BuscaAnimaisConferencia.h"
#include "iatf/rounds/ConfiguracaoIatf.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CamposAnimalIatf;

TfrmAnimaisIatf1Cadastro::TfrmAnimaisIatf1Cadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAnimaisIatf1Cadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - IATF1"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Leitor is a shared instance. The destructor unbinds it only when its target lies in this
    // window, so another window's binding is left alone.
    Leitor = TLeitorBastao::GetInstance();

    tbBuscaAnimais = named(new SqlDataSet(this), "tbBuscaAnimais");

    // Search among the animals for checking (created first: it leads the tab order when in use).
    chkBaseCliente = named(new QCheckBox(QStringLiteral("Localizar animal da base de dados do cliente:"), this),
                           "chkBaseCliente");
    // Click-only focus keeps the check box out of the Tab and Enter walk.
    chkBaseCliente->setFocusPolicy(Qt::ClickFocus);
    gbLocalizarAnimal = named(new QGroupBox(this), "gbLocalizarAnimal");
    rgTipoBusca = named(new RadioGroup(QStringLiteral("Tipo da Busca:"),
                                       {QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")},
                                       3, gbLocalizarAnimal),
                        "rgTipoBusca");
    // Defaults are a search by animal number in the farm base.
    rgTipoBusca->setItemIndex(0);
    rgTipoBase = named(new RadioGroup(QStringLiteral("Base:"), {QStringLiteral("Base Fazenda"), QStringLiteral("Base Cliente")},
                                      2, gbLocalizarAnimal),
                       "rgTipoBase");
    rgTipoBase->setItemIndex(0);
    edBuscaAnimal = named(new QLineEdit(gbLocalizarAnimal), "edBuscaAnimal");
    edBuscaAnimal->setMaxLength(30);
    edBuscaAnimal->setAlignment(Qt::AlignCenter);
    btnImportarAnimal = named(new QPushButton(QStringLiteral("Importar"), gbLocalizarAnimal), "btnImportarAnimal");
    btnImportarAnimal->setAutoDefault(false);
    GridAnimais = named(new DbGrid(this), "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimais);
    GridAnimais->SetRowSelect(true);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 110);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 140);
    GridAnimais->AddColumn(QStringLiteral("Nº Sisbov"), QStringLiteral("numero_sisbov"), 140);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 140);
    // The result grid starts hidden and the search group disabled; chkBaseClienteChange enables
    // the group.
    GridAnimais->setFixedHeight(160);
    GridAnimais->hide();
    gbLocalizarAnimal->setEnabled(false);
    {
        auto *lay = new QGridLayout(gbLocalizarAnimal);
        lay->addWidget(rgTipoBusca, 0, 0, 1, 2);
        lay->addWidget(rgTipoBase, 0, 2, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), gbLocalizarAnimal), 1, 0);
        lay->addWidget(edBuscaAnimal, 1, 1, 1, 2);
        lay->addWidget(btnImportarAnimal, 1, 3);
    }

    // The animal, in the order Enter walks it.
    QWidget *dados = CriarCamposAnimal(this);

    btnGravar = named(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnTouros = named(new QPushButton(QStringLiteral("Touros - F5"), this), "btnTouros");
    btnDescarte = named(new QPushButton(QStringLiteral("Descarte/Refugo - F3"), this), "btnDescarte");
    btnLocalizarAnimaisFazenda =
        named(new QPushButton(QStringLiteral("Localizar na Fazenda - F7"), this), "btnLocalizarAnimaisFazenda");
    btnConfiguracoes = named(new QPushButton(this), "btnConfiguracoes");
    btnConfiguracoes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // With autoDefault off, a button that has focus is not pressed by Enter.
    for (QPushButton *b : {btnGravar, btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnConfiguracoes})
        b->setAutoDefault(false);
    // Only Gravar stays in the keyboard walk; the other buttons are reached by click or by their F
    // keys.
    for (QPushButton *b : {btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnConfiguracoes})
        b->setFocusPolicy(Qt::ClickFocus);
    // The bull list, the discard and the farm search come with their own windows.

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnConfiguracoes);
    botoes->addWidget(btnTouros);
    botoes->addWidget(btnDescarte);
    botoes->addWidget(btnLocalizarAnimaisFazenda);
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(chkBaseCliente);
    lay->addWidget(gbLocalizarAnimal);
    lay->addWidget(GridAnimais);
    lay->addWidget(dados);
    lay->addLayout(botoes);

    // Enter walks the animal from the search box to "Gravar".
    const QList<QWidget *> ordem{edBuscaAnimal, btnImportarAnimal, edNumeroAnimal, edNumeroChip, cbRacas,
                                 cbCategoriasParto, cbTouros, cbPartidas, edEcc, edPesoAnimalKg, edTemperaturaRetal,
                                 cbEscoreCio, cbCiclicidade, cbStatusImplante, cbTipoSaidaBrete, cbPresencaBezerro,
                                 cbVacinaReprodutiva, cbDescongeladorSemen, cbInseminadores, cbTecnicos, cbExperimentos,
                                 cbTratamentos, edFoliculoDireito, edFoliculoEsquerdo, edObservacao, btnGravar};
    // Chains each widget to the next: edBuscaAnimal to btnImportarAnimal, btnImportarAnimal to
    // edNumeroAnimal, and so on, ending at btnGravar.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnImportarAnimal, &QPushButton::clicked, this, [this](bool) { btnImportarAnimalClick(); });
    ConnectGuarded(btnTouros, &QPushButton::clicked, this, [this](bool) { btnTourosClick(); });
    ConnectGuarded(btnDescarte, &QPushButton::clicked, this, [this](bool) { btnDescarteClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    ConnectGuarded(btnConfiguracoes, &QPushButton::clicked, this, [this](bool) { btnConfiguracoesClick(); });
    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(chkBaseCliente, &QCheckBox::toggled, this, [this](bool) { chkBaseClienteChange(); });
    // The follicle diameter group is usable only while its check box is checked.
    ConnectGuarded(chkDiametroFolicular, &QCheckBox::toggled, this,
                   [this](bool marcado) { gbDiametroFolicular->setEnabled(marcado); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    // Changing either the search type or the base reruns the search with the same text.
    ConnectGuarded(rgTipoBase, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    // The batches follow the bull, the treatments the experiment.
    ConnectGuarded(cbTouros, &DbLookupCombo::Change, this, [this] { cbPartidas->ClearValue(); });
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] { cbTratamentos->ClearValue(); });
    // Leaving the number box, entering the search or the score box, and Down in the
    // search box are seen in eventFilter: a Form already watches every event.
}

// The reader target is cleared only when it sits in this window. Without dmCombos there are no
// lists to close.
TfrmAnimaisIatf1Cadastro::~TfrmAnimaisIatf1Cadastro()
{
    if (Leitor && Leitor->Target() && Leitor->Target()->window() == this)
        Leitor->ClearTarget();
    if (!dmCombos)
        return;
    // Each list opened in FormShow is closed with this window as owner, matching the Open(this)
    // there.
    for (SqlDataSet *l : Listas())
        if (l)
            l->Close(this);
}

QList<SqlDataSet *> TfrmAnimaisIatf1Cadastro::Listas() const
{
    // Eight shared combo lists, opened unfiltered in FormShow and closed in the destructor.
    return {dmCombos->tbComboRacas,      dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboPartidas,   dmCombos->tbComboTecnicos,        dmCombos->tbComboInseminadores,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

void TfrmAnimaisIatf1Cadastro::DefinirLote(const TFields &lote)
{
    Lote = lote;
    // The farm and person ids are kept for building the search SQL in edBuscaAnimalChange.
    IdFazenda = lote.FindField(QStringLiteral("id_fazenda")).AsInteger();
    IdPessoa = lote.FindField(QStringLiteral("id_pessoa")).AsInteger();
}

bool TfrmAnimaisIatf1Cadastro::LeitorSerialConectado() const
{
    // True only for a connected serial reader. A USB reader types like a keyboard and is handled
    // apart in FormShow.
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

void TfrmAnimaisIatf1Cadastro::Vincular(QWidget *alvo)
{
    if (LeitorSerialConectado())
        Leitor->SetTarget(alvo);
}

void TfrmAnimaisIatf1Cadastro::VincularLeitor()
{
    // The reader feeds the search box while the search group is enabled, and the chip box
    // otherwise.
    Vincular(gbLocalizarAnimal->isEnabled() ? static_cast<QWidget *>(edBuscaAnimal)
                                            : static_cast<QWidget *>(edNumeroChip));
}

void TfrmAnimaisIatf1Cadastro::FormShow()
{
    // Searching the client base is offered only when inserting.
    chkBaseCliente->setEnabled(Operacao == 0);
    // The lists this window shows, unfiltered and read afresh.
    for (SqlDataSet *l : Listas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
    // When changing, the animal is loaded first. FocarEcc == 1 moves the focus to the ECC box.
    if (Operacao == 1) {
        CarregarDados();
        if (FocarEcc == 1)
            edEcc->setFocus();
        Vincular(edNumeroChip);
    } else {
        edNumeroAnimal->setFocus();
        // When inserting, the fields start from the lot's memory, which may also switch the search
        // on.
        CarregarMemoria();
        Vincular(edNumeroChip);
        // With the search on and a serial reader, the reader feeds the search box and the search
        // type becomes item 1, "Nº Chip".
        if (chkBaseCliente->isChecked() && LeitorSerialConectado()) {
            Vincular(edBuscaAnimal);
            rgTipoBusca->setItemIndex(1);
        }
    }
    // A USB reader needs the chip box writable, since the reader types into it.
    if (Leitor && Leitor->TipoLeitor == tpUsb) {
        // A keyboard reader types the chip itself.
        somenteLeitura(edNumeroChip, false);
        // The chip box gets focus unless the ECC focus was requested or the search is on.
        if (!(Operacao == 1 && FocarEcc == 1) && !chkBaseCliente->isChecked())
            edNumeroChip->setFocus();
    }
    // Applied last, after the fields and focus above are set.
    AplicarConfiguracao();
}

void TfrmAnimaisIatf1Cadastro::FormClose() { tbBuscaAnimais->Close(); }

// F3, F5 and F7 press their buttons. A disabled button still swallows the key, since true is
// returned. Other keys return false and are left to the caller.
bool TfrmAnimaisIatf1Cadastro::FormKeyDown(QKeyEvent *event)
{
    QPushButton *botao = nullptr;
    switch (event->key()) {
    case Qt::Key_F3:
        botao = btnDescarte;
        break;
    case Qt::Key_F5:
        botao = btnTouros;
        break;
    case Qt::Key_F7:
        botao = btnLocalizarAnimaisFazenda;
        break;
    default:
        return false;
    }
    if (botao->isEnabled())
        botao->click();
    return true;
}

bool TfrmAnimaisIatf1Cadastro::eventFilter(QObject *watched, QEvent *event)
{
    // FiltrarBuscaAnimal gets this window's number box, search box and grid, edEcc, whether this
    // is an insert, and VerificarNumero as its check. An event it handles is consumed here; all
    // others go on to Form.
    if (FiltrarBuscaAnimal({this, edNumeroAnimal, edBuscaAnimal, GridAnimais, {edEcc}, Operacao == 0,
                            [this] { VerificarNumero(); }},
                           watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void TfrmAnimaisIatf1Cadastro::CarregarMemoria()
{
    {
        // The TAnimalIatf1 is scoped so it is gone before the widgets are filled.
        TAnimalIatf1 animal;
        // The memory is kept per lot, so each lot reopens with its own last values.
        Memoria = animal.CarregarMemo(IdLote);
    }
    const TRecordMemoAnimalIatf &m = Memoria;
    // Ids of 0 or less leave the combo unchanged. For example, an id_raca of 0 keeps the race
    // unselected.
    auto seAcima = [](DbLookupCombo *cb, qint32 v) {
        if (v > 0)
            cb->SetKeyValue(qint64(v));
    };
    seAcima(cbRacas, m.id_raca);
    seAcima(cbCategoriasParto, m.id_categoria_partos);
    seAcima(cbExperimentos, m.id_experimento);
    seAcima(cbTratamentos, m.id_tratamento);
    seAcima(cbInseminadores, m.id_inseminador);
    seAcima(cbTecnicos, m.id_tecnico);
    // A local bull has a negative id.
    if (m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    // The batch key is its text, so an empty memory batch is skipped.
    if (!m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    // These combo indexes are stored as-is in the memory.
    cbDescongeladorSemen->setCurrentIndex(m.descongelador_semen);
    cbVacinaReprodutiva->setCurrentIndex(m.vacina_reprodutiva);
    cbPresencaBezerro->setCurrentIndex(m.presenca_bezerro);
    // Checking the box fires chkBaseClienteChange through the toggled connection. After that, the
    // stored search type and base are restored and the search reruns.
    if (m.open_conferencia == 1) {
        chkBaseCliente->setChecked(true);
        rgTipoBusca->setItemIndex(m.conferencia_tipo_busca);
        rgTipoBase->setItemIndex(m.conferencia_tipo_base);
        rgTipoBuscaSelectionChanged();
    }
}

void TfrmAnimaisIatf1Cadastro::CarregarDados()
{
    {
        TAnimalIatf1 animal;
        // Loads both the animal and the lot's memory; the memory only fills gaps further down.
        Registro = animal.Carregar(IdAnimal);
        Memoria = animal.CarregarMemo(IdLote);
    }
    // m_carregado keeps the row as it was read. PreencherRegistro starts from it, and
    // AlterarAnimal checks its discard flag.
    m_carregado = Registro;
    const TRecordAnimalIatf &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    edNumeroSisbov->setText(r.numero_sisbov);
    // Negative measures mean not informed, so the box stays empty. The same holds for weight and
    // temperature.
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    if (r.temperatura_retal >= 0)
        edTemperaturaRetal->SetValue(r.temperatura_retal);
    cbEscoreCio->setCurrentIndex(r.escore_cio);
    cbCiclicidade->setCurrentIndex(r.ciclicidade);
    cbTipoSaidaBrete->setCurrentIndex(r.tipo_saida_brete);
    cbDescongeladorSemen->setCurrentIndex(r.descongelador_semen);
    cbVacinaReprodutiva->setCurrentIndex(r.vacina_reprodutiva);
    cbPresencaBezerro->setCurrentIndex(r.presenca_bezerro);
    // itemDoStatus maps the stored status to a combo item; statusDoItem maps it back when saving.
    cbStatusImplante->setCurrentIndex(itemDoStatus(r.status_implante));
    // Any non-zero id is shown, including a local bull's negative id.
    if (r.id_touro != 0)
        cbTouros->SetKeyValue(qint64(r.id_touro));
    // Set even when empty, unlike the memory path, so an empty batch clears the combo.
    cbPartidas->SetKeyValue(r.partida_touro);
    auto seAcima = [](DbLookupCombo *cb, qint32 v) {
        if (v > 0)
            cb->SetKeyValue(qint64(v));
    };
    seAcima(cbRacas, r.id_raca);
    seAcima(cbCategoriasParto, r.id_categoria_partos);
    seAcima(cbInseminadores, r.id_inseminador);
    seAcima(cbTecnicos, r.id_tecnico);
    seAcima(cbExperimentos, r.id_experimento);
    seAcima(cbTratamentos, r.id_tratamento);
    // The follicle diameters are set unconditionally, with no not-informed check.
    edFoliculoDireito->SetValue(r.diametro_folicular_direito);
    edFoliculoEsquerdo->SetValue(r.diametro_folicular_esquerdo);
    edObservacao->setText(r.obs_iatf);
    // The memory fills what the animal lacks.
    const TRecordMemoAnimalIatf &m = Memoria;
    // Fills only empty fields. For example, an animal with id_touro 0 and a memory bull of 12
    // shows bull 12, while an animal with bull 5 keeps bull 5.
    if (r.id_touro == 0 && m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    if (r.partida_touro.isEmpty() && !m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    if (r.id_inseminador <= 0 && m.id_inseminador > 0)
        cbInseminadores->SetKeyValue(qint64(m.id_inseminador));
    if (r.id_tecnico <= 0 && m.id_tecnico > 0)
        cbTecnicos->SetKeyValue(qint64(m.id_tecnico));
}

// ---------------------------------------------------------------- saving

void TfrmAnimaisIatf1Cadastro::PreencherRegistro()
{
    // A change starts from the loaded row, so the columns this window does not
    // show (the supplements ...) keep what a pre-lot or a download put there.
    Registro = Operacao == 1 ? m_carregado : AnimalIatfVazio;
    TRecordAnimalIatf &r = Registro;
    // Only a change carries the animal id; an insert keeps the empty record's id.
    if (Operacao == 1)
        r.id_animal = IdAnimal;
    r.id_lote = IdLote;
    // The three numbers are trimmed and cut to MaxNumero.
    r.numero_chip = edNumeroChip->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.numero_sisbov = edNumeroSisbov->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.temperatura_retal = positivo(edTemperaturaRetal);
    // The combo indexes are stored directly as the column values.
    r.escore_cio = cbEscoreCio->currentIndex();
    r.ciclicidade = cbCiclicidade->currentIndex();
    r.tipo_saida_brete = cbTipoSaidaBrete->currentIndex();
    r.descongelador_semen = cbDescongeladorSemen->currentIndex();
    r.vacina_reprodutiva = cbVacinaReprodutiva->currentIndex();
    r.presenca_bezerro = cbPresencaBezerro->currentIndex();
    r.status_implante = statusDoItem(cbStatusImplante->currentIndex());
    r.id_touro = cbTouros->KeyValueInt();
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_inseminador = cbInseminadores->KeyValueInt();
    r.id_tecnico = cbTecnicos->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    // The batch display text is cut to MaxPartida but is not trimmed.
    r.partida_touro = cbPartidas->DisplayValue().left(TRecordAnimalIatf::MaxPartida);
    r.diametro_folicular_direito = edFoliculoDireito->Value();
    r.diametro_folicular_esquerdo = edFoliculoEsquerdo->Value();
    r.obs_iatf = edObservacao->text().trimmed().left(TRecordAnimalIatf::MaxObs);
}

void TfrmAnimaisIatf1Cadastro::PreencherMemoria()
{
    // Builds the memory from the record just filled. The search settings are added only while the
    // search is on.
    Memoria = MemoriaDoAnimal(IdLote, Registro);
    TRecordMemoAnimalIatf &m = Memoria;
    if (chkBaseCliente->isChecked()) {
        m.open_conferencia = 1;
        m.conferencia_tipo_busca = rgTipoBusca->ItemIndex();
        m.conferencia_tipo_base = rgTipoBase->ItemIndex();
    }
}

void TfrmAnimaisIatf1Cadastro::btnGravarClick()
{
    // Any other Operacao value makes Gravar do nothing.
    if (Operacao == 0)
        IncluirAnimal();
    else if (Operacao == 1)
        AlterarAnimal();
}

void TfrmAnimaisIatf1Cadastro::IncluirAnimal()
{
    // Both records are filled before the duplicate checks. A duplicate number or chip returns
    // without saving and without the success message.
    PreencherRegistro();
    PreencherMemoria();
    try {
        TAnimalIatf1 animal;
        if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
            return;
        // The animal and the memory are written in a single call.
        animal.InserirComMemoria(Registro, Memoria);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // After the inventory step the reader is bound again, because the search group may have
    // changed.
    if (AbrirInventario == 1 && Operacao == 0) {
        AbrirAnimalInventario();
        VincularLeitor();
    }
    // Only the per-animal fields are cleared. The bull, batch and other lookups keep their values
    // for the next animal, and the window stays open.
    LimparCampos();
    AtualizarControle();
}

void TfrmAnimaisIatf1Cadastro::AlterarAnimal()
{
    // A discarded animal cannot be changed. The check uses the row as loaded, not the edited
    // fields.
    if (m_carregado.es_descarte == 1) {
        Dialogs::Error(QStringLiteral("Este animal está informado como Descarte/Refugo."));
        return;
    }
    PreencherRegistro();
    PreencherMemoria();
    try {
        TAnimalIatf1 animal;
        if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
            return;
        animal.AlterarComMemoria(Registro, Memoria);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro alterado com sucesso."));
    AtualizarControle();
    // A successful change closes the window with mrOk.
    SetModalResult(mrOk);
}

// The IATF1 work window this one was opened from (directly or through the search in the lot).
void TfrmAnimaisIatf1Cadastro::AtualizarControle()
{
    // Walks up the parent chain to the first TfrmControleIatfRodada and refreshes its grid. If
    // there is none, nothing is refreshed.
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *controle = qobject_cast<TfrmControleIatfRodada *>(p)) {
            controle->AtualizarGrade();
            return;
        }
    }
}

void TfrmAnimaisIatf1Cadastro::LimparCampos()
{
    // Clears the numbers, the measures and the note, and resets three combos to item 0. The
    // lookups and the descongelador, vaccine and calf combos are left as they are.
    for (QLineEdit *ed : {static_cast<QLineEdit *>(edNumeroSisbov), static_cast<QLineEdit *>(edNumeroChip),
                          static_cast<QLineEdit *>(edNumeroAnimal)})
        ed->clear();
    for (CurrencyEdit *ed : {edEcc, edPesoAnimalKg, edTemperaturaRetal, edFoliculoDireito, edFoliculoEsquerdo})
        ed->clear();
    edObservacao->clear();
    cbTipoSaidaBrete->setCurrentIndex(0);
    cbEscoreCio->setCurrentIndex(0);
    cbCiclicidade->setCurrentIndex(0);
    // The focus follows the reader type, but the search box takes it when the search is on.
    if (Leitor && Leitor->TipoLeitor == tpUsb)
        edNumeroChip->setFocus();
    else
        edNumeroAnimal->setFocus();
    if (chkBaseCliente->isChecked()) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
    // Drops any filter on the batch list so every batch is offered again.
    dmCombos->tbComboPartidas->SetFiltered(false);
}

void TfrmAnimaisIatf1Cadastro::VerificarNumero()
{
    // A probe record carrying only the lot, the number and, when changing, the animal id, as
    // PreencherRegistro would set them.
    TRecordAnimalIatf r = AnimalIatfVazio;
    r.id_lote = IdLote;
    r.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    if (Operacao == 1)
        r.id_animal = IdAnimal;
    TAnimalIatf1 animal;
    if (!animal.NumeroDuplicado(r))
        return;
    // When the focus is on Importar, the search box is focused and selected before Abort() is
    // called.
    if (btnImportarAnimal->hasFocus()) {
        edBuscaAnimal->setFocus();
        edBuscaAnimal->selectAll();
        Abort();
    }
    edNumeroAnimal->setFocus();
    edNumeroAnimal->selectAll();
}

// ---------------------------------------------------------------- search among the animals for checking

void TfrmAnimaisIatf1Cadastro::edBuscaAnimalChange()
{
    // An empty search closes the result set instead of querying.
    const QString texto = edBuscaAnimal->text().trimmed();
    if (texto.isEmpty()) {
        tbBuscaAnimais->Close();
        return;
    }
    // The query is rebuilt on every text change from the search type, the base, the farm, the
    // person and the text.
    tbBuscaAnimais->SetSQL(
        SqlBuscaAnimaisConferencia(rgTipoBusca->ItemIndex(), rgTipoBase->ItemIndex(), IdFazenda, IdPessoa, texto));
    tbBuscaAnimais->Open();
}

void TfrmAnimaisIatf1Cadastro::rgTipoBuscaSelectionChanged()
{
    // Closing first means an empty search text leaves the results closed.
    tbBuscaAnimais->Close();
    if (gbLocalizarAnimal->isEnabled())
        edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

void TfrmAnimaisIatf1Cadastro::chkBaseClienteChange()
{
    // The grid is hidden on every toggle, and the search group follows the check box.
    GridAnimais->hide();
    const bool marcado = chkBaseCliente->isChecked();
    gbLocalizarAnimal->setEnabled(marcado);
    if (marcado) {
        edBuscaAnimal->setFocus();
        // A serial reader moves to the search box and the search type becomes chip. When
        // unchecked, the reader returns to the chip box.
        if (LeitorSerialConectado()) {
            Vincular(edBuscaAnimal);
            rgTipoBusca->setItemIndex(1);
        }
    } else {
        edBuscaAnimal->clear();
        if (Leitor && Leitor->TipoLeitor == tpUsb)
            edNumeroChip->setFocus();
        else
            edNumeroAnimal->setFocus();
        Vincular(edNumeroChip);
    }
}

void TfrmAnimaisIatf1Cadastro::GridAnimaisDblClick()
{
    // Only a row with a non-zero id_animal is imported.
    if (tbBuscaAnimais->Active() && tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger() != 0)
        btnImportarAnimalClick();
}

void TfrmAnimaisIatf1Cadastro::btnImportarAnimalClick()
{
    // Imports only when inserting and with an active search.
    if (!tbBuscaAnimais->Active() || Operacao != 0)
        return;
    if (!tbBuscaAnimais->IsEmpty()) {
        auto campo = [this](const char *nome) { return tbBuscaAnimais->FieldByName(QLatin1String(nome)); };
        // The race and category lists are unfiltered so the found ids can be selected.
        dmCombos->tbComboRacas->SetFiltered(false);
        dmCombos->tbComboCategoriasParto->SetFiltered(false);
        const QString sisbov = campo("numero_sisbov").AsString().left(TRecordAnimalIatf::MaxNumero);
        const QString chip = campo("numero_chip").AsString().left(TRecordAnimalIatf::MaxNumero);
        const QString numero = campo("numero_animal").AsString().left(TRecordAnimalIatf::MaxNumero);
        edNumeroSisbov->setText(sisbov);
        edNumeroChip->setText(chip);
        // The number falls back in order: number, then Sisbov, then chip. For example, an empty
        // number with Sisbov "X" gives "X".
        edNumeroAnimal->setText(!numero.isEmpty() ? numero : !sisbov.isEmpty() ? sisbov : chip);
        // Race and category are set only for ids of 1 or more.
        if (campo("id_raca").AsInteger() >= 1)
            cbRacas->SetKeyValue(qint64(campo("id_raca").AsInteger()));
        if (campo("id_categoria_partos").AsInteger() >= 1)
            cbCategoriasParto->SetKeyValue(qint64(campo("id_categoria_partos").AsInteger()));
        // The imported number is checked against the lot straight away.
        VerificarNumero();
        GridAnimais->hide();
        edEcc->setFocus();
        return;
    }
    // No match: once confirmed, the text becomes the chip (type 1), the number and Sisbov (type
    // 2), or the number (any other type).
    const QString texto = edBuscaAnimal->text().trimmed();
    if (!Dialogs::Confirm(QStringLiteral("O Animal:  ") + texto + QStringLiteral("  não foi localizado.")
                          + QStringLiteral("\r\r") + QStringLiteral("Deseja incluir como novo animal no lote?")))
        return;
    edObservacao->setText(QStringLiteral("[Novo Animal] - Animal não localizado"));
    switch (rgTipoBusca->ItemIndex()) {
    case 1:
        edNumeroChip->setText(texto.left(TRecordAnimalIatf::MaxNumero));
        edNumeroAnimal->setFocus();
        break;
    case 2:
        edNumeroAnimal->setText(texto.left(TRecordAnimalIatf::MaxNumero));
        edNumeroSisbov->setText(texto.left(TRecordAnimalIatf::MaxNumero));
        edEcc->setFocus();
        break;
    default:
        edNumeroAnimal->setText(texto.left(TRecordAnimalIatf::MaxNumero));
        edEcc->setFocus();
        break;
    }
    GridAnimais->hide();
}

// ---------------------------------------------------------------- windows of other subsystems

void TfrmAnimaisIatf1Cadastro::btnTourosClick()
{
    limparControleAtivo();
    {
        // The list window is scoped so it is closed before the combos are refreshed.
        TfrmListaTouros frm(this);
        frm.DefinirBusca(cbTouros->DisplayValue());
        frm.ShowModal();
    }
    // Bulls and batches registered meanwhile can be chosen at once.
    dmCombos->tbComboTouros->Refresh();
    dmCombos->tbComboPartidas->Refresh();
}

void TfrmAnimaisIatf1Cadastro::btnDescarteClick()
{
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma o descarte/refugo do animal?")))
        return;
    // A discard needs number, race and category. All missing items are gathered into one message.
    const QString numero = edNumeroAnimal->text().trimmed();
    QString msg;
    if (numero.isEmpty())
        msg += QStringLiteral("* É necessário informar o número do animal.\r");
    if (cbRacas->KeyValueInt() == 0)
        msg += QStringLiteral("* É necessário informar a raça do animal.\r");
    if (cbCategoriasParto->KeyValueInt() == 0)
        msg += QStringLiteral("* É necessário informar a categoria de partos do animal.\r");
    if (!msg.isEmpty()) {
        Dialogs::MessageDlg(msg, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    TRecordDescarteRefugoIatf registro = DescarteRefugoIatfVazio;
    registro.id_lote = IdLote;
    // With no animal loaded, the empty record's id is kept.
    if (IdAnimal != 0)
        registro.id_animal = IdAnimal;
    registro.numero_animal = numero.left(TRecordAnimalIatf::MaxNumero);
    registro.id_raca = cbRacas->KeyValueInt();
    registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    TfrmDescarteIatfCadastro frm(this);
    frm.TipoIatf = tiIatf1;
    frm.Registro = registro;
    // After a confirmed discard, an insert clears the fields for the next animal, while a change
    // closes the window with mrOk.
    if (frm.ShowModal() != mrOk)
        return;
    if (Operacao == 0)
        LimparCampos();
    else
        SetModalResult(mrOk);
}

void TfrmAnimaisIatf1Cadastro::btnLocalizarAnimaisFazendaClick()
{
    limparControleAtivo();
    // The farm search opens with the lot, and the reader is bound again afterwards.
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, Lote);
    VincularLeitor();
}

void TfrmAnimaisIatf1Cadastro::btnConfiguracoesClick()
{
    limparControleAtivo();
    TfrmConfiguracoesIatf frm(this);
    // The settings window is given this form to configure.
    frm.DefinirFormulario(this);
    frm.ShowModal();
}

void TfrmAnimaisIatf1Cadastro::AplicarConfiguracao()
{
    // Uses the same DefinirFormulario hookup as the settings window, applied here without showing
    // it.
    TConfiguracaoIatf configuracao;
    configuracao.DefinirFormulario(this);
    configuracao.AplicarConfiguracao();
}

// The inventory animal window belongs to the herd inventory, built later: switched off until then.
void TfrmAnimaisIatf1Cadastro::AbrirAnimalInventario() {}
