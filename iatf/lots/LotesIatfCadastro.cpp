#include "iatf/lots/LotesIatfCadastro.h"

#include "core/DataModuleCombos.h"
#include "iatf/lots/ProtocoloPadrao.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
DbLookupCombo *lookup(QWidget *parent, const char *name, SqlDataSet *lista, const char *lista_campo)
{
    auto *cb = named(new DbLookupCombo(parent), name);
    cb->SetLookup(lista, QStringLiteral("id"), QLatin1String(lista_campo));
    cb->SetEmptyValue(QStringLiteral("0"));
    cb->setMaxVisibleItems(10);
    return cb;
}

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

TfrmLotesIatfCadastro::TfrmLotesIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLotesIatfCadastro"));
    setWindowTitle(QStringLiteral("Lote - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFazendas = lookup(this, "cbFazendas", dmCombos->tbComboFazendas, "nome_fazenda");
    cbEstacoesMonta = lookup(this, "cbEstacoesMonta", dmCombos->tbComboEstacoesMonta, "nome_estacao");
    edNomeLote = named(new UpperEdit(this), "edNomeLote");
    edNomeLote->setMaxLength(TRecordLoteIatf::MaxNomeLote);
    edQtdAnimais = named(new DigitsEdit(this), "edQtdAnimais");
    edQtdAnimais->setMaxLength(10);
    edQtdAnimais->setAlignment(Qt::AlignCenter);
    cbRacas = lookup(this, "cbRacas", dmCombos->tbComboRacas, "nome_raca");
    cbCategoriasParto = lookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, "nome_categoria");
    edDataInseminacao = named(new DateEdit(this), "edDataInseminacao");
    edHoraInseminacao = named(new TimeEdit(this), "edHoraInseminacao");
    edDataMediaParto = named(new DateEdit(this), "edDataMediaParto");
    cbProgramasFomento = lookup(this, "cbProgramasFomento", dmCombos->tbComboProgramasFomento, "nome_programa");
    cbProgramasFomento->SetEmptyText(QStringLiteral("Não Informado"));
    edDiasLibTouro = named(new DigitsEdit(this), "edDiasLibTouro");
    edDiasLibTouro->setMaxLength(3);
    edDiasLibTouro->setAlignment(Qt::AlignCenter);

    gbProtocolo = named(new QGroupBox(QStringLiteral("Protocolo Padrão:"), this), "gbProtocolo");
    cbProtocolosPadrao = named(new DbLookupCombo(gbProtocolo), "cbProtocolosPadrao");
    cbProtocolosPadrao->SetLookup(dmCombos->tbComboProtocolosPadraoIatf, QStringLiteral("id"),
                                  QStringLiteral("nome_protocolo"));
    btnAtualizarProtocolo =
        named(new QPushButton(QStringLiteral("Atualizar p/ o lote"), gbProtocolo), "btnAtualizarProtocolo");
    {
        auto *g = new QHBoxLayout(gbProtocolo);
        g->addWidget(cbProtocolosPadrao, 1);
        g->addWidget(btnAtualizarProtocolo);
    }
    pcProtocolo = new TPaginasProtocoloIatf(this);

    btnGravar = named(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    for (QPushButton *b : {btnAtualizarProtocolo, btnGravar, btnCancelar})
        b->setAutoDefault(false);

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
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(dados);
    lay->addWidget(gbProtocolo);
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    resize(720, 660);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this, [this](bool) { btnAtualizarProtocoloClick(); });
}

void TfrmLotesIatfCadastro::FormShow()
{
    pcProtocolo->setCurrentIndex(0);
    if (Operacao == 0) {
        edDiasLibTouro->setText(QStringLiteral("5"));
        cbEstacoesMonta->SetKeyValue(qint64(IdEstacaoPadrao));
        // A season the list does not hold (the settings' -1) proposes none: the box shows
        // nothing, so the lot must not be saved with that id unnoticed.
        if (cbEstacoesMonta->currentIndex() < 0)
            cbEstacoesMonta->ClearValue();
    } else if (Operacao == 1) {
        CarregarRegistro();
    }
}

void TfrmLotesIatfCadastro::btnGravarClick()
{
    if (Operacao == 0)
        Inserir();
    else if (Operacao == 1)
        Alterar();
}

void TfrmLotesIatfCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmLotesIatfCadastro::Inserir()
{
    try {
        PreencherRegistro();
        TLoteIatf lote;
        lote.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmLotesIatfCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TLoteIatf lote;
        lote.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmLotesIatfCadastro::PreencherRegistro()
{
    Registro = LoteIatfVazio;
    Protocolo = ProtocoloIatfVazio;
    if (Operacao == 1)
        Registro.id = IdLote;
    Registro.id_fazenda = cbFazendas->KeyValueInt();
    Registro.id_estacao_monta = cbEstacoesMonta->KeyValueInt();
    Registro.nome_lote = edNomeLote->text().trimmed().left(TRecordLoteIatf::MaxNomeLote);
    Registro.qtd_animais = inteiro(edQtdAnimais);
    Registro.origem_pre_lote = 0;
    Registro.id_raca = cbRacas->KeyValueInt();
    Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    Registro.id_programa_fomento = cbProgramasFomento->KeyValueInt();
    if (!edDataMediaParto->Date().IsEmpty())
        Registro.data_media_parto = edDataMediaParto->Date();
    if (!edDataInseminacao->Date().IsEmpty())
        Protocolo.data_inseminacao = edDataInseminacao->Date();
    if (edHoraInseminacao->IsValid())
        Protocolo.hora_inseminacao = edHoraInseminacao->Time();
    pcProtocolo->LerProtocolo(Protocolo);
    Registro.dias_lib_touro = inteiro(edDiasLibTouro);
    Registro.protocolo = Protocolo;
}

void TfrmLotesIatfCadastro::CarregarRegistro()
{
    {
        TLoteIatf lote;
        Registro = lote.Carregar(IdLote);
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
    mostrarSePositivo(edDiasLibTouro, Registro.dias_lib_touro);
    edNomeLote->setText(Registro.nome_lote);
    if (Protocolo.data_inseminacao.Value > 0)
        edDataInseminacao->SetDate(Protocolo.data_inseminacao);
    if (Protocolo.hora_inseminacao.Value > 0)
        edHoraInseminacao->SetTime(Protocolo.hora_inseminacao);
    pcProtocolo->MostrarProtocolo(Protocolo);
}

void TfrmLotesIatfCadastro::btnAtualizarProtocoloClick()
{
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edDataInseminacao,
                                   QStringLiteral("Confirma atualizar o protocolo do lote?"));
}
