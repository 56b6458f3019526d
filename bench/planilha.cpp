// Benchmark of the spreadsheet layer: a workbook of 5,000 rows by 20 columns (texts,
// whole and decimal numbers, dates; borders, alignments and number formats, as the
// reports use them) filled into the workbook model and written as .xlsx and .ods,
// beside libxlsxwriter writing the same cells with the same formats directly from
// ready UTF-8 strings, in the same run. Usage: bench_planilha [rows] [repetitions]
// (default 5000 7).
#include "reports/OdsWriter.h"
#include "reports/Workbook.h"
#include "reports/XlsxWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace {

// Every row of the data and of both writers has exactly this many columns, and generate,
// throughModel and direct all pick each column's type through kindOf.
constexpr int kCols = 20;

enum Kind { Text, Whole, Decimal, Date };
// Column 0 and columns 10 to 13 are whole numbers, 14 and 15 are decimals and 16 is a date. The
// remaining twelve (1 to 9 and 17 to 19) are texts. All three paths switch on this, so a change
// here changes every path alike.
Kind kindOf(int col)
{
    if (col == 0 || (col >= 10 && col <= 13))
        return Whole;
    if (col == 14 || col == 15)
        return Decimal;
    if (col == 16)
        return Date;
    return Text;
}

// Holds the generated cells once, so each timed run only writes. Only the vectors that match a
// column's kind are filled: text columns leave numbers at 0, and the other columns leave both text
// vectors empty.
struct Data
{
    int rows = 0;
    std::vector<QString> texts;       // row * kCols + col
    // The bytes are encoded in advance, so the libxlsxwriter path spends no time converting, while
    // the model path receives the QString.
    std::vector<QByteArray> utf8;     // the same, encoded, for the direct writer
    std::vector<double> numbers;
};

Data generate(int rows)
{
    // The six names hold accents, an apostrophe, an ampersand and a less-than sign, which the XML
    // of both file formats must escape.
    static const char *const names[] = {"Mimosa", "Estrela D'Ávila", "Bonança & Cia", "Jóia <1>", "Pérola", "Açucena"};
    Data d;
    d.rows = rows;
    // The size is computed in size_t, so rows * kCols does not overflow int for large row counts.
    d.texts.resize(size_t(rows) * kCols);
    d.utf8.resize(size_t(rows) * kCols);
    d.numbers.resize(size_t(rows) * kCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const size_t i = size_t(r) * kCols + c;
            switch (kindOf(c)) {
            case Text:
                // Mostly distinct texts, as animal numbers and names are.
                d.texts[i] = QStringLiteral("%1 %2-%3").arg(QString::fromUtf8(names[(r + c) % 6])).arg(r).arg(c);
                d.utf8[i] = d.texts[i].toUtf8();
                break;
            // Row 200, column 10 gives (1400 + 10) % 1000 = 410, and values stay within 0 to 999.
            case Whole: d.numbers[i] = (r * 7 + c) % 1000; break;
            // Row 1000, column 14 gives (1000 % 997) * 1.25 + 14 = 3.75 + 14 = 17.75.
            case Decimal: d.numbers[i] = (r % 997) * 1.25 + c; break;
            // Dates cycle through 365 consecutive days from the start of 2024. The value is kept
            // as a plain double: direct writes it as the cell number, and throughModel wraps it
            // back into a TDateTime.
            case Date: d.numbers[i] = TDateTime::EncodeDate(2024, 1, 1).Value + r % 365; break;
            }
        }
    return d;
}

// Times the whole model path. A new Workbook is built, formatted and filled on every call, then
// handed to the .xlsx or the .ods writer according to xlsx.
void throughModel(const Data &d, const QString &path, bool xlsx)
{
    Workbook book;
    // Arial 8 as the book's default matches the font that every libxlsxwriter format gets from
    // format().
    book.SetDefaultFont(QStringLiteral("Arial"), 8);
    Worksheet &ws = book.AddSheet(QStringLiteral("Dados"));
    // Each format is registered once, and cells refer to it by the returned index. The header is
    // the only format with size 9, borders and a fill.
    const int header = book.Format(CellFormat().Size(9).Borders().Fill(0xF5A9A9).Align(HAlign::Center));
    const int centre = book.Format(CellFormat().Align(HAlign::Center));
    const int text = book.Format(CellFormat());
    const int decimal = book.Format(CellFormat().NumberFormat(QStringLiteral("###,##0.00")).Align(HAlign::Right));
    const int date = book.Format(CellFormat().NumberFormat(QStringLiteral("dd/mm/yyyy")).Align(HAlign::Center));
    for (int c = 0; c < kCols; ++c) {
        ws.WriteText(0, c, QStringLiteral("Coluna %1").arg(c), header);
        ws.SetColumnWidth(c, 12);
    }
    // Merges A1 and B1 as direct does, so the two outputs hold the same cells.
    ws.Merge(QStringLiteral("A1:B1"));
    for (int r = 0; r < d.rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const size_t i = size_t(r) * kCols + c;
            switch (kindOf(c)) {
            case Text: ws.WriteText(r + 1, c, d.texts[i], text); break;
            case Whole: ws.WriteNumber(r + 1, c, d.numbers[i], centre); break;
            case Decimal: ws.WriteNumber(r + 1, c, d.numbers[i], decimal); break;
            case Date: ws.WriteDate(r + 1, c, TDateTime(d.numbers[i]), date); break;
            }
        }
    if (xlsx)
        WriteXlsx(book, path);
    else
        WriteOds(book, path);
}

// Creates a libxlsxwriter format that already carries Arial 8, so each format in direct only adds
// what differs from it.
lxw_format *format(lxw_workbook *wb)
{
    lxw_format *f = workbook_add_format(wb);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, 8);
    return f;
}

void direct(const Data &d, const QString &path)
{
    // The path goes through QFile::encodeName, so a non-ASCII temporary path reaches the C library
    // in the local file-system encoding.
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Dados");
    lxw_format *header = format(wb);
    format_set_font_size(header, 9);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xF5A9A9);
    format_set_align(header, LXW_ALIGN_CENTER);
    lxw_format *centre = format(wb);
    format_set_align(centre, LXW_ALIGN_CENTER);
    lxw_format *text = format(wb);
    lxw_format *decimal = format(wb);
    format_set_num_format(decimal, "###,##0.00");
    format_set_align(decimal, LXW_ALIGN_RIGHT);
    lxw_format *date = format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    format_set_align(date, LXW_ALIGN_CENTER);
    for (int c = 0; c < kCols; ++c) {
        worksheet_write_string(ws, 0, lxw_col_t(c), QStringLiteral("Coluna %1").arg(c).toUtf8().constData(), header);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, nullptr);
    }
    // worksheet_merge_range writes its own string into the first cell of the range, replacing
    // "Coluna 0" with an empty string. The next line writes the header text back into A1.
    worksheet_merge_range(ws, 0, 0, 0, 1, "", header);
    worksheet_write_string(ws, 0, 0, "Coluna 0", header);
    for (int r = 0; r < d.rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const size_t i = size_t(r) * kCols + c;
            const lxw_row_t row = lxw_row_t(r + 1);
            switch (kindOf(c)) {
            case Text: worksheet_write_string(ws, row, lxw_col_t(c), d.utf8[i].constData(), text); break;
            case Whole: worksheet_write_number(ws, row, lxw_col_t(c), d.numbers[i], centre); break;
            case Decimal: worksheet_write_number(ws, row, lxw_col_t(c), d.numbers[i], decimal); break;
            // The date goes in as the stored serial number, and only the date format makes it show
            // as a date.
            case Date: worksheet_write_number(ws, row, lxw_col_t(c), d.numbers[i], date); break;
            }
        }
    // The file is written out by workbook_close, so the timing includes producing the whole file.
    // A failure ends the run through qFatal.
    if (workbook_close(wb) != LXW_NO_ERROR)
        qFatal("direct write failed");
}

// Runs f once and returns its wall time in milliseconds, e.g. 12,345,678 ns becomes 12.345678 ms.
template <class F>
double timed(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's timings in their order. An even count
// averages the two middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. Callers pass at
// least one value because repetitions is at least 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric or non-positive argument reads as 0 or less and is raised to 1.
    const int rows = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;
    const int repetitions = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 7;
    QTextStream out(stdout);
    // Every output file lives in this directory, which is removed when main returns, after the
    // file sizes have been read.
    QTemporaryDir dir;
    const Data data = generate(rows);
    const QString xlsx = dir.filePath(QStringLiteral("modelo.xlsx"));
    const QString ods = dir.filePath(QStringLiteral("modelo.ods"));
    const QString raw = dir.filePath(QStringLiteral("direto.xlsx"));

    // One warm-up round, then the three paths in turn on every repetition.
    direct(data, raw);
    throughModel(data, xlsx, true);
    throughModel(data, ods, false);
    std::vector<double> tRaw, tXlsx, tOds;
    // Each repetition overwrites the same three files, with the three paths always run in the same
    // order.
    for (int i = 0; i < repetitions; ++i) {
        tRaw.push_back(timed([&] { direct(data, raw); }));
        tXlsx.push_back(timed([&] { throughModel(data, xlsx, true); }));
        tOds.push_back(timed([&] { throughModel(data, ods, false); }));
    }
    // The direct path's minimum and median are the denominators of every ratio printed below.
    const double rawMin = *std::min_element(tRaw.begin(), tRaw.end()), rawMed = median(tRaw);
    auto line = [&](const char *name, const std::vector<double> &t) {
        const double mn = *std::min_element(t.begin(), t.end()), md = median(t);
        // A field width of -22 left-aligns the name. A ratio above 1 means the model path was
        // slower, e.g. 150 ms against 100 ms prints 1.50.
        out << QStringLiteral("  %1 min %2 ms  median %3 ms   ratio to direct: min %4  median %5\n")
                   .arg(QString::fromLatin1(name), -22)
                   .arg(mn, 8, 'f', 1)
                   .arg(md, 8, 'f', 1)
                   .arg(mn / rawMin, 0, 'f', 2)
                   .arg(md / rawMed, 0, 'f', 2);
    };
    out << QStringLiteral("%1 rows x %2 columns, %3 repetitions\n").arg(rows).arg(kCols).arg(repetitions);
    out << QStringLiteral("  %1 min %2 ms  median %3 ms\n")
               .arg(QStringLiteral("libxlsxwriter direct"), -22)
               .arg(rawMin, 8, 'f', 1)
               .arg(rawMed, 8, 'f', 1);
    line("model + .xlsx writer", tXlsx);
    line("model + .ods writer", tOds);
    // Sizes are whole kilobytes from integer division and come from the files of the last
    // repetition.
    out << QStringLiteral("  file sizes: direct %1 KB, .xlsx %2 KB, .ods %3 KB\n")
               .arg(QFileInfo(raw).size() / 1024)
               .arg(QFileInfo(xlsx).size() / 1024)
               .arg(QFileInfo(ods).size() / 1024);
    return 0;
}
