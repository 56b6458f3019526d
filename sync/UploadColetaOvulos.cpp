/*
 * Builds the oocyte-collection upload as a pre-lot upload over tb_coleta_ovulos and its donor-row
 * table tb_coleta_ovulos_animais.
 */
#include "sync/UploadColetaOvulos.h"

namespace {
const TTabelasPreLote kTabelas = {"tb_coleta_ovulos", "tb_coleta_ovulos_animais", nullptr, "id_coleta", nullptr,
                                  "Protocolo",        " ORDER BY id",             "id"};
}

TUploadColetaOvulos::TUploadColetaOvulos() : TUploadPreLotes(TiposUpload::ColetaOvulos, kTabelas) {}
