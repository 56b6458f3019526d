#include "lots/CadastroLote.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A zero or negative id leaves the control as it is, so missing keys show no selection.
void mostrarSePositivo(DbLookupCombo *cb, qint32 v)
{
    if (v > 0)
        cb->SetKeyValue(qint64(v));
}

void mostrarSePositivo(QLineEdit *ed, qint32 v)
{
    if (v > 0)
        ed->setText(QString::number(v));
}
} // namespace

TfrmCadastroLote::TfrmCadastroLote(const TipoCadastroLote &tipo, QWidget *parent) : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeJanela));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->tbComboFazendas, QStringLiteral("nome_fazenda"));
    cbEstacoesMonta =
        CriarLookup(this, "cbEstacoesMonta", dmCombos->tbComboEstacoesMonta, QStringLiteral("nome_estacao"));
    edNomeLote = CriarControle<UpperEdit>(this, "edNomeLote");
    edNomeLote->setMaxLength(TRecordCabecalhoLote::MaxNomeLote);
    edQtdAnimais = CriarControle<DigitsEdit>(this, "edQtdAnimais");
    edQtdAnimais->setMaxLength(10);
    edQtdAnimais->setAlignment(Qt::AlignCenter);
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    edData = CriarControle<DateEdit>(this, tipo.nomeData);
    edHora = CriarControle<TimeEdit>(this, tipo.nomeHora);
    edDataMediaParto = CriarControle<DateEdit>(this, "edDataMediaParto");
    cbProgramasFomento =
        CriarLookup(this, "cbProgramasFomento", dmCombos->tbComboProgramasFomento, QStringLiteral("nome_programa"));
    cbProgramasFomento->SetEmptyText(QStringLiteral("Não Informado"));
    edDiasLibTouro = CriarControle<DigitsEdit>(this, "edDiasLibTouro");
    edDiasLibTouro->setMaxLength(3);
    edDiasLibTouro->setAlignment(Qt::AlignCenter);
    // Only pre-lots get this checkbox; every later use checks it for null first.
    if (tipo.preLote)
        chkInformarTouro =
            CriarControle<QCheckBox>(this, "chkInformarTouro", QStringLiteral("Informar touro no pré-lote"));

    gbProtocolo = CriarControle<QGroupBox>(this, "gbProtocolo", QStringLiteral("Protocolo Padrão:"));
    cbProtocolosPadrao = CriarLookup(gbProtocolo, "cbProtocolosPadrao", dmCombos->tbComboProtocolosPadraoIatf,
                                     QStringLiteral("nome_protocolo"), QStringLiteral("id"), QString());
    btnAtualizarProtocolo = CriarBotao(gbProtocolo, "btnAtualizarProtocolo", QStringLiteral("Atualizar p/ o lote"));
    {
        auto *g = new QHBoxLayout(gbProtocolo);
        g->addWidget(cbProtocolosPadrao, 1);
        g->addWidget(btnAtualizarProtocolo);
    }
    pcProtocolo = new TPaginasProtocolo(this, tipo.comGnrh, tipo.gruposNasPaginas);

    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Fazenda:"), cbFazendas);
    dados->addRow(QStringLiteral("Estação:"), cbEstacoesMonta);
    dados->addRow(QStringLiteral("Descrição do Lote:"), edNomeLote);
    dados->addRow(QStringLiteral("Qtd. Animais:"), edQtdAnimais);
    dados->addRow(QStringLiteral("Raça:"), cbRacas);
    dados->addRow(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
    dados->addRow(QString::fromUtf8(tipo.rotuloData), edData);
    dados->addRow(QString::fromUtf8(tipo.rotuloHora), edHora);
    dados->addRow(QStringLiteral("Data Média de Parto:"), edDataMediaParto);
    dados->addRow(QStringLiteral("Programa de Fomento:"), cbProgramasFomento);
    // TETF draws the standard protocol before the days to the bull, in its Enter order.
    auto *dias = tipo.protocoloAntesDosDias ? new QFormLayout : dados;
    dias->addRow(QStringLiteral("Dias p/ liberar lote com touro:"), edDiasLibTouro);
    if (chkInformarTouro)
        dias->addRow(QString(), chkInformarTouro);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    if (dias != dados) {
        // Side by side, so the window keeps within a small screen.
        auto *linha = new QHBoxLayout;
        linha->addWidget(gbProtocolo, 1);
        linha->addLayout(dias);
        lay->addLayout(linha);
    } else {
        lay->addWidget(gbProtocolo);
    }
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    // The tab order chain is program, standard protocol, update button, days, the checkbox when
    // present, and then the protocol pages.
    if (tipo.protocoloAntesDosDias) {
        setTabOrder(cbProgramasFomento, cbProtocolosPadrao);
        setTabOrder(cbProtocolosPadrao, btnAtualizarProtocolo);
        setTabOrder(btnAtualizarProtocolo, edDiasLibTouro);
        setTabOrder(edDiasLibTouro, chkInformarTouro ? static_cast<QWidget *>(chkInformarTouro) : pcProtocolo);
        if (chkInformarTouro)
            setTabOrder(chkInformarTouro, pcProtocolo);
    }
    // At least as wide as every protocol tab needs.
    resize(qMax(720, sizeHint().width()), tipo.preLote ? 690 : 660);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this, [this](bool) { btnAtualizarProtocoloClick(); });
}

void TfrmCadastroLote::FormShow()
{
    // Each opening starts on the first protocol page.
    pcProtocolo->setCurrentIndex(0);
    if (m_tipo.listasSemFiltro)
        for (SqlDataSet *l : m_tipo.listasSemFiltro())
            l->SetFiltered(false);
    // Operacao 0 proposes 5 days and the default season. Operacao 1 loads the stored record. Any
    // other value leaves the controls as they are.
    if (Operacao == 0) {
        edDiasLibTouro->setText(QStringLiteral("5"));
        // A season the list does not hold (the settings' -1) proposes none.
        cbEstacoesMonta->ProposeKeyValue(IdEstacaoPadrao);
    } else if (Operacao == 1) {
        CarregarRegistro();
    }
}

// Nothing is saved unless Operacao is 0 or 1.
void TfrmCadastroLote::btnGravarClick()
{
    if (Operacao != 0 && Operacao != 1)
        return;
    try {
        Gravar();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // Other errors are shown with the insertion or alteration prefix, and the dialog stays
        // open so the user can correct the data.
        Dialogs::Error((Operacao == 0 ? QStringLiteral("Erro na inserção dos dados.\r\r")
                                      : QStringLiteral("Erro na alteração dos dados.\r\r")) +
                       e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmCadastroLote::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmCadastroLote::btnAtualizarProtocoloClick()
{
    // Passes the chosen standard protocol, the date control and the type's own messages and loader
    // to the protocol pages.
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edData, QString::fromUtf8(m_tipo.pergunta),
                                   QString::fromUtf8(m_tipo.faltaData), m_tipo.carregarPadrao);
}

void TfrmCadastroLote::LerCabecalho(TRecordCabecalhoLote &r, const QString &nomeGuardado) const
{
    r.id_fazenda = cbFazendas->KeyValueInt();
    r.id_estacao_monta = cbEstacoesMonta->KeyValueInt();
    // The box shows a stored text whole: left as it was, it is saved as stored (blanks too).
    const QString nome = edNomeLote->text();
    // A name is trimmed when it was typed. For example, " LOTE B " is saved as "LOTE B", but an
    // unchanged stored name with blanks is saved exactly as stored.
    r.nome_lote = Operacao == 1 && nome == nomeGuardado ? nomeGuardado : nome.trimmed();
    r.qtd_animais = edQtdAnimais->Inteiro(QStringLiteral("Qtd. Animais"));
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    r.id_programa_fomento = cbProgramasFomento->KeyValueInt();
    // Without a date, r keeps whatever average calving date it already held.
    if (!edDataMediaParto->Date().IsEmpty())
        r.data_media_parto = edDataMediaParto->Date();
}

void TfrmCadastroLote::MostrarCabecalho(const TRecordCabecalhoLote &r)
{
    mostrarSePositivo(cbFazendas, r.id_fazenda);
    mostrarSePositivo(cbEstacoesMonta, r.id_estacao_monta);
    mostrarSePositivo(cbProgramasFomento, r.id_programa_fomento);
    mostrarSePositivo(edQtdAnimais, r.qtd_animais);
    mostrarSePositivo(cbRacas, r.id_raca);
    mostrarSePositivo(cbCategoriasParto, r.id_categoria_partos);
    if (r.data_media_parto.Value > 0)
        edDataMediaParto->SetDate(r.data_media_parto);
    // A stored description longer than the box is shown whole; only typing is limited.
    edNomeLote->setMaxLength(qMax<int>(TRecordCabecalhoLote::MaxNomeLote, r.nome_lote.size()));
    edNomeLote->setText(r.nome_lote);
}

void TfrmCadastroLote::LerData(TDateTime &data, TDateTime &hora) const
{
    // data and hora are overwritten only when their controls hold a date or a valid time;
    // otherwise the caller's values stay.
    if (!edData->Date().IsEmpty())
        data = edData->Date();
    if (edHora->IsValid())
        hora = edHora->Time();
}

void TfrmCadastroLote::MostrarData(TDateTime data, TDateTime hora)
{
    if (data.Value > 0)
        edData->SetDate(data);
    if (hora.Value > 0)
        edHora->SetTime(hora);
}

qint32 TfrmCadastroLote::DiasLibTouro() const { return edDiasLibTouro->Inteiro(QStringLiteral("Dias p/ liberar lote com touro")); }

void TfrmCadastroLote::MostrarDiasLibTouro(qint32 dias) { mostrarSePositivo(edDiasLibTouro, dias); }

qint32 TfrmCadastroLote::InformarTouro() const
{
    // Without the checkbox (not a pre-lot) this returns 0; otherwise it returns the code
    // EscolhaCodigo reads from the checkbox.
    return chkInformarTouro ? EscolhaCodigo::CodigoEscolhido(chkInformarTouro).toInt() : 0;
}

void TfrmCadastroLote::MostrarInformarTouro(qint32 informar)
{
    if (chkInformarTouro)
        EscolhaCodigo::MostrarCodigo(chkInformarTouro, informar);
}
