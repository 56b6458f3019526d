/*
 * Throttles progress drawing using one interval shared by every instance and kept in a
 * function-local static. Each instance draws at most once per interval, and its clock restarts
 * whenever it draws.
 */
#include "sync/RitmoProgresso.h"

namespace {
int &intervalo()
{
    static int ms = 40;
    return ms;
}
} // namespace

int TRitmoProgresso::IntervaloMs() { return intervalo(); }
// A negative value falls back to 40 ms. 0 is kept, so Passo then draws after every row.
void TRitmoProgresso::DefinirIntervaloMs(int milissegundos) { intervalo() = milissegundos < 0 ? 40 : milissegundos; }

TRitmoProgresso::TRitmoProgresso(Desenho desenhar) : m_desenhar(std::move(desenhar)) { m_relogio.start(); }

void TRitmoProgresso::Passo(int posicao)
{
    if (m_relogio.elapsed() >= intervalo())
        Fim(posicao);
}

void TRitmoProgresso::Fim(int posicao)
{
    m_desenhar(posicao);
    m_relogio.restart();
}
