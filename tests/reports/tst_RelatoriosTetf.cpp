/*
 * Checks the two TETF spreadsheet reports end to end, once per file type (xlsx and ods). Each test
 * seeds a new database through inserir, and runs a report through gerar with the clock fixed,
 * which makes the output file name predictable. It reads the file back with leitura::ler and
 * compares every sheet with a hand-built Tabela through leitura::diferencas. It then checks the
 * merged title ranges. The expected rows record how the reports turn ids, codes, flags and nulls
 * into text, numbers and dates.
 */
#include "LeituraPlanilha.h"

#include "support/FreshDatabase.h"

#include "core/Progress.h"
#include "platform/Clock.h"
#include "reports/RelatorioLotesTetf.h"
#include "reports/RelatorioPreLotesTetf.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using leitura::Tabela;

// TETF lot -1 with three recipients in TETF1 and two in DG1; lot 7's row must stay out.
// R11 and R13 hold a value of their own in every column the sheets show (and another in
// the columns beside them that the sheets leave out): three breeds (recipient, donor,
// bull), two people, two weights and scores; R12 holds nulls and codes no table knows.
// The six flags of the three recipients differ column from column.
// Pre-lot -3 with two recipients, from a protocol start of its own.
void inserir(const FreshDatabase &db)
{
    // The lookup tables give each id a distinct name, so each expected cell shows which id and
    // which table were read. For example, R11 in TETF1 has breed 1, which shows as Nelore. Its
    // donor 5 has breed 3, which shows as Gir under "Raça Doadora". Its bull 20 has breed 2, which
    // shows as Angus. Lot 7's FORA row shares the farm and station, so a report that filters by
    // anything but the lot id would show it.
    db.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES (10, 'Fazenda & Filhos');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus'), (3, 'Gir');"
        "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES (1, 'Novilha'), (2, 'Multípara'),"
        " (3, 'Primípara');"
        "INSERT INTO tb_doadoras(id, nome_doadora, rgd, id_raca) VALUES (5, 'DOADORA X', 'RGD9', 3),"
        " (6, 'DOADORA Y', 'RGD8', 1), (7, 'DOADORA Z', 'RGD7', 2);"
        "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES (20, 'Touro A', 2), (21, 'Touro B', 3),"
        " (22, 'Touro C', 1);"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (3, 'Ana Técnica'), (5, 'Bia Técnica'),"
        " (7, 'Duda Técnica');"
        "INSERT INTO tb_experimentos(id, nome_experimento) VALUES (1, 'Exp Verão'), (2, 'Exp Inverno');"
        "INSERT INTO tb_tratamentos(id, id_experimento, nome_tratamento) VALUES (2, 1, 'Trat B'), (3, 2, 'Trat C'),"
        " (4, 1, 'Trat A');"
        "INSERT INTO tb_produtos_protocolo(id, nome_produto) VALUES (31, 'Implante P4 1g'),"
        " (32, 'Benzoato de Estradiol'), (33, 'Cloprostenol'), (34, 'Dinoprost'), (35, 'eCG 300'), (36, 'FSH'),"
        " (37, 'Cipionato de Estradiol'), (38, 'Gonadorelina');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES ('PA', 'Prenha Absorvendo', 1),"
        " ('PG', 'Prenha Gemelar', 2), ('PN', 'Prenha Normal', 3), ('SD', 'Sem Diagnóstico', 4),"
        " ('VA', 'Vazia Anestro', 5), ('VC', 'Vazia Ciclando', 6), ('VI', 'Vazia Inseminada', 7);"
        "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-1, 'TE <1>', 10, 1), (7, 'OUTRO', 10, 1);"
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia) VALUES"
        " (11, -1, 'R11', '2025-01-10'), (12, -1, 'R12', '2025-01-11'), (13, -1, 'R13', '2025-01-12'),"
        " (70, 7, 'FORA', '2025-01-10');"
        "UPDATE tb_tetf1 SET numero_chip = 'CH11', numero_sisbov = 'SIS11', numero_registro = 'REG11', id_raca = 1,"
        " id_categoria_partos = 2, ecc = 2.75, ecc_pl = 3.5, peso_animal_kg = 390.5, peso_animal_kg_pl = 380,"
        " temperatura_retal = 38.25, id_tecnico = 3, id_doadora = 5, id_touro = 20, status_implante = 1,"
        " presenca_bezerro = 1, descongelador_embriao = 0, suplemento_p4 = 1, vacina_reprodutiva = 1,"
        " suplemento_gordura = 0, suplemento_vitaminico = 0,"
        " data_inicio_protocolo = '2024-12-20', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-27', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-28', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-29', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-30', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'ECG', data_estimulo_ovulatorio = '2024-12-31',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1,"
        " data_gnrh = '2025-01-01', produto_gnrh = 38, dose_gnrh = 2.5, classe_embriao = 2, estagio_embriao = 6,"
        " qualidade_embriao = 'Q1', data_aspiracao = '2025-01-03', corpo_luteo = 'CL2',"
        " data_retirada_implante = '2024-12-26', uso_implante = 2, id_experimento = 1, id_tratamento = 2,"
        " obs_tetf = 'ok', data_hora_op = '2025-01-10 08:00:00' WHERE id_animal = 11;"
        "UPDATE tb_tetf1 SET numero_chip = 'CH13', numero_sisbov = 'SIS13', numero_registro = 'REG13', id_raca = 2,"
        " id_categoria_partos = 1, ecc = 3.25, ecc_pl = 2.5, peso_animal_kg = 410, peso_animal_kg_pl = 400,"
        " temperatura_retal = 38.75, id_tecnico = 5, id_doadora = 6, id_touro = 21, status_implante = 3,"
        " presenca_bezerro = 1, descongelador_embriao = 1, suplemento_p4 = 0, vacina_reprodutiva = 0,"
        " suplemento_gordura = 1, suplemento_vitaminico = 0,"
        " data_inicio_protocolo = '2024-12-21', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-28', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-29', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-30', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-31', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'N', data_estimulo_ovulatorio = '2025-01-01',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1,"
        " data_gnrh = '2025-01-02', produto_gnrh = 38, dose_gnrh = 2.5, classe_embriao = 3, estagio_embriao = 4,"
        " qualidade_embriao = 'Q2', data_aspiracao = '2025-01-04', corpo_luteo = 'CL1',"
        " data_retirada_implante = '2024-12-27', uso_implante = 0, id_experimento = 1, id_tratamento = 2,"
        " obs_tetf = 'segunda', data_hora_op = '2025-01-12 09:15:00' WHERE id_animal = 13;"
        // Embryo type 4 and stage 7: codes no table knows; 2 a flag that is not 1.
        "UPDATE tb_tetf1 SET presenca_bezerro = 2, descongelador_embriao = 1, suplemento_p4 = 1,"
        " suplemento_vitaminico = 1, classe_embriao = 4, estagio_embriao = 7, uso_implante = 3 WHERE id_animal = 12;"
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, numero_registro,"
        " id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, id_tecnico_us, data_dg,"
        " data_ultima_transferencia, dias_transferencia, dg_prenhez, sexo_prenhez, dias_gestacao, data_prev_parto,"
        " origem_animal, origem_prenhez, ecc_te, ecc_dg, peso_animal_te, peso_animal_dg, obs, data_hora_op) VALUES"
        " (11, -1, 'R11', 'CH11', 'SIS11', 'REG11', 1, 2, 20, 5, 3, 5, '2025-02-20', '2025-01-10', 41, 'PN', 1, 48,"
        "  '2025-10-15', 'TETF', 'TETF1', 2.75, 3.5, 390.5, 410.5, 'ok dg', '2025-02-20 10:30:00');"
        // A sex without gestation days is not shown.
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, sexo_prenhez, dias_gestacao,"
        " dias_transferencia) VALUES (12, -1, 'R12', '2025-02-20', 1, 0, 0);"
        "INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, data_inicio_protocolo) VALUES"
        " (-3, 'PRÉ TE', 10, 1, '2025-01-05');"
        // P31 holds a value of its own in every column; P32 codes no table knows.
        "INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov,"
        " numero_registro, id_raca, id_categoria_partos, ecc, presenca_bezerro, suplemento_p4, vacina_reprodutiva,"
        " suplemento_gordura, suplemento_vitaminico, ciclicidade, uso_implante, peso_animal_kg, id_touro,"
        " id_experimento, id_tratamento, obs) VALUES"
        " (31, -3, 'P31', 'CH31', 'SIS31', 'REG31', 3, 2, 3.25, 1, 0, 1, 0, 1, 2, 0, 377.5, 21, 1, 2, 'obs P31');"
        "INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, ciclicidade, uso_implante)"
        " VALUES (32, -3, 'P32', 3, 4);"));

    // Recipient 11 again in TETF2 to TETF4 and DG2 to DG4: each round holds a value of its own
    // in every column, unlike the same column of the round before, so a sheet that reads
    // another round or a column beside it shows. The recipient's, the donor's and the bull's
    // breeds differ in every round. The columns in the order the sheets show them.
    const QString tetf = QStringLiteral(
        "id_animal, id_lote, data_transferencia, numero_receptora, numero_chip, numero_sisbov, numero_registro,"
        " id_raca, id_categoria_partos, ecc, peso_animal_kg, temperatura_retal, id_tecnico, id_doadora, id_touro,"
        " status_implante, presenca_bezerro, descongelador_embriao, suplemento_p4, vacina_reprodutiva,"
        " suplemento_gordura, suplemento_vitaminico, data_inicio_protocolo, id_implante, id_estrogeno,"
        " dose_estrogeno, data_luteolise1, produto_luteolise1, dose_luteolise1, data_luteolise2, produto_luteolise2,"
        " dose_luteolise2, data_estimulo_folicular1, produto_estimulo_folicular1, dose_estimulo_folicular1,"
        " data_estimulo_folicular2, produto_estimulo_folicular2, dose_estimulo_folicular2, estimulo_folicular_final,"
        " data_estimulo_ovulatorio, produto_estimulo_ovulatorio, dose_estimulo_ovulatorio, data_gnrh, produto_gnrh,"
        " dose_gnrh, classe_embriao, estagio_embriao, qualidade_embriao, data_aspiracao, corpo_luteo,"
        " data_retirada_implante, uso_implante, id_experimento, id_tratamento, obs_tetf, data_hora_op");
    // The diagnoses run PN, PG, VC, VI; each stores a previous diagnosis that is not the one of
    // the round before, which is the one shown.
    const QString dg = QStringLiteral(
        "id_animal, id_lote, data_dg, numero_receptora, numero_chip, numero_sisbov, numero_registro,"
        " dg_prenhez_anterior, dg_prenhez, sexo_prenhez, sexo_prenhez_anterior, dias_transferencia,"
        " data_ultima_transferencia, origem_animal, dias_gestacao, origem_prenhez, data_prev_parto, peso_animal_te,"
        " peso_animal_dg, ecc_te, ecc_dg, id_touro, id_doadora, id_raca, id_categoria_partos, id_tecnico,"
        " id_tecnico_us, obs, data_hora_op");
    // Each entry pairs a table with its column list and one row of values, so the six later rounds
    // are inserted by one loop.
    const struct
    {
        const char *tabela;
        // Refers to tetf or dg above. Both outlive the array, which is only used inside inserir.
        const QString &colunas;
        const char *valores;
    } rodadas[] = {
        {"tb_tetf2", tetf,
         "11, -1, '2025-02-24', 'R11-T2', 'CH-T2', 'SIS-T2', 'REG-T2', 2, 3, 3.5, 398, 38.5, 5, 6, 21, 2, 0,"
         " 1, 0, 1, 0, 1, '2025-02-03', 32, 33, 2.5, '2025-02-10', 34, 0.75, '2025-02-11', 35, 0.35,"
         " '2025-02-12', 36, 250, '2025-02-13', 37, 150, 'GNRH', '2025-02-14', 38, 1.5, '2025-02-15', 31, 3,"
         " 3, 1, 'Q3', '2025-02-17', 'CL3', '2025-02-09', 3, 2, 3, 'obs tetf2', '2025-02-24 08:30:00'"},
        {"tb_tetf3", tetf,
         "11, -1, '2025-03-24', 'R11-T3', 'CH-T3', 'SIS-T3', 'REG-T3', 3, 1, 2.25, 405.5, 39, 7, 7, 22, 3, 1,"
         " 0, 1, 0, 1, 0, '2025-03-03', 33, 34, 3, '2025-03-10', 35, 1.25, '2025-03-11', 36, 0.4,"
         " '2025-03-12', 37, 350, '2025-03-13', 38, 175, 'N', '2025-03-14', 31, 2, '2025-03-15', 32, 3.5, 1,"
         " 2, 'Q4', '2025-03-17', 'CL4', '2025-03-09', 0, 1, 4, 'obs tetf3', '2025-03-24 09:00:00'"},
        {"tb_tetf4", tetf,
         "11, -1, '2025-04-24', 'R11-T4', 'CH-T4', 'SIS-T4', 'REG-T4', 1, 2, 4, 412, 37.75, 3, 5, 20, 0, 0,"
         " 1, 0, 1, 0, 1, '2025-04-03', 34, 35, 1.5, '2025-04-10', 36, 0.6, '2025-04-11', 37, 0.45,"
         " '2025-04-12', 38, 400, '2025-04-13', 31, 125, 'ECG', '2025-04-14', 32, 2.5, '2025-04-15', 33, 1.75,"
         " 2, 3, 'Q5', '2025-04-17', 'CL5', '2025-04-09', 4, 2, 3, 'obs tetf4', '2025-04-24 10:00:00'"},
        {"tb_tedg2", dg,
         "11, -1, '2025-03-20', 'R11-D2', 'CH-D2', 'SIS-D2', 'REG-D2', 'VA', 'PG', 2, 1, 24, '2025-02-24',"
         " 'COMPRA', 23, 'TETF2', '2025-11-30', 398, 402.5, 3.5, 3.25, 21, 6, 2, 3, 5, 7, 'obs dg2',"
         " '2025-03-20 11:00:00'"},
        {"tb_tedg3", dg,
         "11, -1, '2025-04-20', 'R11-D3', 'CH-D3', 'SIS-D3', 'REG-D3', 'SD', 'VC', 1, 2, 27, '2025-03-24',"
         " 'NASCIDA', 26, 'TETF3', '2025-12-30', 405.5, 409, 2.25, 2.5, 22, 7, 3, 1, 7, 3, 'obs dg3',"
         " '2025-04-20 12:00:00'"},
        {"tb_tedg4", dg,
         "11, -1, '2025-05-20', 'R11-D4', 'CH-D4', 'SIS-D4', 'REG-D4', 'PA', 'VI', 2, 1, 28, '2025-04-24',"
         " 'TRANSF', 29, 'TETF4', '2026-01-29', 412, 416.5, 4, 3.75, 20, 5, 1, 2, 3, 5, 'obs dg4',"
         " '2025-05-20 13:00:00'"},
    };
    // Builds, for example, "INSERT INTO tb_tetf2(id_animal, ...) VALUES (11, -1, '2025-02-24',
    // ...);". The table names are plain ASCII, so QLatin1String is enough for them.
    for (const auto &r : rodadas)
        db.exec(QStringLiteral("INSERT INTO %1(%2) VALUES (%3);")
                    .arg(QLatin1String(r.tabela), r.colunas, QString::fromUtf8(r.valores)));
}

// Gives the title rows that head every TETF and DG sheet: farm, lot, station and phase. The & and
// < in the seeded names must come back exactly as stored.
Tabela titulos(const QString &fase)
{
    // Each title is a row of one cell. The sheets merge it across their full width, as the mesclas
    // checks below expect.
    return {{"Fazenda: Fazenda & Filhos"}, {"Lote: TE <1>"}, {"Estação: Estação 24/25"}, {fase}};
}

// Maps the data column "tipo" to the extension the report writes. 1 gives .xlsx, and any other
// value gives .ods.
QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

// Runs a report for one lot or pre-lot and reads back the file it wrote into dir. It takes the
// TRelatorioLotes base, so both the lot and the pre-lot report pass through it.
PastaLida gerar(TRelatorioLotes &relatorio, qint32 id, int tipo, const QTemporaryDir &dir, const QString &prefixo)
{
    // A single id per run, so each test reads exactly one output file.
    relatorio.Lotes = {id};
    relatorio.TipoArquivo = qint16(tipo);
    // The folder path is given with a trailing slash.
    relatorio.Pasta = dir.path() + u'/';
    relatorio.Executar();
    // The stamp matches the clock that init fixes: 1 Feb 2025 09:30:00 as
    // day-month-year-hour-minute-second. For lot -1 as xlsx, the name is
    // "lote-tetf--1-01-02-2025-09-30-00.xlsx", with the double dash coming from the negative id.
    const QString nome = prefixo + QString::number(id) + QStringLiteral("-01-02-2025-09-30-00") + ext(tipo);
    return leitura::ler(dir.filePath(nome));
}

} // namespace

// Both tests are data-driven over the file type, so each runs twice on its own new database.
class tst_RelatoriosTetf : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each of its data rows. The fixed time
    // therefore holds for every report run, and gerar can rebuild the file name.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    // Restores the real clock, so a fixed time does not leak into other tests.
    void cleanup() { Clock::clearFixed(); }
    // The shared data table: row "xlsx" passes 1 and row "ods" passes 2, the values TipoArquivo
    // takes.
    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("xlsx") << 1;
        QTest::newRow("ods") << 2;
    }
    // Reuses the shared file-type rows, so the lot test runs for both formats.
    void loteTetf_data() { tipos_data(); }
    void loteTetf();
    // Reuses the shared file-type rows, so the pre-lot test runs for both formats.
    void preLoteTetf_data() { tipos_data(); }
    void preLoteTetf();
};

// Checks the lot report's eight sheets: TETF1 to TETF4, each followed by its diagnosis sheet DG1
// to DG4.
void tst_RelatoriosTetf::loteTetf()
{
    QFETCH(int, tipo);
    // A new database for each data row, so the xlsx and ods runs see the same seeded rows.
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioLotesTetf relatorio;
        pasta = gerar(relatorio, -1, tipo, dir, QStringLiteral("lote-tetf-"));
        // 11 is one sub-operation per row written: 3 in TETF1, 2 in DG1, and 1 in each of TETF2 to
        // TETF4 and DG2 to DG4. Lot 7's row would make it 12.
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 11);
        // The label holds the last row handled, which is R11-D4 in DG4, so DG4 is processed last.
        QCOMPARE(frmProgress->lbSubOperation->text(), QStringLiteral("DG4  -  Animal [ R11-D4 ]"));
    }
    // 55 headers, columns A to BC. The seeded columns left out here (ecc_pl, peso_animal_kg_pl)
    // must not show up in the sheet.
    const QStringList cabecalhoTetf{
        "Data Transf.", "Nº Receptora", "Nº Chip", "Raça", "Categ. Partos", "Ecc", "Peso Kg", "Temp. Retal",
        "Técnico", "Doadora", "RGD", "Raça Doadora", "Touro", "Raça Touro", "Status Implante", "P. Bezerro",
        "Descongelador", "Sup. P4", "Vacina Rep.", "Sup. Gordura", "Sup. Vitaminico",
        "Inicio Prot.", "Implante", "Estrogênio", "Dose Estrogênio", "Data Lut1", "Produto Lut1", "Dose Lut1",
        "Data Lut2", "Produto Lut2", "Dose Lut2", "Data Est. Folicular1", "Produto Est. Folicular1",
        "Dose Est. Folicular1", "Data Est. Folicular2", "Produto Est. Folicular2", "Dose Est. Folicular2",
        "Estimulo Folicular Final", "Data Est. Ovulatorio", "Produto Est. Ovulatorio", "Dose Est. Ovulatorio",
        "Data GNRH", "Produto GNRH", "Dose GNRH", "Tipo Embrião", "Estágio Embrião", "Qualidade Embrião",
        "Data Aspiração", "Corpo Lúteo", "Data Ret. Implante", "Uso Implante", "Experimento", "Tratamento",
        "Observação", "Data/Hora Op."};
    // 19 headers, columns A to S. "Peso Kg" and "Ecc Dg" are the DG-time values, so R11 shows
    // 410.5 and 3.5, not its TE values 390.5 and 2.75.
    const QStringList cabecalhoDg{"Data DG", "Nº Receptora", "Nº Chip", "Diagnóstico Anterior", "Diagnóstico",
                                  "Sexo Prenhez", "Dias Transf.", "Data Ult. Transf.", "Origem Animal", "Dias Gestação",
                                  "Origem Prenhez", "Data Prev. Parto", "Peso Kg", "Ecc Dg", "Touro", "Doadora", "RGD",
                                  "Observação", "Data/Hora Op."};
    // R12 shows how nulls come out: numeric columns as "#0", text and date columns empty, and
    // implant status "Desconhecido". Flags are "S" only for 1, so its presenca_bezerro of 2 shows
    // "N". Its embryo codes 4 and 7 show empty, and its implant use of 3 shows as "3". R13's
    // implant use of 0 shows "Sem ID".
    const Tabela tetf1 = titulos(QStringLiteral("Fase: TETF1")) + Tabela{
        cabecalhoTetf,
        {"@10/01/2025", "R11", "CH11", "Nelore", "Multípara", "#2.75", "#390.5", "#38.25", "Ana Técnica",
         "DOADORA X", "RGD9", "Gir", "Touro A", "Angus", "Retirado Normalmente", "S", "N", "S", "S", "N", "N",
         "@20/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@27/12/2024", "Cloprostenol", "#0.5",
         "@28/12/2024", "Dinoprost", "#0.25", "@29/12/2024", "eCG 300", "#300", "@30/12/2024", "FSH", "#200",
         "ECG", "@31/12/2024", "Cipionato de Estradiol", "#1",
         "@01/01/2025", "Gonadorelina", "#2.5", "2 - DT", "6 - BE", "Q1", "@03/01/2025", "CL2", "@26/12/2024", "2",
         "Exp Verão", "Trat B", "ok", "@10/01/2025 08:00:00"},
        {"@11/01/2025", "R12", "", "", "", "#0", "#0", "#0", "", "", "", "", "", "", "Desconhecido",
         "N", "S", "S", "N", "N", "S",
         "", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "", "#0",
         "", "", "#0", "", "", "", "", "", "", "3", "", "", "", ""},
        {"@12/01/2025", "R13", "CH13", "Angus", "Novilha", "#3.25", "#410", "#38.75", "Bia Técnica",
         "DOADORA Y", "RGD8", "Nelore", "Touro B", "Gir", "Não Retirado", "S", "S", "N", "N", "S", "N",
         "@21/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@28/12/2024", "Cloprostenol", "#0.5",
         "@29/12/2024", "Dinoprost", "#0.25", "@30/12/2024", "eCG 300", "#300", "@31/12/2024", "FSH", "#200",
         "Nenhum", "@01/01/2025", "Cipionato de Estradiol", "#1",
         "@02/01/2025", "Gonadorelina", "#2.5", "3 - Vitrificado", "4 - BX", "Q2", "@04/01/2025", "CL1",
         "@27/12/2024", "Sem ID", "Exp Verão", "Trat B", "segunda", "@12/01/2025 09:15:00"},
    };
    // DG1 has no previous diagnosis; the counts are numbers also when 0.
    const Tabela dg1 = titulos(QStringLiteral("Fase: DG1")) + Tabela{
        cabecalhoDg,
        {"@20/02/2025", "R11", "CH11", "", "Prenha Normal", "F", "#41", "@10/01/2025", "TETF", "#48", "TETF1",
         "@15/10/2025", "#410.5", "#3.5", "Touro A", "DOADORA X", "RGD9", "ok dg", "@20/02/2025 10:30:00"},
        {"@20/02/2025", "R12", "", "", "", "", "#0", "", "", "#0", "", "", "#0", "#0", "", "", "", "", ""},
    };
    // In TETF2, every product id is shifted one step from TETF1. The implant is 32 and shows
    // "Benzoato de Estradiol". A sheet that read a product from a neighbouring column would
    // therefore show the wrong name. Status 2 shows "Perda Antecipada".
    const Tabela tetf2 = titulos(QStringLiteral("Fase: TETF2")) + Tabela{
        cabecalhoTetf,
        {"@24/02/2025", "R11-T2", "CH-T2", "Angus", "Primípara", "#3.5", "#398", "#38.5", "Bia Técnica",
         "DOADORA Y", "RGD8", "Nelore", "Touro B", "Gir", "Perda Antecipada", "N", "S", "N", "S", "N", "S",
         "@03/02/2025", "Benzoato de Estradiol", "Cloprostenol", "#2.5", "@10/02/2025", "Dinoprost", "#0.75",
         "@11/02/2025", "eCG 300", "#0.35", "@12/02/2025", "FSH", "#250", "@13/02/2025", "Cipionato de Estradiol",
         "#150", "GNRH", "@14/02/2025", "Gonadorelina", "#1.5",
         "@15/02/2025", "Implante P4 1g", "#3", "3 - Vitrificado", "1 - MO", "Q3", "@17/02/2025", "CL3",
         "@09/02/2025", "3", "Exp Inverno", "Trat C", "obs tetf2", "@24/02/2025 08:30:00"},
    };
    // Treatment 4 shows "Trat A" under "Exp Verão", read by its own id. Implant use 0 shows "Sem
    // ID", and final stimulus 'N' shows "Nenhum".
    const Tabela tetf3 = titulos(QStringLiteral("Fase: TETF3")) + Tabela{
        cabecalhoTetf,
        {"@24/03/2025", "R11-T3", "CH-T3", "Gir", "Novilha", "#2.25", "#405.5", "#39", "Duda Técnica",
         "DOADORA Z", "RGD7", "Angus", "Touro C", "Nelore", "Não Retirado", "S", "N", "S", "N", "S", "N",
         "@03/03/2025", "Cloprostenol", "Dinoprost", "#3", "@10/03/2025", "eCG 300", "#1.25",
         "@11/03/2025", "FSH", "#0.4", "@12/03/2025", "Cipionato de Estradiol", "#350", "@13/03/2025", "Gonadorelina",
         "#175", "Nenhum", "@14/03/2025", "Implante P4 1g", "#2",
         "@15/03/2025", "Benzoato de Estradiol", "#3.5", "1 - Fresco", "2 - BI", "Q4", "@17/03/2025", "CL4",
         "@09/03/2025", "Sem ID", "Exp Verão", "Trat A", "obs tetf3", "@24/03/2025 09:00:00"},
    };
    // Status 0 shows "Desconhecido", the same as R12's null status in TETF1.
    const Tabela tetf4 = titulos(QStringLiteral("Fase: TETF4")) + Tabela{
        cabecalhoTetf,
        {"@24/04/2025", "R11-T4", "CH-T4", "Nelore", "Multípara", "#4", "#412", "#37.75", "Ana Técnica",
         "DOADORA X", "RGD9", "Gir", "Touro A", "Angus", "Desconhecido", "N", "S", "N", "S", "N", "S",
         "@03/04/2025", "Dinoprost", "eCG 300", "#1.5", "@10/04/2025", "FSH", "#0.6",
         "@11/04/2025", "Cipionato de Estradiol", "#0.45", "@12/04/2025", "Gonadorelina", "#400", "@13/04/2025",
         "Implante P4 1g", "#125", "ECG", "@14/04/2025", "Benzoato de Estradiol", "#2.5",
         "@15/04/2025", "Cloprostenol", "#1.75", "2 - DT", "3 - BL", "Q5", "@17/04/2025", "CL5",
         "@09/04/2025", "4", "Exp Inverno", "Trat C", "obs tetf4", "@24/04/2025 10:00:00"},
    };
    // The previous diagnosis is the recipient's in the round before, not the one stored.
    const Tabela dg2 = titulos(QStringLiteral("Fase: DG2")) + Tabela{
        cabecalhoDg,
        {"@20/03/2025", "R11-D2", "CH-D2", "Prenha Normal", "Prenha Gemelar", "M", "#24", "@24/02/2025", "COMPRA",
         "#23", "TETF2", "@30/11/2025", "#402.5", "#3.25", "Touro B", "DOADORA Y", "RGD8", "obs dg2",
         "@20/03/2025 11:00:00"},
    };
    // The previous diagnosis is DG2's PG, so it shows "Prenha Gemelar" rather than the stored SD.
    // Sex 1 shows "F".
    const Tabela dg3 = titulos(QStringLiteral("Fase: DG3")) + Tabela{
        cabecalhoDg,
        {"@20/04/2025", "R11-D3", "CH-D3", "Prenha Gemelar", "Vazia Ciclando", "F", "#27", "@24/03/2025", "NASCIDA",
         "#26", "TETF3", "@30/12/2025", "#409", "#2.5", "Touro C", "DOADORA Z", "RGD7", "obs dg3",
         "@20/04/2025 12:00:00"},
    };
    // The previous diagnosis is DG3's VC, so it shows "Vazia Ciclando" rather than the stored PA.
    // Sex 2 shows "M".
    const Tabela dg4 = titulos(QStringLiteral("Fase: DG4")) + Tabela{
        cabecalhoDg,
        {"@20/05/2025", "R11-D4", "CH-D4", "Vazia Ciclando", "Vazia Inseminada", "M", "#28", "@24/04/2025", "TRANSF",
         "#29", "TETF4", "@29/01/2026", "#416.5", "#3.75", "Touro A", "DOADORA X", "RGD9", "obs dg4",
         "@20/05/2025 13:00:00"},
    };
    // Compares each named sheet of the file with its expected table. Sheets are matched by the
    // names Tetf1 to Dg4.
    const QString diferencas = leitura::diferencas(
        pasta, {{"Tetf1", tetf1}, {"Dg1", dg1}, {"Tetf2", tetf2}, {"Dg2", dg2}, {"Tetf3", tetf3}, {"Dg3", dg3},
                {"Tetf4", tetf4}, {"Dg4", dg4}});
    // The test passes only on an empty result. Otherwise the differences it lists are printed as
    // the failure message.
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    // Each round before its diagnosis: the TETF sheets end at BC, the DG ones at S.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(pasta.abas[i].mesclas, i % 2 ? (QStringList{"A1:S1", "A2:S2", "A3:S3", "A4:S4"})
                                              : (QStringList{"A1:BC1", "A2:BC2", "A3:BC3", "A4:BC4"}));
    // Cell P6 of Dg1 is R11's "Doadora" cell: column 16, and row 6 after four title rows and the
    // header. No horizontal alignment is expected there.
    QCOMPARE(pasta.abas[1].celula(QStringLiteral("P6")).estilo.horizontal, QString());
}

// Checks the pre-lot report's single sheet against pre-lot -3's two recipients.
void tst_RelatoriosTetf::preLoteTetf()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioPreLotesTetf relatorio;
        // Writes "pre-lote-tetf--3-01-02-2025-09-30-00" with the extension for the row's file
        // type.
        pasta = gerar(relatorio, -3, tipo, dir, QStringLiteral("pre-lote-tetf-"));
    }
    // Implant use 1 to 5 as a number, 0 and anything else "Sem ID"; the protocol's start is
    // the pre-lot's.
    const Tabela esperado{
        {"Fazenda: Fazenda & Filhos"}, {"Pré-Lote: PRÉ TE"}, {"Estação: Estação 24/25"},
        {"Nº Receptora", "Nº Chip", "Raça", "Categ. Partos", "Ecc", "P. Bezerro", "Sup. P4", "Vacina Rep.",
         "Sup. Gordura", "Sup. Vitaminico", "Ciclicidade", "Inicio Prot.", "Uso Implante", "Peso Kg", "Touro",
         "Experimento", "Tratamento", "Observação"},
        {"P31", "CH31", "Gir", "Multípara", "#3.25", "S", "N", "S", "N", "S", "N", "@05/01/2025", "Sem ID", "#377.5",
         "Touro B", "Exp Verão", "Trat B", "obs P31"},
        {"P32", "", "", "", "#0", "N", "N", "N", "N", "N", "N/A", "@05/01/2025", "#4", "#0", "", "", "", ""},
    };
    // P31 has ciclicidade 2, which shows "N", and P32 has 3, which shows "N/A". Flags are "S" only
    // for 1. P32's null ecc and weight show "#0".
    const QString diferencas = leitura::diferencas(pasta, {{"Pre-Lote", esperado}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    // The pre-lot sheet has three title rows, with no phase row, each merged across its 18
    // columns, A to R.
    QCOMPARE(pasta.abas[0].mesclas, (QStringList{"A1:R1", "A2:R2", "A3:R3"}));
}

// Builds the application object and runs every private slot, with init and cleanup around each
// row.
QTEST_MAIN(tst_RelatoriosTetf)
#include "tst_RelatoriosTetf.moc"
