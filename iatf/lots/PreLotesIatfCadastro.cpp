#include "iatf/lots/PreLotesIatfCadastro.h"

#include "core/DataModuleCombos.h"
#include "iatf/lots/ProtocoloPadrao.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <limits>

namespace {
constexpr int MaxNomeLote = 100;

qint32 inteiro(const DigitsEdit *ed)
{
    const qint64 v = ed->Value();
    return v > std::numeric_limits<qint32>::max() ? 0 : qint32(v);
}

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

TfrmPreLotesIatfCadastro::TfrmPreLotesIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmPreLotesIatfCadastro"));
    setWindowTitle(QStringLiteral("Pré-Lote - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->tbComboFazendas, QStringLiteral("nome_fazenda"));
    cbEstacoesMonta =
        CriarLookup(this, "cbEstacoesMonta", dmCombos->tbComboEstacoesMonta, QStringLiteral("nome_estacao"));
    edNomeLote = CriarControle<UpperEdit>(this, "edNomeLote");
    edNomeLote->setMaxLength(MaxNomeLote);
    edQtdAnimais = CriarControle<DigitsEdit>(this, "edQtdAnimais");
    edQtdAnimais->setMaxLength(10);
    edQtdAnimais->setAlignment(Qt::AlignCenter);
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    edDataInseminacao = CriarControle<DateEdit>(this, "edDataInseminacao");
    edHoraInseminacao = CriarControle<TimeEdit>(this, "edHoraInseminacao");
    edDataMediaParto = CriarControle<DateEdit>(this, "edDataMediaParto");
    cbProgramasFomento =
        CriarLookup(this, "cbProgramasFomento", dmCombos->tbComboProgramasFomento, QStringLiteral("nome_programa"));
    cbProgramasFomento->SetEmptyText(QStringLiteral("Não Informado"));
    edDiasLibTouro = CriarControle<DigitsEdit>(this, "edDiasLibTouro");
    edDiasLibTouro->setMaxLength(3);
    edDiasLibTouro->setAlignment(Qt::AlignCenter);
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
    pcProtocolo = new TPaginasProtocoloIatf(this);

    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Fazenda:"), cbFazendas);
    dados->addRow(QStringLiteral("Estação:"), cbEstacoesMonta);
    dados->addRow(QStringLiteral("Descrição do Lote:"), edNomeLote);
    dados->addRow(QStringLiteral("Qtd. Animais:"), edQtdAnimais);
    dados->addRow(QStringLiteral("Raça:"), cbRacas);
    dados->addRow(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
    dados->addRow(QStringLiteral("Data Inseminação:"), edDataInseminacao);
    dados->addRow(QStringLiteral("Hora Inseminação:"), edHoraInseminacao);
    dados->addRow(QStringLiteral("Data Média de Parto:"), edDataMediaParto);
    dados->addRow(QStringLiteral("Programa de Fomento:"), cbProgramasFomento);
    dados->addRow(QStringLiteral("Dias p/ liberar lote com touro:"), edDiasLibTouro);
    dados->addRow(QString(), chkInformarTouro);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addWidget(gbProtocolo);
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    resize(720, 690);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this, [this](bool) { btnAtualizarProtocoloClick(); });
}

void TfrmPreLotesIatfCadastro::FormShow()
{
    pcProtocolo->setCurrentIndex(0);
    if (Operacao == 0) {
        edDiasLibTouro->setText(QStringLiteral("5"));
        cbEstacoesMonta->SetKeyValue(qint64(IdEstacaoPadrao));
        // A season the list does not hold (the settings' -1) proposes none, rather than
        // one the box does not show.
        if (cbEstacoesMonta->currentIndex() < 0)
            cbEstacoesMonta->ClearValue();
    } else if (Operacao == 1) {
        CarregarRegistro();
    }
}

void TfrmPreLotesIatfCadastro::btnGravarClick()
{
    if (Operacao == 0)
        Inserir();
    else if (Operacao == 1)
        Alterar();
}

void TfrmPreLotesIatfCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmPreLotesIatfCadastro::Inserir()
{
    try {
        PreencherRegistro();
        TPreLoteIatf preLote;
        preLote.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmPreLotesIatfCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TPreLoteIatf preLote;
        preLote.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmPreLotesIatfCadastro::PreencherRegistro()
{
    Registro = PreLoteIatfVazio;
    Protocolo = ProtocoloIatfVazio;
    if (Operacao == 1)
        Registro.id = IdLote;
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_estacao_monta = cbEstacoesMonta->KeyValueInt();
    Registro.nome_lote = edNomeLote->text().trimmed();
    Registro.qtd_animais = inteiro(edQtdAnimais);
    Registro.id_raca = cbRacas->KeyValueInt();
    Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    Registro.id_programa_fomento = cbProgramasFomento->KeyValueInt();
    if (!edDataMediaParto->Date().IsEmpty())
        Registro.data_media_parto = edDataMediaParto->Date();
    Registro.informar_touro = chkInformarTouro->isChecked() ? 1 : 0;
    if (!edDataInseminacao->Date().IsEmpty())
        Protocolo.data_inseminacao = edDataInseminacao->Date();
    if (edHoraInseminacao->IsValid())
        Protocolo.hora_inseminacao = edHoraInseminacao->Time();
    pcProtocolo->LerProtocolo(Protocolo);
    Protocolo.dias_lib_touro = inteiro(edDiasLibTouro);
    Registro.protocolo = Protocolo;
}

void TfrmPreLotesIatfCadastro::CarregarRegistro()
{
    {
        TPreLoteIatf preLote;
        Registro = preLote.Carregar(IdLote);
    }
    Protocolo = Registro.protocolo;
    mostrarSePositivo(cbFazendas, Registro.id_fazenda);
    mostrarSePositivo(cbEstacoesMonta, Registro.id_estacao_monta);
    mostrarSePositivo(cbProgramasFomento, Registro.id_programa_fomento);
    mostrarSePositivo(edQtdAnimais, Registro.qtd_animais);
    mostrarSePositivo(cbRacas, Registro.id_raca);
    mostrarSePositivo(cbCategoriasParto, Registro.id_categoria_partos);
    if (Registro.data_media_parto.Value > 0)
        edDataMediaParto->SetDate(Registro.data_media_parto);
    mostrarSePositivo(edDiasLibTouro, Protocolo.dias_lib_touro);
    edNomeLote->setText(Registro.nome_lote);
    chkInformarTouro->setChecked(Registro.informar_touro == 1);
    if (Protocolo.data_inseminacao.Value > 0)
        edDataInseminacao->SetDate(Protocolo.data_inseminacao);
    if (Protocolo.hora_inseminacao.Value > 0)
        edHoraInseminacao->SetTime(Protocolo.hora_inseminacao);
    pcProtocolo->MostrarProtocolo(Protocolo);
}

void TfrmPreLotesIatfCadastro::btnAtualizarProtocoloClick()
{
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edDataInseminacao,
                                   QStringLiteral("Confirma atualizar o protocolo do pré-lote?"));
}
