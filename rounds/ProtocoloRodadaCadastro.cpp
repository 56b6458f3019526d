/*
 * Builds the protocol window of a round in one of two modes, set once by selecionados. The lot
 * mode shows the lot's group and writes the lot's protocol row. The selected mode opens its own
 * lookup lists and writes onto the ticked animals. On show, CarregarProtocolo (from the kind's
 * template) fills the controls from LoteDoProtocolo's lot. A Gravar click runs Gravar and returns
 * mrOk only when no exception came. Lists opened here are closed once, by FormClose or by the
 * destructor, whichever comes first.
 */
#include "rounds/ProtocoloRodadaCadastro.h"

#include "core/DataModuleCombos.h"
#include "core/ZeosQuery.h"
#include "lots/ProtocoloPadrao.h"
#include "platform/BusyWindow.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
// Shared by the three lot fields, which show the caller's lot but cannot be edited.
QLineEdit *somenteLeitura(const char *nome, QWidget *parent)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    return ed;
}
} // namespace

TfrmProtocoloRodada::TfrmProtocoloRodada(const TTipoAcoesRodada &tipo, bool selecionados, QWidget *parent)
    : Form(parent), m_tipo(tipo), m_selecionados(selecionados)
{
    setObjectName(QLatin1String(selecionados ? tipo.nomeJanelaProtocoloSelecionados : tipo.nomeJanelaProtocolo));
    setWindowTitle(selecionados ? QStringLiteral("Alterar Protocolo") : QString::fromUtf8(tipo.tituloProtocolo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *lay = new QVBoxLayout(this);
    // In selected mode the lot group and its fields are never created and stay null, which
    // CarregarLote relies on.
    if (!selecionados) {
        gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
        edIdLote = somenteLeitura("edIdLote", gbDadosLote);
        edIdLote->setAlignment(Qt::AlignCenter);
        edNomeLote = somenteLeitura("edNomeLote", gbDadosLote);
        edNomeFazenda = somenteLeitura("edNomeFazenda", gbDadosLote);
        auto *g = new QGridLayout(gbDadosLote);
        g->addWidget(new QLabel(QStringLiteral("ID:"), gbDadosLote), 0, 0);
        g->addWidget(edIdLote, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Lote:"), gbDadosLote), 0, 1);
        g->addWidget(edNomeLote, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Fazenda:"), gbDadosLote), 0, 2);
        g->addWidget(edNomeFazenda, 1, 2);
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 2);
        lay->addWidget(gbDadosLote);
    }
    // The date and time editors take their object names from the kind, and so does the label of
    // each row.
    edData = CriarControle<DateEdit>(this, tipo.nomeEdData);
    edHora = CriarControle<TimeEdit>(this, tipo.nomeEdHora);
    gbProtocolo = CriarControle<QGroupBox>(this, "gbProtocolo", QStringLiteral("Protocolo Padrão:"));
    cbProtocolosPadrao = CriarLookup(gbProtocolo, "cbProtocolosPadrao", dmCombos->tbComboProtocolosPadraoIatf,
                                     QStringLiteral("nome_protocolo"));
    btnAtualizarProtocolo = CriarBotao(gbProtocolo, "btnAtualizarProtocolo", QStringLiteral("Atualizar"));
    {
        auto *g = new QHBoxLayout(gbProtocolo);
        g->addWidget(cbProtocolosPadrao, 1);
        g->addWidget(btnAtualizarProtocolo);
    }
    pcProtocolo = new TPaginasProtocolo(this, tipo.comGnrh);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *data = new QFormLayout;
    data->addRow(QString::fromUtf8(tipo.rotuloData), edData);
    data->addRow(QString::fromUtf8(tipo.rotuloHora), edHora);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(data);
    lay->addWidget(gbProtocolo);
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    // The lot mode is 40 pixels taller (640x520 against 640x480) to make room for the lot group.
    resize(640, selecionados ? 480 : 520);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this,
                   [this](auto &&...) { btnAtualizarProtocoloClick(); });
}

TfrmProtocoloRodada::~TfrmProtocoloRodada()
{
    // A window destroyed without closing still gives its lists back.
    fecharListas();
}

QList<SqlDataSet *> TfrmProtocoloRodada::listas() const
{
    // The six lookup tables every kind uses, plus the GnRH one only for kinds with comGnrh. The
    // same list serves opening and closing, so the two stay paired.
    QList<SqlDataSet *> l{dmCombos->tbComboProtocolosPadraoIatf, dmCombos->tbComboProdutosImplante,
                          dmCombos->tbComboProdutosEstrogenio,   dmCombos->tbComboProdutosLuteolise,
                          dmCombos->tbComboProdutosFolicular,    dmCombos->tbComboProdutosOvulatorio};
    if (m_tipo.comGnrh)
        l << dmCombos->tbComboProdutosGnrh;
    return l;
}

void TfrmProtocoloRodada::fecharListas()
{
    // std::exchange returns the old flag and clears it, so only the first call after an open
    // closes anything. Nothing is closed once dmCombos is gone.
    if (!dmCombos || !std::exchange(m_listasAbertas, false))
        return;
    for (SqlDataSet *l : listas())
        l->Close(this);
}

void TfrmProtocoloRodada::CarregarLote(const TFields &DadosLote)
{
    // In selected mode there are no lot fields, so the call does nothing.
    if (!gbDadosLote)
        return;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
}

qint32 TfrmProtocoloRodada::LoteDoProtocolo()
{
    // The lot mode, and the selected mode on any non-generic protocol, read the opener's IdLote as
    // it is.
    if (!m_selecionados || TipoProtocolo != m_tipo.indiceProtocoloGenerico)
        return IdLote;
    // The generic protocols are kept per member lot, while the generic work form
    // passes the merged lot: the ticked animals' row names their member lot.
    if (IdsAnimais.isEmpty())
        return 0;
    TZeosQuery q;
    // Only the first ticked animal's row is read, and its lot is taken for all of them.
    q.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_animal = %2 LIMIT 1;")
                .arg(m_tipo.ExigirTabelaAnimaisProtocolo(TipoProtocolo),
                     QString::number(IdsAnimais.first()));
    q.Open();
    // An animal with no row gives 0, so CarregarProtocolo falls back to an empty record.
    const qint32 lote = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("id_lote")).AsInteger();
    q.Close();
    return lote;
}

void TfrmProtocoloRodada::MostrarData(TDateTime data, TDateTime hora)
{
    // Dates and times of zero or below are not shown, so the editors keep what they already hold.
    if (data.Value > 0)
        edData->SetDate(data);
    if (hora.Value > 0)
        edHora->SetTime(hora);
}

void TfrmProtocoloRodada::LerData(TDateTime &data, TDateTime &hora) const
{
    // An empty date or an invalid time leaves the caller's value, which is Vazio's when called
    // from PreencherRegistro.
    if (!edData->Date().IsEmpty())
        data = edData->Date();
    if (edHora->IsValid())
        hora = edHora->Time();
}

void TfrmProtocoloRodada::FormShow()
{
    if (m_selecionados) {
        // The flag is set before the opens, so fecharListas still closes them if an Open throws
        // partway.
        m_listasAbertas = true;
        for (SqlDataSet *l : listas())
            l->Open(this);
    }
    cbProtocolosPadrao->setFocus();
    pcProtocolo->setCurrentIndex(0);
    CarregarProtocolo();
}

void TfrmProtocoloRodada::FormClose() { fecharListas(); }

void TfrmProtocoloRodada::btnAtualizarProtocoloClick()
{
    // Only the confirmation text depends on the mode; the missing-date warning and the loader come
    // from the kind.
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edData,
                                   m_selecionados ? QStringLiteral("Confirma atualizar os dados do protocolo?")
                                                  : QStringLiteral("Confirma atualizar o protocolo do lote?"),
                                   QString::fromUtf8(m_tipo.avisoFaltaData), m_tipo.carregarPadrao);
}

void TfrmProtocoloRodada::btnGravarClick()
{
    // The selected mode asks first, since it writes onto many animals; answering No leaves the
    // window open.
    if (m_selecionados && !Dialogs::Confirm(QStringLiteral("Confirma alterar o protocolo dos animais selecionados?")))
        return;
    try {
        // No second click or key reaches the window while the animals are written.
        TBusyWindow ocupada(this);
        Gravar();
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados\r\r") + e.Message());
        return;
    }
    // OK is set only after Gravar finished without an exception.
    SetModalResult(mrOk);
}

void TfrmProtocoloRodada::btnCancelarClick() { SetModalResult(mrCancel); }
