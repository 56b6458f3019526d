// The shipped schema: every table and view the program names opens with the
// columns it reads, keys hold, declared types follow the column prefixes, and
// the per-animal and per-lot lookups are index searches.
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// ---- column lists as the program reads them ("-name": the member must not have it)
const QString kProtocoloIatf = QStringLiteral(
    "id_lote data_inseminacao hora_inseminacao data_inicio_protocolo id_implante uso_implante id_estrogeno "
    "dose_estrogeno data_luteolise1 id_produto_luteolise1 dose_luteolise1 data_luteolise2 id_produto_luteolise2 "
    "dose_luteolise2 data_estimulo_folicular1 id_produto_estimulo_folicular1 dose_estimulo_folicular1 "
    "data_estimulo_folicular2 id_produto_estimulo_folicular2 dose_estimulo_folicular2 estimulo_folicular_final "
    "data_estimulo_ovulatorio id_produto_estimulo_ovulatorio dose_estimulo_ovulatorio data_retirada_implante");
// Built from a copy of kProtocoloIatf, which stays unchanged: the single "data_inseminacao
// hora_inseminacao" pair after id_lote becomes "data_transferencia hora_transferencia", and the
// three GnRH columns go on the end. The result reads "id_lote data_transferencia
// hora_transferencia data_inicio_protocolo ... data_retirada_implante data_gnrh id_produto_gnrh
// dose_gnrh". kProtocoloIatf is declared above it in the same file, so it is already initialised
// when this copy is taken.
const QString kProtocoloTetf = QString(kProtocoloIatf)
                                   .replace(QStringLiteral("data_inseminacao hora_inseminacao"),
                                            QStringLiteral("data_transferencia hora_transferencia"))
                               + QStringLiteral(" data_gnrh id_produto_gnrh dose_gnrh");
// Protocol steps as they are copied onto each animal row. Here the product columns are produto_*
// rather than the id_produto_* used by the lot-level protocol and pre-lot lists. It has no leading
// space, so whatever it is appended to must end in one.
const QString kPassosAnimal = QStringLiteral(
    "data_inicio_protocolo id_implante id_estrogeno dose_estrogeno uso_implante data_luteolise1 produto_luteolise1 "
    "dose_luteolise1 data_luteolise2 produto_luteolise2 dose_luteolise2 data_estimulo_folicular1 "
    "produto_estimulo_folicular1 dose_estimulo_folicular1 data_estimulo_folicular2 produto_estimulo_folicular2 "
    "dose_estimulo_folicular2 estimulo_folicular_final data_estimulo_ovulatorio produto_estimulo_ovulatorio "
    "dose_estimulo_ovulatorio data_retirada_implante");
// The trailing space after "sequencia" separates it from the first token of kPassosAnimal. Without
// that space, columns() would look for "sequenciadata_inicio_protocolo" and report it as missing.
// This list is shared by tb_iatf1..5 and tb_iatf_generico, and each adds its own suffix.
const QString kIatf = QStringLiteral(
    "id_animal id_lote numero_animal numero_chip numero_sisbov id_tecnico id_inseminador id_categoria_partos id_raca "
    "data_inseminacao hora_inseminacao manejo id_touro partida_touro ecc escore_cio status_implante "
    "descongelador_semen presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura suplemento_vitaminico "
    "ciclicidade tipo_saida_brete peso_animal_kg temperatura_retal diametro_folicular_direito "
    "diametro_folicular_esquerdo id_programa_fomento id_experimento id_tratamento es_descarte tipo_descarte "
    "id_motivo_descarte obs_descarte obs_iatf alt_raca alt_categoria_partos alt_dados data_hora_op sequencia ")
    + kPassosAnimal;
// Diagnosis row shared by tb_dg1..5. tb_animais_dg_generico_iatf uses a copy of it with "
// id_programa_fomento" removed, and then explicitly forbids that column.
const QString kDg = QStringLiteral(
    "id_animal id_lote numero_animal numero_chip numero_sisbov id_raca id_categoria_partos id_touro partida_touro "
    "ecc_iatf data_ultima_inseminacao data_dg dias_inseminacao dg_prenhez dias_gestacao data_prev_parto "
    "origem_animal origem_prenhez id_programa_fomento ecc_dg peso_animal_kg id_tecnico_us obs alt_dados data_hora_op");
// Columns of the tb_ap_dg1..4 family. Later rounds append the previous-diagnosis columns to it.
const QString kApDg = QStringLiteral(
    "id_animal id_lote numero_animal numero_chip numero_sisbov id_raca id_categoria_partos data_dg dg_prenhez "
    "dias_gestacao data_prev_parto ecc_dg peso_animal_kg id_experimento id_tratamento obs data_hora_op");
// As with kIatf, the trailing space keeps "data_hora_op" apart from the first column of
// kPassosAnimal. It is shared by tb_tetf1..4 and tb_tetf_generico.
const QString kTetf = QStringLiteral(
    "id_animal id_lote numero_receptora numero_chip numero_sisbov numero_registro id_categoria_partos id_raca "
    "id_doadora id_touro data_transferencia hora_transferencia id_tecnico ecc temperatura_retal peso_animal_kg "
    "descongelador_embriao presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura "
    "suplemento_vitaminico status_implante data_gnrh produto_gnrh dose_gnrh classe_embriao estagio_embriao "
    "qualidade_embriao corpo_luteo doppler data_aspiracao id_programa_fomento id_experimento id_tratamento "
    "es_descarte tipo_descarte id_motivo_descarte obs_descarte obs_tetf alt_raca alt_categoria_partos data_hora_op ")
    + kPassosAnimal;
// Shared by tb_tedg1..4 and, with the previous-diagnosis columns added, by
// tb_animais_dg_generico_tetf.
const QString kTedg = QStringLiteral(
    "id_animal id_lote numero_receptora numero_chip numero_sisbov numero_registro id_raca id_categoria_partos "
    "id_touro id_doadora id_raca_doadora id_tecnico id_tecnico_us data_dg data_ultima_transferencia "
    "dias_transferencia dg_prenhez sexo_prenhez dias_gestacao data_prev_parto origem_animal origem_prenhez ecc_te "
    "ecc_dg peso_animal_te peso_animal_dg obs alt_dados data_hora_op");
// Pre-lot header followed by the lot-level protocol (id_produto_* naming). Each operation appends
// its own date, hour and, for TETF, GnRH columns.
const QString kPreLote = QStringLiteral(
    "id nome_lote id_fazenda id_estacao_monta id_programa_fomento qtd_animais id_raca id_categoria_partos "
    "data_media_parto dias_lib_touro data_lib_touro informar_touro data_importacao hora_importacao "
    "data_inicio_protocolo id_implante id_estrogeno dose_estrogeno uso_implante data_luteolise1 id_produto_luteolise1 "
    "dose_luteolise1 data_luteolise2 id_produto_luteolise2 dose_luteolise2 data_estimulo_folicular1 "
    "id_produto_estimulo_folicular1 dose_estimulo_folicular1 data_estimulo_folicular2 id_produto_estimulo_folicular2 "
    "dose_estimulo_folicular2 estimulo_folicular_final data_estimulo_ovulatorio id_produto_estimulo_ovulatorio "
    "dose_estimulo_ovulatorio data_retirada_implante");
// Lot header common to the IATF and TETF lot tables. The inseminacao or transferencia date and
// hour are appended per table.
const QString kLote = QStringLiteral(
    "id nome_lote id_fazenda id_estacao_monta id_programa_fomento qtd_animais id_raca id_categoria_partos "
    "data_media_parto dias_lib_touro data_lib_touro data_importacao hora_importacao origem_pre_lote id_lote_mesclado");
// Animal row of a pre-lot. The IATF table adds numero_animal and sequencia, while the TETF table
// forbids both and adds numero_receptora and numero_registro.
const QString kAnimalPreLote = QStringLiteral(
    "id_animal id_lote numero_chip numero_sisbov id_raca id_categoria_partos ecc peso_animal_kg id_touro "
    "presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura suplemento_vitaminico ciclicidade "
    "uso_implante id_programa_fomento id_experimento id_tratamento obs data_hora_op");
// Remembered form values of the IATF rounds. It has no trailing space, so every suffix appended to
// it starts with a space.
const QString kMemoIatf = QStringLiteral(
    "id_lote id_raca id_categoria_partos id_touro partida_touro id_inseminador id_tecnico id_experimento "
    "id_tratamento descongelador_semen presenca_bezerro vacina_reprodutiva suplemento_p4 suplemento_vitaminico "
    "suplemento_gordura");
const QString kMemoTetf = QStringLiteral(
    "id_lote id_raca id_categoria_partos id_touro id_tecnico id_experimento id_tratamento descongelador_embriao "
    "presenca_bezerro vacina_reprodutiva suplemento_p4 suplemento_vitaminico suplemento_gordura classe_embriao "
    "estagio_embriao qualidade_embriao data_aspiracao tipo_busca_doadora tipo_busca_receptora");
// Leading space so it can be concatenated directly onto a list that ends in a column name.
const QString kConferencia = QStringLiteral(" open_conferencia conferencia_tipo_busca conferencia_tipo_base");
// The pre-lot memo tables are the only memo entries that carry the conference columns besides
// tb_memo_iatf1 and tb_memo_tetf1.
const QString kMemoPreLote = QStringLiteral(
    "id_lote id_raca id_categoria_partos id_touro id_experimento id_tratamento presenca_bezerro vacina_reprodutiva "
    "suplemento_p4 suplemento_vitaminico suplemento_gordura ciclicidade uso_implante") + kConferencia;
// The same three conference columns in '-' form, so the memo tables that take this suffix fail
// columns() if any of the three is present.
const QString kSemConferencia = QStringLiteral(" -open_conferencia -conferencia_tipo_busca -conferencia_tipo_base");
// One upload-queue layout shared by the IATF, TETF and apenas_dg upload tables.
const QString kUpload = QStringLiteral("id id_lote id_operacao nome_operacao status_upload");
// Per-lot diagnosis counters, read by every view_count_diag_* view. The generic IATF and TETF
// counters add id_lote_mesclado.
const QString kCounter = QStringLiteral("id_lote qtd_animais qtd_prenhas qtd_sem_dg qtd_vazias");
// Diagnosis list columns for round 1. Later rounds and the generic view append kAnterior.
const QString kListaDg = QStringLiteral(
    "id_animal id_lote numero_animal numero_chip numero_sisbov id_raca nome_raca id_categoria_partos nome_touro "
    "id_raca_touro nome_raca_touro data_dg dg_prenhez nome_prenhez dias_gestacao dias_inseminacao "
    "data_ultima_inseminacao data_prev_parto data_lib_touro ecc_dg peso_animal_kg origem_animal origem_prenhez "
    "id_tecnico_us obs data_hora_op");
// Leading space, as with kConferencia, so it appends cleanly to the list specs.
const QString kAnterior = QStringLiteral(" dg_prenhez_anterior nome_prenhez_anterior dias_gestacao_anterior "
                                         "origem_prenhez_anterior");
// TETF diagnosis list. It is extended with kAnterior in the same way as kListaDg.
const QString kListaTedg = QStringLiteral(
    "id_animal id_lote numero_receptora numero_chip numero_sisbov numero_registro id_raca nome_raca_receptora "
    "id_categoria_partos nome_touro id_raca_touro nome_raca_touro nome_doadora rgd data_dg dg_prenhez nome_prenhez "
    "sexo_prenhez dias_gestacao dias_transferencia data_ultima_transferencia data_prev_parto data_lib_touro ecc_dg "
    "peso_animal_dg origem_animal origem_prenhez id_tecnico_us obs data_hora_op");
// Per-animal IATF report row. It ends with id_fazenda, which the per-animal index checks and
// report filters can select on.
const QString kPlanilhaIatf = QStringLiteral(
    "id_animal id_lote nome_lote numero_animal numero_chip data_inseminacao nome_raca nome_categoria_partos "
    "nome_touro partida_touro nome_inseminador nome_tecnico ecc peso_animal_kg temperatura_retal escore_cio "
    "status_implante tipo_saida_brete ciclicidade descongelador_semen presenca_bezerro suplemento_p4 "
    "vacina_reprodutiva suplemento_gordura suplemento_vitaminico uso_implante data_inicio_protocolo nome_implante "
    "nome_estrogeno dose_estrogeno data_luteolise1 nome_produto_lut1 dose_luteolise1 data_luteolise2 "
    "nome_produto_lut2 dose_luteolise2 data_estimulo_folicular1 nome_produto_folicular1 dose_estimulo_folicular1 "
    "data_estimulo_folicular2 nome_produto_folicular2 dose_estimulo_folicular2 estimulo_folicular_final "
    "data_estimulo_ovulatorio nome_produto_ovulatorio dose_estimulo_ovulatorio data_retirada_implante "
    "nome_experimento nome_tratamento obs_iatf data_hora_op id_fazenda");
// Per-animal DG report row. id_fazenda and data_dg are the two columns the "daily report" plan
// check filters on.
const QString kPlanilhaDg = QStringLiteral(
    "id_animal id_lote nome_lote numero_animal numero_chip data_dg nome_prenhez nome_prenhez_anterior dias_gestacao "
    "dias_inseminacao data_ultima_inseminacao data_prev_parto nome_touro partida_touro nome_raca "
    "nome_categoria_partos ecc_dg peso_animal_kg origem_animal origem_prenhez obs data_hora_op id_fazenda");
// TETF report row keyed by id_animal, with no id_lote column. indexSearches only reaches these
// views through id_animal.
const QString kPlanilhaTetf = QStringLiteral(
    "id_animal numero_receptora numero_chip data_transferencia nome_raca_receptora nome_categoria nome_doadora rgd "
    "nome_raca_doadora nome_touro nome_raca_touro nome_tecnico classe_embriao estagio_embriao qualidade_embriao "
    "corpo_luteo data_aspiracao ecc peso_animal_kg temperatura_retal status_implante descongelador_embriao "
    "presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura suplemento_vitaminico uso_implante "
    "data_inicio_protocolo nome_implante nome_estrogeno dose_estrogeno data_luteolise1 nome_produto_lut1 "
    "dose_luteolise1 data_luteolise2 nome_produto_lut2 dose_luteolise2 data_estimulo_folicular1 "
    "nome_produto_folicular1 dose_estimulo_folicular1 data_estimulo_folicular2 nome_produto_folicular2 "
    "dose_estimulo_folicular2 data_estimulo_ovulatorio nome_produto_ovulatorio dose_estimulo_ovulatorio data_gnrh "
    "nome_produto_gnrh dose_gnrh data_retirada_implante nome_experimento nome_tratamento obs_tetf data_hora_op");
// TEDG report row. Like the TETF one, it has id_animal but no id_lote.
const QString kPlanilhaTedg = QStringLiteral(
    "id_animal numero_receptora numero_chip data_dg nome_prenhez nome_prenhez_anterior sexo_prenhez dias_gestacao "
    "dias_transferencia data_ultima_transferencia data_prev_parto nome_doadora rgd nome_touro ecc_dg peso_animal_dg "
    "origem_animal origem_prenhez obs data_hora_op");
// Base of the three lot summary views. views() appends the per-round date and count columns to
// them in its final pass.
const QString kResumoLote = QStringLiteral(
    "id_lote nome_lote nome_fazenda nome_estacao id_fazenda id_estacao_monta id_lote_mesclado origem_pre_lote "
    "dias_lib_touro data_lib_touro qtd_uploads_pendentes");

// One schema object to check: its name and a space-separated column spec in which a '-' prefix
// marks a column that must be absent.
struct Named
{
    // Table or view name exactly as stored in sqlite_master; everyObjectIsListed compares it
    // against that.
    QString name;
    // Tokens are split on spaces, so repeated or leading spaces from concatenation do no harm.
    QString columns;
};

// Returns every shipped table with its expected columns. One-off tables are written out literally,
// while the numbered families are generated by the loops below. The list order does not matter,
// because everyObjectIsListed sorts both sides before comparing.
QList<Named> tables()
{
    // Literal entries whose specs differ individually. For example, tb_configuracoes_iatf must
    // have op_peso_kg and must not have opt_peso_kg, while tb_configuracoes_tetf has opt_peso_kg.
    // The generic DG table takes a copy of kDg with id_programa_fomento removed and then forbids
    // it.
    QList<Named> t = {
        // service tables
        {"tb_sequencia_animais", "id id_animal_iatf id_animal_tetf id_animal_apenas_dg"},
        {"tb_uploads_iatf", kUpload},
        {"tb_uploads_tetf", kUpload},
        {"tb_uploads_apenas_dg", kUpload},
        {"tb_memo_pre_lote_iatf", kMemoPreLote},
        {"tb_memo_iatf1", kMemoIatf + kConferencia},
        {"tb_memo_tetf1", kMemoTetf + kConferencia},
        {"tb_memo_tetf_generico", kMemoTetf + kSemConferencia},
        {"tb_memo_inventarios", "id_fazenda id_retiro id_inventario id_coletor id_responsavel"},
        {"tb_configuracoes_iatf",
         "id opt_ecc op_peso_kg opt_ciclicidade opt_escore_cio opt_status_implante opt_presenca_bezerro "
         "opt_tipo_saida_brete opt_temperatura_retal opt_vacina_reprodutiva opt_descongelador_semen "
         "opt_diametro_folicular opt_experimento opt_tratamento opt_observacao opt_inseminador opt_tecnico -opt_peso_kg"},
        {"tb_configuracoes_tetf",
         "id opt_ecc opt_peso_kg opt_doppler opt_status_implante opt_tecnico opt_numero_registro opt_presenca_bezerro "
         "opt_vacina_reprodutiva opt_descongelador_embriao opt_experimento opt_tratamento opt_observacao "
         "opt_temperatura_retal"},
        {"tb_downloads_iatf", "id_lote id_fazenda id_estacao nome_lote nome_raca qtd_animais data_operacao tipo nome_tipo"},
        {"tb_downloads_tetf", "id_lote id_fazenda id_estacao nome_lote nome_raca qtd_animais data_operacao tipo nome_tipo"},
        {"tb_downloads_conferencia", "id_lote tipo id_fazenda id_estacao nome_lote qtd_animais data_operacao nome_tipo"},
        {"tb_animais_conferencia",
         "id_animal tipo_lote id_lote id_fazenda id_pessoa id_estacao_monta numero_animal numero_chip numero_sisbov "
         "numero_registro id_raca id_categoria_partos"},
        // reference tables
        {"tb_estacoes_monta", "id nome_estacao abrev_estacao"},
        {"tb_cidades", "id nome_cidade sigla_uf"},
        {"tb_pessoas", "id nome_pessoa cpf_cnpj"},
        {"tb_fazendas", "id id_pessoa nome_fazenda id_cidade"},
        {"tb_tecnicos", "id nome_tecnico crmv ativo"},
        {"tb_inseminadores", "id nome_inseminador ativo"},
        {"tb_produtos_protocolo",
         "id nome_produto nome_laboratorio es_implante es_sincronizador_onda es_fase_luteolise "
         "es_fase_desenvolvimento_folicular es_fase_estimulo_ovulatorio es_fase_gnrh"},
        {"tb_protocolos_padrao",
         "id nome_protocolo tipo_protocolo id_implante id_estrogeno dias_inicio dias_luteolise1 dias_luteolise2 "
         "dias_estimulo_folicular1 dias_estimulo_folicular2 dias_estimulo_ovulatorio dias_retirada_implante "
         "tem_luteolise2 tem_estimulo_folicular2 id_produto_luteolise1 id_produto_luteolise2 "
         "id_produto_estimulo_folicular1 id_produto_estimulo_folicular2 id_produto_estimulo_ovulatorio dose_estrogeno "
         "dose_luteolise1 dose_luteolise2 dose_estimulo_folicular1 dose_estimulo_folicular2 dose_estimulo_ovulatorio "
         "estimulo_folicular_final"},
        {"tb_programas_fomento", "id nome_programa sigla_fomento"},
        {"tb_categorias_parto", "id nome_categoria ordem"},
        {"tb_dg_prenhez", "id nome_prenhez sequencia abrev_prenhez"},
        {"tb_racas", "id nome_raca"},
        {"tb_centrais_inseminacao", "id nome_central"},
        {"tb_touros", "id nome_touro id_raca id_central proprietario criador ativo codigo_gen"},
        {"tb_partidas_touro", "id id_touro partida codigo_gen"},
        {"tb_experimentos", "id nome_experimento"},
        {"tb_tratamentos", "id id_experimento nome_tratamento"},
        {"tb_doadoras", "id id_fazenda id_raca nome_doadora rgd ativo codigo_gen"},
        {"tb_motivos_descarte", "id motivo_descarte tipo_descarte"},
        {"tb_inventarios_cores", "id nome_cor"},
        {"tb_inventarios_tipo_animais", "id nome_tipo_animal"},
        {"tb_inventarios_categoria_animais", "id id_categoria_partos nome_categoria_animal sexo_categoria"},
        // IATF
        {"tb_pre_lotes_iatf", kPreLote + " data_inseminacao hora_inseminacao"},
        {"tb_animais_pre_lote_iatf", kAnimalPreLote + " numero_animal sequencia"},
        {"tb_lotes_iatf", kLote + " data_inseminacao hora_inseminacao"},
        {"tb_lotes_mesclados_iatf", "id id_fazenda id_estacao_monta nome_lote qtd_lotes data_registro tipo_operacao"},
        {"tb_iatf_generico", kIatf + " tipo_iatf -ecc_pl"},
        {"tb_animais_iatf_generico",
         "id_animal id_lote numero_animal numero_chip numero_sisbov id_raca id_categoria_partos tipo_iatf dg_anterior "
         "ecc peso_animal_kg obs"},
        {"tb_animais_dg_generico_iatf",
         QString(kDg).remove(QStringLiteral(" id_programa_fomento"))
             + " dg_prenhez_anterior data_dg_anterior dias_gestacao_anterior origem_prenhez_anterior tipo_dg "
               "-id_programa_fomento"},
        {"tb_lotes_apenas_dg",
         "id nome_lote id_fazenda id_estacao_monta qtd_animais id_experimento id_tratamento data_importacao "
         "hora_importacao data_ultimo_dg id_lote_mesclado"},
        {"tb_animais_sem_origem",
         "id id_lote data numero_animal numero_chip numero_sisbov id_raca id_categoria_partos dg_anterior dg_final "
         "diag_dg1 diag_dg2 diag_dg3 diag_dg4 diag_dg5 dias_gestacao data_prev_parto inseminada evento obs"},
        {"tb_cruzamentos", "id id_raca_macho id_raca_femea dias_gestacao"},
        // TETF, breeding stock, inventory
        {"tb_pre_lotes_tetf", kPreLote + " data_transferencia hora_transferencia data_gnrh id_produto_gnrh dose_gnrh"},
        {"tb_animais_pre_lote_tetf", kAnimalPreLote + " numero_receptora numero_registro -numero_animal -sequencia"},
        {"tb_lotes_tetf", kLote + " data_transferencia hora_transferencia"},
        {"tb_lotes_mesclados_tetf", "id id_fazenda id_estacao_monta nome_lote qtd_lotes data_registro tipo_operacao"},
        {"tb_tetf_generico", kTetf + " tipo_tetf -ecc_pl"},
        {"tb_animais_tetf_generico",
         "id_animal id_lote numero_receptora numero_chip numero_sisbov numero_registro id_raca id_categoria_partos "
         "tipo_tetf dg_anterior ecc peso_animal_kg obs"},
        {"tb_animais_dg_generico_tetf",
         kTedg + " dg_prenhez_anterior sexo_prenhez_anterior data_dg_anterior dias_gestacao_anterior "
                 "origem_prenhez_anterior tipo_dg"},
        {"tb_coleta_ovulos",
         "id id_fazenda data_coleta id_aspirador id_selecionador id_laboratorio fornecedor_genetica obs "
         "qtd_media_doadora qtd_media_viaveis_doadora perc_viaveis"},
        {"tb_coleta_ovulos_animais",
         "id id_coleta id_doadora id_categoria_partos id_touro1 id_touro2 id_touro3 hora_coleta g1 g2 g3 qtd_viaveis "
         "qtd_desnudos qtd_ciex qtd_total dg_prenhez obs sequencia"},
        {"tb_inventarios",
         "id id_fazenda id_estacao_monta nome_inventario data_inicio data_fim qtd_estimada qtd_animais id_responsavel "
         "id_coletor id_capataz_geral id_capataz_retiro id_gerente_fazenda id_coordenador_pecuaria"},
        {"tb_inventarios_animais",
         "id id_inventario numero_animal numero_chip numero_sisbov id_raca id_categoria_partos ecc sexo "
         "data_nascimento idade_meses id_cor_animal id_categoria_animal id_tipo_animal peso_animal_kg presenca_bezerro "
         "escore_qualidade id_retiro id_responsavel id_coletor data_lancamento hora_lancamento obs sequencia"},
        {"tb_inventarios_pessoas",
         "id nome_pessoa es_responsavel es_coletor es_capataz_geral es_capataz_retiro es_coordenador es_gerente"},
        {"tb_inventarios_retiros", "id id_fazenda nome_retiro"},
    };
    // The TETF pre-lot memo uses exactly the IATF pre-lot memo spec, conference columns included.
    t.append({"tb_memo_pre_lote_tetf", kMemoPreLote});
    // IATF memo rounds 2..5 add tipo_busca_dg and forbid the conference columns. Round 1 is in the
    // literal list and carries kConferencia instead. For example, n = 3 yields "tb_memo_iatf3".
    for (int n = 2; n <= 5; ++n)
        t.append({QStringLiteral("tb_memo_iatf%1").arg(n),
                  kMemoIatf + " tipo_busca_dg" + kSemConferencia});
    // The generic IATF memo has the same spec as rounds 2..5.
    t.append({"tb_memo_iatf_generico", kMemoIatf + " tipo_busca_dg" + kSemConferencia});
    // TETF memo rounds 2..4 add ciclicidade and uso_implante and forbid the conference columns.
    // Round 1 and the generic memo are in the literal list.
    for (int n = 2; n <= 4; ++n)
        t.append({QStringLiteral("tb_memo_tetf%1").arg(n),
                  kMemoTetf + " ciclicidade uso_implante" + kSemConferencia});
    // Captures the list by reference, so each call appends to the same t that is returned.
    const auto add = [&t](const QString &name, const QString &cols) { t.append({name, cols}); };
    // Seven IATF protocol tables, one per round 1..5 plus _generico and _mesclado, all with the
    // identical lot-level protocol spec. "tb_protocolos_iatf" + "_mesclado" gives
    // "tb_protocolos_iatf_mesclado".
    for (const QString &p : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("_generico"), QStringLiteral("_mesclado")})
        add("tb_protocolos_iatf" + p, kProtocoloIatf);
    // Six TETF protocol tables: rounds 1..4, _generico and _mesclado.
    for (const QString &p : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("_generico"), QStringLiteral("_mesclado")})
        add("tb_protocolos_tetf" + p, kProtocoloTetf);
    // IATF has five rounds, each with an insemination table and a diagnosis table.
    for (int n = 1; n <= 5; ++n) {
        // Only round 1 carries ecc_pl and peso_animal_kg_pl, and rounds 2..5 must lack both. For
        // example, n = 3 checks tb_iatf3 against kIatf + " -ecc_pl -peso_animal_kg_pl".
        add(QStringLiteral("tb_iatf%1").arg(n), kIatf + (n == 1 ? " ecc_pl peso_animal_kg_pl" : " -ecc_pl -peso_animal_kg_pl"));
        // tb_dg1 must not have dg_prenhez_anterior, because there is no earlier round. tb_dg2..5
        // must have it.
        add(QStringLiteral("tb_dg%1").arg(n), kDg + (n == 1 ? " -dg_prenhez_anterior" : " dg_prenhez_anterior"));
    }
    // The apenas_dg, TETF and TEDG families have four rounds each, so n stops at 4 here.
    for (int n = 1; n <= 4; ++n) {
        // From round 2 on, each apenas_dg table also records the previous diagnosis, its date and
        // its days of gestation.
        add(QStringLiteral("tb_ap_dg%1").arg(n),
            kApDg + (n == 1 ? " -dg_prenhez_anterior" : " dg_prenhez_anterior data_dg_anterior dias_gestacao_anterior"));
        // Round 1 requires ecc_pl and peso_animal_kg_pl. Rounds 2..4 only forbid ecc_pl, so
        // peso_animal_kg_pl is not checked either way there.
        add(QStringLiteral("tb_tetf%1").arg(n), kTetf + (n == 1 ? " ecc_pl peso_animal_kg_pl" : " -ecc_pl"));
        // tb_tedg1 must lack both previous-diagnosis columns. tb_tedg2..4 must have
        // dg_prenhez_anterior and sexo_prenhez_anterior.
        add(QStringLiteral("tb_tedg%1").arg(n),
            kTedg + (n == 1 ? " -dg_prenhez_anterior -sexo_prenhez_anterior"
                            : " dg_prenhez_anterior sexo_prenhez_anterior"));
    }
    return t;
}

// Returns every shipped view with its expected columns. The lot summary entries start with a base
// spec, and their per-round columns are accumulated in the loops and attached in a final pass by
// name.
QList<Named> views()
{
    // Fixed views. The view_resumo_lotes_* and view_media_ecc_lotes_iatf entries are incomplete
    // here, and the loop after the round loops finishes them.
    QList<Named> v = {
        {"view_combo_fazendas", "id nome_fazenda"},
        {"view_fazendas_iatf", "id_fazenda nome_fazenda"},
        {"view_fazendas_tetf", "id_fazenda nome_fazenda"},
        {"view_combo_estacoes_monta", "id nome_estacao"},
        {"view_combo_racas", "id nome_raca"},
        {"view_combo_categorias_parto", "id nome_categoria ordem"},
        {"view_combo_programas_fomento", "id nome_programa"},
        {"view_combo_protocolos_padrao", "id nome_protocolo tipo_protocolo"},
        {"view_combo_produtos_protocolo",
         "id nome_produto es_implante es_sincronizador_onda es_fase_luteolise es_fase_desenvolvimento_folicular "
         "es_fase_estimulo_ovulatorio es_fase_gnrh"},
        {"view_combo_touros", "id nome_touro"},
        {"view_combo_partidas_touros", "id id_touro partida"},
        {"view_combo_tratamentos", "id id_experimento nome_tratamento"},
        {"view_combo_experimentos", "id nome_experimento"},
        {"view_combo_centrais_inseminacao", "id nome_central"},
        {"view_combo_tecnicos", "id nome_tecnico"},
        {"view_combo_inseminadores", "id nome_inseminador"},
        {"view_combo_pessoas", "id nome_pessoa"},
        {"view_motivos_descarte_iatf", "id motivo_descarte tipo_descarte"},
        {"view_motivos_descarte_tetf", "id motivo_descarte tipo_descarte"},
        {"view_lista_pre_lotes_iatf",
         "id_lote nome_lote nome_fazenda nome_estacao fazenda qtd_animais data_inicio_protocolo id_fazenda id_estacao_monta id_pessoa"},
        {"view_lista_pre_lotes_tetf",
         "id_lote nome_lote nome_fazenda nome_estacao fazenda qtd_animais data_inicio_protocolo id_fazenda id_estacao_monta id_pessoa"},
        {"view_lista_lotes_iatf",
         "id_lote id_lote_mesclado nome_lote nome_fazenda nome_estacao qtd_animais es_origem_pre_lote origem_pre_lote "
         "id_fazenda id_estacao_monta id_pessoa data_dg1 data_dg2 data_dg3 data_dg4 data_dg5"},
        {"view_lista_lotes_tetf",
         "id_lote id_lote_mesclado nome_lote nome_fazenda nome_estacao qtd_animais es_origem_pre_lote origem_pre_lote "
         "id_fazenda id_estacao_monta id_pessoa data_dg1 data_dg2 data_dg3 data_dg4"},
        {"view_lista_lotes_apenas_dg",
         "id_lote nome_lote nome_fazenda nome_estacao qtd_animais data_ultimo_dg id_fazenda id_estacao_monta"},
        {"view_lista_lotes_mesclados_iatf",
         "id_lote nome_lote qtd_lotes data_registro nome_fazenda nome_estacao tipo_operacao id_fazenda id_estacao_monta"},
        {"view_lista_lotes_mesclados_tetf",
         "id_lote nome_lote qtd_lotes data_registro nome_fazenda nome_estacao tipo_operacao id_fazenda id_estacao_monta"},
        {"view_lista_touros", "id nome_touro nome_raca nome_central ativo"},
        {"view_lista_touros_off", "id nome_touro nome_raca nome_central"},
        {"view_lista_partidas_touro", "id partida nome_touro id_touro"},
        {"view_lista_doadoras", "id nome_doadora rgd nome_raca nome_fazenda ativo"},
        {"view_lista_doadoras_off", "id nome_doadora rgd nome_raca nome_fazenda"},
        {"view_lista_coleta_ovulos",
         "id data_coleta nome_fazenda nome_cliente nome_cidade sigla_uf nome_aspirador nome_selecionador "
         "nome_laboratorio qtd_media_doadora qtd_media_viaveis_doadora perc_viaveis"},
        {"view_lista_coleta_ovulos_off",
         "id data_coleta nome_fazenda nome_pessoa qtd_media_doadora qtd_media_viaveis_doadora perc_viaveis"},
        {"view_lista_coleta_ovulos_animais",
         "id id_coleta sequencia id_doadora nome_doadora rgd nome_raca_doadora id_categoria_partos hora_coleta "
         "id_touro1 id_touro2 id_touro3 nome_touro1 nome_touro2 nome_touro3 nome_raca_touro1 nome_raca_touro2 "
         "nome_raca_touro3 g1 g2 g3 qtd_viaveis qtd_desnudos qtd_ciex qtd_total dg_prenhez obs"},
        {"view_soma_coleta_ovulos_animais", "id_coleta soma_viaveis soma_total"},
        {"view_lista_fazendas", "id nome_fazenda nome_pessoa"},
        {"view_lista_inventarios",
         "id nome_inventario nome_fazenda nome_estacao nome_pessoa qtd_animais id_fazenda id_responsavel id_coletor"},
        {"view_lista_inventarios_animais",
         "id id_inventario sequencia numero_animal numero_chip sexo nome_sexo data_nascimento idade_meses ecc "
         "peso_animal_kg escore_qualidade presenca_bezerro nome_raca nome_categoria_partos nome_categoria_animal "
         "nome_tipo_animal nome_cor nome_retiro nome_responsavel nome_coletor data_lancamento hora_lancamento obs"},
        {"view_lista_inventarios_pessoas",
         "id nome_pessoa opt_responsavel opt_coletor opt_capataz_geral opt_capataz_retiro opt_coordenador opt_gerente"},
        {"view_lista_inventarios_retiros", "id nome_retiro nome_fazenda"},
        {"view_lista_iatf_generico",
         "id_animal id_lote id_lote_mesclado sequencia numero_animal data_inseminacao ecc nome_raca nome_touro "
         "partida_touro nome_categoria nome_inseminador obs_iatf"},
        {"view_lista_dg_generico_iatf", kListaDg + kAnterior + " nome_lote tipo_dg id_lote_mesclado"},
        {"view_lista_tetf_generico",
         "id_animal id_lote id_lote_mesclado numero_receptora data_transferencia ecc nome_raca nome_categoria "
         "nome_doadora rgd nome_touro obs_tetf"},
        {"view_lista_dg_generico_tetf", kListaTedg + kAnterior + " nome_lote tipo_dg id_lote_mesclado"},
        {"view_lista_animais_pre_lote_iatf",
         "id_animal id_lote numero_animal numero_chip ecc peso_animal_kg nome_raca nome_categoria nome_touro "
         "nome_experimento nome_tratamento presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura "
         "suplemento_vitaminico ciclicidade uso_implante data_inicio_protocolo obs"},
        {"view_lista_animais_pre_lote_tetf",
         "id_animal id_lote numero_receptora numero_chip ecc peso_animal_kg nome_raca nome_categoria nome_touro "
         "nome_experimento nome_tratamento presenca_bezerro suplemento_p4 vacina_reprodutiva suplemento_gordura "
         "suplemento_vitaminico ciclicidade uso_implante data_inicio_protocolo obs"},
        {"view_lista_animais_sem_origem",
         "id id_lote id_lote_mesclado data numero_animal numero_chip nome_raca nome_categoria nome_categoria_partos "
         "inseminada nome_inseminada diag_dg1 diag_dg2 diag_dg3 diag_dg4 diag_dg5 dias_gestacao data_prev_parto evento"},
        {"view_lista_fase_dg_generico_iatf", "id_lote tipo_dg"},
        {"view_lista_uploads_iatf", "id id_lote id_operacao nome_lote nome_fazenda nome_estacao nome_operacao"},
        {"view_lista_uploads_tetf", "id id_lote id_operacao nome_lote nome_fazenda nome_estacao nome_operacao"},
        {"view_lista_uploads_apenas_dg", "id id_lote id_operacao nome_lote nome_fazenda nome_estacao nome_operacao"},
        {"view_busca_animais_conferencia",
         "id_animal id_fazenda id_pessoa numero_animal numero_chip numero_sisbov numero_registro id_raca nome_raca "
         "id_categoria_partos nome_categoria"},
        {"view_busca_animais_iatf1", "id_animal id_lote numero_animal numero_chip numero_sisbov nome_raca nome_categoria"},
        {"view_busca_animais_tetf1",
         "id_animal id_lote numero_receptora numero_chip numero_sisbov nome_raca nome_categoria"},
        {"view_busca_animais_iatf_generico",
         "id_animal id_lote id_lote_mesclado numero_animal numero_chip numero_sisbov id_raca nome_raca "
         "id_categoria_partos nome_categoria tipo_iatf dg_anterior"},
        {"view_busca_animais_tetf_generico",
         "id_animal id_lote id_lote_mesclado numero_receptora numero_chip numero_sisbov id_raca nome_raca "
         "id_categoria_partos nome_categoria tipo_tetf dg_anterior"},
        {"view_busca_animais_fazenda_iatf",
         "id_animal id_lote numero_animal numero_chip numero_sisbov nome_lote nome_raca nome_categoria id_fazenda "
         "id_estacao_monta"},
        {"view_busca_animais_fazenda_tetf",
         "id_animal id_lote numero_receptora numero_chip numero_sisbov nome_lote nome_raca nome_categoria id_fazenda "
         "id_estacao_monta"},
        {"view_busca_animais_sem_origem",
         "id id_lote id_lote_mesclado numero_animal numero_chip numero_sisbov nome_raca nome_categoria"},
        {"view_busca_doadoras", "id nome_doadora rgd nome_raca nome_fazenda"},
        {"view_count_diag_generico_iatf", kCounter + " id_lote_mesclado"},
        {"view_count_diag_generico_tetf", kCounter + " id_lote_mesclado"},
        {"view_resumo_lotes_iatf", kResumoLote + " qtd_sem_origem"},
        {"view_resumo_lotes_tetf", kResumoLote},
        {"view_resumo_lotes_apenas_dg", "id_lote"},
        {"view_media_ecc_lotes_iatf", "id_lote"},
        {"view_resumo_dg1", "id_lote dg_prenhez nome_prenhez origem_prenhez origem_animal qtd_animais"},
        {"view_inventarios_resumo_racas", "id_inventario nome_raca sexo qtd_animais"},
        {"view_inventarios_resumo_categoria_partos", "id_inventario nome_categoria sexo qtd_animais"},
        {"view_inventarios_resumo_categoria_animais", "id_inventario nome_categoria_animal sexo qtd_animais"},
        {"view_inventarios_resumo_tipo_animais", "id_inventario nome_tipo_animal sexo qtd_animais"},
        {"view_inventarios_resumo_retiros", "id_inventario nome_retiro sexo qtd_animais"},
        {"view_inventarios_resumo_idades", "id_inventario idade_meses sexo qtd_animais"},
    };
    // Appends into v by reference, in the same way as the helper in tables().
    const auto add = [&v](const QString &name, const QString &cols) { v.append({name, cols}); };
    // Per-round summary columns, built up across the loops and attached to the summary entries
    // once all rounds are known.
    QString resumoIatf, resumoTetf, resumoApDg, media;
    // Views that exist once per IATF round, 1 through 5.
    for (int n = 1; n <= 5; ++n) {
        add(QStringLiteral("view_lista_iatf%1").arg(n),
            "id_animal id_lote numero_animal data_inseminacao ecc nome_raca nome_touro partida_touro "
            "nome_categoria_partos nome_inseminador obs_iatf");
        // view_lista_dg1 gets the plain list, and rounds 2..5 add the previous-diagnosis columns.
        // Round 1 does not forbid them, so their presence there is not checked.
        add(QStringLiteral("view_lista_dg%1").arg(n), kListaDg + (n > 1 ? kAnterior : QString()));
        // Per-round animal search for the DG stage. Every round uses the same columns.
        add(QStringLiteral("view_busca_animais_dg%1").arg(n),
            "id_animal id_lote numero_animal numero_chip numero_sisbov id_raca nome_raca id_categoria_partos "
            "nome_categoria dg_prenhez data_dg");
        // Every DG round has a counter view with the plain kCounter columns.
        add(QStringLiteral("view_count_diag_dg%1").arg(n), kCounter);
        add(QStringLiteral("view_planilha_iatf%1").arg(n), kPlanilhaIatf);
        add(QStringLiteral("view_planilha_dg%1").arg(n), kPlanilhaDg);
        // Five breakdown views per round. Each has id_lote, qtd_animais and one grouping column.
        // For example, n = 2 with "categorias_parto" gives view_resumo_categorias_parto_iatf2 with
        // "id_lote qtd_animais nome_categoria".
        for (const char *s : {"touros", "racas", "ecc", "categorias_parto", "inseminadores"}) {
            const QString key = QString::fromLatin1(s);
            // Maps the key to its grouping column. "inseminadores" takes the last branch, and so
            // would any key added to the loop without its own branch.
            const QString nameCol = key == QLatin1String("touros")             ? QStringLiteral("nome_touro")
                                    : key == QLatin1String("racas")            ? QStringLiteral("nome_raca")
                                    : key == QLatin1String("ecc")              ? QStringLiteral("ecc")
                                    : key == QLatin1String("categorias_parto") ? QStringLiteral("nome_categoria")
                                                                               : QStringLiteral("nome_inseminador");
            // The first arg() fills %1 with the key. That leaves %2 as the lowest placeholder,
            // which the second arg() fills with the round number.
            add(QStringLiteral("view_resumo_%1_iatf%2").arg(key).arg(n), "id_lote qtd_animais " + nameCol);
        }
        // view_resumo_dg1 is in the fixed list with a grouped spec (qtd_animais, nome_prenhez).
        // Rounds 2..5 are per-animal rows instead.
        if (n > 1)
            add(QStringLiteral("view_resumo_dg%1").arg(n), "id_lote id_animal dg_prenhez origem_prenhez origem_animal");
        // arg() replaces every %1, so n = 1 appends " data_iatf1 qtd_iatf1 data_dg1 qtd_dg1".
        // After five rounds, view_resumo_lotes_iatf gains twenty columns.
        resumoIatf += QStringLiteral(" data_iatf%1 qtd_iatf%1 data_dg%1 qtd_dg%1").arg(n);
        // Adds a sum and a count per round, so ten extra columns for view_media_ecc_lotes_iatf
        // after round 5.
        media += QStringLiteral(" soma_iatf%1 qtd_iatf%1").arg(n);
    }
    // Views that exist once per TETF and apenas_dg round, 1 through 4.
    for (int n = 1; n <= 4; ++n) {
        // The per-round TETF list carries no id_lote column in its spec, although indexSearches
        // filters these views by id_lote.
        add(QStringLiteral("view_lista_tetf%1").arg(n),
            "id_animal numero_receptora data_transferencia ecc nome_raca_receptora nome_categoria nome_doadora rgd "
            "nome_touro obs_tetf");
        // TETF diagnosis lists follow the same pattern as view_lista_dg: kAnterior from round 2
        // on.
        add(QStringLiteral("view_lista_tedg%1").arg(n), kListaTedg + (n > 1 ? kAnterior : QString()));
        // Rounds 2..4 add the previous-diagnosis name and code. For example, n = 1 ends at "obs
        // obs_iatf".
        add(QStringLiteral("view_lista_apenas_dg%1").arg(n),
            "id_animal id_lote numero_animal numero_chip data_dg nome_prenhez dias_gestacao data_prev_parto ecc_dg "
            "peso_animal_kg nome_raca nome_categoria nome_experimento nome_tratamento obs obs_iatf"
                + QString(n > 1 ? " nome_prenhez_anterior dg_prenhez_anterior" : ""));
        // Per-round TEDG animal search, matching view_busca_animais_dg in shape but using
        // numero_receptora.
        add(QStringLiteral("view_busca_animais_tedg%1").arg(n),
            "id_animal id_lote numero_receptora numero_chip numero_sisbov id_raca nome_raca id_categoria_partos "
            "nome_categoria dg_prenhez data_dg");
        // The TEDG and apenas_dg counters share kCounter, without id_lote_mesclado.
        add(QStringLiteral("view_count_diag_tedg%1").arg(n), kCounter);
        add(QStringLiteral("view_count_diag_apenas_dg%1").arg(n), kCounter);
        // The TETF and TEDG report views are identical across rounds 1..4.
        add(QStringLiteral("view_planilha_tetf%1").arg(n), kPlanilhaTetf);
        add(QStringLiteral("view_planilha_tedg%1").arg(n), kPlanilhaTedg);
        // There is no view_busca_apenas_dg1 in the list, so everyObjectIsListed fails if one
        // ships.
        if (n > 1)
            add(QStringLiteral("view_busca_apenas_dg%1").arg(n),
                "id_animal id_lote numero_animal numero_chip numero_sisbov nome_raca nome_categoria data_dg");
        // Four rounds, so the TETF summary gains sixteen columns and the apenas_dg summary gains
        // eight.
        resumoTetf += QStringLiteral(" data_tetf%1 qtd_tetf%1 data_dg%1 qtd_dg%1").arg(n);
        resumoApDg += QStringLiteral(" data_dg%1 qtd_dg%1").arg(n);
    }
    // The generic DG search views are single objects, added once outside the round loops.
    add(QStringLiteral("view_busca_animais_dg_generico_iatf"),
        "id_animal id_lote id_lote_mesclado numero_animal numero_chip numero_sisbov id_raca nome_raca "
        "id_categoria_partos nome_categoria dg_prenhez data_dg");
    add(QStringLiteral("view_busca_animais_dg_generico_tetf"),
        "id_animal id_lote id_lote_mesclado numero_receptora numero_chip numero_sisbov id_raca nome_raca "
        "id_categoria_partos nome_categoria dg_prenhez data_dg");
    // Iterates by reference, so the appended columns change the entries already in v.
    // view_resumo_lotes_tetf also forbids qtd_sem_origem, which only the IATF summary carries.
    for (Named &n : v) {
        if (n.name == QLatin1String("view_resumo_lotes_iatf"))
            n.columns += resumoIatf;
        else if (n.name == QLatin1String("view_resumo_lotes_tetf"))
            n.columns += resumoTetf + " -qtd_sem_origem";
        else if (n.name == QLatin1String("view_resumo_lotes_apenas_dg"))
            n.columns += resumoApDg;
        else if (n.name == QLatin1String("view_media_ecc_lotes_iatf"))
            n.columns += media;
    }
    // Returns the fixed views, the round families and the completed summary specs.
    return v;
}

// Asks SQLite for the query plan of sql and returns the detail text of each plan row, which is
// column 3 of EXPLAIN QUERY PLAN output.
QStringList plan(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // If the statement does not prepare, a single "ERROR ..." line is returned. An empty plan
    // would pass every check, so indexSearches rejects this line explicitly.
    if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        return {QStringLiteral("ERROR ") + sql};
    QStringList lines;
    // One line per plan node, such as "SEARCH tb_iatf1 USING INDEX ..." or "SCAN tb_iatf1", in
    // SQLite's order.
    while (q.next())
        lines << q.value(3).toString();
    return lines;
}

// Runs one statement through TZeosQuery and reports true when it throws the program's Exception
// type, meaning SQLite rejected it. It takes no database handle, and each caller creates a
// FreshDatabase before calling it. Exceptions of other types are not caught and propagate out of
// the test.
bool fails(const QString &sql)
{
    try {
        // A new query object for each call, so no SQL text or state carries over from an earlier
        // statement.
        TZeosQuery q;
        q.SQL = sql;
        // ExecSQL is used for statements that return no rows, such as the UPDATE and INSERT
        // statements the tests pass in.
        q.ExecSQL();
    } catch (const Exception &) {
        // A rejected statement is the expected outcome for the constraint checks in shippedRows
        // and uniqueKeys.
        return true;
    }
    // Reached only when ExecSQL returned without throwing.
    return false;
}

} // namespace

// QTest test class. Each private slot runs as a test, and each *_data slot supplies the rows for
// the test of the same name, which then runs once per row.
class TestSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns_data();
    void columns();
    void everyObjectIsListed();
    void declaredTypes();
    void integerAffinityForQuotedCodes();
    void shippedRows();
    void uniqueKeys_data();
    void uniqueKeys();
    void indexSearches_data();
    void indexSearches();
};

// One row per table and view, tagged with the object name so a failure names the object it came
// from.
void TestSchema::columns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("columns");
    // Tables and views share one test, because SELECT * exposes columns the same way for both.
    for (const Named &n : tables() + views())
        QTest::newRow(qPrintable(n.name)) << n.name << n.columns;
}

// Opens SELECT * on the object and checks every token of the spec against the fields of the
// result. Plain tokens must be present and '-' tokens must be absent. All shortfalls are collected
// before failing, so a single run reports them together.
void TestSchema::columns()
{
    QFETCH(QString, name);
    QFETCH(QString, columns);
    // Each data row gets its own database, so a broken object cannot affect the next row.
    FreshDatabase fresh;
    TZeosQuery q;
    // LIMIT 1, because only the field list is compared, never row contents.
    q.SQL = QStringLiteral("SELECT * FROM %1 LIMIT 1;").arg(name);
    q.Open();
    QStringList missing, unexpected;
    // Splitting with SkipEmptyParts absorbs the double or leading spaces that come from
    // concatenation. For example, "id -opt_peso_kg" checks id present and opt_peso_kg absent.
    for (const QString &c : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (c.startsWith(QLatin1Char('-'))) {
            // mid(1) strips the '-' marker before the lookup.
            if (q.HasField(c.mid(1)))
                unexpected << c.mid(1);
        } else if (!q.HasField(c)) {
            missing << c;
        }
    }
    // Missing columns are checked first. If any are missing, the failure message lists all of them
    // space-separated.
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(' ')));
    // Reached only when nothing is missing, and reports columns that the spec forbids but the
    // object has.
    QVERIFY2(unexpected.isEmpty(), qPrintable("not expected: " + unexpected.join(' ')));
}

// The data table above names every table and view the program uses; nothing else ships.
void TestSchema::everyObjectIsListed()
{
    // Compares names only, because columns() checks the contents.
    FreshDatabase fresh;
    QStringList listed;
    for (const Named &n : tables() + views())
        listed << n.name;
    QSqlQuery q(fresh.db());
    // In LIKE, '_' matches any single character, so this excludes every name starting with
    // "sqlite" plus one character, such as SQLite's own sqlite_sequence.
    QVERIFY(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                  "AND name NOT LIKE 'sqlite_%'")));
    QStringList shipped;
    while (q.next())
        shipped << q.value(0).toString();
    // Both sides are sorted so that list order is irrelevant. A name listed twice, or shipped but
    // not listed, still shows up as a difference.
    listed.sort();
    shipped.sort();
    QCOMPARE(shipped, listed);
}

// Readers take dates as text, ids and counts as integers, measures as reals.
void TestSchema::declaredTypes()
{
    // Checks every column of every tb_ table, views excluded, against the type its name prefix
    // calls for.
    FreshDatabase fresh;
    // Columns whose names match a prefix rule that gives the wrong type. For example,
    // origem_pre_lote would match "origem_" and want TEXT, and qtd_media_doadora would match
    // "qtd_" and want INTEGER.
    const QMap<QString, QString> exceptions = {{QStringLiteral("qtd_media_doadora"), QStringLiteral("REAL")},
                                               {QStringLiteral("qtd_media_viaveis_doadora"), QStringLiteral("REAL")},
                                               {QStringLiteral("origem_pre_lote"), QStringLiteral("INTEGER")}};
    // Rules are tried in order and the first match wins. For example, dg_prenhez gives TEXT,
    // dias_gestacao gives INTEGER and ecc_dg gives REAL. A plain "id" column, or tipo_descarte,
    // matches no rule and is not checked.
    const QList<std::pair<QRegularExpression, QString>> rules = {
        {QRegularExpression(QStringLiteral("^(data|hora|nome|numero|obs|dg_|diag_dg|origem_|partida)")), "TEXT"},
        {QRegularExpression(QStringLiteral("^(id_|qtd_|dias_|es_|opt_|alt_|tipo_busca|sexo|sequencia)")), "INTEGER"},
        {QRegularExpression(QStringLiteral("^(dose_|peso_|ecc|diametro_|temperatura_)")), "REAL"},
    };
    QSqlQuery tq(fresh.db());
    // Only names matching 'tb_%' are checked, and views are skipped.
    QVERIFY(tq.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tb_%'")));
    QStringList wrong;
    while (tq.next()) {
        const QString table = tq.value(0).toString();
        QSqlQuery c(fresh.db());
        QVERIFY(c.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        while (c.next()) {
            const QString col = c.value(1).toString(), type = c.value(2).toString();
            // Exceptions are looked up first, and the rules run only while want is still empty.
            QString want = exceptions.value(col);
            for (const auto &[re, t] : rules)
                if (want.isEmpty() && re.match(col).hasMatch())
                    want = t;
            // The declared type text must match exactly, so "INT" or lower-case "integer" would
            // also be reported.
            if (!want.isEmpty() && type != want)
                wrong << table + "." + col + " " + type;
        }
    }
    // All mismatches are reported at once as "table.column TYPE".
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
}

// Some writers quote these codes; integer affinity keeps the integer lookups matching.
void TestSchema::integerAffinityForQuotedCodes()
{
    // The quoted values are stored through columns declared INTEGER. SQLite converts
    // integer-looking text to integer in such columns, which the unquoted comparisons below depend
    // on.
    FreshDatabase fresh;
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_cruzamentos(id, id_raca_macho, id_raca_femea, dias_gestacao) VALUES('1', '7', '9', '287');"
        "INSERT INTO tb_tedg2(id_animal, id_lote, sexo_prenhez, sexo_prenhez_anterior) VALUES(1, 1, '2', '1');"));
    TZeosQuery q;
    // Integer literals must match rows that were inserted as the quoted strings '7' and '9'. If
    // the text were stored as text, nothing would match.
    q.SQL = QStringLiteral("SELECT dias_gestacao FROM tb_cruzamentos WHERE (id_raca_macho = 7 AND id_raca_femea = 9) LIMIT 1;");
    q.Open();
    QCOMPARE(q.FieldByName(QStringLiteral("dias_gestacao")).AsInteger(), 287);
    // typeof() reports the storage class, so "integerinteger" shows that both quoted sexo values
    // were stored as integers.
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT typeof(sexo_prenhez) || typeof(sexo_prenhez_anterior) FROM tb_tedg2"))
                 .toString(),
             QStringLiteral("integerinteger"));
}

// Checks the rows the schema ships with, the constraints on tb_sequencia_animais, and the column
// defaults of the settings tables.
void TestSchema::shippedRows()
{
    FreshDatabase fresh;
    // The || operator yields NULL if any part is NULL, so this checks both that the single row has
    // id 1 and that all three counters start at 0.
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT id || ',' || id_animal_iatf || ',' || id_animal_tetf || ',' || "
                                         "id_animal_apenas_dg FROM tb_sequencia_animais"))
                 .toString(),
             QStringLiteral("1,0,0,0"));
    // Exactly one sequence row ships.
    QCOMPARE(fresh.count(QStringLiteral("tb_sequencia_animais")), 1);
    // The settings rows are created by their readers, with these defaults.
    QCOMPARE(fresh.count(QStringLiteral("tb_configuracoes_iatf")), 0);
    QCOMPARE(fresh.count(QStringLiteral("tb_configuracoes_tetf")), 0);
    // The schema must reject a NULL counter on the sequence row.
    QVERIFY(fails(QStringLiteral("UPDATE tb_sequencia_animais SET id_animal_iatf = NULL WHERE id = 1;")));
    // A second sequence row must be rejected, which keeps the table at its single row.
    QVERIFY(fails(QStringLiteral("INSERT INTO tb_sequencia_animais(id) VALUES(2);")));
    // Only id is given, so every option column takes its declared default.
    fresh.exec(QStringLiteral("INSERT INTO tb_configuracoes_iatf(id) VALUES(1); INSERT INTO tb_configuracoes_tetf(id) VALUES(1);"));
    // With 0/1 flags, the total of 2 comes from opt_ecc = 1, op_peso_kg = 1 and
    // opt_diametro_folicular = 0. A default of 1 on the follicle flag would push the sum to 101 or
    // more.
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT opt_ecc + op_peso_kg + opt_diametro_folicular * 100 FROM tb_configuracoes_iatf"))
                 .toInt(),
             2);
    // Both TETF flags default to on: 1 + 1 = 2.
    QCOMPARE(fresh.scalar(QStringLiteral("SELECT opt_peso_kg + opt_temperatura_retal FROM tb_configuracoes_tetf")).toInt(), 2);
}

// One row per table that needs a key: the table and the column that must reject duplicates.
void TestSchema::uniqueKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // Tables keyed by their own id column.
    const QStringList byId = {
        "tb_pre_lotes_iatf", "tb_lotes_iatf", "tb_lotes_apenas_dg", "tb_lotes_mesclados_iatf", "tb_pre_lotes_tetf",
        "tb_lotes_tetf", "tb_lotes_mesclados_tetf", "tb_animais_sem_origem", "tb_coleta_ovulos",
        "tb_coleta_ovulos_animais", "tb_inventarios", "tb_inventarios_animais", "tb_inventarios_pessoas",
        "tb_inventarios_retiros", "tb_uploads_iatf", "tb_estacoes_monta", "tb_cidades", "tb_pessoas", "tb_fazendas",
        "tb_tecnicos", "tb_inseminadores", "tb_produtos_protocolo", "tb_protocolos_padrao", "tb_programas_fomento",
        "tb_categorias_parto", "tb_dg_prenhez", "tb_racas", "tb_centrais_inseminacao", "tb_touros",
        "tb_partidas_touro", "tb_experimentos", "tb_tratamentos", "tb_cruzamentos", "tb_doadoras",
        "tb_motivos_descarte", "tb_inventarios_cores", "tb_inventarios_tipo_animais",
        "tb_inventarios_categoria_animais"};
    for (const QString &t : byId)
        QTest::newRow(qPrintable(t)) << t << "id";
    // Per-animal tables, one row per animal, keyed by id_animal. The round tables are added by the
    // loops below.
    QStringList byAnimal = {"tb_animais_pre_lote_iatf", "tb_iatf_generico", "tb_animais_iatf_generico",
                            "tb_animais_dg_generico_iatf", "tb_animais_pre_lote_tetf", "tb_tetf_generico",
                            "tb_animais_tetf_generico", "tb_animais_dg_generico_tetf"};
    // Per-lot protocol and memo tables, keyed by id_lote.
    QStringList byLot = {"tb_protocolos_iatf_generico", "tb_protocolos_iatf_mesclado", "tb_protocolos_tetf_generico",
                         "tb_protocolos_tetf_mesclado", "tb_memo_pre_lote_iatf", "tb_memo_pre_lote_tetf",
                         "tb_memo_iatf_generico", "tb_memo_tetf_generico"};
    // Five IATF rounds of insemination, diagnosis, protocol and memo tables.
    for (int n = 1; n <= 5; ++n) {
        byAnimal << QStringLiteral("tb_iatf%1").arg(n) << QStringLiteral("tb_dg%1").arg(n);
        byLot << QStringLiteral("tb_protocolos_iatf%1").arg(n) << QStringLiteral("tb_memo_iatf%1").arg(n);
    }
    // Four rounds each of the apenas_dg, TETF and TEDG tables and the TETF protocols and memos.
    for (int n = 1; n <= 4; ++n) {
        byAnimal << QStringLiteral("tb_ap_dg%1").arg(n) << QStringLiteral("tb_tetf%1").arg(n)
                 << QStringLiteral("tb_tedg%1").arg(n);
        byLot << QStringLiteral("tb_protocolos_tetf%1").arg(n) << QStringLiteral("tb_memo_tetf%1").arg(n);
    }
    for (const QString &t : byAnimal)
        QTest::newRow(qPrintable(t)) << t << "id_animal";
    for (const QString &t : byLot)
        QTest::newRow(qPrintable(t)) << t << "id_lote";
    // The inventory memo is kept once per farm.
    QTest::newRow("tb_memo_inventarios") << "tb_memo_inventarios" << "id_fazenda";
}

// Inserts a row holding only the key column twice. The first insert must succeed, the second must
// fail, and exactly one row must remain.
void TestSchema::uniqueKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    FreshDatabase fresh;
    // The two-argument arg() fills %1 and %2 and leaves %3 for the value. For example, "INSERT
    // INTO tb_iatf1(id_animal) VALUES(-7);".
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);").arg(table, key);
    // tb_dg_prenhez gets a quoted text key, and every other table gets -7.
    const QString value = table == QLatin1String("tb_dg_prenhez") ? QStringLiteral("'PN'") : QStringLiteral("-7");
    // The first insert also shows that every other column of the table accepts an insert that
    // leaves it unset.
    QVERIFY(!fails(insert.arg(value)));
    QVERIFY2(fails(insert.arg(value)), "a second row with the same key was accepted");
    // A count of 1 after one accepted insert also requires every listed table to ship empty.
    QCOMPARE(fresh.count(table), 1);
}

// Builds SELECT statements the program's lookups resemble, tagged by view and filter.
// indexSearches checks that each one is answered through index searches.
void TestSchema::indexSearches_data()
{
    QTest::addColumn<QString>("sql");
    // The per-animal report rows, read one animal at a time.
    QStringList perAnimal;
    // IATF report and list views, one per round 1..5.
    for (int n = 1; n <= 5; ++n)
        perAnimal << QStringLiteral("view_planilha_iatf%1").arg(n) << QStringLiteral("view_planilha_dg%1").arg(n)
                  << QStringLiteral("view_lista_dg%1").arg(n);
    // The TETF, TEDG and apenas_dg views, one per round 1..4.
    for (int n = 1; n <= 4; ++n)
        perAnimal << QStringLiteral("view_planilha_tetf%1").arg(n) << QStringLiteral("view_planilha_tedg%1").arg(n)
                  << QStringLiteral("view_lista_tedg%1").arg(n) << QStringLiteral("view_lista_apenas_dg%1").arg(n);
    perAnimal << "view_lista_dg_generico_iatf" << "view_lista_dg_generico_tetf" << "view_lista_animais_pre_lote_iatf"
              << "view_lista_animais_pre_lote_tetf";
    // For example, the row "view_lista_dg3 by id_animal" runs "SELECT * FROM view_lista_dg3 WHERE
    // id_animal = 5 LIMIT 1;".
    for (const QString &v : perAnimal)
        QTest::newRow(qPrintable(v + " by id_animal"))
            << QStringLiteral("SELECT * FROM %1 WHERE id_animal = 5 LIMIT 1;").arg(v);
    // The lot summaries and the lists of a lot.
    QStringList perLot = {"view_resumo_lotes_iatf", "view_resumo_lotes_tetf", "view_resumo_lotes_apenas_dg",
                          "view_media_ecc_lotes_iatf", "view_lista_uploads_iatf", "view_resumo_dg1",
                          "view_lista_fase_dg_generico_iatf", "view_lista_animais_sem_origem"};
    // Per-round counters, lists and sire summaries for IATF rounds 1..5.
    for (int n = 1; n <= 5; ++n)
        perLot << QStringLiteral("view_count_diag_dg%1").arg(n) << QStringLiteral("view_lista_iatf%1").arg(n)
               << QStringLiteral("view_resumo_touros_iatf%1").arg(n);
    // TEDG and apenas_dg counters and TETF lists for rounds 1..4.
    for (int n = 1; n <= 4; ++n)
        perLot << QStringLiteral("view_count_diag_tedg%1").arg(n) << QStringLiteral("view_count_diag_apenas_dg%1").arg(n)
               << QStringLiteral("view_lista_tetf%1").arg(n);
    // Whole-lot reads, with no LIMIT, since every row of the lot is wanted.
    for (const QString &v : perLot)
        QTest::newRow(qPrintable(v + " by id_lote")) << QStringLiteral("SELECT * FROM %1 WHERE id_lote = 5;").arg(v);
    // The generic views are also read across a merged lot, through id_lote_mesclado.
    for (const char *v : {"view_lista_iatf_generico", "view_lista_dg_generico_iatf", "view_count_diag_generico_iatf",
                             "view_resumo_lotes_iatf", "view_lista_tetf_generico", "view_count_diag_generico_tetf"})
        QTest::newRow(qPrintable(QString(v) + " by merged lot"))
            << QStringLiteral("SELECT * FROM %1 WHERE id_lote_mesclado = 5;").arg(v);
    // Lot lists filtered by both farm and season at once.
    for (const char *v : {"view_lista_lotes_iatf", "view_lista_lotes_tetf", "view_lista_pre_lotes_iatf"})
        QTest::newRow(qPrintable(QString(v) + " by farm and season"))
            << QStringLiteral("SELECT * FROM %1 WHERE id_fazenda = 1 AND id_estacao_monta = 2;").arg(QLatin1String(v));
    // A leading '%' in LIKE cannot use an index on numero_animal, so the plan has to reach the
    // rows through the farm and season filter. A sort step shows up as "USE TEMP B-TREE", not as
    // SCAN.
    QTest::newRow("farm search") << QStringLiteral(
        "SELECT * FROM view_busca_animais_fazenda_iatf WHERE id_fazenda = 1 AND id_estacao_monta = 2 "
        "AND numero_animal LIKE '%07%' ORDER BY numero_animal, id_animal");
    // Ordered read of one inventory's animals.
    QTest::newRow("inventory animals in order") << QStringLiteral(
        "SELECT * FROM view_lista_inventarios_animais WHERE id_inventario = 1 ORDER BY sequencia, id;");
    // Grouped inventory breakdown, read for a single inventory.
    QTest::newRow("inventory summary by retiro")
        << QStringLiteral("SELECT * FROM view_inventarios_resumo_retiros WHERE id_inventario = 1;");
    // Dates are TEXT (see declaredTypes), so BETWEEN compares strings. That works because
    // 'YYYY-MM-DD' text sorts in date order, for example '2024-01-15' falls between the two
    // bounds.
    QTest::newRow("daily report") << QStringLiteral(
        "SELECT id_animal FROM view_planilha_dg1 WHERE id_fazenda = 1 AND data_dg BETWEEN '2024-01-01' AND '2024-01-31';");
}

// No step of the plan may read a whole table ("SCAN <table>"); scanning the
// result of a grouped sub-select that was itself searched is fine.
void TestSchema::indexSearches()
{
    // The statement for this data row.
    QFETCH(QString, sql);
    FreshDatabase fresh;
    // The plan is taken on an empty fresh database, so it reflects the schema's indexes and the
    // view definitions only.
    const QStringList lines = plan(fresh.db(), sql);
    // Matches plan lines that start with "SCAN " followed by anything except "view_". For example,
    // "SCAN tb_iatf1" fails the check, while "SCAN view_resumo_dg1" and "SEARCH tb_iatf1 USING
    // INDEX ..." pass.
    const QRegularExpression scan(QStringLiteral("^SCAN (?!view_)"));
    // QVERIFY2 returns on the first bad line, and the message shows the whole plan joined with " |
    // ".
    for (const QString &line : lines)
        QVERIFY2(!scan.match(line).hasMatch() && !line.startsWith(QLatin1String("ERROR")),
                 qPrintable(lines.join(QLatin1String(" | "))));
}

// Generates main() with a non-GUI application object. The .moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
