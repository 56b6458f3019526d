/*
 * Asks for a farm and a date range and writes the daily IATF report for them. Export first asks
 * for confirmation, then gathers every missing field into one message and stops if there is any.
 * Otherwise ExportarComDialogo supplies the file type and the folder, and a TRelatorioDiarioIatf
 * built from the three values writes the files. The farm list is opened on show and closed on
 * close, with this window as its owner.
 */
#include "reports/DiarioIatf.h"

#include "core/DataModuleCombos.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"
#include "reports/RelatorioDiarioIatf.h"
#include "reports/RelatorioLote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A date box with its date centred.
DateEdit *caixaData(QWidget *parent, const char *name)
{
    auto *ed = CriarControle<DateEdit>(parent, name);
    ed->setAlignment(Qt::AlignCenter);
    return ed;
}
} // namespace

TfrmDiarioIatf::TfrmDiarioIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDiarioIatf"));
    setWindowTitle(QStringLiteral("IATF/DG Diário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The combo shows nome_fazenda and keys on id_fazenda, which btnExportarClick reads.
    cbFazendas = CriarLookup(this, "cbFazendas", dmCombos->tbComboFazendasIatf, QStringLiteral("nome_fazenda"),
                             QStringLiteral("id_fazenda"));
    edDataInicial = caixaData(this, "edDataInicial");
    edDataFinal = caixaData(this, "edDataFinal");
    btnExportar = CriarBotao(this, "btnExportar", QStringLiteral("Exportar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Fazenda:"), cbFazendas);
    auto *datas = new QHBoxLayout;
    auto *inicial = new QFormLayout;
    inicial->addRow(QStringLiteral("Data Inicial:"), edDataInicial);
    auto *final = new QFormLayout;
    final->addRow(QStringLiteral("Data Final:"), edDataFinal);
    datas->addLayout(inicial);
    datas->addLayout(final);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(datas);
    lay->addStretch(1);
    lay->addLayout(botoes);
    setFixedSize(529, 179);

    ConnectGuarded(btnExportar, &QPushButton::clicked, this, [this](bool) { btnExportarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

TfrmDiarioIatf::~TfrmDiarioIatf() = default;

void TfrmDiarioIatf::FormShow()
{
    // Counted per window, so the control centre's own use of the list is untouched.
    dmCombos->tbComboFazendasIatf->Open(this);
    cbFazendas->setFocus();
}

// The list is closed with the same owner it was opened with, so the use taken in FormShow is given
// back.
void TfrmDiarioIatf::FormClose() { dmCombos->tbComboFazendasIatf->Close(this); }

void TfrmDiarioIatf::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmDiarioIatf::btnExportarClick()
{
    // A farm key that reads as 0 or less counts as no farm chosen.
    const qint32 idFazenda = cbFazendas->KeyValue().toInt();
    const TDateTime dataInicial = edDataInicial->Date();
    const TDateTime dataFinal = edDataFinal->Date();

    // The confirmation comes before the checks, so a missing field is reported only after the user
    // agrees.
    if (!Dialogs::Confirm(QStringLiteral("Confirma gerar o Iatf/Dg diário da fazenda?")))
        return;
    QString erros;
    // Each failed rule adds one line ended by '\r'. With no farm and no final date, the message
    // has two lines.
    auto regra = [&erros](bool falhou, const char *linha) {
        if (falhou)
            erros += QString::fromUtf8(linha) + u'\r';
    };
    regra(idFazenda <= 0, "* É necessário informar a fazenda.");
    regra(dataInicial.IsEmpty(), "* É necessário informar a data inicial.");
    regra(dataFinal.IsEmpty(), "* É necessário informar a data final.");
    if (!erros.isEmpty()) {
        Dialogs::Error(erros);
        return;
    }

    // The lambda captures by reference and runs inside ExportarComDialogo with the options chosen
    // there. Whatever Executar returns is added to gravados.
    ExportarComDialogo(this, QStringLiteral("Dados exportados com sucesso."),
                       [&](const TOpcoesExportacao &opcoes, QStringList &gravados) {
                           TRelatorioDiarioIatf relatorio;
                           relatorio.IdFazenda = idFazenda;
                           relatorio.DataInicial = dataInicial;
                           relatorio.DataFinal = dataFinal;
                           relatorio.TipoArquivo = opcoes.TipoArquivo;
                           relatorio.Pasta = opcoes.Pasta;
                           gravados << relatorio.Executar();
                       });
}
