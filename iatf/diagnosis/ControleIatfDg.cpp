#include "iatf/diagnosis/ControleIatfDg.h"

#include "iatf/diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

const RodadaDgIatf kRodadasDgIatf[5] = {
    {1, 7, "view_lista_dg1", "view_count_diag_dg1"},  {2, 8, "view_lista_dg2", "view_count_diag_dg2"},
    {3, 9, "view_lista_dg3", "view_count_diag_dg3"},  {4, 10, "view_lista_dg4", "view_count_diag_dg4"},
    {5, 11, "view_lista_dg5", "view_count_diag_dg5"},
};

namespace {

QLineEdit *somenteLeitura(QWidget *parent, const char *name)
{
    auto *ed = CriarControle<QLineEdit>(parent, name);
    ed->setReadOnly(true);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    return ed;
}

// A titled box holding one counter.
QGroupBox *contador(QWidget *parent, const char *groupName, const QString &caption, const char *labelName,
                    QLabel *&label)
{
    auto *g = CriarControle<QGroupBox>(parent, groupName, caption);
    label = CriarControle<QLabel>(g, labelName, QStringLiteral("..."));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    label->setFont(f);
    (new QHBoxLayout(g))->addWidget(label);
    return g;
}

QString tresDigitos(int n) { return QString::asprintf("%.3d", n); }

} // namespace

TfrmControleIatfDg::TfrmControleIatfDg(const RodadaDgIatf &rodada, QWidget *parent) : Form(parent), m_rodada(rodada)
{
    const QString dgN = QStringLiteral("Dg%1").arg(rodada.numero);
    setObjectName(QStringLiteral("frmControleIatf") + dgN);
    setWindowTitle(QStringLiteral("DG%1").arg(rodada.numero));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbListaAnimais = new SqlDataSet(QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote\n"
                                                   "ORDER BY numero_animal, id_animal;")
                                        .arg(QLatin1String(rodada.lista)),
                                    this);
    tbListaAnimais->setObjectName(QStringLiteral("tbListaAnimais") + dgN);
    tbResumo = new SqlDataSet(
        QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(rodada.contagem)), this);
    tbResumo->setObjectName(QStringLiteral("tbResumo") + dgN);

    gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
    edIdLote = somenteLeitura(gbDadosLote, "edIdLote");
    edNomeLote = somenteLeitura(gbDadosLote, "edNomeLote");
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao");
    {
        auto *lay = new QGridLayout(gbDadosLote);
        const QList<QPair<QString, QLineEdit *>> campos{{QStringLiteral("ID:"), edIdLote},
                                                         {QStringLiteral("Lote:"), edNomeLote},
                                                         {QStringLiteral("Fazenda:"), edNomeFazenda},
                                                         {QStringLiteral("Estação"), edNomeEstacao}};
        for (int i = 0; i < campos.size(); ++i) {
            lay->addWidget(new QLabel(campos[i].first, gbDadosLote), 0, i);
            lay->addWidget(campos[i].second, 1, i);
            lay->setColumnStretch(i, i == 0 ? 1 : 3);
        }
    }
    gbQtdAnimais = contador(this, "gbQtdAnimais", QStringLiteral("Qtd. Animais:"), "lbQtdAnimais", lbQtdAnimais);
    gbAnimaisSemDg = contador(this, "gbAnimaisSemDg", QStringLiteral("Animais sem DG:"), "lbQtdSemDg", lbQtdSemDg);
    gbPrenhas = contador(this, "gbPrenhas", QStringLiteral("Prenhas:"), "lbQtdPrenhas", lbQtdPrenhas);
    gbVazias = contador(this, "gbVazias", QStringLiteral("Vazias:"), "lbQtdVazias", lbQtdVazias);

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimais);
    GridAnimais->SetRowSelect(true);
    const bool comAnterior = rodada.numero >= 2;
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 130, Qt::AlignCenter);
    if (comAnterior)
        GridAnimais->AddColumn(QStringLiteral("DG Ant"), QStringLiteral("dg_prenhez_anterior"), 65, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data_dg"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("DG Prenhez"), QStringLiteral("nome_prenhez"), 150);
    GridAnimais->AddColumn(QStringLiteral("Dias Ins"), QStringLiteral("dias_inseminacao"), 65, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Ult Ins"), QStringLiteral("data_ultima_inseminacao"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Orig Prenhez"), QStringLiteral("origem_prenhez"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 85, Qt::AlignCenter);
    GridAnimais->AddColumn(comAnterior ? QStringLiteral("Prev. Parto") : QStringLiteral("Prev Parto"),
                           QStringLiteral("data_prev_parto"), 90, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs"), comAnterior ? 315 : 380);

    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    cbSequencia = CriarControle<QComboBox>(this, "cbSequencia");
    cbSequencia->addItems({QStringLiteral("Nº Animal"), QStringLiteral("Diagnóstico")});
    cbSequencia->setCurrentIndex(0);
    cbSequencia->setFocusPolicy(Qt::ClickFocus);
    btnLocalizarAnimaisFazenda =
        CriarBotao(this, "btnLocalizarAnimaisFazenda", QStringLiteral("Localizar na Fazenda - F7"));
    btnAnimaisSemOrigem = CriarBotao(this, "btnAnimaisSemOrigem", QStringLiteral("Animais Sem Origem - F9"));

    auto *contadores = new QHBoxLayout;
    contadores->addWidget(gbQtdAnimais);
    contadores->addWidget(gbAnimaisSemDg);
    contadores->addWidget(gbPrenhas);
    contadores->addWidget(gbVazias);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnLocalizarAnimal);
    acoes->addStretch(1);
    acoes->addWidget(new QLabel(QStringLiteral("Ordem:"), this));
    acoes->addWidget(cbSequencia);
    acoes->addWidget(btnLocalizarAnimaisFazenda);
    acoes->addWidget(btnAnimaisSemOrigem);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(contadores);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1160, 640);

    // The grid comes first in tab order, whatever the layout.
    setTabOrder(GridAnimais, btnLocalizarAnimal);
    setTabOrder(btnLocalizarAnimal, btnLocalizarAnimaisFazenda);
    setTabOrder(btnLocalizarAnimaisFazenda, btnAnimaisSemOrigem);
    GridAnimais->setFocus();

    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimaisFazenda, &QPushButton::clicked, this,
                   [this](bool) { btnLocalizarAnimaisFazendaClick(); });
    ConnectGuarded(btnAnimaisSemOrigem, &QPushButton::clicked, this, [this](bool) { btnAnimaisSemOrigemClick(); });
    ConnectGuarded(cbSequencia, &QComboBox::activated, this, [this](int) { cbSequenciaSelect(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });

    // The settings' switch for the inventory window, read once.
    Guard([this] {
        TConfiguracaoSistema configuracao;
        Inventarios = configuracao.CarregarInventarios();
    });
}

TfrmControleIatfDg::~TfrmControleIatfDg()
{
    if (m_registrado)
        ControleDgAtivo::Remover(m_rodada.tipoDg);
}

// While shown, the round's diagnosis forms refresh this form after each save,
// whichever window opened them.
void TfrmControleIatfDg::FormShow()
{
    ControleDgAtivo::Registrar(m_rodada.tipoDg, [this] { AtualizarGrade(); });
    m_registrado = true;
    GridAnimais->setFocus();
}

void TfrmControleIatfDg::FormClose()
{
    if (m_registrado) {
        ControleDgAtivo::Remover(m_rodada.tipoDg);
        m_registrado = false;
    }
    tbListaAnimais->Close();
    tbResumo->Close();
}

bool TfrmControleIatfDg::FormKeyDown(QKeyEvent *event)
{
    // The keys are taken here: once a child window has closed, the focus may be
    // nowhere and the same key would reach the form a second time.
    switch (event->key()) {
    case Qt::Key_F5:
        btnLocalizarAnimalClick();
        return true;
    case Qt::Key_F7:
        btnLocalizarAnimaisFazendaClick();
        return true;
    case Qt::Key_F9:
        if (btnAnimaisSemOrigem->isEnabled())
            btnAnimaisSemOrigemClick();
        return true;
    case Qt::Key_Escape:
        // No Esc here: the form closes by its close box only.
        return event->modifiers() == Qt::NoModifier;
    default:
        return false;
    }
}

void TfrmControleIatfDg::EscreverContadores()
{
    auto escrever = [this](QLabel *label, const char *campo) {
        label->setText(tresDigitos(tbResumo->FieldByName(QLatin1String(campo)).AsInteger()));
    };
    escrever(lbQtdAnimais, "qtd_animais");
    escrever(lbQtdSemDg, "qtd_sem_dg");
    escrever(lbQtdPrenhas, "qtd_prenhas");
    escrever(lbQtdVazias, "qtd_vazias");
}

void TfrmControleIatfDg::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FindField(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FindField(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FindField(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FindField(QStringLiteral("nome_estacao")).AsString());
    for (SqlDataSet *q : {tbListaAnimais, tbResumo}) {
        q->Close();
        q->SetParam(QStringLiteral("ip_lote"), IdLote);
        q->Open();
    }
    EscreverContadores();
}

void TfrmControleIatfDg::AtualizarGrade()
{
    if (!tbListaAnimais->Active())
        return;
    const int recNo = tbListaAnimais->RecNo();
    tbListaAnimais->Refresh();
    tbListaAnimais->SetRecNo(recNo);
    tbResumo->Refresh();
    EscreverContadores();
}

void TfrmControleIatfDg::cbSequenciaSelect()
{
    tbListaAnimais->SetSortedFields(cbSequencia->currentIndex() == 1 ? QStringLiteral("nome_prenhez, id_animal")
                                                                      : QStringLiteral("numero_animal, id_animal"));
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TfrmControleIatfDg::btnLocalizarAnimalClick()
{
    AbrirLocalizarAnimal();
    AtualizarGrade();
}

void TfrmControleIatfDg::btnLocalizarAnimaisFazendaClick() { TfrmLocalizarAnimaisFazendaIatf::Abrir(this, DadosLote); }

void TfrmControleIatfDg::btnAnimaisSemOrigemClick() { AbrirAnimaisSemOrigem(); }

void TfrmControleIatfDg::GridAnimaisDblClick()
{
    if (!tbListaAnimais->Active() || tbListaAnimais->IsEmpty())
        return;
    const qint32 idAnimal = tbListaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    if (idAnimal == 0)
        return;
    // The row's own date: an animal may have been diagnosed on another day of the round.
    AbrirDiagnostico(idAnimal, tbListaAnimais->FieldByName(QStringLiteral("data_dg")).AsDateTime());
    AtualizarGrade();
}

// ---------------------------------------------------------------- the windows opened from here

void TfrmControleIatfDg::AbrirLocalizarAnimal()
{
    TfrmLocalizarAnimaisDgIatf frm(this);
    frm.InventarioDg = Inventarios.InventarioDg;
    frm.IdLote = IdLote;
    frm.TipoDg = m_rodada.tipoDg;
    frm.DataDg = DataDg;
    frm.IdTecnico = IdTecnico;
    frm.ShowModal();
}

void TfrmControleIatfDg::AbrirDiagnostico(qint32 idAnimal, TDateTime dataDg)
{
    const std::unique_ptr<TfrmEdicaoDgIatf> frm = CriarEdicaoDgIatf(m_rodada.numero, this);
    frm->InventarioDg = Inventarios.InventarioDg;
    frm->IdAnimal = idAnimal;
    frm->IdLote = IdLote;
    frm->DataDg = dataDg;
    frm->IdTecnico = IdTecnico;
    frm->ShowModal();
}

void TfrmControleIatfDg::AbrirAnimaisSemOrigem()
{
    TfrmListaAnimaisSemOrigemIatf frm(this);
    frm.IdLote = IdLote;
    frm.DataDg = DataDg;
    frm.TipoDg = m_rodada.tipoDg;
    frm.CarregarLote(DadosLote);
    frm.ShowModal();
}
