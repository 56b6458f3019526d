/*
 * Declares the diagnosis-only lot kind: four operations for diagnosis rounds 1 to 4, read from
 * round tables such as tb_ap_dg1.
 */
#include "sync/UploadLotesApenasDg.h"

#include <iterator>

namespace {
const TOperacaoUpload kOperacoes[] = {
    {"dg1", "apenas_dg/uploadDg1.php", 1},
    {"dg2", "apenas_dg/uploadDg2.php", 2},
    {"dg3", "apenas_dg/uploadDg3.php", 3},
    {"dg4", "apenas_dg/uploadDg4.php", 4},
};
// With no merged-lot table and no rules, merged lots are never looked at and animals go unchecked.
const TFilaLotesUpload kFila = {"tb_uploads_apenas_dg", "tb_lotes_apenas_dg", "tb_ap_", nullptr, kOperacoes,
                                int(std::size(kOperacoes))};
} // namespace

TUploadLotesApenasDg::TUploadLotesApenasDg() : TUploadLotesPorOperacao(TiposUpload::LotesApenasDg, kFila) {}
