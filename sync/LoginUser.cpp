#include "sync/LoginUser.h"

#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/WaitCursor.h"
#include "sync/AuthenticateUser.h"
#include "sync/JanelasToken.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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

    Label1 = CriarControle<QLabel>(this, "Label1", QStringLiteral("Login:"));
    edLogin = CriarControle<QLineEdit>(this, "edLogin");
    edLogin->setMaxLength(50);
    Label2 = CriarControle<QLabel>(this, "Label2", QStringLiteral("Senha:"));
    edSenha = CriarControle<QLineEdit>(this, "edSenha");
    edSenha->setMaxLength(50);
    edSenha->setEchoMode(QLineEdit::Password);
    btnOk = CriarBotao(this, "btnOk", QStringLiteral("OK"));
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    auto *campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(edLogin, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(edSenha, 1, 1);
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
            TAuthenticateUser autenticacao;
            autenticacao.Init();
            autenticacao.Login = edLogin->text().trimmed();
            autenticacao.Password = edSenha->text().trimmed();
            autenticacao.Authenticate();
            token = autenticacao.GetToken();
            autenticacao.Done();
        } catch (const Exception &e) {
            espera.Restore();
            Dialogs::Error(e.Message());
            return;
        }
    }
    JanelasToken::Distribuir(token);
    SetModalResult(mrOk);
}
