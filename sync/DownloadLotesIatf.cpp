/*
 * Describes, as constant tables, how three kinds of IATF record from the service map onto local
 * tables, and runs their download through TDownloadRegistros. Each column table pairs a column
 * with the render that turns its JSON value into SQL. Each part table ties a member of the
 * answer's "data" to a table, a caption, a column table and a round number. The three
 * TTipoRegistroDownload values join a header, its parts, a fetch path and a list row kind.
 * Executar hands the ticked ids of each kind to the shared executar, which fetches, checks and
 * writes them one record at a time.
 */
#include "sync/DownloadLotesIatf.h"

namespace {
using R = TRender;

// Renders a decoded code as SQL text. A null QVariant becomes the word null, and anything else
// goes through toInt, so a code 2 gives "2" and a non-numeric value gives "0".
QString textoSql(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toInt()); }

// Header of a lot.
const TColunaDownload kLote[] = {
    {"id", R::Id},
    {"nome_lote", R::TextoLimpo},
    {"id_fazenda", R::Valor},
    {"id_estacao_monta", R::Valor},
    {"id_programa_fomento", R::Valor},
    {"qtd_animais", R::Valor},
    {"data_lib_touro", R::Texto},
    {"data_importacao", R::Texto},
    {"hora_importacao", R::Texto},
    {"data_inseminacao", R::Texto},
};

// Insemination rounds IATF1 to IATF5: the same columns for every round.
const TColunaDownload kIatf[] = {
    {"id_animal", R::Id},
    {"id_lote", R::Id},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"id_tecnico", R::Valor},
    {"id_inseminador", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"id_raca", R::Valor},
    {"data_inseminacao", R::Texto},
    {"hora_inseminacao", R::Texto},
    {"manejo", R::Manejo},
    {"id_touro", R::Valor},
    {"partida_touro", R::TextoLimpo},
    {"ecc", R::Valor},
    {"escore_cio", R::Valor},
    {"status_implante", R::StatusImplante},
    {"descongelador_semen", R::FlagSim},
    {"presenca_bezerro", R::FlagSim},
    {"suplemento_p4", R::FlagSim},
    {"vacina_reprodutiva", R::FlagSim},
    {"suplemento_gordura", R::FlagSim},
    {"suplemento_vitaminico", R::FlagSim},
    {"ciclicidade", R::Ciclicidade},
    {"data_inicio_protocolo", R::Texto},
    {"id_implante", R::Valor},
    {"id_estrogeno", R::Valor},
    {"dose_estrogeno", R::Valor},
    {"data_luteolise1", R::Texto},
    {"produto_luteolise1", R::Valor, "id_produto_luteolise1"},
    {"dose_luteolise1", R::Valor},
    {"data_luteolise2", R::Texto},
    {"produto_luteolise2", R::Valor, "id_produto_luteolise2"},
    {"dose_luteolise2", R::Valor},
    {"data_estimulo_folicular1", R::Texto, "data_estimulo_folicular"},
    {"produto_estimulo_folicular1", R::Valor, "id_produto_estimulo_folicular"},
    {"dose_estimulo_folicular1", R::Valor, "dose_estimulo_folicular"},
    {"data_estimulo_folicular2", R::Texto},
    {"produto_estimulo_folicular2", R::Valor, "id_produto_estimulo_folicular2"},
    {"dose_estimulo_folicular2", R::Valor},
    {"estimulo_folicular_final", R::Texto},
    {"data_estimulo_ovulatorio", R::Texto},
    {"produto_estimulo_ovulatorio", R::Valor, "id_produto_estimulo_ovulatorio"},
    {"dose_estimulo_ovulatorio", R::Valor},
    {"data_retirada_implante", R::Texto},
    {"uso_implante", R::Valor},
    {"tipo_saida_brete", R::Valor},
    {"peso_animal_kg", R::Valor, "peso_animal"},
    {"temperatura_retal", R::Valor},
    {"id_programa_fomento", R::Valor},
    {"id_experimento", R::Valor},
    {"id_tratamento", R::Valor},
    {"diametro_folicular_direito", R::Valor},
    {"diametro_folicular_esquerdo", R::Valor},
    {"obs_iatf", R::TextoLimpo, "obs"},
    {"data_hora_op", R::Texto},
};

// Diagnosis rounds DG1 to DG5; DG1 has no previous diagnosis.
const TColunaDownload kDg[] = {
    {"id_animal", R::Id},
    {"id_lote", R::Id},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"data_dg", R::Texto},
    {"dg_prenhez", R::Texto},
    {"dg_prenhez_anterior", R::Texto, nullptr, 2},
    {"dias_inseminacao", R::Valor},
    {"id_touro", R::Valor},
    {"partida_touro", R::TextoLimpo},
    {"ecc_iatf", R::Valor, "ecc"},
    {"data_ultima_inseminacao", R::Texto},
    {"origem_animal", R::Texto},
    {"dias_gestacao", R::Valor},
    {"origem_prenhez", R::Texto},
    {"data_prev_parto", R::Texto},
    {"id_programa_fomento", R::Valor},
    {"ecc_dg", R::Valor},
    {"peso_animal_kg", R::Valor, "peso_animal"},
    {"obs", R::TextoLimpo},
    {"data_hora_op", R::Texto},
    {"id_tecnico_us", R::Valor},
};

// Animals without origin are written once per lot as the last part. Their "id_lote" column lets
// the import check that each row names the lot being written.
const TColunaDownload kSemOrigem[] = {
    {"id", R::Id},
    {"id_lote", R::Id},
    {"data", R::Texto},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"dg_anterior", R::Texto},
    {"dg_final", R::Texto},
    {"dias_gestacao", R::Valor},
    {"inseminada", R::FlagSim},
    {"evento", R::Texto},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"diag_dg1", R::Texto},
    {"diag_dg2", R::Texto},
    {"diag_dg3", R::Texto},
    {"diag_dg4", R::Texto},
    {"diag_dg5", R::Texto},
    {"data_prev_parto", R::Texto},
    {"obs", R::TextoLimpo},
};

// Header of a pre-lot. Its "id" column is the value the import compares against each animal's
// "id_lote".
const TColunaDownload kPreLote[] = {
    {"id", R::Id},
    {"nome_lote", R::TextoLimpo},
    {"id_fazenda", R::Valor},
    {"id_estacao_monta", R::Valor},
    {"id_programa_fomento", R::Valor},
    {"qtd_animais", R::Valor},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"data_media_parto", R::Texto},
    {"data_importacao", R::Texto},
    {"hora_importacao", R::Texto},
    {"data_inicio_protocolo", R::Texto},
    {"id_implante", R::Valor},
    {"id_estrogeno", R::Valor},
    {"dose_estrogeno", R::Valor},
    {"uso_implante", R::Valor},
    {"data_inseminacao", R::Texto},
    {"hora_inseminacao", R::Texto},
    {"data_luteolise1", R::Texto},
    {"id_produto_luteolise1", R::Valor},
    {"dose_luteolise1", R::Valor},
    {"data_luteolise2", R::Texto},
    {"id_produto_luteolise2", R::Valor},
    {"dose_luteolise2", R::Valor},
    {"data_estimulo_folicular1", R::Texto, "data_estimulo_folicular"},
    {"id_produto_estimulo_folicular1", R::Valor, "id_produto_estimulo_folicular"},
    {"dose_estimulo_folicular1", R::Valor, "dose_estimulo_folicular"},
    {"data_estimulo_folicular2", R::Texto},
    {"id_produto_estimulo_folicular2", R::Valor},
    {"dose_estimulo_folicular2", R::Valor},
    {"estimulo_folicular_final", R::Texto},
    {"data_estimulo_ovulatorio", R::Texto},
    {"id_produto_estimulo_ovulatorio", R::Valor},
    {"dose_estimulo_ovulatorio", R::Valor},
    {"data_retirada_implante", R::Texto},
    {"dias_lib_touro", R::Valor},
    {"informar_touro", R::Valor},
};

// The owner column keeps the name "id_lote", which is the name the ownership check in the import
// looks up. The entry also gives the name "id_pre_lote".
const TColunaDownload kAnimaisPreLote[] = {
    {"id_animal", R::Id},
    {"id_lote", R::Id, "id_pre_lote"},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"ecc", R::Valor},
    {"peso_animal_kg", R::Valor, "peso_animal"},
    {"id_touro", R::Valor},
    {"presenca_bezerro", R::FlagSim},
    {"suplemento_p4", R::FlagSim},
    {"vacina_reprodutiva", R::FlagSim},
    {"suplemento_gordura", R::FlagSim},
    {"suplemento_vitaminico", R::FlagSim},
    {"ciclicidade", R::Ciclicidade},
    {"uso_implante", R::Valor},
    {"id_programa_fomento", R::Valor},
    {"id_experimento", R::Valor},
    {"id_tratamento", R::Valor},
    {"obs", R::TextoLimpo},
    {"data_hora_op", R::Texto},
};

// Header of a diagnosis-only lot. Unlike the IATF lot header, it has experiment and treatment
// columns and no bull release or insemination dates.
const TColunaDownload kLoteApenasDg[] = {
    {"id", R::Id},
    {"id_fazenda", R::Valor},
    {"nome_lote", R::TextoLimpo},
    {"id_estacao_monta", R::Valor},
    {"qtd_animais", R::Valor},
    {"id_experimento", R::Valor},
    {"id_tratamento", R::Valor},
    {"data_importacao", R::Texto},
    {"hora_importacao", R::Texto},
};

// Diagnosis-only rounds DG1 to DG4; DG1 has no previous diagnosis.
const TColunaDownload kApDg[] = {
    {"id_animal", R::Id},
    {"id_lote", R::Id},
    {"numero_animal", R::TextoLimpo},
    {"numero_chip", R::TextoLimpo},
    {"numero_sisbov", R::TextoLimpo},
    {"id_raca", R::Valor},
    {"id_categoria_partos", R::Valor},
    {"data_dg", R::Texto},
    {"dg_prenhez", R::Texto},
    {"dg_prenhez_anterior", R::Texto, nullptr, 2},
    {"dias_gestacao", R::Valor},
    {"data_prev_parto", R::Texto},
    {"ecc_dg", R::Valor},
    {"id_experimento", R::Valor},
    {"id_tratamento", R::Valor},
    {"peso_animal_kg", R::Valor, "peso_animal"},
    {"obs", R::TextoLimpo},
    {"data_hora_op", R::Texto},
};

// Parts of an IATF lot in writing order: each IATF round is followed by its diagnosis, and animals
// without origin come last. Only the table and the round number handed to the writer change
// between rounds; for example, "dg3" goes to tb_dg3 with round 3.
const TParteDownload kPartesLote[] = {
    {"iatf1", "tb_iatf1", "Importando IATF1", kIatf, 1},
    {"dg1", "tb_dg1", "Importando DG1", kDg, 1},
    {"iatf2", "tb_iatf2", "Importando IATF2", kIatf, 2},
    {"dg2", "tb_dg2", "Importando DG2", kDg, 2},
    {"iatf3", "tb_iatf3", "Importando IATF3", kIatf, 3},
    {"dg3", "tb_dg3", "Importando DG3", kDg, 3},
    {"iatf4", "tb_iatf4", "Importando IATF4", kIatf, 4},
    {"dg4", "tb_dg4", "Importando DG4", kDg, 4},
    {"iatf5", "tb_iatf5", "Importando IATF5", kIatf, 5},
    {"dg5", "tb_dg5", "Importando DG5", kDg, 5},
    {"sem_origem", "tb_animais_sem_origem", "Animais Sem Origem", kSemOrigem, 1},
};

// A pre-lot has a single part, its animals, and their rows are checked against the pre-lot's id
// like any other part.
const TParteDownload kPartesPreLote[] = {
    {"animais", "tb_animais_pre_lote_iatf", "Importando Animais do Pré-Lote", kAnimaisPreLote, 1},
};

// Diagnosis-only lots have four rounds and no part for animals without origin.
const TParteDownload kPartesApenasDg[] = {
    {"dg1", "tb_ap_dg1", "Importando DG1", kApDg, 1},
    {"dg2", "tb_ap_dg2", "Importando DG2", kApDg, 2},
    {"dg3", "tb_ap_dg3", "Importando DG3", kApDg, 3},
    {"dg4", "tb_ap_dg4", "Importando DG4", kApDg, 4},
};
} // namespace

// All four helpers use the same RespostaDownload::Codigo decoding and differ only in the render
// kind they pass; textoSql then formats the result.
QString JsonSqlStatusImplante(const QJsonValue &valor) { return textoSql(RespostaDownload::Codigo(R::StatusImplante, valor)); }
QString JsonSqlCiclicidade(const QJsonValue &valor) { return textoSql(RespostaDownload::Codigo(R::Ciclicidade, valor)); }
QString JsonSqlFlagSim(const QJsonValue &valor) { return textoSql(RespostaDownload::Codigo(R::FlagSim, valor)); }
QString JsonSqlManejo(const QJsonValue &valor) { return textoSql(RespostaDownload::Codigo(R::Manejo, valor)); }

namespace DownloadsIatf {
// All three kinds share the list table tb_downloads_iatf and are told apart by the list row's
// tipo, 1 here. The id is appended to the path, so lot 57 is fetched from
// "/store/cargaLotesIatf.php?id_lote=57", and a repeat is refused as "O Lote: [ 57 ] já foi
// importado."
const TTipoRegistroDownload Lote{"/store/cargaLotesIatf.php?id_lote=", "tb_downloads_iatf", 1, "tb_lotes_iatf", "lote",
                                 kLote, "O Lote: [ ", kPartesLote};
// Kind 2 reads its header from the "pre_lote" member of "data" and writes it to tb_pre_lotes_iatf.
const TTipoRegistroDownload PreLote{"/store/cargaPreLotesIatf.php?id_lote=", "tb_downloads_iatf", 2,
                                    "tb_pre_lotes_iatf", "pre_lote", kPreLote, "O Pré-Lote: [ ", kPartesPreLote};
// Kind 3 reads its header from the same "lote" member as kind 1, but fetches from its own path and
// writes to its own tables.
const TTipoRegistroDownload LoteApenasDg{"/store/cargaLotesApenasDg.php?id_lote=", "tb_downloads_iatf", 3,
                                         "tb_lotes_apenas_dg", "lote", kLoteApenasDg, "O Lote Apenas DG: [ ",
                                         kPartesApenasDg};
} // namespace DownloadsIatf

void TDownloadLotesIatf::Executar()
{
    // Lots come first, then pre-lots, then diagnosis-only lots. The progress total counts the ids
    // of all three, so 3 lots, 2 pre-lots and no diagnosis-only lots give 5 steps. A refusal in
    // any kind also stops the kinds after it.
    executar({{&DownloadsIatf::Lote, Lotes}, {&DownloadsIatf::PreLote, PreLotes},
              {&DownloadsIatf::LoteApenasDg, LotesApenasDg}});
}
