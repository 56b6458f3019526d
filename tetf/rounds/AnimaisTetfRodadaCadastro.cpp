/*
 * Builds and runs the animal window of a TETF round: one recipient's transfer record with her
 * donor, bull and embryo. The constructor lays out the recipient, donor and embryo boxes around
 * the base search. FormShow loads either the row being changed or, for a new one, the lot's
 * memory. A save reads the boxes into Registro and then Memoria, and the round's TAnimalTetfRodada
 * checks for duplicates and writes. Rounds 2 to 4 take the recipient from the previous diagnosis
 * (DgAnterior), round 1 from the checking search; AbrirAnimalTetf picks the window class by round.
 */
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"

#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/ListaTouros.h"
#include "core/JanelaDaRodada.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"
#include "tetf/rounds/ConfiguracaoTetf.h"
#include "tetf/rounds/ConfiguracoesTetf.h"
#include "tetf/rounds/DescarteTetfCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace CamposAnimal;

// One row per round, indexed by round number minus one, with phases 12 to 15. Round 1 has no
// search view; rounds 2 to 4 search the previous DG's view by id_lote and show its dg_prenhez
// column.
const RodadaAnimaisTetf kRodadasAnimaisTetf[4] = {
    {1, 12, nullptr},
    {2, 13, "view_busca_animais_tedg1", "id_lote", "dg_prenhez", false},
    {3, 14, "view_busca_animais_tedg2", "id_lote", "dg_prenhez", false},
    {4, 15, "view_busca_animais_tedg3", "id_lote", "dg_prenhez", false}};

namespace {
// Creates a fixed list with the given item chosen; -1 leaves it empty.
QComboBox *escolha(QWidget *parent, const char *name, const QStringList &itens, int item)
{
    auto *cb = lista(parent, name, itens);
    cb->setCurrentIndex(item);
    return cb;
}

// A list whose items are stored as their own text.
QComboBox *escolhaPorTexto(QWidget *parent, const char *name, const QStringList &itens)
{
    // Starts with no item chosen.
    auto *cb = escolha(parent, name, itens, -1);
    EscolhaCodigo::CodigosPeloTexto(cb);
    return cb;
}

// The text code a box shows; empty when no item is chosen.
QString textoEscolhido(const QComboBox *cb) { return EscolhaCodigo::CodigoEscolhido(cb).toString(); }

// Creates a read-only box that the keyboard focus skips, for donor details filled only by
// MostrarDoadora.
QLineEdit *mostrador(QWidget *parent, const char *name)
{
    auto *ed = CriarControle<QLineEdit>(parent, name);
    somenteLeitura(ed, true);
    ed->setFocusPolicy(Qt::NoFocus);
    return ed;
}
} // namespace

// The name and title carry the round number, so round 3 gives frmAnimaisTetf3Cadastro; the
// merged-lot window passes 0 and then sets its own name and title.
TfrmAnimaisTetfRodadaCadastro::TfrmAnimaisTetfRodadaCadastro(const RodadaAnimaisTetf &rodada, QWidget *parent)
    : Form(parent),
      TImportacaoAnimalRodada({rodada.viewBusca, rodada.colunaLoteBusca, rodada.campoPrenhez,
                               "* É necessário informar o número da receptora."}),
      m_rodada(rodada)
{
    setObjectName(QStringLiteral("frmAnimaisTetf%1Cadastro").arg(rodada.numero));
    setWindowTitle(QStringLiteral("Dados do Animal - TETF%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The shared tag reader; VincularLeitor and LeitorTeclado check for null before using it.
    Leitor = TLeitorBastao::GetInstance();

    // The search leads the tab order when in use; a later round asks first where
    // the recipient comes from.
    if (DgAnterior()) {
        // Only rounds 2 to 4 get the origin choice: item 0 searches the lot's previous diagnosis,
        // and item 1 (see NovoAnimalEscolhido) takes a recipient typed by hand.
        rgOrigemAnimal = CriarControle<RadioGroup>(
            this, "rgOrigemAnimal", QStringLiteral("Origem do Animal:"),
            QStringList{QStringLiteral("Animal do Lote"), QStringLiteral("Novo Animal")}, 1);
        rgOrigemAnimal->setItemIndex(0);
    }
    // Rounds 2 to 4 search the previous DG's candidates; round 1 searches the checking base.
    CriarBusca(this, DgAnterior() ? OrigemBuscaAnimal::DgAnterior : OrigemBuscaAnimal::Conferencia);
    if (DgAnterior())
        ColunasBusca(QStringLiteral("Nº Receptora"), "numero_receptora", rodada.campoPrenhez);

    gbReceptora = CriarControle<QGroupBox>(this, "gbReceptora", QStringLiteral("Receptora:"));
    edNumeroSisbov = CriarControle<UpperEdit>(gbReceptora, "edNumeroSisbov");
    edNumeroChip = CriarControle<UpperEdit>(gbReceptora, "edNumeroChip");
    edNumeroReceptora = CriarControle<UpperEdit>(gbReceptora, "edNumeroReceptora");
    edNumeroRegistro = CriarControle<UpperEdit>(gbReceptora, "edNumeroRegistro");
    // All four identification boxes share the record's number length and are centred.
    for (UpperEdit *ed : {edNumeroSisbov, edNumeroChip, edNumeroReceptora, edNumeroRegistro}) {
        ed->setMaxLength(TRecordAnimalTetf::MaxNumero);
        ed->setAlignment(Qt::AlignCenter);
    }
    // Sisbov and chip start read-only, so they are filled by the search or the reader rather than
    // typed.
    somenteLeitura(edNumeroSisbov, true);
    somenteLeitura(edNumeroChip, true);
    edEcc = decimal(gbReceptora, "edEcc");
    edEcc->setMaxLength(10);
    edPesoAnimalKg = decimal(gbReceptora, "edPesoAnimalKg");
    // Corpus luteum and, in the embryo box, grade are stored as the chosen item's own text, not as
    // an index.
    cbCorpoLuteo = escolhaPorTexto(gbReceptora, "cbCorpoLuteo", {"D1", "D2", "D3", "E1", "E2", "E3"});
    // Doppler items 0 to 3, with the first chosen by default.
    cbDoppler = escolha(gbReceptora, "cbDoppler", {"0", "1", "2", "3"}, 0);
    edTemperaturaRetal = decimal(gbReceptora, "edTemperaturaRetal");
    cbRacas = lookup(gbReceptora, "cbRacas", dmCombos->tbComboRacas);
    cbCategoriasParto = lookup(gbReceptora, "cbCategoriasParto", dmCombos->tbComboCategoriasParto);
    cbStatusImplante = listaStatusImplante(gbReceptora, "cbStatusImplante");
    cbTecnicos = lookup(gbReceptora, "cbTecnicos", dmCombos->tbComboTecnicos);
    cbPresencaBezerro = lista(gbReceptora, "cbPresencaBezerro", itensNaoSim());
    cbVacinaReprodutiva = lista(gbReceptora, "cbVacinaReprodutiva", itensNaoSim());
    cbDescongeladorEmbriao = lista(gbReceptora, "cbDescongeladorEmbriao", itensNaoSim());
    // Donor search defaults to RGD (item 1), and CarregarMemo may switch it to the lot's
    // remembered kind. Click-only focus keeps the box out of the tab chain.
    cbTipoBuscaDoadoras = escolha(gbReceptora, "cbTipoBuscaDoadoras", {"Nome", "RGD", "Fazenda"}, 1);
    cbTipoBuscaDoadoras->setFocusPolicy(Qt::ClickFocus);
    {
        auto *lay = new QGridLayout(gbReceptora);
        int linha = 0, coluna = 0;
        // Places each label and its widget side by side, three pairs to a row: the fourth pair
        // (Ecc) starts row 1 at column 0, and the seventeenth ends on row 5.
        auto par = [&](const QString &rotulo, QWidget *w) {
            lay->addWidget(new QLabel(rotulo, gbReceptora), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1);
            if (++coluna == 3) {
                coluna = 0;
                ++linha;
            }
        };
        par(QStringLiteral("Nº Sisbov:"), edNumeroSisbov);
        par(QStringLiteral("Nº Chip:"), edNumeroChip);
        par(QStringLiteral("Nº Receptora:"), edNumeroReceptora);
        par(QStringLiteral("Ecc:"), edEcc);
        par(QStringLiteral("Peso Kg:"), edPesoAnimalKg);
        par(QStringLiteral("Corpo Lúteo:"), cbCorpoLuteo);
        par(QStringLiteral("Doppler:"), cbDoppler);
        par(QStringLiteral("Temperatura Retal:"), edTemperaturaRetal);
        par(QStringLiteral("Raça:"), cbRacas);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
        par(QStringLiteral("Status do Implante:"), cbStatusImplante);
        par(QStringLiteral("Técnico:"), cbTecnicos);
        par(QStringLiteral("Presença Bezerro:"), cbPresencaBezerro);
        par(QStringLiteral("Vacina Reprodutiva:"), cbVacinaReprodutiva);
        par(QStringLiteral("Descongelador:"), cbDescongeladorEmbriao);
        par(QStringLiteral("Nº Registro:"), edNumeroRegistro);
        par(QStringLiteral("Localizar doadoras por:"), cbTipoBuscaDoadoras);
    }

    gbDoadora = CriarControle<QGroupBox>(this, "gbDoadora", QStringLiteral("Doadora:"));
    edDataTransferencia = CriarControle<DateEdit>(gbDoadora, "edDataTransferencia");
    // The transfer date is only shown: LerCampos never reads this box, so a change keeps the
    // loaded date and a new row keeps the empty record's.
    somenteLeitura(edDataTransferencia, true);
    edDataTransferencia->setFocusPolicy(Qt::NoFocus);
    edHoraTransferencia = CriarControle<TimeEdit>(gbDoadora, "edHoraTransferencia");
    edBuscaDoadora = CriarControle<QLineEdit>(gbDoadora, "edBuscaDoadora");
    edBuscaDoadora->setAlignment(Qt::AlignCenter);
    // Enter in the donor search chooses the donor: the form does not move on.
    edBuscaDoadora->setProperty("acceptsEnter", true);
    edNomeDoadora = mostrador(gbDoadora, "edNomeDoadora");
    edRgdDoadora = mostrador(gbDoadora, "edRgdDoadora");
    edRacaDoadora = mostrador(gbDoadora, "edRacaDoadora");
    cbTouros = lookup(gbDoadora, "cbTouros", dmCombos->tbComboTouros);
    {
        auto *lay = new QGridLayout(gbDoadora);
        const QList<QPair<QString, QWidget *>> pares{
            {QStringLiteral("Data Transferência:"), edDataTransferencia}, {QStringLiteral("Hora:"), edHoraTransferencia},
            {QStringLiteral("Localizar Doadora:"), edBuscaDoadora},       {QStringLiteral("Doadora:"), edNomeDoadora},
            {QStringLiteral("RGD:"), edRgdDoadora},                       {QStringLiteral("Raça:"), edRacaDoadora},
            {QStringLiteral("Touro:"), cbTouros}};
        // Three pairs to a row: i = 4 (RGD) goes to row 1, columns 2 and 3.
        for (int i = 0; i < pares.size(); ++i) {
            lay->addWidget(new QLabel(pares[i].first, gbDoadora), i / 3, (i % 3) * 2);
            lay->addWidget(pares[i].second, i / 3, (i % 3) * 2 + 1);
        }
    }
    // A one-row placeholder query; edBuscaDoadoraChange replaces its SQL whenever the search text
    // changes.
    tbBuscaDoadoras = CriarConsulta(this, "tbBuscaDoadoras", QStringLiteral("SELECT * FROM view_busca_doadoras LIMIT 1;"));
    GridDoadoras = CriarControle<DbGrid>(this, "GridDoadoras");
    GridDoadoras->SetDataSet(tbBuscaDoadoras);
    GridDoadoras->SetRowSelect(true);
    GridDoadoras->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 65);
    GridDoadoras->AddColumn(QStringLiteral("Nome"), QStringLiteral("nome_doadora"), 145);
    GridDoadoras->AddColumn(QStringLiteral("RGD"), QStringLiteral("rgd"), 120);
    GridDoadoras->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridDoadoras->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 215);
    GridDoadoras->setFocusPolicy(Qt::ClickFocus);
    GridDoadoras->setFixedHeight(160);
    // Hidden until the donor search box gets the focus or text (see eventFilter and
    // edBuscaDoadoraChange).
    GridDoadoras->hide();
    GridAnimais->setFocusPolicy(Qt::ClickFocus);

    gbEmbriao = CriarControle<QGroupBox>(this, "gbEmbriao", QStringLiteral("Embrião:"));
    cbTipoEmbriao = escolha(gbEmbriao, "cbTipoEmbriao", {"1 - Fresco", "2 - DT (Direct Transfer)", "3 - Vitrificado"}, -1);
    // The items carry codes 1 to 3, which are what classe_embriao stores; cbTipoEmbriaoChange
    // enables stage and grade from this code.
    EscolhaCodigo::DefinirCodigos(cbTipoEmbriao, {1, 2, 3});
    cbEstagioEmbriao = escolha(gbEmbriao, "cbEstagioEmbriao",
                               {"1 - MO", "2 - BI", "3 - BL", "4 - BX", "5 - BN", "6 - BE"}, -1);
    EscolhaCodigo::DefinirCodigos(cbEstagioEmbriao, {1, 2, 3, 4, 5, 6});
    cbQualidadeEmbriao = escolhaPorTexto(gbEmbriao, "cbQualidadeEmbriao", {"G1", "G2", "G3"});
    edDataAspiracao = CriarControle<DateEdit>(gbEmbriao, "edDataAspiracao");
    cbExperimentos = lookup(gbEmbriao, "cbExperimentos", dmCombos->tbComboExperimentos);
    cbTratamentos = lookup(gbEmbriao, "cbTratamentos", dmCombos->tbComboTratamentos);
    edObservacao = CriarControle<QLineEdit>(gbEmbriao, "edObservacao");
    edObservacao->setMaxLength(TRecordAnimalTetf::MaxObs);
    {
        auto *lay = new QGridLayout(gbEmbriao);
        const QList<QPair<QString, QWidget *>> pares{
            {QStringLiteral("Tipo:"), cbTipoEmbriao},           {QStringLiteral("Estágio:"), cbEstagioEmbriao},
            {QStringLiteral("Qualidade:"), cbQualidadeEmbriao}, {QStringLiteral("Data Aspiração:"), edDataAspiracao},
            {QStringLiteral("Experimento:"), cbExperimentos},   {QStringLiteral("Tratamento:"), cbTratamentos}};
        // Four pairs to a row here, so the six pairs take rows 0 and 1, and the observation box
        // spans row 2 after its label.
        for (int i = 0; i < pares.size(); ++i) {
            lay->addWidget(new QLabel(pares[i].first, gbEmbriao), i / 4, (i % 4) * 2);
            lay->addWidget(pares[i].second, i / 4, (i % 4) * 2 + 1);
        }
        lay->addWidget(new QLabel(QStringLiteral("Observação:"), gbEmbriao), 2, 0);
        lay->addWidget(edObservacao, 2, 1, 1, 7);
    }

    // The animals for checking have an animal number, the previous diagnosis a recipient number.
    DefinirImportacao({edNumeroReceptora, edNumeroChip, edNumeroSisbov, cbRacas, cbCategoriasParto,
                       TRecordAnimalTetf::MaxNumero, DgAnterior() ? "numero_receptora" : "numero_animal"},
                      edObservacao, edEcc);

    // F3, F5 and F9 reach these buttons through FormKeyDown.
    btnDescarte = CriarBotao(this, "btnDescarte", QStringLiteral("Descarte/Refugo - F3"));
    btnTouros = CriarBotao(this, "btnTouros", QStringLiteral("Touros - F5"));
    btnDoadoras = CriarBotao(this, "btnDoadoras", QStringLiteral("Doadoras - F9"));
    btnConfiguracoes = CriarBotao(this, "btnConfiguracoes", QString());
    btnConfiguracoes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    // Click-only focus keeps these buttons out of the tab chain, which ends at Gravar.
    for (QPushButton *b : {btnDescarte, btnTouros, btnDoadoras, btnConfiguracoes})
        b->setFocusPolicy(Qt::ClickFocus);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnConfiguracoes, btnDescarte, btnTouros, btnDoadoras})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    // Added only when the base created it.
    if (chkBaseCliente)
        lay->addWidget(chkBaseCliente);
    // The origin choice beside the search (and the generic form's destination after
    // them), so the window keeps within a small screen.
    auto *topo = new QHBoxLayout;
    // This object name is what the merged-lot window looks up to add its destination beside the
    // search.
    topo->setObjectName(QStringLiteral("layoutTopo"));
    if (rgOrigemAnimal)
        topo->addWidget(rgOrigemAnimal);
    topo->addWidget(gbLocalizarAnimal, 1);
    lay->addLayout(topo);
    // The candidate list lies over the recipient box, the donor list over the embryo box.
    lay->addWidget(gbReceptora);
    lay->addWidget(gbDoadora);
    // The donor list is laid over the donor box, and edBuscaDoadora stays reachable while it is
    // shown.
    SobreporLista(GridDoadoras, gbDoadora, {edBuscaDoadora});
    lay->addWidget(gbEmbriao);
    lay->addLayout(botoes);

    // Controls a round lacks, such as rgOrigemAnimal in round 1, are null here and are removed
    // before the chain is built.
    QList<QWidget *> ordem{rgOrigemAnimal, edBuscaAnimal,      btnImportarAnimal, rgTipoBusca,         rgTipoBase,
                                 edNumeroReceptora,  edEcc,             edPesoAnimalKg,      cbCorpoLuteo,
                                 cbDoppler,          edTemperaturaRetal, cbRacas,            cbCategoriasParto,
                                 cbStatusImplante,   cbTecnicos,        cbPresencaBezerro,   cbVacinaReprodutiva,
                                 cbDescongeladorEmbriao, edNumeroRegistro, edHoraTransferencia, edBuscaDoadora,
                                 cbTouros,           cbTipoEmbriao,     cbEstagioEmbriao,    cbQualidadeEmbriao,
                                 edDataAspiracao,    cbExperimentos,    cbTratamentos,       edObservacao,
                                 btnGravar};
    ordem.removeAll(nullptr);
    // Each control tabs to the next in the list: for i = 1, ordem[0] leads to ordem[1].
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // A keyboard reader types the chip first.
    setTabOrder(edNumeroChip, edNumeroReceptora);

    // Every handler runs through ConnectGuarded.
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnImportarAnimal, &QPushButton::clicked, this, [this](bool) { btnImportarAnimalClick(); });
    ConnectGuarded(btnDescarte, &QPushButton::clicked, this, [this](bool) { btnDescarteClick(); });
    ConnectGuarded(btnTouros, &QPushButton::clicked, this, [this](bool) { btnTourosClick(); });
    ConnectGuarded(btnDoadoras, &QPushButton::clicked, this, [this](bool) { btnDoadorasClick(); });
    ConnectGuarded(btnConfiguracoes, &QPushButton::clicked, this, [this](bool) { btnConfiguracoesClick(); });
    // The checking-base toggle and its base kind exist only when the base created chkBaseCliente.
    if (chkBaseCliente) {
        ConnectGuarded(chkBaseCliente, &QCheckBox::toggled, this, [this](bool) { chkBaseClienteChange(); });
        ConnectGuarded(rgTipoBase, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    }
    // The origin choice and taking a found recipient by double click apply only to rounds 2 to 4.
    if (rgOrigemAnimal) {
        ConnectGuarded(rgOrigemAnimal, &RadioGroup::SelectionChanged, this,
                       [this](int) { rgOrigemAnimalSelectionChanged(); });
        // A double click or Enter on a found recipient takes her.
        ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    }
    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(edBuscaDoadora, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaDoadoraChange(); });
    ConnectGuarded(GridDoadoras, &DbGrid::DblClick, this, [this] { GridDoadorasDblClick(); });
    ConnectGuarded(cbTipoEmbriao, qOverload<int>(&QComboBox::currentIndexChanged), this,
                   [this](int) { cbTipoEmbriaoChange(); });
    // The treatments follow the experiment.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        // Changing the experiment clears the chosen treatment and lifts the treatments list's
        // filter.
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    // Leaving the number box and entering either search box are seen in eventFilter:
    // a Form already watches every event.
}

TfrmAnimaisTetfRodadaCadastro::~TfrmAnimaisTetfRodadaCadastro()
{
    // Releases the reader and the lists; when dmCombos is already gone, no list is passed.
    SoltarJanela(this, Leitor, dmCombos ? Listas() : QList<SqlDataSet *>());
}

QList<SqlDataSet *> TfrmAnimaisTetfRodadaCadastro::Listas() const
{
    // The same six lists are opened by FormShow and released by the destructor.
    return {dmCombos->tbComboRacas,    dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboTecnicos, dmCombos->tbComboExperimentos,    dmCombos->tbComboTratamentos};
}

std::unique_ptr<TAnimalTetfRodada> TfrmAnimaisTetfRodadaCadastro::NovoAnimal() const
{
    // Round n uses entry n - 1 of kRodadasAnimalTetf, so round 3 reads index 2; the merged-lot
    // window, whose round number is 0, overrides this.
    return std::make_unique<TAnimalTetfRodada>(kRodadasAnimalTetf[m_rodada.numero - 1]);
}

// Checks a number through a throwaway record: only the lot, the recipient number and the animal id
// are filled, and the rest comes from AnimalTetfVazio.
bool TfrmAnimaisTetfRodadaCadastro::NumeroDuplicado(qint32 idLote, const QString &numero, qint32 idAnimal)
{
    TRecordAnimalTetf r = AnimalTetfVazio;
    r.id_lote = idLote;
    r.numero_receptora = numero;
    r.id_animal = idAnimal;
    // Each call builds a fresh animal object.
    return NovoAnimal()->VerificarNumeroDuplicado(r);
}

bool TfrmAnimaisTetfRodadaCadastro::NovoAnimalEscolhido() const
{
    // True only in rounds 2 to 4 with item 1 (Novo Animal) chosen; always false in round 1.
    return rgOrigemAnimal && rgOrigemAnimal->ItemIndex() == 1;
}

void TfrmAnimaisTetfRodadaCadastro::VincularLeitor()
{
    // Only a connected serial reader is aimed: at the animal search while that search is enabled,
    // otherwise at the chip box. For example, after Novo Animal disables the search, chips go to
    // edNumeroChip.
    if (Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado)
        Leitor->SetTarget(gbLocalizarAnimal->isEnabled() ? static_cast<QWidget *>(edBuscaAnimal)
                                                         : static_cast<QWidget *>(edNumeroChip));
}

// A USB reader types like a keyboard, so its chips go to whichever box has the focus.
bool TfrmAnimaisTetfRodadaCadastro::LeitorTeclado() const { return Leitor && Leitor->TipoLeitor == tpUsb; }

void TfrmAnimaisTetfRodadaCadastro::FormShow()
{
    // Edicao 0 adds a recipient and 1 changes the one in IdAnimal.
    const bool novo = Edicao == 0;
    if (chkBaseCliente)
        chkBaseCliente->setEnabled(novo);
    // A change cannot switch recipient: in rounds 2 to 4 the search and the origin choice are
    // disabled.
    if (rgOrigemAnimal) {
        gbLocalizarAnimal->setEnabled(novo);
        rgOrigemAnimal->setEnabled(novo);
    }
    // The lists this window shows, unfiltered.
    AbrirListas(this, Listas());
    if (!novo) {
        // On a change in round 1, the focus goes to Ecc when the window was opened from the search
        // (DaBusca 1), otherwise to the recipient number.
        CarregarAnimal();
        // The later rounds leave the focus where it is (a keyboard reader takes it to the chip below).
        if (!DgAnterior())
            (DaBusca == 1 ? static_cast<QWidget *>(edEcc) : static_cast<QWidget *>(edNumeroReceptora))->setFocus();
    } else {
        (DgAnterior() ? static_cast<QWidget *>(edBuscaAnimal) : static_cast<QWidget *>(edNumeroReceptora))->setFocus();
        // A new recipient starts from the lot's memory, with the current time as the transfer
        // hour.
        CarregarMemo();
        edHoraTransferencia->SetTime(Clock::NowDT());
    }
    // In rounds 2 to 4, only a change ties the reader to the chip box; VincularLeitor then aims a
    // serial reader at the search or at the chip.
    if (DgAnterior()) {
        // A new recipient of a later round is taken from the search: her chip box
        // stays read-only whatever the reader.
        if (!novo)
            LigarLeitorAoChip(Leitor, edNumeroChip);
        VincularLeitor();
    } else {
        // Round 1 passes false as the third argument for a new row using the checking base, or for
        // a window opened with DaBusca 1, and true otherwise. chkBaseCliente is read without a
        // null check here, so round 1 requires it.
        LigarLeitorAoChip(Leitor, edNumeroChip, !(novo && chkBaseCliente->isChecked()) && DaBusca != 1);
    }
    // The remembered search takes the serial reader's chips.
    if (novo && chkBaseCliente && chkBaseCliente->isChecked() && Leitor && Leitor->TipoLeitor == tpSerial
        && Leitor->Conectado) {
        // A new row searching the checking base aims the serial reader at the search and sets the
        // search kind to item 1.
        Leitor->SetTarget(edBuscaAnimal);
        rgTipoBusca->setItemIndex(1);
    }
    // Run once on show, so stage and grade are enabled to match the loaded or empty embryo type.
    cbTipoEmbriaoChange();
    // Applied after loading, through a TConfiguracaoTetf bound to this window.
    AplicarConfiguracao();
}

void TfrmAnimaisTetfRodadaCadastro::FormClose()
{
    // Both search queries are closed when the window closes.
    tbBuscaAnimais->Close();
    tbBuscaDoadoras->Close();
}

// F3, F5 and F9 press their buttons only when enabled, and are consumed either way; every other
// key goes to Form.
bool TfrmAnimaisTetfRodadaCadastro::FormKeyDown(QKeyEvent *event)
{
    QPushButton *botao = nullptr;
    switch (event->key()) {
    case Qt::Key_F3:
        botao = btnDescarte;
        break;
    case Qt::Key_F5:
        botao = btnTouros;
        break;
    case Qt::Key_F9:
        botao = btnDoadoras;
        break;
    default:
        return Form::FormKeyDown(event);
    }
    if (botao->isEnabled())
        botao->click();
    return true;
}

bool TfrmAnimaisTetfRodadaCadastro::eventFilter(QObject *watched, QEvent *event)
{
    // The base search filter sees every event first. It is told whether the row is new and how to
    // check the number when the focus leaves the number box, and if it takes the event nothing
    // below runs.
    if (FiltrarBuscaAnimal({this, edNumeroReceptora, edBuscaAnimal, GridAnimais, Edicao == 0,
                            [this] { VerificarNumero(false); }},
                           watched, event))
        return true;
    // Focusing the donor search shows the donor list even before anything is typed.
    if (watched == edBuscaDoadora && event->type() == QEvent::FocusIn) {
        GridDoadoras->show();
    } else if (watched == edBuscaDoadora && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // Down arrow moves into the donor list only while that list is visible.
        if (tecla == Qt::Key_Down && GridDoadoras->isVisible()) {
            GridDoadoras->setFocus();
            return true;
        }
        // Enter always stays in this box. With no donor query open it moves to the bull; on a row
        // with a nonzero id it chooses that donor; on id 0 it does nothing.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (!tbBuscaDoadoras->Active())
                cbTouros->setFocus();
            else if (tbBuscaDoadoras->FieldByName(QStringLiteral("id")).AsInteger() != 0)
                Guard([this] { EscolherDoadora(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void TfrmAnimaisTetfRodadaCadastro::CarregarMemo()
{
    // Fills the boxes of a new recipient from the lot's memory; zero bull, experiment and similar
    // fields leave their lists as they are.
    Memoria = NovoAnimal()->CarregarMemo(IdLote);
    const TRecordMemoTetf &m = Memoria;
    escolherSeAcima(cbRacas, m.id_raca);
    escolherSeAcima(cbCategoriasParto, m.id_categoria_partos);
    escolherSeAcima(cbTecnicos, m.id_tecnico);
    // A local bull has a negative id.
    if (m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    escolherSeAcima(cbExperimentos, m.id_experimento);
    escolherSeAcima(cbTratamentos, m.id_tratamento);
    escolherItem(cbDescongeladorEmbriao, m.descongelador_embriao);
    escolherItem(cbVacinaReprodutiva, m.vacina_reprodutiva);
    escolherItem(cbPresencaBezerro, m.presenca_bezerro);
    escolherItem(cbTipoBuscaDoadoras, m.tipo_busca_doadora);
    // Rounds 2 to 4 remember only the recipient search kind, clamped to 0..2 (a stored 5 becomes
    // 2), and a negative value keeps the default. Round 1 restores the checking-base search only
    // when open_conferencia is 1.
    if (rgOrigemAnimal) {
        if (m.tipo_busca_receptora >= 0) {
            rgTipoBusca->setItemIndex(qBound(0, m.tipo_busca_receptora, 2));
            rgTipoBuscaSelectionChanged();
        }
    } else if (m.open_conferencia == 1) {
        chkBaseCliente->setChecked(true);
        escolherBusca(rgTipoBusca, m.conferencia_tipo_busca);
        escolherBusca(rgTipoBase, m.conferencia_tipo_base);
        rgTipoBuscaSelectionChanged();
    }
}

void TfrmAnimaisTetfRodadaCadastro::CarregarAnimal()
{
    {
        // The animal object lives only for this block; the row and, if the round asks for it, the
        // memory are copied out.
        auto animal = NovoAnimal();
        Registro = animal->Carregar(IdAnimal);
        if (m_rodada.memoriaAoCarregar)
            Memoria = animal->CarregarMemo(IdLote);
    }
    // Kept so that LerCampos starts a change from the stored row and AlterarAnimal can see its
    // discard flag.
    m_carregado = Registro;
    const TRecordAnimalTetf &r = Registro;
    // The donor id is kept apart from the boxes, because LerCampos writes the donor from IdDoadora
    // alone.
    IdDoadora = r.doadora.id;
    // The donor search key the lot remembers, so a change keeps it.
    if (m_rodada.memoriaAoCarregar)
        escolherItem(cbTipoBuscaDoadoras, Memoria.tipo_busca_doadora);
    edNumeroChip->setText(r.numero_chip);
    edNumeroSisbov->setText(r.numero_sisbov);
    edNumeroReceptora->setText(r.numero_receptora);
    edNumeroRegistro->setText(r.numero_registro);
    // A negative Ecc, weight or temperature leaves its box as it was.
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    if (r.temperatura_retal >= 0)
        edTemperaturaRetal->SetValue(r.temperatura_retal);
    escolherItem(cbCorpoLuteo, r.corpo_luteo);
    escolherItem(cbDoppler, r.doppler);
    escolherSeAcima(cbRacas, r.id_raca);
    escolherSeAcima(cbCategoriasParto, r.id_categoria_partos);
    escolherSeAcima(cbTecnicos, r.id_tecnico);
    // Any nonzero bull is set, negative ids included.
    if (r.id_touro != 0)
        cbTouros->SetKeyValue(qint64(r.id_touro));
    escolherItem(cbStatusImplante, r.status_implante);
    escolherItem(cbDescongeladorEmbriao, r.descongelador_embriao);
    escolherItem(cbVacinaReprodutiva, r.vacina_reprodutiva);
    escolherItem(cbPresencaBezerro, r.presenca_bezerro);
    edDataTransferencia->SetDate(r.data_transferencia);
    // A zero or empty hour keeps whatever the hour box already shows.
    if (r.hora_transferencia.Value > 0)
        edHoraTransferencia->SetTime(r.hora_transferencia);
    MostrarDoadora(r.doadora);
    // codigoOuNada turns the stored class and stage into the item to choose, or none.
    escolherItem(cbTipoEmbriao, codigoOuNada(r.classe_embriao));
    escolherItem(cbEstagioEmbriao, codigoOuNada(r.estagio_embriao));
    escolherItem(cbQualidadeEmbriao, r.qualidade_embriao);
    if (r.data_aspiracao.Value > 0)
        edDataAspiracao->SetDate(r.data_aspiracao);
    escolherSeAcima(cbExperimentos, r.id_experimento);
    escolherSeAcima(cbTratamentos, r.id_tratamento);
    edObservacao->setText(r.obs_tetf);
    // A recipient still without her transfer (from a pre-lot) takes the lot's memory.
    if (r.doadora.id != 0 || !m_rodada.memoriaAoCarregar)
        return;
    // Reached only for a row without a donor in rounds that load the memory. Each empty field
    // takes the memory's value: technician 0 with memory 7 shows technician 7. The aspiration date
    // is taken from the memory whenever it is set, even over the row's own date.
    const TRecordMemoTetf &m = Memoria;
    if (r.id_touro == 0 && m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    if (r.id_tecnico <= 0)
        escolherSeAcima(cbTecnicos, m.id_tecnico);
    if (r.id_experimento <= 0)
        escolherSeAcima(cbExperimentos, m.id_experimento);
    if (r.id_tratamento <= 0)
        escolherSeAcima(cbTratamentos, m.id_tratamento);
    if (r.classe_embriao == 0 && m.classe_embriao != 0)
        escolherItem(cbTipoEmbriao, m.classe_embriao);
    if (r.estagio_embriao == 0 && m.estagio_embriao != 0)
        escolherItem(cbEstagioEmbriao, m.estagio_embriao);
    if (r.qualidade_embriao.isEmpty() && !m.qualidade_embriao.isEmpty())
        escolherItem(cbQualidadeEmbriao, m.qualidade_embriao);
    if (m.data_aspiracao.Value > 0)
        edDataAspiracao->SetDate(m.data_aspiracao);
}

void TfrmAnimaisTetfRodadaCadastro::MostrarDoadora(const TRecordDoadoraTetf &d)
{
    // Display only; the donor actually saved is IdDoadora.
    edNomeDoadora->setText(d.nome_doadora);
    edRgdDoadora->setText(d.rgd);
    edRacaDoadora->setText(d.nome_raca);
}

// ---------------------------------------------------------------- saving

void TfrmAnimaisTetfRodadaCadastro::LerCampos()
{
    // A change starts from the loaded row, so the columns this window does not
    // show (the supplements ...) keep what a pre-lot or a download put there.
    Registro = Edicao == 1 ? m_carregado : AnimalTetfVazio;
    // On a change, fields not read below (transfer date, supplements, discard flag) keep their
    // loaded values; on a new row they keep the empty record's.
    TRecordAnimalTetf &r = Registro;
    // A recipient taken from the previous diagnosis keeps her id.
    if (Edicao == 1 || (DgAnterior() && IdAnimal != 0))
        r.id_animal = IdAnimal;
    // LoteDoAnimal is overridden by the merged-lot window to return the chosen member lot.
    r.id_lote = LoteDoAnimal();
    CompletarIdentificacao(r.numero_receptora, r.numero_chip, r.numero_sisbov);
    r.numero_registro = TextoDaCaixa(edNumeroRegistro, r.numero_registro);
    // Ecc, weight and temperature are read through positivo.
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.temperatura_retal = positivo(edTemperaturaRetal);
    r.corpo_luteo = textoEscolhido(cbCorpoLuteo);
    r.doppler = EscolhaCodigo::CodigoInteiro(cbDoppler);
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_tecnico = cbTecnicos->KeyValueInt();
    r.status_implante = EscolhaCodigo::CodigoInteiro(cbStatusImplante, 1);
    r.descongelador_embriao = EscolhaCodigo::CodigoInteiro(cbDescongeladorEmbriao);
    r.vacina_reprodutiva = EscolhaCodigo::CodigoInteiro(cbVacinaReprodutiva);
    r.presenca_bezerro = EscolhaCodigo::CodigoInteiro(cbPresencaBezerro);
    // An empty hour box is stored as an empty TDateTime.
    r.hora_transferencia = edHoraTransferencia->IsEmpty() ? TDateTime() : edHoraTransferencia->Time();
    // The donor is rebuilt from IdDoadora alone: her name, RGD and breed are not written from
    // here.
    r.doadora = {};
    r.doadora.id = IdDoadora;
    r.id_touro = cbTouros->KeyValueInt();
    r.classe_embriao = EscolhaCodigo::CodigoInteiro(cbTipoEmbriao);
    // A stage or grade the embryo type rules out is not stored.
    r.estagio_embriao = cbEstagioEmbriao->isEnabled() ? EscolhaCodigo::CodigoInteiro(cbEstagioEmbriao) : 0;
    r.qualidade_embriao = cbQualidadeEmbriao->isEnabled() ? textoEscolhido(cbQualidadeEmbriao) : QString();
    r.data_aspiracao = edDataAspiracao->Date();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    r.obs_tetf = TextoDaCaixa(edObservacao, r.obs_tetf);
    // Called last, so an override can overwrite any field read above.
    CompletarRegistro(r);
}

// Builds the lot memory from MemoTetfPadrao and the Registro just read, so LerCampos must run
// first.
void TfrmAnimaisTetfRodadaCadastro::LerMemo()
{
    Memoria = MemoTetfPadrao;
    TRecordMemoTetf &m = Memoria;
    const TRecordAnimalTetf &r = Registro;
    m.id_lote = IdLote;
    // Rounds 2 to 4 remember the recipient search kind; round 1 remembers the checking-base search
    // only while it is ticked, and otherwise keeps the defaults.
    if (rgOrigemAnimal) {
        m.tipo_busca_receptora = rgTipoBusca->ItemIndex();
    } else if (chkBaseCliente->isChecked()) {
        m.open_conferencia = 1;
        m.conferencia_tipo_busca = rgTipoBusca->ItemIndex();
        m.conferencia_tipo_base = rgTipoBase->ItemIndex();
    }
    m.tipo_busca_doadora = EscolhaCodigo::CodigoInteiro(cbTipoBuscaDoadoras, MemoTetfPadrao.tipo_busca_doadora);
    m.id_raca = r.id_raca;
    m.id_categoria_partos = r.id_categoria_partos;
    m.id_tecnico = r.id_tecnico;
    m.id_touro = r.id_touro;
    m.presenca_bezerro = r.presenca_bezerro;
    // Supplements come from Registro, which holds the empty record's values on a new row, since
    // this window has no boxes for them.
    m.suplemento_p4 = r.suplemento_p4;
    m.vacina_reprodutiva = r.vacina_reprodutiva;
    m.suplemento_gordura = r.suplemento_gordura;
    m.suplemento_vitaminico = r.suplemento_vitaminico;
    m.classe_embriao = r.classe_embriao;
    m.estagio_embriao = r.estagio_embriao;
    m.qualidade_embriao = r.qualidade_embriao;
    m.data_aspiracao = r.data_aspiracao;
    m.id_experimento = r.id_experimento;
    m.id_tratamento = r.id_tratamento;
}

void TfrmAnimaisTetfRodadaCadastro::btnGravarClick()
{
    // Any Edicao other than 0 or 1 saves nothing.
    if (Edicao == 0)
        IncluirAnimal();
    else if (Edicao == 1)
        AlterarAnimal();
}

void TfrmAnimaisTetfRodadaCadastro::IncluirAnimal()
{
    try {
        LerCampos();
        LerMemo();
        auto animal = NovoAnimal();
        // A duplicate number or chip returns before any write and before the success message.
        if (animal->VerificarNumeroDuplicado(Registro) || animal->VerificarChipDuplicado(Registro))
            return;
        animal->InserirComMemoria(Registro, Memoria);
    } catch (const EAbort &) {
        // An abort goes on to the caller unchanged; any other Exception is shown and ends the
        // save.
        throw;
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // After an insert the window stays open for the next recipient, and a round with the origin
    // choice goes back to searching the lot.
    LimparCampos();
    // The next recipient is looked up again.
    if (NovoAnimalEscolhido())
        rgOrigemAnimal->setItemIndex(0);
    if (AoGravar)
        AoGravar();
}

void TfrmAnimaisTetfRodadaCadastro::AlterarAnimal()
{
    // A row flagged as discard cannot be changed here.
    if (m_carregado.es_descarte == 1) {
        Dialogs::Error(QStringLiteral("Este animal está informado como Descarte/Refugo."));
        return;
    }
    try {
        LerCampos();
        // A change keeps how the lot's next recipients are looked up.
        const TRecordMemoTetf carregada = Memoria;
        LerMemo();
        // The checking-base fields are put back from the memory read before LerMemo, so a change
        // does not alter how the lot's next recipients are searched.
        Memoria.open_conferencia = carregada.open_conferencia;
        Memoria.conferencia_tipo_busca = carregada.conferencia_tipo_busca;
        Memoria.conferencia_tipo_base = carregada.conferencia_tipo_base;
        auto animal = NovoAnimal();
        // Same duplicate checks as an insert; on failure nothing is written and the window stays
        // open.
        if (animal->VerificarNumeroDuplicado(Registro) || animal->VerificarChipDuplicado(Registro))
            return;
        // The later rounds' memory changes only when a recipient is added.
        if (DgAnterior())
            animal->Alterar(Registro);
        else
            animal->AlterarComMemoria(Registro, Memoria);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    if (AoGravar)
        AoGravar();
    // Only a change closes the window, with mrOk.
    SetModalResult(mrOk);
}

// Only the identification boxes, observation, Ecc, weight, Doppler and hour are reset.
// Temperature, corpus luteum, the lists, the donor and the embryo data carry over to the next
// recipient.
void TfrmAnimaisTetfRodadaCadastro::LimparCampos()
{
    // Rounds 2 to 4 forget the found recipient's id so that the next insert does not reuse it.
    if (DgAnterior() && Edicao == 0)
        IdAnimal = 0;
    EsquecerEntregue();
    for (QLineEdit *ed : {static_cast<QLineEdit *>(edNumeroSisbov), static_cast<QLineEdit *>(edNumeroChip),
                          static_cast<QLineEdit *>(edNumeroReceptora), static_cast<QLineEdit *>(edNumeroRegistro),
                          edObservacao})
        ed->clear();
    edEcc->SetValue(0);
    edPesoAnimalKg->SetValue(0);
    cbDoppler->setCurrentIndex(0);
    edHoraTransferencia->SetTime(Clock::NowDT());
    (LeitorTeclado() ? static_cast<QWidget *>(edNumeroChip) : static_cast<QWidget *>(edNumeroReceptora))->setFocus();
    // Later focus calls win: the animal search takes the focus over the number box, and Novo
    // Animal then takes it back to the chip or number box.
    if ((chkBaseCliente && chkBaseCliente->isChecked())
        || (rgOrigemAnimal && Edicao == 0 && gbLocalizarAnimal->isEnabled())) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
    if (NovoAnimalEscolhido())
        (LeitorTeclado() && !edNumeroChip->isReadOnly() ? static_cast<QWidget *>(edNumeroChip)
                                                         : static_cast<QWidget *>(edNumeroReceptora))
            ->setFocus();
    // Resets the destination; a new row entered as Novo Animal is offered the member-lot choice.
    MostrarDestino(nullptr, Edicao == 0 && NovoAnimalEscolhido());
}

void TfrmAnimaisTetfRodadaCadastro::AoDesistir()
{
    // Nothing of a recipient of the previous diagnosis declined stays.
    if (DgAnterior())
        edNumeroRegistro->clear();
}

// ---------------------------------------------------------------- searches

void TfrmAnimaisTetfRodadaCadastro::chkBaseClienteChange()
{
    // Switching the checking base re-aims the reader between the search and the number and chip
    // boxes.
    AlternarBaseCliente(Leitor, edNumeroReceptora, edNumeroChip);
}

void TfrmAnimaisTetfRodadaCadastro::rgOrigemAnimalSelectionChanged()
{
    // Novo Animal empties and disables the search, hides the candidate list and focuses the chip
    // box, or the number box when the chip is read-only. Going back enables the search again;
    // either way the reader is re-aimed and the boxes cleared.
    const bool doLote = !NovoAnimalEscolhido();
    if (!doLote) {
        edBuscaAnimal->clear();
        (edNumeroChip->isReadOnly() ? static_cast<QWidget *>(edNumeroReceptora) : static_cast<QWidget *>(edNumeroChip))
            ->setFocus();
    }
    gbLocalizarAnimal->setEnabled(doLote);
    GridAnimais->setVisible(doLote);
    VincularLeitor();
    LimparCampos();
}

void TfrmAnimaisTetfRodadaCadastro::edBuscaDoadoraChange()
{
    // Every text change closes and rebuilds the donor query; empty or blank text just hides the
    // list.
    const QString texto = edBuscaDoadora->text().trimmed();
    tbBuscaDoadoras->Close();
    if (texto.isEmpty()) {
        GridDoadoras->hide();
        return;
    }
    GridDoadoras->show();
    // Indexed by search kind in the order of the cbTipoBuscaDoadoras items: name, RGD, farm. The
    // ids at the end keep the order stable.
    static const char *const colunas[] = {"nome_doadora", "rgd", "nome_fazenda"};
    static const char *const ordens[] = {"nome_doadora, id", "rgd, id", "nome_fazenda, nome_doadora, id"};
    // A remembered kind the list does not hold searches by the default one.
    const int codigo = EscolhaCodigo::CodigoInteiro(cbTipoBuscaDoadoras, MemoTetfPadrao.tipo_busca_doadora);
    // For example, a remembered code of 5 falls back to MemoTetfPadrao's kind.
    const int tipo = codigo >= 0 && codigo <= 2 ? codigo : MemoTetfPadrao.tipo_busca_doadora;
    // What was typed is matched as it is, wherever it stands in the column.
    tbBuscaDoadoras->SetSQL(QStringLiteral("SELECT * FROM view_busca_doadoras WHERE ")
                            + SqlContainsText(QLatin1String(colunas[tipo]), texto)
                            + QStringLiteral("\rORDER BY %1;").arg(QLatin1String(ordens[tipo])));
    tbBuscaDoadoras->Open();
}

void TfrmAnimaisTetfRodadaCadastro::GridDoadorasDblClick()
{
    // Same rule as Enter in the search box: no open query moves to the bull, and a row with id 0
    // is ignored.
    if (!tbBuscaDoadoras->Active()) {
        cbTouros->setFocus();
        return;
    }
    if (tbBuscaDoadoras->FieldByName(QStringLiteral("id")).AsInteger() != 0)
        EscolherDoadora();
}

void TfrmAnimaisTetfRodadaCadastro::EscolherDoadora()
{
    // Reads the query's current row before the search text is cleared, because clearing fires
    // edBuscaDoadoraChange, which closes the query.
    auto campo = [this](const char *nome) { return tbBuscaDoadoras->FieldByName(QLatin1String(nome)).AsString(); };
    IdDoadora = tbBuscaDoadoras->FieldByName(QStringLiteral("id")).AsInteger();
    MostrarDoadora({IdDoadora, campo("nome_doadora"), campo("rgd"), campo("nome_raca")});
    GridDoadoras->hide();
    cbTouros->setFocus();
    edBuscaDoadora->clear();
}

// Type 1 enables stage and grade, type 3 only grade, and type 2 neither. For example, choosing 2 -
// DT makes LerCampos store stage 0 and an empty grade.
void TfrmAnimaisTetfRodadaCadastro::cbTipoEmbriaoChange()
{
    // A type no item names is not judged: its stage and grade stay as stored.
    const bool outro = EscolhaCodigo::ForaDaLista(cbTipoEmbriao);
    const int tipo = EscolhaCodigo::CodigoInteiro(cbTipoEmbriao);
    cbEstagioEmbriao->setEnabled(outro || tipo == 1);
    cbQualidadeEmbriao->setEnabled(outro || tipo == 1 || tipo == 3);
}

// ---------------------------------------------------------------- windows opened from here

int TfrmAnimaisTetfRodadaCadastro::AbrirDescarte(const QString &numero, qint32 idRaca, qint32 idCategoria)
{
    // Takes the animal and the lot this window saves into, with the number, breed and category
    // passed in.
    TRecordDescarteRefugoTetf r;
    r.IdAnimal = IdAnimal;
    r.IdLote = LoteDoAnimal();
    r.NumeroReceptora = numero;
    r.IdRaca = idRaca;
    r.IdCategoriaPartos = idCategoria;
    // Returns mrOk when the discard window reports it wrote, otherwise mrCancel.
    return AbrirDescarteTetf(this, m_rodada.fase, r) ? int(mrOk) : int(mrCancel);
}

void TfrmAnimaisTetfRodadaCadastro::btnTourosClick()
{
    // Called before each list window is opened.
    limparControleAtivo();
    {
        TfrmListaTouros frm(this);
        frm.ShowModal();
    }
    // A bull registered meanwhile can be chosen at once.
    dmCombos->tbComboRacas->Open(this);
    // Reloads the bull list so a bull added there can be chosen straight away.
    dmCombos->tbComboTouros->Refresh();
}

void TfrmAnimaisTetfRodadaCadastro::btnDoadorasClick()
{
    limparControleAtivo();
    {
        TfrmListaDoadoras frm(this);
        frm.ShowModal();
    }
    // The breed list is reopened here as after the bull list.
    dmCombos->tbComboRacas->Open(this);
    // A donor registered there is looked up next.
    edBuscaDoadora->setFocus();
}

void TfrmAnimaisTetfRodadaCadastro::btnConfiguracoesClick()
{
    // The later rounds keep the focus where it was; a number left just before is checked first.
    if (!DgAnterior())
        limparControleAtivo();
    else
        VerificarNumeroPendente(this);
    // The settings window is bound to this form; AplicarConfiguracao, run by FormShow, reads the
    // same settings.
    TfrmConfiguracoesTetf frm(this);
    frm.DefinirFormulario(this);
    frm.ShowModal();
}

void TfrmAnimaisTetfRodadaCadastro::AplicarConfiguracao()
{
    // A fresh TConfiguracaoTetf is bound to this window each time and applies the stored settings
    // to it.
    TConfiguracaoTetf configuracao;
    configuracao.DefinirFormulario(this);
    configuracao.AplicarConfiguracao();
}

int AbrirAnimalTetf(int rodada, QWidget *dono, int edicao, qint32 idLote, qint32 idAnimal, const TFields &lote,
                    const std::function<void()> &aoGravar, int daBusca)
{
    // Creates the class for rounds 1 to 4; any other round number gets the error text with the
    // number.
    const auto janela =
        CriarJanelaDaRodada<TfrmAnimaisTetfRodadaCadastro, TfrmAnimaisTetf1Cadastro, TfrmAnimaisTetf2Cadastro,
                            TfrmAnimaisTetf3Cadastro, TfrmAnimaisTetf4Cadastro>(dono, rodada,
                                                                                "Rodada de TETF desconhecida: %1");
    TfrmAnimaisTetfRodadaCadastro &frm = *janela;
    frm.Edicao = edicao;
    frm.IdLote = idLote;
    frm.IdAnimal = idAnimal;
    // Farm and person come from the lot row's id_fazenda and id_pessoa fields.
    frm.IdFazenda = lote.FindField(QStringLiteral("id_fazenda")).AsInteger();
    frm.IdPessoa = lote.FindField(QStringLiteral("id_pessoa")).AsInteger();
    frm.DaBusca = daBusca;
    frm.AoGravar = aoGravar;
    // Returns the modal result: mrOk after a change, whatever the window closed with after
    // inserts.
    return frm.ShowModal();
}
