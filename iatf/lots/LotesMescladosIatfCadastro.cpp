/*
 * Builds the merged IATF lot dialog in code: a name box, a two-choice operation group, and Gravar
 * and Cancelar buttons. Gravar asks for confirmation, then fills a merged-lot record from the
 * name, the chosen operation, the current time, the farm and season ids, and the lots in Lotes. It
 * inserts the record through TLoteMescladoIatf and closes the dialog with mrOk; Cancelar closes it
 * with mrCancel.
 */
#include "iatf/lots/LotesMescladosIatfCadastro.h"

#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmLotesMescladosIatfCadastro::TfrmLotesMescladosIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLotesMescladosIatfCadastro"));
    setWindowTitle(QStringLiteral("Lote Mesclado - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edNomeLote = CriarControle<UpperEdit>(this, "edNomeLote");
    edNomeLote->setMaxLength(TRecordLoteMescladoIatf::MaxNomeLote);
    rgTipoOperacao = CriarControle<RadioGroup>(
        this, "rgTipoOperacao", QStringLiteral("Operação:"),
        QStringList{QStringLiteral("1 - Diagnóstico"), QStringLiteral("2 - Iatf")}, 2);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Descrição do Lote Mesclado:"), this));
    lay->addWidget(edNomeLote);
    lay->addWidget(rgTipoOperacao);
    lay->addLayout(botoes);
    resize(460, 200);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmLotesMescladosIatfCadastro::btnGravarClick()
{
    // Declining returns with the dialog still open and nothing written.
    if (!Dialogs::Confirm(QStringLiteral("Confirma criar o lote mesclado?")))
        return;
    TRecordLoteMescladoIatf registro = LoteMescladoIatfVazio;
    registro.QtdLotes = qint32(Lotes.size());
    registro.IdFazenda = IdFazenda;
    registro.IdEstacaoMonta = IdEstacaoMonta;
    // Trimming and then cutting to MaxNomeLote keeps the stored name within the same limit the
    // edit box enforces.
    registro.NomeLote = edNomeLote->text().trimmed().left(TRecordLoteMescladoIatf::MaxNomeLote);
    registro.DataRegistro = Clock::NowDT();
    // The stored operation is one-based: the first item, 1 - Diagnóstico, gives 1, and the second,
    // 2 - Iatf, gives 2.
    registro.TipoOperacao = rgTipoOperacao->ItemIndex() + 1;
    {
        TLoteMescladoIatf lote;
        lote.Lotes = Lotes;
        lote.Inserir(registro);
    }
    SetModalResult(mrOk);
}

void TfrmLotesMescladosIatfCadastro::btnCancelarClick() { SetModalResult(mrCancel); }
