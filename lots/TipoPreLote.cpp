#include "lots/TipoPreLote.h"

#include <vector>

namespace {
// Filled while the library loads, before any window opens; read only afterwards.
std::vector<const TipoPreLote *> &tipos()
{
    static std::vector<const TipoPreLote *> lista;
    return lista;
}
} // namespace

bool RegistrarTipoPreLote(const TipoPreLote &tipo)
{
    tipos().push_back(&tipo);
    return true;
}

const TipoPreLote *TipoPreLoteDoNumero(int numero)
{
    for (const TipoPreLote *tipo : tipos())
        if (tipo->tipoAlteracao == numero)
            return tipo;
    return nullptr;
}
