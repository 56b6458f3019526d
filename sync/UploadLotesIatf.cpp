/*
 * Declares the IATF lot kind: its ten operations, the fields each animal must fill, the round
 * checks and the queue tables. The shared lot upload class does all the work.
 */
#include "sync/UploadLotesIatf.h"

#include <iterator>

namespace {
// The five insemination operations have diagnosis round 0 and the diagnosis operations have their
// own number, so RodadaDiagnostico decides which checks PrepararAnimal runs.
const TOperacaoUpload kOperacoes[] = {
    {"iatf1", "iatf/uploadIatf1.php", 0}, {"iatf2", "iatf/uploadIatf2.php", 0}, {"iatf3", "iatf/uploadIatf3.php", 0},
    {"iatf4", "iatf/uploadIatf4.php", 0}, {"iatf5", "iatf/uploadIatf5.php", 0}, {"dg1", "iatf/uploadDg1.php", 1},
    {"dg2", "iatf/uploadDg2.php", 2},     {"dg3", "iatf/uploadDg3.php", 3},     {"dg4", "iatf/uploadDg4.php", 4},
    {"dg5", "iatf/uploadDg5.php", 5},
};

const TCampoObrigatorio kObrigatorios[] = {
    {"id_touro", "Animal: %1 - Não informou o touro."},
    {"partida_touro", "Animal: %1 - Não informou a partida."},
    {"id_inseminador", "Animal: %1 - Não informou o inseminador."},
    {"id_tecnico", "Animal: %1 - Não informou o técnico."},
    {"id_categoria_partos", "Animal: %1 - Não informou a categoria de partos."},
    {"id_raca", "Animal: %1 - Não informou a raça."},
};

const TRegrasAnimaisUpload kRegras = {"numero_animal", kObrigatorios, int(std::size(kObrigatorios)),
                                      "IATF", "RP", 5, 5, "dias_inseminacao", 0, 19,
                                      "Animal: %1 - Dias de Gestação e Dias de Inseminação são divergentes."};

// There is no diagnosis prefix, so queued names stay as dg1 and round tables are tb_iatf1 or
// tb_dg1. The final true adds the animals without origin to the diagnosis rounds.
const TFilaLotesUpload kFila = {"tb_uploads_iatf", "tb_lotes_iatf", "tb_", "tb_lotes_mesclados_iatf", kOperacoes,
                                int(std::size(kOperacoes)), &kRegras, nullptr, true};
} // namespace

TUploadLotesIatf::TUploadLotesIatf() : TUploadLotesPorOperacao(TiposUpload::LotesIatf, kFila) {}
