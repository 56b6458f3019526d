#pragma once

#include "core/Gerais.h"

// Deletes the rows of one of the inventory tables, one unit per id: a failure
// keeps the rows deleted before it, leaves its own row whole and is raised as
// "Registro [ id ] " + the reason. The schema takes an inventory's animals with it.
enum class TTabelaInventario { Inventarios, Retiros, Pessoas, Animais };
void ExcluirRegistrosInventario(TTabelaInventario tabela, const TArrInteger &ids);

// The values chosen for the ticked animals of an inventory; a field below 0 is
// left as it is (0 clears it).
struct TAlteracaoAnimaisInventario
{
    qint32 id_raca = -1;
    qint32 id_categoria_partos = -1;
    qint32 id_categoria_animal = -1;
    qint32 id_tipo_animal = -1;

    bool Vazia() const
    {
        return id_raca < 0 && id_categoria_partos < 0 && id_categoria_animal < 0 && id_tipo_animal < 0;
    }
};

// Writes the chosen values into every animal, one unit per animal, failures
// reported like the deletion ("Animal [ id ] ..."). A male keeps no calving category.
void AlterarAnimaisInventario(const TArrInteger &animais, const TAlteracaoAnimaisInventario &valores);
