/*
 * Holds one refresh callback per round code in a map built on first use. Registrar replaces the
 * entry for that code, Remover erases it, and Atualizar calls it when it is present and non-empty.
 * TRegistro remembers the code it registered, so its Remover and its destructor erase that entry
 * only once.
 */
#include "diagnosis/ControleDgAtivo.h"

#include <map>

namespace ControleDgAtivo {
namespace {
std::map<int, std::function<void()>> &abertos()
{
    static std::map<int, std::function<void()>> mapa;
    return mapa;
}
} // namespace

void Registrar(int tipoDg, std::function<void()> atualizar)
{
    abertos()[tipoDg] = std::move(atualizar);
}

void Remover(int tipoDg)
{
    abertos().erase(tipoDg);
}

void Atualizar(int tipoDg)
{
    auto it = abertos().find(tipoDg);
    if (it == abertos().end() || !it->second)
        return;
    auto atualizar = it->second; // the refresh may close the form and remove itself
    atualizar();
}

void TRegistro::Registrar(int tipoDg, std::function<void()> atualizar)
{
    Remover();
    ControleDgAtivo::Registrar(tipoDg, std::move(atualizar));
    m_tipoDg = tipoDg;
    m_ativo = true;
}

void TRegistro::Remover()
{
    if (!m_ativo)
        return;
    ControleDgAtivo::Remover(m_tipoDg);
    m_ativo = false;
}

} // namespace ControleDgAtivo
