/*
 * Gives each test a fresh database holding the demo references plus the inventory's lookup rows,
 * next to the data modules and a dialog recorder that the form under test reads from. Each test
 * builds one on the stack, so every test starts from the same rows.
 */
#pragma once

#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleUtils.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

// The demo farms with the inventory's own lists: people in their roles, the
// retiros of farm 10, categories of either sex, and inventories 1 (farm 10)
// and 2 (farm 11), both empty.
struct BaseInventario
{
    // Declared first, so it is built before the data modules and destroyed after them, because
    // members are initialised in declaration order.
    FreshDatabase db;
    TdmCombos combos;
    TdmInventario inventario;
    TdmUtils utils;
    // Records each message the form shows and answers questions from a queue; tests read texts(),
    // shown and last(), and queue replies with answer().
    DialogScript dialogs;

    BaseInventario()
    {
        // Runs before the inserts, whose rows refer to farms 10 and 11 and to mating season 1.
        DemoData::Referencias(db.db());
        // VACA and NOVILHA carry calving categories 2 and 1, which the form copies when one is
        // picked. TOURO and GARROTE, sex 2, carry none. Inventory 1 names ANA as responsible and
        // RUI as collector; inventory 2 names neither.
        db.exec(QStringLiteral(
            "INSERT INTO tb_inventarios_cores(id, nome_cor) VALUES(1, 'BRANCA'), (2, 'VERMELHA');"
            "INSERT INTO tb_inventarios_tipo_animais(id, nome_tipo_animal) VALUES(1, 'CRIA'), (2, 'RECRIA');"
            "INSERT INTO tb_inventarios_categoria_animais(id, id_categoria_partos, nome_categoria_animal, "
            "sexo_categoria) VALUES(1, 2, 'VACA', 1), (2, 1, 'NOVILHA', 1), (3, NULL, 'TOURO', 2), "
            "(4, NULL, 'GARROTE', 2);"
            "INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor, es_gerente, "
            "es_coordenador) VALUES(1, 'ANA', 1, NULL, NULL, NULL), (2, 'RUI', NULL, 1, NULL, 1), "
            "(3, 'JOSÉ', NULL, NULL, 1, NULL);"
            "INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(1, 10, 'SUL'), "
            "(2, 10, 'NORTE'), (3, 11, 'OUTRA');"
            "INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, nome_inventario, id_responsavel, "
            "id_coletor) VALUES(1, 10, 1, 'CONTAGEM MAIO', 1, 2), (2, 11, 1, 'SANTA RITA', NULL, NULL);"));
    }
};
