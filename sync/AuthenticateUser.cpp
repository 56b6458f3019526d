/*
 * Validates the login and password, posts them as form fields to the service's sign-in path, and
 * reads the answer's "token" member into Token, raising on a missing or malformed member.
 */
#include "sync/AuthenticateUser.h"

#include "core/HttpClient.h"
#include "platform/Exceptions.h"

#include <QJsonObject>
#include <QJsonValue>

void TAuthenticateUser::Validate() const
{
    // Both checks run before raising, so an empty login and password give one message of two
    // lines, each ended by \r.
    QString mensagem;
    if (Login.isEmpty())
        mensagem += QStringLiteral("* É necessário informar o usuário.\r");
    if (Password.isEmpty())
        mensagem += QStringLiteral("* É necessário informar a senha.\r");
    if (!mensagem.isEmpty())
        Raise(mensagem);
}

void TAuthenticateUser::Authenticate()
{
    Validate();

    THttpClient requisicao;
    requisicao.Init();
    requisicao.Path = QStringLiteral("/seguranca/authenticate.php");
    requisicao.AddFormField(QStringLiteral("login=") + Login);
    requisicao.AddFormField(QStringLiteral("password=") + Password);
    const QJsonObject resposta = requisicao.PostForm();

    const auto membro = resposta.constFind(QStringLiteral("token"));
    if (membro == resposta.constEnd())
        Raise(QStringLiteral("Resposta inválida do servidor: o campo \"token\" não foi informado."));
    const QJsonValue valor = *membro;
    // A null token is no error: Authenticate returns and Token keeps whatever value it had before.
    if (valor.isNull())
        return;
    // The token is opaque text; a number is taken as its text ("12345"), anything
    // else is not an answer of the service.
    if (valor.isDouble()) {
        Token = valor.toVariant().toString();
        return;
    }
    if (!valor.isString())
        Raise(QStringLiteral("Resposta inválida do servidor: o campo \"token\" não é um texto."));
    Token = valor.toString();
}
