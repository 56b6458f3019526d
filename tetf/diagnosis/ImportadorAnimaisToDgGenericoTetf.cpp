#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/Tetf.h"

#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
using R = TRenderDg;

// The breed of the recipient's donor: the one a diagnosis row carries, else the donor's.
#define RACA_DOADORA "(SELECT d.id_raca FROM tb_doadoras d WHERE d.id = a.id_doadora)"

const ColunaAberturaDg kAberturaTetf[] = {
    {"numero_receptora", R::Texto, "a.numero_receptora", "a.numero_receptora"},
    {"numero_chip", R::Texto, "a.numero_chip", "a.numero_chip"},
    {"numero_sisbov", R::Texto, "a.numero_sisbov", "a.numero_sisbov"},
    {"numero_registro", R::Texto, "a.numero_registro", "a.numero_registro"},
    {"data_dg_anterior", R::Dia, "p.data_dg", "a.data_dg"},
    {"dg_prenhez_anterior", R::Texto, "p.dg_prenhez", "a.dg_prenhez"},
    {"data_ultima_transferencia", R::Dia, "a.data_transferencia", "a.data_ultima_transferencia"},
    {"origem_animal", R::Texto, "{origem}", "a.origem_animal"},
    {"origem_prenhez_anterior", R::Texto, "p.origem_prenhez", "a.origem_prenhez"},
    {"dias_gestacao_anterior", R::Id, "p.dias_gestacao", "a.dias_gestacao"},
    // The foetal sex as stored, the service's letters too; 0 stays 0 (see kExportacaoTetf).
    {"sexo_prenhez_anterior", R::Texto, "p.sexo_prenhez", "a.sexo_prenhez"},
    {"id_doadora", R::Id, "a.id_doadora", "a.id_doadora"},
    {"id_touro", R::Id, "a.id_touro", "a.id_touro"},
    {"id_categoria_partos", R::Id, "a.id_categoria_partos", "a.id_categoria_partos"},
    {"id_raca", R::Id, "a.id_raca", "a.id_raca"},
    {"obs", R::Texto, "a.obs_tetf", "a.obs"},
    // What the generic diagnosis never fills, brought from the source row so the
    // export writes a new round row whole.
    {"ecc_te", R::Escore, "a.ecc", "a.ecc_te"},
    {"peso_animal_te", R::Escore, "a.peso_animal_kg", "a.peso_animal_te"},
    {"id_raca_doadora", R::Id, RACA_DOADORA, "COALESCE(NULLIF(CAST(a.id_raca_doadora AS INTEGER), 0), " RACA_DOADORA ")"},
    {"id_tecnico", R::Id, "a.id_tecnico", "a.id_tecnico"},
};

// In statement order.
const ColunaExportacaoDg kExportacaoTetf[] = {
    {"numero_receptora", R::Texto},
    {"numero_chip", R::Texto},
    {"numero_sisbov", R::Texto},
    {"numero_registro", R::Texto},
    {"id_raca", R::Id},
    {"id_categoria_partos", R::Id},
    {"id_touro", R::Id},
    {"id_doadora", R::Id},
    {"id_raca_doadora", R::Id, false, true},
    {"id_tecnico", R::Id, false, true},
    {"data_dg", R::Dia},
    {"dias_transferencia", R::Id},
    {"dg_prenhez", R::Texto},
    {"dg_prenhez_anterior", R::Texto, true},
    {"data_ultima_transferencia", R::Dia},
    {"origem_animal", R::Texto},
    {"dias_gestacao", R::Id},
    {"origem_prenhez", R::Texto},
    // As the lot's own diagnosis stores it: "F" or "m" as written, digits as integers
    // (the column's affinity), 0 as 0; an id's rendering would make the letters and 0 null.
    {"sexo_prenhez", R::Texto},
    {"sexo_prenhez_anterior", R::Texto, true},
    {"ecc_te", R::Escore, false, true},
    {"ecc_dg", R::Escore},
    {"data_prev_parto", R::Dia},
    {"peso_animal_te", R::Escore, false, true},
    {"peso_animal_dg", R::Escore},
    {"obs", R::Texto},
    {"alt_dados", R::Id},
    {"data_hora_op", R::DiaHora},
    {"id_tecnico_us", R::Id},
};
#undef RACA_DOADORA
} // namespace

const TipoDgGenerico kDgGenericoTetf{"tb_animais_dg_generico_tetf",
                                     "view_lista_dg_generico_tetf",
                                     "tb_lotes_tetf",
                                     kFilaTetf,
                                     4,
                                     "tb_tetf%1",
                                     "tb_tedg%1",
                                     "TETF%1",
                                     "Importando dados da Tetf%1",
                                     "numero_receptora",
                                     "dias_transferencia",
                                     "data_ultima_transferencia",
                                     kAberturaTetf,
                                     kExportacaoTetf};
