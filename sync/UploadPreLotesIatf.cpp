/*
 * Pairs the IATF pre-lot kind with its header and animal tables.
 */
#include "sync/UploadPreLotesIatf.h"

namespace {
const TTabelasPreLote kTabelas = {"tb_pre_lotes_iatf", "tb_animais_pre_lote_iatf"};
}

TUploadPreLotesIatf::TUploadPreLotesIatf() : TUploadPreLotes(TiposUpload::PreLotesIatf, kTabelas) {}
