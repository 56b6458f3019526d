/*
 * A dialog that records one animal as discarded or refused in a round. Phase and number are shown
 * read-only and filled on show from FaseAtual and NumeroAtual. The user picks the type, reason and
 * observation, and Gravar receives a type code, the reason key and the trimmed observation. A
 * failed save shows the error and keeps the dialog open, while a successful one closes it with
 * mrOk. The reasons list is opened on show and closed both on close and in the destructor.
 */
#include "rounds/DescarteRodadaCadastro.h"

#include "core/DataModuleCombos.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDescarteRodadaCadastro::TfrmDescarteRodadaCadastro(const TTipoJanelaDescarte &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeJanela));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFase = CriarControle<QComboBox>(this, tipo.nomeFase);
    // Only the phase captions go into the combo; FormShow maps the phase code to its index through
    // tipo.fases.
    for (const auto &[codigo, item] : tipo.fases)
        cbFase->addItem(QLatin1String(item));
    cbFase->setEnabled(false);
    cbFase->setFocusPolicy(Qt::NoFocus);
    edNumero = CriarControle<UpperEdit>(this, tipo.nomeNumero);
    edNumero->setReadOnly(true);
    edNumero->setAlignment(Qt::AlignCenter);
    cbTipo = CriarControle<QComboBox>(this, "cbTipo");
    cbTipo->addItems({QStringLiteral("1 - Descarte"), QStringLiteral("2 - Refugo")});
    // Starts with no type picked, which btnGravarClick passes on as type 0.
    cbTipo->setCurrentIndex(-1);
    cbMotivos = CriarLookup(this, "cbMotivos", tipo.motivos(), QStringLiteral("motivo_descarte"));
    cbMotivos->SetEmptyText(QStringLiteral("Não Informado"));
    edObservacao = CriarControle<QLineEdit>(this, "edObservacao");
    // Limited to 60 characters, the size of obs_descarte; the save trims the text and cuts it to
    // 60 again.
    edObservacao->setMaxLength(60);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Fase:"), cbFase);
    campos->addRow(QString::fromUtf8(tipo.rotuloNumero), edNumero);
    campos->addRow(QStringLiteral("Tipo:"), cbTipo);
    campos->addRow(QStringLiteral("Motivo:"), cbMotivos);
    campos->addRow(QStringLiteral("Observação:"), edObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setMinimumWidth(420);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmDescarteRodadaCadastro::~TfrmDescarteRodadaCadastro()
{
    // A window destroyed without closing still gives its list back.
    if (dmCombos)
        m_tipo.motivos()->Close(this);
}

void TfrmDescarteRodadaCadastro::FormShow()
{
    // Open and Close both pass this window, pairing the open here with the close on close or
    // destruction.
    m_tipo.motivos()->Open(this);
    m_tipo.motivos()->SetFiltered(false);
    edNumero->setText(NumeroAtual());
    // The last phase whose code matches FaseAtual wins; with no match the index stays -1 and the
    // combo is left blank.
    int indice = -1;
    for (int i = 0; i < m_tipo.fases.size(); ++i)
        if (m_tipo.fases.at(i).first == FaseAtual())
            indice = i;
    cbFase->setCurrentIndex(indice);
    cbTipo->setFocus();
}

void TfrmDescarteRodadaCadastro::FormClose() { m_tipo.motivos()->Close(this); }

void TfrmDescarteRodadaCadastro::btnGravarClick()
{
    // Index 0 gives 1 (discard), index 1 gives 2 (refuse), and no choice gives 0.
    const qint32 tipo = cbTipo->currentIndex() >= 0 ? cbTipo->currentIndex() + 1 : 0;
    try {
        Gravar(tipo, cbMotivos->KeyValueInt(), edObservacao->text().trimmed().left(60));
    } catch (const Exception &e) {
        // The error is shown and the method returns, so the dialog stays open for another try.
        Dialogs::MessageDlg(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Dialogs::MessageDlg(QStringLiteral("Registro gravado com sucesso."), QStringLiteral("Sucesso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    // mrOk is set only after Gravar returns without an exception.
    SetModalResult(mrOk);
}

void TfrmDescarteRodadaCadastro::btnCancelarClick() { SetModalResult(mrCancel); }
