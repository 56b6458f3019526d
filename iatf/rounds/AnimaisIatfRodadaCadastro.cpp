/*
 * Runs the animal entry window of one IATF round, shaped by a row of kRodadasAnimaisIatf: that row
 * picks the search, whether the origin choice and data correction exist, and how the lot memory is
 * read and written. The constructor builds the search, the animal boxes, the buttons, the tab
 * order and the signal links; FormShow then takes one of three paths from Operacao and the search
 * kind. Saving fills Registro from the boxes, and for a new animal or a memory-writing change also
 * Memoria, then writes both through NovoAnimal(). A new animal clears the boxes and keeps the
 * window open for the next one, while a change closes it with mrOk. Registro, Memoria,
 * m_carregado, m_memoriaCarregada, Operacao and IdAnimal are the state shared between these steps.
 */
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"

#include "breeding_stock/ListaTouros.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/ConfiguracaoIatf.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "rounds/ControleRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace CamposAnimal;

// Row i is round i+1, and its three flags are memoriaAoCarregar, memoriaNaAlteracao and
// limpaDiametros. Round 1 searches the animals for checking and has no view, while rounds 2 to 5
// search the previous round's diagnosis view. For example, round 2 fills a stored animal's missing
// bull and people from the memory, writes memory on a change and clears the diameters, while
// rounds 4 and 5 do none of these.
const RodadaAnimaisIatf kRodadasAnimaisIatf[5] = {
    {1, OrigemBuscaAnimal::Conferencia, nullptr, tiIatf1, true, true, true},
    {2, OrigemBuscaAnimal::DgAnterior, "view_busca_animais_dg1", tiIatf2, true, false, true},
    {3, OrigemBuscaAnimal::DgAnterior, "view_busca_animais_dg2", tiIatf3, false, false, true},
    {4, OrigemBuscaAnimal::DgAnterior, "view_busca_animais_dg3", tiIatf4, false, false, false},
    {5, OrigemBuscaAnimal::DgAnterior, "view_busca_animais_dg4", tiIatf5, false, false, false},
};

// The importer gets the search view, its lot key column, the pregnancy column and the message for
// a missing number. m_rodada keeps a reference, so the row passed in must outlive the window, as
// the table rows do.
TfrmAnimaisIatfRodadaCadastro::TfrmAnimaisIatfRodadaCadastro(const RodadaAnimaisIatf &rodada, QWidget *parent)
    : Form(parent),
      TImportacaoAnimalRodada({rodada.viewBusca, rodada.colunaLoteBusca, rodada.campoPrenhez,
                               "* É necessário informar o número do animal."}),
      m_rodada(rodada)
{
    // Round 3, for example, gives "frmAnimaisIatf3Cadastro".
    setObjectName(QStringLiteral("frmAnimaisIatf%1Cadastro").arg(rodada.numero));
    setWindowTitle(QStringLiteral("Dados do Animal - IATF%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Leitor may be null, and every later use tests it before calling it.
    Leitor = TLeitorBastao::GetInstance();

    // The search is created first: it leads the tab order when in use.
    CriarBusca(this, rodada.busca);
    // Only with the previous-diagnosis search do the search columns and the origin choice exist;
    // otherwise rgOrigemAnimal stays null and each later use checks it.
    if (DgAnterior()) {
        ColunasBusca(QStringLiteral("Nº Animal"), "numero_animal", rodada.campoPrenhez);
        rgOrigemAnimal = CriarControle<RadioGroup>(
            this, "rgOrigemAnimal", QStringLiteral("Origem do Animal:"),
            QStringList{QStringLiteral("Animal do Lote"), QStringLiteral("Novo Animal")}, 2);
        // Item 0, "Animal do Lote", is what IdentificacaoDoLote reads as true, so a fresh window
        // starts with the identification taken from the lot.
        rgOrigemAnimal->setItemIndex(0);
    }

    // The animal, in the order Enter walks it.
    QWidget *dados = CriarCamposAnimal(this);
    cbPartidas->SetEmptyValue(QStringLiteral("0"));
    DefinirImportacao({edNumeroAnimal, edNumeroChip, edNumeroSisbov, cbRacas, cbCategoriasParto,
                       TRecordAnimalIatf::MaxNumero},
                      edObservacao, edEcc);

    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnTouros = CriarBotao(this, "btnTouros", QStringLiteral("Touros - F5"));
    btnDescarte = CriarBotao(this, "btnDescarte", QStringLiteral("Descarte/Refugo - F3"));
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    if (DgAnterior())
        btnAlterarDados = CriarBotao(this, "btnAlterarDados", QStringLiteral("Alterar Dados do Animal- F2"));
    // The button has no text, only an icon.
    btnConfiguracoes = CriarBotao(this, "btnConfiguracoes", QString());
    btnConfiguracoes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // These buttons take focus only by click, so Tab and Enter pass over them; they are reached by
    // mouse or by the F keys in FormKeyDown. A null btnAlterarDados is skipped.
    for (QPushButton *b : {btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnAlterarDados, btnConfiguracoes})
        if (b)
            b->setFocusPolicy(Qt::ClickFocus);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnConfiguracoes, btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnAlterarDados})
        if (b)
            botoes->addWidget(b);
    // The stretch pushes Gravar to the right edge, apart from the side buttons.
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    // chkBaseCliente is tested for null because not every search kind creates it.
    if (chkBaseCliente)
        lay->addWidget(chkBaseCliente);
    lay->addWidget(gbLocalizarAnimal);
    // The candidate list lies over the animal's boxes, below the origin choice, which
    // stays within reach.
    if (rgOrigemAnimal) {
        lay->addWidget(rgOrigemAnimal);
        SobreporLista(GridAnimais, rgOrigemAnimal, {gbLocalizarAnimal});
    }
    lay->addWidget(dados);
    lay->addLayout(botoes);

    // Each box is chained to the next in this list, ending on Gravar. edNumeroSisbov and the side
    // buttons are left out of the chain.
    const QList<QWidget *> ordem{edBuscaAnimal, btnImportarAnimal, edNumeroAnimal, edNumeroChip, cbRacas,
                                 cbCategoriasParto, cbTouros, cbPartidas, edEcc, edPesoAnimalKg, edTemperaturaRetal,
                                 cbEscoreCio, cbCiclicidade, cbStatusImplante, cbTipoSaidaBrete, cbPresencaBezerro,
                                 cbVacinaReprodutiva, cbDescongeladorSemen, cbInseminadores, cbTecnicos, cbExperimentos,
                                 cbTratamentos, edFoliculoDireito, edFoliculoEsquerdo, edObservacao, btnGravar};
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
    // rgTipoBusca and, below, rgTipoBase both run the same handler, so changing either the search
    // type or the base re-runs the search setup.
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    if (chkBaseCliente) {
        ConnectGuarded(chkBaseCliente, &QCheckBox::toggled, this, [this](bool) { chkBaseClienteChange(); });
        ConnectGuarded(rgTipoBase, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    }
    if (rgOrigemAnimal)
        ConnectGuarded(rgOrigemAnimal, &RadioGroup::SelectionChanged, this,
                       [this](int) { rgOrigemAnimalSelectionChanged(); });
    if (btnAlterarDados)
        ConnectGuarded(btnAlterarDados, &QPushButton::clicked, this, [this](bool) { btnAlterarDadosClick(); });
    // The follicle diameter boxes can be edited only while the check box is ticked.
    ConnectGuarded(chkDiametroFolicular, &QCheckBox::toggled, this,
                   [this](bool marcado) { gbDiametroFolicular->setEnabled(marcado); });
    // The batches follow the bull, the treatments the experiment.
    ConnectGuarded(cbTouros, &DbLookupCombo::Change, this, [this] { cbPartidas->ClearValue(); });
    // Picking another experiment empties the treatment, just as another bull empties the batch
    // above.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] { cbTratamentos->ClearValue(); });
    // Leaving the number box, entering the search box and Down in it are seen in
    // eventFilter: a Form already watches every event.
}

// Listas reads dmCombos, so when dmCombos is gone an empty list is passed instead of dereferencing
// null.
TfrmAnimaisIatfRodadaCadastro::~TfrmAnimaisIatfRodadaCadastro()
{
    SoltarJanela(this, Leitor, dmCombos ? Listas() : QList<SqlDataSet *>());
}

// The eight combo tables are opened together in FormShow and released together in the destructor;
// dmCombos must be non-null here.
QList<SqlDataSet *> TfrmAnimaisIatfRodadaCadastro::Listas() const
{
    return {dmCombos->tbComboRacas,        dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboPartidas,     dmCombos->tbComboTecnicos,        dmCombos->tbComboInseminadores,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

// Indexes the record table by round, so round 3 reads kRodadasAnimalIatf[2]. The method is
// virtual, so a window over several lots can supply another animal.
std::unique_ptr<TAnimalIatfRodada> TfrmAnimaisIatfRodadaCadastro::NovoAnimal() const
{
    return std::make_unique<TAnimalIatfRodada>(kRodadasAnimalIatf[m_rodada.numero - 1]);
}

// This is false when there is no origin choice (round 1) or when "Novo Animal" is chosen.
bool TfrmAnimaisIatfRodadaCadastro::IdentificacaoDoLote() const
{
    return rgOrigemAnimal && rgOrigemAnimal->ItemIndex() == 0;
}

// The lot row must carry id_fazenda and id_pessoa; their integers become the farm and client ids.
void TfrmAnimaisIatfRodadaCadastro::DefinirLote(const TFields &lote)
{
    Lote = lote;
    IdFazenda = lote.FindField(QStringLiteral("id_fazenda")).AsInteger();
    IdPessoa = lote.FindField(QStringLiteral("id_pessoa")).AsInteger();
}

bool TfrmAnimaisIatfRodadaCadastro::LeitorSerialConectado() const
{
    // Only a serial reader that is connected is ever given a target widget.
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

bool TfrmAnimaisIatfRodadaCadastro::LeitorTeclado() const { return Leitor && Leitor->TipoLeitor == tpUsb; }

void TfrmAnimaisIatfRodadaCadastro::Vincular(QWidget *alvo)
{
    if (LeitorSerialConectado())
        Leitor->SetTarget(alvo);
}

// While the search group is enabled, a read chip goes to the search box; otherwise it goes to the
// chip box.
void TfrmAnimaisIatfRodadaCadastro::VincularLeitor()
{
    Vincular(gbLocalizarAnimal->isEnabled() ? static_cast<QWidget *>(edBuscaAnimal)
                                            : static_cast<QWidget *>(edNumeroChip));
}

// Only a new animal (Operacao 0) may use the search and the origin choice. A change loads the
// stored row, the previous-diagnosis round starts on the search with the identification locked,
// and round 1 starts on the number. The configuration is applied last, after all the boxes are
// filled.
void TfrmAnimaisIatfRodadaCadastro::FormShow()
{
    const bool novo = Operacao == 0;
    if (chkBaseCliente)
        chkBaseCliente->setEnabled(novo);
    if (rgOrigemAnimal) {
        gbLocalizarAnimal->setEnabled(novo);
        rgOrigemAnimal->setEnabled(novo);
    }
    // The lists this window shows, unfiltered and read afresh.
    AbrirListas(this, Listas());
    if (!novo) {
        CarregarDados();
        // FocarEcc is 1 when the window was opened from the search in the lot, so focus goes to
        // the score.
        if (FocarEcc == 1)
            edEcc->setFocus();
        LigarLeitorAoChip(Leitor, edNumeroChip, FocarEcc != 1);
    } else if (DgAnterior()) {
        edBuscaAnimal->setFocus();
        // The memory is loaded before the lock, so breed and category get their remembered values
        // while they are still editable.
        CarregarMemoria();
        BloquearIdentificacao();
        Vincular(edBuscaAnimal);
    } else {
        edNumeroAnimal->setFocus();
        CarregarMemoria();
        LigarLeitorAoChip(Leitor, edNumeroChip, !chkBaseCliente->isChecked());
        // The remembered search takes the serial reader's chips.
        if (chkBaseCliente->isChecked() && LeitorSerialConectado()) {
            Vincular(edBuscaAnimal);
            rgTipoBusca->setItemIndex(1);
        }
    }
    AplicarConfiguracao();
}

// Closing the window closes the search dataset as well.
void TfrmAnimaisIatfRodadaCadastro::FormClose() { tbBuscaAnimais->Close(); }

// F2, F3, F5 and F7 press their buttons. A key whose button does not exist (F2 without
// btnAlterarDados) returns false and passes on. A disabled button still swallows its key without
// clicking.
bool TfrmAnimaisIatfRodadaCadastro::FormKeyDown(QKeyEvent *event)
{
    QPushButton *botao = nullptr;
    switch (event->key()) {
    case Qt::Key_F2:
        botao = btnAlterarDados;
        break;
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
        break;
    }
    if (!botao)
        return false;
    if (botao->isEnabled())
        botao->click();
    return true;
}

bool TfrmAnimaisIatfRodadaCadastro::eventFilter(QObject *watched, QEvent *event)
{
    // The search filter handles the number box and search box events, is told whether this is a
    // new animal, and checks the number with VerificarNumero(false); an event it consumes stops
    // here.
    if (FiltrarBuscaAnimal({this, edNumeroAnimal, edBuscaAnimal, GridAnimais, Operacao == 0,
                            [this] { VerificarNumero(false); }},
                           watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void TfrmAnimaisIatfRodadaCadastro::CarregarMemoria()
{
    // The lot's entry memory presets breed, category, people, bull and batch for the next animal.
    Memoria = NovoAnimal()->CarregarMemo(IdLote);
    const TRecordMemoAnimalIatf &m = Memoria;
    escolherSeAcima(cbRacas, m.id_raca);
    escolherSeAcima(cbCategoriasParto, m.id_categoria_partos);
    escolherSeAcima(cbExperimentos, m.id_experimento);
    escolherSeAcima(cbTratamentos, m.id_tratamento);
    escolherSeAcima(cbInseminadores, m.id_inseminador);
    escolherSeAcima(cbTecnicos, m.id_tecnico);
    // A local bull has a negative id.
    if (m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    // An empty remembered batch leaves the batch combo as it is.
    if (!m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    escolherItem(cbDescongeladorSemen, m.descongelador_semen);
    escolherItem(cbVacinaReprodutiva, m.vacina_reprodutiva);
    escolherItem(cbPresencaBezerro, m.presenca_bezerro);
    // In round 1 the remembered conference search comes back only when open_conferencia is 1, and
    // the handler re-runs so the search matches the restored type and base. Previous-diagnosis
    // rounds restore only tipo_busca_dg.
    if (chkBaseCliente) {
        if (m.open_conferencia == 1) {
            chkBaseCliente->setChecked(true);
            escolherBusca(rgTipoBusca, m.conferencia_tipo_busca);
            escolherBusca(rgTipoBase, m.conferencia_tipo_base);
            rgTipoBuscaSelectionChanged();
        }
    } else {
        escolherBusca(rgTipoBusca, m.tipo_busca_dg);
    }
}

// The inner scope frees the animal object before the boxes are filled. Memory is loaded only when
// a round flag needs it; in rounds 3 to 5, where both flags are false, Memoria is left as it was.
// m_carregado and m_memoriaCarregada keep the loaded state for PreencherRegistro and
// PreencherMemoria.
void TfrmAnimaisIatfRodadaCadastro::CarregarDados()
{
    {
        auto animal = NovoAnimal();
        Registro = animal->Carregar(IdAnimal);
        if (m_rodada.memoriaAoCarregar || m_rodada.memoriaNaAlteracao)
            Memoria = animal->CarregarMemo(IdLote);
    }
    m_carregado = Registro;
    m_memoriaCarregada = Memoria;
    const TRecordAnimalIatf &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    edNumeroSisbov->setText(r.numero_sisbov);
    // A negative score, weight or temperature leaves its box as it was.
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    if (r.temperatura_retal >= 0)
        edTemperaturaRetal->SetValue(r.temperatura_retal);
    escolherItem(cbEscoreCio, r.escore_cio);
    escolherItem(cbCiclicidade, r.ciclicidade);
    escolherItem(cbTipoSaidaBrete, r.tipo_saida_brete);
    escolherItem(cbDescongeladorSemen, r.descongelador_semen);
    escolherItem(cbVacinaReprodutiva, r.vacina_reprodutiva);
    escolherItem(cbPresencaBezerro, r.presenca_bezerro);
    escolherItem(cbStatusImplante, r.status_implante);
    if (r.id_touro != 0)
        cbTouros->SetKeyValue(qint64(r.id_touro));
    // The batch is set even when empty, unlike the bull, whose zero id is skipped.
    cbPartidas->SetKeyValue(r.partida_touro);
    escolherSeAcima(cbRacas, r.id_raca);
    escolherSeAcima(cbCategoriasParto, r.id_categoria_partos);
    escolherSeAcima(cbInseminadores, r.id_inseminador);
    escolherSeAcima(cbTecnicos, r.id_tecnico);
    escolherSeAcima(cbExperimentos, r.id_experimento);
    escolherSeAcima(cbTratamentos, r.id_tratamento);
    edFoliculoDireito->SetValue(r.diametro_folicular_direito);
    edFoliculoEsquerdo->SetValue(r.diametro_folicular_esquerdo);
    edObservacao->setText(r.obs_iatf);
    // Only rounds 1 and 2 let the memory fill the gaps below.
    if (!m_rodada.memoriaAoCarregar)
        return;
    // The lot memory fills what the animal lacks.
    const TRecordMemoAnimalIatf &m = Memoria;
    // Example: a stored animal with bull 0 and a memory with bull 15 shows bull 15; a stored bull
    // 7 stays 7.
    if (r.id_touro == 0 && m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    if (r.partida_touro.isEmpty() && !m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    // An inseminator or technician id of zero or less counts as missing.
    if (r.id_inseminador <= 0)
        escolherSeAcima(cbInseminadores, m.id_inseminador);
    if (r.id_tecnico <= 0)
        escolherSeAcima(cbTecnicos, m.id_tecnico);
}

// ---------------------------------------------------------------- saving

void TfrmAnimaisIatfRodadaCadastro::PreencherRegistro()
{
    // A change starts from the loaded row, so the columns this window does not
    // show (the supplements ...) keep what a pre-lot, a diagnosis or a download put there.
    Registro = Operacao == 1 ? m_carregado : AnimalIatfVazio;
    TRecordAnimalIatf &r = Registro;
    // A new animal taken from the previous diagnosis keeps its id.
    if (Operacao == 1 || IdAnimal != 0)
        r.id_animal = IdAnimal;
    // The lot comes from LoteDoAnimal, so a window over several lots can put the animal in the lot
    // chosen in it.
    r.id_lote = LoteDoAnimal();
    CompletarIdentificacao(r.numero_animal, r.numero_chip, r.numero_sisbov);
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.temperatura_retal = positivo(edTemperaturaRetal);
    r.escore_cio = EscolhaCodigo::CodigoInteiro(cbEscoreCio);
    r.ciclicidade = EscolhaCodigo::CodigoInteiro(cbCiclicidade);
    r.tipo_saida_brete = EscolhaCodigo::CodigoInteiro(cbTipoSaidaBrete);
    r.descongelador_semen = EscolhaCodigo::CodigoInteiro(cbDescongeladorSemen);
    r.vacina_reprodutiva = EscolhaCodigo::CodigoInteiro(cbVacinaReprodutiva);
    r.presenca_bezerro = EscolhaCodigo::CodigoInteiro(cbPresencaBezerro);
    r.status_implante = EscolhaCodigo::CodigoInteiro(cbStatusImplante, 1);
    r.id_touro = cbTouros->KeyValueInt();
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_inseminador = cbInseminadores->KeyValueInt();
    r.id_tecnico = cbTecnicos->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    // The batch is stored as its shown text, not as a key.
    r.partida_touro = cbPartidas->DisplayValue();
    r.diametro_folicular_direito = edFoliculoDireito->Value();
    r.diametro_folicular_esquerdo = edFoliculoEsquerdo->Value();
    r.obs_iatf = TextoDaCaixa(edObservacao, r.obs_iatf);
    // The hook runs last, so an override can amend any field set above.
    CompletarRegistro(r);
}

// The memory is built from Registro, so this must run after PreencherRegistro. When the round has
// chkBaseCliente and it is unticked, the conference fields stay as MemoriaDoAnimal set them.
void TfrmAnimaisIatfRodadaCadastro::PreencherMemoria()
{
    Memoria = MemoriaDoAnimal(IdLote, Registro);
    TRecordMemoAnimalIatf &m = Memoria;
    if (Operacao == 1) {
        // A change does not touch how the lot's next animals are looked up.
        m.open_conferencia = m_memoriaCarregada.open_conferencia;
        m.conferencia_tipo_busca = m_memoriaCarregada.conferencia_tipo_busca;
        m.conferencia_tipo_base = m_memoriaCarregada.conferencia_tipo_base;
        m.tipo_busca_dg = m_memoriaCarregada.tipo_busca_dg;
    } else if (chkBaseCliente) {
        if (chkBaseCliente->isChecked()) {
            m.open_conferencia = 1;
            m.conferencia_tipo_busca = rgTipoBusca->ItemIndex();
            m.conferencia_tipo_base = rgTipoBase->ItemIndex();
        }
    } else {
        m.tipo_busca_dg = rgTipoBusca->ItemIndex();
    }
}

// Any Operacao other than 0 or 1 saves nothing.
void TfrmAnimaisIatfRodadaCadastro::btnGravarClick()
{
    if (Operacao == 0)
        IncluirAnimal();
    else if (Operacao == 1)
        AlterarAnimal();
}

// A duplicate number or chip ends the save with the boxes intact; so does an exception, after its
// message is shown. After a successful save the boxes are cleared for the next animal and the work
// window's grid is refreshed.
void TfrmAnimaisIatfRodadaCadastro::IncluirAnimal()
{
    PreencherRegistro();
    PreencherMemoria();
    try {
        auto animal = NovoAnimal();
        if (animal->NumeroDuplicado(Registro) || animal->ChipDuplicado(Registro))
            return;
        animal->InserirComMemoria(Registro, Memoria);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // With the inventory setting on, the saved animal goes on to the inventory, and the reader is
    // then bound again because that window may have taken it.
    if (AbrirInventario == 1 && Operacao == 0) {
        AbrirAnimalInventario();
        VincularLeitor();
    }
    LimparCampos();
    // After a "Novo Animal" the origin goes back to the lot; otherwise the identification is
    // locked again, since LimparCampos does not lock it.
    if (rgOrigemAnimal) {
        if (rgOrigemAnimal->ItemIndex() == 1)
            rgOrigemAnimal->setItemIndex(0);
        else
            BloquearIdentificacao();
    }
    AtualizarControle();
}

// A discarded animal cannot be changed. m_carregado is the row loaded by CarregarDados, so the
// check uses the stored value, not the boxes.
void TfrmAnimaisIatfRodadaCadastro::AlterarAnimal()
{
    if (m_carregado.es_descarte == 1) {
        Dialogs::Error(QStringLiteral("Este animal está informado como Descarte/Refugo."));
        return;
    }
    PreencherRegistro();
    // Only rounds with memoriaNaAlteracao (1 and 2) rebuild and write the memory on a change; the
    // others update the row alone.
    if (m_rodada.memoriaNaAlteracao)
        PreencherMemoria();
    try {
        auto animal = NovoAnimal();
        if (animal->NumeroDuplicado(Registro) || animal->ChipDuplicado(Registro))
            return;
        if (m_rodada.memoriaNaAlteracao)
            animal->AlterarComMemoria(Registro, Memoria);
        else
            animal->Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    AtualizarControle();
    // A successful change closes the window.
    SetModalResult(mrOk);
}

// The round's work window this one was opened from (directly or through the search in the lot).
void TfrmAnimaisIatfRodadaCadastro::AtualizarControle()
{
    // The walk stops at the first TfrmControleRodada among the ancestors; with none, nothing is
    // refreshed.
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *controle = qobject_cast<TfrmControleRodada *>(p)) {
            controle->AtualizarGrade();
            return;
        }
    }
}

void TfrmAnimaisIatfRodadaCadastro::LimparCampos()
{
    // A change keeps IdAnimal, so a later save still targets the same row.
    if (Operacao == 0)
        IdAnimal = 0;
    EsquecerEntregue();
    for (QLineEdit *ed : {static_cast<QLineEdit *>(edNumeroSisbov), static_cast<QLineEdit *>(edNumeroChip),
                          static_cast<QLineEdit *>(edNumeroAnimal)})
        ed->clear();
    // Bull, batch, breed, category and people are not cleared, so the next animal inherits them.
    for (CurrencyEdit *ed : {edEcc, edPesoAnimalKg, edTemperaturaRetal})
        ed->clear();
    // Only rounds with limpaDiametros (1 to 3) clear the follicle diameters.
    if (m_rodada.limpaDiametros) {
        edFoliculoDireito->clear();
        edFoliculoEsquerdo->clear();
    }
    edObservacao->clear();
    cbTipoSaidaBrete->setCurrentIndex(0);
    cbEscoreCio->setCurrentIndex(0);
    cbCiclicidade->setCurrentIndex(0);
    // A typed animal starts at its number, or at the chip a keyboard reader types.
    if (!IdentificacaoDoLote())
        (edNumeroChip->isReadOnly() ? edNumeroAnimal : edNumeroChip)->setFocus();
    // For a new animal with the search enabled, the search box is focused last and so gets the
    // focus over the number or chip.
    if (Operacao == 0 && gbLocalizarAnimal->isEnabled()) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
    // The batch list shows all batches again after any filtering.
    dmCombos->tbComboPartidas->SetFiltered(false);
    MostrarDestino(nullptr, !IdentificacaoDoLote());
}

bool TfrmAnimaisIatfRodadaCadastro::NumeroDuplicado(qint32 idLote, const QString &numero, qint32 idAnimal)
{
    // A blank record with only lot, number and id is enough for the duplicate check; id_animal
    // lets the check leave out the animal itself.
    TRecordAnimalIatf r = AnimalIatfVazio;
    r.id_lote = idLote;
    r.numero_animal = numero;
    r.id_animal = idAnimal;
    return NovoAnimal()->NumeroDuplicado(r);
}

// ---------------------------------------------------------------- identification

void TfrmAnimaisIatfRodadaCadastro::BloquearIdentificacao()
{
    // Number, breed and category come from the previous diagnosis, so they are read-only while the
    // animal is taken from the lot.
    somenteLeitura(edNumeroAnimal, true);
    somenteLeitura(cbRacas, true);
    somenteLeitura(cbCategoriasParto, true);
}

void TfrmAnimaisIatfRodadaCadastro::LiberarIdentificacao()
{
    somenteLeitura(edNumeroAnimal, false);
    somenteLeitura(cbRacas, false);
    somenteLeitura(cbCategoriasParto, false);
}

void TfrmAnimaisIatfRodadaCadastro::rgOrigemAnimalSelectionChanged()
{
    // "Animal do Lote" locks the identification and shows the search and its list. "Novo Animal"
    // unlocks them, hides the list and focuses the chip box if it is writable, otherwise the
    // number. Either way the reader is rebound and the boxes cleared.
    const bool doLote = rgOrigemAnimal->ItemIndex() == 0;
    if (doLote) {
        BloquearIdentificacao();
    } else {
        LiberarIdentificacao();
        edBuscaAnimal->clear();
        edNumeroAnimal->setFocus();
        if (!edNumeroChip->isReadOnly())
            edNumeroChip->setFocus();
    }
    gbLocalizarAnimal->setEnabled(doLote);
    GridAnimais->setVisible(doLote);
    VincularLeitor();
    LimparCampos();
}

// ---------------------------------------------------------------- search

void TfrmAnimaisIatfRodadaCadastro::chkBaseClienteChange()
{
    AlternarBaseCliente(Leitor, edNumeroAnimal, edNumeroChip);
}

// ---------------------------------------------------------------- windows opened from here

void TfrmAnimaisIatfRodadaCadastro::btnTourosClick()
{
    // The dialog's scope ends before the lists are reopened, so its changes are in the database
    // first.
    limparControleAtivo();
    {
        TfrmListaTouros frm(this);
        frm.DefinirBusca(cbTouros->DisplayValue());
        frm.ShowModal();
    }
    // The bull windows may have closed the breeds; bulls and batches registered
    // meanwhile can be chosen at once.
    dmCombos->tbComboRacas->Open(this);
    dmCombos->tbComboTouros->Refresh();
    dmCombos->tbComboPartidas->Refresh();
}

int TfrmAnimaisIatfRodadaCadastro::AbrirDescarte(const QString &numero, qint32 idRaca, qint32 idCategoria)
{
    TRecordDescarteRefugoIatf registro = DescarteRefugoIatfVazio;
    // The discard record takes the animal's lot and, only when known, its id.
    registro.id_lote = LoteDoAnimal();
    if (IdAnimal != 0)
        registro.id_animal = IdAnimal;
    registro.numero_animal = numero;
    registro.id_raca = idRaca;
    registro.id_categoria_partos = idCategoria;
    TfrmDescarteIatfCadastro frm(this);
    frm.TipoIatf = m_rodada.tipoIatf;
    frm.Registro = registro;
    // The result code is returned for the caller to act on.
    return frm.ShowModal();
}

// Only an animal that came from the web service (positive id) has data to correct.
void TfrmAnimaisIatfRodadaCadastro::btnAlterarDadosClick()
{
    if (!btnAlterarDados || IdAnimal <= 0)
        return;
    limparControleAtivo();
    // The record is filled first, so the correction window starts from what the boxes show now.
    PreencherRegistro();
    int resultado;
    {
        TfrmAlteracaoDadosAnimalIatf frm(this);
        frm.DefinirAnimal(Registro);
        frm.TipoIatf = m_rodada.tipoIatf;
        resultado = frm.ShowModal();
    }
    // The reader is rebound whatever the result, since the correction window may have taken it.
    VincularLeitor();
    if (resultado != mrOk)
        return;
    Dialogs::Information(QStringLiteral("Registro alterado com sucesso."));
    // A change closes the window once the correction is saved; a new animal clears the boxes for
    // the next one.
    if (Operacao == 1)
        SetModalResult(mrOk);
    else
        LimparCampos();
}

void TfrmAnimaisIatfRodadaCadastro::btnLocalizarAnimaisFazendaClick()
{
    limparControleAtivo();
    // The farm search gets the lot row kept by DefinirLote.
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, Lote);
    VincularLeitor();
}

// The settings dialog is given this window so it can read and change its boxes.
void TfrmAnimaisIatfRodadaCadastro::btnConfiguracoesClick()
{
    limparControleAtivo();
    TfrmConfiguracoesIatf frm(this);
    frm.DefinirFormulario(this);
    frm.ShowModal();
}

// Applies the stored settings to this window. FormShow calls it after the boxes are filled.
void TfrmAnimaisIatfRodadaCadastro::AplicarConfiguracao()
{
    TConfiguracaoIatf configuracao;
    configuracao.DefinirFormulario(this);
    configuracao.AplicarConfiguracao();
}

// With the setting on, a new animal goes on into the herd inventory, filled with what was just saved.
void TfrmAnimaisIatfRodadaCadastro::AbrirAnimalInventario() { InventarioAnimal::AbrirComAnimal(this, EntregaInventario(Registro)); }
