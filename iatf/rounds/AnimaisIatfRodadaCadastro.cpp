#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"

#include "breeding_stock/ListaTouros.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/CamposAnimalIatf.h"
#include "iatf/rounds/ConfiguracaoIatf.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "iatf/rounds/uAlteracaoDadosAnimalIatf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace CamposAnimalIatf;

const RodadaAnimaisIatf kRodadasAnimaisIatf[4] = {
    {2, "view_busca_animais_dg1", tiIatf2, true, true, false},
    {3, "view_busca_animais_dg2", tiIatf3, false, true, false},
    {4, "view_busca_animais_dg3", tiIatf4, false, false, false},
    {5, "view_busca_animais_dg4", tiIatf5, false, false, true},
};

TfrmAnimaisIatfRodadaCadastro::TfrmAnimaisIatfRodadaCadastro(const RodadaAnimaisIatf &rodada, QWidget *parent)
    : Form(parent), m_rodada(rodada)
{
    setObjectName(QStringLiteral("frmAnimaisIatf%1Cadastro").arg(rodada.numero));
    setWindowTitle(QStringLiteral("Dados do Animal - IATF%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    tbBuscaAnimais = named(new SqlDataSet(this), "tbBuscaAnimais");

    // Search among the animals of the previous diagnosis.
    gbLocalizarAnimal = named(new QGroupBox(QStringLiteral("Localizar Animal:"), this), "gbLocalizarAnimal");
    rgTipoBusca = named(new RadioGroup(QString(),
                                       {QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")},
                                       3, gbLocalizarAnimal),
                        "rgTipoBusca");
    rgTipoBusca->setItemIndex(0);
    edBuscaAnimal = named(new QLineEdit(gbLocalizarAnimal), "edBuscaAnimal");
    edBuscaAnimal->setMaxLength(30);
    edBuscaAnimal->setAlignment(Qt::AlignCenter);
    btnImportarAnimal = named(new QPushButton(gbLocalizarAnimal), "btnImportarAnimal");
    btnImportarAnimal->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnImportarAnimal->setAutoDefault(false);
    gbLocalizarAnimal->setEnabled(false);
    {
        auto *lay = new QGridLayout(gbLocalizarAnimal);
        lay->addWidget(rgTipoBusca, 0, 0, 1, 3);
        lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), gbLocalizarAnimal), 1, 0);
        lay->addWidget(edBuscaAnimal, 1, 1);
        lay->addWidget(btnImportarAnimal, 1, 2);
    }
    GridAnimais = named(new DbGrid(this), "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimais);
    GridAnimais->SetRowSelect(true);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 110);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 140);
    GridAnimais->AddColumn(QStringLiteral("Nº Sisbov"), QStringLiteral("numero_sisbov"), 140);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 140);
    GridAnimais->AddColumn(QStringLiteral("DG"), QStringLiteral("dg_prenhez"), 50);
    GridAnimais->setFixedHeight(160);
    GridAnimais->hide();
    rgOrigemAnimal = named(new RadioGroup(QStringLiteral("Origem do Animal:"),
                                          {QStringLiteral("Animal do Lote"), QStringLiteral("Novo Animal")}, 2, this),
                           "rgOrigemAnimal");
    rgOrigemAnimal->setItemIndex(0);

    // The animal, in the order Enter walks it.
    QWidget *dados = CriarCamposAnimal(this);
    cbPartidas->SetEmptyValue(QStringLiteral("0"));

    btnGravar = named(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnTouros = named(new QPushButton(QStringLiteral("Touros - F5"), this), "btnTouros");
    btnDescarte = named(new QPushButton(QStringLiteral("Descarte/Refugo - F3"), this), "btnDescarte");
    btnLocalizarAnimaisFazenda =
        named(new QPushButton(QStringLiteral("Localizar na Fazenda - F7"), this), "btnLocalizarAnimaisFazenda");
    btnAlterarDados = named(new QPushButton(QStringLiteral("Alterar Dados do Animal- F2"), this), "btnAlterarDados");
    btnConfiguracoes = named(new QPushButton(this), "btnConfiguracoes");
    btnConfiguracoes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QPushButton *b : {btnGravar, btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnAlterarDados, btnConfiguracoes})
        b->setAutoDefault(false);
    for (QPushButton *b : {btnTouros, btnDescarte, btnLocalizarAnimaisFazenda, btnAlterarDados, btnConfiguracoes})
        b->setFocusPolicy(Qt::ClickFocus);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnConfiguracoes);
    botoes->addWidget(btnTouros);
    botoes->addWidget(btnDescarte);
    botoes->addWidget(btnLocalizarAnimaisFazenda);
    botoes->addWidget(btnAlterarDados);
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbLocalizarAnimal);
    lay->addWidget(GridAnimais);
    lay->addWidget(rgOrigemAnimal);
    lay->addWidget(dados);
    lay->addLayout(botoes);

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
    ConnectGuarded(btnAlterarDados, &QPushButton::clicked, this, [this](bool) { btnAlterarDadosClick(); });
    ConnectGuarded(btnConfiguracoes, &QPushButton::clicked, this, [this](bool) { btnConfiguracoesClick(); });
    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(rgOrigemAnimal, &RadioGroup::SelectionChanged, this,
                   [this](int) { rgOrigemAnimalSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    ConnectGuarded(chkDiametroFolicular, &QCheckBox::toggled, this,
                   [this](bool marcado) { gbDiametroFolicular->setEnabled(marcado); });
    // The batches follow the bull, the treatments the experiment.
    ConnectGuarded(cbTouros, &DbLookupCombo::Change, this, [this] { cbPartidas->ClearValue(); });
    ConnectGuarded(cbExperimentos, &DbLookupCombo::Change, this, [this] { cbTratamentos->ClearValue(); });
}

TfrmAnimaisIatfRodadaCadastro::~TfrmAnimaisIatfRodadaCadastro()
{
    if (Leitor && Leitor->Target() && Leitor->Target()->window() == this)
        Leitor->ClearTarget();
    if (!dmCombos)
        return;
    for (SqlDataSet *l : Listas())
        if (l)
            l->Close(this);
}

QList<SqlDataSet *> TfrmAnimaisIatfRodadaCadastro::Listas() const
{
    return {dmCombos->tbComboRacas,        dmCombos->tbComboCategoriasParto, dmCombos->tbComboTouros,
            dmCombos->tbComboPartidas,     dmCombos->tbComboTecnicos,        dmCombos->tbComboInseminadores,
            dmCombos->tbComboExperimentos, dmCombos->tbComboTratamentos};
}

std::unique_ptr<TAnimalIatfRodada> TfrmAnimaisIatfRodadaCadastro::NovoAnimal() const
{
    return std::make_unique<TAnimalIatfRodada>(kRodadasAnimalIatf[m_rodada.numero - 1]);
}

bool TfrmAnimaisIatfRodadaCadastro::LeitorSerialConectado() const
{
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

void TfrmAnimaisIatfRodadaCadastro::VincularLeitor()
{
    if (LeitorSerialConectado())
        Leitor->SetTarget(gbLocalizarAnimal->isEnabled() ? static_cast<QWidget *>(edBuscaAnimal)
                                                         : static_cast<QWidget *>(edNumeroChip));
}

void TfrmAnimaisIatfRodadaCadastro::FormShow()
{
    gbLocalizarAnimal->setEnabled(Operacao == 0);
    rgOrigemAnimal->setEnabled(Operacao == 0);
    for (SqlDataSet *l : Listas()) {
        l->SetFiltered(false);
        l->Open(this);
    }
    if (Operacao == 1) {
        CarregarDados();
        if (Leitor && Leitor->TipoLeitor == tpUsb) {
            // A keyboard reader types the chip itself.
            somenteLeitura(edNumeroChip, false);
            edNumeroChip->setFocus();
        }
        if (LeitorSerialConectado())
            Leitor->SetTarget(edNumeroChip);
    } else {
        edBuscaAnimal->setFocus();
        CarregarMemoria();
        BloquearIdentificacao();
        if (LeitorSerialConectado())
            Leitor->SetTarget(edBuscaAnimal);
    }
    AplicarConfiguracao();
}

void TfrmAnimaisIatfRodadaCadastro::FormClose() { tbBuscaAnimais->Close(); }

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
        return false;
    }
    if (botao->isEnabled())
        botao->click();
    return true;
}

bool TfrmAnimaisIatfRodadaCadastro::eventFilter(QObject *watched, QEvent *event)
{
    QList<QWidget *> escondemGrade{edEcc};
    if (m_rodada.pesoEscondeGrade)
        escondemGrade << edPesoAnimalKg;
    if (FiltrarBuscaAnimal({this, edNumeroAnimal, edBuscaAnimal, GridAnimais, escondemGrade, Operacao == 0,
                            [this] { VerificarNumero(); }},
                           watched, event))
        return true;
    if (watched == GridAnimais && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Guard([this] { GridAnimaisDblClick(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- identification

void TfrmAnimaisIatfRodadaCadastro::BloquearIdentificacao()
{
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

void TfrmAnimaisIatfRodadaCadastro::VerificarNumero()
{
    TRecordAnimalIatf r = AnimalIatfVazio;
    r.id_lote = IdLote;
    r.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    if (Operacao == 1)
        r.id_animal = IdAnimal;
    if (!NovoAnimal()->NumeroDuplicado(r))
        return;
    if (Operacao == 0 && gbLocalizarAnimal->isEnabled()) {
        edBuscaAnimal->setFocus();
        edBuscaAnimal->selectAll();
        edNumeroAnimal->clear();
        IdAnimal = 0;
        Abort();
    }
    edNumeroAnimal->setFocus();
    edNumeroAnimal->selectAll();
}

// ---------------------------------------------------------------- search among the previous diagnosis

void TfrmAnimaisIatfRodadaCadastro::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    if (texto.isEmpty()) {
        tbBuscaAnimais->Close();
        return;
    }
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    const QString coluna = QLatin1String(colunas[qBound(0, rgTipoBusca->ItemIndex(), 2)]);
    // What was typed is matched as it is, wherever it stands in the column.
    tbBuscaAnimais->Close();
    tbBuscaAnimais->SetSQL(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 ")
                               .arg(QLatin1String(m_rodada.viewBusca))
                               .arg(IdLote)
                           + QStringLiteral("AND ") + SqlContainsText(coluna, texto)
                           + QStringLiteral("\rORDER BY %1, id_animal").arg(coluna));
    tbBuscaAnimais->Open();
}

void TfrmAnimaisIatfRodadaCadastro::rgTipoBuscaSelectionChanged()
{
    tbBuscaAnimais->Close();
    if (gbLocalizarAnimal->isEnabled())
        edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

void TfrmAnimaisIatfRodadaCadastro::GridAnimaisDblClick()
{
    if (tbBuscaAnimais->Active() && tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger() != 0)
        btnImportarAnimalClick();
}

void TfrmAnimaisIatfRodadaCadastro::btnImportarAnimalClick()
{
    if (!tbBuscaAnimais->Active() || Operacao != 0)
        return;
    if (!tbBuscaAnimais->IsEmpty()) {
        auto campo = [this](const char *nome) { return tbBuscaAnimais->FieldByName(QLatin1String(nome)); };
        IdAnimal = campo("id_animal").AsInteger();
        dmCombos->tbComboRacas->SetFiltered(false);
        dmCombos->tbComboCategoriasParto->SetFiltered(false);
        const QString sisbov = campo("numero_sisbov").AsString().left(TRecordAnimalIatf::MaxNumero);
        const QString chip = campo("numero_chip").AsString().left(TRecordAnimalIatf::MaxNumero);
        const QString numero = campo("numero_animal").AsString().left(TRecordAnimalIatf::MaxNumero);
        edNumeroSisbov->setText(sisbov);
        edNumeroChip->setText(chip);
        // The animal number, else the traceability number, else the chip.
        edNumeroAnimal->setText(!numero.isEmpty() ? numero : !sisbov.isEmpty() ? sisbov : chip);
        if (campo("id_raca").AsInteger() >= 1)
            cbRacas->SetKeyValue(qint64(campo("id_raca").AsInteger()));
        if (campo("id_categoria_partos").AsInteger() >= 1)
            cbCategoriasParto->SetKeyValue(qint64(campo("id_categoria_partos").AsInteger()));
        const QString prenhez = campo("dg_prenhez").AsString().trimmed();
        VerificarNumero();
        GridAnimais->hide();
        edEcc->setFocus();
        if (prenhez == QLatin1String("PN") || prenhez == QLatin1String("PA") || prenhez == QLatin1String("PG")) {
            if (!Dialogs::Confirm(QStringLiteral("O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do "
                                                 "animal na IATF%1?")
                                      .arg(m_rodada.numero))) {
                edBuscaAnimal->clear();
                edBuscaAnimal->setFocus();
                edNumeroAnimal->clear();
                IdAnimal = 0;
            }
        }
        return;
    }
    const QString texto = edBuscaAnimal->text().trimmed();
    if (!Dialogs::Confirm(QStringLiteral("O Animal: [ ") + texto + QStringLiteral(" ] não foi localizado.")
                          + QStringLiteral("\r\r") + QStringLiteral("Deseja incluir como novo animal no lote?")))
        return;
    IdAnimal = 0;
    LiberarIdentificacao();
    edObservacao->setText(QStringLiteral("[Novo Animal] - Animal não localizado"));
    const QString valor = texto.left(TRecordAnimalIatf::MaxNumero);
    switch (rgTipoBusca->ItemIndex()) {
    case 1:
        edNumeroChip->setText(valor);
        edNumeroAnimal->setFocus();
        break;
    case 2:
        edNumeroAnimal->setText(valor);
        edNumeroSisbov->setText(valor);
        edEcc->setFocus();
        break;
    default:
        edNumeroAnimal->setText(valor);
        edEcc->setFocus();
        break;
    }
    GridAnimais->hide();
}

// ---------------------------------------------------------------- loading

void TfrmAnimaisIatfRodadaCadastro::CarregarMemoria()
{
    Memoria = NovoAnimal()->CarregarMemo(IdLote);
    const TRecordMemoAnimalIatf &m = Memoria;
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
    if (!m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    cbDescongeladorSemen->setCurrentIndex(m.descongelador_semen);
    cbVacinaReprodutiva->setCurrentIndex(m.vacina_reprodutiva);
    cbPresencaBezerro->setCurrentIndex(m.presenca_bezerro);
    if (m.tipo_busca_dg >= 0)
        rgTipoBusca->setItemIndex(m.tipo_busca_dg);
}

void TfrmAnimaisIatfRodadaCadastro::CarregarDados()
{
    {
        auto animal = NovoAnimal();
        Registro = animal->Carregar(IdAnimal);
        if (m_rodada.memoriaAoCarregar)
            Memoria = animal->CarregarMemo(IdLote);
    }
    m_carregado = Registro;
    const TRecordAnimalIatf &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    edNumeroSisbov->setText(r.numero_sisbov);
    if (r.ecc >= 0)
        edEcc->SetValue(r.ecc);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    if (r.temperatura_retal >= 0)
        edTemperaturaRetal->SetValue(r.temperatura_retal);
    cbEscoreCio->setCurrentIndex(r.escore_cio);
    if (r.id_touro != 0)
        cbTouros->SetKeyValue(qint64(r.id_touro));
    cbPartidas->SetKeyValue(r.partida_touro);
    auto seAcima = [](DbLookupCombo *cb, qint32 v) {
        if (v >= 1)
            cb->SetKeyValue(qint64(v));
    };
    seAcima(cbRacas, r.id_raca);
    seAcima(cbCategoriasParto, r.id_categoria_partos);
    seAcima(cbInseminadores, r.id_inseminador);
    seAcima(cbTecnicos, r.id_tecnico);
    cbStatusImplante->setCurrentIndex(itemDoStatus(r.status_implante));
    edFoliculoDireito->SetValue(r.diametro_folicular_direito);
    edFoliculoEsquerdo->SetValue(r.diametro_folicular_esquerdo);
    cbCiclicidade->setCurrentIndex(r.ciclicidade);
    cbTipoSaidaBrete->setCurrentIndex(r.tipo_saida_brete);
    seAcima(cbExperimentos, r.id_experimento);
    seAcima(cbTratamentos, r.id_tratamento);
    cbDescongeladorSemen->setCurrentIndex(r.descongelador_semen);
    cbVacinaReprodutiva->setCurrentIndex(r.vacina_reprodutiva);
    cbPresencaBezerro->setCurrentIndex(r.presenca_bezerro);
    edObservacao->setText(r.obs_iatf);
    if (!m_rodada.memoriaAoCarregar)
        return;
    // The lot memory fills what the animal lacks.
    const TRecordMemoAnimalIatf &m = Memoria;
    if (r.id_touro == 0 && m.id_touro != 0)
        cbTouros->SetKeyValue(qint64(m.id_touro));
    if (r.partida_touro.isEmpty() && !m.partida_touro.isEmpty())
        cbPartidas->SetKeyValue(m.partida_touro);
    if (r.id_inseminador < 1 && m.id_inseminador >= 1)
        cbInseminadores->SetKeyValue(qint64(m.id_inseminador));
    if (r.id_tecnico < 1 && m.id_tecnico >= 1)
        cbTecnicos->SetKeyValue(qint64(m.id_tecnico));
}

// ---------------------------------------------------------------- saving

void TfrmAnimaisIatfRodadaCadastro::PreencherRegistro()
{
    // A change starts from the loaded row, so the columns this window does not
    // show (the supplements ...) keep what a diagnosis or a download put there.
    Registro = Operacao == 1 ? m_carregado : AnimalIatfVazio;
    TRecordAnimalIatf &r = Registro;
    if (Operacao == 1 || IdAnimal != 0)
        r.id_animal = IdAnimal;
    r.id_lote = IdLote;
    r.numero_chip = edNumeroChip->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.numero_sisbov = edNumeroSisbov->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    r.ecc = positivo(edEcc);
    r.peso_animal_kg = positivo(edPesoAnimalKg);
    r.temperatura_retal = positivo(edTemperaturaRetal);
    r.escore_cio = cbEscoreCio->currentIndex();
    r.id_touro = cbTouros->KeyValueInt();
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_inseminador = cbInseminadores->KeyValueInt();
    r.id_tecnico = cbTecnicos->KeyValueInt();
    r.id_experimento = cbExperimentos->KeyValueInt();
    r.id_tratamento = cbTratamentos->KeyValueInt();
    r.partida_touro = cbPartidas->DisplayValue().left(TRecordAnimalIatf::MaxPartida);
    r.status_implante = statusDoItem(cbStatusImplante->currentIndex());
    r.ciclicidade = cbCiclicidade->currentIndex();
    r.tipo_saida_brete = cbTipoSaidaBrete->currentIndex();
    r.descongelador_semen = cbDescongeladorSemen->currentIndex();
    r.vacina_reprodutiva = cbVacinaReprodutiva->currentIndex();
    r.presenca_bezerro = cbPresencaBezerro->currentIndex();
    r.diametro_folicular_direito = edFoliculoDireito->Value();
    r.diametro_folicular_esquerdo = edFoliculoEsquerdo->Value();
    r.obs_iatf = edObservacao->text().trimmed().left(TRecordAnimalIatf::MaxObs);
}

void TfrmAnimaisIatfRodadaCadastro::PreencherMemoria()
{
    Memoria = MemoriaDoAnimal(IdLote, Registro);
    TRecordMemoAnimalIatf &m = Memoria;
    m.tipo_busca_dg = rgTipoBusca->ItemIndex();
}

void TfrmAnimaisIatfRodadaCadastro::btnGravarClick()
{
    if (Operacao == 0)
        IncluirAnimal();
    else if (Operacao == 1)
        AlterarAnimal();
}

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
    if (AbrirInventario == 1 && Operacao == 0) {
        AbrirAnimalInventario();
        VincularLeitor();
    }
    LimparCampos();
    if (rgOrigemAnimal->ItemIndex() == 1)
        rgOrigemAnimal->setItemIndex(0);
    else
        BloquearIdentificacao();
    AtualizarControle();
}

void TfrmAnimaisIatfRodadaCadastro::AlterarAnimal()
{
    if (m_carregado.es_descarte == 1) {
        Dialogs::Error(QStringLiteral("Este animal está informado como Descarte/Refugo."));
        return;
    }
    PreencherRegistro();
    try {
        auto animal = NovoAnimal();
        if (animal->NumeroDuplicado(Registro) || animal->ChipDuplicado(Registro))
            return;
        animal->Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    AtualizarControle();
    SetModalResult(mrOk);
}

// The round's work window this one was opened from.
void TfrmAnimaisIatfRodadaCadastro::AtualizarControle()
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *controle = qobject_cast<TfrmControleIatfRodada *>(p)) {
            controle->AtualizarGrade();
            return;
        }
    }
}

void TfrmAnimaisIatfRodadaCadastro::LimparCampos()
{
    IdAnimal = Operacao == 1 ? IdAnimal : 0;
    for (QLineEdit *ed : {static_cast<QLineEdit *>(edNumeroSisbov), static_cast<QLineEdit *>(edNumeroChip),
                          static_cast<QLineEdit *>(edNumeroAnimal)})
        ed->clear();
    for (CurrencyEdit *ed : {edEcc, edPesoAnimalKg, edTemperaturaRetal})
        ed->clear();
    if (m_rodada.limpaDiametros) {
        edFoliculoDireito->clear();
        edFoliculoEsquerdo->clear();
    }
    edObservacao->clear();
    cbTipoSaidaBrete->setCurrentIndex(0);
    cbEscoreCio->setCurrentIndex(0);
    cbCiclicidade->setCurrentIndex(0);
    if (Operacao == 0 && gbLocalizarAnimal->isEnabled()) {
        edBuscaAnimal->clear();
        edBuscaAnimal->setFocus();
    }
    if (rgOrigemAnimal->ItemIndex() == 1) {
        edNumeroAnimal->setFocus();
        if (!edNumeroChip->isReadOnly())
            edNumeroChip->setFocus();
    }
    dmCombos->tbComboPartidas->SetFiltered(false);
}

// ---------------------------------------------------------------- windows opened from here

void TfrmAnimaisIatfRodadaCadastro::btnTourosClick()
{
    limparControleAtivo();
    {
        TfrmListaTouros frm(this);
        frm.DefinirBusca(cbTouros->DisplayValue());
        frm.ShowModal();
    }
    // Bulls and batches registered meanwhile can be chosen at once.
    dmCombos->tbComboRacas->Open(this);
    dmCombos->tbComboTouros->Refresh();
    dmCombos->tbComboPartidas->Refresh();
}

void TfrmAnimaisIatfRodadaCadastro::btnDescarteClick()
{
    limparControleAtivo();
    if (!Dialogs::Confirm(QStringLiteral("Confirma o descarte/refugo do animal?")))
        return;
    const QString numero = edNumeroAnimal->text().trimmed();
    QString msg;
    if (numero.isEmpty())
        msg += QStringLiteral("* É necessário informar o número do animal.\r");
    if (cbRacas->KeyValueInt() <= 0)
        msg += QStringLiteral("* É necessário informar a raça do animal.\r");
    if (cbCategoriasParto->KeyValueInt() <= 0)
        msg += QStringLiteral("* É necessário informar a categoria de partos do animal.\r");
    if (!msg.isEmpty()) {
        Dialogs::MessageDlg(msg, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    TRecordDescarteRefugoIatf registro = DescarteRefugoIatfVazio;
    registro.id_lote = IdLote;
    if (IdAnimal != 0)
        registro.id_animal = IdAnimal;
    registro.numero_animal = numero.left(TRecordAnimalIatf::MaxNumero);
    registro.id_raca = cbRacas->KeyValueInt();
    registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    int resultado;
    {
        TfrmDescarteIatfCadastro frm(this);
        frm.TipoIatf = m_rodada.tipoIatf;
        frm.Registro = registro;
        resultado = frm.ShowModal();
    }
    if (resultado != mrOk)
        return;
    if (Operacao == 0)
        LimparCampos();
    else
        SetModalResult(mrOk);
}

// Only an animal that came from the web service (positive id) has data to correct.
void TfrmAnimaisIatfRodadaCadastro::btnAlterarDadosClick()
{
    if (IdAnimal <= 0)
        return;
    limparControleAtivo();
    PreencherRegistro();
    int resultado;
    {
        TfrmAlteracaoDadosAnimalIatf frm(this);
        frm.DefinirAnimal(Registro);
        frm.TipoIatf = m_rodada.tipoIatf;
        resultado = frm.ShowModal();
    }
    VincularLeitor();
    if (resultado != mrOk)
        return;
    Dialogs::Information(QStringLiteral("Registro alterado com sucesso."));
    if (Operacao == 1)
        SetModalResult(mrOk);
    else
        LimparCampos();
}

void TfrmAnimaisIatfRodadaCadastro::btnLocalizarAnimaisFazendaClick()
{
    limparControleAtivo();
    TfrmLocalizarAnimaisFazendaIatf::Abrir(this, Lote);
    VincularLeitor();
}

void TfrmAnimaisIatfRodadaCadastro::btnConfiguracoesClick()
{
    limparControleAtivo();
    TfrmConfiguracoesIatf frm(this);
    frm.DefinirFormulario(this);
    frm.ShowModal();
}

void TfrmAnimaisIatfRodadaCadastro::AplicarConfiguracao()
{
    TConfiguracaoIatf configuracao;
    configuracao.DefinirFormulario(this);
    configuracao.AplicarConfiguracao();
}

// The inventory animal window belongs to the herd inventory, built later: switched off until then.
void TfrmAnimaisIatfRodadaCadastro::AbrirAnimalInventario() {}
