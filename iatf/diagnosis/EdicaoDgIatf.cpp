#include "iatf/diagnosis/EdicaoDgIatf.h"

#include "iatf/diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/InventarioAnimalDg.h"
#include "iatf/diagnosis/uAlteracaoDadosAnimalDgIatf.h"
#include "core/DataModuleUtils.h"
#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const RodadaEdicaoDg kRodadasEdicaoDg[5] = {
    {1, "Dados do Animal - DG1", 7, false},  {2, "Dados do Animal - DG2", 8, true},
    {3, "Dados do Animal - DG3", 9, true},   {4, "Dados do Animal - DG4", 10, true},
    {5, "Dados do Animal - DG5", 11, true},
};

namespace {
const int kMaxObs = 60;

// Shown, not entered: silver and out of the tab order.
void somenteLeitura(QLineEdit *ed, bool tabStop = false)
{
    ed->setReadOnly(true);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    ed->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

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
    if (dmUtils)
        b->setIcon(dmUtils->imgButtons->Icon(Imagens::Gravar));
    return b;
}

// A label right above its box, however tall the row it stands in.
QWidget *rotulado(QWidget *parent, const QString &rotulo, QWidget *w)
{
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

TfrmEdicaoDgIatf::TfrmEdicaoDgIatf(const RodadaEdicaoDg &rodada, QWidget *parent) : Form(parent), m_rodada(rodada)
{
    setObjectName(QStringLiteral("frmEdicaoDg%1Iatf").arg(rodada.numero));
    setWindowTitle(QString::fromUtf8(rodada.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont fixa(QStringLiteral("Inconsolata"));
    fixa.setStyleHint(QFont::Monospace);
    setFont(fixa);

    edNumeroChip = caixa<UpperEdit>(this, "edNumeroChip", true, true);
    edNumeroAnimal = caixa<UpperEdit>(this, "edNumeroAnimal", true, true);
    edDiasInseminada = caixa<QLineEdit>(this, "edDiasInseminada", true);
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
    btnAlterarDados = CriarBotao(this, "btnAlterarDados", QStringLiteral("Alterar Dados do Animal- F2"));
    {
        QFont f = btnAlterarDados->font();
        f.setBold(true);
        btnAlterarDados->setFont(f);
    }
    btnAlterarDados->setFocusPolicy(Qt::ClickFocus);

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
        edDiasGestacaoAnterior = CriarControle<QLineEdit>(gbDgAnterior, "edDiasGestacaoAnterior");
        somenteLeitura(edDiasGestacaoAnterior, true);
        edDiasGestacaoAnterior->setAlignment(Qt::AlignCenter);
        auto *lay = new QHBoxLayout(gbDgAnterior);
        lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("Origem Prenhez:"), edOrigemPrenhezAnterior));
        lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("DG Anterior:"), edPrenhezAnterior), 2);
        lay->addWidget(rotulado(gbDgAnterior, QStringLiteral("Dias Gestação:"), edDiasGestacaoAnterior));
    }

    gbDiasGestacao = CriarControle<QGroupBox>(this, "gbDiasGestacao");
    edDiasGestacao = CriarControle<DigitsEdit>(gbDiasGestacao, "edDiasGestacao");
    edDiasGestacao->setAlignment(Qt::AlignCenter);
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
    cbDiagnostico->setCurrentIndex(-1);
    btnGravarDiagnostico = botaoGravar(gbDiagnostico, "btnGravarDiagnostico");
    {
        auto *lay = new QHBoxLayout(gbDiagnostico);
        lay->addWidget(rotulado(gbDiagnostico, QStringLiteral("Diagnóstico:"), cbDiagnostico), 1);
        lay->addWidget(btnGravarDiagnostico, 0, Qt::AlignBottom);
    }

    auto *grade = new QGridLayout;
    auto linha = [&](int l, std::initializer_list<std::pair<const char *, QWidget *>> itens) {
        int c = 0;
        for (const auto &[rotulo, w] : itens)
            grade->addWidget(rotulado(this, QString::fromUtf8(rotulo), w), l, c++);
    };
    linha(0, {{"Nº Chip:", edNumeroChip},
              {"Nº Animal:", edNumeroAnimal},
              {"Dias Ins:", edDiasInseminada},
              {"Ult Serviço:", edUltimoServico},
              {"DG Prenhez:", edNomePrenhez},
              {"Raça:", edNomeRaca}});
    linha(1, {{"Data do DG:", edDataDg},
              {"Data Prev Parto:", edDataPrevisaoParto},
              {"Data Lib. Touro:", edDataLibTouro},
              {"Touro:", edNomeTouro},
              {"Raça Touro:", edRacaTouro}});
    auto *linha3 = new QHBoxLayout;
    linha3->addWidget(rotulado(this, QStringLiteral("Ecc:"), edEcc));
    linha3->addWidget(rotulado(this, QStringLiteral("Peso Kg:"), edPesoAnimalKg));
    linha3->addWidget(rotulado(this, QStringLiteral("Observação:"), edObservacao), 4);
    linha3->addWidget(btnAlterarDados, 0, Qt::AlignBottom);
    auto *linha4 = new QHBoxLayout;
    if (gbDgAnterior)
        linha4->addWidget(gbDgAnterior, 3);
    linha4->addWidget(gbDiasGestacao, 1);
    linha4->addWidget(gbDiagnostico, 2);
    if (!gbDgAnterior)
        linha4->addStretch(3);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addLayout(linha3);
    lay->addLayout(linha4);
    setFixedSize(1170, 270);

    // Enter walks the entries: score, weight, observation, the previous days, the days
    // with their button, the diagnosis with its button.
    QList<QWidget *> ordem{edEcc, edPesoAnimalKg, edObservacao};
    if (edDiasGestacaoAnterior)
        ordem << edDiasGestacaoAnterior;
    ordem << edDiasGestacao << btnGravarDiasGestacao << cbDiagnostico << btnGravarDiagnostico;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravarDiasGestacao, &QPushButton::clicked, this, [this](bool) { btnGravarDiasGestacaoClick(); });
    ConnectGuarded(btnGravarDiagnostico, &QPushButton::clicked, this, [this](bool) { btnGravarDiagnosticoClick(); });
    ConnectGuarded(btnAlterarDados, &QPushButton::clicked, this, [this](bool) { btnAlterarDadosClick(); });
}

TfrmEdicaoDgIatf::~TfrmEdicaoDgIatf() = default;

std::unique_ptr<TAnimalIatfDg> TfrmEdicaoDgIatf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalIatfDg>(m_rodada.numero);
}

void TfrmEdicaoDgIatf::FormShow()
{
    CarregarAnimal();
    edEcc->setFocus();
}

bool TfrmEdicaoDgIatf::eventFilter(QObject *watched, QEvent *event)
{
    // The score and the weight are typed over what they hold, however the focus
    // arrives there but by the mouse (the box rewrites its text on entry first).
    if ((watched == edEcc || watched == edPesoAnimalKg) && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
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

void TfrmEdicaoDgIatf::CarregarAnimal()
{
    Registro = NovoAnimalDg()->Carregar(IdAnimal);
    const TRecordAnimalDgIatf &r = Registro;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    edDiasInseminada->setText(QString::number(r.dias_inseminacao));
    edUltimoServico->setText(r.origem_animal);
    edNomePrenhez->setText(r.nome_prenhez);
    edNomeRaca->setText(r.nome_raca);
    auto data = [](DateEdit *ed, TDateTime d) { d.Value > 0 ? ed->SetDate(d) : ed->ClearDate(); };
    data(edDataDg, r.data_dg);
    data(edDataPrevisaoParto, r.data_prev_parto);
    data(edDataLibTouro, r.data_lib_touro);
    edNomeTouro->setText(r.nome_touro);
    edRacaTouro->setText(r.nome_raca_touro);
    if (r.ecc_dg >= 0)
        edEcc->SetValue(r.ecc_dg);
    if (r.peso_animal_kg >= 0)
        edPesoAnimalKg->SetValue(r.peso_animal_kg);
    edObservacao->setText(r.obs);
    auto positivo = [](qint32 v) { return v > 0 ? QString::number(v) : QString(); };
    if (gbDgAnterior) {
        edOrigemPrenhezAnterior->setText(r.origem_prenhez_anterior);
        edPrenhezAnterior->setText(r.dg_prenhez_anterior + QStringLiteral(" - ") + r.nome_prenhez_anterior);
        edDiasGestacaoAnterior->setText(positivo(r.dias_gestacao_anterior));
    }
    edDiasGestacao->setText(positivo(r.dias_gestacao));
    cbDiagnostico->setCurrentIndex(r.dg_prenhez.isEmpty() ? -1 : int(CodigosDgPrenhez().indexOf(r.dg_prenhez)));
}

void TfrmEdicaoDgIatf::LerCampos()
{
    TRecordAnimalDgIatf &r = Registro;
    if (edEcc->Value() >= 0)
        r.ecc_dg = edEcc->Value();
    if (edPesoAnimalKg->Value() >= 0)
        r.peso_animal_kg = edPesoAnimalKg->Value();
    r.obs = TextoDaCaixa(edObservacao, r.obs);
    bool ok = false;
    const int dias = edDiasGestacao->text().toInt(&ok);
    r.dias_gestacao = ok ? dias : 0;
    if (!(r.data_hora_op.Value > 0))
        r.data_hora_op = Clock::NowDT();
    if (IdTecnico > 0)
        r.id_tecnico_us = IdTecnico;
    const int item = cbDiagnostico->currentIndex();
    r.dg_prenhez = item >= 0 && item < CodigosDgPrenhez().size() ? CodigosDgPrenhez().at(item) : QString();
}

void TfrmEdicaoDgIatf::Gravar(int modo)
{
    LerCampos();
    // Worked on a copy: a failed save leaves the loaded values for the next try.
    TRecordAnimalDgIatf calculado = Registro;
    try {
        // A row that is no longer in the round has nothing to save into.
        if (calculado.id_animal == 0)
            Raise(QStringLiteral("* Animal não encontrado no %1.\r")
                      .arg(m_rodada.numero > 0 ? QStringLiteral("DG%1").arg(m_rodada.numero)
                                               : QStringLiteral("DG Genérico")));
        auto animal = NovoAnimalDg();
        if (modo == PorDiasGestacao)
            animal->CalcularPorDiasGestacao(calculado);
        else
            animal->CalcularPorDiagnostico(calculado);
        animal->Gravar(calculado);
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Registro = calculado;
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    if (InventarioDg == 1)
        AbrirInventario();
    ControleDgAtivo::Atualizar(m_rodada.tipoDg);
    SetModalResult(mrOk);
}

void TfrmEdicaoDgIatf::AbrirInventario()
{
    // Whatever the inventory form does, the diagnosis is already saved.
    if (const auto &abrir = InventarioAnimalDg::AbrirAnimalInventario())
        abrir(this, Registro);
}

void TfrmEdicaoDgIatf::btnGravarDiasGestacaoClick() { Gravar(PorDiasGestacao); }

void TfrmEdicaoDgIatf::btnGravarDiagnosticoClick() { Gravar(PorDiagnostico); }

void TfrmEdicaoDgIatf::btnAlterarDadosClick()
{
    int resultado;
    TRecordAnimalDgIatf corrigido;
    {
        TfrmAlteracaoDadosAnimalDgIatf frm(this);
        frm.DefinirAnimal(Registro);
        frm.TipoDg = m_rodada.tipoDg;
        resultado = frm.ShowModal();
        corrigido = frm.Animal();
    }
    if (resultado != mrOk)
        return;
    Dialogs::Information(QStringLiteral("Registro alterado com sucesso."));
    // The form shows, and hands to the inventory form, the animal as corrected.
    Registro.numero_animal = corrigido.numero_animal;
    Registro.numero_chip = corrigido.numero_chip;
    Registro.id_raca = corrigido.id_raca;
    Registro.id_categoria_partos = corrigido.id_categoria_partos;
    Registro.nome_raca = corrigido.nome_raca;
    edNumeroAnimal->setText(Registro.numero_animal);
    edNumeroChip->setText(Registro.numero_chip);
    edNomeRaca->setText(Registro.nome_raca);
}

bool TfrmEdicaoDgIatf::FormKeyDown(QKeyEvent *event)
{
    QWidget *foco = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_F2:
        btnAlterarDadosClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == edDiasGestacao) {
            if (edDiasGestacao->text().isEmpty())
                cbDiagnostico->setFocus(Qt::TabFocusReason);
            else
                btnGravarDiasGestacao->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (foco == cbDiagnostico) {
            cbDiagnostico->setCurrentIndex(-1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::unique_ptr<TfrmEdicaoDgIatf> CriarEdicaoDgIatf(int rodada, QWidget *parent)
{
    switch (rodada) {
    case 1: return std::make_unique<TfrmEdicaoDg1Iatf>(parent);
    case 2: return std::make_unique<TfrmEdicaoDg2Iatf>(parent);
    case 3: return std::make_unique<TfrmEdicaoDg3Iatf>(parent);
    case 4: return std::make_unique<TfrmEdicaoDg4Iatf>(parent);
    case 5: return std::make_unique<TfrmEdicaoDg5Iatf>(parent);
    default: Raise(QStringLiteral("Rodada de DG inválida: %1.").arg(rodada));
    }
}
