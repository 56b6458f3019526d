// Benchmark of the IATF lot report: one lot with N animals in each of its ten rounds
// (IATF1 to IATF5, DG1 to DG5) among a few hundred other lots, written as .xlsx and
// .ods by the report, beside libxlsxwriter in constant-memory mode writing the same
// cells (titles, header, every row with its formats and code texts) from one
// set-based read per round, the two alternating within each round of the bench.
// Then the peak memory of each kind for 5,000 and 20,000 animals a round (50,000
// and 200,000 rows), each in a child process of its own.
// Usage: bench_relatorio_lote_iatf [animals] [repetitions] (default 5000 5).
#include "bench/Medidas.h"
#include "platform/DateTime.h"
#include "reports/RelatorioLotesIatf.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <cstdio>

namespace {
using namespace Medidas;

// Id of the lot under test. gerar gives this id to the lot row after the kOutrosLotes others, so
// its name is "LOTE 301".
constexpr int kLote = -7;
// 300 other lots, each with kAnimaisOutrosLotes animals in IATF1 and DG1 only.
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Builds the database in order: reference tables, 301 lots and their animals, then ANALYZE. The
// lot under test gets animais animals in each of the five IATF and five DG rounds.
void gerar(const FreshDatabase &fresh, int animais)
{
    // Recursive CTEs generate the numbered reference rows: 20 breeds, parity categories,
    // technicians and inseminators, 30 protocol products, and 100 bulls whose breed cycles as 1 +
    // i % 20.
    fresh.exec(QStringLiteral(
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES(1, 'Cliente');"
        "INSERT INTO tb_fazendas(id, nome_fazenda, id_pessoa) VALUES(1, 'Fazenda Boa Vista', 1);"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES('PN', 'Prenha Normal', 1),"
        " ('VA', 'Vazia Anestro', 2);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
        " INSERT INTO tb_racas(id, nome_raca) SELECT i, 'Raça ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
        " INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) SELECT i, 'Categoria ' || i, i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
        " INSERT INTO tb_tecnicos(id, nome_tecnico) SELECT i, 'Técnico ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
        " INSERT INTO tb_inseminadores(id, nome_inseminador) SELECT i, 'Inseminador ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
        " INSERT INTO tb_produtos_protocolo(id, nome_produto) SELECT i, 'Produto ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
        " INSERT INTO tb_touros(id, nome_touro, id_raca) SELECT i, 'Touro ' || i, 1 + i % 20 FROM n;"
        "INSERT INTO tb_experimentos(id, nome_experimento) VALUES(1, 'Experimento');"
        "INSERT INTO tb_tratamentos(id, id_experimento, nome_tratamento) VALUES(1, 1, 'Tratamento');"));
    // The CTE still derives 301 from 300 under i <= %1, so i runs from 1 to kOutrosLotes + 1. That
    // last row takes id kLote and keeps the name 'LOTE 301'.
    fresh.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i <= %1)"
                   " INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta)"
                   " SELECT CASE WHEN i > %1 THEN %2 ELSE i END, 'LOTE ' || i, 1, 1 FROM n;")
                   .arg(kOutrosLotes)
                   .arg(kLote));
    // Other lots: a few animals in IATF1 and DG1 each; the lot under test: N in every round.
    const QString iatf = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2 - 1)"
        " INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, numero_chip, id_tecnico, id_inseminador,"
        " id_categoria_partos, id_raca, data_inseminacao, id_touro, partida_touro, ecc, escore_cio, status_implante,"
        " descongelador_semen, presenca_bezerro, suplemento_p4, vacina_reprodutiva, suplemento_gordura,"
        " suplemento_vitaminico, ciclicidade, data_inicio_protocolo, id_implante, uso_implante, id_estrogeno,"
        " dose_estrogeno, data_luteolise1, produto_luteolise1, dose_luteolise1, data_luteolise2, produto_luteolise2,"
        " dose_luteolise2, data_estimulo_folicular1, produto_estimulo_folicular1, dose_estimulo_folicular1,"
        " estimulo_folicular_final, data_estimulo_ovulatorio, produto_estimulo_ovulatorio, dose_estimulo_ovulatorio,"
        " data_retirada_implante, tipo_saida_brete, peso_animal_kg, temperatura_retal, id_experimento, id_tratamento,"
        " obs_iatf, data_hora_op)"
        " SELECT %3 + i, %4, printf('%05d', i), '982000' || printf('%09d', %3 + i), 1 + i % 20, 1 + i % 20,"
        " 1 + i % 20, 1 + i % 20, date('2024-11-01', '+' || (i % 30) || ' days'), 1 + i % 100, 'P-' || (i % 7),"
        " 2.5 + (i % 4) * 0.25, i % 4, i % 5, i % 2, (i + 1) % 2, i % 2, 1, 0, 1, i % 3, '2024-10-20', 1, i % 4, 2,"
        " 2.0, '2024-10-28', 3, 2.0, NULL, NULL, NULL, '2024-10-28', 4, 1.5, CASE WHEN i % 2 THEN 'N' ELSE 'ECG' END,"
        " '2024-10-29', 5, 0.5, '2024-10-29', i % 4, 400 + i % 50, 38.5, 1, 1, CASE WHEN i % 10 = 0 THEN 'obs ' || i END,"
        " '2024-11-01 08:00:00' FROM n;");
    // Same placeholders as iatf. Two of every three animals (i % 3 != 0) are 'PN', with gestation
    // days, due date and pregnancy origin. The rest are 'VA' with those fields null.
    const QString dg = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2 - 1)"
        " INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_categoria_partos, id_touro,"
        " partida_touro, data_ultima_inseminacao, data_dg, dias_inseminacao, dg_prenhez, dias_gestacao,"
        " data_prev_parto, origem_animal, origem_prenhez, ecc_dg, peso_animal_kg, obs, data_hora_op)"
        " SELECT %3 + i, %4, printf('%05d', i), '982000' || printf('%09d', %3 + i), 1 + i % 20, 1 + i % 20,"
        " 1 + i % 100, 'P-' || (i % 7), '2024-11-01', '2024-12-05', 34, CASE WHEN i % 3 THEN 'PN' ELSE 'VA' END,"
        " CASE WHEN i % 3 THEN 34 END, CASE WHEN i % 3 THEN '2025-08-22' END, 'IATF', CASE WHEN i % 3 THEN 'IATF1' END,"
        " 3.0, 410.5, NULL, '2024-12-05 09:00:00' FROM n;");
    QSqlQuery q(fresh.db());
    // Other lots use base ids lote * 1000, so lot 300's 40 animals end at 300,039, well below the
    // base id of the lot under test.
    for (int lote = 1; lote <= kOutrosLotes; ++lote) {
        fresh.exec(iatf.arg(1).arg(kAnimaisOutrosLotes).arg(lote * 1000).arg(lote));
        fresh.exec(dg.arg(1).arg(kAnimaisOutrosLotes).arg(lote * 1000).arg(lote));
    }
    // Every round uses the same base id, so each animal of the lot under test appears in all ten
    // rounds.
    for (int r = 1; r <= 5; ++r) {
        fresh.exec(iatf.arg(r).arg(animais).arg(10000000).arg(kLote));
        fresh.exec(dg.arg(r).arg(animais).arg(10000000).arg(kLote));
    }
    // Statistics are gathered after the load, so the report's queries are planned on the full
    // tables.
    fresh.exec(QStringLiteral("ANALYZE;"));
}

// ---------------------------------------------------------------------------
// The baseline: libxlsxwriter straight from one read per round.

// What each sheet column is, in order: D date, H date and time, N decimal, C count,
// T text, F flag, S status, Y cycling, E final follicular stimulus, U implant use,
// B chute exit, X heat score.
const char *const kIatfTipos = "DTTTTNTTSFFFFFFYDTTNDTNDTNDTNDTNEDTNDUNNBXTTTTTH";
// Select list for an IATF round's view; reordering it requires the same change to kIatfTipos and
// kIatfLarguras.
const char *const kIatfCampos =
    "data_inseminacao, numero_animal, numero_chip, nome_raca, nome_categoria_partos, ecc, nome_touro, partida_touro,"
    " status_implante, presenca_bezerro, descongelador_semen, suplemento_p4, vacina_reprodutiva, suplemento_gordura,"
    " suplemento_vitaminico, ciclicidade, data_inicio_protocolo, nome_implante, nome_estrogeno, dose_estrogeno,"
    " data_luteolise1, nome_produto_lut1, dose_luteolise1, data_luteolise2, nome_produto_lut2, dose_luteolise2,"
    " data_estimulo_folicular1, nome_produto_folicular1, dose_estimulo_folicular1, data_estimulo_folicular2,"
    " nome_produto_folicular2, dose_estimulo_folicular2, estimulo_folicular_final, data_estimulo_ovulatorio,"
    " nome_produto_ovulatorio, dose_estimulo_ovulatorio, data_retirada_implante, uso_implante, peso_animal_kg,"
    " temperatura_retal, tipo_saida_brete, escore_cio, nome_experimento, nome_tratamento, nome_tecnico,"
    " nome_inseminador, obs_iatf, data_hora_op";
const double kIatfLarguras[] = {15, 20, 20, 25, 25, 10, 25, 15, 25, 15, 15, 15, 15, 15, 15, 15,
                                15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 20, 20, 20, 20, 20, 20,
                                20, 20, 20, 20, 20, 15, 15, 15, 15, 15, 20, 20, 20, 20, 30, 20};
// Sixteen letters, matching kDgCampos' sixteen fields and kDgLarguras' sixteen widths position by
// position.
const char *const kDgTipos = "DTTTTCDTCTDNNTTH";
const char *const kDgCampos =
    "data_dg, numero_animal, numero_chip, nome_prenhez_anterior, nome_prenhez, dias_inseminacao,"
    " data_ultima_inseminacao, origem_animal, dias_gestacao, origem_prenhez, data_prev_parto, peso_animal_kg,"
    " ecc_dg, nome_touro, obs, data_hora_op";
const double kDgLarguras[] = {15, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 15, 15, 25, 30, 20};

// "yyyy-mm-dd[ hh:mm:ss]" as days since 1899-12-30; 0 when there is none.
double serial(const QVariant &v)
{
    const QByteArray s = v.toString().toLatin1();
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    // sscanf stops at the first field that fails. A date alone gives 3 conversions with the time
    // left at 0, and a null or empty value gives fewer than 3. Example: "2024-11-01 08:00:00"
    // gives 45597 + 28800 / 86400 = 45597.3333.
    if (std::sscanf(s.constData(), "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss) < 3)
        return 0;
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

// Turns a coded integer into its display text by column letter: S status, Y cycling, B chute exit,
// and any other letter (of those used, only X) the heat score. A value outside its table falls
// back to entry 0, e.g. status 7 shows "Desconhecido".
const char *codigo(char tipo, int v)
{
    static const char *const status[] = {"Desconhecido", "Retirado Normalmente", "Perda Antecipada", "Não Retirado"};
    static const char *const ciclo[] = {"N/A", "S", "N"};
    static const char *const saida[] = {"N/A", "Andando", "Marchando", "Correndo"};
    static const char *const cio[] = {"N/A", "Sem cio", "Pouca manifestação", "Muita manifestação"};
    switch (tipo) {
    case 'S': return v >= 0 && v <= 3 ? status[v] : status[0];
    case 'Y': return v >= 0 && v <= 2 ? ciclo[v] : ciclo[0];
    case 'B': return v >= 0 && v <= 3 ? saida[v] : saida[0];
    default: return v >= 0 && v <= 3 ? cio[v] : cio[0];
    }
}

// The baseline's formats are created once per workbook and shared by every sheet. cabecalho holds
// three header variants that differ only in alignment.
struct Formatos
{
    lxw_format *titulo, *cabecalho[3], *data, *dataHora, *decimal, *centro, *nenhum;
};

lxw_format *formato(lxw_workbook *wb)
{
    lxw_format *f = workbook_add_format(wb);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, 8);
    return f;
}

Formatos formatos(lxw_workbook *wb)
{
    Formatos f;
    f.titulo = formato(wb);
    format_set_align(f.titulo, LXW_ALIGN_CENTER);
    // Header column c takes cabecalho[c % 3], so alignment cycles none, centre, right along the
    // header row. LXW_ALIGN_NONE is simply not set.
    const uint8_t alinhamentos[3] = {LXW_ALIGN_NONE, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    for (int i = 0; i < 3; ++i) {
        f.cabecalho[i] = formato(wb);
        format_set_pattern(f.cabecalho[i], LXW_PATTERN_SOLID);
        format_set_bg_color(f.cabecalho[i], 0xD3D3D3);
        format_set_border(f.cabecalho[i], LXW_BORDER_THIN);
        if (alinhamentos[i] != LXW_ALIGN_NONE)
            format_set_align(f.cabecalho[i], alinhamentos[i]);
    }
    f.data = formato(wb);
    format_set_num_format(f.data, "dd/mm/yyyy");
    format_set_align(f.data, LXW_ALIGN_CENTER);
    f.dataHora = formato(wb);
    format_set_num_format(f.dataHora, "dd/mm/yyyy hh:mm:ss");
    format_set_align(f.dataHora, LXW_ALIGN_CENTER);
    f.decimal = formato(wb);
    format_set_num_format(f.decimal, "###,##0.00");
    format_set_align(f.decimal, LXW_ALIGN_RIGHT);
    f.centro = formato(wb);
    format_set_align(f.centro, LXW_ALIGN_CENTER);
    f.nenhum = formato(wb);
    return f;
}

// Fills one sheet in ascending row order, as constant-memory mode requires. It writes four title
// rows, the header in row 4, and then one row per animal from row 5, each row left to right.
void escreverAba(lxw_worksheet *ws, const Formatos &f, QSqlDatabase db, const QString &rodada, const char *tipos,
                 const char *campos, const double *larguras)
{
    // The column count is the length of the letter string, so campos and larguras must supply at
    // least that many entries.
    const int colunas = int(qstrlen(tipos));
    // The null fourth entry is replaced by the phase line, e.g. rodada "dg3" gives "Fase: DG3".
    // The farm, lot and station texts are fixed to match gerar's data.
    const char *const titulos[4] = {"Fazenda: Fazenda Boa Vista", "Lote: LOTE 301", "Estação: 2024/2025", nullptr};
    const QByteArray fase = "Fase: " + rodada.toUpper().toUtf8();
    for (int r = 0; r < 4; ++r)
        worksheet_merge_range(ws, lxw_row_t(r), 0, lxw_row_t(r), lxw_col_t(colunas - 1),
                              titulos[r] ? titulos[r] : fase.constData(), f.titulo);
    for (int c = 0; c < colunas; ++c) {
        worksheet_write_string(ws, 4, lxw_col_t(c), "Cabeçalho", f.cabecalho[c % 3]);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // One set-based read per round, with columns returned in campos order so that q.value(c)
    // matches tipos[c]. A failed read ends the bench.
    if (!q.exec(QStringLiteral("SELECT %1 FROM view_planilha_%2 WHERE id_lote = %3")
                    .arg(QLatin1String(campos), rodada)
                    .arg(kLote)))
        qFatal("baseline read failed");
    lxw_row_t row = 5;
    while (q.next()) {
        for (int c = 0; c < colunas; ++c) {
            const QVariant v = q.value(c);
            const lxw_col_t col = lxw_col_t(c);
            switch (tipos[c]) {
            case 'D':
            case 'H': {
                const double d = serial(v);
                // serial gives 0 for a missing or unparsable value, and the cell is then left
                // unwritten.
                if (d > 0)
                    worksheet_write_number(ws, row, col, d, tipos[c] == 'D' ? f.data : f.dataHora);
                break;
            }
            case 'N': worksheet_write_number(ws, row, col, v.toDouble(), f.decimal); break;
            // Counts are written as integers; a null reads as 0 and is written as 0.
            case 'C': worksheet_write_number(ws, row, col, v.toInt(), f.centro); break;
            case 'T': {
                const QByteArray s = v.toString().toUtf8();
                // An empty text becomes a blank cell that still carries the plain format.
                if (s.isEmpty())
                    worksheet_write_blank(ws, row, col, f.nenhum);
                else
                    worksheet_write_string(ws, row, col, s.constData(), f.nenhum);
                break;
            }
            case 'F': worksheet_write_string(ws, row, col, v.toInt() == 1 ? "S" : "N", f.centro); break;
            case 'E': {
                const QByteArray s = v.toString().toUtf8();
                // The code "N" shows as "Nenhum". Any other text, such as "ECG", is shown as
                // stored.
                worksheet_write_string(ws, row, col, s == "N" ? "Nenhum" : s.constData(), f.centro);
                break;
            }
            case 'U': {
                const int u = v.toInt();
                // 0 shows "Sem ID", and any other value shows as its digits, e.g. 2 shows "2".
                worksheet_write_string(ws, row, col, u == 0 ? "Sem ID" : QByteArray::number(u).constData(), f.centro);
                break;
            }
            // Letters S, Y, B and X reach this branch and go through codigo.
            default: worksheet_write_string(ws, row, col, codigo(tipos[c], v.toInt()), f.centro); break;
            }
        }
        ++row;
    }
}

void direto(QSqlDatabase db, const QString &arquivo)
{
    lxw_workbook_options opcoes = {};
    // In constant-memory mode a row is written out once a later row starts, which is why
    // escreverAba never returns to an earlier row.
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
    const Formatos f = formatos(wb);
    // All sheets are added first, giving the tab order Iatf1, Dg1, ..., Iatf5, Dg5, "Animais Sem
    // Origem". Round r uses indices 2(r - 1) and 2(r - 1) + 1, e.g. round 3 uses 4 and 5. The last
    // sheet is added but left empty.
    lxw_worksheet *abas[11];
    for (int r = 1; r <= 5; ++r) {
        abas[2 * (r - 1)] = workbook_add_worksheet(wb, QStringLiteral("Iatf%1").arg(r).toLatin1().constData());
        abas[2 * (r - 1) + 1] = workbook_add_worksheet(wb, QStringLiteral("Dg%1").arg(r).toLatin1().constData());
    }
    abas[10] = workbook_add_worksheet(wb, "Animais Sem Origem");
    for (int r = 1; r <= 5; ++r) {
        escreverAba(abas[2 * (r - 1)], f, db, QStringLiteral("iatf%1").arg(r), kIatfTipos, kIatfCampos, kIatfLarguras);
        escreverAba(abas[2 * (r - 1) + 1], f, db, QStringLiteral("dg%1").arg(r), kDgTipos, kDgCampos, kDgLarguras);
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        qFatal("baseline write failed");
}

// tipo 1 writes .xlsx and 2 writes .ods, as main uses it, and the folder it receives already ends
// in a slash.
void relatorio(int tipo, const QString &pasta)
{
    TRelatorioLotesIatf r;
    r.Lotes = {kLote};
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta;
    r.Executar();
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication needs a platform plugin. offscreen is chosen only when none is set, so a
    // caller's explicit setting is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool memoria = ehMemoria(argc, argv);
    const int base = memoria ? 3 : 1; // "--memoria <kind>" in front in a child
    // base skips the program name, and in a child also the flag and kind, so the animal count is
    // read from the same relative place. Non-numeric or non-positive values are raised to 1.
    const int animais = argc > base ? std::max(1, QString::fromLocal8Bit(argv[base]).toInt()) : 5000;
    const int repeticoes = argc > base + 1 ? std::max(1, QString::fromLocal8Bit(argv[base + 1]).toInt()) : 5;
    QTextStream out(stdout);

    FreshDatabase fresh;
    gerar(fresh, animais);
    QTemporaryDir dir;
    // The report gets the folder and the baseline a file inside it, so limpar clears both kinds of
    // output.
    const QString pasta = dir.path() + u'/';
    const QString cru = dir.filePath(QStringLiteral("direto.xlsx"));
    auto limpar = [&dir] {
        for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
    };

    if (memoria) {
        // In a child argv[2] is the kind. "direto" runs the baseline, "xlsx" the .xlsx report, and
        // anything else the .ods report.
        const QByteArray tipo = argv[2];
        return informarMemoria([&] {
            if (tipo == "direto")
                direto(fresh.db(), cru);
            else
                relatorio(tipo == "xlsx" ? 1 : 2, pasta);
        });
    }

    // One warm-up of each, then each kind of the report alternating with the baseline.
    direto(fresh.db(), cru);
    relatorio(1, pasta);
    relatorio(2, pasta);
    // One baseline side is shared by both comparisons, each side pairing the cleaning lambda with
    // its run.
    const Lado lCru{limpar, [&] { direto(fresh.db(), cru); }};
    const Comparacao cXlsx = alternados(repeticoes, Lado{limpar, [&] { relatorio(1, pasta); }}, lCru);
    const Comparacao cOds = alternados(repeticoes, Lado{limpar, [&] { relatorio(2, pasta); }}, lCru);

    out << QStringLiteral("IATF lot report: %1 animals in each of 10 rounds, among %2 other lots; %3 rounds, "
                          "each alternating with libxlsxwriter (constant memory)\n")
               .arg(QString::number(animais), QString::number(kOutrosLotes), QString::number(repeticoes));
    // Shows a Figuras as "min / median" with one decimal.
    auto ms = [](const Figuras &f) {
        return QString::number(f.min, 'f', 1) + QStringLiteral(" / ") + QString::number(f.median, 'f', 1);
    };
    auto comparacao = [&](const QString &nome, const Comparacao &c) {
        out << QStringLiteral("  %1 %2 ms beside %3 ms; ratio of the rounds (median) %4\n")
                   .arg(nome.leftJustified(14), ms(c.programa), ms(c.cru), QString::number(c.razaoMediana, 'f', 2));
    };
    comparacao(QStringLiteral("report .xlsx"), cXlsx);
    comparacao(QStringLiteral("report .ods"), cOds);
    out.flush();

    // Peak memory above the start, each kind and size in a process of its own.
    for (const int n : {5000, 20000})
        for (const char *tipo : {"direto", "xlsx", "ods"}) {
            // Each of the six measurements runs in a new process with the kind and animal count as
            // its arguments, so earlier runs' memory stays out of its figures.
            const Memoria m = memoriaEmProcessoNovo({QLatin1String(tipo), QString::number(n)});
            out << QStringLiteral("  peak memory, %1 rows, %2: %3 MB above the start; %4 MB still held after it\n")
                       .arg(QString::number(n * 10), QLatin1String(tipo), QString::number(mb(m.pico), 'f', 1),
                            QString::number(mb(m.depois), 'f', 1));
            out.flush();
        }
    return 0;
}
