/*
 * A fixed-size sign-in dialog with OK and Cancel. OK authenticates under a wait cursor, then
 * writes the new token into every open synchronisation window before closing with OK. A failed
 * authentication shows its message and sets no modal result.
 */
#include "sync/LoginUser.h"

#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/WaitCursor.h"
#include "sync/JanelasToken.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmLoginUser::TfrmLoginUser(QWidget *parent) : Form(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmLoginUser"));
    setWindowTitle(QStringLiteral("Login do Usuário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    QGridLayout *campos = CriarCamposLogin(this);
    btnOk = CriarBotao(this, "btnOk", QStringLiteral("OK"));
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setTabOrder(edLogin, edSenha);
    setTabOrder(edSenha, btnOk);
    setTabOrder(btnOk, btnCancelar);
    resize(320, 130);
    // The fixed size is the layout's size hint, enlarged to at least 320 by 130.
    setFixedSize(sizeHint().expandedTo(QSize(320, 130)));

    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this](bool) { btnOkClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmLoginUser::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmLoginUser::btnOkClick()
{
    QString token;
    {
        WaitCursor espera;
        try {
            token = Autenticar();
        } catch (const Exception &e) {
            // The wait cursor is restored before the error dialog, so the dialog does not appear
            // under a busy cursor.
            espera.Restore();
            Dialogs::Error(e.Message());
            return;
        }
    }
    // The token is distributed before the dialog closes, so every open window already holds it
    // when the caller sees mrOk.
    JanelasToken::Distribuir(token);
    SetModalResult(mrOk);
}
