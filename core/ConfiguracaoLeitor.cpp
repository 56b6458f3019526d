/*
 * Edits the stick reader's settings, which live in the shared TLeitorBastao instance. Creating the
 * window loads those settings and sends readings into MemoChip, and FormShow puts the stored
 * values on screen. Choosing the serial type enables the port controls. Configurar and Ativar act
 * on the port at once, and the LED follows Conectado after each. Gravar copies the choices into
 * the reader and saves them, while Cancelar closes the port unless a serial type is chosen and not
 * connected. Both buttons, and the destructor, detach the memo.
 */
#include "core/ConfiguracaoLeitor.h"

#include "core/LeitorBastao.h"
#include "platform/EscolhaCodigo.h"
#include "platform/LedIndicator.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TfrmConfiguracaoLeitor::TfrmConfiguracaoLeitor(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConfiguracaoLeitor"));
    setWindowTitle(QStringLiteral("Configuração do Leitor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    rgTipoLeitor = new RadioGroup(QStringLiteral("Tipo do Leitor:"),
                                  {QStringLiteral("0 - Nenhum"), QStringLiteral("1 - Leitor (via USB/Teclado)"),
                                   QStringLiteral("2 - Leitor (via Porta Serial)")},
                                  1, this);
    rgTipoLeitor->setObjectName(QStringLiteral("rgTipoLeitor"));
    // The settings file holds the type's identifier; its number names it too.
    rgTipoLeitor->setCodes({TLeitorBastao::TipoLeitorIdent(tpNenhum), TLeitorBastao::TipoLeitorIdent(tpUsb),
                            TLeitorBastao::TipoLeitorIdent(tpSerial)});
    // Item i gets the alias "i", matching the number that starts its caption.
    for (int i = 0; i < 3; ++i)
        rgTipoLeitor->setAlias(i, QString::number(i));

    gbLeitorSerial = new QGroupBox(QStringLiteral("Leitor Serial:"), this);
    gbLeitorSerial->setObjectName(QStringLiteral("gbLeitorSerial"));
    btnConfigLeitor = new QPushButton(QStringLiteral("Configurar"), gbLeitorSerial);
    btnConfigLeitor->setObjectName(QStringLiteral("btnConfigLeitor"));
    btnAtivarLeitor = new QPushButton(QStringLiteral("Ativar"), gbLeitorSerial);
    btnAtivarLeitor->setObjectName(QStringLiteral("btnAtivarLeitor"));
    ledLeitorSerial = new LedIndicator(gbLeitorSerial);
    ledLeitorSerial->setObjectName(QStringLiteral("ledLeitorSerial"));
    auto *serialLay = new QHBoxLayout(gbLeitorSerial);
    serialLay->addWidget(btnConfigLeitor);
    serialLay->addWidget(btnAtivarLeitor);
    serialLay->addWidget(ledLeitorSerial);

    rgRemoverEspacos = new RadioGroup(QStringLiteral("Remover Espaços em Branco (Serial):"),
                                      {QStringLiteral("Sim"), QStringLiteral("Não")}, 2, this);
    rgRemoverEspacos->setObjectName(QStringLiteral("rgRemoverEspacos"));
    // "Sim" stores 1 and "Não" stores 0 in RemoveBlankSpace.
    rgRemoverEspacos->setCodes({1, 0});
    rgTipoLeitura = new RadioGroup(QStringLiteral("Tipo da Leitura:"),
                                   {QStringLiteral("TXT Puro"), QStringLiteral("HDX/FDX")}, 2, this);
    rgTipoLeitura->setObjectName(QStringLiteral("rgTipoLeitura"));
    chkOpenConfguracoes = new QCheckBox(QStringLiteral("Abrir configurações ao acessar o sistema"), this);
    chkOpenConfguracoes->setObjectName(QStringLiteral("chkOpenConfguracoes"));
    MemoChip = new QPlainTextEdit(this);
    MemoChip->setObjectName(QStringLiteral("MemoChip"));
    MemoChip->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MemoChip->setFocusPolicy(Qt::ClickFocus);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfigLeitor, btnAtivarLeitor, btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(rgTipoLeitor);
    lay->addWidget(gbLeitorSerial);
    lay->addWidget(rgRemoverEspacos);
    lay->addWidget(rgTipoLeitura);
    lay->addWidget(chkOpenConfguracoes);
    lay->addWidget(MemoChip, 1);
    lay->addLayout(buttons);
    resize(420, 480);

    ConnectGuarded(rgTipoLeitor, &RadioGroup::SelectionChanged, this, [this](auto &&...) { rgTipoLeitorSelectionChanged(); });
    ConnectGuarded(rgRemoverEspacos, &RadioGroup::SelectionChanged, this, [this](auto &&...) { rgRemoverEspacosSelectionChanged(); });
    ConnectGuarded(btnConfigLeitor, &QPushButton::clicked, this, [this](auto &&...) { btnConfigLeitorClick(); });
    ConnectGuarded(btnAtivarLeitor, &QPushButton::clicked, this, [this](auto &&...) { btnAtivarLeitorClick(); });
    connect(MemoChip, &QPlainTextEdit::textChanged, this, [this] { MemoChipChange(); });
    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });

    // FormCreate: loading the settings closes the port until "Ativar" is pressed again.
    FLeitor = TLeitorBastao::GetInstance();
    FLeitor->LoadSettings();
    FLeitor->SetTarget(MemoChip);
}

TfrmConfiguracaoLeitor::~TfrmConfiguracaoLeitor()
{
    // No reading may reach the memo of a closed window.
    if (FLeitor && FLeitor == TLeitorBastao::GetInstance())
        FLeitor->ClearTarget();
    FLeitor = nullptr;
}

void TfrmConfiguracaoLeitor::FormShow()
{
    // A value the file holds that no choice names shows as itself and is saved again
    // until the user chooses another.
    rgTipoLeitor->ShowCode(FLeitor->TipoLeitorCodigo());
    // Called directly so the serial controls match the shown type each time the window opens.
    rgTipoLeitorSelectionChanged();
    rgRemoverEspacos->ShowCode(FLeitor->RemoveBlankSpace);
    // The reading type always starts at "TXT Puro", and btnGravarClick never stores it.
    rgTipoLeitura->setItemIndex(0);
    EscolhaCodigo::MostrarCodigo(chkOpenConfguracoes, FLeitor->ShowOnStart);
    ledLeitorSerial->setStatus(FLeitor->Conectado);
}

void TfrmConfiguracaoLeitor::rgTipoLeitorSelectionChanged()
{
    // Index 2 is the serial choice. Any other index, including -1 when the shown value names no
    // choice, disables the port controls.
    const bool serial = rgTipoLeitor->ItemIndex() == 2;
    gbLeitorSerial->setEnabled(serial);
    rgRemoverEspacos->setEnabled(serial);
}

void TfrmConfiguracaoLeitor::rgRemoverEspacosSelectionChanged()
{
    // The reader follows a choice at once.
    if (rgRemoverEspacos->ItemIndex() >= 0)
        FLeitor->RemoveBlankSpace = rgRemoverEspacos->Code().toInt();
}

void TfrmConfiguracaoLeitor::btnConfigLeitorClick()
{
    // The port is closed before the setup dialog opens, so the new settings take effect only on
    // the next "Ativar". The LED then shows it as off.
    FLeitor->Close();
    FLeitor->ShowSetupDialog(this);
    ledLeitorSerial->setStatus(FLeitor->Conectado);
}

void TfrmConfiguracaoLeitor::btnAtivarLeitorClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor and updates the LED even when Open throws.
    struct Restore
    {
        TfrmConfiguracaoLeitor *f;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            f->ledLeitorSerial->setStatus(f->FLeitor->Conectado);
        }
    } restore{this};
    FLeitor->Open();
}

void TfrmConfiguracaoLeitor::MemoChipChange()
{
    // Scrolls to the end on every change, so the newest reading stays in view.
    MemoChip->verticalScrollBar()->setValue(MemoChip->verticalScrollBar()->maximum());
}

void TfrmConfiguracaoLeitor::btnGravarClick()
{
    // The identifier is stored as text and TipoLeitor is derived from it, so an unnamed value
    // shown as itself is saved back unchanged.
    FLeitor->TipoLeitorGuardado = rgTipoLeitor->Code().toString();
    FLeitor->TipoLeitor = TLeitorBastao::TipoLeitorFromIdent(FLeitor->TipoLeitorGuardado);
    FLeitor->RemoveBlankSpace = rgRemoverEspacos->Code().toInt();
    FLeitor->ShowOnStart = EscolhaCodigo::CodigoEscolhido(chkOpenConfguracoes).toInt();
    FLeitor->SaveSettings();
    // After saving, readings stop reaching the memo, but the port is left in whatever state it
    // was.
    FLeitor->ClearTarget();
    SetModalResult(mrOk);
}

void TfrmConfiguracaoLeitor::btnCancelarClick()
{
    // A serial choice that never connected needs no Close. Every other case closes the port, so a
    // connection opened here does not outlive a cancel.
    if (FLeitor->Conectado || rgTipoLeitor->ItemIndex() != 2)
        FLeitor->Close();
    FLeitor->ClearTarget();
    SetModalResult(mrCancel);
}
