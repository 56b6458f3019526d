/*
 * Pairs the TETF pre-lot kind with its header and animal tables.
 */
#include "sync/UploadPreLotesTetf.h"

namespace {
const TTabelasPreLote kTabelas = {"tb_pre_lotes_tetf", "tb_animais_pre_lote_tetf"};
}

TUploadPreLotesTetf::TUploadPreLotesTetf() : TUploadPreLotes(TiposUpload::PreLotesTetf, kTabelas) {}
