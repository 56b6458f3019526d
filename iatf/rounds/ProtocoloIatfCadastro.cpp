/*
 * Builds and runs the dialog that edits one lot's IATF protocol in the table TipoProtocolo
 * selects. CarregarLote only fills the read-only lot boxes; FormShow loads the stored protocol for
 * IdLote and shows its date, time and pages, so IdLote and TipoProtocolo must be set before the
 * window is shown. Atualizar copies a standard protocol into the pages, and Gravar rebuilds the
 * record from the controls, saves it and closes with OK only when the save raises nothing.
 */
#include "iatf/rounds/ProtocoloIatfCadastro.h"

#include "core/DataModuleCombos.h"
#include "iatf/lots/ProtocoloPadrao.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Read-only line edit with an object name, used for the three lot boxes that only display data.
QLineEdit *somenteLeitura(const char *nome, QWidget *parent)
{
    auto *ed = named(new QLineEdit(parent), nome);
    ed->setReadOnly(true);
    return ed;
}
} // namespace

TfrmProtocoloIatfCadastro::TfrmProtocoloIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmProtocoloIatfCadastro"));
    setWindowTitle(QStringLiteral("Protocolo - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    gbDadosLote = named(new QGroupBox(QStringLiteral("Lote:"), this), "gbDadosLote");
    edIdLote = somenteLeitura("edIdLote", gbDadosLote);
    edIdLote->setAlignment(Qt::AlignCenter);
    edNomeLote = somenteLeitura("edNomeLote", gbDadosLote);
    edNomeFazenda = somenteLeitura("edNomeFazenda", gbDadosLote);
    {
        auto *g = new QGridLayout(gbDadosLote);
        g->addWidget(new QLabel(QStringLiteral("ID:"), gbDadosLote), 0, 0);
        g->addWidget(edIdLote, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Lote:"), gbDadosLote), 0, 1);
        g->addWidget(edNomeLote, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Fazenda:"), gbDadosLote), 0, 2);
        g->addWidget(edNomeFazenda, 1, 2);
        // Column 0 (ID) has no stretch, so spare width goes to the lot and farm names in equal
        // shares.
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 2);
    }
    edDataInseminacao = named(new DateEdit(this), "edDataInseminacao");
    edHoraInseminacao = named(new TimeEdit(this), "edHoraInseminacao");

    gbProtocolo = named(new QGroupBox(QStringLiteral("Protocolo Padrão:"), this), "gbProtocolo");
    cbProtocolosPadrao = named(new DbLookupCombo(gbProtocolo), "cbProtocolosPadrao");
    cbProtocolosPadrao->SetLookup(dmCombos->tbComboProtocolosPadraoIatf, QStringLiteral("id"),
                                  QStringLiteral("nome_protocolo"));
    cbProtocolosPadrao->SetEmptyValue(QStringLiteral("0"));
    cbProtocolosPadrao->setMaxVisibleItems(10);
    btnAtualizarProtocolo = named(new QPushButton(QStringLiteral("Atualizar"), gbProtocolo), "btnAtualizarProtocolo");
    {
        auto *g = new QHBoxLayout(gbProtocolo);
        g->addWidget(cbProtocolosPadrao, 1);
        g->addWidget(btnAtualizarProtocolo);
    }
    pcProtocolo = new TPaginasProtocoloIatf(this);

    btnGravar = named(new QPushButton(QStringLiteral("Gravar"), this), "btnGravar");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    // None of the three buttons is auto-default, so pressing Enter in a field does not trigger
    // them.
    for (QPushButton *b : {btnAtualizarProtocolo, btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *inseminacao = new QFormLayout;
    inseminacao->addRow(QStringLiteral("Data Inseminação:"), edDataInseminacao);
    inseminacao->addRow(QStringLiteral("Hora Inseminação:"), edHoraInseminacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addLayout(inseminacao);
    lay->addWidget(gbProtocolo);
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    resize(640, 520);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this, [this](bool) { btnAtualizarProtocoloClick(); });
}

// Only displays the lot's id, name and farm; IdLote, which the load and the save use, is set
// separately by the opener.
void TfrmProtocoloIatfCadastro::CarregarLote(const TFields &DadosLote)
{
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
}

// Focus goes to the standard protocol combo and the pages return to the first one before the
// stored record is loaded.
void TfrmProtocoloIatfCadastro::FormShow()
{
    cbProtocolosPadrao->setFocus();
    pcProtocolo->setCurrentIndex(0);
    CarregarRegistro();
}

void TfrmProtocoloIatfCadastro::CarregarRegistro()
{
    {
        // The loader lives only in this block, and its TipoProtocolo must be set before Carregar.
        TProtocoloIatf protocolo;
        protocolo.TipoProtocolo = TipoProtocolo;
        Registro = protocolo.Carregar(IdLote);
    }
    // A zero date or time counts as unset: the editor then keeps what it showed, e.g. Value 0
    // leaves the date box unchanged.
    if (Registro.data_inseminacao.Value > 0)
        edDataInseminacao->SetDate(Registro.data_inseminacao);
    if (Registro.hora_inseminacao.Value > 0)
        edHoraInseminacao->SetTime(Registro.hora_inseminacao);
    pcProtocolo->MostrarProtocolo(Registro);
}

void TfrmProtocoloIatfCadastro::btnAtualizarProtocoloClick()
{
    // Passes the chosen standard protocol key and the date box to the pages, with the confirmation
    // text to show before overwriting.
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edDataInseminacao,
                                   QStringLiteral("Confirma atualizar o protocolo do lote?"));
}

void TfrmProtocoloIatfCadastro::btnGravarClick()
{
    // The record starts from the empty protocol, not from what was loaded, so any field the window
    // does not read is saved with its empty value.
    Registro = ProtocoloIatfVazio;
    Registro.id_lote = IdLote;
    // An empty date or an invalid time leaves the empty protocol's value in place.
    if (!edDataInseminacao->Date().IsEmpty())
        Registro.data_inseminacao = edDataInseminacao->Date();
    if (edHoraInseminacao->IsValid())
        Registro.hora_inseminacao = edHoraInseminacao->Time();
    pcProtocolo->LerProtocolo(Registro);
    try {
        TProtocoloIatf protocolo;
        protocolo.TipoProtocolo = TipoProtocolo;
        protocolo.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmProtocoloIatfCadastro::btnCancelarClick() { SetModalResult(mrCancel); }
