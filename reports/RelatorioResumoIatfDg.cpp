/*
 * Builds the IATF/DG summary workbook for one lot by hand: kResumo passes an empty sheet list and
 * the class defines its own GerarArquivo. GerarArquivo counts the animals of the five insemination
 * rounds and the five diagnosis rounds, adds ten sheets, and fills only the rounds that have
 * animals. Insemination sheets get one count block per kBlocos entry plus the mean body score.
 * Diagnosis sheets get one grouped table with percentages. The helpers write through m_book, which
 * points at the local workbook only while GerarArquivo runs.
 */
#include "reports/RelatorioResumoIatfDg.h"

#include "platform/BusyWindow.h"
#include "platform/NumberFormat.h"

namespace {

// This count applies to both kinds: it reads tb_iatf1 to tb_iatf5 and tb_dg1 to tb_dg5, and it
// names the sheets Iatf1 to Iatf5 and Dg1 to Dg5.
constexpr int kRodadas = 5;

// One block of an insemination sheet: the view it counts (by the sheet's round) and
// the name column; the body-condition block shows a number instead of a name.
struct BlocoResumo
{
    const char *titulo;
    const char *visao; // completed by the round, "view_resumo_touros_iatf1"
    // The row label is read with fromLatin1, so this field name must stay ASCII.
    const char *campo;
    bool numero;
};

const BlocoResumo kBlocos[] = {
    {"Resumo por Touros", "view_resumo_touros_", "nome_touro", false},
    {"Resumo por Raças", "view_resumo_racas_", "nome_raca", false},
    {"Resumo por Ecc", "view_resumo_ecc_", "ecc", true},
    {"Resumo por Categoria de Partos", "view_resumo_categorias_parto_", "nome_categoria", false},
    {"Resumo por Inseminadores", "view_resumo_inseminadores_", "nome_inseminador", false},
};

const DefinicaoRelatorio kResumo{"tb_lotes_iatf", "lote",  "resumo-iatf-dg-", "view_lista_lotes_iatf",
                                 "Lote: ",        true,    false,             std::span<const AbaRelatorio>()};

// Block titles contain non-ASCII text such as Raças, so they go through fromUtf8. View and field
// names go through Latin-1 instead.
QString texto(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TRelatorioResumoIatfDg::TRelatorioResumoIatfDg() : TRelatorioLotes(kResumo) {}

QString TRelatorioResumoIatfDg::GerarArquivo(qint32 id)
{
    // Counts of the diagnosis rounds first, then the insemination rounds.
    int contagem[2][kRodadas] = {};
    int total = 0;
    for (int tipo : {1, 0})
        for (int r = 0; r < kRodadas; ++r) {
            // Example for lot 42: this first builds SELECT id_animal FROM tb_dg1 WHERE id_lote =
            // 42; and stores its count in contagem[1][0]. Tipo 0 then counts tb_iatf1 to tb_iatf5
            // into contagem[0].
            Query.SQL = QStringLiteral("SELECT id_animal FROM tb_%1%2 WHERE id_lote = %3;")
                            .arg(tipo == 0 ? QStringLiteral("iatf") : QStringLiteral("dg"),
                                 QString::number(r + 1),
                                 QString::number(id));
            contagem[tipo][r] = Query.Count();
            total += contagem[tipo][r];
        }
    // The second bar keeps 0: the summary counts rounds, not animals.
    if (frmProgress) {
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationMax(total);
    }

    Workbook book;
    // The helpers dereference m_book, so they may run only between this line and its reset to
    // nullptr below, while book is alive.
    m_book = &book;
    Relatorio::DefinirFontePadrao(book);
    // Sheets are added in pairs, giving the tab order Iatf1, Dg1, Iatf2, Dg2 and so on. All ten
    // sheets exist even for empty rounds, which stay blank.
    Worksheet *abas[2][kRodadas];
    for (int r = 0; r < kRodadas; ++r) {
        abas[0][r] = &book.AddSheet(QStringLiteral("Iatf%1").arg(r + 1));
        abas[1][r] = &book.AddSheet(QStringLiteral("Dg%1").arg(r + 1));
    }
    for (int r = 0; r < kRodadas; ++r)
        if (contagem[0][r] > 0)
            EscreverAbaIatf(id, abas[0][r]->Name(), *abas[0][r]);
    // Each DG sheet receives its round's animal count, which becomes the denominator for the
    // percentages and the Total row.
    for (int r = 0; r < kRodadas; ++r)
        if (contagem[1][r] > 0)
            EscreverAbaDg(id, abas[1][r]->Name(), contagem[1][r], *abas[1][r]);
    m_book = nullptr;
    const QString arquivo = NomeArquivo(id);
    WriteWorkbook(book, arquivo, TipoArquivo);
    return arquivo;
}

void TRelatorioResumoIatfDg::EscreverTitulosRodada(qint32 id, const QString &aba, int ultimaColuna, Worksheet &ws)
{
    Relatorio::EscreverTitulos(*m_book, ws, 0, ultimaColuna,
                               Titulos(id) << QStringLiteral("Fase: ") + aba.toUpper());
}

void TRelatorioResumoIatfDg::EscreverLinhaBloco(Worksheet &ws, int linha, int ultimaColuna, const QString &texto)
{
    // The merge spans the whole row. The text goes in column 0 with the header style, and the
    // covered cells 1 to ultimaColuna get an all-sides border.
    ws.Merge(linha, 0, linha, ultimaColuna);
    ws.SetFormat(linha, 1, ultimaColuna, m_book->Format(CellFormat().Borders(BorderAll)));
    ws.WriteText(linha, 0, texto, m_book->Format(Relatorio::EstiloCabecalho().Align(HAlign::Center)));
}

void TRelatorioResumoIatfDg::EscreverAbaIatf(qint32 id, const QString &aba, Worksheet &ws)
{
    constexpr int kUltima = 5; // F
    EscreverTitulosRodada(id, aba, kUltima, ws);
    const int fNome = m_book->Format(CellFormat());
    const int fEcc = m_book->Format(CellFormat().NumberFormat(QStringLiteral("###,##0.00")).Align(HAlign::Left));
    const int fQtd = m_book->Format(CellFormat().Align(HAlign::Center));
    int linha = 4;
    for (const BlocoResumo &bloco : kBlocos) {
        // Blocks follow each other with no blank row: each heading takes the row after the
        // previous block's last data row.
        EscreverLinhaBloco(ws, linha++, kUltima, texto(bloco.titulo));
        // The view's name is completed only by this sheet's fixed name.
        Query.SQL = QStringLiteral("SELECT * FROM %1%2 WHERE id_lote = %3;")
                        .arg(QLatin1String(bloco.visao), aba.toLower(),
                             QString::number(id));
        // For sheet Iatf2 and the bull block, this opens view_resumo_touros_iatf2 filtered by the
        // lot. Columns 0 to 2 are merged for the label and 3 to 5 for the count.
        Query.Open();
        const QString campo = QString::fromLatin1(bloco.campo);
        for (Query.First(); !Query.Eof(); Query.Next()) {
            ws.Merge(linha, 0, linha, 2);
            ws.Merge(linha, 3, linha, kUltima);
            if (bloco.numero)
                ws.WriteNumber(linha, 0, Query.FieldByName(campo).AsFloat(), fEcc);
            else
                ws.WriteText(linha, 0, Query.FieldByName(campo).AsString(), fNome);
            ws.WriteNumber(linha, 3, Query.FieldByName(QStringLiteral("qtd_animais")).AsInteger(), fQtd);
            ++linha;
        }
        Query.Close();
        ProcessMessages();
    }
    EscreverMediaEcc(id, aba, linha, ws);
}

void TRelatorioResumoIatfDg::EscreverMediaEcc(qint32 id, const QString &aba, int linha, Worksheet &ws)
{
    // Only the first row for the lot is read. The round's columns are picked by the lowercase
    // sheet name, for example soma_iatf2 and qtd_iatf2.
    Query.SQL = QStringLiteral("SELECT * FROM view_media_ecc_lotes_iatf WHERE id_lote = %1 LIMIT 1;").arg(id);
    Query.Open();
    const QString rodada = aba.toLower();
    const double soma = Query.FieldByName(QStringLiteral("soma_") + rodada).AsFloat();
    const int quantidade = Query.FieldByName(QStringLiteral("qtd_") + rodada).AsInteger();
    Query.Close();
    // A sum without any counted score (rows the view counts apart) gives no mean.
    const double media = soma > 0 && quantidade > 0 ? soma / quantidade : 0;
    EscreverLinhaBloco(ws, linha, 5, QStringLiteral("Média de Ecc: ") + FormatFloat(QStringLiteral("###,##0.00"), media));
}

void TRelatorioResumoIatfDg::EscreverAbaDg(qint32 id, const QString &aba, int total, Worksheet &ws)
{
    EscreverTitulosRodada(id, aba, 4, ws);
    int linha = 4;
    EscreverResumoDiagnosticos(id, aba, total, linha, ws);
}

void TRelatorioResumoIatfDg::EscreverResumoDiagnosticos(qint32 id, const QString &aba, int total, int &linha,
                                                        Worksheet &ws)
{
    constexpr int kUltima = 4; // E
    EscreverLinhaBloco(ws, linha++, kUltima, QStringLiteral("Resumo ") + aba);

    struct Coluna
    {
        const char *titulo;
        HAlign alinhamento;
    };
    static const Coluna cabecalho[] = {{"Diagnóstico", HAlign::General},
                                       {"Origem Prenhez", HAlign::Center},
                                       {"Qtd Animais", HAlign::Center},
                                       {"(%) Percentual", HAlign::Right},
                                       {"Origem Animais", HAlign::Center}};
    int formatos[5];
    for (int col = 0; col <= kUltima; ++col) {
        ws.WriteText(linha, col, texto(cabecalho[col].titulo),
                     m_book->Format(Relatorio::EstiloCabecalho().Align(cabecalho[col].alinhamento)));
        formatos[col] = m_book->Format(CellFormat().Align(cabecalho[col].alinhamento));
    }
    ws.SetColumnWidth(0, 20);
    ++linha;
    const int fPercentual =
        m_book->Format(CellFormat().Align(HAlign::Right).NumberFormat(QStringLiteral("###,##0.00%")));

    const QString rodada = aba.toLower();
    // DG1 reads its view as is, so that view must already supply qtd_animais and nome_prenhez.
    // Later rounds count id_animal grouped by lot, diagnosis, pregnancy origin and animal origin,
    // and take nome_prenhez from tb_dg_prenhez through a left join.
    if (rodada == QStringLiteral("dg1"))
        Query.SQL = QStringLiteral("SELECT * FROM view_resumo_%1 WHERE id_lote = %2;").arg(rodada, QString::number(id));
    else
        Query.SQL = QStringLiteral("SELECT id_lote, dg_prenhez, origem_prenhez, origem_animal, COUNT(id_animal) AS "
                                   "qtd_animais, tb_dg_prenhez.nome_prenhez FROM view_resumo_%1 LEFT JOIN "
                                   "tb_dg_prenhez ON tb_dg_prenhez.id = view_resumo_%1.dg_prenhez WHERE "
                                   "view_resumo_%1.id_lote =  %2 GROUP BY 1, 2, 3, 4;")
                        .arg(rodada,
                             QString::number(id));
    Query.Open();
    for (Query.First(); !Query.Eof(); Query.Next()) {
        const int quantidade = Query.FieldByName(QStringLiteral("qtd_animais")).AsInteger();
        ws.WriteText(linha, 0, Query.FieldByName(QStringLiteral("nome_prenhez")).AsString(), formatos[0]);
        ws.WriteText(linha, 1, Query.FieldByName(QStringLiteral("origem_prenhez")).AsString(), formatos[1]);
        ws.WriteNumber(linha, 2, quantidade, formatos[2]);
        // Example: 12 of a round's 40 animals writes 0.3, which the percent format shows as
        // 30.00%. With a total of 0 the cell stays empty.
        if (total > 0)
            ws.WriteNumber(linha, 3, double(quantidade) / total, fPercentual);
        ws.WriteText(linha, 4, Query.FieldByName(QStringLiteral("origem_animal")).AsString(), formatos[4]);
        ++linha;
    }
    Query.Close();
    // The total is the round's animal count from tb_dgN, not a sum of the rows above.
    EscreverLinhaBloco(ws, linha, kUltima, QStringLiteral("Total: %1").arg(total));
}
