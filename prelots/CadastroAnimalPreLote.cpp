/*
 * Builds and runs the window for one pre-lot animal. Its layout is shaped by a TipoPreLote, which
 * gives names and labels and decides whether a registry number box exists. The constructor places
 * the checking search from TBuscaAnimal above the animal's boxes, fixes the Enter order and wires
 * the handlers. FormShow opens the five lookup lists, binds the reader to the chip box, then loads
 * the stored animal (Operacao 1) or the pre-lot's entry memory (Operacao 0) through virtual
 * methods of the record-class subclass. An import from the search fills the identification boxes
 * and m_entregue, and a declined duplicate number clears them again. Saving goes to IncluirAnimal
 * or AlterarAnimal by Operacao, which end in Incluido or Alterado.
 */
#include "prelots/CadastroAnimalPreLote.h"

#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "prelots/ListaAnimaisPreLote.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CamposAnimal;

TfrmCadastroAnimalPreLote::TfrmCadastroAnimalPreLote(const TipoPreLote &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeJanelaAnimal));
    setWindowTitle(QString::fromUtf8(tipo.tituloJanelaAnimal));
    // Fixed-size dialog whose only title-bar button is close.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The reader helpers below test Leitor for null before they use it.
    Leitor = TLeitorBastao::GetInstance();

    // The search is created first: it leads the tab order when in use.
    CriarBusca(this, OrigemBuscaAnimal::Conferencia);

    auto *dados = new QWidget(this);
    // Each number box is an upper-case edit cut to TRecordAnimalPreLote::MaxNumero characters.
    auto numero = [dados](const char *nome) {
        auto *ed = CriarControle<UpperEdit>(dados, nome);
        ed->setMaxLength(TRecordAnimalPreLote::MaxNumero);
        return ed;
    };
    edNumeroSisbov = numero("edNumeroSisbov");
    // Sisbov and chip are read-only to the user. MostrarAnimal, an import or the reader bound to
    // the chip box fill them.
    somenteLeitura(edNumeroSisbov, true);
    edNumeroChip = numero("edNumeroChip");
    somenteLeitura(edNumeroChip, true);
    edNumero = numero(tipo.nomeCaixaNumero);
    // Only kinds with numeroRegistro get this box. Otherwise edNumeroRegistro stays null, and
    // every later use checks it first.
    if (tipo.numeroRegistro) {
        edNumeroRegistro = CriarControle<QLineEdit>(dados, "edNumeroRegistro");
        edNumeroRegistro->setMaxLength(TRecordAnimalPreLote::MaxNumero);
        edNumeroRegistro->setAlignment(Qt::AlignCenter);
        edNumero->setAlignment(Qt::AlignCenter);
    }
    edEcc = decimal(dados, "edEcc");
    edPesoAnimalKg = decimal(dados, "edPesoAnimalKg");
    cbRacas = CriarLookup(dados, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(dados, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    cbTouros = CriarLookup(dados, "cbTouros", dmCombos->tbComboTouros, QStringLiteral("nome_touro"));
    cbPresencaBezerro = lista(dados, "cbPresencaBezerro", itensNaoSim());
    cbCiclicidade = lista(dados, "cbCiclicidade", itensCiclicidade());
    cbVacinaReprodutiva = lista(dados, "cbVacinaReprodutiva", itensNaoSim());
    cbUsoImplante = lista(dados, "cbUsoImplante",
                          {QStringLiteral("0 - Sem ID"), QStringLiteral("1 - 1º Uso"), QStringLiteral("2 - 2º Uso"),
                           QStringLiteral("3 - 3º Uso"), QStringLiteral("4 - 4º Uso"), QStringLiteral("5 - 5º Uso")});
    cbExperimentos =
        CriarLookup(dados, "cbExperimentos", dmCombos->tbComboExperimentos, QStringLiteral("nome_experimento"));
    cbTratamentos = CriarLookup(dados, "cbTratamentos", dmCombos->tbComboTratamentos, QStringLiteral("nome_tratamento"));
    // An empty experiment or treatment shows "Não Informado".
    for (DbLookupCombo *cb : {cbExperimentos, cbTratamentos})
        cb->SetEmptyText(QStringLiteral("Não Informado"));
    edObservacao = CriarControle<QLineEdit>(dados, "edObservacao");
    edObservacao->setMaxLength(TRecordAnimalPreLote::MaxObs);
    {
        // Pair number coluna puts its label in grid column coluna*2 and its widget in column
        // coluna*2+1. For example, coluna 2 uses columns 4 and 5. Observação at coluna 0 with
        // largura 5 spans widget columns 1 to 5, which is the full width of three pairs.
        auto *lay = new QGridLayout(dados);
        int linha = 0;
        auto par = [&](const QString &rotulo, QWidget *w, int coluna, int largura = 1) {
            lay->addWidget(new QLabel(rotulo, dados), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1, 1, largura);
        };
        par(QStringLiteral("Nº Sisbov:"), edNumeroSisbov, 0);
        par(QStringLiteral("Nº Chip:"), edNumeroChip, 1);
        ++linha;
        par(QString::fromUtf8(tipo.rotuloNumero), edNumero, 0);
        // With a registry box, that box takes the second pair of the number row, and Ecc and
        // weight move down to pairs 0 and 1 of a new row. Without it, they share the number row at
        // pairs 1 and 2.
        if (edNumeroRegistro) {
            par(QStringLiteral("Nº Registro Receptora:"), edNumeroRegistro, 1);
            ++linha;
        }
        par(QStringLiteral("Ecc:"), edEcc, edNumeroRegistro ? 0 : 1);
        par(QStringLiteral("Peso Kg:"), edPesoAnimalKg, edNumeroRegistro ? 1 : 2);
        ++linha;
        par(QStringLiteral("Raça:"), cbRacas, 0);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto, 1);
        par(QStringLiteral("Touro:"), cbTouros, 2);
        ++linha;
        par(QStringLiteral("Presença de Bezerro:"), cbPresencaBezerro, 0);
        par(QStringLiteral("Ciclicidade:"), cbCiclicidade, 1);
        par(QStringLiteral("Vacina Reprodutiva:"), cbVacinaReprodutiva, 2);
        ++linha;
        par(QString::fromUtf8(tipo.rotuloUsoImplante), cbUsoImplante, 0);
        par(QStringLiteral("Experimento:"), cbExperimentos, 1);
        par(QStringLiteral("Tratamento:"), cbTratamentos, 2);
        ++linha;
        par(QStringLiteral("Observação:"), edObservacao, 0, 5);
    }
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    // The window stacks the search checkbox, the search group, the animal's boxes and the button
    // row.
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(chkBaseCliente);
    // The candidate list lies over the animal's boxes.
    lay->addWidget(gbLocalizarAnimal);
    lay->addWidget(dados);
    lay->addLayout(botoes);

    // Enter walks the animal from the search box to "Gravar".
    QList<QWidget *> ordem{edBuscaAnimal, btnImportarAnimal, edNumeroChip, edNumero};
    if (edNumeroRegistro)
        ordem << edNumeroRegistro;
    ordem << QList<QWidget *>{edEcc,         edPesoAnimalKg, cbRacas,       cbCategoriasParto, cbTouros,
                              cbPresencaBezerro, cbCiclicidade, cbVacinaReprodutiva, cbUsoImplante, cbExperimentos,
                              cbTratamentos, edObservacao,   btnGravar};
    // Starting at 1 links each widget to the one before it, so the chain runs in list order.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnImportarAnimal, &QPushButton::clicked, this, [this](bool) { btnImportarAnimalClick(); });
    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(chkBaseCliente, &QCheckBox::toggled, this, [this](bool) { chkBaseClienteChange(); });
    // Both radio groups lead to the same handler, so a change of search kind or of base re-runs
    // the search.
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(rgTipoBase, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    // The treatments follow the experiment.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        // A new experiment empties the treatment choice and drops any filter on the treatment
        // list.
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    // Leaving the number box, entering the search box and Down in it are seen in
    // eventFilter: a Form already watches every event.
}

TfrmCadastroAnimalPreLote::~TfrmCadastroAnimalPreLote()
{
    // The reader's target is released only when it lies in this window, so a target set by another
    // window survives.
    if (Leitor && Leitor->Target() && Leitor->Target()->window() == this)
        Leitor->ClearTarget();
    // dmCombos may already be gone. Listas reads its tables, so nothing can be closed without it.
    if (!dmCombos)
        return;
    // Close(this) pairs with Open(this) in FormShow.
    for (SqlDataSet *l : Listas())
        if (l)
            l->Close(this);
}

QList<SqlDataSet *> TfrmCadastroAnimalPreLote::Listas() const
{
    return {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

bool TfrmCadastroAnimalPreLote::LeitorSerialConectado() const
{
    // A serial reader counts only while it is connected.
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

// Only the reader kind is checked, not the connection. Callers use it to put focus on the chip box
// instead of the number box.
bool TfrmCadastroAnimalPreLote::LeitorTeclado() const { return Leitor && Leitor->TipoLeitor == tpUsb; }

void TfrmCadastroAnimalPreLote::Vincular(QWidget *alvo)
{
    // Without a connected serial reader, binding does nothing.
    if (LeitorSerialConectado())
        Leitor->SetTarget(alvo);
}

void TfrmCadastroAnimalPreLote::FormShow()
{
    // The search over the client base is offered only for a new animal.
    chkBaseCliente->setEnabled(Operacao == 0);
    edNumero->setFocus();
    // The lists are unfiltered and opened before the load below sets their key values.
    for (SqlDataSet *l : Listas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
    LigarLeitorAoChip(Leitor, edNumeroChip);
    if (Operacao == 1)
        CarregarDados();
    else
        CarregarMemoria();
}

// Closes the search results when the window closes.
void TfrmCadastroAnimalPreLote::FormClose() { tbBuscaAnimais->Close(); }

bool TfrmCadastroAnimalPreLote::eventFilter(QObject *watched, QEvent *event)
{
    // FiltrarBuscaAnimal gets the window, the number box, the search box, the grid, and whether
    // the search is allowed (new animal only). It also gets the number check run on leaving the
    // number box. Events it handles stop here, and the rest go on to Form.
    if (FiltrarBuscaAnimal({this, edNumero, edBuscaAnimal, GridAnimais, Operacao == 0,
                            [this] { VerificarNumero(false); }},
                           watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- controls and records

void TfrmCadastroAnimalPreLote::MostrarAnimal(const TRecordAnimalPreLote &r)
{
    edNumeroChip->setText(r.numero_chip);
    edNumeroSisbov->setText(r.numero_sisbov);
    // A negative Ecc or weight leaves its box as it is, for example empty after LimparCampos.
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    MostrarEscolhas(r.id_raca, r.id_categoria_partos, r.id_touro, r.id_experimento, r.id_tratamento);
    escolherItem(cbPresencaBezerro, r.presenca_bezerro);
    escolherItem(cbVacinaReprodutiva, r.vacina_reprodutiva);
    escolherItem(cbCiclicidade, r.ciclicidade);
    escolherItem(cbUsoImplante, r.uso_implante);
    edObservacao->setText(r.obs);
}

void TfrmCadastroAnimalPreLote::MostrarEscolhas(qint32 raca, qint32 categoria, qint32 touro, qint32 experimento,
                                               qint32 tratamento)
{
    escolherSeAcima(cbRacas, raca);
    escolherSeAcima(cbCategoriasParto, categoria);
    // A local bull has a negative id.
    if (touro != 0)
        cbTouros->SetKeyValue(qint64(touro));
    escolherSeAcima(cbExperimentos, experimento);
    escolherSeAcima(cbTratamentos, tratamento);
}

void TfrmCadastroAnimalPreLote::AplicarConferencia(qint32 aberta, qint32 tipoBusca, qint32 tipoBase)
{
    // Only a memory saved with the search open (1) restores it.
    if (aberta != 1)
        return;
    // Checking the box fires chkBaseClienteChange. After the radio indexes are restored, the
    // selection handler re-binds the reader and re-runs the search.
    chkBaseCliente->setChecked(true);
    escolherBusca(rgTipoBusca, tipoBusca);
    escolherBusca(rgTipoBase, tipoBase);
    rgTipoBuscaSelectionChanged();
}

void TfrmCadastroAnimalPreLote::LerConferencia(qint32 &aberta, qint32 &tipoBusca, qint32 &tipoBase) const
{
    const bool marcado = chkBaseCliente->isChecked();
    // When the search is off, all three values are written as 0.
    aberta = marcado ? 1 : 0;
    tipoBusca = marcado ? rgTipoBusca->ItemIndex() : 0;
    tipoBase = marcado ? rgTipoBase->ItemIndex() : 0;
}

void TfrmCadastroAnimalPreLote::LerAnimal(TRecordAnimalPreLote &r) const
{
    // Each text is passed with the record's current value, so TextoDaCaixa can weigh a cut-down
    // box against the full stored text.
    r.id_lote = IdLote;
    r.numero_chip = TextoDaCaixa(edNumeroChip, r.numero_chip);
    r.numero_sisbov = TextoDaCaixa(edNumeroSisbov, r.numero_sisbov);
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_touro = cbTouros->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    // Ecc and weight go through positivo.
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.presenca_bezerro = EscolhaCodigo::CodigoInteiro(cbPresencaBezerro);
    r.vacina_reprodutiva = EscolhaCodigo::CodigoInteiro(cbVacinaReprodutiva);
    r.ciclicidade = EscolhaCodigo::CodigoInteiro(cbCiclicidade);
    r.uso_implante = EscolhaCodigo::CodigoInteiro(cbUsoImplante);
    r.obs = TextoDaCaixa(edObservacao, r.obs);
}

// ---------------------------------------------------------------- saving

void TfrmCadastroAnimalPreLote::btnGravarClick()
{
    // Any Operacao other than 0 or 1 saves nothing.
    if (Operacao == 0)
        IncluirAnimal();
    else if (Operacao == 1)
        AlterarAnimal();
}

void TfrmCadastroAnimalPreLote::Incluido()
{
    // After a new animal, the window stays open for the next one.
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    LimparCampos();
    AtualizarLista();
}

void TfrmCadastroAnimalPreLote::Alterado()
{
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // A change closes the window with mrOk.
    SetModalResult(mrOk);
}

void TfrmCadastroAnimalPreLote::AtualizarLista()
{
    // Walks up the parent chain to the first TfrmListaAnimaisPreLote. If there is none, nothing is
    // refreshed.
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *lista = qobject_cast<TfrmListaAnimaisPreLote *>(p)) {
            lista->AtualizarGrade();
            return;
        }
    }
}

void TfrmCadastroAnimalPreLote::LimparCampos()
{
    // The lists and the choices stay for the next animal; the identification goes,
    // the read-only traceability number too, or a typed animal would take it.
    LimparIdentificacao();
    edEcc->clear();
    edPesoAnimalKg->clear();
    edObservacao->clear();
    // Focus goes to the chip box with a USB reader and to the number box otherwise. With the
    // search on, the search box takes focus last and wins.
    if (LeitorTeclado())
        edNumeroChip->setFocus();
    else
        edNumero->setFocus();
    if (chkBaseCliente->isChecked()) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
}

TCaixasIdentificacao TfrmCadastroAnimalPreLote::Identificacao() const
{
    // A fresh bundle of the identification boxes, with the MaxNumero length, is built on each
    // call.
    return {edNumero, edNumeroChip, edNumeroSisbov, cbRacas, cbCategoriasParto, TRecordAnimalPreLote::MaxNumero};
}

void TfrmCadastroAnimalPreLote::LimparIdentificacao()
{
    // Clearing the boxes alone would leave the last import's values, and PreencherRegistro would
    // copy them into the next record.
    Identificacao().Limpar(false);
    m_entregue = {};
    m_registroEntregue.clear();
    if (edNumeroRegistro)
        edNumeroRegistro->clear();
}

void TfrmCadastroAnimalPreLote::VerificarNumero(bool naImportacao)
{
    // The box text is weighed against the imported number. Nothing happens unless the subclass
    // finds a duplicate that the user declines.
    if (!NumeroRecusado(TextoDaCaixa(edNumero, m_entregue.numero)))
        return;
    if (naImportacao) {
        // Nothing of the refused animal stays for the next one.
        LimparIdentificacao();
        edBuscaAnimal->setFocus();
        edBuscaAnimal->selectAll();
        // Abort ends the import, as the header's note on naImportacao describes.
        Abort();
    }
    edNumero->setFocus();
    edNumero->selectAll();
}

// ---------------------------------------------------------------- search among the animals for checking

void TfrmCadastroAnimalPreLote::edBuscaAnimalChange()
{
    // Every text change re-runs the checking search with the farm, the person and the typed text.
    Buscar([this](const QString &texto) { return SqlConferencia(IdFazenda, IdPessoa, texto); });
}

void TfrmCadastroAnimalPreLote::rgTipoBuscaSelectionChanged()
{
    // Old results are closed before the new search runs.
    tbBuscaAnimais->Close();
    if (gbLocalizarAnimal->isEnabled())
        edBuscaAnimal->setFocus();
    // With the chip as search kind a serial reader feeds the search box.
    if (chkBaseCliente->isChecked())
        Vincular(rgTipoBusca->ItemIndex() == 1 ? static_cast<QWidget *>(edBuscaAnimal)
                                               : static_cast<QWidget *>(edNumeroChip));
    // The search runs again even when the checkbox is off.
    edBuscaAnimalChange();
}

void TfrmCadastroAnimalPreLote::chkBaseClienteChange()
{
    // The candidate grid is hidden on every toggle.
    GridAnimais->hide();
    const bool marcado = chkBaseCliente->isChecked();
    gbLocalizarAnimal->setEnabled(marcado);
    if (marcado) {
        edBuscaAnimal->setFocus();
        if (rgTipoBusca->ItemIndex() == 1)
            Vincular(edBuscaAnimal);
    } else {
        // Clearing the text fires edBuscaAnimalChange. The serial reader then goes back to the
        // chip box.
        edBuscaAnimal->clear();
        if (LeitorTeclado())
            edNumeroChip->setFocus();
        else
            edNumero->setFocus();
        Vincular(edNumeroChip);
    }
}

void TfrmCadastroAnimalPreLote::GridAnimaisDblClick()
{
    // A double-click imports only when NumAnimalDaLista agrees.
    if (NumAnimalDaLista())
        btnImportarAnimalClick();
}

void TfrmCadastroAnimalPreLote::btnImportarAnimalClick()
{
    // Imports happen only for a new animal and with an open result set.
    if (!tbBuscaAnimais->Active() || Operacao != 0)
        return;
    const TCaixasIdentificacao identificacao = Identificacao();
    // The kind's next box after the number: the registry number, else the score.
    QWidget *depois = edNumeroRegistro ? static_cast<QWidget *>(edNumeroRegistro) : static_cast<QWidget *>(edEcc);
    if (!tbBuscaAnimais->IsEmpty()) {
        LimparIdentificacao();
        // The current search row fills the boxes, and m_entregue keeps its values whole.
        m_entregue = identificacao.Importar(*tbBuscaAnimais);
        if (edNumeroRegistro) {
            // The registry number is kept whole, and the box shows only the first MaxNumero
            // characters. For example, if MaxNumero were 15, a 20-character registry would keep
            // all 20 here and show 15.
            m_registroEntregue = tbBuscaAnimais->FieldByName(QStringLiteral("numero_registro")).AsString();
            edNumeroRegistro->setText(m_registroEntregue.left(TRecordAnimalPreLote::MaxNumero));
        }
        // A declined duplicate aborts inside this call, so the grid and focus steps below run only
        // for an accepted number.
        VerificarNumero(true);
        GridAnimais->hide();
        depois->setFocus();
        return;
    }
    // With no match, the user may start a new animal from the typed text.
    const QString texto = edBuscaAnimal->text().trimmed();
    if (!Dialogs::Confirm(QStringLiteral("O Animal:  ") + texto + QStringLiteral("  não foi localizado.")
                          + QStringLiteral("\r\r") + QStringLiteral("Deseja incluir como novo animal no pré-lote?")))
        return;
    LimparIdentificacao();
    edObservacao->setText(QStringLiteral("[Novo Animal] - Animal não localizado"));
    // NaoLocalizado puts the text into the box matching the search kind and returns the widget to
    // focus.
    identificacao.NaoLocalizado(rgTipoBusca->ItemIndex(), texto, depois)->setFocus();
    GridAnimais->hide();
}
