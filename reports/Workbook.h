#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

// The workbook the reports fill and the two writers (XlsxWriter, OdsWriter) render.
// Rows and columns count from 0; texts are what the cell shows, numbers and dates
// are values shown through the cell's number format.

enum class HAlign : quint8 { General, Left, Center, Right };
enum class VAlign : quint8 { Bottom, Top, Center };

// Thin borders, one bit per side.
enum Border : quint8 {
    BorderNone = 0,
    BorderLeft = 1,
    BorderTop = 2,
    BorderRight = 4,
    BorderBottom = 8,
    BorderAll = 15,
};

struct CellFormat
{
    QString fontName;       // empty: the workbook's default font
    double fontSize = 0;    // points; 0: the default font's size
    bool bold = false;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    quint8 borders = BorderNone;
    bool hasFill = false;
    quint32 fill = 0;       // solid background, 0xRRGGBB
    QString numberFormat;   // spreadsheet pattern ("#,##0.00", "dd/mm/yyyy"); empty: general

    CellFormat &Font(const QString &name) { fontName = name; return *this; }
    CellFormat &Size(double points) { fontSize = points; return *this; }
    CellFormat &Bold(bool on = true) { bold = on; return *this; }
    CellFormat &Align(HAlign h) { hAlign = h; return *this; }
    CellFormat &Align(VAlign v) { vAlign = v; return *this; }
    CellFormat &Wrap(bool on = true) { wrap = on; return *this; }
    CellFormat &Borders(quint8 sides = BorderAll) { borders = sides; return *this; }
    CellFormat &Fill(quint32 rgb) { hasFill = true; fill = rgb & 0xFFFFFF; return *this; }
    CellFormat &NumberFormat(const QString &pattern) { numberFormat = pattern; return *this; }

    bool operator==(const CellFormat &) const = default;
};
size_t qHash(const CellFormat &format, size_t seed = 0);

// A number format broken into what both file formats need. Patterns are the
// spreadsheet kind: a number ("0", "0.00", "#,##0.00", "##0.00", optional "%") or a
// date and time made of d dd m mm yy yyyy h hh mm ss with literal separators.
struct NumberPattern
{
    struct Token {
        enum Kind : quint8 { Text, Day, Month, Year, Hours, Minutes, Seconds } kind;
        bool longForm; // two digits (four for the year)
        QString text;  // Text parts only
    };
    bool isDate = false;
    // Numbers
    bool grouping = false;
    int decimals = 0;
    int minIntegerDigits = 1;
    bool percent = false;
    QString prefix, suffix;
    // Dates and times
    QList<Token> tokens;

    // Raises when the pattern is not of the kinds above.
    static NumberPattern Parse(const QString &pattern);
};

struct CellRange
{
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    bool Contains(int row, int col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool Overlaps(const CellRange &o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol && o.firstCol <= lastCol;
    }
    // "A1:P1" (a single cell "B3" is a range of one cell); raises on bad text.
    static CellRange Parse(const QString &text);
    QString ToString() const;
    bool operator==(const CellRange &) const = default;
};

// A colour (0xRRGGBB) lightened by a tint: its lightness L on the 0 to 255 scale
// becomes L * (1 - tint) + 255 * tint, hue and saturation kept.
quint32 TintColor(quint32 rgb, double tint);

// "A" for 0, "Z" for 25, "AA" for 26.
QString ColumnName(int col);

struct Cell
{
    enum Kind : quint8 { Blank, Text, Number, Date };
    Kind kind = Blank;
    quint16 format = 0; // index into the workbook's formats; 0 = plain
    double number = 0;  // Number, and Date as days since 1899-12-30
    QString text;       // Text
};

class Workbook;
class Worksheet;

// Where a workbook's rows go as they are finished: a file being written (XlsxWriter,
// OdsWriter). Rows of one sheet come in order, every row from the first, sheets
// interleaved freely; the sheet's widths, heights and merges are read from it.
class WorkbookSink
{
public:
    virtual ~WorkbookSink() = default;
    virtual void SheetAdded(const Worksheet &sheet) = 0;
    virtual void Row(const Worksheet &sheet, int row, const std::vector<Cell> &cells) = 0;
    // Every row given: completes the file under its temporary name, checks it and
    // gives it the name `path` (in the folder it was opened in).
    virtual void Finish(const QString &path) = 0;
};

class Worksheet
{
public:
    // Limits both file formats accept.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxCols = 16384;
    static constexpr int MaxTextLength = 32767;

    const QString &Name() const { return m_name; }

    // An empty text leaves a blank cell with the format. Line breaks become "\n" and a
    // tab a blank; other control characters, which neither file format can hold, are dropped.
    void WriteText(int row, int col, const QString &text, int format = 0);
    void WriteNumber(int row, int col, double value, int format = 0);
    // A date without a number format in its cell format is shown as "dd/mm/yyyy".
    void WriteDate(int row, int col, TDateTime value, int format = 0);
    void WriteBlank(int row, int col, int format);
    // Gives an existing cell (or a new blank one) another format, keeping its value.
    void SetFormat(int row, int col, int format);
    void SetFormat(int row, int firstCol, int lastCol, int format);

    // Raises when the range overlaps one already merged; a single cell is left alone.
    void Merge(int firstRow, int firstCol, int lastRow, int lastCol);
    void Merge(const QString &range);

    void SetColumnWidth(int col, double characters);
    void SetRowHeight(int row, double points);
    static double MillimetresToPoints(double mm) { return mm * 72.0 / 25.4; }

    // Rows before `row` are final: when the workbook is being written (Workbook::Open)
    // they go to the file and leave memory; writing to them afterwards raises.
    void Flush(int row);
    // The first row still held.
    int FirstHeldRow() const { return m_firstRow; }

    // Read side (writers, tests).
    int Index() const { return m_index; }
    int RowCount() const { return m_firstRow + int(m_rows.size()); }
    int ColumnCount() const { return m_colCount; }
    // A row still held (from FirstHeldRow on).
    const std::vector<Cell> &Row(int row) const { return m_rows[size_t(row - m_firstRow)]; }
    // The rows a file holds: the cells, and the merges and heights beyond them.
    int Extent() const;
    const Cell *CellAt(int row, int col) const;
    const QList<CellRange> &Merges() const { return m_merges; }
    const QHash<int, double> &ColumnWidths() const { return m_colWidths; }
    const QHash<int, double> &RowHeights() const { return m_rowHeights; }
    const Workbook &Book() const { return *m_book; }

private:
    friend class Workbook;
    Worksheet(Workbook *book, const QString &name, int index) : m_book(book), m_name(name), m_index(index) {}
    Cell &cell(int row, int col);
    int checkedFormat(int format) const;

    Workbook *m_book;
    QString m_name;
    int m_index;
    int m_firstRow = 0; // rows before it went to the file
    std::deque<std::vector<Cell>> m_rows;
    int m_colCount = 0;
    QList<CellRange> m_merges;
    QHash<int, double> m_colWidths;
    QHash<int, double> m_rowHeights;
};

class Workbook
{
public:
    // Starts, like the spreadsheet programs, with Arial 10 as the default font.
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    void SetDefaultFont(const QString &name, double size);
    const QString &DefaultFontName() const { return m_fontName; }
    double DefaultFontSize() const { return m_fontSize; }

    // Raises on a name the file formats refuse (empty, longer than 31 characters,
    // any of []:*?/\ or a name already used, ignoring case).
    Worksheet &AddSheet(const QString &name);
    int SheetCount() const { return int(m_sheets.size()); }
    const Worksheet &Sheet(int index) const { return *m_sheets[size_t(index)]; }
    Worksheet &Sheet(int index) { return *m_sheets[size_t(index)]; }

    // The id of a format, the same id for equal formats; 0 is the plain format.
    // Raises on a number format the writers cannot render.
    int Format(const CellFormat &format);
    int FormatCount() const { return int(m_formats.size()); }
    const CellFormat &FormatAt(int id) const { return m_formats[id]; }
    // The format with the workbook's default font filled in.
    CellFormat Resolved(int id) const;

    // Starts writing the workbook as .xlsx (tipoArquivo 1) or .ods (any other value)
    // under a temporary name in the folder of `path`: from now on the rows a sheet
    // flushes go to the file and leave memory. Raises when the folder cannot be written.
    void Open(const QString &path, int tipoArquivo);
    bool IsOpen() const { return m_sink != nullptr; }
    // Flushes every sheet, completes and checks the file and gives it the name
    // `path` (empty: the one given to Open), replacing a file of that name. On any
    // failure, or when the workbook is freed without Close, nothing is left under it.
    void Close(const QString &path = QString());

private:
    friend class Worksheet;
    int dateFormatOf(int format);
    void emitRow(const Worksheet &sheet, int row, const std::vector<Cell> &cells);

    QString m_fontName;
    double m_fontSize;
    std::vector<std::unique_ptr<Worksheet>> m_sheets; // stable addresses for the references handed out
    QList<CellFormat> m_formats;
    QHash<CellFormat, int> m_formatIds;
    std::unique_ptr<WorkbookSink> m_sink;
    QString m_path;
};

// Writes a workbook held whole (never opened) as .xlsx (tipoArquivo 1) or .ods (any
// other value), replacing the file; on failure nothing is left at the path and an
// Exception says why.
void WriteWorkbook(const Workbook &book, const QString &path, int tipoArquivo);

// The file writers behind Open and WriteWorkbook.
std::unique_ptr<WorkbookSink> NewXlsxSink(const Workbook &book, const QString &path);
std::unique_ptr<WorkbookSink> NewOdsSink(const Workbook &book, const QString &path);
