/*
 * Builds the aspiration protocol workbook for the collection IdColeta. It first counts the donors
 * for the progress bar and loads the partner for the letterhead. It then writes seven merged title
 * rows, the 16-column header on row 8, and one row per donor in sequencia order. After those come
 * a totals row, an empty merged row, and the semen footer: a label row, four blank rows and a
 * remarks box. The single Query is reassigned for each step, so every result is read before the
 * next SQL. ExportarProtocoloAspiracao runs one Executar inside ExecutarExportacao and collects
 * the returned path.
 */
#include "breeding_stock/RelatorioProtocolosAspiracao.h"

#include "core/ConfiguracaoSistema.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/BusyWindow.h"
#include "reports/Workbook.h"

namespace {

// Columns 0 to 15 give 16 columns, matching the 16 entries of colunas.
constexpr int kLastCol = 15; // column P
// Ten spaces separate the fields that share a title line.
const QString kBlanks(10, u' ');

// Means shown as "##0.00" with the decimal comma.
QString media(double value) { return QString::number(value, 'f', 2).replace(u'.', u','); }

// A bull slot holds a bull when its id reads as text other than empty or "0"
// (donor rows store no bull as null, rows from elsewhere may hold 0).
bool temTouro(const TField &id)
{
    const QString text = id.AsString().trimmed();
    return !text.isEmpty() && text != QStringLiteral("0");
}

} // namespace

// Init here pairs with Done in the destructor, for as long as the report object lives.
TRelatorioProtocolosAspiracao::TRelatorioProtocolosAspiracao() { Query.Init(); }

TRelatorioProtocolosAspiracao::~TRelatorioProtocolosAspiracao() { Query.Done(); }

QString TRelatorioProtocolosAspiracao::Executar()
{
    // This count only sizes the progress bar. The ids are fetched again, ordered, for the donor
    // loop.
    Query.SQL = QStringLiteral("SELECT id FROM tb_coleta_ovulos_animais WHERE id_coleta = %1;").arg(IdColeta);
    const int totalDoadoras = Query.Count();
    // Without a progress window, the donor loop calls ProcessMessages instead.
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde..."));
        frmSimpleProgress->SetMax(totalDoadoras);
        frmSimpleProgress->Reset();
    }

    TRecordParceiro parceiro;
    {
        TConfiguracaoSistema configuracao;
        parceiro = configuracao.CarregarParceiro();
    }

    Workbook book;
    book.SetDefaultFont(book.DefaultFontName(), 8);
    Worksheet &ws = book.AddSheet(QStringLiteral("Protocolo de Aspiração"));
    // Written as it is filled; the file takes its name, with the time it was done, at the end.
    book.Open(CaminhoArquivoRelatorio(Pasta, QStringLiteral("protocolo-aspiracao"), IdColeta, TipoArquivo), TipoArquivo);

    // fundo1 fills the means line (title row 6). fundo2 fills the header, totals and footer label
    // rows.
    const quint32 fundo1 = TintColor(0xA9E2F3, 0.1);
    const quint32 fundo2 = TintColor(0xF5A9A9, 0.3);
    const double altura6mm = Worksheet::MillimetresToPoints(6);

    // Letterhead and the collection's data, rows 1 to 7, each merged across A to P.
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_coleta_ovulos WHERE id = %1 LIMIT 1;").arg(IdColeta);
    Query.Open();
    // When the collection has no date, "Data: " is followed by nothing.
    const TDateTime dataColeta = Query.FieldByName(QStringLiteral("data_coleta")).AsDateTime();
    auto texto = [this](const char *field) { return Query.FieldByName(QString::fromLatin1(field)).AsString(); };
    auto numero = [this](const char *field) { return Query.FieldByName(QString::fromLatin1(field)).AsFloat(); };
    const QString titulos[7] = {
        QStringLiteral("Protocolo de Aspiração Folicular em Bovinos"),
        parceiro.Nome,
        parceiro.Logradouro + QStringLiteral(" - ") + parceiro.Bairro + QStringLiteral(" - ") + parceiro.Cep
            + QStringLiteral(" - ") + parceiro.Cidade + u' ' + parceiro.Uf,
        QStringLiteral("Email: ") + parceiro.Email + QStringLiteral("  - Fone(s): ") + parceiro.Fone1
            + QStringLiteral("  ") + parceiro.Fone2,
        QStringLiteral("Data: ") + (dataColeta.IsEmpty() ? QString() : dataColeta.Format(QStringLiteral("dd/MM/yyyy")))
            + kBlanks + QStringLiteral("Fazenda: ") + texto("nome_fazenda") + kBlanks + QStringLiteral("Cliente: ")
            + texto("nome_cliente") + kBlanks + QStringLiteral("Município: ") + texto("nome_cidade")
            + QStringLiteral(" - ") + texto("sigla_uf"),
        QStringLiteral("Aspirados: ") + texto("nome_aspirador") + kBlanks + QStringLiteral("Selecionador: ")
            + texto("nome_selecionador") + kBlanks + QStringLiteral("Laboratório: ") + texto("nome_laboratorio"),
        QStringLiteral("Média Total/Doadora: ") + media(numero("qtd_media_doadora")) + kBlanks
            + QStringLiteral("Média Viáveis/Doadora: ") + media(numero("qtd_media_viaveis_doadora")) + kBlanks
            + QStringLiteral("(%)Viáveis: ") + media(numero("perc_viaveis")),
    };
    // Point sizes in the same order as titulos: the heading at 20, the partner name at 12, then
    // address and contact lines.
    const double tamanhos[7] = {20, 12, 9, 8, 9, 9, 9};
    // Rows 0 to 3 are centred text with no border. Rows 4 to 6 are also bold, vertically centred,
    // bordered and 6 mm tall, and their format is set over columns 0 to 15 so every cell of the
    // merged range carries it.
    for (int row = 0; row < 7; ++row) {
        CellFormat f = CellFormat().Size(tamanhos[row]).Align(HAlign::Center);
        ws.Merge(row, 0, row, kLastCol);
        if (row >= 4) {
            f.Bold().Align(VAlign::Center).Borders();
            if (row == 6)
                f.Fill(fundo1);
            ws.SetRowHeight(row, altura6mm);
            ws.SetFormat(row, 0, kLastCol, book.Format(f));
        }
        ws.WriteText(row, 0, titulos[row], book.Format(f));
    }

    // Column header, row 8.
    struct Coluna {
        const char *titulo;
        double largura;
    };
    // The first "Raça" (column 3) is the donor's breed. The second (column 5) is the bulls' breeds
    // under Acasalamento.
    static const Coluna colunas[16] = {
        {"Ordem", 10}, {"Doadora", 20}, {"RGD", 20},     {"Raça", 15},    {"Acasalamento", 25}, {"Raça", 20},
        {"GI", 10},    {"GII", 10},     {"GIII", 10},    {"Viáveis", 10}, {"Desn", 10},         {"Ci/Ex", 10},
        {"Total", 10}, {"Hora", 15},    {"DG", 8},       {"Observações", 25},
    };
    const CellFormat cabecalho = CellFormat().Size(9).Borders().Fill(fundo2);
    const int fCabecalho = book.Format(CellFormat(cabecalho).Align(HAlign::Center));
    for (int col = 0; col <= kLastCol; ++col) {
        // The last title, Observações, keeps the default horizontal alignment.
        ws.WriteText(7, col, QString::fromUtf8(colunas[col].titulo),
                     col == kLastCol ? book.Format(cabecalho) : fCabecalho);
        ws.SetColumnWidth(col, colunas[col].largura);
    }

    // One row per donor from row 9.
    const CellFormat celula = CellFormat().Size(9).Borders().Align(VAlign::Center);
    // fCentroQuebra wraps the donor name and the bull lines. fObs wraps the remarks without
    // centring them.
    const int fCentro = book.Format(CellFormat(celula).Align(HAlign::Center));
    const int fCentroQuebra = book.Format(CellFormat(celula).Align(HAlign::Center).Wrap());
    const int fObs = book.Format(CellFormat(celula).Wrap());

    Query.SQL = QStringLiteral("SELECT id FROM tb_coleta_ovulos_animais WHERE id_coleta = %1 ORDER BY sequencia;")
                    .arg(IdColeta);
    // The ids are taken up front because Query is reassigned for each donor inside the loop.
    const ArrIntegers ids = Query.GetArrIntegers(QStringLiteral("id"));
    qint64 somaG1 = 0, somaG2 = 0, somaG3 = 0, somaDesnudos = 0, somaCiex = 0;
    // Row index 8 is the ninth row, just under the header.
    int row = 8;
    for (const qint32 id : ids) {
        Query.SQL = QStringLiteral("SELECT * FROM view_lista_coleta_ovulos_animais WHERE id = %1 LIMIT 1;").arg(id);
        Query.Open();
        auto campo = [this](const char *field) { return Query.FieldByName(QString::fromLatin1(field)); };
        auto textoCampo = [&campo](const char *field) { return campo(field).AsString(); };
        const QString nomeDoadora = textoCampo("nome_doadora");

        ws.WriteNumber(row, 0, campo("sequencia").AsInteger(), fCentro);
        ws.WriteText(row, 1, nomeDoadora, fCentroQuebra);
        ws.WriteText(row, 2, textoCampo("rgd"), fCentro);
        ws.WriteText(row, 3, textoCampo("nome_raca_doadora"), fCentro);

        // One line per bull slot up to the last one filled, an empty slot as an empty line.
        QString touros, racas;
        // Each filled slot rebuilds the text from slot 1 up to itself. For example, slot 1 empty
        // and slot 2 filled gives "\nNAME2": an empty first line. Two lines set the row to 10 mm
        // and three lines to 15 mm; with one line the row keeps its default height.
        if (temTouro(campo("id_touro1"))) {
            touros = textoCampo("nome_touro1");
            racas = textoCampo("nome_raca_touro1");
        }
        if (temTouro(campo("id_touro2"))) {
            touros = textoCampo("nome_touro1") + u'\n' + textoCampo("nome_touro2");
            racas = textoCampo("nome_raca_touro1") + u'\n' + textoCampo("nome_raca_touro2");
            ws.SetRowHeight(row, Worksheet::MillimetresToPoints(10));
        }
        if (temTouro(campo("id_touro3"))) {
            touros = textoCampo("nome_touro1") + u'\n' + textoCampo("nome_touro2") + u'\n' + textoCampo("nome_touro3");
            racas = textoCampo("nome_raca_touro1") + u'\n' + textoCampo("nome_raca_touro2") + u'\n'
                    + textoCampo("nome_raca_touro3");
            ws.SetRowHeight(row, Worksheet::MillimetresToPoints(15));
        }
        ws.WriteText(row, 4, touros, fCentroQuebra);
        ws.WriteText(row, 5, racas, fCentroQuebra);

        // Only grades, desnudos and ci/ex are summed. qtd_viaveis and qtd_total are written as
        // stored but left out of the totals.
        const int g1 = campo("g1").AsInteger(), g2 = campo("g2").AsInteger(), g3 = campo("g3").AsInteger();
        const int desnudos = campo("qtd_desnudos").AsInteger(), ciex = campo("qtd_ciex").AsInteger();
        ws.WriteNumber(row, 6, g1, fCentro);
        ws.WriteNumber(row, 7, g2, fCentro);
        ws.WriteNumber(row, 8, g3, fCentro);
        ws.WriteNumber(row, 9, campo("qtd_viaveis").AsInteger(), fCentro);
        ws.WriteNumber(row, 10, desnudos, fCentro);
        ws.WriteNumber(row, 11, ciex, fCentro);
        ws.WriteNumber(row, 12, campo("qtd_total").AsInteger(), fCentro);
        ws.WriteText(row, 13, textoCampo("hora_coleta"), fCentro);
        ws.WriteText(row, 14, textoCampo("dg_prenhez"), fCentro);
        ws.WriteText(row, 15, textoCampo("obs"), fObs);

        somaG1 += g1;
        somaG2 += g2;
        somaG3 += g3;
        somaDesnudos += desnudos;
        somaCiex += ciex;

        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(QStringLiteral("Doadora [ ") + nomeDoadora + QStringLiteral(" ]"));
            frmSimpleProgress->StepIt();
        } else {
            ProcessMessages();
        }
        ++row;
        // The donor's row goes to the file: the sheet never holds the donors.
        ws.Flush(row);
    }

    // Totals: the viable total is the sum of the grades, not of the stored counts.
    const CellFormat total = CellFormat().Size(9).Bold().Borders().Fill(fundo2);
    const int fTotalCentro = book.Format(CellFormat(total).Align(HAlign::Center));
    ws.SetFormat(row, 0, kLastCol, book.Format(total));
    // The "Total" label spans A to F, above the donor and bull columns.
    ws.Merge(row, 0, row, 5);
    ws.WriteText(row, 0, QStringLiteral("Total"), fTotalCentro);
    const qint64 viaveis = somaG1 + somaG2 + somaG3;
    // The seven sums fill columns 6 to 12 (GI to Total). For example, grades 3, 2 and 1 with 4
    // desnudos and 0 ci/ex give viable 6 and total 10. Hora, DG and Observações get only the row's
    // format.
    const qint64 somas[7] = {somaG1, somaG2, somaG3, viaveis, somaDesnudos, somaCiex, viaveis + somaDesnudos + somaCiex};
    for (int i = 0; i < 7; ++i)
        ws.WriteNumber(row, 6 + i, double(somas[i]), fTotalCentro);
    ++row;

    // An empty merged row separates the totals from the footer.
    ws.Merge(row, 0, row, kLastCol);
    ++row;

    // Footer: the semen sent to the laboratory, with a box for remarks.
    const int fRodape = book.Format(CellFormat().Size(9).Borders().Fill(fundo2).Align(HAlign::Center));
    ws.SetFormat(row, 0, kLastCol, fRodape);
    ws.Merge(row, 0, row, 8);
    ws.Merge(row, 9, row, kLastCol);
    ws.WriteText(row, 0, QStringLiteral("Sêmen enviado ao laboratório"), fRodape);
    ws.WriteText(row, 9, QStringLiteral("Observações"), fRodape);
    ++row;

    // linhaTouro remembers the label row, where the remarks box begins.
    const int linhaTouro = row;
    const int fTouro = book.Format(CellFormat().Size(9).Bold().Borders().Align(HAlign::Center));
    ws.SetFormat(row, 0, 8, fTouro);
    ws.SetFormat(row, 9, kLastCol, book.Format(CellFormat().Size(9).Borders()));
    // Column spans: Touro A–B, Partida C–D, Cliente E–G, Qtde H–I.
    const int trechos[4][2] = {{0, 1}, {2, 3}, {4, 6}, {7, 8}};
    const char *const rotulos[4] = {"Touro", "Partida", "Cliente", "Qtde"};
    for (int i = 0; i < 4; ++i) {
        ws.Merge(row, trechos[i][0], row, trechos[i][1]);
        ws.WriteText(row, trechos[i][0], QString::fromLatin1(rotulos[i]), fTouro);
    }
    ++row;

    const int fBorda = book.Format(CellFormat().Borders());
    // Four blank 6 mm bordered rows, merged like the labels, for handwritten entries.
    for (int i = 0; i < 4; ++i, ++row) {
        for (const auto &trecho : trechos)
            ws.Merge(row, trecho[0], row, trecho[1]);
        ws.SetRowHeight(row, altura6mm);
        ws.SetFormat(row, 0, kLastCol, fBorda);
    }
    // The A1 notation counts from 1, so linhaTouro+1 is the label row itself and row is the last
    // blank row. For example, linhaTouro 12 gives J13:P17, five rows of one remarks box.
    ws.Merge(QStringLiteral("J%1:P%2").arg(QString::number(linhaTouro + 1), QString::number(row)));

    // The path is computed again for Close, and that path is what the caller receives.
    const QString arquivo = CaminhoArquivoRelatorio(Pasta, QStringLiteral("protocolo-aspiracao"), IdColeta, TipoArquivo);
    book.Close(arquivo);
    return arquivo;
}

bool ExportarProtocoloAspiracao(qint32 idColeta, const TOpcoesExportacao &opcoes, QWidget *janela)
{
    return ExecutarExportacao(janela, opcoes, QStringLiteral("Protocolo exportado com sucesso."),
                              [&](QStringList &gravados) {
                                  // The report lives inside the lambda, so its destructor runs
                                  // when the lambda returns. The written path is appended to
                                  // gravados.
                                  TRelatorioProtocolosAspiracao relatorio;
                                  relatorio.IdColeta = idColeta;
                                  relatorio.TipoArquivo = opcoes.TipoArquivo;
                                  relatorio.Pasta = opcoes.Pasta;
                                  gravados << relatorio.Executar();
                              });
}
