/*
 * Builds the fixed-size form for one animal of a round: read-only boxes for its identification and
 * dates, and entries for the score, weight, observation, optional foetal sex, gestation days and
 * diagnosis. The subclass for each kind supplies the record through the pure virtuals. FormShow
 * loads it with CarregarRegistro and shows Exibicao. Each save button runs LerCampos
 * (AplicarEntradas), then CalcularEGravar; on success it shows the message, calls AposGravar,
 * refreshes the round's shown work form through ControleDgAtivo and closes with OK. F2 runs
 * CorrigirDados and rewrites the identification boxes. Widgets the kind or round lacks stay null,
 * and each use tests them.
 */
#include "diagnosis/EdicaoDg.h"

#include "core/DataModuleUtils.h"
#include "diagnosis/AnimalDg.h"
#include "diagnosis/ContadoresDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// Cap on the observation's characters, set as the box's maximum length.
const int kMaxObs = 60;

// Shown, not entered: silver and out of the tab order.
void somenteLeitura(QLineEdit *ed, bool tabStop = false)
{
    // ClickFocus keeps the box out of Tab and Enter order but still lets a click reach it; tabStop
    // gives StrongFocus instead.
    ed->setReadOnly(true);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    ed->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// A read-only box of widget type W, optionally centred and bold.
template <typename W>
W *caixa(QWidget *parent, const char *name, bool centrada = false, bool negrito = false)
{
    auto *ed = CriarControle<W>(parent, name);
    somenteLeitura(ed);
    if (centrada)
        ed->setAlignment(Qt::AlignCenter);
    if (negrito) {
        QFont f = ed->font();
        f.setBold(true);
        ed->setFont(f);
    }
    return ed;
}

// An editable decimal box: two decimals with thousands grouping, aligned right.
CurrencyEdit *decimal(QWidget *parent, const char *name)
{
    auto *ed = CriarControle<CurrencyEdit>(parent, name);
    ed->SetDisplayFormat(QStringLiteral("###,##0.00"));
    ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return ed;
}

QPushButton *botaoGravar(QWidget *parent, const char *name)
{
    auto *b = CriarBotao(parent, name, QStringLiteral("Gravar"));
    // The icon is set only when dmUtils exists; otherwise the button shows its text alone.
    if (dmUtils)
        b->setIcon(dmUtils->imgButtons->Icon(Imagens::Gravar));
    return b;
}

// A label right above its box, however tall the row it stands in.
QWidget *rotulado(QWidget *parent, const QString &rotulo, QWidget *w)
{
    // The stretch above takes any extra height, which pushes the label and its box to the bottom
    // of the cell.
    auto *c = new QWidget(parent);
    auto *lay = new QVBoxLayout(c);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addStretch(1);
    lay->addWidget(new QLabel(rotulo, c));
    lay->addWidget(w);
    return c;
}
} // namespace

TfrmEdicaoDg::TfrmEdicaoDg(const TipoEdicaoDg &tipo, const RodadaEdicaoDg &rodada, QWidget *parent)
    : Form(parent), m_tipo(tipo), m_rodada(rodada)
{
    const QString sigla = QLatin1String(tipo.lote.sigla);
    // Round 2 gives "frmEdicaoDg2" plus the sigla; round 0 gives "frmEdicaoDgGenerico" plus the
    // sigla.
    setObjectName(rodada.numero > 0 ? QStringLiteral("frmEdicaoDg%1%2").arg(QString::number(rodada.numero), sigla)
                                    : QStringLiteral("frmEdicaoDgGenerico") + sigla);
    setWindowTitle(QString::fromUtf8(rodada.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The monospace style hint lets font matching fall back to another fixed-width font if this
    // family is missing.
    QFont fixa(QStringLiteral("Inconsolata"));
    fixa.setStyleHint(QFont::Monospace);
    setFont(fixa);

    edNumeroChip = caixa<UpperEdit>(this, "edNumeroChip", true, true);
    // These two boxes take the object names the lot kind gives them.
    edNumero = caixa<UpperEdit>(this, tipo.lote.caixaNumero, true, true);
    edDias = caixa<QLineEdit>(this, tipo.lote.caixaDias, true);
    edUltimoServico = caixa<QLineEdit>(this, "edUltimoServico", true);
    edNomePrenhez = caixa<QLineEdit>(this, "edNomePrenhez");
    edNomeRaca = caixa<QLineEdit>(this, "edNomeRaca");
    edDataDg = caixa<DateEdit>(this, "edDataDg", true);
    edDataPrevisaoParto = caixa<DateEdit>(this, "edDataPrevisaoParto", true);
    edDataLibTouro = caixa<DateEdit>(this, "edDataLibTouro", true);
    edNomeTouro = caixa<QLineEdit>(this, "edNomeTouro");
    edRacaTouro = caixa<QLineEdit>(this, "edRacaTouro");
    edEcc = decimal(this, "edEcc");
    edPesoAnimalKg = decimal(this, "edPesoAnimalKg");
    edObservacao = CriarControle<QLineEdit>(this, "edObservacao");
    edObservacao->setMaxLength(kMaxObs);
    // Set to null first: the member has no initializer, and Mostrar and LerCampos test it.
    cbSexoPrenhez = nullptr;
    if (tipo.sexoPrenhez) {
        cbSexoPrenhez = CriarControle<QComboBox>(this, "cbSexoPrenhez");
        cbSexoPrenhez->addItems(
            {QStringLiteral("0 - Não informado"), QStringLiteral("1 - Fêmea"), QStringLiteral("2 - Macho")});
        // "Não informado" stores no sex; the service writes the sexes as letters too.
        EscolhaCodigo::DefinirCodigos(cbSexoPrenhez, {QString(), 1, 2});
        EscolhaCodigo::DefinirApelido(cbSexoPrenhez, 0, QStringLiteral("0"));
        EscolhaCodigo::DefinirApelido(cbSexoPrenhez, 1, QStringLiteral("F"));
        EscolhaCodigo::DefinirApelido(cbSexoPrenhez, 2, QStringLiteral("M"));
        cbSexoPrenhez->setCurrentIndex(0);
    }
    // Kept out of keyboard focus; F2 reaches the same handler.
    btnAlterarDados = CriarBotao(this, "btnAlterarDados", QStringLiteral("Alterar Dados do Animal- F2"));
    {
        QFont f = btnAlterarDados->font();
        f.setBold(true);
        btnAlterarDados->setFont(f);
    }
    btnAlterarDados->setFocusPolicy(Qt::ClickFocus);

    // All four start null. Only a round that shows the previous diagnosis makes the group and its
    // two boxes, and the days box also needs the kind's flag.
    gbDgAnterior = nullptr;
    edOrigemPrenhezAnterior = nullptr;
    edPrenhezAnterior = nullptr;
    edDiasGestacaoAnterior = nullptr;
    if (rodada.dgAnterior) {
        gbDgAnterior = CriarControle<QGroupBox>(this, "gbDgAnterior");
        gbDgAnterior->setTitle(QStringLiteral("Diagnóstico Anterior:"));
        QFont f = gbDgAnterior->font();
        f.setBold(true);
        gbDgAnterior->setFont(f);
        edOrigemPrenhezAnterior = caixa<QLineEdit>(gbDgAnterior, "edOrigemPrenhezAnterior", true);
        edPrenhezAnterior = caixa<QLineEdit>(gbDgAnterior, "edPrenhezAnterior");
        auto *lay = new QHBoxLayout(gbDgAnterior);
        lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("Origem Prenhez:"), edOrigemPrenhezAnterior));
        lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("DG Anterior:"), edPrenhezAnterior), 2);
        if (tipo.diasGestacaoAnterior) {
            edDiasGestacaoAnterior = CriarControle<QLineEdit>(gbDgAnterior, "edDiasGestacaoAnterior");
            // Unlike the other read-only boxes this one keeps a tab stop, and it is part of the
            // Enter order below.
            somenteLeitura(edDiasGestacaoAnterior, true);
            edDiasGestacaoAnterior->setAlignment(Qt::AlignCenter);
            lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("Dias Gestação:"), edDiasGestacaoAnterior));
        }
    }

    gbDiasGestacao = CriarControle<QGroupBox>(this, "gbDiasGestacao");
    edDiasGestacao = CriarControle<DigitsEdit>(gbDiasGestacao, "edDiasGestacao");
    edDiasGestacao->setAlignment(Qt::AlignCenter);
    // At most four digits.
    edDiasGestacao->setMaxLength(4);
    btnGravarDiasGestacao = botaoGravar(gbDiasGestacao, "btnGravarDiasGestacao");
    {
        auto *lay = new QHBoxLayout(gbDiasGestacao);
        lay->addWidget(rotulado(gbDiasGestacao, QStringLiteral("Dias de Gestação:"), edDiasGestacao));
        lay->addWidget(btnGravarDiasGestacao, 0, Qt::AlignBottom);
    }

    gbDiagnostico = CriarControle<QGroupBox>(this, "gbDiagnostico");
    cbDiagnostico = CriarControle<QComboBox>(gbDiagnostico, "cbDiagnostico");
    cbDiagnostico->addItems(TextosDgPrenhez());
    // No diagnosis is chosen at first; LerCampos turns index -1 into an empty code.
    cbDiagnostico->setCurrentIndex(-1);
    btnGravarDiagnostico = botaoGravar(gbDiagnostico, "btnGravarDiagnostico");
    {
        auto *lay = new QHBoxLayout(gbDiagnostico);
        lay->addWidget(rotulado(gbDiagnostico, QStringLiteral("Diagnóstico:"), cbDiagnostico), 1);
        lay->addWidget(btnGravarDiagnostico, 0, Qt::AlignBottom);
    }

    auto *grade = new QGridLayout;
    // Each item goes into the next column of row l, so row 0 fills columns 0 to 5 and row 1 fills
    // columns 0 to 4.
    auto linha = [&](int l, std::initializer_list<std::pair<QString, QWidget *>> itens) {
        int c = 0;
        for (const auto &[rotulo, w] : itens)
            grade->addWidget(rotulado(this, rotulo, w), l, c++);
    };
    linha(0, {{QStringLiteral("Nº Chip:"), edNumeroChip},
              {QString::fromUtf8(tipo.lote.rotuloNumero), edNumero},
              {QString::fromUtf8(tipo.lote.rotuloDias), edDias},
              {QStringLiteral("Ult Serviço:"), edUltimoServico},
              {QStringLiteral("DG Prenhez:"), edNomePrenhez},
              {QStringLiteral("Raça:"), edNomeRaca}});
    linha(1, {{QStringLiteral("Data do DG:"), edDataDg},
              {QStringLiteral("Data Prev Parto:"), edDataPrevisaoParto},
              {QStringLiteral("Data Lib. Touro:"), edDataLibTouro},
              {QStringLiteral("Touro:"), edNomeTouro},
              {QStringLiteral("Raça Touro:"), edRacaTouro}});
    auto *linha3 = new QHBoxLayout;
    linha3->addWidget(rotulado(this, QStringLiteral("Ecc:"), edEcc));
    linha3->addWidget(rotulado(this, QStringLiteral("Peso Kg:"), edPesoAnimalKg));
    linha3->addWidget(rotulado(this, QStringLiteral("Observação:"), edObservacao), 4);
    if (cbSexoPrenhez)
        linha3->addWidget(rotulado(this, QStringLiteral("Sexo Prenhez:"), cbSexoPrenhez), 1);
    linha3->addWidget(btnAlterarDados, 0, Qt::AlignBottom);
    auto *linha4 = new QHBoxLayout;
    if (gbDgAnterior)
        linha4->addWidget(gbDgAnterior, 3);
    linha4->addWidget(gbDiasGestacao, 1);
    linha4->addWidget(gbDiagnostico, 2);
    // With no previous-diagnosis group, a stretch with the same weight 3 takes its share, so the
    // other two groups keep their width.
    if (!gbDgAnterior)
        linha4->addStretch(3);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    Label20 = nullptr;
    edNomeLote = nullptr;
    // Round 0 is the generic diagnosis.
    if (rodada.numero == 0) {
        // The generic diagnosis: the animal's member lot has a row of its own, between
        // the dates and the score.
        Label20 = CriarControle<QLabel>(this, "Label20", QStringLiteral("Lote:"));
        edNomeLote = caixa<QLineEdit>(this, "edNomeLote");
        edNomeLote->setFocusPolicy(Qt::NoFocus);
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(1);
        coluna->addWidget(Label20);
        coluna->addWidget(edNomeLote);
        auto *linhaLote = new QHBoxLayout;
        linhaLote->addLayout(coluna, 1);
        linhaLote->addStretch(2);
        lay->addLayout(linhaLote);
    }
    lay->addLayout(linha3);
    lay->addLayout(linha4);
    // The extra lot row adds 55 pixels of height: 325 against 270.
    setFixedSize(1170, edNomeLote ? 325 : 270);

    // Enter walks the entries: score, weight, observation, the foetal sex, the previous
    // days, the days with their button, the diagnosis with its button.
    QList<QWidget *> ordem{edEcc, edPesoAnimalKg, edObservacao};
    if (cbSexoPrenhez)
        ordem << cbSexoPrenhez;
    if (edDiasGestacaoAnterior)
        ordem << edDiasGestacaoAnterior;
    ordem << edDiasGestacao << btnGravarDiasGestacao << cbDiagnostico << btnGravarDiagnostico;
    // Links each pair in turn. With no sex box and no previous days this gives score, weight,
    // observation, days, their button, diagnosis, its button.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravarDiasGestacao, &QPushButton::clicked, this, [this](bool) { btnGravarDiasGestacaoClick(); });
    ConnectGuarded(btnGravarDiagnostico, &QPushButton::clicked, this, [this](bool) { btnGravarDiagnosticoClick(); });
    ConnectGuarded(btnAlterarDados, &QPushButton::clicked, this, [this](bool) { btnAlterarDadosClick(); });
}

TfrmEdicaoDg::~TfrmEdicaoDg() = default;

void TfrmEdicaoDg::FormShow()
{
    // The load happens on show, so IdAnimal must be set before ShowModal.
    CarregarAnimal();
    edEcc->setFocus();
}

bool TfrmEdicaoDg::eventFilter(QObject *watched, QEvent *event)
{
    // The score and the weight are typed over what they hold, however the focus
    // arrives there but by the mouse (the box rewrites its text on entry first).
    if ((watched == edEcc || watched == edPesoAnimalKg) && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
        // The QPointer lets the queued call skip a box that has been destroyed. Queuing lets the
        // box's own focus handling finish before the selection.
        QPointer<QLineEdit> ed = static_cast<QLineEdit *>(watched);
        QMetaObject::invokeMethod(
            this,
            [ed] {
                if (ed && ed->hasFocus())
                    ed->selectAll();
            },
            Qt::QueuedConnection);
    }
    return Form::eventFilter(watched, event);
}

void TfrmEdicaoDg::CarregarAnimal()
{
    // Load first, then show, because Exibicao reads the loaded record.
    CarregarRegistro(IdAnimal);
    Mostrar(Exibicao());
}

void TfrmEdicaoDg::Mostrar(const TExibicaoDg &e)
{
    edNumeroChip->setText(e.chip);
    edNumero->setText(e.numero);
    edDias->setText(QString::number(e.dias));
    edUltimoServico->setText(e.ultimoServico);
    edNomePrenhez->setText(e.nomePrenhez);
    edNomeRaca->setText(e.nomeRaca);
    // A date with Value 0 or below leaves the box blank.
    auto data = [](DateEdit *ed, TDateTime d) { d.Value > 0 ? ed->SetDate(d) : ed->ClearDate(); };
    data(edDataDg, e.dataDg);
    data(edDataPrevisaoParto, e.dataPrevParto);
    data(edDataLibTouro, e.dataLibTouro);
    edNomeTouro->setText(e.nomeTouro);
    edRacaTouro->setText(e.racaTouro);
    // A negative score or weight leaves the box as it is.
    if (e.ecc >= 0)
        edEcc->SetValue(e.ecc);
    if (e.peso >= 0)
        edPesoAnimalKg->SetValue(e.peso);
    if (cbSexoPrenhez) {
        EscolhaCodigo::MostrarCodigo(cbSexoPrenhez, e.sexo);
        // A null or empty stored sex puts the box on item 0, "Não informado".
        if (EscolhaCodigo::CodigoVazio(e.sexo))
            cbSexoPrenhez->setCurrentIndex(0);
    }
    edObservacao->setText(e.obs);
    // Zero or negative shows blank: 0 gives "" and 45 gives "45".
    auto positivo = [](qint32 v) { return v > 0 ? QString::number(v) : QString(); };
    if (gbDgAnterior) {
        edOrigemPrenhezAnterior->setText(e.origemAnterior);
        edPrenhezAnterior->setText(e.prenhezAnterior);
    }
    if (edDiasGestacaoAnterior)
        edDiasGestacaoAnterior->setText(positivo(e.diasGestacaoAnterior));
    if (edNomeLote)
        edNomeLote->setText(QString::number(e.idLote) + QStringLiteral(" - ") + e.nomeLote);
    edDiasGestacao->setText(positivo(e.diasGestacao));
    // An empty code gives -1. A code missing from CodigosDgPrenhez also gives -1 through indexOf,
    // so the box shows nothing chosen.
    cbDiagnostico->setCurrentIndex(e.dgPrenhez.isEmpty() ? -1 : int(CodigosDgPrenhez().indexOf(e.dgPrenhez)));
}

void TfrmEdicaoDg::LerCampos()
{
    TEntradasDg e;
    e.ecc = edEcc->Value();
    e.peso = edPesoAnimalKg->Value();
    if (cbSexoPrenhez)
        e.sexo = EscolhaCodigo::CodigoEscolhido(cbSexoPrenhez);
    e.caixaObs = edObservacao;
    bool ok = false;
    // Text that does not parse, such as an empty box, counts as 0 days; "120" gives 120.
    const int dias = edDiasGestacao->text().toInt(&ok);
    e.diasGestacao = ok ? dias : 0;
    // AplicarEntradasDg uses this time only when the record has no operation time yet.
    e.agora = Clock::NowDT();
    e.idTecnico = IdTecnico;
    const int item = cbDiagnostico->currentIndex();
    // Index -1, or any index past the codes, gives an empty code.
    e.dgPrenhez = item >= 0 && item < CodigosDgPrenhez().size() ? CodigosDgPrenhez().at(item) : QString();
    AplicarEntradas(e);
}

void TfrmEdicaoDg::Gravar(int modo)
{
    // The entries go into the record before the check and the save; only the exceptions raised
    // inside the try below are caught here.
    LerCampos();
    try {
        // A row that is no longer in the round has nothing to save into.
        if (Exibicao().idAnimal == 0)
            Raise(QStringLiteral("* Animal não encontrado no %1.\r")
                      .arg(m_rodada.numero > 0 ? QStringLiteral("DG%1").arg(m_rodada.numero)
                                               : QStringLiteral("DG Genérico")));
        // Any mode other than PorDiasGestacao is saved by diagnosis.
        CalcularEGravar(modo == PorDiasGestacao);
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        // The form stays open with the user's entries, so they can try again.
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // Order after success: the message, the kind's AposGravar, the refresh of the round's shown
    // work form, then the close with OK.
    AposGravar();
    ControleDgAtivo::Atualizar(m_rodada.tipoDg);
    SetModalResult(mrOk);
}

void TfrmEdicaoDg::btnGravarDiasGestacaoClick() { Gravar(PorDiasGestacao); }

void TfrmEdicaoDg::btnGravarDiagnosticoClick() { Gravar(PorDiagnostico); }

void TfrmEdicaoDg::btnAlterarDadosClick()
{
    // A cancelled correction leaves every box as it was.
    if (!CorrigirDados())
        return;
    Dialogs::Information(QStringLiteral("Registro alterado com sucesso."));
    // The form shows the animal as corrected.
    const TExibicaoDg e = Exibicao();
    // Only the identification boxes are rewritten; the user's entries stay as typed.
    edNumero->setText(e.numero);
    edNumeroChip->setText(e.chip);
    edNomeRaca->setText(e.nomeRaca);
}

bool TfrmEdicaoDg::FormKeyDown(QKeyEvent *event)
{
    // The focus is read once, before any handler moves it.
    QWidget *foco = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_F2:
        btnAlterarDadosClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the days box: when it is empty, focus skips the days save button and goes to
        // the diagnosis; otherwise it goes to that button.
        if (foco == edDiasGestacao) {
            if (edDiasGestacao->text().isEmpty())
                cbDiagnostico->setFocus(Qt::TabFocusReason);
            else
                btnGravarDiasGestacao->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Returning false leaves the key to other handling.
        return false;
    case Qt::Key_Delete:
        if (foco == cbDiagnostico) {
            // Delete clears the chosen diagnosis, so a save by diagnosis then sends an empty code.
            cbDiagnostico->setCurrentIndex(-1);
            return true;
        }
        return false;
    default:
        return false;
    }
}
