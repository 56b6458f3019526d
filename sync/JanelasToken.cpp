/*
 * Keeps one slot per TJanelaToken kind, each pointing at an open window's Token. A window's
 * registration fills its kind's slot and remembers the previous occupant. Removing the
 * registration restores that occupant, but only if the slot still holds this window's token.
 * Distribuir writes a new token through every filled slot.
 */
#include "sync/JanelasToken.h"

#include <array>

namespace {
// One slot per enumerator, counted from the last one, ListaInventarios, plus one: seven slots.
constexpr int kJanelas = int(TJanelaToken::ListaInventarios) + 1;

std::array<QString *, kJanelas> &abertas()
{
    static std::array<QString *, kJanelas> tokens{};
    return tokens;
}
} // namespace

TRegistroToken::TRegistroToken(TJanelaToken janela, QString *token)
    : m_janela(janela), m_token(token), m_anterior(abertas()[int(janela)])
{
    abertas()[int(janela)] = token;
}

TRegistroToken::~TRegistroToken()
{
    QString *&vaga = abertas()[int(m_janela)];
    if (vaga == m_token)
        vaga = m_anterior;
}

namespace JanelasToken {
bool Aberta(TJanelaToken janela) { return abertas()[int(janela)] != nullptr; }

void Distribuir(const QString &token)
{
    // Only the window currently in each slot receives the token; a hidden earlier window of the
    // same kind keeps its old one.
    for (QString *t : abertas())
        if (t)
            *t = token;
}
} // namespace JanelasToken
