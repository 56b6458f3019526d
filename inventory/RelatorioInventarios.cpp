/*
 * Builds one spreadsheet per inventory id with two sheets: "Animais" lists every animal of the
 * inventory, and "Resumo" gives head counts from six database views. Executar walks Lotes in order
 * and calls GerarArquivo for each id. GerarArquivo opens the workbook and writes the titles and
 * column headings. It then calls EscreverAnimais, which streams the animal rows from a
 * forward-only query, and then EscreverAbaResumo. The member Query carries the inventory's header
 * row from one step to the next and is reused by each of them. The shared progress window, when
 * present, shows one inventory per main step and the animals as sub-steps.
 */
#include "inventory/RelatorioInventarios.h"

#include "core/DataModuleMain.h"
#include "core/DataModuleUtils.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"
#include "reports/Workbook.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int kColunas = 20; // A to T
constexpr quint32 kPrata = 0xC0C0C0;

// What one column of "Animais" shows.
struct ColunaAnimal
{
    const char *titulo;
    double largura;
    HAlign alinhamento;
    // Tipo picks how EscreverAnimais writes a value: as text, as a number, as a date or time
    // serial, or as S/N for the calf column.
    enum Tipo { Texto, Numero, Data, Hora, Bezerro } tipo;
    // The view column the value is read from; EscreverAnimais looks each one up once and raises if
    // the view lacks it.
    const char *campo;
};

// clang-format off
const ColunaAnimal kColunasAnimais[kColunas] = {
    {"Nº Animal",        20, HAlign::Center,  ColunaAnimal::Texto,   "numero_animal"},
    {"Nº Chip",          20, HAlign::Center,  ColunaAnimal::Texto,   "numero_chip"},
    {"Sexo",             10, HAlign::Center,  ColunaAnimal::Texto,   "nome_sexo"},
    {"Raça",             20, HAlign::General, ColunaAnimal::Texto,   "nome_raca"},
    {"Cor",              20, HAlign::General, ColunaAnimal::Texto,   "nome_cor"},
    {"Data Nasc",        15, HAlign::Center,  ColunaAnimal::Data,    "data_nascimento"},
    {"Idade [Meses]",    15, HAlign::Center,  ColunaAnimal::Texto,   "idade_meses"},
    {"Ecc",              10, HAlign::Right,   ColunaAnimal::Numero,  "ecc"},
    {"Peso Kg",          10, HAlign::Right,   ColunaAnimal::Numero,  "peso_animal_kg"},
    {"Categoria Partos", 25, HAlign::General, ColunaAnimal::Texto,   "nome_categoria_partos"},
    {"Escore Qualidade", 20, HAlign::Center,  ColunaAnimal::Numero,  "escore_qualidade"},
    {"P. Bezerro",       15, HAlign::Center,  ColunaAnimal::Bezerro, "presenca_bezerro"},
    {"Categoria Animal", 25, HAlign::General, ColunaAnimal::Texto,   "nome_categoria_animal"},
    {"Tipo Animal",      25, HAlign::General, ColunaAnimal::Texto,   "nome_tipo_animal"},
    {"Observação",       25, HAlign::General, ColunaAnimal::Texto,   "obs"},
    {"Dt Lanc",          15, HAlign::Center,  ColunaAnimal::Data,    "data_lancamento"},
    {"Hr Lanc",          15, HAlign::Center,  ColunaAnimal::Hora,    "hora_lancamento"},
    {"Retiro",           25, HAlign::General, ColunaAnimal::Texto,   "nome_retiro"},
    {"Responsavel",      25, HAlign::General, ColunaAnimal::Texto,   "nome_responsavel"},
    {"Coletor",          25, HAlign::General, ColunaAnimal::Texto,   "nome_coletor"},
};

// The six blocks of "Resumo": title, group heading, view (a fixed name) and group column.
const struct { const char *titulo, *grupo, *view, *coluna; } kBlocos[] = {
    {"Resumo por Retiro",              "Retiro",        "view_inventarios_resumo_retiros",           "nome_retiro"},
    {"Resumo por Raças",               "Raça",          "view_inventarios_resumo_racas",             "nome_raca"},
    {"Resumo por Idades",              "Idade [Meses]", "view_inventarios_resumo_idades",            "idade_meses"},
    {"Resumo por Categoria de Partos", "Categoria",     "view_inventarios_resumo_categoria_partos",  "nome_categoria"},
    {"Resumo por Categoria Animal",    "Categoria",     "view_inventarios_resumo_categoria_animais", "nome_categoria_animal"},
    {"Resumo por Tipo Animal",         "Tipo",          "view_inventarios_resumo_tipo_animais",      "nome_tipo_animal"},
};
// clang-format on

QString u8(const char *s) { return QString::fromUtf8(s); }

// The three title rows both sheets start with.
void escreverTitulos(Worksheet &ws, int formato, int ultimaColuna, const TZeosQuery &cabecalho)
{
    // Read from the header row of view_lista_inventarios that the caller has open in the query it
    // passes.
    const QString textos[3] = {
        QStringLiteral("Lote: [ %1 ]").arg(cabecalho.FieldByName(QStringLiteral("nome_inventario")).AsString()),
        QStringLiteral("Fazenda: [ %1 ]").arg(cabecalho.FieldByName(QStringLiteral("nome_fazenda")).AsString()),
        QStringLiteral("Cliente: [ %1 ]").arg(cabecalho.FieldByName(QStringLiteral("nome_pessoa")).AsString())};
    for (int r = 0; r < 3; ++r) {
        // Each title row is merged from column A to ultimaColuna. "Animais" passes 19, which spans
        // A to T, and "Resumo" passes 2, which spans A to C.
        ws.Merge(r, 0, r, ultimaColuna);
        ws.WriteText(r, 0, textos[r], formato);
    }
}
} // namespace

QStringList TRelatorioInventarios::Executar()
{
    // Executar(gravados) appends each file only after it is written, so the list holds the files
    // finished before any exception.
    QStringList gravados;
    Executar(gravados);
    return gravados;
}

void TRelatorioInventarios::Executar(QStringList &gravados)
{
    if (frmProgress) {
        frmProgress->SetOperationMax(int(Lotes.size()));
        frmProgress->ResetSubOperation();
    }
    for (qsizetype i = 0; i < Lotes.size(); ++i) {
        const qint32 id = Lotes.at(i);
        // Only the name is read, for the progress caption; the query is closed again before
        // GerarArquivo reuses it.
        Query.SQL = QStringLiteral("SELECT id ,nome_inventario FROM tb_inventarios WHERE id = %1 LIMIT 1;").arg(id);
        Query.Open();
        if (frmProgress)
            frmProgress->SetOperationCaption(
                QStringLiteral("[ %1 ] %2")
                        .arg(QString::number(id), Query.FieldByName(QStringLiteral("nome_inventario")).AsString()));
        Query.Close();
        gravados << GerarArquivo(id);
        if (frmProgress)
            frmProgress->SetOperationPosition(int(i + 1));
        // Called once per inventory so the window stays responsive between files.
        QCoreApplication::processEvents();
    }
}

QString TRelatorioInventarios::GerarArquivo(qint32 idInventario)
{
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = %1 LIMIT 1;").arg(idInventario);
    Query.Open();
    Workbook book;
    book.SetDefaultFont(book.DefaultFontName(), 8);
    Worksheet &ws = book.AddSheet(QStringLiteral("Animais"));
    // Written as it is filled; the file takes its name, with the time it was done, at the end.
    book.Open(CaminhoArquivoRelatorio(Pasta, QStringLiteral("inventario-"), idInventario, TipoArquivo), TipoArquivo);
    // The titles must be written while Query still holds the header row, because EscreverAbaResumo
    // later replaces Query's SQL.
    escreverTitulos(ws, book.Format(CellFormat().Align(HAlign::Center)), kColunas - 1, Query);
    for (int c = 0; c < kColunas; ++c) {
        const ColunaAnimal &col = kColunasAnimais[c];
        ws.SetColumnWidth(c, col.largura);
        // Row 3 holds the headings, so the animals start at row 4, which is the primeiraLinha
        // passed below.
        ws.WriteText(3, c, u8(col.titulo),
                     book.Format(CellFormat().Align(col.alinhamento).Borders().Fill(TintColor(kPrata, 0.3))));
    }
    EscreverAnimais(book, ws, idInventario, 4);
    EscreverAbaResumo(book, idInventario);
    Query.Close();

    // The path is asked for again at the end rather than reused from Open, and this second result
    // is both the saved name and the returned one.
    const QString arquivo = CaminhoArquivoRelatorio(Pasta, QStringLiteral("inventario-"), idInventario, TipoArquivo);
    book.Close(arquivo);
    return arquivo;
}

void TRelatorioInventarios::EscreverAnimais(Workbook &book, Worksheet &ws, qint32 idInventario, int primeiraLinha)
{
    // One read for all the animals, in the order of entry: a read per animal costs
    // more than the sheet itself on a large inventory.
    QSqlQuery q(dmMain->ZConnection());
    q.setForwardOnly(true);
    // The count only sizes the progress bar; the rows themselves are read by the next query.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM tb_inventarios_animais WHERE id_inventario = %1;").arg(idInventario)))
        RaiseErroBanco(q.lastError(), AcaoBanco::Ler);
    // If the count query returns no row, the total is taken as 0.
    const int total = q.next() ? q.value(0).toInt() : 0;
    if (!q.exec(QStringLiteral("SELECT * FROM view_lista_inventarios_animais WHERE id_inventario = %1 "
                               "ORDER BY sequencia, id;")
                    .arg(idInventario)))
        RaiseErroBanco(q.lastError(), AcaoBanco::Ler);
    if (frmProgress) {
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationMax(total);
    }

    int formatos[kColunas];
    int campos[kColunas];
    // Field positions are resolved once from the result's record, so each row is read by index and
    // not by name.
    const QSqlRecord registro = q.record();
    for (int c = 0; c < kColunas; ++c) {
        const ColunaAnimal &col = kColunasAnimais[c];
        CellFormat f = CellFormat().Align(col.alinhamento);
        // Column 10 ("Escore Qualidade") is numeric but is skipped here, so it keeps the plain
        // format with no thousands separator or decimals. The other numeric columns, Ecc and
        // weight, get two decimals.
        if (col.tipo == ColunaAnimal::Numero && c != 10)
            f.NumberFormat(QStringLiteral("###,##0.00"));
        else if (col.tipo == ColunaAnimal::Data)
            f.NumberFormat(QStringLiteral("dd/mm/yyyy"));
        else if (col.tipo == ColunaAnimal::Hora)
            f.NumberFormat(QStringLiteral("hh:mm:ss"));
        formatos[c] = book.Format(f);
        campos[c] = registro.indexOf(u8(col.campo));
        if (campos[c] < 0)
            Raise(QStringLiteral("Campo não encontrado: %1").arg(u8(col.campo)));
    }
    // These two are looked up without a check: sexo decides the calf column, and numero_animal
    // feeds the progress caption.
    const int campoSexo = registro.indexOf(QStringLiteral("sexo"));
    const int campoNumero = registro.indexOf(QStringLiteral("numero_animal"));

    int linha = primeiraLinha;
    while (q.next()) {
        for (int c = 0; c < kColunas; ++c) {
            const QVariant v = q.value(campos[c]);
            switch (kColunasAnimais[c].tipo) {
            case ColunaAnimal::Texto:
                // A null text leaves the cell empty, while a null number below is written as 0.
                if (!v.isNull())
                    ws.WriteText(linha, c, v.toString(), formatos[c]);
                break;
            case ColunaAnimal::Numero:
                ws.WriteNumber(linha, c, v.isNull() ? 0.0 : v.toDouble(), formatos[c]);
                break;
            case ColunaAnimal::Data:
            case ColunaAnimal::Hora: {
                // Dates and times come from the SQL text. Anything that does not give a positive
                // value, such as a null or an empty string, leaves the cell empty.
                const TDateTime d = TDateTime::FromSqlText(v.toString());
                if (d.Value > 0)
                    ws.WriteDate(linha, c, d, formatos[c]);
                break;
            }
            case ColunaAnimal::Bezerro:
                // The calf's presence is written only for animals whose sexo is 1, as S when the
                // field is 1 and N otherwise. For any other sexo the cell stays empty.
                if (q.value(campoSexo).toInt() == 1)
                    ws.WriteText(linha, c, v.toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N"), formatos[c]);
                break;
            }
        }
        ++linha;
        // The row goes to the file: the sheet never holds the animals.
        ws.Flush(linha);
        // Keep the progress window live without paying for it on every row.
        if (frmProgress && (linha - primeiraLinha) % 100 == 1) {
            // The caption uses (linha - primeiraLinha) % 100 == 1. With primeiraLinha 4, it
            // updates after the 1st animal (linha 5), then the 101st (linha 105), and so on.
            frmProgress->SetSubOperationCaption(QStringLiteral("Animal [ %1 ]").arg(q.value(campoNumero).toString()));
            frmProgress->SetSubOperationPosition(linha - primeiraLinha);
            QCoreApplication::processEvents();
        }
    }
    // next() returns false both at the end and on a read error, so the error is checked here to
    // tell the two apart.
    if (q.lastError().isValid())
        RaiseErroBanco(q.lastError(), AcaoBanco::Ler);
}

void TRelatorioInventarios::EscreverAbaResumo(Workbook &book, qint32 idInventario)
{
    // Counted by the database: the animals are never held to count them.
    Query.SQL = QStringLiteral("SELECT COUNT(*) AS total FROM tb_inventarios_animais WHERE id_inventario = %1;")
                    .arg(idInventario);
    Query.Open();
    // This one total is written under every block, so a block's "Total" is the inventory's animal
    // count and not the sum of its rows.
    const int total = Query.FieldByName(QStringLiteral("total")).AsInteger();
    Query.Close();
    Worksheet &ws = book.AddSheet(QStringLiteral("Resumo"));
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = %1 LIMIT 1;").arg(idInventario);
    Query.Open();
    escreverTitulos(ws, book.Format(CellFormat().Align(HAlign::Center)), 2, Query);
    // Row 3 is merged across A to C and left blank, and the blocks start at row 4.
    ws.Merge(3, 0, 3, 2);
    ws.SetColumnWidth(0, 70);
    ws.SetColumnWidth(1, 20);
    ws.SetColumnWidth(2, 20);

    const int fTitulo = book.Format(CellFormat().Align(HAlign::Center).Borders().Fill(TintColor(kPrata, 0.1)));
    const int fBordaTitulo = book.Format(CellFormat().Borders());
    const int fCabecalho = book.Format(CellFormat().Borders().Fill(TintColor(kPrata, 0.3)));
    const int fCabecalhoCentro = book.Format(CellFormat().Borders().Fill(TintColor(kPrata, 0.3)).Align(HAlign::Center));
    const int fCentro = book.Format(CellFormat().Align(HAlign::Center));
    // Each block takes 1 title row, 1 heading row, one row per view row, 1 total row and 1 merged
    // spacer row. For example, a block at row 4 with 3 groups fills rows 4 to 10, so the next
    // block starts at row 11.
    int linha = 4;
    for (const auto &bloco : kBlocos) {
        ws.Merge(linha, 0, linha, 2);
        ws.WriteText(linha, 0, u8(bloco.titulo), fTitulo);
        // Gives columns B and C of the merged title row the bordered format, so the border runs
        // across the whole merge.
        ws.SetFormat(linha, 1, 2, fBordaTitulo);
        ++linha;
        ws.WriteText(linha, 0, u8(bloco.grupo), fCabecalho);
        ws.WriteText(linha, 1, QStringLiteral("Qtd Animais"), fCabecalhoCentro);
        ws.WriteText(linha, 2, QStringLiteral("Sexo"), fCabecalhoCentro);
        ++linha;

        // The view name comes from kBlocos, and the view is filtered by the inventory id.
        dmUtils->OpenQuery(dmUtils->tbTemp, QStringLiteral("SELECT * FROM %1 WHERE id_inventario = %2;")
                                                .arg(u8(bloco.view),
                                                     QString::number(idInventario)));
        SqlDataSet *t = dmUtils->tbTemp;
        // The IsEmpty check stops the loop at once when the view has no rows for this inventory;
        // the block still gets its headings and total.
        for (t->First(); !t->IsEmpty() && !t->Eof(); t->Next()) {
            const QString grupo = t->FieldByName(u8(bloco.coluna)).AsString();
            // An empty group name leaves column A blank, but its count and sex are still written.
            if (!grupo.isEmpty())
                ws.WriteText(linha, 0, grupo);
            ws.WriteNumber(linha, 1, t->FieldByName(QStringLiteral("qtd_animais")).AsInteger(), fCentro);
            const int sexo = t->FieldByName(QStringLiteral("sexo")).AsInteger();
            // Sex 1 is shown as F and 2 as M; any other value leaves the cell empty.
            if (sexo == 1 || sexo == 2)
                ws.WriteText(linha, 2, sexo == 1 ? QStringLiteral("F") : QStringLiteral("M"), fCentro);
            ++linha;
        }
        dmUtils->CloseQuery(dmUtils->tbTemp);

        ws.WriteText(linha, 0, QStringLiteral("Total"), fCabecalhoCentro);
        ws.WriteNumber(linha, 1, total, fCabecalhoCentro);
        ws.WriteBlank(linha, 2, fCabecalhoCentro);
        ++linha;
        ws.Merge(linha, 0, linha, 2);
        ++linha;
    }
}
