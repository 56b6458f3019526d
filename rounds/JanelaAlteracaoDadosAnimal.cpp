/*
 * Dialog that corrects the number, chip, breed and calving category of one animal. The subclass
 * hands in the identification with DefinirIdentificacao before showing. FormShow then fills the
 * boxes from it and wires the chip reader. btnGravarClick reads the boxes back through LerCampos
 * and passes the result to the subclass's GravarIdentificacao. A failed save puts the
 * identification back as it was before the attempt.
 */
#include "rounds/JanelaAlteracaoDadosAnimal.h"

#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Longest text the number and chip boxes accept.
const int kMaxNumero = 20;

void cinza(QWidget *w, bool sim)
{
    // Starts from the application's palette for the widget, so passing false restores the default
    // base colour after an earlier true.
    QPalette p = QApplication::palette(w);
    if (sim)
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    w->setPalette(p);
}
} // namespace

TfrmAlteracaoDadosAnimal::TfrmAlteracaoDadosAnimal(const TTipoAlteracaoDados &tipo, QWidget *parent)
    : Form(parent), Leitor(TLeitorBastao::GetInstance())
{
    setWindowTitle(QStringLiteral("Alteração de Dados do Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The chip box starts read-only, unfocusable and shaded. FormShow opens it to typing only for
    // a USB reader.
    edNumeroChip = CriarControle<UpperEdit>(this, "edNumeroChip");
    edNumeroChip->setMaxLength(kMaxNumero);
    edNumeroChip->setAlignment(Qt::AlignCenter);
    edNumeroChip->setReadOnly(true);
    edNumeroChip->setFocusPolicy(Qt::NoFocus);
    cinza(edNumeroChip, true);
    edNumero = CriarControle<UpperEdit>(this, tipo.nomeCaixaNumero);
    edNumero->setMaxLength(kMaxNumero);
    edNumero->setAlignment(Qt::AlignCenter);
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *campos = new QFormLayout;
    const QString rotuloNumero = QString::fromUtf8(tipo.rotuloNumero);
    // The chip box was created before the number box, so Qt's default tab order already suits the
    // chip-first layout. With the number first, the order is set explicitly to number, chip,
    // breed.
    if (tipo.chipPrimeiro) {
        campos->addRow(QStringLiteral("Nº Chip:"), edNumeroChip);
        campos->addRow(rotuloNumero, edNumero);
    } else {
        campos->addRow(rotuloNumero, edNumero);
        campos->addRow(QStringLiteral("Nº Chip:"), edNumeroChip);
        setTabOrder(edNumero, edNumeroChip);
        setTabOrder(edNumeroChip, cbRacas);
    }
    campos->addRow(QStringLiteral("Raça:"), cbRacas);
    campos->addRow(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setMinimumWidth(400);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmAlteracaoDadosAnimal::~TfrmAlteracaoDadosAnimal()
{
    // A reader still aimed at the chip box is detached so that it does not write into a destroyed
    // widget.
    if (Leitor && Leitor->Target() == edNumeroChip)
        Leitor->ClearTarget();
    // Releases this window's hold on the shared lists, but only while the combos module still
    // exists.
    if (dmCombos) {
        dmCombos->tbComboRacas->Close(this);
        dmCombos->tbComboCategoriasParto->Close(this);
    }
}

void TfrmAlteracaoDadosAnimal::FormShow()
{
    // Counted per window: lists the opener holds stay open for it.
    dmCombos->tbComboRacas->Open(this);
    dmCombos->tbComboCategoriasParto->Open(this);
    // The lists are shown unfiltered, so any stored breed or category key can be selected.
    dmCombos->tbComboRacas->SetFiltered(false);
    dmCombos->tbComboCategoriasParto->SetFiltered(false);
    edNumero->setText(m_id.numero_animal);
    edNumeroChip->setText(m_id.numero_chip);
    cbRacas->SetKeyValue(qint64(m_id.id_raca));
    cbCategoriasParto->SetKeyValue(qint64(m_id.id_categoria_partos));
    edNumero->setFocus();
    // A USB reader makes the chip box editable, normally coloured and focused. A connected serial
    // reader writes into it instead. With neither, the chip box stays read-only.
    if (Leitor->TipoLeitor == tpUsb) {
        edNumeroChip->setReadOnly(false);
        edNumeroChip->setFocusPolicy(Qt::StrongFocus);
        cinza(edNumeroChip, false);
        edNumeroChip->setFocus();
    } else if (Leitor->TipoLeitor == tpSerial && Leitor->Conectado) {
        Leitor->SetTarget(edNumeroChip);
    }
}

void TfrmAlteracaoDadosAnimal::FormClose()
{
    dmCombos->tbComboRacas->SetFiltered(false);
    dmCombos->tbComboCategoriasParto->SetFiltered(false);
    dmCombos->tbComboRacas->Close(this);
    dmCombos->tbComboCategoriasParto->Close(this);
}

void TfrmAlteracaoDadosAnimal::LerCampos()
{
    m_id.numero_chip = TextoDaCaixa(edNumeroChip, m_id.numero_chip);
    m_id.numero_animal = TextoDaCaixa(edNumero, m_id.numero_animal);
    // What the boxes show, a cleared one too: the rules then ask for the breed and the
    // category rather than keeping the old one behind "Não Informado".
    m_id.id_raca = cbRacas->KeyValueInt();
    m_id.id_categoria_partos = cbCategoriasParto->KeyValueInt();
}

void TfrmAlteracaoDadosAnimal::btnGravarClick()
{
    // Clearing the focus first makes any box being edited lose focus before the values are read.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma alterar os dados do animal?")))
        return;
    // Kept so that a failed save leaves Identificacao() as it was before the attempt.
    const TIdentificacaoAnimal antes = m_id;
    LerCampos();
    try {
        GravarIdentificacao(m_id);
    } catch (const Exception &e) {
        m_id = antes;
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    // OK is set only after GravarIdentificacao returns without raising.
    SetModalResult(mrOk);
}

QString TfrmAlteracaoDadosAnimal::NomeRacaEscolhida() const { return cbRacas->DisplayValue(); }

void TfrmAlteracaoDadosAnimal::btnCancelarClick() { SetModalResult(mrCancel); }
