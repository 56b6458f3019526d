/*
 * Builds the inventory upload as a pre-lot upload over tb_inventarios, reading its animals through
 * the inventory views named in kTabelas.
 */
#include "sync/UploadInventarios.h"

namespace {
const TTabelasPreLote kTabelas = {"tb_inventarios",  "view_lista_inventarios_animais", "view_lista_inventarios",
                                  "id_inventario",   "nome_inventario",                "Lote",
                                  " ORDER BY id",    "numero_animal"};
}

TUploadInventarios::TUploadInventarios() : TUploadPreLotes(TiposUpload::Inventarios, kTabelas) {}
