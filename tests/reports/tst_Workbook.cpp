/*
 * Tests the in-memory Workbook model and the .xlsx and .ods writers built on it. One group works
 * on the model alone: formats registered by value and resolved against the default font, number
 * patterns and cell ranges parsed or refused, merges kept apart, texts cleaned on write, and
 * limits and sheet names enforced. The other group writes real files, whole or streamed through
 * Open, Flush and Close, and reads them back through the leitura helpers to check values, layout
 * and styles cell by cell. Its failure cases check that a bad target or a full disk leaves no
 * partial or temporary file and no open descriptor, and that an existing file is replaced whole.
 */
#include "Descritores.h"
#include "LeituraPlanilha.h"

#include "platform/Exceptions.h"
#include "reports/OdsWriter.h"
#include "reports/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Holds an apostrophe, an accented letter, an ampersand, angle brackets, quotes and two characters
// beyond the Basic Multilingual Plane, so both XML escaping and UTF-16 surrogate pairs must
// survive the round trip.
const QString kEstranho = QStringLiteral("D'Ávila & <Filhos> \"Zé\" 🐄 𝄞");

// A small workbook touching every feature the writers render.
void montar(Workbook &book)
{
    // Arial 8 is the default that every cell without a font of its own must show in both formats.
    book.SetDefaultFont(QStringLiteral("Arial"), 8);
    Worksheet &ws = book.AddSheet(QStringLiteral("Aspiração"));
    // Format returns an integer id that the write calls take as their last argument.
    const int titulo = book.Format(CellFormat().Size(14).Bold().Align(HAlign::Center).Align(VAlign::Center));
    const int caixa = book.Format(CellFormat().Borders().Fill(0xF5A9A9).Align(HAlign::Right).Wrap());
    const int lados = book.Format(CellFormat().Borders(BorderLeft | BorderBottom).Align(VAlign::Top));
    const int decimal = book.Format(CellFormat().NumberFormat(QStringLiteral("#,##0.00")));
    const int data = book.Format(CellFormat().Font(QStringLiteral("Liberation Serif")).Align(HAlign::Left));

    ws.Merge(QStringLiteral("A1:D1"));
    ws.WriteText(0, 0, QStringLiteral("Título"), titulo);
    // Gives B1 to D1, the rest of the merged title, the same format; the read-back checks it
    // through D1's size of 14.
    ws.SetFormat(0, 1, 3, titulo);
    ws.WriteText(1, 0, kEstranho, caixa);
    ws.WriteText(1, 1, QStringLiteral("linha 1\nlinha 2"), caixa);
    // A text starting with = must be stored as text, and the read-back checks it carries no
    // formula.
    ws.WriteText(1, 2, QStringLiteral("=1+2"));
    ws.WriteText(1, 3, QStringLiteral("  dez          brancos  "));
    ws.WriteNumber(2, 0, 1234.5, decimal);
    ws.WriteNumber(2, 1, -7);
    ws.WriteDate(2, 2, TDateTime::EncodeDate(2024, 5, 3), data);
    // A blank that has only a format; it reads back as "vazia" with left and bottom borders.
    ws.WriteBlank(2, 3, lados);
    // Zero-based rows 3 to 5 and columns 1 to 2, which read back as B4:C6.
    ws.Merge(3, 1, 5, 2);
    ws.SetColumnWidth(0, 10);
    ws.SetColumnWidth(3, 25);
    ws.SetRowHeight(1, Worksheet::MillimetresToPoints(10));

    Worksheet &second = book.AddSheet(QStringLiteral("Outra"));
    second.WriteText(0, 0, QStringLiteral("só"));
    // A sheet with no cells must still be written and read back.
    book.AddSheet(QStringLiteral("Vazia"));
}

// Type 1 is .xlsx, any other value .ods.
QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

} // namespace

class tst_Workbook : public QObject
{
    Q_OBJECT

private slots:
    void formatsAreShared();
    void numberFormats_data();
    void numberFormats();
    void ranges_data();
    void ranges();
    void overlappingMergeRefused();
    void textNormalised();
    void limitsRefused();
    void sheetNames_data();
    void sheetNames();
    void tint();

    void writtenFileReadsBack_data();
    void writtenFileReadsBack();
    void odsPackage();
    void badFolderLeavesNothing_data();
    void badFolderLeavesNothing();
    void replacesExistingFile_data();
    void replacesExistingFile();
    void streamedRowsLeaveMemory_data();
    void streamedRowsLeaveMemory();
    void fullDiskLeavesNothing_data();
    void fullDiskLeavesNothing();
    void xlsxDefaultStyleIsTheWorkbookFont();
};

void tst_Workbook::formatsAreShared()
{
    Workbook book;
    // The empty format is id 0, and equal formats share an id whatever order their setters ran in.
    QCOMPARE(book.Format(CellFormat()), 0);
    const int a = book.Format(CellFormat().Bold().Borders());
    const int b = book.Format(CellFormat().Borders().Bold());
    QCOMPARE(a, b);
    QVERIFY(book.Format(CellFormat().Bold()) != a);

    // The default font is set after a was registered and still shows in Resolved(a), so the font
    // is filled in at lookup; an explicit size such as 12 wins over the default 8.
    book.SetDefaultFont(QStringLiteral("Arial"), 8);
    QCOMPARE(book.Resolved(a).fontName, QStringLiteral("Arial"));
    QCOMPARE(book.Resolved(a).fontSize, 8.0);
    QCOMPARE(book.Resolved(book.Format(CellFormat().Size(12))).fontSize, 12.0);

    // A date gets a date format without changing the other properties of its cell.
    Worksheet &ws = book.AddSheet(QStringLiteral("a"));
    // WriteDate gives the cell another id whose format adds dd/mm/yyyy while keeping a's bold.
    ws.WriteDate(0, 0, TDateTime::EncodeDate(2024, 1, 2), a);
    const CellFormat dated = book.FormatAt(ws.CellAt(0, 0)->format);
    QCOMPARE(dated.numberFormat, QStringLiteral("dd/mm/yyyy"));
    QVERIFY(dated.bold);
    QCOMPARE(ws.CellAt(0, 0)->kind, Cell::Date);
}

void tst_Workbook::numberFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");

    // decimals counts the digits after the point and grouping is set by a comma in the integer
    // part, as in ###,##0.00.
    QTest::newRow("inteiro") << "0" << true << false << 0 << false;
    QTest::newRow("decimal agrupado") << "###,##0.00" << true << false << 2 << true;
    QTest::newRow("média") << "##0.00" << true << false << 2 << false;
    QTest::newRow("percentual") << "0.0%" << true << false << 1 << false;
    QTest::newRow("data") << "dd/mm/yyyy" << true << true << 0 << false;
    QTest::newRow("data e hora") << "dd/mm/yyyy hh:mm:ss" << true << true << 0 << false;
    // Refused: more than one section, a colour, a weekday name, a text placeholder, and a pattern
    // with no digit placeholder at all.
    QTest::newRow("duas seções") << "0;-0" << false << false << 0 << false;
    QTest::newRow("cor") << "[Red]0" << false << false << 0 << false;
    QTest::newRow("dia da semana") << "ddd" << false << false << 0 << false;
    QTest::newRow("texto") << "@" << false << false << 0 << false;
    QTest::newRow("sem dígitos") << "R$" << false << false << 0 << false;
}

void tst_Workbook::numberFormats()
{
    QFETCH(QString, pattern);
    QFETCH(bool, valid);
    Workbook book;
    if (!valid) {
        // A refused pattern registers nothing, so only format 0 remains.
        QVERIFY_THROWS_EXCEPTION(Exception, book.Format(CellFormat().NumberFormat(pattern)));
        QCOMPARE(book.FormatCount(), 1);
        return;
    }
    book.Format(CellFormat().NumberFormat(pattern));
    const NumberPattern p = NumberPattern::Parse(pattern);
    QTEST(p.isDate, "isDate");
    QTEST(p.decimals, "decimals");
    QTEST(p.grouping, "grouping");
    // The tokens of dd/mm/yyyy hh:mm:ss run dd, /, mm, /, yyyy, space, hh, :, mm, so index 2 is
    // the month and index 8 the minutes.
    if (pattern.contains(QStringLiteral("hh:mm"))) {
        // "mm" after the hours is minutes, not the month.
        QCOMPARE(p.tokens.at(2).kind, NumberPattern::Token::Month);
        QCOMPARE(p.tokens.at(8).kind, NumberPattern::Token::Minutes);
    }
}

void tst_Workbook::ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised"); // empty: refused

    // Parse puts the top-left corner first, turns one cell into a range of itself, and refuses row
    // 0, a number before the letters and an empty text.
    QTest::newRow("linha") << "A1:P1" << "A1:P1";
    QTest::newRow("invertido") << "P7:A1" << "A1:P7";
    QTest::newRow("uma célula") << "AA10" << "AA10:AA10";
    QTest::newRow("colunas de duas letras") << "J10:AZ14" << "J10:AZ14";
    QTest::newRow("linha zero") << "A0:B1" << "";
    QTest::newRow("número antes") << "1A:B2" << "";
    QTest::newRow("vazio") << "" << "";
    // XFE is one column past XFD, the last of the 16384 columns an .xlsx sheet allows.
    QTest::newRow("coluna demais") << "XFE1" << "";
}

void tst_Workbook::ranges()
{
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    if (normalised.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(Exception, CellRange::Parse(text));
        return;
    }
    QCOMPARE(CellRange::Parse(text).ToString(), normalised);
}

void tst_Workbook::overlappingMergeRefused()
{
    Workbook book;
    Worksheet &ws = book.AddSheet(QStringLiteral("a"));
    // A1:P1 and J10:P14 share no cell, so both stay; P14:Q20 meets J10:P14 at P14 and is refused
    // with a message naming the range it hits, leaving the list as it was.
    ws.Merge(QStringLiteral("A1:P1"));
    ws.Merge(QStringLiteral("J10:P14"));
    ws.Merge(QStringLiteral("C3")); // one cell: nothing to merge
    QCOMPARE(ws.Merges().size(), 2);
    try {
        ws.Merge(QStringLiteral("P14:Q20"));
        QFAIL("overlap accepted");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("J10:P14")), qPrintable(e.Message()));
    }
    QCOMPARE(ws.Merges().size(), 2);
}

void tst_Workbook::textNormalised()
{
    Workbook book;
    Worksheet &ws = book.AddSheet(QStringLiteral("a"));
    const int f = book.Format(CellFormat().Borders());
    // Both \r\n and a lone \r become \n; below, \x01 is dropped and a tab becomes a space, while
    // kEstranho passes untouched.
    ws.WriteText(0, 0, QStringLiteral("um\r\ndois\rtrês\nquatro"));
    QCOMPARE(ws.CellAt(0, 0)->text, QStringLiteral("um\ndois\ntrês\nquatro"));
    ws.WriteText(0, 1, QStringLiteral("a\x01" "b\tc"));
    QCOMPARE(ws.CellAt(0, 1)->text, QStringLiteral("ab c"));
    ws.WriteText(0, 2, kEstranho);
    QCOMPARE(ws.CellAt(0, 2)->text, kEstranho);
    // An empty text is a blank cell that keeps its format.
    ws.WriteText(0, 3, QString(), f);
    QCOMPARE(ws.CellAt(0, 3)->kind, Cell::Blank);
    QCOMPARE(int(ws.CellAt(0, 3)->format), f);
    // Formatting a cell keeps its value.
    ws.SetFormat(0, 2, f);
    QCOMPARE(ws.CellAt(0, 2)->text, kEstranho);
    // The used area is one row and four columns, A to D, the blank D1 included.
    QCOMPARE(ws.RowCount(), 1);
    QCOMPARE(ws.ColumnCount(), 4);
}

void tst_Workbook::limitsRefused()
{
    Workbook book;
    Worksheet &ws = book.AddSheet(QStringLiteral("a"));
    // MaxTextLength characters are accepted and one more is refused; MaxRows is the first row
    // index out of range.
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteText(0, 0, QString(Worksheet::MaxTextLength + 1, u'x')));
    ws.WriteText(0, 0, QString(Worksheet::MaxTextLength, u'x'));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteNumber(Worksheet::MaxRows, 0, 1));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteNumber(0, -1, 1));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteNumber(0, 1, std::nan("")));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteNumber(0, 1, 1, 99));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.SetColumnWidth(0, 300));
    QVERIFY_THROWS_EXCEPTION(Exception, ws.SetRowHeight(0, -1));
    // Each refused call adds nothing: the only column in use is A, from the accepted text.
    QCOMPARE(ws.ColumnCount(), 1);
}

void tst_Workbook::sheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("acentos") << "Protocolo de Aspiração" << true;
    // Names are compared without regard to case, so PRIMEIRA clashes with Primeira; 31 characters
    // is the longest accepted.
    QTest::newRow("repetido, outra caixa") << "PRIMEIRA" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("barra") << "Iatf/Dg" << false;
    QTest::newRow("colchete") << "a[1]" << false;
    QTest::newRow("32 letras") << QString(32, u'a') << false;
    QTest::newRow("31 letras") << QString(31, u'a') << true;
}

void tst_Workbook::sheetNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    Workbook book;
    book.AddSheet(QStringLiteral("Primeira"));
    if (valid) {
        QCOMPARE(book.AddSheet(name).Name(), name);
        QCOMPARE(book.SheetCount(), 2);
    } else {
        QVERIFY_THROWS_EXCEPTION(Exception, book.AddSheet(name));
        QCOMPARE(book.SheetCount(), 1);
    }
}

void tst_Workbook::tint()
{
    // Factor 0 leaves a colour as it is and 1 turns it white.
    QCOMPARE(TintColor(0xA9E2F3, 0), quint32(0xA9E2F3));
    QCOMPARE(TintColor(0xF5A9A9, 1), quint32(0xFFFFFF));
    // Pure red (lightness 127.5 of 255) halfway to white: 191, hue and saturation kept.
    const QColor half = QColor::fromRgb(QRgb(TintColor(0xFF0000, 0.5))).toHsl();
    QCOMPARE(half.hslHue(), 0);
    QCOMPARE(half.hslSaturation(), 255);
    QCOMPARE(half.lightness(), 191);
    // A small tint raises the lightness and keeps the hue within 2 degrees, room for rounding back
    // to 8-bit RGB.
    const QColor a = QColor::fromRgb(QRgb(TintColor(0xA9E2F3, 0.1))).toHsl();
    const QColor b = QColor::fromRgb(0xA9E2F3).toHsl();
    QVERIFY(a.lightness() > b.lightness());
    QVERIFY(qAbs(a.hslHue() - b.hslHue()) <= 2);
}

void tst_Workbook::writtenFileReadsBack_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("xlsx") << 1;
    QTest::newRow("ods") << 2;
}

void tst_Workbook::writtenFileReadsBack()
{
    QFETCH(int, tipo);
    QTemporaryDir dir;
    Workbook book;
    montar(book);
    const QString path = dir.filePath(QStringLiteral("pasta") + ext(tipo));
    WriteWorkbook(book, path, tipo);

    // leitura::ler reads either format into the same structures, so each check below holds for
    // both.
    const PastaLida lida = leitura::ler(path);
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    // All three sheets come back in order, the empty one included with no cells.
    QCOMPARE(lida.abas.size(), 3);
    QCOMPARE(lida.abas[2].nome, QStringLiteral("Vazia"));
    QVERIFY(lida.abas[2].celulas.isEmpty());
    const AbaLida &aba = lida.abas[0];
    QCOMPARE(aba.nome, QStringLiteral("Aspiração"));
    QCOMPARE(lida.abas[1].nome, QStringLiteral("Outra"));
    QCOMPARE(lida.abas[1].celula(QStringLiteral("A1")).texto, QStringLiteral("só"));

    // Values: texts exactly, no formula, line breaks and runs of blanks kept.
    QCOMPARE(aba.celula(QStringLiteral("A1")).texto, QStringLiteral("Título"));
    QCOMPARE(aba.celula(QStringLiteral("A2")).texto, kEstranho);
    QCOMPARE(aba.celula(QStringLiteral("B2")).texto, QStringLiteral("linha 1\nlinha 2"));
    const CelulaLida formula = aba.celula(QStringLiteral("C2"));
    QCOMPARE(formula.tipo, QStringLiteral("texto"));
    QCOMPARE(formula.texto, QStringLiteral("=1+2"));
    QVERIFY(!formula.formula);
    QCOMPARE(aba.celula(QStringLiteral("D2")).texto, QStringLiteral("  dez          brancos  "));
    QCOMPARE(aba.celula(QStringLiteral("A3")).tipo, QStringLiteral("numero"));
    QCOMPARE(aba.celula(QStringLiteral("A3")).numero, 1234.5);
    QCOMPARE(aba.celula(QStringLiteral("B3")).numero, -7.0);
    QCOMPARE(aba.celula(QStringLiteral("C3")).tipo, QStringLiteral("data"));
    QCOMPARE(aba.celula(QStringLiteral("C3")).numero, TDateTime::EncodeDate(2024, 5, 3).Value);

    // Layout.
    QCOMPARE(aba.mesclas, (QStringList{QStringLiteral("A1:D1"), QStringLiteral("B4:C6")}));
    // Widths set in characters are compared as the pixels ColumnWidthPixels gives, heights within
    // 0.01 point for rounding.
    QCOMPARE(aba.largurasPx.value(0), ColumnWidthPixels(10));
    QCOMPARE(aba.largurasPx.value(3), ColumnWidthPixels(25));
    QVERIFY(qAbs(aba.alturasPt.value(1) - Worksheet::MillimetresToPoints(10)) < 0.01);
    // A row without a height is left to fit (.ods) or given room for its largest font (.xlsx).
    QVERIFY(!aba.alturasPt.contains(0) || aba.alturasPt.value(0) >= 14 * 1.2);
    QVERIFY(!aba.alturasPt.contains(2));

    // Styles; every cell carries the default font when its format names none.
    const EstiloLido titulo = aba.celula(QStringLiteral("A1")).estilo;
    QCOMPARE(titulo.fonte, QStringLiteral("Arial"));
    QCOMPARE(titulo.tamanho, 14.0);
    QVERIFY(titulo.negrito);
    QCOMPARE(titulo.horizontal, QStringLiteral("center"));
    QCOMPARE(titulo.vertical, QStringLiteral("center"));
    QCOMPARE(aba.celula(QStringLiteral("D1")).estilo.tamanho, 14.0);

    const EstiloLido caixa = aba.celula(QStringLiteral("A2")).estilo;
    QCOMPARE(caixa.tamanho, 8.0);
    QVERIFY(!caixa.negrito);
    // In the reader's bit set 15 is all four sides, and D3's 1 | 8 shows that left is 1 and bottom
    // 8.
    QCOMPARE(caixa.bordas, 15);
    QCOMPARE(caixa.fundo, QStringLiteral("F5A9A9"));
    QCOMPARE(caixa.horizontal, QStringLiteral("right"));
    QVERIFY(caixa.quebra);

    const EstiloLido plain = aba.celula(QStringLiteral("C2")).estilo;
    QCOMPARE(plain.fonte, QStringLiteral("Arial"));
    QCOMPARE(plain.tamanho, 8.0);
    QCOMPARE(plain.bordas, 0);
    QCOMPARE(plain.fundo, QString());
    QCOMPARE(plain.horizontal, QString());
    // A cell with no format of its own reads back with no border, fill or horizontal alignment and
    // with bottom vertical alignment.
    QCOMPARE(plain.vertical, QStringLiteral("bottom"));

    QCOMPARE(aba.celula(QStringLiteral("A3")).estilo.formato, QStringLiteral("#,##0.00"));
    const EstiloLido data = aba.celula(QStringLiteral("C3")).estilo;
    // The date format joins the cell's own font and alignment rather than replacing them.
    QCOMPARE(data.formato, QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(data.fonte, QStringLiteral("Liberation Serif"));
    QCOMPARE(data.horizontal, QStringLiteral("left"));

    const CelulaLida lados = aba.celula(QStringLiteral("D3"));
    QCOMPARE(lados.tipo, QStringLiteral("vazia"));
    QCOMPARE(lados.estilo.bordas, 1 | 8);
    QCOMPARE(lados.estilo.vertical, QStringLiteral("top"));
}

void tst_Workbook::odsPackage()
{
    QTemporaryDir dir;
    Workbook book;
    montar(book);
    const QString path = dir.filePath(QStringLiteral("pacote.ods"));
    WriteOds(book, path);
    // lerOds also lists the package entries; ODF wants mimetype as the first entry, stored
    // uncompressed and holding the spreadsheet media type.
    const PastaLida lida = leitura::lerOds(path);
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    QCOMPARE(lida.entradas.value(0), QStringLiteral("mimetype"));
    QVERIFY(lida.primeiraArmazenada);
    QCOMPARE(lida.primeira, QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    QVERIFY(lida.entradas.contains(QStringLiteral("content.xml")));
    QVERIFY(lida.entradas.contains(QStringLiteral("styles.xml")));
    QVERIFY(lida.entradas.contains(QStringLiteral("META-INF/manifest.xml")));
}

void tst_Workbook::badFolderLeavesNothing_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("pastaExiste");
    QTest::newRow("xlsx, pasta inexistente") << 1 << false;
    QTest::newRow("ods, pasta inexistente") << 2 << false;
    QTest::newRow("xlsx, destino é uma pasta") << 1 << true;
    QTest::newRow("ods, destino é uma pasta") << 2 << true;
}

void tst_Workbook::badFolderLeavesNothing()
{
    QFETCH(int, tipo);
    QFETCH(bool, pastaExiste);
    QTemporaryDir dir;
    Workbook book;
    montar(book);
    QString path;
    if (pastaExiste) {
        // The whole file is written, then it cannot take the target's place.
        path = dir.filePath(QStringLiteral("ocupado") + ext(tipo));
        // The target is a folder with something in it, so it cannot be replaced; afterwards it
        // must be the only entry, with its contents intact.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/dentro")));
    } else {
        // Here the parent folder does not exist.
        path = dir.filePath(QStringLiteral("nao-existe/arquivo") + ext(tipo));
    }
    try {
        WriteWorkbook(book, path, tipo);
        QFAIL("the write did not fail");
    } catch (const Exception &e) {
        // The message starts with the fixed prefix and names the target path.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(path), qPrintable(e.Message()));
    }
    // Nothing else may be left in the folder: no temporary or partial file.
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, pastaExiste ? QStringList{QFileInfo(path).fileName()} : QStringList());
    QVERIFY(QFileInfo(path + QStringLiteral("/dentro")).isDir() == pastaExiste);

    // The same workbook then writes to a good place.
    const QString good = dir.filePath(QStringLiteral("bom") + ext(tipo));
    WriteWorkbook(book, good, tipo);
    QVERIFY(leitura::ler(good).erro.isEmpty());
}

void tst_Workbook::replacesExistingFile_data() { writtenFileReadsBack_data(); }

void tst_Workbook::replacesExistingFile()
{
    QFETCH(int, tipo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mesmo") + ext(tipo));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // An old file larger than the new one: reading back succeeds only if no old bytes remain,
        // and the folder still holds a single file.
        old.write(QByteArray(200000, 'x'));
    }
    Workbook book;
    book.AddSheet(QStringLiteral("Nova")).WriteText(0, 0, QStringLiteral("novo"));
    WriteWorkbook(book, path, tipo);
    const PastaLida lida = leitura::ler(path);
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    QCOMPARE(lida.abas.value(0).celula(QStringLiteral("A1")).texto, QStringLiteral("novo"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_Workbook::streamedRowsLeaveMemory_data() { writtenFileReadsBack_data(); }

// Opened on a file, a sheet holds only the rows not yet flushed, and the file has them all.
void tst_Workbook::streamedRowsLeaveMemory()
{
    QFETCH(int, tipo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fluxo") + ext(tipo));
    Workbook book;
    Worksheet &ws = book.AddSheet(QStringLiteral("Linhas"));
    // Open ties the book to a file after the sheet exists; Flush(n) writes out the rows before
    // index n and drops them, so FirstHeldRow becomes n.
    book.Open(path, tipo);
    // The merge and the title go into row 0 before the first Flush writes it out.
    ws.Merge(QStringLiteral("A1:C1"));
    ws.WriteText(0, 0, QStringLiteral("Título"), book.Format(CellFormat().Align(HAlign::Center)));
    for (int row = 1; row <= 3000; ++row) {
        ws.WriteNumber(row, 0, row);
        ws.WriteText(row, 1, QStringLiteral("linha %1").arg(row));
        ws.Flush(row + 1);
        QCOMPARE(ws.FirstHeldRow(), row + 1);
    }
    // Row 5 was already flushed, so writing to it throws.
    QVERIFY_THROWS_EXCEPTION(Exception, ws.WriteText(5, 0, QStringLiteral("tarde")));
    // A sheet added while the file is written takes its place after the others.
    book.AddSheet(QStringLiteral("Depois")).WriteText(0, 0, QStringLiteral("fim"));
    // Nothing exists at the path until Close.
    QVERIFY(!QFileInfo::exists(path));
    book.Close();

    const PastaLida lida = leitura::ler(path);
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    QCOMPARE(lida.abas.size(), 2);
    const AbaLida &aba = lida.abas[0];
    QCOMPARE(aba.mesclas, QStringList{QStringLiteral("A1:C1")});
    QCOMPARE(aba.celula(QStringLiteral("A1")).texto, QStringLiteral("Título"));
    QCOMPARE(aba.celula(QStringLiteral("A3001")).numero, 3000.0);
    QCOMPARE(aba.celula(QStringLiteral("B3001")).texto, QStringLiteral("linha 3000"));
    QCOMPARE(lida.abas[1].celula(QStringLiteral("A1")).texto, QStringLiteral("fim"));
}

void tst_Workbook::fullDiskLeavesNothing_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("limite"); // bytes a file may hold
    // The library's temporary file of the sheet is cut while the small package fits.
    QTest::newRow("xlsx, parte da aba cortada") << 1 << 400 * 1024;
    // 16 KiB is small enough to cut the package file itself.
    QTest::newRow("xlsx, pacote cortado") << 1 << 16 * 1024;
    QTest::newRow("ods, conteúdo cortado") << 2 << 400 * 1024;
    QTest::newRow("ods, pacote cortado") << 2 << 16 * 1024;
}

// A disk that fills while the file is written (here a file-size limit, which stops
// writes as a full disk does) gives the message of a full disk and leaves nothing.
void tst_Workbook::fullDiskLeavesNothing()
{
    QFETCH(int, tipo);
    QFETCH(int, limite);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheio") + ext(tipo));
    QString erro;
    // descritores() lists the open file descriptors; the set must be the same after the failure.
    const QSet<int> abertos = descritores();
    {
        rlimit antes{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &antes) == 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit pouco = antes;
        // Only the soft limit drops, to this row's byte count, so the old limits can be restored
        // below.
        pouco.rlim_cur = rlim_t(limite);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &pouco) == 0);
        try {
            Workbook book;
            Worksheet &ws = book.AddSheet(QStringLiteral("Muitas"));
            book.Open(path, tipo);
            const int f = book.Format(CellFormat().Align(HAlign::Center));
            // 20000 rows of eight 17-character texts, 160000 cells, far exceed either limit.
            for (int row = 0; row < 20000; ++row) {
                for (int col = 0; col < 8; ++col)
                    ws.WriteText(row, col, QStringLiteral("Fazenda Boa Vista"), f);
                ws.Flush(row + 1);
            }
            book.Close();
        } catch (const Exception &e) {
            erro = e.Message();
        }
        // The limit and the signal handler are restored before any of the checks below runs.
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, sinal);
    }
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + path), qPrintable(erro));
    QVERIFY2(erro.contains(QStringLiteral("o disco está cheio")), qPrintable(erro));
    // Neither the target nor any temporary file remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(descritores(), abertos);
}

// Empty cells and anything typed later in an .xlsx show the workbook's font, as in the .ods.
void tst_Workbook::xlsxDefaultStyleIsTheWorkbookFont()
{
    QTemporaryDir dir;
    Workbook book;
    book.SetDefaultFont(QStringLiteral("Arial"), 8);
    book.AddSheet(QStringLiteral("a")).WriteText(0, 0, QStringLiteral("x"));
    const QString path = dir.filePath(QStringLiteral("fonte.xlsx"));
    WriteWorkbook(book, path, 1);
    PastaLida pasta;
    QHash<QString, QByteArray> dados;
    QVERIFY(leitura::abrirZip(path, pasta, dados));
    // The "Normal" style (cellStyleXfs 0 and cellXfs 0) uses the first font.
    QXmlStreamReader x(dados.value(QStringLiteral("xl/styles.xml")));
    QString nome, tamanho;
    while (!x.atEnd() && nome.isEmpty()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"font") {
            while (!(x.isEndElement() && x.name() == u"font")) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"name")
                    nome = x.attributes().value(QLatin1String("val")).toString();
                if (x.isStartElement() && x.name() == u"sz")
                    tamanho = x.attributes().value(QLatin1String("val")).toString();
            }
        }
    }
    QCOMPARE(nome, QStringLiteral("Arial"));
    QCOMPARE(tamanho, QStringLiteral("8"));
    QVERIFY(!dados.value(QStringLiteral("xl/styles.xml")).contains("Calibri"));
}

QTEST_MAIN(tst_Workbook)
#include "tst_Workbook.moc"
