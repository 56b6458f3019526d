#pragma once

#include <QString>

// Signs a user in to the web service and keeps the access token of the answer.
// The token lives in memory only: nothing here writes it anywhere or prints it.
class TAuthenticateUser
{
public:
    QString Login;    // trimmed by the caller
    QString Password; // trimmed by the caller
    QString Token;    // of the last successful sign-in; empty until then

    void Init() {}
    void Done() {}

    // One error listing every missing input, the login line first.
    void Validate() const;
    // Validates, posts the sign-in and keeps the answer's "token". On any failure
    // the error carries its message and Token stays as it was.
    void Authenticate();
    QString GetToken() const { return Token; }
};
