#include "iatf/lots/AnimalPreLoteIatfCadastro.h"
#include "iatf/rounds/CamposAnimalIatf.h"

#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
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

TfrmAnimalPreLoteIatfCadastro::TfrmAnimalPreLoteIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAnimalPreLoteIatfCadastro"));
    setWindowTitle(QStringLiteral("Dados do Animal - Pré-Lote IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    // The search is created first: it leads the tab order when in use.
    CriarBusca(this, OrigemBuscaAnimal::Conferencia);

    auto *dados = new QWidget(this);
    edNumeroSisbov = CriarControle<UpperEdit>(dados, "edNumeroSisbov");
    edNumeroSisbov->setMaxLength(TRecordAnimalPreLoteIatf::MaxNumero);
    somenteLeitura(edNumeroSisbov, true);
    edNumeroChip = CriarControle<UpperEdit>(dados, "edNumeroChip");
    edNumeroChip->setMaxLength(TRecordAnimalPreLoteIatf::MaxNumero);
    somenteLeitura(edNumeroChip, true);
    edNumeroAnimal = CriarControle<UpperEdit>(dados, "edNumeroAnimal");
    edNumeroAnimal->setMaxLength(TRecordAnimalPreLoteIatf::MaxNumero);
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
    for (DbLookupCombo *cb : {cbExperimentos, cbTratamentos})
        cb->SetEmptyText(QStringLiteral("Não Informado"));
    edObservacao = CriarControle<QLineEdit>(dados, "edObservacao");
    edObservacao->setMaxLength(TRecordAnimalPreLoteIatf::MaxObs);
    {
        auto *lay = new QGridLayout(dados);
        int linha = 0;
        auto par = [&](const QString &rotulo, QWidget *w, int coluna, int largura = 1) {
            lay->addWidget(new QLabel(rotulo, dados), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1, 1, largura);
        };
        par(QStringLiteral("Nº Sisbov:"), edNumeroSisbov, 0);
        par(QStringLiteral("Nº Chip:"), edNumeroChip, 1);
        ++linha;
        par(QStringLiteral("Nº Animal:"), edNumeroAnimal, 0);
        par(QStringLiteral("Ecc:"), edEcc, 1);
        par(QStringLiteral("Peso Kg:"), edPesoAnimalKg, 2);
        ++linha;
        par(QStringLiteral("Raça:"), cbRacas, 0);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto, 1);
        par(QStringLiteral("Touro:"), cbTouros, 2);
        ++linha;
        par(QStringLiteral("Presença de Bezerro:"), cbPresencaBezerro, 0);
        par(QStringLiteral("Ciclicidade:"), cbCiclicidade, 1);
        par(QStringLiteral("Vacina Reprodutiva:"), cbVacinaReprodutiva, 2);
        ++linha;
        par(QStringLiteral("Uso do Implante:"), cbUsoImplante, 0);
        par(QStringLiteral("Experimento:"), cbExperimentos, 1);
        par(QStringLiteral("Tratamento:"), cbTratamentos, 2);
        ++linha;
        par(QStringLiteral("Observação:"), edObservacao, 0, 5);
    }
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(chkBaseCliente);
    lay->addWidget(gbLocalizarAnimal);
    lay->addWidget(GridAnimais);
    lay->addWidget(dados);
    lay->addLayout(botoes);

    // Enter walks the animal from the search box to "Gravar".
    const QList<QWidget *> ordem{edBuscaAnimal, btnImportarAnimal, edNumeroChip,        edNumeroAnimal,
                                 edEcc,         edPesoAnimalKg,    cbRacas,             cbCategoriasParto,
                                 cbTouros,      cbPresencaBezerro, cbCiclicidade,       cbVacinaReprodutiva,
                                 cbUsoImplante, cbExperimentos,    cbTratamentos,       edObservacao,
                                 btnGravar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnImportarAnimal, &QPushButton::clicked, this, [this](bool) { btnImportarAnimalClick(); });
    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(chkBaseCliente, &QCheckBox::toggled, this, [this](bool) { chkBaseClienteChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(rgTipoBase, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    // The treatments follow the experiment.
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] {
        cbTratamentos->ClearValue();
        dmCombos->tbComboTratamentos->SetFiltered(false);
    });
    // Leaving the number box, entering the search or the score box, and Down in the
    // search box are seen in eventFilter: a Form already watches every event.
}

TfrmAnimalPreLoteIatfCadastro::~TfrmAnimalPreLoteIatfCadastro()
{
    if (Leitor && Leitor->Target() && Leitor->Target()->window() == this)
        Leitor->ClearTarget();
    if (!dmCombos)
        return;
    for (SqlDataSet *l : Listas())
        if (l)
            l->Close(this);
}

QList<SqlDataSet *> TfrmAnimalPreLoteIatfCadastro::Listas() const
{
    return {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

bool TfrmAnimalPreLoteIatfCadastro::LeitorSerialConectado() const
{
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

bool TfrmAnimalPreLoteIatfCadastro::LeitorTeclado() const { return Leitor && Leitor->TipoLeitor == tpUsb; }

void TfrmAnimalPreLoteIatfCadastro::Vincular(QWidget *alvo)
{
    if (LeitorSerialConectado())
        Leitor->SetTarget(alvo);
}

void TfrmAnimalPreLoteIatfCadastro::FormShow()
{
    chkBaseCliente->setEnabled(Operacao == 0);
    edNumeroAnimal->setFocus();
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

void TfrmAnimalPreLoteIatfCadastro::FormClose() { tbBuscaAnimais->Close(); }

bool TfrmAnimalPreLoteIatfCadastro::eventFilter(QObject *watched, QEvent *event)
{
    if (FiltrarBuscaAnimal({this, edNumeroAnimal, edBuscaAnimal, GridAnimais, {edEcc}, Operacao == 0,
                            [this] { VerificarNumero(false); }},
                           watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void TfrmAnimalPreLoteIatfCadastro::CarregarDados()
{
    {
        TAnimalPreLoteIatf animal;
        Registro = animal.Carregar(IdAnimal);
    }
    m_carregado = Registro;
    const TRecordAnimalPreLoteIatf &r = Registro;
    edNumeroAnimal->setText(r.numero_animal);
    edNumeroChip->setText(r.numero_chip);
    edNumeroSisbov->setText(r.numero_sisbov);
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    escolherSeAcima(cbRacas, r.id_raca);
    escolherSeAcima(cbCategoriasParto, r.id_categoria_partos);
    // A local bull has a negative id.
    if (r.id_touro != 0)
        cbTouros->SetKeyValue(qint64(r.id_touro));
    escolherSeAcima(cbExperimentos, r.id_experimento);
    escolherSeAcima(cbTratamentos, r.id_tratamento);
    escolherItem(cbPresencaBezerro, r.presenca_bezerro);
    escolherItem(cbVacinaReprodutiva, r.vacina_reprodutiva);
    escolherItem(cbCiclicidade, r.ciclicidade);
    escolherItem(cbUsoImplante, r.uso_implante);
    edObservacao->setText(r.obs);
}

void TfrmAnimalPreLoteIatfCadastro::CarregarMemoria()
{
    {
        TAnimalPreLoteIatf animal;
        Memoria = animal.CarregarMemo(IdLote);
    }
    const TRecordMemoAnimalIatf &m = Memoria;
    escolherSeAcima(cbRacas, m.id_raca);
    escolherSeAcima(cbCategoriasParto, m.id_categoria_partos);
    if (m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    escolherSeAcima(cbExperimentos, m.id_experimento);
    escolherSeAcima(cbTratamentos, m.id_tratamento);
    escolherItem(cbVacinaReprodutiva, m.vacina_reprodutiva);
    escolherItem(cbPresencaBezerro, m.presenca_bezerro);
    escolherItem(cbUsoImplante, m.uso_implante);
    if (m.open_conferencia == 1) {
        chkBaseCliente->setChecked(true);
        rgTipoBusca->setItemIndex(m.conferencia_tipo_busca);
        rgTipoBase->setItemIndex(m.conferencia_tipo_base);
        rgTipoBuscaSelectionChanged();
    }
}

// ---------------------------------------------------------------- saving

void TfrmAnimalPreLoteIatfCadastro::PreencherRegistro()
{
    // A change starts from the loaded row, so what this window does not show (the
    // supplements, the incentive programme) keeps what a download put there.
    Registro = Operacao == 1 ? m_carregado : AnimalPreLoteIatfVazio;
    TRecordAnimalPreLoteIatf &r = Registro;
    if (Operacao == 1)
        r.id_animal = IdAnimal;
    r.id_lote = IdLote;
    r.numero_animal = TextoDaCaixa(edNumeroAnimal, r.numero_animal);
    r.numero_chip = TextoDaCaixa(edNumeroChip, r.numero_chip);
    r.numero_sisbov = TextoDaCaixa(edNumeroSisbov, r.numero_sisbov);
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_touro = cbTouros->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.presenca_bezerro = cbPresencaBezerro->currentIndex();
    r.vacina_reprodutiva = cbVacinaReprodutiva->currentIndex();
    r.ciclicidade = cbCiclicidade->currentIndex();
    r.uso_implante = cbUsoImplante->currentIndex();
    r.obs = TextoDaCaixa(edObservacao, r.obs);
    r.data_hora_op = Clock::NowDT();
}

void TfrmAnimalPreLoteIatfCadastro::PreencherMemoria()
{
    Memoria = MemoAnimalPreLoteIatfVazio;
    TRecordMemoAnimalIatf &m = Memoria;
    m.id_lote = IdLote;
    if (chkBaseCliente->isChecked()) {
        m.open_conferencia = 1;
        m.conferencia_tipo_busca = rgTipoBusca->ItemIndex();
        m.conferencia_tipo_base = rgTipoBase->ItemIndex();
    }
    const TRecordAnimalPreLoteIatf &r = Registro;
    m.id_raca = r.id_raca;
    m.id_categoria_partos = r.id_categoria_partos;
    m.id_touro = r.id_touro;
    m.presenca_bezerro = r.presenca_bezerro;
    m.suplemento_p4 = r.suplemento_p4;
    m.vacina_reprodutiva = r.vacina_reprodutiva;
    m.suplemento_gordura = r.suplemento_gordura;
    m.suplemento_vitaminico = r.suplemento_vitaminico;
    m.ciclicidade = r.ciclicidade;
    m.uso_implante = r.uso_implante;
    m.id_experimento = r.id_experimento;
    m.id_tratamento = r.id_tratamento;
}

void TfrmAnimalPreLoteIatfCadastro::btnGravarClick()
{
    if (Operacao == 0)
        IncluirAnimal();
    else if (Operacao == 1)
        AlterarAnimal();
}

void TfrmAnimalPreLoteIatfCadastro::IncluirAnimal()
{
    PreencherRegistro();
    PreencherMemoria();
    try {
        TAnimalPreLoteIatf animal;
        if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
            return;
        animal.InserirComMemoria(Registro, Memoria);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    LimparCampos();
    AtualizarLista();
}

void TfrmAnimalPreLoteIatfCadastro::AlterarAnimal()
{
    PreencherRegistro();
    try {
        TAnimalPreLoteIatf animal;
        if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
            return;
        animal.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na atualização dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    SetModalResult(mrOk);
}

void TfrmAnimalPreLoteIatfCadastro::AtualizarLista()
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *lista = qobject_cast<TfrmControlePreLotesIatf *>(p)) {
            lista->AtualizarGrade();
            return;
        }
    }
}

void TfrmAnimalPreLoteIatfCadastro::LimparCampos()
{
    // The sisbov box, the lists and the choices stay for the next animal.
    edNumeroChip->clear();
    edNumeroAnimal->clear();
    edEcc->clear();
    edPesoAnimalKg->clear();
    edObservacao->clear();
    if (LeitorTeclado())
        edNumeroChip->setFocus();
    else
        edNumeroAnimal->setFocus();
    if (chkBaseCliente->isChecked()) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
}

TCaixasIdentificacao TfrmAnimalPreLoteIatfCadastro::Identificacao() const
{
    return {edNumeroAnimal, edNumeroChip, edNumeroSisbov, cbRacas, cbCategoriasParto,
            TRecordAnimalPreLoteIatf::MaxNumero};
}

void TfrmAnimalPreLoteIatfCadastro::VerificarNumero(bool naImportacao)
{
    TRecordAnimalPreLoteIatf r = AnimalPreLoteIatfVazio;
    r.id_lote = IdLote;
    r.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalPreLoteIatf::MaxNumero);
    if (Operacao == 1)
        r.id_animal = IdAnimal;
    TAnimalPreLoteIatf animal;
    if (!animal.NumeroDuplicado(r))
        return;
    if (naImportacao) {
        // Nothing of the refused animal stays for the next one.
        Identificacao().Limpar(false);
        edBuscaAnimal->setFocus();
        edBuscaAnimal->selectAll();
        Abort();
    }
    edNumeroAnimal->setFocus();
    edNumeroAnimal->selectAll();
}

// ---------------------------------------------------------------- search among the animals for checking

void TfrmAnimalPreLoteIatfCadastro::edBuscaAnimalChange()
{
    Buscar([this](const QString &texto) { return SqlConferencia(IdFazenda, IdPessoa, texto); });
}

void TfrmAnimalPreLoteIatfCadastro::rgTipoBuscaSelectionChanged()
{
    tbBuscaAnimais->Close();
    if (gbLocalizarAnimal->isEnabled())
        edBuscaAnimal->setFocus();
    // With the chip as search kind a serial reader feeds the search box.
    if (chkBaseCliente->isChecked())
        Vincular(rgTipoBusca->ItemIndex() == 1 ? static_cast<QWidget *>(edBuscaAnimal)
                                               : static_cast<QWidget *>(edNumeroChip));
    edBuscaAnimalChange();
}

void TfrmAnimalPreLoteIatfCadastro::chkBaseClienteChange()
{
    GridAnimais->hide();
    const bool marcado = chkBaseCliente->isChecked();
    gbLocalizarAnimal->setEnabled(marcado);
    if (marcado) {
        edBuscaAnimal->setFocus();
        if (rgTipoBusca->ItemIndex() == 1)
            Vincular(edBuscaAnimal);
    } else {
        edBuscaAnimal->clear();
        if (LeitorTeclado())
            edNumeroChip->setFocus();
        else
            edNumeroAnimal->setFocus();
        Vincular(edNumeroChip);
    }
}

void TfrmAnimalPreLoteIatfCadastro::GridAnimaisDblClick()
{
    if (NumAnimalDaLista())
        btnImportarAnimalClick();
}

void TfrmAnimalPreLoteIatfCadastro::btnImportarAnimalClick()
{
    if (!tbBuscaAnimais->Active() || Operacao != 0)
        return;
    const TCaixasIdentificacao identificacao = Identificacao();
    if (!tbBuscaAnimais->IsEmpty()) {
        identificacao.Limpar(false);
        identificacao.Importar(*tbBuscaAnimais);
        VerificarNumero(true);
        GridAnimais->hide();
        edEcc->setFocus();
        return;
    }
    const QString texto = edBuscaAnimal->text().trimmed();
    if (!Dialogs::Confirm(QStringLiteral("O Animal:  ") + texto + QStringLiteral("  não foi localizado.")
                          + QStringLiteral("\r\r") + QStringLiteral("Deseja incluir como novo animal no pré-lote?")))
        return;
    identificacao.Limpar(false);
    edObservacao->setText(QStringLiteral("[Novo Animal] - Animal não localizado"));
    identificacao.NaoLocalizado(rgTipoBusca->ItemIndex(), texto, edEcc)->setFocus();
    GridAnimais->hide();
}
