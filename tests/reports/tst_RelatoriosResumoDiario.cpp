/*
 * Tests two reports and the window that runs the second one. The first is the per-lot IATF/DG
 * summary and the second is the farm's daily listing. Each test builds a FreshDatabase and fills
 * it through the helpers below. It then runs a report into a QTemporaryDir and reads the written
 * workbook back with leitura::ler, comparing whole sheets with leitura::diferencas and then single
 * styles, merges and widths. init freezes the Clock, so every expected file name ends in
 * 03-03-2025-09-05-07. The window tests answer the confirmation boxes through DialogScript and
 * fill the export-choice modal through ModalScript, and the last test replaces the desktop opener
 * with AbridorFalso.
 */
#include "LeituraPlanilha.h"

#include "support/AbridorFalso.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include "core/DataModuleCombos.h"
#include "core/Progress.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "core/SimpleProgress.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/RadioGroup.h"
#include "reports/DiarioIatf.h"
#include "reports/OdsWriter.h"
#include "reports/RelatorioDiarioIatf.h"
#include "reports/RelatorioResumoIatfDg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fill colour in the form the reader reports it in estilo.fundo, compared against the header and
// title cells of both reports.
const QString kCinza = QStringLiteral("D3D3D3");

using leitura::Tabela;

// The .ods number styles keep one leading "#" of a grouped pattern, which shows the same.
QString formato(const CelulaLida &c) { return QString(c.estilo.formato).replace(QStringLiteral("###,"), QStringLiteral("#,")); }

// Maps tipo 1 to .xlsx and any other value to .ods, matching the two data rows, which pass 1 and
// 2.
QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

// File names in the folder sorted by name, hidden ones included, so any extra file a run leaves
// behind shows up in the comparisons.
QStringList arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Lookup rows shared by every test. Farm 12 owns lot 1 and farm 13 owns lot 2, so a lot-2 row must
// drop out of farm 12's listing. The client name carries &, < and >, and the daily sheets expect
// it back verbatim in the "Cliente:" row.
void referencias(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES (1, 'Cliente & <Cia>');"
        "INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES (12, 1, 'Fazenda Doze'), (13, 1, 'Treze');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus');"
        "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES (1, 'Novilha', 1), (2, 'Multípara', 2);"
        "INSERT INTO tb_touros(id, nome_touro) VALUES (20, 'Touro A'), (21, 'Touro B');"
        "INSERT INTO tb_inseminadores(id, nome_inseminador) VALUES (5, 'Zé'), (6, 'Caio Inseminador');"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (3, 'Ana Técnica'), (5, 'Bia Técnica');"
        "INSERT INTO tb_experimentos(id, nome_experimento) VALUES (1, 'Exp Verão');"
        "INSERT INTO tb_tratamentos(id, id_experimento, nome_tratamento) VALUES (2, 1, 'Trat B');"
        "INSERT INTO tb_produtos_protocolo(id, nome_produto) VALUES (31, 'Implante P4 1g'),"
        " (32, 'Benzoato de Estradiol'), (33, 'Cloprostenol'), (34, 'Dinoprost'), (35, 'eCG 300'), (36, 'FSH'),"
        " (37, 'Cipionato de Estradiol');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES ('PN', 'Prenha Normal', 3),"
        " ('VA', 'Vazia Anestro', 5);"
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES (1, 'LOTE UM', 12, 1),"
        " (2, 'LOTE DOIS', 13, 1);"));
}

// Lot 1: IATF1 of four animals (one discarded) worked by technicians other than their
// inseminators, DG1 of forty (ten pregnant), DG2 of four.
void inserirResumo(const FreshDatabase &db)
{
    // The summary reads the farm, lot, station and every name from the lookup rows.
    referencias(db);
    // Animal C has a NULL inseminator and a NULL es_descarte, yet it is still counted, so only
    // es_descarte = 1 (animal D) is left out. C's missing inseminator becomes the nameless row
    // counted 1. The recursive CTE yields i = 1..40, giving animals 101..140: the first ten are PN
    // from IATF1, the other thirty VA with no origin. DG2 row 104 uses code 'XX', which
    // tb_dg_prenhez lacks.
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, id_touro, id_raca, id_categoria_partos, ecc,"
        " id_inseminador, id_tecnico, es_descarte) VALUES (1, 1, 'A', 20, 1, 2, 2.5, 5, 3, 0),"
        " (2, 1, 'B', 20, 2, 1, 3.5, 5, 3, 0), (3, 1, 'C', 21, 1, 2, 3.5, NULL, 5, NULL),"
        " (4, 1, 'D', 21, 1, 2, 4, 5, 3, 1);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)"
        " INSERT INTO tb_dg1(id_animal, id_lote, dg_prenhez, origem_prenhez, origem_animal)"
        " SELECT 100 + i, 1, CASE WHEN i <= 10 THEN 'PN' ELSE 'VA' END, CASE WHEN i <= 10 THEN 'IATF1' END, 'IATF'"
        " FROM n;"
        "INSERT INTO tb_dg2(id_animal, id_lote, dg_prenhez, origem_prenhez, origem_animal) VALUES"
        " (101, 1, 'PN', 'IATF1', 'IATF'), (102, 1, 'PN', 'IATF1', 'IATF'), (103, 1, 'VA', NULL, 'IATF'),"
        " (104, 1, 'XX', NULL, 'RESSINC');"));
}

// Runs the summary for lot 1 alone and returns the path the file is expected at, built from the
// lot id, the frozen clock and the type's extension. pasta must end in '/', since the name is
// appended directly.
QString executarResumo(int tipo, const QString &pasta)
{
    TRelatorioResumoIatfDg relatorio;
    relatorio.Lotes = {1};
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    relatorio.Executar();
    return pasta + QStringLiteral("resumo-iatf-dg-1-03-03-2025-09-05-07") + ext(tipo);
}

// Farm 12 between 01/03 and 03/03: rows on both ends (one stored with a time of day), one
// the day after, one of another farm's lot, in two insemination rounds and two diagnoses.
// A's IATF1, F and G hold a value of their own in every column the sheets show (and
// another in the columns beside them that the sheets leave out); B holds nulls and codes
// no table knows. The six flags of the three insemination rows differ column from column.
void inserirDiario(const FreshDatabase &db)
{
    // The daily sheets resolve breeds, bulls, products, technicians and the farm and client names
    // through these rows.
    referencias(db);
    // Against the 1–3 March window: A's IATF1 on 01/03 and B's on 03/03 10:00 are kept, while C
    // (04/03) and D (lot 2, farm 13) are not. Among IATF2 rows, A on 02/03 is kept and E on 28/02
    // 23:59:59 falls just before the start. DG1 F at 03/03 23:59:59 and DG2 G on 02/03 are kept,
    // five rows in all.
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao, status_implante, uso_implante,"
        " estimulo_folicular_final) VALUES (1, 1, 'A', '2025-03-01', 2, 0, 'N'),"
        " (2, 1, 'B', '2025-03-03 10:00:00', 0, 2, ''), (3, 1, 'C', '2025-03-04', 0, 0, ''),"
        " (4, 2, 'D', '2025-03-02', 0, 0, '');"
        "UPDATE tb_iatf1 SET numero_chip = 'CHA', numero_sisbov = 'SISA', id_raca = 1, id_categoria_partos = 2,"
        " ecc = 2.75, ecc_pl = 3.5, temperatura_retal = 38.5, id_touro = 20, partida_touro = 'P1',"
        " presenca_bezerro = 1, descongelador_semen = 0, suplemento_p4 = 1, vacina_reprodutiva = 1,"
        " suplemento_gordura = 0, suplemento_vitaminico = 0, ciclicidade = 1,"
        " data_inicio_protocolo = '2025-02-01', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2025-02-08', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2025-02-09', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2025-02-10', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2025-02-11', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " data_estimulo_ovulatorio = '2025-02-12', produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1,"
        " data_retirada_implante = '2025-02-07', peso_animal_kg = 412.5, peso_animal_kg_pl = 398,"
        " tipo_saida_brete = 1, escore_cio = 3, id_experimento = 1, id_tratamento = 2, id_tecnico = 3,"
        " id_inseminador = 5, obs_iatf = 'obs A', data_hora_op = '2025-03-01 07:45:00' WHERE id_animal = 1;"
        "UPDATE tb_iatf1 SET presenca_bezerro = 2, descongelador_semen = 1, suplemento_p4 = 1,"
        " suplemento_vitaminico = 1 WHERE id_animal = 2;"
        "INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, data_inseminacao, id_touro, partida_touro,"
        " status_implante, presenca_bezerro, descongelador_semen, suplemento_p4, vacina_reprodutiva,"
        " suplemento_gordura, suplemento_vitaminico, ciclicidade, id_tecnico, id_inseminador) VALUES"
        " (1, 1, 'A', '2025-03-02', 21, 'P2', 1, 1, 1, 0, 0, 1, 0, 2, 5, 6),"
        " (5, 1, 'E', '2025-02-28 23:59:59', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, data_dg,"
        " dias_inseminacao, dg_prenhez, dias_gestacao, data_prev_parto, origem_animal, origem_prenhez, ecc_dg,"
        " peso_animal_kg, obs, data_hora_op) VALUES"
        " (6, 1, 'F', 'CHF', 'SISF', 2, 1, 21, 'P9', 3, '2025-01-22', '2025-03-03 23:59:59', 40, 'PN', 35,"
        "  '2025-10-30', 'IATF', 'IATF2', 3.75, 401.5, 'obs F', '2025-03-03 11:00:00');"
        "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,"
        " id_categoria_partos, id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, data_dg,"
        " dias_inseminacao, dg_prenhez, dg_prenhez_anterior, dias_gestacao, data_prev_parto, origem_animal,"
        " origem_prenhez, ecc_dg, peso_animal_kg, obs, data_hora_op) VALUES"
        " (7, 1, 'G', 'CHG', 'SISG', 1, 2, 20, 'P1', 2.5, '2024-12-30', '2025-03-02', 62, 'PN', 'VA', 58,"
        "  '2025-10-05', 'RESSINC', 'IATF1', 2.25, 388, 'obs G', '2025-03-02 16:20:00');"));
}

// Arguments of one daily run, filled by brace initialisation in diarioSemLancamentos; its defaults
// are the farm and window inserirDiario is built around.
struct Diario
{
    qint32 fazenda = 12;
    QDate inicial = QDate(2025, 3, 1), final = QDate(2025, 3, 3);
};

// Unlike executarResumo, this returns the path the report itself reports having written.
QString executarDiario(const Diario &d, int tipo, const QString &pasta)
{
    TRelatorioDiarioIatf relatorio;
    relatorio.IdFazenda = d.fazenda;
    relatorio.DataInicial = TDateTime::FromDate(d.inicial);
    relatorio.DataFinal = TDateTime::FromDate(d.final);
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    return relatorio.Executar();
}

} // namespace

// Each test gets a new database and temporary folder, so no state crosses tests apart from the
// globals that cleanup resets.
class tst_RelatoriosResumoDiario : public QObject
{
    Q_OBJECT

private slots:
    // Fixes "now" at 03/03/2025 09:05:07; every expected file name embeds this timestamp, so a
    // real clock would break the path comparisons.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7))); }
    // Undoes init and the opener limit, so a later test sees neither the fixed clock nor a raised
    // limit.
    void cleanup()
    {
        // Returns the Clock to real time after each test.
        Clock::clearFixed();
        // abrirDocumentoSemPrograma raises the limit to 60000 ms, and it is reset to 0 here.
        SetOpenerAnswerLimitMs(0);
    }

    void resumo_data();
    void resumo();
    void mediaSemQuantidade();
    // The daily listing runs against the same two file types as the summary.
    void diario_data() { resumo_data(); }
    void diario();
    void diarioSemLancamentos_data();
    void diarioSemLancamentos();
    void janelaDiario();
    void abrirDocumentoSemPrograma_data();
    void abrirDocumentoSemPrograma();
};

// One row per writer: 1 gives .xlsx and 2 gives .ods.
void tst_RelatoriosResumoDiario::resumo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("xlsx") << 1;
    QTest::newRow("ods") << 2;
}

// Runs the summary once per file type and checks every sheet's cells, then selected styles of the
// IATF1 and DG1 sheets.
void tst_RelatoriosResumoDiario::resumo()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirResumo(db);
    QTemporaryDir dir;
    const QString arquivo = executarResumo(tipo, dir.path() + u'/');
    // The progress window exists only while the report runs and is gone once Executar returns.
    QVERIFY(!frmProgress);
    const PastaLida pasta = leitura::ler(arquivo);
    // The four title rows every summary sheet starts with; only the phase line differs.
    auto titulos = [](const char *fase) {
        return Tabela{{"Fazenda: Fazenda Doze"}, {"Lote: LOTE UM"}, {"Estação: Estação 24/25"}, {fase}};
    };
    // Each block: its title, then one row per name, its count beside it; the discarded
    // animal is left out. The mean of the three scores counted: (2.5 + 3.5 + 3.5) / 3.
    const Tabela iatf1 = titulos("Fase: IATF1") + Tabela{
        {"Resumo por Touros"}, {"Touro A", "", "", "#2"}, {"Touro B", "", "", "#1"},
        {"Resumo por Raças"}, {"Angus", "", "", "#1"}, {"Nelore", "", "", "#2"},
        {"Resumo por Ecc"}, {"#2.5", "", "", "#1"}, {"#3.5", "", "", "#2"},
        {"Resumo por Categoria de Partos"}, {"Novilha", "", "", "#1"}, {"Multípara", "", "", "#2"},
        {"Resumo por Inseminadores"}, {"", "", "", "#1"}, {"Zé", "", "", "#2"},
        {"Média de Ecc: 3,17"},
    };
    // Header row shared by the DG1 and DG2 blocks, five columns wide, which is why their total
    // rows merge A to E.
    const QStringList cabecalhoDg{"Diagnóstico", "Origem Prenhez", "Qtd Animais", "(%) Percentual", "Origem Animais"};
    // DG1 read grouped: 10 of 40 is 25 %.
    const Tabela dg1 = titulos("Fase: DG1") + Tabela{
        {"Resumo Dg1"}, cabecalhoDg,
        {"Prenha Normal", "IATF1", "#10", "#0.25", "IATF"},
        {"Vazia Anestro", "", "#30", "#0.75", "IATF"},
        {"Total: 40"},
    };
    // DG2 groups its rows itself; an unknown code has no name, shares are of all four.
    const Tabela dg2 = titulos("Fase: DG2") + Tabela{
        {"Resumo Dg2"}, cabecalhoDg,
        {"Prenha Normal", "IATF1", "#2", "#0.5", "IATF"},
        {"Vazia Anestro", "", "#1", "#0.25", "IATF"},
        {"", "", "#1", "#0.25", "RESSINC"},
        {"Total: 4"},
    };
    // Ten sheets in order, IATF and DG alternating for rounds 1 to 5. Rounds without rows compare
    // against an empty table.
    const QString diferencas = leitura::diferencas(
        pasta, {{"Iatf1", iatf1}, {"Dg1", dg1}, {"Iatf2", {}}, {"Dg2", dg2}, {"Iatf3", {}}, {"Dg3", {}},
                {"Iatf4", {}}, {"Dg4", {}}, {"Iatf5", {}}, {"Dg5", {}}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

    // First sheet, IATF1. Row 5 is the "Resumo por Touros" title, gray and centred. F5 is the
    // block's right edge, bordered but unfilled. Row 12 is the 2.5 ECC value, written as a number
    // with two decimals and aligned left. Row 6 is Touro A, its name merged over A–C and its count
    // over D–F, centred. Row 20 is the mean, merged across A–F.
    const AbaLida &iatf = pasta.abas[0];
    QCOMPARE(iatf.celula(QStringLiteral("A5")).estilo.fundo, kCinza);
    QCOMPARE(iatf.celula(QStringLiteral("A5")).estilo.horizontal, QStringLiteral("center"));
    QCOMPARE(iatf.celula(QStringLiteral("F5")).estilo.bordas, 15);
    QCOMPARE(iatf.celula(QStringLiteral("F5")).estilo.fundo, QString());
    QCOMPARE(formato(iatf.celula(QStringLiteral("A12"))), QStringLiteral("#,##0.00"));
    QCOMPARE(iatf.celula(QStringLiteral("A12")).estilo.horizontal, QStringLiteral("left"));
    QCOMPARE(iatf.celula(QStringLiteral("D6")).estilo.horizontal, QStringLiteral("center"));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("A20:F20")));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("A6:C6")));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("D6:F6")));

    // Second sheet, DG1. E6 is the last header cell, shares are formatted as percentages, and the
    // row 9 total spans all five columns.
    const AbaLida &dg = pasta.abas[1];
    QCOMPARE(dg.celula(QStringLiteral("E6")).estilo.fundo, kCinza);
    QCOMPARE(dg.largurasPx.value(0), ColumnWidthPixels(20));
    QCOMPARE(formato(dg.celula(QStringLiteral("D7"))), QStringLiteral("#,##0.00%"));
    QVERIFY(dg.mesclas.contains(QStringLiteral("A9:E9")));
}

// A sum of scores without any counted score (a view that counts otherwise than it sums)
// gives 0,00, not a division by zero; a round with no row in its views shows the five
// titles and the mean alone.
void tst_RelatoriosResumoDiario::mediaSemQuantidade()
{
    // The only IATF1 animal is discarded, so the count views return nothing, and the summary shows
    // just the five block titles (rows 5–9) and the mean in row 10.
    FreshDatabase db;
    referencias(db);
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, es_descarte) VALUES (1, 1, 'A', 1);"
        "DROP VIEW view_media_ecc_lotes_iatf;"
        "CREATE VIEW view_media_ecc_lotes_iatf AS SELECT 1 AS id_lote, 5.0 AS soma_iatf1, 0 AS qtd_iatf1;"));
    QTemporaryDir dir;
    // value(0) returns an empty sheet if none was written, so a missing sheet fails the comparison
    // below instead of indexing out of range.
    const AbaLida iatf = leitura::ler(executarResumo(1, dir.path() + u'/')).abas.value(0);
    QCOMPARE((QStringList{iatf.celula(QStringLiteral("A5")).texto, iatf.celula(QStringLiteral("A6")).texto,
                          iatf.celula(QStringLiteral("A9")).texto, iatf.celula(QStringLiteral("A10")).texto}),
             (QStringList{"Resumo por Touros", "Resumo por Raças", "Resumo por Inseminadores", "Média de Ecc: 0,00"}));
}

// Runs the daily listing and checks the progress window, the returned path, both sheets in full
// and the layout of their headings.
void tst_RelatoriosResumoDiario::diario()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirDiario(db);
    QTemporaryDir dir;
    QString arquivo;
    {
        // The report lives in this block so its progress window can be inspected before the report
        // object is destroyed.
        TRelatorioDiarioIatf relatorio;
        // The window exists from the report's construction, before Executar.
        QVERIFY(frmSimpleProgress);
        relatorio.IdFazenda = 12;
        relatorio.DataInicial = TDateTime::FromDate(QDate(2025, 3, 1));
        relatorio.DataFinal = TDateTime::FromDate(QDate(2025, 3, 3));
        relatorio.TipoArquivo = qint16(tipo);
        relatorio.Pasta = dir.path() + u'/';
        arquivo = relatorio.Executar();
        // Maximum and value both 5, the number of rows the two sheets list (three IATF, two DG).
        // The labels keep the last processed item: phase DG2, animal G.
        QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 5);
        QCOMPARE(frmSimpleProgress->pbOperation->value(), 5);
        QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("DG2"));
        QCOMPARE(frmSimpleProgress->lbSubTitle->text(), QStringLiteral("Animal [ G ]"));
    }
    // Leaving the block destroyed the report and its progress window with it.
    QVERIFY(!frmSimpleProgress);
    // The returned path uses the farm id and the frozen clock.
    QCOMPARE(arquivo, dir.filePath(QStringLiteral("diario-dg-iatf-12-03-03-2025-09-05-07") + ext(tipo)));
    const PastaLida pasta = leitura::ler(arquivo);
    // Both ends of the period, the last day whatever its time; IATF2 right after IATF1,
    // DG2 right after DG1. Row 4 stays empty.
    const Tabela iatf = Tabela{
        {"IATF - Lançamentos no período: 01/03/2025 - 03/03/2025"}, {"Fazenda: Fazenda Doze"},
        {"Cliente: Cliente & <Cia>"}, {},
        {"IdLote", "Lote", "Fase", "Data Iatf", "Nº Animal", "Nº Chip", "Raça", "Categ.Partos", "Ecc", "Temp. Retal",
         "Touro", "Partida", "Status Implante", "P. Bezerro", "Desc. Semem", "Sup. P4", "Vacina Rep.", "Sup. Gordura",
         "Sup. Vitaminico", "Ciclicidade",
         "Inicio Prot.", "Implante", "Estrogênio", "Dose Estrogênio", "Data Lut1", "Produto Lut1", "Dose Lut1",
         "Data Lut2", "Produto Lut2", "Dose Lut2", "Data Est. Folicular1", "Produto Est. Folicular1",
         "Dose Est. Folicular1", "Data Est. Folicular2", "Produto Est. Folicular2", "Dose Est. Folicular2",
         "Estimulo Folicular Final", "Data Est. Ovulatorio", "Produto Est. Ovulatorio", "Dose Est. Ovulatorio",
         "Data Ret. Implante", "Uso Implante", "Peso Kg", "Tipo Saída Brete", "Escore Cio", "Experimento",
         "Tratamento", "Técnico", "Inseminador", "Observação", "Data/Hora Op."},
        {"#1", "LOTE UM", "IATF1", "@01/03/2025", "A", "CHA", "Nelore", "Multípara", "#2.75", "#38.5", "Touro A", "P1",
         "Perda Antecipada", "S", "N", "S", "S", "N", "N", "S",
         "@01/02/2025", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@08/02/2025", "Cloprostenol", "#0.5",
         "@09/02/2025", "Dinoprost", "#0.25", "@10/02/2025", "eCG 300", "#300", "@11/02/2025", "FSH", "#200",
         "Nenhum", "@12/02/2025", "Cipionato de Estradiol", "#1",
         "@07/02/2025", "Sem ID", "#412.5", "Andando", "Muita manifestação", "Exp Verão", "Trat B", "Ana Técnica", "Zé",
         "obs A", "@01/03/2025 07:45:00"},
        {"#1", "LOTE UM", "IATF1", "@03/03/2025 10:00:00", "B", "", "", "", "#0", "#0", "", "",
         "Desconhecido", "N", "S", "S", "N", "N", "S", "N/A",
         "", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "", "#0",
         "", "2", "#0", "N/A", "N/A", "", "", "", "", "", ""},
        {"#1", "LOTE UM", "IATF2", "@02/03/2025", "A", "", "", "", "#0", "#0", "Touro B", "P2",
         "Retirado Normalmente", "S", "S", "N", "N", "S", "N", "N",
         "", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "", "#0",
         "", "Sem ID", "#0", "N/A", "N/A", "", "", "Bia Técnica", "Caio Inseminador", "", ""},
    };
    const Tabela dg = Tabela{
        {"DG - Lançamentos no período: 01/03/2025 - 03/03/2025"}, {"Fazenda: Fazenda Doze"},
        {"Cliente: Cliente & <Cia>"}, {},
        {"IdLote", "Lote", "Fase", "Data Dg", "Nº Animal", "Nº Chip", "Raça", "Categ.Partos", "Diagnóstico Anterior",
         "Diagnóstico", "Dias Inseminada", "Data Ult. Inseminação", "Origem Animal", "Dias Gestação", "Origem Prenhez",
         "Data Prev. Parto", "Peso Kg", "Ecc Dg", "Touro", "Partida", "Observação", "Data/Hora Op."},
        {"#1", "LOTE UM", "DG1", "@03/03/2025 23:59:59", "F", "CHF", "Angus", "Novilha", "", "Prenha Normal", "#40",
         "@22/01/2025", "IATF", "#35", "IATF2", "@30/10/2025", "#401.5", "#3.75", "Touro B", "P9", "obs F",
         "@03/03/2025 11:00:00"},
        {"#1", "LOTE UM", "DG2", "@02/03/2025", "G", "CHG", "Nelore", "Multípara", "Vazia Anestro", "Prenha Normal",
         "#62", "@30/12/2024", "RESSINC", "#58", "IATF1", "@05/10/2025", "#388", "#2.25", "Touro A", "P1", "obs G",
         "@02/03/2025 16:20:00"},
    };
    const QString diferencas = leitura::diferencas(pasta, {{"Iatf", iatf}, {"Diagnósticos", dg}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    // The Iatf sheet has 51 columns, so its three title rows merge A to AY and AY5 is the last
    // gray header cell. The Diagnósticos sheet has 22 columns, A to V.
    QCOMPARE(pasta.abas[0].mesclas, (QStringList{"A1:AY1", "A2:AY2", "A3:AY3"}));
    QCOMPARE(pasta.abas[0].celula(QStringLiteral("AY5")).estilo.fundo, kCinza);
    QCOMPARE(pasta.abas[0].largurasPx.value(9), ColumnWidthPixels(10));
    QCOMPARE(pasta.abas[1].mesclas, (QStringList{"A1:V1", "A2:V2", "A3:V3"}));
}

// Three ways to end up with an empty listing: a period with no rows, a start after the end, and a
// farm with no lots.
void tst_RelatoriosResumoDiario::diarioSemLancamentos_data()
{
    QTest::addColumn<int>("fazenda");
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<QDate>("final");
    // Every inserted row lies in March, so April has none.
    QTest::newRow("no rows in the period") << 12 << QDate(2025, 4, 1) << QDate(2025, 4, 30);
    // The start comes after the end, so no date can fall between them, although the same rows
    // exist.
    QTest::newRow("first day after the last") << 12 << QDate(2025, 3, 3) << QDate(2025, 3, 1);
    // Farm 99 is not in tb_fazendas and owns no lot.
    QTest::newRow("farm without lots") << 99 << QDate(2025, 3, 1) << QDate(2025, 3, 3);
}

// Even with nothing to list, both sheets are written with their title and header, and no data row.
void tst_RelatoriosResumoDiario::diarioSemLancamentos()
{
    QFETCH(int, fazenda);
    QFETCH(QDate, inicial);
    QFETCH(QDate, final);
    FreshDatabase db;
    inserirDiario(db);
    QTemporaryDir dir;
    // Only the .ods writer is used here.
    const PastaLida pasta = leitura::ler(executarDiario({fazenda, inicial, final}, 2, dir.path() + u'/'));
    QCOMPARE(pasta.abas.size(), 2);
    for (const AbaLida &aba : pasta.abas) {
        // The title still shows the requested start date, even when it is later than the end.
        QVERIFY(aba.celula(QStringLiteral("A1")).texto.contains(inicial.toString(QStringLiteral("dd/MM/yyyy"))));
        // The header row stays at row 5, as when rows exist.
        QCOMPARE(aba.celula(QStringLiteral("A5")).texto, QStringLiteral("IdLote"));
        // No cell exists at A6, so not even an empty data row is written.
        QVERIFY2(!aba.celulas.contains(QStringLiteral("A6")), qPrintable(aba.nome));
    }
    // An unknown farm leaves the name empty after the label.
    if (fazenda == 99)
        QCOMPARE(pasta.abas[0].celula(QStringLiteral("A2")).texto, QStringLiteral("Fazenda: "));
}

// Drives the TfrmDiarioIatf window: validation after the confirmation box, a refused confirmation,
// a full export and an export into a folder that does not exist.
void tst_RelatoriosResumoDiario::janelaDiario()
{
    FreshDatabase db;
    inserirDiario(db);
    // The combo data module and both scripts are created before the window, which is built last.
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    TfrmDiarioIatf frm;
    frm.show();
    QCOMPARE(frm.windowTitle(), QStringLiteral("IATF/DG Diário"));
    QCOMPARE(frm.size(), QSize(529, 179));

    // Erasing the last day asks first, then names what is missing.
    frm.edDataInicial->SetDate(TDateTime::FromDate(QDate(2025, 3, 1)));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    // The blank mask text clears the final date set just before.
    frm.edDataFinal->setText(QStringLiteral("  /  /    "));
    dialogs.answer(Dialogs::Yes);
    frm.btnExportar->click();
    // Confirmation comes first. Validation then reports each missing field on its own line, ended
    // by \r: no farm is chosen and the final date is blank.
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma gerar o Iatf/Dg diário da fazenda?",
                                           "* É necessário informar a fazenda.\r* É necessário informar a data final.\r"}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // Validation stops the run before the export-choice modal opens.
    QVERIFY(modals.shown.isEmpty());

    // Answering No stops before anything else.
    dialogs.clear();
    // With No, only the confirmation is shown.
    dialogs.answer(Dialogs::No);
    frm.btnExportar->click();
    QCOMPARE(dialogs.shown.size(), 1);

    // A full run: the export dialog's choices, the file, the success box; the window stays.
    dialogs.clear();
    // Choosing farm 12 and restoring the final date clears both validation errors.
    frm.cbFazendas->SetKeyValue(QStringLiteral("12"));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    dialogs.answer(Dialogs::Yes);
    // Scripts the export choice: the temporary folder, type index 1 and no opening afterwards;
    // returning mrOk accepts the modal.
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->edPathFile->SetDirectory(dir.path());
        f->rgTipoArquivo->setItemIndex(1);
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    frm.btnExportar->click();
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma gerar o Iatf/Dg diário da fazenda?", "Dados exportados com sucesso."}));
    // Type index 1 wrote exactly one .ods file, named from farm 12 and the frozen clock.
    QCOMPARE(arquivos(dir.path()), QStringList{"diario-dg-iatf-12-03-03-2025-09-05-07.ods"});
    // After success the window stays open and usable.
    QVERIFY(frm.isVisible());
    QVERIFY(frm.isEnabled());

    // A folder that is gone: the error box with the reason, nothing written.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        // A subfolder that was never created, so the write fails.
        f->edPathFile->SetDirectory(dir.filePath(QStringLiteral("sumiu")));
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    frm.btnExportar->click();
    // The confirmation and the error box, with no success box between them.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na exportação dos dados.\r\rNão foi possível gravar")),
             qPrintable(dialogs.last().text));
    // The failed run added nothing to the folder.
    QCOMPARE(arquivos(dir.path()).size(), 1);
}

void tst_RelatoriosResumoDiario::abrirDocumentoSemPrograma_data()
{
    // Fake opener's exit code; -1 builds it with no code, standing for no opener at all.
    QTest::addColumn<int>("saida"); // of the opener; -1: there is none
    QTest::newRow("nenhum programa para o tipo") << 3;
    QTest::newRow("aberto") << 0;
    QTest::newRow("sem xdg-open") << -1;
}

// "Abrir documento(s) após exportação": the desktop's opener runs on its own while the
// window goes on taking input; when it finds no program the user is told, after the
// success box, instead of being left with a success and nothing open.
void tst_RelatoriosResumoDiario::abrirDocumentoSemPrograma()
{
    // Each row also sets how the last dialogs are compared.
    QFETCH(int, saida);
    // The opener answers when the test lets it go, long before this.
    SetOpenerAnswerLimitMs(60000);
    FreshDatabase db;
    inserirDiario(db);
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    // A folder name a shell would split or unquote.
    const QString pasta = dir.filePath(QStringLiteral("Relatórios 'safra' \"24\""));
    QVERIFY(QDir().mkpath(pasta));
    // The fake opener is chosen per row: built with the exit code it will return, or without one
    // when there is no opener.
    std::unique_ptr<AbridorFalso> abridor = saida < 0 ? std::make_unique<AbridorFalso>()
                                                      : std::make_unique<AbridorFalso>(saida);
    TfrmDiarioIatf frm;
    frm.show();
    // mouseClick needs the window on screen before it is pressed.
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.cbFazendas->SetKeyValue(QStringLiteral("12"));
    frm.edDataInicial->SetDate(TDateTime::FromDate(QDate(2025, 3, 1)));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    bool marcada = false;
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->edPathFile->SetDirectory(pasta);
        // Records the default of the open-after-export box, which the modal leaves untouched, so
        // the run both opens and exports.
        marcada = f->chkOpenDocumento->isChecked();
        return int(mrOk);
    });
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(frm.btnExportar, Qt::LeftButton);
    QVERIFY(marcada);
    // The modal does not touch the file type, so its default writes .xlsx into the awkwardly named
    // folder.
    const QString arquivo = pasta + QStringLiteral("/diario-dg-iatf-12-03-03-2025-09-05-07.xlsx");
    QVERIFY(QFile::exists(arquivo));
    // The warning names the file with native separators.
    const QString aviso = QStringLiteral("O documento foi gravado, mas não há neste computador um programa que o abra:\r\r")
                          + QDir::toNativeSeparators(arquivo);
    const QString sucesso = QStringLiteral("Dados exportados com sucesso.");
    const QString pergunta = QStringLiteral("Confirma gerar o Iatf/Dg diário da fazenda?");

    if (saida < 0) {
        // Nothing to wait for: the user hears of it right after the success box.
        QVERIFY(!AbridorFalso::rodando());
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, aviso}));
        return;
    }

    // The opener got the file as one argument and waits; the window is free meanwhile:
    // a second press asks again (answered No) and no box is up.
    QTRY_COMPARE(abridor->chamadas(), (QStringList{QStringLiteral("1"), arquivo}));
    // The opener is still waiting to be released, and the window does not wait for it.
    QVERIFY(AbridorFalso::rodando());
    QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso}));
    QVERIFY(frm.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
    // A second press while the opener waits shows the confirmation again, and the No answer stops
    // it there.
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(frm.btnExportar, Qt::LeftButton);
    QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta}));

    // liberar lets the fake exit with its code. QTRY_VERIFY retries until the release succeeds,
    // then the next line waits for the process to end.
    QTRY_VERIFY(abridor->liberar());
    QTRY_VERIFY(!AbridorFalso::rodando());
    // Exit code 0 means the file opened, so no warning follows. Exit code 3 adds the no-program
    // warning after the dialogs already shown.
    if (saida == 0)
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta}));
    else
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta, aviso}));
    // No dialog appeared that the script had no answer for.
    QCOMPARE(dialogs.unexpected, 0);
}

// Creates the QApplication the widget tests need and runs every private slot in declaration order.
QTEST_MAIN(tst_RelatoriosResumoDiario)
#include "tst_RelatoriosResumoDiario.moc"
