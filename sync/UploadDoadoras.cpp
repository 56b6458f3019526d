#include "sync/UploadDoadoras.h"

#include <iterator>

namespace {
// Every column of the schema holding a donor id: the TETF rounds, their diagnoses
// and generic tables, and the collections.
const TReferenciaCadastro kReferencias[] = {
    {"tb_tetf1", "id_doadora"}, {"tb_tetf2", "id_doadora"}, {"tb_tetf3", "id_doadora"}, {"tb_tetf4", "id_doadora"},
    {"tb_tetf_generico", "id_doadora"},
    {"tb_tedg1", "id_doadora"}, {"tb_tedg2", "id_doadora"}, {"tb_tedg3", "id_doadora"}, {"tb_tedg4", "id_doadora"},
    {"tb_animais_dg_generico_tetf", "id_doadora"},
    {"tb_coleta_ovulos_animais", "id_doadora"},
};
const TTabelasCadastro kTabelas = {"tb_doadoras", kReferencias, int(std::size(kReferencias))};
} // namespace

TUploadDoadoras::TUploadDoadoras() : TUploadCadastros(TiposUpload::Doadoras, kTabelas) {}
