/*
 * Builds the daily workbook of one farm: an IATF sheet and a diagnosis sheet, each filled round by
 * round from the per-round views that visao names. The column layouts come from kIatf and kDg, and
 * each sheet's fixed data comes from kAbas. Filtro limits every view statement to the farm and the
 * period. Executar first reads every round's animal ids to size the progress bar, then opens the
 * workbook, writes each sheet's titles and header, and passes each round that has ids to
 * Relatorio::EscreverLinhas. All statements run one at a time through the single member Query.
 */
#include "reports/RelatorioDiarioIatf.h"

#include "core/SelecionarExportacaoArquivo.h"
#include "core/SqlLiterals.h"
#include "platform/BusyWindow.h"
#include "reports/ColunasRelatorio.h"

#include <QProgressBar>

#include <cmath>

namespace {

using namespace ColunasRelatorio;

// The IATF columns that come before the protocol block. Juntar places Protocolo and then kIatfFim
// after them, and because kIatf is constexpr this happens at compile time.
constexpr ColunaRelatorio kIatfInicio[] = {
    {"IdLote", 15, C, "id_lote", Contagem, C},
    {"Lote", 30, N, "nome_lote", Texto, N},
    {"Fase", 10, C, nullptr, Etapa, C},
    {"Data Iatf", 15, C, "data_inseminacao", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Raça", 25, N, "nome_raca", Texto, N},
    {"Categ.Partos", 20, N, "nome_categoria_partos", Texto, N},
    {"Ecc", 10, R, "ecc", Decimal, R},
    {"Temp. Retal", 10, R, "temperatura_retal", Decimal, R},
    {"Touro", 20, N, "nome_touro", Texto, N},
    {"Partida", 15, C, "partida_touro", Texto, C},
    {"Status Implante", 25, N, "status_implante", Codigo, N, &Codigos::StatusImplante},
    {"P. Bezerro", 15, C, "presenca_bezerro", Flag, C},
    {"Desc. Semem", 15, C, "descongelador_semen", Flag, C},
    {"Sup. P4", 15, C, "suplemento_p4", Flag, C},
    {"Vacina Rep.", 15, C, "vacina_reprodutiva", Flag, C},
    {"Sup. Gordura", 15, C, "suplemento_gordura", Flag, C},
    {"Sup. Vitaminico", 15, C, "suplemento_vitaminico", Flag, C},
    {"Ciclicidade", 15, C, "ciclicidade", Codigo, C, &Codigos::Ciclicidade},
};

constexpr ColunaRelatorio kIatfFim[] = {
    {"Data Ret. Implante", 20, C, "data_retirada_implante", Data, C},
    {"Uso Implante", 15, C, "uso_implante", Codigo, C, &Codigos::UsoImplanteLote},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Tipo Saída Brete", 15, C, "tipo_saida_brete", Codigo, C, &Codigos::TipoSaidaBrete},
    {"Escore Cio", 15, C, "escore_cio", Codigo, C, &Codigos::EscoreCio},
    {"Experimento", 20, N, "nome_experimento", Texto, N},
    {"Tratamento", 20, N, "nome_tratamento", Texto, N},
    {"Técnico", 20, N, "nome_tecnico", Texto, N},
    {"Inseminador", 20, N, "nome_inseminador", Texto, N},
    {"Observação", 30, N, "obs_iatf", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

constexpr auto kIatf = Juntar(kIatfInicio, Protocolo, kIatfFim);

// The diagnosis sheet's columns, read from the DG round views. "Fase" again shows the round name,
// DG1 to DG5.
const ColunaRelatorio kDg[] = {
    {"IdLote", 15, C, "id_lote", Contagem, C},
    {"Lote", 30, N, "nome_lote", Texto, N},
    {"Fase", 10, C, nullptr, Etapa, C},
    {"Data Dg", 15, C, "data_dg", Data, C},
    {"Nº Animal", 20, C, "numero_animal", Texto, C},
    {"Nº Chip", 20, C, "numero_chip", Texto, C},
    {"Raça", 25, N, "nome_raca", Texto, N},
    {"Categ.Partos", 20, N, "nome_categoria_partos", Texto, N},
    {"Diagnóstico Anterior", 20, C, "nome_prenhez_anterior", Texto, C},
    {"Diagnóstico", 20, C, "nome_prenhez", Texto, C},
    {"Dias Inseminada", 20, C, "dias_inseminacao", Contagem, C},
    {"Data Ult. Inseminação", 20, C, "data_ultima_inseminacao", Data, C},
    {"Origem Animal", 20, C, "origem_animal", Texto, C},
    {"Dias Gestação", 20, C, "dias_gestacao", Contagem, C},
    {"Origem Prenhez", 20, C, "origem_prenhez", Texto, C},
    {"Data Prev. Parto", 20, C, "data_prev_parto", Data, C},
    {"Peso Kg", 15, R, "peso_animal_kg", Decimal, R},
    {"Ecc Dg", 15, R, "ecc_dg", Decimal, R},
    {"Touro", 25, N, "nome_touro", Texto, N},
    {"Partida", 15, C, "partida_touro", Texto, C},
    {"Observação", 30, N, "obs", Texto, N},
    {"Data/Hora Op.", 20, C, "data_hora_op", DataHora, C},
};

} // namespace

// One sheet of the daily report: its rounds' views and the date they are chosen by.
struct AbaDiario
{
    const char *nome;
    const char *titulo;     // first title row, followed by the period
    // Filtro uses this field as both bounds of the period.
    const char *campoData;  // the round's date
    std::span<const ColunaRelatorio> colunas;
    const char *rodadas[5]; // in capitals; in lower case they complete "view_planilha_"
};

namespace {
// Executar's loops index this table as two sheets of five rounds each. Entry 0 becomes the first
// sheet.
const AbaDiario kAbas[] = {
    {"Iatf", "IATF - Lançamentos no período: ", "data_inseminacao", kIatf, {"IATF1", "IATF2", "IATF3", "IATF4", "IATF5"}},
    {"Diagnósticos", "DG - Lançamentos no período: ", "data_dg", kDg, {"DG1", "DG2", "DG3", "DG4", "DG5"}},
};

// For example, "DG2" becomes "view_planilha_dg2".
QString visao(const char *rodada) { return QStringLiteral("view_planilha_") + QString::fromLatin1(rodada).toLower(); }
} // namespace

TRelatorioDiarioIatf::TRelatorioDiarioIatf() = default;

TRelatorioDiarioIatf::~TRelatorioDiarioIatf() { Query.Done(); }

QString TRelatorioDiarioIatf::Filtro(const AbaDiario &aba) const
{
    // Up to the start of the day after the last one: a date stored with a time of day
    // still falls inside its day.
    const QString campo = QString::fromLatin1(aba.campoData);
    // The bounds are whole days. With DataInicial at day value 45000.6 and DataFinal at 45004.2,
    // the condition becomes >= day 45000 and < day 45005, so a row dated day 45004 at 23:00 is
    // still counted.
    return QStringLiteral("id_fazenda = %1 AND %2 >= %3 AND %2 < %4")
        .arg(QString::number(IdFazenda),
             campo, SqlDateLiteral(TDateTime(std::floor(DataInicial.Value))),
             SqlDateLiteral(TDateTime(std::floor(DataFinal.Value) + 1)));
}

void TRelatorioDiarioIatf::EscreverCabecalho(Workbook &book, Worksheet &ws, const AbaDiario &aba)
{
    // The farm and client names for the title rows. Query is closed again before any round
    // statement reuses it.
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_fazendas WHERE id = %1 LIMIT 1;").arg(IdFazenda);
    Query.Open();
    const QString periodo = DataInicial.Format(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                            + DataFinal.Format(QStringLiteral("dd/MM/yyyy"));
    const QStringList titulos{
        QString::fromUtf8(aba.titulo) + periodo,
        QStringLiteral("Fazenda: ") + Query.FieldByName(QStringLiteral("nome_fazenda")).AsString(),
        QStringLiteral("Cliente: ") + Query.FieldByName(QStringLiteral("nome_pessoa")).AsString(),
    };
    Query.Close();
    // Each title row is merged over all of the sheet's columns. With three titles in rows 0–2, row
    // 3 stays empty, the header goes in row 4 and Executar starts the data at row 5.
    Relatorio::EscreverTitulos(book, ws, 0, int(aba.colunas.size()) - 1, titulos);
    Relatorio::EscreverCabecalho(book, ws, 4, aba.colunas, true);
}

QString TRelatorioDiarioIatf::Executar()
{
    // The rows of each round in the period, in the order the view gives them.
    ArrIntegers ids[2][5];
    int total = 0;
    for (int a = 0; a < 2; ++a)
        for (int r = 0; r < 5; ++r) {
            // This filter is the same one the row statement uses later. EscreverLinhas takes one
            // progress step per id, written or not, so `total` equals the steps the bar will
            // receive.
            Query.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE %2;").arg(visao(kAbas[a].rodadas[r]), Filtro(kAbas[a]));
            ids[a][r] = Query.GetArrIntegers(QStringLiteral("id_animal"));
            total += int(ids[a][r].size());
        }
    // The progress window is optional: every use of it checks for null.
    if (frmSimpleProgress) {
        frmSimpleProgress->SetMax(total);
        frmSimpleProgress->Reset();
    }

    Workbook book;
    Relatorio::DefinirFontePadrao(book);
    // The sheets are created in kAbas order, so "Iatf" comes before "Diagnósticos".
    Worksheet *folhas[2] = {&book.AddSheet(QString::fromUtf8(kAbas[0].nome)),
                            &book.AddSheet(QString::fromUtf8(kAbas[1].nome))};
    // The name is computed again at the end for Close. Per the class contract, a failure before
    // then leaves no file under the final name.
    book.Open(CaminhoArquivoRelatorio(Pasta, QStringLiteral("diario-dg-iatf-"), IdFazenda, TipoArquivo), TipoArquivo);
    for (int a = 0; a < 2; ++a)
        EscreverCabecalho(book, *folhas[a], kAbas[a]);
    for (int a = 0; a < 2; ++a) {
        // Row 5 is the first one below the header written in row 4.
        int linha = 5;
        for (int r = 0; r < 5; ++r) {
            // A round without ids runs no statement and leaves the progress title unchanged.
            if (ids[a][r].isEmpty())
                continue;
            const QString rodada = QString::fromLatin1(kAbas[a].rodadas[r]);
            if (frmSimpleProgress)
                frmSimpleProgress->SetTitle(rodada);
            // `linha` carries over between calls, so each round's rows start right below the
            // previous round's rows on the same sheet.
            linha = Relatorio::EscreverLinhas(
                book, *folhas[a], linha, kAbas[a].colunas, Query, ids[a][r],
                QStringLiteral("SELECT * FROM %1 WHERE %2;").arg(visao(kAbas[a].rodadas[r]), Filtro(kAbas[a])),
                "id_animal", rodada, [](const QString &numero, int passos) {
                    if (frmSimpleProgress) {
                        frmSimpleProgress->SetSubTitle(QStringLiteral("Animal [ ") + numero + QStringLiteral(" ]"));
                        // `passos` counts the rows since the previous call. If 12 rows went by,
                        // the bar moves on by 12.
                        frmSimpleProgress->SetPosition(frmSimpleProgress->pbOperation->value() + passos);
                    }
                    // Avanco throttles this callback to about every 40 ms, and calls it once more
                    // at the end.
                    ProcessMessages();
                });
        }
    }
    // The path is recomputed here, so the file's final name carries the time the workbook was
    // finished.
    const QString arquivo =
        CaminhoArquivoRelatorio(Pasta, QStringLiteral("diario-dg-iatf-"), IdFazenda, TipoArquivo);
    book.Close(arquivo);
    return arquivo;
}
