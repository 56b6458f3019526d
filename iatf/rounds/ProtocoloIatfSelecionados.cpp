/*
 * Builds and runs the dialog that applies one IATF protocol to the ticked animals in IdsAnimais.
 * FormShow opens the six combo datasets, loads the lot's stored protocol as a starting point and
 * shows it; Gravar asks for confirmation, rebuilds the record from the controls and has
 * TUpdateProtocoloAnimaisIatf write it to each animal, closing with OK only on success. The
 * datasets are closed both when the window closes and when it is destroyed.
 */
#include "iatf/rounds/ProtocoloIatfSelecionados.h"

#include "core/DataModuleCombos.h"
#include "iatf/lots/ProtocoloPadrao.h"
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"
#include "platform/BusyWindow.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmProtocoloIatfSelecionados::TfrmProtocoloIatfSelecionados(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmProtocoloIatfSelecionados"));
    setWindowTitle(QStringLiteral("Alterar Protocolo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edDataInseminacao = CriarControle<DateEdit>(this, "edDataInseminacao");
    edHoraInseminacao = CriarControle<TimeEdit>(this, "edHoraInseminacao");
    gbProtocolo = CriarControle<QGroupBox>(this, "gbProtocolo", QStringLiteral("Protocolo Padrão:"));
    cbProtocolosPadrao = CriarLookup(gbProtocolo, "cbProtocolosPadrao", dmCombos->tbComboProtocolosPadraoIatf,
                                     QStringLiteral("nome_protocolo"));
    btnAtualizarProtocolo = CriarBotao(gbProtocolo, "btnAtualizarProtocolo", QStringLiteral("Atualizar"));
    {
        auto *g = new QHBoxLayout(gbProtocolo);
        g->addWidget(cbProtocolosPadrao, 1);
        g->addWidget(btnAtualizarProtocolo);
    }
    pcProtocolo = new TPaginasProtocoloIatf(this);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *inseminacao = new QFormLayout;
    inseminacao->addRow(QStringLiteral("Data Inseminação:"), edDataInseminacao);
    inseminacao->addRow(QStringLiteral("Hora Inseminação:"), edHoraInseminacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(inseminacao);
    lay->addWidget(gbProtocolo);
    lay->addWidget(pcProtocolo);
    lay->addLayout(botoes);
    resize(640, 480);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
    ConnectGuarded(btnAtualizarProtocolo, &QPushButton::clicked, this,
                   [this](auto &&...) { btnAtualizarProtocoloClick(); });
}

TfrmProtocoloIatfSelecionados::~TfrmProtocoloIatfSelecionados()
{
    // A window destroyed without closing still gives its lists back.
    fecharListas();
}

// One list feeds both the opening loop in FormShow and fecharListas, so every dataset added here
// is opened and closed in pairs.
QList<SqlDataSet *> TfrmProtocoloIatfSelecionados::listas() const
{
    return {dmCombos->tbComboProtocolosPadraoIatf, dmCombos->tbComboProdutosImplante,
            dmCombos->tbComboProdutosEstrogenio,   dmCombos->tbComboProdutosLuteolise,
            dmCombos->tbComboProdutosFolicular,    dmCombos->tbComboProdutosOvulatorio};
}

void TfrmProtocoloIatfSelecionados::fecharListas()
{
    // Without the data module there is nothing to close, and listas() would dereference a null
    // dmCombos.
    if (!dmCombos)
        return;
    for (SqlDataSet *l : listas())
        l->Close(this);
}

// Round protocols load from IdLote; the generic one loads from the member lot of the first ticked
// animal, or 0 when no animal is ticked or none has a tb_iatf_generico row.
qint32 TfrmProtocoloIatfSelecionados::LoteDoProtocolo()
{
    if (TipoProtocolo != ProtocoloIatfGenerico)
        return IdLote;
    // The generic protocols are kept per member lot, while the generic work form
    // passes the merged lot: the ticked animals' row names their member lot.
    if (IdsAnimais.isEmpty())
        return 0;
    TZeosQuery q;
    // The id comes from an integer list and goes into the SQL text unquoted; only the first id is
    // looked up, e.g. ids {17, 23} read animal 17's lot.
    q.SQL = QStringLiteral("SELECT id_lote FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;")
                .arg(IdsAnimais.first());
    q.Open();
    const qint32 lote = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("id_lote")).AsInteger();
    q.Close();
    return lote;
}

void TfrmProtocoloIatfSelecionados::FormShow()
{
    // The lookup datasets are opened before anything reads them, the standard protocol combo
    // included.
    for (SqlDataSet *l : listas())
        l->Open(this);
    cbProtocolosPadrao->setFocus();
    pcProtocolo->setCurrentIndex(0);
    {
        TProtocoloIatf protocolo;
        protocolo.TipoProtocolo = TipoProtocolo;
        const qint32 lote = LoteDoProtocolo();
        // With lot 0 the window starts from the empty protocol instead of querying.
        Registro = lote != 0 ? protocolo.Carregar(lote) : ProtocoloIatfVazio;
    }
    // A zero date or time counts as unset and leaves the editor as it was.
    if (Registro.data_inseminacao.Value > 0)
        edDataInseminacao->SetDate(Registro.data_inseminacao);
    if (Registro.hora_inseminacao.Value > 0)
        edHoraInseminacao->SetTime(Registro.hora_inseminacao);
    pcProtocolo->MostrarProtocolo(Registro);
}

void TfrmProtocoloIatfSelecionados::FormClose() { fecharListas(); }

void TfrmProtocoloIatfSelecionados::btnAtualizarProtocoloClick()
{
    pcProtocolo->AtualizarDoPadrao(cbProtocolosPadrao->KeyValueInt(), edDataInseminacao,
                                   QStringLiteral("Confirma atualizar os dados do protocolo?"));
}

void TfrmProtocoloIatfSelecionados::btnGravarClick()
{
    // Declining the question leaves the window open and writes nothing.
    if (!Dialogs::Confirm(QStringLiteral("Confirma alterar o protocolo dos animais selecionados?")))
        return;
    // Built from the empty protocol with id_lote = IdLote, even for the generic round, where the
    // load used the member lot.
    Registro = ProtocoloIatfVazio;
    Registro.id_lote = IdLote;
    if (!edDataInseminacao->Date().IsEmpty())
        Registro.data_inseminacao = edDataInseminacao->Date();
    if (edHoraInseminacao->IsValid())
        Registro.hora_inseminacao = edHoraInseminacao->Time();
    pcProtocolo->LerProtocolo(Registro);
    try {
        // No second click or key reaches the window while the animals are written.
        TBusyWindow ocupada(this);
        TUpdateProtocoloAnimaisIatf update;
        update.TipoProtocolo = TipoProtocolo;
        update.Protocolo = Registro;
        update.IdsAnimais = IdsAnimais;
        update.Executar();
    } catch (const Exception &e) {
        // The window stays open with the user's input, so the save can be tried again.
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmProtocoloIatfSelecionados::btnCancelarClick() { SetModalResult(mrCancel); }
