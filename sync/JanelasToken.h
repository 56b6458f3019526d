#pragma once

#include <QString>

// The synchronisation windows that hold an access token, in the order the
// sign-in hands a new token out.
enum class TJanelaToken {
    ImportadorLotesIatf,
    ImportadorLotesTetf,
    UploadsIatf,
    UploadsTetf,
    UploadsTouros,
    ImportadorAnimaisConferencia,
    ListaInventarios,
};

// Held by an open synchronisation window for as long as it exists (a member
// next to its Token): while it lives, a sign-in made anywhere writes the new
// token into that window. The token stays in memory only.
class TRegistroToken
{
public:
    TRegistroToken(TJanelaToken janela, QString *token);
    ~TRegistroToken();
    TRegistroToken(const TRegistroToken &) = delete;
    TRegistroToken &operator=(const TRegistroToken &) = delete;

private:
    TJanelaToken m_janela;
    QString *m_token;
    QString *m_anterior; // a second window of the same kind hides the first until it closes
};

namespace JanelasToken {
// Whether a window of that kind is open at this moment.
bool Aberta(TJanelaToken janela);
// Writes the token into every open window, in the order of TJanelaToken.
void Distribuir(const QString &token);
} // namespace JanelasToken
