/*
 * Builds the labelled login and password boxes for a sign-in window and signs in with their
 * trimmed contents, returning the token.
 */
#include "sync/CamposLogin.h"

#include "platform/Controles.h"
#include "sync/AuthenticateUser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QGridLayout *TCamposLogin::CriarCamposLogin(QWidget *janela)
{
    Label1 = CriarControle<QLabel>(janela, "Label1", QStringLiteral("Login:"));
    edLogin = CriarControle<QLineEdit>(janela, "edLogin");
    edLogin->setMaxLength(50);
    Label2 = CriarControle<QLabel>(janela, "Label2", QStringLiteral("Senha:"));
    edSenha = CriarControle<QLineEdit>(janela, "edSenha");
    edSenha->setMaxLength(50);
    edSenha->setEchoMode(QLineEdit::Password);
    // The grid has no parent here; it gets one when the window adds it to its own layout.
    auto *campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(edLogin, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(edSenha, 1, 1);
    return campos;
}

QString TCamposLogin::Autenticar() const
{
    TAuthenticateUser autenticacao;
    autenticacao.Init();
    autenticacao.Login = edLogin->text().trimmed();
    autenticacao.Password = edSenha->text().trimmed();
    // A failed sign-in raises out of this call, so Done and the return are reached only on
    // success.
    autenticacao.Authenticate();
    const QString token = autenticacao.GetToken();
    autenticacao.Done();
    return token;
}
