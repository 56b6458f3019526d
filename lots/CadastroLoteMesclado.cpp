/*
 * Runs the merged-lot register window. The constructor builds a name box, a two-item operation
 * group and the save and cancel buttons from the kind's labels. FormShow fills the name when Modo
 * is 1. Saving turns the controls and the opener's fields into one record, which TLoteMesclado
 * then inserts or renames. An exception from the save is shown and the window stays open; only a
 * save that returns closes the window with mrOk.
 */
#include "lots/CadastroLoteMesclado.h"

#include "platform/Clock.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmLotesMescladosCadastro::TfrmLotesMescladosCadastro(const TipoMesclado &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    // The kind's label goes into the object name, so each kind's window gets its own name: a label
    // X gives frmLotesMescladosXCadastro.
    setObjectName(QStringLiteral("frmLotesMesclados%1Cadastro").arg(QLatin1String(tipo.lote->rotulo)));
    setWindowTitle(QStringLiteral("Lote Mesclado - ") + QLatin1String(tipo.lote->rodada));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edNomeLote = CriarControle<UpperEdit>(this, "edNomeLote");
    edNomeLote->setMaxLength(TRecordLoteMesclado::MaxNomeLote);
    rgTipoOperacao = CriarControle<RadioGroup>(
        this, "rgTipoOperacao", QStringLiteral("Operação:"),
        QStringList{QStringLiteral("1 - Diagnóstico"), QStringLiteral("2 - ") + QLatin1String(tipo.lote->rotulo)}, 2);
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

void TfrmLotesMescladosCadastro::FormShow()
{
    // Only a rename loads a stored lot. In mode 0 the opener's IdFazenda, IdEstacaoMonta and Lotes
    // stand as set.
    if (Modo != 1)
        return;
    // The type group is left unchosen: only the name is written.
    const TRecordLoteMesclado r = TLoteMesclado(m_tipo).Carregar(IdLote);
    // Farm and season come from the stored row so that the rename passes Validar, which refuses a
    // zero for either.
    IdFazenda = r.IdFazenda;
    IdEstacaoMonta = r.IdEstacaoMonta;
    edNomeLote->setText(r.NomeLote);
}

TRecordLoteMesclado TfrmLotesMescladosCadastro::PreencherRegistro() const
{
    TRecordLoteMesclado registro = LoteMescladoVazio;
    // A rename sends the stored id. A new lot sends the number of ticked lots as its count, and
    // Inserir later replaces that count with one taken from the links it actually made.
    if (Modo == 1)
        registro.Id = IdLote;
    else
        registro.QtdLotes = qint32(Lotes.size());
    registro.IdFazenda = IdFazenda;
    registro.IdEstacaoMonta = IdEstacaoMonta;
    registro.NomeLote = edNomeLote->text().trimmed();
    registro.DataRegistro = Clock::NowDT();
    // The item index plus 1: the first item gives 1 and the second gives 2, the only two codes
    // Validar accepts.
    registro.TipoOperacao = rgTipoOperacao->ItemIndex() + 1;
    return registro;
}

void TfrmLotesMescladosCadastro::btnGravarClick()
{
    if (Modo == 0)
        InserirLoteMesclado();
    else if (Modo == 1)
        AlterarLoteMesclado();
}

void TfrmLotesMescladosCadastro::InserirLoteMesclado()
{
    // Only creation asks for confirmation; a rename in AlterarLoteMesclado saves at once.
    if (!Dialogs::Confirm(QStringLiteral("Confirma criar o lote mesclado?")))
        return;
    try {
        TLoteMesclado lote(m_tipo);
        lote.Lotes = Lotes;
        lote.Inserir(PreencherRegistro());
    } catch (const Exception &e) {
        // The kind's prefix goes before the raised message. Returning here leaves the modal result
        // unset, so the user can correct the entry and save again.
        Dialogs::Error(QString::fromUtf8(m_tipo.prefixoErroInsercao) + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmLotesMescladosCadastro::AlterarLoteMesclado()
{
    try {
        TLoteMesclado(m_tipo).Alterar(PreencherRegistro());
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmLotesMescladosCadastro::btnCancelarClick() { SetModalResult(mrCancel); }
