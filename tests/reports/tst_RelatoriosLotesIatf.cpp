/*
 * Runs the lot reports end to end. Each test fills a fresh database and runs a TRelatorioLotes
 * subclass into a temporary folder, as .xlsx (tipo 1) or .ods (tipo 2). It reads the workbook back
 * with leitura::ler and checks cells, merges, widths and styles against tables built here. init
 * fixes the clock, so every file name is known in advance. The global frmProgress window is
 * inspected while a report object lives and must be gone once that object is destroyed. Further
 * tests cover a failure part-way through, index use by every stage's query, equal cells in both
 * formats, and file descriptors under normal and lowered open-file limits.
 */
#include "Descritores.h"
#include "LeituraPlanilha.h"

#include "support/FreshDatabase.h"

#include "core/Progress.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "reports/OdsWriter.h"
#include "reports/RelatorioLotesApenasDg.h"
#include "reports/RelatorioLotesIatf.h"
#include "reports/RelatorioPreLotesIatf.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace {

// Quotes, ampersand, angle brackets, a line break and what a spreadsheet would take
// for a formula: all of it must come back as the same text.
const QString kHostil = QStringLiteral("Obs \"x\" & <y>\n'z' =1+2");

using leitura::AbaEsperada;
using leitura::Tabela;

// Names carry ampersands, quotes and angle brackets so that titles and cells test escaping. Ids
// are scattered (touros 20 to 22, técnicos 3, 5 and 7, tratamentos 2 to 4) so that a join on the
// wrong column lands on no name or on another one.
void referencias(const FreshDatabase &db)
{
    // Every statement goes in one string, so the whole reference set is in place before any lot
    // refers to it.
    db.exec(QStringLiteral(
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES (1, 'Cliente & Cia');"
        "INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES (10, 1, 'Fazenda \"Boa\" & <Vista>');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus'), (3, 'Gir');"
        "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES (1, 'Novilha'), (2, 'Multípara'),"
        " (3, 'Primípara');"
        "INSERT INTO tb_touros(id, nome_touro) VALUES (20, 'Touro A'), (21, 'Touro B'), (22, 'Touro C');"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (3, 'Ana Técnica'), (5, 'Bia Técnica'),"
        " (7, 'Duda Técnica');"
        "INSERT INTO tb_inseminadores(id, nome_inseminador) VALUES (4, 'João Inseminador'), (6, 'Caio Inseminador'),"
        " (8, 'Edu Inseminador');"
        "INSERT INTO tb_experimentos(id, nome_experimento) VALUES (1, 'Exp Verão'), (2, 'Exp Inverno');"
        "INSERT INTO tb_tratamentos(id, id_experimento, nome_tratamento) VALUES (2, 1, 'Trat B'), (3, 2, 'Trat C'),"
        " (4, 1, 'Trat A');"
        "INSERT INTO tb_produtos_protocolo(id, nome_produto) VALUES (31, 'Implante P4 1g'),"
        " (32, 'Benzoato de Estradiol'), (33, 'Cloprostenol'), (34, 'Dinoprost'), (35, 'eCG 300'), (36, 'FSH'),"
        " (37, 'Cipionato de Estradiol');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES ('PA', 'Prenha Absorvendo', 1),"
        " ('PG', 'Prenha Gemelar', 2), ('PN', 'Prenha Normal', 3), ('SD', 'Sem Diagnóstico', 4),"
        " ('VA', 'Vazia Anestro', 5), ('VC', 'Vazia Ciclando', 6), ('VI', 'Vazia Inseminada', 7),"
        " ('VS', 'Vazia sem Avaliação', 8);"));
}

// Lot -5 with three IATF1 animals, two DG2 animals and one without origin; lot 7 has an
// IATF1 row of its own that must stay out. Animals 101 and 102 hold a value of their own
// in every column the sheets show (and another in the columns beside them that the
// sheets leave out); 100 holds nulls and codes no table knows. The six flags of the
// three animals differ column from column.
void inserirLoteIatf(const FreshDatabase &db)
{
    // Lot rows point to farm 10, station 1 and the reference ids, so the reference tables must be
    // filled first.
    referencias(db);
    // Not const because the :hostil marker is replaced in place before running. Animal 100
    // receives only the few columns of its own UPDATE, so everything else on it stays null.
    QString sql = QStringLiteral(
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-5, 'LOTE =1+2 <A>', 10, 1), (7, 'OUTRO', 10, 1);"
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao) VALUES"
        " (101, -5, '0101', '2025-01-10'), (102, -5, '0102', '2025-01-11'), (100, -5, '0100', '2025-01-09'),"
        " (900, 7, 'OUTRO', '2025-01-01');"
        "UPDATE tb_iatf1 SET numero_chip = 'CHIP1', numero_sisbov = 'SIS1', id_raca = 1, id_categoria_partos = 2,"
        " ecc = 2.75, ecc_pl = 3.5, id_touro = 20, partida_touro = 'P1', status_implante = 1,"
        " presenca_bezerro = 1, descongelador_semen = 0, suplemento_p4 = 1, vacina_reprodutiva = 1,"
        " suplemento_gordura = 0, suplemento_vitaminico = 0, ciclicidade = 1,"
        " data_inicio_protocolo = '2024-12-01', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-08', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-09', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-10', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-11', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'ECG', data_estimulo_ovulatorio = '2024-12-12',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1, data_retirada_implante = '2024-12-07',"
        " uso_implante = 2, peso_animal_kg = 412.5, peso_animal_kg_pl = 398, temperatura_retal = 38.5,"
        " tipo_saida_brete = 1, escore_cio = 3, id_experimento = 1, id_tratamento = 2, id_tecnico = 3,"
        " id_inseminador = 4, obs_iatf = :hostil, data_hora_op = '2025-01-10 08:30:15' WHERE id_animal = 101;"
        "UPDATE tb_iatf1 SET numero_chip = 'CHIP2', numero_sisbov = 'SIS2', id_raca = 2, id_categoria_partos = 1,"
        " ecc = 3.25, ecc_pl = 2.5, id_touro = 21, partida_touro = 'P2', status_implante = 2,"
        " presenca_bezerro = 1, descongelador_semen = 1, suplemento_p4 = 0, vacina_reprodutiva = 0,"
        " suplemento_gordura = 1, suplemento_vitaminico = 0, ciclicidade = 2,"
        " data_inicio_protocolo = '2024-12-02', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-09', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-10', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-11', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-12', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'N', data_estimulo_ovulatorio = '2024-12-13',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1, data_retirada_implante = '2024-12-08',"
        " uso_implante = 3, peso_animal_kg = 450, peso_animal_kg_pl = 430, temperatura_retal = 39,"
        " tipo_saida_brete = 3, escore_cio = 1, id_experimento = 1, id_tratamento = 2, id_tecnico = 5,"
        " id_inseminador = 6, obs_iatf = 'segunda', data_hora_op = '2025-01-11 09:00:00' WHERE id_animal = 102;"
        // Status and cyclicity 7 and 3, exit 9: codes no table knows; 2 a flag that is not 1.
        "UPDATE tb_iatf1 SET status_implante = 7, presenca_bezerro = 2, descongelador_semen = 1, suplemento_p4 = 1,"
        " suplemento_vitaminico = 1, ciclicidade = 3, dose_estrogeno = 1.5, tipo_saida_brete = 9, escore_cio = 0"
        " WHERE id_animal = 100;"
        "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, data_dg,"
        " dias_inseminacao, dg_prenhez, dg_prenhez_anterior, dias_gestacao, data_prev_parto, origem_animal,"
        " origem_prenhez, ecc_dg, peso_animal_kg, id_tecnico_us, obs, data_hora_op) VALUES"
        " (101, -5, '0101', 'CHIP1', 'SIS1', 1, 2, 20, 'P1', 2.75, '2025-01-10', '2025-02-20', 41, 'PN', 'VA', 38,"
        "  '2025-10-20', 'IATF', 'IATF1', 3.5, 420.5, 3, 'ok', '2025-02-20 10:00:00');"
        // Without a DG1 row the stored previous diagnosis is shown.
        "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, data_dg, dg_prenhez_anterior) VALUES"
        " (100, -5, '0100', '2025-02-21', 'VI');"
        "INSERT INTO tb_animais_sem_origem(id, id_lote, data, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, dg_anterior, dg_final, diag_dg1, diag_dg2, diag_dg3, diag_dg4, diag_dg5,"
        " dias_gestacao, data_prev_parto, inseminada, evento, obs) VALUES"
        " (1, -5, '2025-03-01', 'S01', 'CHIPS', 'SISS', 1, 2, 'XA', 'XF', 'PN', 'VA', 'PT', 'VZ', 'P5', 30,"
        "  '2025-11-01', 1, 'EV', 'nota');");
    // kHostil becomes an SQL literal by doubling each single quote, so 'z' turns into ''z'' inside
    // the surrounding quotes. QString(kHostil) is copied first because replace changes the string
    // it is called on.
    db.exec(sql.replace(QStringLiteral(":hostil"),
                        QStringLiteral("'%1'").arg(QString(kHostil).replace(u'\'', QStringLiteral("''")))));
    // Animal 101 again in IATF2 to IATF5 and in DG1, DG3, DG4 and DG5: each round holds a
    // value of its own in every column, unlike the same column of the round before, so a
    // sheet that reads another round or a column beside it shows. The columns in the order
    // the sheets show them.
    const QString iatf = QStringLiteral(
        "id_animal, id_lote, data_inseminacao, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, ecc, id_touro, partida_touro, status_implante, presenca_bezerro, descongelador_semen,"
        " suplemento_p4, vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, ciclicidade,"
        " data_inicio_protocolo, id_implante, id_estrogeno, dose_estrogeno, data_luteolise1, produto_luteolise1,"
        " dose_luteolise1, data_luteolise2, produto_luteolise2, dose_luteolise2, data_estimulo_folicular1,"
        " produto_estimulo_folicular1, dose_estimulo_folicular1, data_estimulo_folicular2,"
        " produto_estimulo_folicular2, dose_estimulo_folicular2, estimulo_folicular_final, data_estimulo_ovulatorio,"
        " produto_estimulo_ovulatorio, dose_estimulo_ovulatorio, data_retirada_implante, uso_implante,"
        " peso_animal_kg, temperatura_retal, tipo_saida_brete, escore_cio, id_experimento, id_tratamento,"
        " id_tecnico, id_inseminador, obs_iatf, data_hora_op");
    // The diagnoses run PA, PN, VC, PG, VA; each stores a previous diagnosis that is not the
    // one of the round before, which is the one shown. DG1 has none.
    const QString dg1 = QStringLiteral(
        "id_animal, id_lote, data_dg, numero_animal, numero_chip, numero_sisbov, dg_prenhez,"
        " dias_inseminacao, data_ultima_inseminacao, origem_animal, dias_gestacao, origem_prenhez, data_prev_parto,"
        " peso_animal_kg, ecc_dg, ecc_iatf, id_touro, partida_touro, id_raca, id_categoria_partos, id_tecnico_us, obs,"
        " data_hora_op");
    // DG3 to DG5 add dg_prenhez_anterior just before dg_prenhez. The replace matches the single
    // "dg_prenhez," in dg1's list, which keeps every other column in place.
    const QString dg = QString(dg1).replace(QStringLiteral("dg_prenhez,"),
                                            QStringLiteral("dg_prenhez_anterior, dg_prenhez,"));
    // One entry per extra round: the table, its column list, and a VALUES tuple that matches that
    // list position by position.
    const struct
    {
        const char *tabela;
        // A reference to iatf, dg1 or dg above, all of which outlive the array and the loop that
        // reads it.
        const QString &colunas;
        // Raw SQL text, pasted between the parentheses unchanged, so any quoting inside must
        // already be valid SQL.
        const char *valores;
    } rodadas[] = {
        {"tb_iatf2", iatf,
         "101, -5, '2025-02-14', '0101-I2', 'CH-I2', 'SIS-I2', 2, 3, 3.5, 21, 'PI2', 2, 0, 1, 0, 1, 0, 1, 2,"
         " '2025-01-20', 32, 33, 2.5, '2025-01-27', 34, 0.75, '2025-01-28', 35, 0.35, '2025-01-29', 36, 250,"
         " '2025-01-30', 37, 150, 'GNRH', '2025-01-31', 31, 1.5, '2025-01-26', 3, 420, 38.25, 2, 2, 2, 3, 5,"
         " 6, 'obs iatf2', '2025-02-14 08:00:00'"},
        {"tb_iatf3", iatf,
         "101, -5, '2025-03-14', '0101-I3', 'CH-I3', 'SIS-I3', 3, 1, 2.25, 22, 'PI3', 3, 1, 0, 1, 0, 1, 0, 0,"
         " '2025-02-20', 33, 34, 3, '2025-02-27', 35, 1.25, '2025-02-28', 36, 0.4, '2025-03-01', 37, 350,"
         " '2025-03-02', 31, 175, 'N', '2025-03-03', 32, 2, '2025-02-26', 0, 435.5, 39.25, 3, 1, 1, 4, 7, 8,"
         " 'obs iatf3', '2025-03-14 09:10:00'"},
        {"tb_iatf4", iatf,
         "101, -5, '2025-04-14', '0101-I4', 'CH-I4', 'SIS-I4', 1, 2, 4, 20, 'PI4', 0, 0, 1, 0, 1, 0, 1, 2,"
         " '2025-03-20', 34, 35, 1.5, '2025-03-27', 36, 0.6, '2025-03-28', 37, 0.45, '2025-03-29', 31, 400,"
         " '2025-03-30', 32, 125, 'ECG', '2025-03-31', 33, 2.5, '2025-03-26', 4, 441, 38.75, 1, 3, 2, 3, 3, 4,"
         " 'obs iatf4', '2025-04-14 10:20:30'"},
        {"tb_iatf5", iatf,
         "101, -5, '2025-05-14', '0101-I5', 'CH-I5', 'SIS-I5', 2, 3, 1.75, 21, 'PI5', 1, 1, 0, 1, 0, 1, 0, 1,"
         " '2025-04-20', 35, 36, 3.5, '2025-04-27', 37, 0.8, '2025-04-28', 31, 0.55, '2025-04-29', 32, 450,"
         " '2025-04-30', 33, 225, 'LH', '2025-05-01', 34, 3, '2025-04-26', 5, 450.5, 39.5, 2, 2, 1, 2, 5, 6,"
         " 'obs iatf5', '2025-05-14 11:00:00'"},
        {"tb_dg1", dg1,
         "101, -5, '2025-02-10', '0101-D1', 'CH-D1', 'SIS-D1', 'PA', 31, '2025-01-09', 'REPASSE', 29,"
         " 'MONTA', '2025-10-19', 415, 3.25, 2.5, 21, 'PD1', 2, 1, 5, 'obs dg1', '2025-02-10 07:45:00'"},
        {"tb_dg3", dg,
         "101, -5, '2025-03-25', '0101-D3', 'CH-D3', 'SIS-D3', 'VI', 'VC', 11, '2025-03-14', 'COMPRA', 9,"
         " 'IATF3', '2025-12-15', 428.5, 2.5, 2.25, 22, 'PD3', 3, 1, 7, 'obs dg3', '2025-03-25 08:15:00'"},
        {"tb_dg4", dg,
         "101, -5, '2025-04-25', '0101-D4', 'CH-D4', 'SIS-D4', 'SD', 'PG', 12, '2025-04-14', 'NASCIDA', 10,"
         " 'IATF4', '2026-01-14', 433, 3.75, 4, 20, 'PD4', 1, 2, 3, 'obs dg4', '2025-04-25 09:30:00'"},
        {"tb_dg5", dg,
         "101, -5, '2025-05-25', '0101-D5', 'CH-D5', 'SIS-D5', 'VS', 'VA', 13, '2025-05-14', 'TRANSF', 15,"
         " 'IATF5', '2026-02-13', 447.5, 2, 1.75, 21, 'PD5', 2, 3, 5, 'obs dg5', '2025-05-25 10:45:00'"},
    };
    // The table name and the column list are spliced as text, so one INSERT per round runs in the
    // array's order.
    for (const auto &r : rodadas)
        db.exec(QStringLiteral("INSERT INTO %1(%2) VALUES (%3);")
                    .arg(QLatin1String(r.tabela), r.colunas, QString::fromUtf8(r.valores)));
}

// The title rows of a lot report's sheet.
Tabela titulosLote(const QString &fase)
{
    // Four title rows of one cell each: farm, lot, station, then the phase or sheet label passed
    // in. Because every lot sheet starts with them, headers sit on row 5 and data starts on row 6.
    return {{QStringLiteral("Fazenda: Fazenda \"Boa\" & <Vista>")}, {QStringLiteral("Lote: LOTE =1+2 <A>")},
            {QStringLiteral("Estação: Estação 24/25")}, {fase}};
}

// Forty-eight headers, A to AV, shared by all five IATF round sheets; the title merges end at AV
// for this reason.
const QStringList kCabecalhoIatf{
    "Data IATF", "Nº Animal", "Nº Chip", "Raça", "Categ. Partos", "Ecc", "Touro", "Partida", "Status Implante",
    "P. Bezerro", "Desc. Semem", "Sup. P4", "Vacina Rep.", "Sup. Gordura", "Sup. Vitaminico", "Ciclicidade",
    "Inicio Prot.", "Implante", "Estrogênio", "Dose Estrogênio", "Data Lut1", "Produto Lut1", "Dose Lut1",
    "Data Lut2", "Produto Lut2", "Dose Lut2", "Data Est. Folicular1", "Produto Est. Folicular1",
    "Dose Est. Folicular1", "Data Est. Folicular2", "Produto Est. Folicular2", "Dose Est. Folicular2",
    "Estimulo Folicular Final", "Data Est. Ovulatorio", "Produto Est. Ovulatorio", "Dose Est. Ovulatorio",
    "Data Ret. Implante", "Uso Implante", "Peso Kg", "Temp. Retal", "Tipo Saída Brete", "Escore Cio",
    "Experimento", "Tratamento", "Técnico", "Inseminador", "Observação", "Data/Hora Op."};

// Sixteen headers, A to P, shared by the five DG sheets. They hold no breed or category column.
const QStringList kCabecalhoDg{"Data DG", "Nº Animal", "Nº Chip", "Diagnóstico Anterior", "Diagnóstico",
                               "Dias Inseminada", "Data Ult. Inseminação", "Origem Animal", "Dias Gestação",
                               "Origem Prenhez", "Data Prev. Parto", "Peso Kg", "Ecc Dg", "Touro", "Observação",
                               "Data/Hora Op."};

// Lot -5's workbook, every sheet: the three animals in the order of their insemination,
// each stage's rows in the order of its table's lot index.
QList<AbaEsperada> pastaLoteIatf()
{
    // Expected cells mark a date or date-time with a leading @ and a number with a leading #; all
    // other cells are text. Animal 100's row shows how nulls and unknown codes come out. Status 7
    // reads Desconhecido, flag 2 reads N, and cyclicity 3, exit 9 and heat score 0 read N/A. A
    // null implant use reads Sem ID, null numbers read #0, and null texts and dates stay empty.
    const Tabela iatf1 = titulosLote(QStringLiteral("Fase: IATF1")) + Tabela{
        kCabecalhoIatf,
        {"@09/01/2025", "0100", "", "", "", "#0", "", "", "Desconhecido", "N", "S", "S", "N", "N", "S", "N/A",
         "", "", "", "#1.5", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "", "#0",
         "", "Sem ID", "#0", "#0", "N/A", "N/A", "", "", "", "", "", ""},
        {"@10/01/2025", "0101", "CHIP1", "Nelore", "Multípara", "#2.75", "Touro A", "P1", "Retirado Normalmente",
         "S", "N", "S", "S", "N", "N", "S",
         "@01/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@08/12/2024", "Cloprostenol", "#0.5",
         "@09/12/2024", "Dinoprost", "#0.25", "@10/12/2024", "eCG 300", "#300", "@11/12/2024", "FSH", "#200",
         "ECG", "@12/12/2024", "Cipionato de Estradiol", "#1",
         "@07/12/2024", "2", "#412.5", "#38.5", "Andando", "Muita manifestação", "Exp Verão", "Trat B",
         "Ana Técnica", "João Inseminador", kHostil, "@10/01/2025 08:30:15"},
        {"@11/01/2025", "0102", "CHIP2", "Angus", "Novilha", "#3.25", "Touro B", "P2", "Perda Antecipada",
         "S", "S", "N", "N", "S", "N", "N",
         "@02/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@09/12/2024", "Cloprostenol", "#0.5",
         "@10/12/2024", "Dinoprost", "#0.25", "@11/12/2024", "eCG 300", "#300", "@12/12/2024", "FSH", "#200",
         "Nenhum", "@13/12/2024", "Cipionato de Estradiol", "#1",
         "@08/12/2024", "3", "#450", "#39", "Correndo", "Sem cio", "Exp Verão", "Trat B",
         "Bia Técnica", "Caio Inseminador", "segunda", "@11/01/2025 09:00:00"},
    };
    // In these sheets implant use is text ("3" here), while the pre-lot sheet writes it as a
    // number. Exit 1, 2 and 3 read Andando, Marchando and Correndo. Heat score 1, 2 and 3 read Sem
    // cio, Pouca manifestação and Muita manifestação.
    const Tabela iatf2 = titulosLote(QStringLiteral("Fase: IATF2")) + Tabela{
        kCabecalhoIatf,
        {"@14/02/2025", "0101-I2", "CH-I2", "Angus", "Primípara", "#3.5", "Touro B", "PI2", "Perda Antecipada",
         "N", "S", "N", "S", "N", "S", "N",
         "@20/01/2025", "Benzoato de Estradiol", "Cloprostenol", "#2.5", "@27/01/2025", "Dinoprost", "#0.75",
         "@28/01/2025", "eCG 300", "#0.35", "@29/01/2025", "FSH", "#250", "@30/01/2025", "Cipionato de Estradiol",
         "#150", "GNRH", "@31/01/2025", "Implante P4 1g", "#1.5",
         "@26/01/2025", "3", "#420", "#38.25", "Marchando", "Pouca manifestação", "Exp Inverno", "Trat C",
         "Bia Técnica", "Caio Inseminador", "obs iatf2", "@14/02/2025 08:00:00"},
    };
    // Status 3 reads Não Retirado, alongside 1 Retirado Normalmente, 2 Perda Antecipada, and 0 or
    // 7 Desconhecido. A final follicular stimulus of 'N' reads Nenhum, while other codes such as
    // GNRH or LH are shown as stored. Implant use 0 reads Sem ID.
    const Tabela iatf3 = titulosLote(QStringLiteral("Fase: IATF3")) + Tabela{
        kCabecalhoIatf,
        {"@14/03/2025", "0101-I3", "CH-I3", "Gir", "Novilha", "#2.25", "Touro C", "PI3", "Não Retirado",
         "S", "N", "S", "N", "S", "N", "N/A",
         "@20/02/2025", "Cloprostenol", "Dinoprost", "#3", "@27/02/2025", "eCG 300", "#1.25",
         "@28/02/2025", "FSH", "#0.4", "@01/03/2025", "Cipionato de Estradiol", "#350", "@02/03/2025",
         "Implante P4 1g", "#175", "Nenhum", "@03/03/2025", "Benzoato de Estradiol", "#2",
         "@26/02/2025", "Sem ID", "#435.5", "#39.25", "Correndo", "Sem cio", "Exp Verão", "Trat A",
         "Duda Técnica", "Edu Inseminador", "obs iatf3", "@14/03/2025 09:10:00"},
    };
    // Product ids shift by one each round (the implant is 31, 32, 33, 34, 35 from IATF1 to IATF5).
    // Each product column therefore shows a name that only its own id gives.
    const Tabela iatf4 = titulosLote(QStringLiteral("Fase: IATF4")) + Tabela{
        kCabecalhoIatf,
        {"@14/04/2025", "0101-I4", "CH-I4", "Nelore", "Multípara", "#4", "Touro A", "PI4", "Desconhecido",
         "N", "S", "N", "S", "N", "S", "N",
         "@20/03/2025", "Dinoprost", "eCG 300", "#1.5", "@27/03/2025", "FSH", "#0.6",
         "@28/03/2025", "Cipionato de Estradiol", "#0.45", "@29/03/2025", "Implante P4 1g", "#400", "@30/03/2025",
         "Benzoato de Estradiol", "#125", "ECG", "@31/03/2025", "Cloprostenol", "#2.5",
         "@26/03/2025", "4", "#441", "#38.75", "Andando", "Muita manifestação", "Exp Inverno", "Trat C",
         "Ana Técnica", "João Inseminador", "obs iatf4", "@14/04/2025 10:20:30"},
    };
    // Cyclicity 1 reads S and 2 reads N; 0 (IATF3) and 3 (animal 100) both read N/A.
    const Tabela iatf5 = titulosLote(QStringLiteral("Fase: IATF5")) + Tabela{
        kCabecalhoIatf,
        {"@14/05/2025", "0101-I5", "CH-I5", "Angus", "Primípara", "#1.75", "Touro B", "PI5", "Retirado Normalmente",
         "S", "N", "S", "N", "S", "N", "S",
         "@20/04/2025", "eCG 300", "FSH", "#3.5", "@27/04/2025", "Cipionato de Estradiol", "#0.8",
         "@28/04/2025", "Implante P4 1g", "#0.55", "@29/04/2025", "Benzoato de Estradiol", "#450", "@30/04/2025",
         "Cloprostenol", "#225", "LH", "@01/05/2025", "Dinoprost", "#3",
         "@26/04/2025", "5", "#450.5", "#39.5", "Marchando", "Pouca manifestação", "Exp Verão", "Trat B",
         "Bia Técnica", "Caio Inseminador", "obs iatf5", "@14/05/2025 11:00:00"},
    };
    // DG1 stores no previous diagnosis, so that column is empty. Touro 21 gives Touro B, and
    // dias_inseminacao 31 and dias_gestacao 29 come out as numbers.
    const Tabela dg1 = titulosLote(QStringLiteral("Fase: DG1")) + Tabela{
        kCabecalhoDg,
        {"@10/02/2025", "0101-D1", "CH-D1", "", "Prenha Absorvendo", "#31", "@09/01/2025", "REPASSE", "#29",
         "MONTA", "@19/10/2025", "#415", "#3.25", "Touro B", "obs dg1", "@10/02/2025 07:45:00"},
    };
    // The previous diagnosis by name: the animal's in the round before (PA, not the stored VA),
    // else the stored one; counts written also when null.
    const Tabela dg2 = titulosLote(QStringLiteral("Fase: DG2")) + Tabela{
        kCabecalhoDg,
        {"@20/02/2025", "0101", "CHIP1", "Prenha Absorvendo", "Prenha Normal", "#41", "@10/01/2025", "IATF", "#38",
         "IATF1", "@20/10/2025", "#420.5", "#3.5", "Touro A", "ok", "@20/02/2025 10:00:00"},
        {"@21/02/2025", "0100", "", "Vazia Inseminada", "", "#0", "", "", "#0", "", "", "#0", "#0", "", "", ""},
    };
    // Traced: DG3 stores VI as its previous diagnosis, but DG2's PN is shown, which reads Prenha
    // Normal. Its own VC reads Vazia Ciclando.
    const Tabela dg3 = titulosLote(QStringLiteral("Fase: DG3")) + Tabela{
        kCabecalhoDg,
        {"@25/03/2025", "0101-D3", "CH-D3", "Prenha Normal", "Vazia Ciclando", "#11", "@14/03/2025", "COMPRA", "#9",
         "IATF3", "@15/12/2025", "#428.5", "#2.5", "Touro C", "obs dg3", "@25/03/2025 08:15:00"},
    };
    // Same rule: the stored SD gives way to DG3's VC, which reads Vazia Ciclando, and DG4's own PG
    // reads Prenha Gemelar.
    const Tabela dg4 = titulosLote(QStringLiteral("Fase: DG4")) + Tabela{
        kCabecalhoDg,
        {"@25/04/2025", "0101-D4", "CH-D4", "Vazia Ciclando", "Prenha Gemelar", "#12", "@14/04/2025", "NASCIDA",
         "#10", "IATF4", "@14/01/2026", "#433", "#3.75", "Touro A", "obs dg4", "@25/04/2025 09:30:00"},
    };
    // The stored VS gives way to DG4's PG, which reads Prenha Gemelar. DG5's own VA reads Vazia
    // Anestro.
    const Tabela dg5 = titulosLote(QStringLiteral("Fase: DG5")) + Tabela{
        kCabecalhoDg,
        {"@25/05/2025", "0101-D5", "CH-D5", "Prenha Gemelar", "Vazia Anestro", "#13", "@14/05/2025", "TRANSF", "#15",
         "IATF5", "@13/02/2026", "#447.5", "#2", "Touro B", "obs dg5", "@25/05/2025 10:45:00"},
    };
    // Diagnosis codes are shown as stored (PN, VA, PT, VZ), not by name, and inseminada 1 reads S.
    // dg_anterior, dg_final, diag_dg5, the SISBOV number and obs have no column here.
    const Tabela semOrigem = titulosLote(QStringLiteral("Animais sem Origem")) + Tabela{
        {"Data", "Nº Animal", "Nº Chip", "Inseminada", "Raça", "Categ. Partos", "Diag Dg1", "Diag Dg2", "Diag Dg3",
         "Diag Dg4", "Dias Gestação", "Evento", "Data Prev.Parto"},
        {"@01/03/2025", "S01", "CHIPS", "S", "Nelore", "Multípara", "PN", "VA", "PT", "VZ", "#30", "EV",
         "@01/11/2025"},
    };
    // Sheet names and order as the workbook must hold them: each IATF round followed by its DG,
    // then the animals without origin.
    return {{"Iatf1", iatf1}, {"Dg1", dg1}, {"Iatf2", iatf2}, {"Dg2", dg2}, {"Iatf3", iatf3}, {"Dg3", dg3},
            {"Iatf4", iatf4}, {"Dg4", dg4}, {"Iatf5", iatf5}, {"Dg5", dg5}, {"Animais Sem Origem", semOrigem}};
}

// `gravados`: the files the report hands over, in the order written.
void executar(TRelatorioLotes &relatorio, const TArrLotes &lotes, int tipo, const QString &pasta, QStringList &gravados)
{
    // The report takes its lots, file type and output folder from these fields, so they must be
    // set before Executar. Every caller passes a folder ending in a slash.
    relatorio.Lotes = lotes;
    // Narrowed to the 16-bit field; 1 and 2 are the only values the tests pass.
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    // Executar appends each finished file to gravados. Passing the list in lets a caller that
    // catches an exception still see the files written before the failure.
    relatorio.Executar(gravados);
}

// The form for tests that expect no exception and only want the written paths.
QStringList executar(TRelatorioLotes &relatorio, const TArrLotes &lotes, int tipo, const QString &pasta)
{
    QStringList gravados;
    executar(relatorio, lotes, tipo, pasta, gravados);
    return gravados;
}

QStringList arquivos(const QString &pasta)
{
    // Hidden files are listed too, so a leftover temporary file with a dot name would still show.
    // Sorting by name puts "404" before "7".
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Builds the expected title merges: one range per row, from column A to ultima. For example,
// linhas 2 and ultima "P" give A1:P1 and A2:P2, because the first arg fills %1 and the second
// fills both %2.
QStringList titulosMesclados(int linhas, const QString &ultima)
{
    QStringList m;
    // Rows count from 1 here, as in A1-style references.
    for (int r = 1; r <= linhas; ++r)
        m << QStringLiteral("A%2:%1%2").arg(ultima).arg(r);
    return m;
}

// The .ods number styles keep one leading "#" of a grouped pattern, which shows the same.
QString formato(const CelulaLida &c) { return QString(c.estilo.formato).replace(QStringLiteral("###,"), QStringLiteral("#,")); }

// Type 1 gives .xlsx; 2, and any other value, gives .ods.
QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

// The header fill colour, as the reader reports it: six hex digits with no prefix.
const QString kCinza = QStringLiteral("D3D3D3");

} // namespace

// Each slot builds its own FreshDatabase and QTemporaryDir. Tests share only the fixed clock and
// the global frmProgress.
class tst_RelatoriosLotesIatf : public QObject
{
    Q_OBJECT

private slots:
    // Every file name ends in the run's time. Fixing it at 01/02/2025 09:30:00 yields the suffix
    // 01-02-2025-09-30-00 seen in each expected name.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    // Cleared after each test, so a fixed clock never outlasts it.
    void cleanup() { Clock::clearFixed(); }

    void loteIatf_data();
    void loteIatf();
    // Reuses the same two rows, so each format-dependent test runs once for .xlsx and once for
    // .ods.
    void loteSemAnimais_data() { loteIatf_data(); }
    void loteSemAnimais();
    void preLote_data() { loteIatf_data(); }
    void preLote();
    void loteApenasDg_data() { loteIatf_data(); }
    void loteApenasDg();
    void falhaNoMeioNaoDeixaArquivo_data();
    void falhaNoMeioNaoDeixaArquivo();
    void leituraDeCadaRodadaPorIndice_data();
    void leituraDeCadaRodadaPorIndice();
    void xlsxEOdsComAsMesmasCelulas();
    void arquivosAbertosLiberados_data() { loteIatf_data(); }
    void arquivosAbertosLiberados();
    void limiteDeArquivosAbertos_data() { loteIatf_data(); }
    void limiteDeArquivosAbertos();
};

void tst_RelatoriosLotesIatf::loteIatf_data()
{
    // 1 means .xlsx and 2 means .ods, the same mapping ext uses.
    QTest::addColumn<int>("tipo");
    QTest::newRow("xlsx") << 1;
    QTest::newRow("ods") << 2;
}

void tst_RelatoriosLotesIatf::loteIatf()
{
    QFETCH(int, tipo);
    // A new database per test, so lots and ids never collide between tests.
    FreshDatabase db;
    inserirLoteIatf(db);
    QTemporaryDir dir;
    QStringList gravados;
    {
        // The report lives only inside this block. frmProgress exists only while it does, so its
        // state is read here and its absence is checked just after.
        TRelatorioLotesIatf relatorio;
        QVERIFY(frmProgress);
        gravados = executar(relatorio, {-5}, tipo, dir.path() + u'/');
        // The label shows the last lot as "[ id ] name", with the name unescaped.
        QCOMPARE(frmProgress->lbOperation->text(), QStringLiteral("[ -5 ] LOTE =1+2 <A>"));
        QCOMPARE(frmProgress->pbOperation->value(), 1);
        // Fourteen matches lot -5's rows: IATF1 has 3, DG2 has 2, and the other eight round sheets
        // plus Sem Origem have one each, so 3 + 2 + 9 = 14.
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 14);
        QCOMPARE(frmProgress->pbSubOperation->value(), 14);
        // The last step is the animal without origin, S01. Note the two spaces on each side of the
        // dash.
        QCOMPARE(frmProgress->lbSubOperation->text(), QStringLiteral("Sem Origem  -  Animal [ S01 ]"));
    }
    QVERIFY(!frmProgress);
    // A local id keeps its minus sign: two hyphens in a row.
    const QString nome = QStringLiteral("lote-iatf--5-01-02-2025-09-30-00") + ext(tipo);
    // Exactly one file, so no temporary file is left beside the package.
    QCOMPARE(arquivos(dir.path()), QStringList{nome});
    // gravados holds full paths: the folder followed by the name.
    QCOMPARE(gravados, QStringList{dir.filePath(nome)});

    // Every cell of every sheet.
    const PastaLida pasta = leitura::ler(dir.filePath(nome));
    const QString diferencas = leitura::diferencas(pasta, pastaLoteIatf());
    // diferencas comes back empty when every sheet matches; otherwise its text is printed as the
    // failure message.
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    // Each round before its diagnosis: the IATF sheets end at AV, the DG ones at P.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(pasta.abas[i].mesclas, titulosMesclados(4, i % 2 ? QStringLiteral("P") : QStringLiteral("AV")));

    // IATF1: how titles, header and rows look.
    const AbaLida &iatf = pasta.abas[0];
    // Looks a cell up by its A1-style reference.
    auto cel = [](const AbaLida &a, const char *ref) { return a.celula(QString::fromLatin1(ref)); };
    QCOMPARE(cel(iatf, "A1").estilo.horizontal, QStringLiteral("center"));
    // The title "Lote: LOTE =1+2 <A>" must stay text rather than become a formula.
    QVERIFY(!cel(iatf, "A2").formula);
    QCOMPARE(cel(iatf, "A1").estilo.fonte, QStringLiteral("Arial"));
    QCOMPARE(cel(iatf, "A1").estilo.tamanho, 8.0);
    struct Cabecalho
    {
        const char *ref, *alinhamento;
        int largura;
    };
    // Header cells sampled across the row. D and AU have no explicit alignment, F is right-aligned
    // like the numbers below it, and all share the grey fill and the borders value 15.
    for (const Cabecalho &h : {Cabecalho{"A5", "center", 15}, Cabecalho{"D5", "", 25}, Cabecalho{"F5", "right", 10},
                               Cabecalho{"AG5", "center", 20}, Cabecalho{"AU5", "", 30}, Cabecalho{"AV5", "center", 20}}) {
        const CelulaLida c = cel(iatf, h.ref);
        QCOMPARE(c.estilo.horizontal, QString::fromLatin1(h.alinhamento));
        QCOMPARE(c.estilo.fundo, kCinza);
        QCOMPARE(c.estilo.bordas, 15);
        int row = 0, col = 0;
        leitura::parseRef(QString::fromLatin1(h.ref), row, col);
        // parseRef splits the reference so its column can key largurasPx. The expected width goes
        // through ColumnWidthPixels to reach the same units.
        QCOMPARE(iatf.largurasPx.value(col), ColumnWidthPixels(h.largura));
    }
    // Row 7 is animal 101, the second by insemination date. Its dates carry a date format and are
    // centred.
    const CelulaLida data = cel(iatf, "A7");
    QCOMPARE(data.estilo.formato, QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(data.estilo.horizontal, QStringLiteral("center"));
    QCOMPARE(cel(iatf, "AV7").estilo.formato, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    // A date that is not there leaves the cell empty and without alignment.
    for (const char *ref : {"Q6", "AV6"}) {
        // Q6 and AV6 are animal 100's protocol start and operation time, both null.
        QCOMPARE(cel(iatf, ref).tipo, QStringLiteral("vazia"));
        QCOMPARE(cel(iatf, ref).estilo.horizontal, QString());
    }
    // F7 is animal 101's Ecc of 2.75, shown with grouping and two decimals.
    QCOMPARE(formato(cel(iatf, "F7")), QStringLiteral("#,##0.00"));
    QCOMPARE(cel(iatf, "F7").estilo.horizontal, QStringLiteral("right"));
    // AU7 holds kHostil; its "=1+2" must not become a formula.
    QVERIFY(!cel(iatf, "AU7").formula);
    // Unlike an empty date, an empty text cell keeps its column's centring. C6 is animal 100's
    // null chip.
    QCOMPARE(cel(iatf, "C6").tipo, QStringLiteral("vazia"));
    QCOMPARE(cel(iatf, "C6").estilo.horizontal, QStringLiteral("center"));

    const AbaLida &so = pasta.abas[10];
    // The animals-without-origin sheet has thirteen columns, so its merges end at M.
    QCOMPARE(so.mesclas, titulosMesclados(4, QStringLiteral("M")));
    QCOMPARE(so.largurasPx.value(5), ColumnWidthPixels(30));
}

void tst_RelatoriosLotesIatf::loteSemAnimais()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirLoteIatf(db);
    QTemporaryDir dir;
    {
        // A lot with no row anywhere, and an id no list holds: eleven empty sheets each.
        TRelatorioLotesIatf relatorio;
        // Lot 7 has one IATF1 row (animal 900) and nothing else; 404 is in no table. Each still
        // gets a workbook.
        executar(relatorio, {7, 404}, tipo, dir.path() + u'/');
        // The last lot, 404, is not found, so the label's id and name are both empty.
        QCOMPARE(frmProgress->lbOperation->text(), QStringLiteral("[  ] "));
        // Both lots counted as done.
        QCOMPARE(frmProgress->pbOperation->value(), 2);
    }
    const QStringList nomes = arquivos(dir.path());
    // Names sort as text, so "404" precedes "7".
    QCOMPARE(nomes, (QStringList{QStringLiteral("lote-iatf-404-01-02-2025-09-30-00") + ext(tipo),
                                 QStringLiteral("lote-iatf-7-01-02-2025-09-30-00") + ext(tipo)}));
    const PastaLida vazio = leitura::ler(dir.filePath(nomes[0]));
    // A lot that is not found gets eleven sheets with no cell at all, not even titles.
    QCOMPARE(vazio.abas.size(), 11);
    for (const AbaLida &a : vazio.abas)
        QVERIFY2(a.celulas.isEmpty(), qPrintable(a.nome));
    // Lot 7's one animal.
    const PastaLida sete = leitura::ler(dir.filePath(nomes[1]));
    // Row 6 is the first data row, after four title rows and the header.
    QCOMPARE(sete.abas[0].celula(QStringLiteral("B6")).texto, QStringLiteral("OUTRO"));
    // estimulo_folicular_final empty stays empty.
    QCOMPARE(sete.abas[0].celula(QStringLiteral("AG6")).tipo, QStringLiteral("vazia"));
    // Lot 7 has no animal without origin, and that sheet holds no cell at all, titles included.
    QVERIFY(sete.abas[10].celulas.isEmpty());

    {
        // An empty list writes nothing.
        TRelatorioLotesIatf relatorio;
        // The folder "nada" is not created beforehand. With no lots, the bar's maximum stays 0.
        executar(relatorio, {}, tipo, dir.filePath(QStringLiteral("nada")) + u'/');
        QCOMPARE(frmProgress->pbOperation->maximum(), 0);
    }
}

void tst_RelatoriosLotesIatf::preLote()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    // Only the reference rows: pre-lots live in their own tables.
    referencias(db);
    // Pre-lot -2 has a null protocol start and no animal at all.
    db.exec(QStringLiteral(
        "INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, data_inicio_protocolo) VALUES"
        " (-1, 'PRE & <1>', 10, 1, '2025-01-02'), (-2, 'VAZIO', 10, 1, NULL);"
        // A and B hold a value of their own in every column, unlike the other's and the
        // columns beside; C and D codes no table knows and nulls.
        "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, ecc, presenca_bezerro, suplemento_p4, vacina_reprodutiva, suplemento_gordura,"
        " suplemento_vitaminico, ciclicidade, uso_implante, peso_animal_kg, id_touro, id_experimento, id_tratamento,"
        " obs, sequencia) VALUES"
        " (-10, -1, 'A', 'CHA', 'SISA', 1, 2, 2.5, 1, 0, 1, 0, 1, 2, 0, 380.5, 20, 1, 2, :hostil, 4),"
        " (-11, -1, 'B', 'CHB', 'SISB', 2, 1, 3.75, 0, 1, 0, 1, 0, 1, 3, 402, 21, 2, 3, 'obs B', 1);"
        "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, ciclicidade, uso_implante, sequencia)"
        " VALUES (-12, -1, 'C', 0, 6, 2), (-13, -1, 'D', 3, -1, 3);")
                .replace(QStringLiteral(":hostil"), QStringLiteral("'=1+2 \"q\" & <x>'")));
    QTemporaryDir dir;
    {
        TRelatorioPreLotesIatf relatorio;
        // Two pre-lots, -1 and -2, in that order.
        executar(relatorio, {-1, -2}, tipo, dir.path() + u'/');
        // The run ends with -2, which has no animals, leaving the sub-operation maximum at 0.
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 0);
    }
    // Prefix "pre-lote-iatf-", then "-1" with its sign, which gives the two hyphens.
    const QString nome = QStringLiteral("pre-lote-iatf--1-01-02-2025-09-30-00") + ext(tipo);
    QCOMPARE(arquivos(dir.path()), (QStringList{nome, QStringLiteral("pre-lote-iatf--2-01-02-2025-09-30-00") + ext(tipo)}));
    // In the pre-lot's order (sequencia): B, C, D, A. Implant use 1 to 5 as a number, 0
    // and anything else "Sem ID"; the protocol's start is the pre-lot's.
    const Tabela esperado{
        {"Fazenda: Fazenda \"Boa\" & <Vista>"}, {"Pré-Lote: PRE & <1>"}, {"Estação: Estação 24/25"},
        {"Nº Animal", "Nº Chip", "Raça", "Categ. Partos", "Ecc", "P. Bezerro", "Sup. P4", "Vacina Rep.", "Sup. Gordura",
         "Sup. Vitaminico", "Ciclicidade", "Inicio Prot.", "Uso Implante", "Peso Kg", "Touro", "Experimento",
         "Tratamento", "Observação"},
        {"B", "CHB", "Angus", "Novilha", "#3.75", "N", "S", "N", "S", "N", "S", "@02/01/2025", "#3", "#402", "Touro B",
         "Exp Inverno", "Trat C", "obs B"},
        {"C", "", "", "", "#0", "N", "N", "N", "N", "N", "N/A", "@02/01/2025", "Sem ID", "#0", "", "", "", ""},
        {"D", "", "", "", "#0", "N", "N", "N", "N", "N", "N/A", "@02/01/2025", "Sem ID", "#0", "", "", "", ""},
        {"A", "CHA", "Nelore", "Multípara", "#2.5", "S", "N", "S", "N", "S", "N", "@02/01/2025", "Sem ID", "#380.5",
         "Touro A", "Exp Verão", "Trat B", "=1+2 \"q\" & <x>"},
    };
    const PastaLida pasta = leitura::ler(dir.filePath(nome));
    // One sheet, named "Pre-Lote" without the accent the title row carries.
    const QString diferencas = leitura::diferencas(pasta, {{"Pre-Lote", esperado}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    const AbaLida &aba = pasta.abas[0];
    // Three title rows (no phase row), so the header sits on row 4. Eighteen columns put the
    // merges' end at R.
    QCOMPARE(aba.mesclas, titulosMesclados(3, QStringLiteral("R")));
    // R4 is the last header cell, Observação, which still carries the grey fill.
    QCOMPARE(aba.celula(QStringLiteral("R4")).estilo.fundo, kCinza);
    QCOMPARE(aba.largurasPx.value(4), ColumnWidthPixels(15));
    // L5 is B's protocol start, taken from the pre-lot, in date format.
    QCOMPARE(aba.celula(QStringLiteral("L5")).estilo.formato, QStringLiteral("dd/mm/yyyy"));
    // R8 is A's observation; it starts with "=" and must stay text.
    QVERIFY(!aba.celula(QStringLiteral("R8")).formula);

    // A pre-lot without animals: its titles and header only.
    const PastaLida vazio = leitura::ler(dir.filePath(QStringLiteral("pre-lote-iatf--2-01-02-2025-09-30-00") + ext(tipo)));
    const AbaLida &v = vazio.abas[0];
    QCOMPARE(v.celula(QStringLiteral("A2")).texto, QStringLiteral("Pré-Lote: VAZIO"));
    QCOMPARE(v.celula(QStringLiteral("A4")).texto, QStringLiteral("Nº Animal"));
    // parseRef counts rows from zero: header A4 passes with row 3, while any cell on sheet row 5
    // or below would fail.
    for (const QString &ref : v.celulas.keys()) {
        int row = 0, col = 0;
        leitura::parseRef(ref, row, col);
        QVERIFY2(row < 4, qPrintable(ref));
    }
}

void tst_RelatoriosLotesIatf::loteApenasDg()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    // Only the reference rows; the DG-only lots and their four rounds follow.
    referencias(db);
    // W, X, V and Z, one for each round, hold a value of their own in every column, unlike the
    // columns beside and the same column of the round before; Y leaves most of them null.
    db.exec(QStringLiteral(
        "INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) VALUES (-3, 'AP', 10, 1),"
        " (-4, 'NENHUM', 10, 1);"
        "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, data_dg, dg_prenhez, dias_gestacao, data_prev_parto, ecc_dg, peso_animal_kg,"
        " id_experimento, id_tratamento, obs, data_hora_op) VALUES"
        " (-23, -3, 'W', 'CHW', 'SISW', 2, 1, '2025-01-02', 'PN', 45, '2025-10-01', 2.25, 350, 1, 2, 'w',"
        "  '2025-01-02 07:00:00');"
        "INSERT INTO tb_ap_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, data_dg, dg_prenhez, dg_prenhez_anterior, dias_gestacao, dias_gestacao_anterior,"
        " data_prev_parto, ecc_dg, peso_animal_kg, id_experimento, id_tratamento, obs) VALUES"
        " (-20, -3, 'X', 'CHX', 'SISX', 1, 2, '2025-01-05', 'PG', 'VA', 60, 30, '2025-09-10', 2.5, 385.5, 2, 3,"
        "  'linha\r\nduas'),"
        " (-21, -3, 'Y', NULL, NULL, NULL, NULL, '2025-01-05', 'VA', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, NULL);"
        "INSERT INTO tb_ap_dg3(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, data_dg, dg_prenhez, dg_prenhez_anterior, dias_gestacao, dias_gestacao_anterior,"
        " data_prev_parto, ecc_dg, peso_animal_kg, id_experimento, id_tratamento, obs) VALUES"
        " (-24, -3, 'V', 'CHV', 'SISV', 3, 3, '2025-02-05', 'VC', 'PA', 75, 45, '2025-08-20', 2.75, 392, 1, 4, 'v');"
        "INSERT INTO tb_ap_dg4(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, data_dg, dg_prenhez, dg_prenhez_anterior, dias_gestacao, dias_gestacao_anterior,"
        " data_prev_parto, ecc_dg, peso_animal_kg, id_experimento, id_tratamento, obs) VALUES"
        " (-22, -3, 'Z', 'CHZ', 'SISZ', 2, 1, '2025-03-05', 'PN', 'VI', 120, 90, '2025-07-01', 3, 401.5, 2, 3, 'z');"));
    QTemporaryDir dir;
    {
        TRelatorioLotesApenasDg relatorio;
        // Lot -4 has no diagnosis in any round.
        executar(relatorio, {-3, -4}, tipo, dir.path() + u'/');
    }
    // This report's prefix uses an underscore, "lote_apenas-dg-", followed by "-3".
    const QString nome = QStringLiteral("lote_apenas-dg--3-01-02-2025-09-30-00") + ext(tipo);
    // contains rather than equality, because the file for -4 sits beside it.
    QVERIFY(arquivos(dir.path()).contains(nome));
    const QStringList titulos{"Fase", "Data DG", "Nº Animal", "Nº Chip", "Ecc", "Peso Kg", "Raça", "Categ. Partos",
                              "Dg Anterior", "Dg Prenhez", "Dias Gestação", "Data Prev. Parto", "Obs", "Experimento",
                              "Tratamento"};
    // The rounds' blocks one right after the other from row 5; within a round, in the
    // order of its table's lot index (the lower id first). DG1 has no previous diagnosis,
    // the others the one stored with the animal; a null gestation leaves the cell empty.
    const Tabela esperado{
        {"Fazenda: Fazenda \"Boa\" & <Vista>"}, {"Lote: AP"}, {"Estação: Estação 24/25"},
        titulos,
        {"DG1", "@02/01/2025", "W", "CHW", "#2.25", "#350", "Angus", "Novilha", "", "Prenha Normal", "#45",
         "@01/10/2025", "w", "Exp Verão", "Trat B"},
        {"DG2", "@05/01/2025", "Y", "", "#0", "#0", "", "", "", "Vazia Anestro", "", "", "", "", ""},
        {"DG2", "@05/01/2025", "X", "CHX", "#2.5", "#385.5", "Nelore", "Multípara", "Vazia Anestro", "Prenha Gemelar",
         "#60", "@10/09/2025", "linha\nduas", "Exp Inverno", "Trat C"},
        {"DG3", "@05/02/2025", "V", "CHV", "#2.75", "#392", "Gir", "Primípara", "Prenha Absorvendo", "Vazia Ciclando",
         "#75", "@20/08/2025", "v", "Exp Verão", "Trat A"},
        {"DG4", "@05/03/2025", "Z", "CHZ", "#3", "#401.5", "Angus", "Novilha", "Vazia Inseminada", "Prenha Normal",
         "#120", "@01/07/2025", "z", "Exp Inverno", "Trat C"},
    };
    const PastaLida pasta = leitura::ler(dir.filePath(nome));
    // One sheet, "Diagnosticos", holding all four rounds.
    QString diferencas = leitura::diferencas(pasta, {{"Diagnosticos", esperado}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    const AbaLida &aba = pasta.abas[0];
    // Fifteen columns, A to O, across three title rows.
    QCOMPARE(aba.mesclas, titulosMesclados(3, QStringLiteral("O")));
    // The header of this report has neither fill nor borders.
    QCOMPARE(aba.celula(QStringLiteral("A4")).estilo.fundo, QString());
    // Border value 0 here, against 15 in the lot report's header.
    QCOMPARE(aba.celula(QStringLiteral("A4")).estilo.bordas, 0);
    QCOMPARE(aba.celula(QStringLiteral("A4")).estilo.horizontal, QStringLiteral("center"));
    // I7 is X's previous diagnosis. Row 7 is X, after W (DG1) and Y (DG2, lower id).
    QCOMPARE(aba.celula(QStringLiteral("I7")).estilo.horizontal, QStringLiteral("left"));

    // Without any diagnosis: titles and header only.
    diferencas = leitura::diferencas(
        leitura::ler(dir.filePath(QStringLiteral("lote_apenas-dg--4-01-02-2025-09-30-00") + ext(tipo))),
        {{"Diagnosticos", {{"Fazenda: Fazenda \"Boa\" & <Vista>"}, {"Lote: NENHUM"}, {"Estação: Estação 24/25"}, titulos}}});
    // Lot -4 still gets its titles and header, with no data rows.
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
}

void tst_RelatoriosLotesIatf::falhaNoMeioNaoDeixaArquivo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("mensagem");
    // A view the lot's rows need is missing from the database.
    QTest::newRow("view xlsx") << 1 << "DROP VIEW view_planilha_dg2;" << "no such table: view_planilha_dg2";
    QTest::newRow("view ods") << 2 << "DROP VIEW view_planilha_dg2;" << "no such table: view_planilha_dg2";
    // A text no spreadsheet cell can hold stops the workbook half-way.
    const QString longo = QStringLiteral("UPDATE tb_dg2 SET obs = printf('%.40000c', 'x') WHERE id_lote = -5;");
    QTest::newRow("text xlsx") << 1 << longo << "o limite é de 32.767 caracteres";
    QTest::newRow("text ods") << 2 << longo << "o limite é de 32.767 caracteres";
}

void tst_RelatoriosLotesIatf::falhaNoMeioNaoDeixaArquivo()
{
    QFETCH(int, tipo);
    QFETCH(QString, falha);
    QFETCH(QString, mensagem);
    FreshDatabase db;
    inserirLoteIatf(db);
    // The data goes in first, then the breakage for this row.
    db.exec(falha);
    QTemporaryDir dir;
    QStringList gravados;
    QString erro;
    {
        TRelatorioLotesIatf relatorio;
        try {
            // Lots run in the order 7, -5, 404. The first is written, the second fails, and the
            // third never starts.
            executar(relatorio, {7, -5, 404}, tipo, dir.path() + u'/', gravados);
        } catch (const Exception &e) {
            // The report's error surfaces as this project's Exception, whose Message carries the
            // text checked below.
            erro = e.Message();
        }
        // Exactly one lot completed before the failure stopped the run.
        QCOMPARE(frmProgress->pbOperation->value(), 1);
    }
    // The progress window is gone even though Executar threw.
    QVERIFY(!frmProgress);
    // The failing lot is named; the lot written before stays; nothing else, no temporary file.
    QVERIFY2(erro.startsWith(QStringLiteral("Falha no lote [ -5 ] LOTE =1+2 <A>:\r")), qPrintable(erro));
    QVERIFY2(erro.contains(mensagem), qPrintable(erro));
    const QString primeiro = QStringLiteral("lote-iatf-7-01-02-2025-09-30-00") + ext(tipo);
    // Only lot 7's package remains in the folder; nothing is left for -5 or 404.
    QCOMPARE(arquivos(dir.path()), QStringList{primeiro});
    // Only the complete file is handed over.
    QCOMPARE(gravados, QStringList{dir.filePath(primeiro)});
}

void tst_RelatoriosLotesIatf::leituraDeCadaRodadaPorIndice_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabela");
    // Ten rows, iatf1 to dg5, each reading one round's view by lot.
    for (int r = 1; r <= 5; ++r) {
        for (const char *tipo : {"iatf", "dg"}) {
            const QString rodada = QStringLiteral("%1%2").arg(QLatin1String(tipo)).arg(r);
            QTest::newRow(qPrintable(rodada)) << QStringLiteral("SELECT * FROM view_planilha_%1 WHERE id_lote = 3").arg(rodada)
                                              << QStringLiteral("tb_") + rodada;
        }
    }
    // A lot's rows, driven by the round's table in the order its ids are read.
    QTest::newRow("lote iatf2") << "SELECT v.* FROM tb_iatf2 AS t CROSS JOIN view_planilha_iatf2 AS v"
                                   " ON v.id_animal = t.id_animal WHERE t.id_lote = 3"
                                << "tb_iatf2";
    // The same join as the lot iatf2 row, on the last DG round.
    QTest::newRow("lote dg5") << "SELECT v.* FROM tb_dg5 AS t CROSS JOIN view_planilha_dg5 AS v"
                                 " ON v.id_animal = t.id_animal WHERE t.id_lote = 3"
                              << "tb_dg5";
    // The daily report reads a farm's rounds by date.
    QTest::newRow("daily iatf3") << "SELECT * FROM view_planilha_iatf3 WHERE id_fazenda = 3 AND data_inseminacao >= "
                                    "'2025-01-01' AND data_inseminacao < '2025-01-02'"
                                 << "tb_iatf3";
    // Filters by farm and by a one-day range of the diagnosis date.
    QTest::newRow("daily dg4") << "SELECT * FROM view_planilha_dg4 WHERE id_fazenda = 3 AND data_dg >= '2025-01-01' "
                                  "AND data_dg < '2025-01-02'"
                               << "tb_dg4";
    // Animals without origin are keyed by id, not id_animal, as the filling step in the test
    // handles.
    QTest::newRow("sem origem") << "SELECT * FROM view_lista_animais_sem_origem WHERE id_lote = 3"
                                << "tb_animais_sem_origem";
    QTest::newRow("pre-lote") << "SELECT * FROM view_lista_animais_pre_lote_iatf WHERE id_lote = 3"
                              << "tb_animais_pre_lote_iatf";
    // DG-only lots have four rounds, so only apenas dg1 to dg4.
    for (int r = 1; r <= 4; ++r)
        QTest::newRow(qPrintable(QStringLiteral("apenas dg%1").arg(r)))
            << QStringLiteral("SELECT * FROM view_lista_apenas_dg%1 WHERE id_lote = 3").arg(r)
            << QStringLiteral("tb_ap_dg%1").arg(r);
}

// Each stage is read with one statement per lot: it must find the lot's rows through an
// index and reach every joined table by its key, not walk a table.
void tst_RelatoriosLotesIatf::leituraDeCadaRodadaPorIndice()
{
    QFETCH(QString, sql);
    QFETCH(QString, tabela);
    FreshDatabase db;
    // Hundreds of lots, as a user's database holds, so the planner chooses as it would there.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                           " INSERT INTO %1(%2, id_lote) SELECT i, i % 100 FROM n;"
                           "ANALYZE;")
                .arg(tabela, tabela == u"tb_animais_sem_origem" ? QStringLiteral("id") : QStringLiteral("id_animal")));
    // The table now holds 300 rows, ids 1 to 300, with id_lote set to i % 100. Lot 3 thus has ids
    // 3, 103 and 203, and ANALYZE gives the planner these counts.
    QSqlQuery q(db.db());
    // EXPLAIN QUERY PLAN returns one row per step; column 3 is that step's text, such as "SEARCH
    // ... USING INDEX ..." or "SCAN ...".
    QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
    QStringList plano;
    while (q.next())
        plano << q.value(3).toString();
    // An empty plan would pass the checks below vacuously, so it fails here.
    QVERIFY2(!plano.isEmpty(), qPrintable(sql));
    // The first step must reach the round's table through an index.
    QVERIFY2(plano.first().startsWith(QStringLiteral("SEARCH")) && plano.first().contains(QStringLiteral("INDEX")),
             qPrintable(plano.join(u'\n')));
    for (const QString &passo : plano)
        QVERIFY2(!passo.startsWith(QStringLiteral("SCAN")), qPrintable(plano.join(u'\n')));
}

// The two kinds of one report hold the same values in the same cells (what a CSV of
// each sheet shows), the same merges and the same sheets in the same order.
void tst_RelatoriosLotesIatf::xlsxEOdsComAsMesmasCelulas()
{
    FreshDatabase db;
    inserirLoteIatf(db);
    QTemporaryDir dir;
    // Index 0 holds the .xlsx reading and index 1 the .ods, by tipo - 1.
    PastaLida lidas[2];
    for (int tipo : {1, 2}) {
        TRelatorioLotesIatf relatorio;
        executar(relatorio, {-5}, tipo, dir.path() + u'/');
        lidas[tipo - 1] = leitura::ler(dir.filePath(QStringLiteral("lote-iatf--5-01-02-2025-09-30-00") + ext(tipo)));
        // A non-empty erro means the file could not be read back.
        QVERIFY2(lidas[tipo - 1].erro.isEmpty(), qPrintable(lidas[tipo - 1].erro));
    }
    // A date to the second: the two kinds store a time of day as a fraction rounded
    // differently below the microsecond.
    auto valores = [](const AbaLida &aba) {
        // One line per non-empty cell, made of the reference, the type and the value. Empty cells
        // are left out, so only cells holding a value must match.
        QStringList linhas;
        for (auto it = aba.celulas.cbegin(); it != aba.celulas.cend(); ++it)
            if (it->tipo != QStringLiteral("vazia"))
                linhas << QStringLiteral("%1 %2 %3").arg(it.key(), it->tipo, leitura::valor(*it));
        return linhas;
    };
    // Same number of sheets first, so the index loop below covers both readings.
    QCOMPARE(lidas[0].abas.size(), lidas[1].abas.size());
    int comValores = 0;
    for (qsizetype i = 0; i < lidas[0].abas.size(); ++i) {
        QCOMPARE(lidas[0].abas[i].nome, lidas[1].abas[i].nome);
        QCOMPARE(valores(lidas[0].abas[i]), valores(lidas[1].abas[i]));
        QCOMPARE(lidas[0].abas[i].mesclas, lidas[1].abas[i].mesclas);
        // Counts the sheets that hold at least one value.
        comValores += !valores(lidas[0].abas[i]).isEmpty();
    }
    // All eleven sheets of lot -5 carry values, so no sheet passes merely by being empty in both
    // formats.
    QCOMPARE(comValores, 11);
}

// Twenty lot reports with empty stages leave the process holding the files it held
// before: every temporary file of every sheet is closed, with rows or without.
void tst_RelatoriosLotesIatf::arquivosAbertosLiberados()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirLoteIatf(db);
    QTemporaryDir dir;
    // Lot 7 plus 401 to 419 makes twenty lots, nineteen of them unknown, hence twenty files per
    // export.
    TArrLotes lotes{7};
    for (qint32 id = 401; id < 420; ++id)
        lotes << id;
    auto exportar = [&](const QString &pasta) {
        // Each export gets a new folder, so the count of 20 is its own.
        QVERIFY(QDir().mkpath(pasta));
        TRelatorioLotesIatf relatorio;
        executar(relatorio, lotes, tipo, pasta + u'/');
        QCOMPARE(arquivos(pasta).size(), 20);
    };
    // What the first export opens once and keeps (the event notifiers of the threads Qt starts).
    exportar(dir.filePath(QStringLiteral("primeira")));
    // The snapshot is taken after the first export, so only what a second export leaves open
    // counts.
    const QSet<int> antes = descritores();
    exportar(dir.filePath(QStringLiteral("segunda")));
    QCOMPARE(descritores(), antes);
}

// With the process out of descriptors the export stops wherever it needed one more
// (its own temporary file, a sheet's, the package's parts, reading it back), says
// why, leaves nothing in the folder and holds nothing open afterwards.
void tst_RelatoriosLotesIatf::limiteDeArquivosAbertos()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirLoteIatf(db);
    QTemporaryDir dir;
    // The folder the limited exports write to; only these tries are watched.
    const QString pasta = dir.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(pasta));
    {
        TRelatorioLotesIatf relatorio;
        // A first full export into the parent folder, so whatever a run opens once is already open
        // before the snapshot.
        executar(relatorio, {-5}, tipo, dir.path() + u'/');
    }
    rlimit original{};
    // The original limit is kept so it can be restored after every try.
    QVERIFY(getrlimit(RLIMIT_NOFILE, &original) == 0);
    // Held for the rest of the test, covering the snapshot and every try.
    const PoolSemNovasThreads semNovasThreads;
    // The descriptors open before any try, which each failed try must leave as they were.
    const QSet<int> antes = descritores();
    const QString temporario =
        QStringLiteral("não foi possível criar um arquivo temporário em %1: ").arg(QDir::toNativeSeparators(pasta));
    const QString causa = QStringLiteral("o limite de arquivos abertos ao mesmo tempo foi atingido");
    QStringList erros;
    bool gravou = false;
    // Each pass sets limiteComFolga(folga) as the soft limit, for at most 40 passes, until an
    // export succeeds.
    for (int folga = 0; folga < 40 && !gravou; ++folga) {
        QString erro;
        rlimit pouco = original;
        pouco.rlim_cur = limiteComFolga(folga);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &pouco) == 0);
        try {
            TRelatorioLotesIatf relatorio;
            // A new report per try, so nothing carries over from the failed one.
            executar(relatorio, {-5}, tipo, pasta + u'/');
            gravou = true;
        } catch (const Exception &e) {
            erro = e.Message();
        }
        // Restored before any check, so the checks, and the early return of a failing QVERIFY,
        // never run under the low limit.
        QVERIFY(setrlimit(RLIMIT_NOFILE, &original) == 0);
        if (gravou)
            break;
        // The package itself is the one file that is not temporary.
        QVERIFY2(erro.contains(temporario + causa)
                     || erro.contains(QStringLiteral("o arquivo não pôde ser criado: ") + causa),
                 qPrintable(erro));
        // Kept so the number of distinct failing tries can be checked at the end.
        erros << erro;
        // A failed try leaves the folder empty and the descriptors as before.
        QCOMPARE(arquivos(pasta), QStringList());
        QCOMPARE(descritores(), antes);
    }
    // Some limit within the 40 passes must be enough for a full export.
    QVERIFY(gravou);
    QCOMPARE(arquivos(pasta), QStringList{QStringLiteral("lote-iatf--5-01-02-2025-09-30-00") + ext(tipo)});
    // Its own temporary file, then one for each of the eleven sheets, at least.
    QVERIFY2(erros.size() >= 12, qPrintable(erros.join(u'\n')));
    // The first try, with the least room, fails while creating a temporary file in the output
    // folder.
    QVERIFY(erros.first().contains(temporario));
}

// QTEST_MAIN supplies main, creates the application object and runs the private slots in
// declaration order, each once per row of its _data slot.
QTEST_MAIN(tst_RelatoriosLotesIatf)
#include "tst_RelatoriosLotesIatf.moc"
