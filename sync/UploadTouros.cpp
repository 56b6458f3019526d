#include "sync/UploadTouros.h"

#include <iterator>

namespace {
// Every column of the schema holding a bull id: rounds, diagnoses, generic tables,
// pre-lots, collections, semen batches and the remembered entry values. One left
// with the old id would point at nothing once the bull is renumbered.
const TReferenciaCadastro kReferencias[] = {
    {"tb_partidas_touro", "id_touro"},
    {"tb_iatf1", "id_touro"}, {"tb_iatf2", "id_touro"}, {"tb_iatf3", "id_touro"}, {"tb_iatf4", "id_touro"},
    {"tb_iatf5", "id_touro"}, {"tb_iatf_generico", "id_touro"},
    {"tb_dg1", "id_touro"}, {"tb_dg2", "id_touro"}, {"tb_dg3", "id_touro"}, {"tb_dg4", "id_touro"},
    {"tb_dg5", "id_touro"}, {"tb_animais_dg_generico_iatf", "id_touro"},
    {"tb_tetf1", "id_touro"}, {"tb_tetf2", "id_touro"}, {"tb_tetf3", "id_touro"}, {"tb_tetf4", "id_touro"},
    {"tb_tetf_generico", "id_touro"},
    {"tb_tedg1", "id_touro"}, {"tb_tedg2", "id_touro"}, {"tb_tedg3", "id_touro"}, {"tb_tedg4", "id_touro"},
    {"tb_animais_dg_generico_tetf", "id_touro"},
    {"tb_animais_pre_lote_iatf", "id_touro"}, {"tb_animais_pre_lote_tetf", "id_touro"},
    {"tb_coleta_ovulos_animais", "id_touro1"}, {"tb_coleta_ovulos_animais", "id_touro2"},
    {"tb_coleta_ovulos_animais", "id_touro3"},
    {"tb_memo_iatf1", "id_touro"}, {"tb_memo_iatf2", "id_touro"}, {"tb_memo_iatf3", "id_touro"},
    {"tb_memo_iatf4", "id_touro"}, {"tb_memo_iatf5", "id_touro"}, {"tb_memo_iatf_generico", "id_touro"},
    {"tb_memo_pre_lote_iatf", "id_touro"}, {"tb_memo_pre_lote_tetf", "id_touro"},
    {"tb_memo_tetf1", "id_touro"}, {"tb_memo_tetf2", "id_touro"}, {"tb_memo_tetf3", "id_touro"},
    {"tb_memo_tetf4", "id_touro"}, {"tb_memo_tetf_generico", "id_touro"},
};
const TTabelasCadastro kTabelas = {"tb_touros", kReferencias, int(std::size(kReferencias))};
} // namespace

TUploadTouros::TUploadTouros() : TUploadCadastros(TiposUpload::Touros, kTabelas) {}
