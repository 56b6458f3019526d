/*
 * Holds a spreadsheet in memory and streams it to a WorkbookSink. Workbook::Format turns each
 * CellFormat into a small id, reusing the id of an equal format, and cells keep only that id. A
 * Worksheet keeps its rows in a deque starting at m_firstRow. Once Workbook::Open has attached a
 * sink, Flush sends the leading rows to it and drops them, and Close sends every row still held
 * before calling Finish. WriteWorkbook writes a book that was never opened in one pass. Number
 * patterns are parsed here only to check that the writers can render them.
 */
#include "reports/Workbook.h"

#include "platform/Exceptions.h"

#include <QColor>
#include <QHashFunctions>

#include <algorithm>
#include <cmath>

// Every field that operator== compares is hashed, so equal formats always share a hash and
// therefore an id; the enums go in as quint8.
size_t qHash(const CellFormat &f, size_t seed)
{
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, quint8(f.hAlign), quint8(f.vAlign), f.wrap,
                      f.borders, f.hasFill, f.fill, f.numberFormat);
}

// ---------------------------------------------------------------------------
// Number patterns

namespace {

// Every rejected pattern ends here, and the message quotes the whole pattern.
[[noreturn]] void unsupportedPattern(const QString &pattern)
{
    Raise(QStringLiteral("Formato de número não suportado na planilha: \"%1\".").arg(pattern));
}

// Reads a literal at i (quoted text, an escaped character or a plain one) into out.
void readLiteral(const QString &p, qsizetype &i, QString &out)
{
    // Precondition: i < p.size(). A quoted run such as "kg" adds kg and moves i past the closing
    // quote; an unclosed quote or a trailing backslash raises.
    const QChar c = p[i];
    if (c == u'"') {
        const qsizetype end = p.indexOf(u'"', i + 1);
        if (end < 0)
            unsupportedPattern(p);
        out += p.mid(i + 1, end - i - 1);
        i = end + 1;
    } else if (c == u'\\') {
        if (i + 1 >= p.size())
            unsupportedPattern(p);
        out += p[i + 1];
        i += 2;
    } else {
        out += c;
        ++i;
    }
}

bool isDateLetter(QChar c)
{
    // Case-insensitive; 'm' is both month and minutes, and Parse later decides which.
    const QChar l = c.toLower();
    return l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's';
}

} // namespace

NumberPattern NumberPattern::Parse(const QString &p)
{
    NumberPattern result;
    // Rejects sections, text placeholders, brackets, fill and spacing characters anywhere in the
    // pattern.
    for (QChar c : p)
        if (c == u';' || c == u'@' || c == u'[' || c == u'*' || c == u'_')
            unsupportedPattern(p);

    bool hasDateLetter = false;
    // A first pass decides between a date and a number. Quoted and escaped text is skipped, so a
    // literal "d" does not make the pattern a date.
    for (qsizetype i = 0; i < p.size();) {
        if (p[i] == u'"' || p[i] == u'\\') {
            QString skipped;
            readLiteral(p, i, skipped);
            continue;
        }
        hasDateLetter = hasDateLetter || isDateLetter(p[i]);
        ++i;
    }

    if (!hasDateLetter) {
        qsizetype i = 0;
        // Everything before the first 0, #, comma or point becomes the prefix; a '%' there also
        // sets percent.
        while (i < p.size() && !QStringLiteral("0#,.").contains(p[i])) {
            if (p[i] == u'%')
                result.percent = true;
            readLiteral(p, i, result.prefix);
        }
        bool inDecimals = false;
        bool any = false;
        int integerZeros = 0;
        // One run of placeholders only. "#,##0.00" gives grouping, one integer zero and 2
        // decimals; "##0" gives 1 minimum integer digit and "#" gives 0.
        for (; i < p.size() && QStringLiteral("0#,.").contains(p[i]); ++i) {
            const QChar c = p[i];
            any = any || c == u'0' || c == u'#';
            if (c == u'.') {
                // A second point, or a comma after the point, cannot be rendered and raises.
                if (inDecimals)
                    unsupportedPattern(p);
                inDecimals = true;
            } else if (c == u',') {
                if (inDecimals)
                    unsupportedPattern(p);
                result.grouping = true;
            } else if (inDecimals) {
                ++result.decimals;
            } else if (c == u'0') {
                ++integerZeros;
            }
        }
        // A run made only of separators, such as ",", has no digit placeholder.
        if (!any)
            unsupportedPattern(p);
        // This always replaces the default of 1, so "#.00" shows no leading zero.
        result.minIntegerDigits = integerZeros;
        while (i < p.size()) {
            // A placeholder after the suffix has started would be a second number run.
            if (QStringLiteral("0#,.").contains(p[i]))
                unsupportedPattern(p);
            if (p[i] == u'%')
                result.percent = true;
            readLiteral(p, i, result.suffix);
        }
        return result;
    }

    result.isDate = true;
    for (qsizetype i = 0; i < p.size();) {
        // Anything that is not a date letter is a literal, and an unquoted letter or digit raises.
        // Literals that follow each other merge into one Text token, so "dd/mm/yyyy" becomes Day,
        // "/", Month, "/", Year.
        if (!isDateLetter(p[i]) || p[i] == u'"' || p[i] == u'\\') {
            if (p[i].isLetterOrNumber())
                unsupportedPattern(p);
            QString text;
            readLiteral(p, i, text);
            if (!result.tokens.isEmpty() && result.tokens.last().kind == Token::Text)
                result.tokens.last().text += text;
            else
                result.tokens.append({Token::Text, false, text});
            continue;
        }
        const QChar letter = p[i].toLower();
        // Counts the run of the same letter, ignoring case: "dD" is one day field with n = 2.
        qsizetype n = 1;
        while (i + n < p.size() && p[i + n].toLower() == letter)
            ++n;
        i += n;
        // longForm means two digits; the year overrides it so only "yyyy" is long and "yy" is
        // short.
        Token token{Token::Text, n >= 2, QString()};
        switch (letter.unicode()) {
        case 'd':
            if (n > 2)
                unsupportedPattern(p);
            token.kind = Token::Day;
            break;
        case 'y':
            if (n != 2 && n != 4)
                unsupportedPattern(p);
            token.kind = Token::Year;
            token.longForm = n == 4;
            break;
        case 'h':
            if (n > 2)
                unsupportedPattern(p);
            token.kind = Token::Hours;
            break;
        case 's':
            if (n > 2)
                unsupportedPattern(p);
            token.kind = Token::Seconds;
            break;
        default: // 'm': minutes right after the hours, otherwise the month
            if (n > 2)
                unsupportedPattern(p);
            token.kind = Token::Month;
            // Looks back past literals to the previous field: only when that field is Hours does
            // 'm' mean minutes, so "hh:mm" gives Hours, ":", Minutes.
            for (qsizetype k = result.tokens.size() - 1; k >= 0; --k) {
                if (result.tokens[k].kind == Token::Text)
                    continue;
                if (result.tokens[k].kind == Token::Hours)
                    token.kind = Token::Minutes;
                break;
            }
            break;
        }
        result.tokens.append(token);
    }
    // "mm:ss" without hours: the minutes come before the seconds.
    for (qsizetype k = 0; k < result.tokens.size(); ++k) {
        if (result.tokens[k].kind != Token::Month)
            continue;
        for (qsizetype j = k + 1; j < result.tokens.size(); ++j) {
            if (result.tokens[j].kind == Token::Text)
                continue;
            // Only the next field counts, so "dd/mm" keeps its month while "mm:ss" becomes
            // Minutes, ":", Seconds.
            if (result.tokens[j].kind == Token::Seconds)
                result.tokens[k].kind = Token::Minutes;
            break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Ranges

quint32 TintColor(quint32 rgb, double tint)
{
    // No lightening: the colour comes back as given, with the top byte cleared.
    if (tint <= 0)
        return rgb & 0xFFFFFF;
    const QColor color = QColor::fromRgb(QRgb(rgb)).toHsl();
    // The new lightness is rounded on the 0 to 255 scale and capped: black (L 0) with tint 0.5
    // gives 127.5, which rounds to 128, a mid grey.
    const double lightness = std::min(255.0, double(std::lround(color.lightnessF() * 255 * (1 - tint) + 255 * tint)));
    const QColor tinted = QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), float(lightness / 255));
    // The alpha byte that QColor adds is dropped.
    return quint32(tinted.rgb()) & 0xFFFFFF;
}

QString ColumnName(int col)
{
    QString name;
    // Letters in base 26 with no zero digit. Column 27 gives n = 28, whose last letter is 'B'; the
    // quotient 1 adds 'A', giving "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

namespace {

// "B12" -> row 11, column 1.
bool parseCellRef(QStringView ref, int &row, int &col)
{
    qsizetype i = 0;
    qint64 c = 0;
    // Only ASCII letters count, in either case; the loop stops as soon as the value passes
    // MaxCols, so a long run of letters cannot overflow.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > Worksheet::MaxCols)
            return false;
        ++i;
    }
    // A reference needs at least one letter and something after the letters.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    // The digit check rejects a sign or blank that toLongLong would accept, such as "B+3"; rows
    // must lie between 1 and MaxRows.
    if (!ok || r < 1 || r > Worksheet::MaxRows || !ref[i].isDigit())
        return false;
    row = int(r - 1);
    col = int(c - 1);
    return true;
}

} // namespace

CellRange CellRange::Parse(const QString &text)
{
    CellRange r;
    const qsizetype colon = text.indexOf(u':');
    const QStringView whole(text);
    // With a colon, both halves must parse, so "A1:" raises.
    const bool ok = colon < 0
        ? parseCellRef(whole, r.firstRow, r.firstCol)
        : parseCellRef(whole.left(colon), r.firstRow, r.firstCol)
              && parseCellRef(whole.mid(colon + 1), r.lastRow, r.lastCol);
    if (!ok)
        Raise(QStringLiteral("Intervalo de células inválido: \"%1\".").arg(text));
    if (colon < 0) {
        r.lastRow = r.firstRow;
        r.lastCol = r.firstCol;
    }
    // Reversed corners are put in order: "C3:A1" becomes A1:C3.
    if (r.lastRow < r.firstRow)
        std::swap(r.firstRow, r.lastRow);
    if (r.lastCol < r.firstCol)
        std::swap(r.firstCol, r.lastCol);
    return r;
}

QString CellRange::ToString() const
{
    // Always two corners, even for a single cell: "B3:B3".
    return ColumnName(firstCol) + QString::number(firstRow + 1) + u':' + ColumnName(lastCol)
           + QString::number(lastRow + 1);
}

// ---------------------------------------------------------------------------
// Worksheet

namespace {

void checkCell(const Worksheet &sheet, int row, int col)
{
    // The limits are checked 0-based, and the message shows the row and column 1-based.
    if (row < 0 || row >= Worksheet::MaxRows || col < 0 || col >= Worksheet::MaxCols)
        Raise(QStringLiteral("Célula fora dos limites da planilha \"%1\": linha %2, coluna %3.")
                  .arg(sheet.Name(), QString::number(row + 1), QString::number(col + 1)));
}

// Line breaks as "\n", a tab as a blank (spreadsheet programs drop it from .ods cells),
// the other control characters dropped: XML cannot hold them.
QString cellText(const QString &text)
{
    // Fast path: text with no control character other than "\n" comes back unchanged.
    bool clean = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\n') {
            clean = false;
            break;
        }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone "\r" and a "\r\n" pair each become one "\n": "a\r\nb" gives "a\nb".
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\t') {
            out += u' ';
        } else if (c.unicode() >= 0x20 || c == u'\n') {
            out += c;
        }
    }
    return out;
}

} // namespace

Cell &Worksheet::cell(int row, int col)
{
    checkCell(*this, row, col);
    // Rows before m_firstRow have already gone to the file and cannot be changed.
    if (row < m_firstRow)
        Raise(QStringLiteral("A linha %1 da planilha \"%2\" já foi gravada.").arg(QString::number(row + 1), m_name));
    // The index is relative to the first held row. The deque and the row's vector grow with blank
    // cells up to the target, and m_colCount records the widest column ever written.
    const size_t held = size_t(row - m_firstRow);
    if (held >= m_rows.size())
        m_rows.resize(held + 1);
    std::vector<Cell> &cells = m_rows[held];
    if (size_t(col) >= cells.size())
        cells.resize(size_t(col) + 1);
    m_colCount = std::max(m_colCount, col + 1);
    return cells[size_t(col)];
}

int Worksheet::checkedFormat(int format) const
{
    // Only ids returned by this workbook's Format are valid.
    if (format < 0 || format >= m_book->FormatCount())
        Raise(QStringLiteral("Formato de célula inexistente: %1.").arg(format));
    return format;
}

const Cell *Worksheet::CellAt(int row, int col) const
{
    // Flushed rows, rows not yet written and columns past a row's end all give null.
    if (row < m_firstRow || row >= RowCount() || col < 0)
        return nullptr;
    const std::vector<Cell> &cells = Row(row);
    return size_t(col) < cells.size() ? &cells[size_t(col)] : nullptr;
}

void Worksheet::WriteText(int row, int col, const QString &text, int format)
{
    checkedFormat(format);
    QString value = cellText(text);
    // The length is checked after cleaning, so dropped characters do not count toward the limit.
    if (value.size() > MaxTextLength)
        Raise(QStringLiteral("Texto longo demais para uma célula da planilha \"%1\" (%2%3): "
                             "o limite é de 32.767 caracteres.")
                  .arg(m_name, ColumnName(col), QString::number(row + 1)));
    Cell &c = cell(row, col);
    c.format = quint16(format);
    // Zeroed so a cell that held a number does not keep the old value.
    c.number = 0;
    if (value.isEmpty()) {
        c.kind = Cell::Blank;
        c.text.clear();
    } else {
        c.kind = Cell::Text;
        c.text = std::move(value);
    }
}

void Worksheet::WriteNumber(int row, int col, double value, int format)
{
    checkedFormat(format);
    if (!std::isfinite(value))
        Raise(QStringLiteral("Valor numérico inválido na planilha \"%1\" (%2%3).")
                  .arg(m_name, ColumnName(col), QString::number(row + 1)));
    Cell &c = cell(row, col);
    c.kind = Cell::Number;
    c.format = quint16(format);
    c.number = value;
    c.text.clear();
}

void Worksheet::WriteDate(int row, int col, TDateTime value, int format)
{
    // A format without its own pattern is swapped for its "dd/mm/yyyy" twin. The value is a serial
    // day count, and a negative one raises.
    const int dateFormat = m_book->dateFormatOf(checkedFormat(format));
    if (!std::isfinite(value.Value) || value.Value < 0)
        Raise(QStringLiteral("Data inválida na planilha \"%1\" (%2%3).")
                  .arg(m_name, ColumnName(col), QString::number(row + 1)));
    Cell &c = cell(row, col);
    c.kind = Cell::Date;
    c.format = quint16(dateFormat);
    c.number = value.Value;
    c.text.clear();
}

void Worksheet::WriteBlank(int row, int col, int format)
{
    checkedFormat(format);
    Cell &c = cell(row, col);
    // Replacing the whole cell clears any value it had.
    c = Cell();
    c.format = quint16(format);
}

void Worksheet::SetFormat(int row, int col, int format)
{
    checkedFormat(format);
    Cell &c = cell(row, col);
    // A date cell keeps showing a date: the new format gets the "dd/mm/yyyy" pattern when it has
    // none.
    c.format = quint16(c.kind == Cell::Date ? m_book->dateFormatOf(format) : format);
}

void Worksheet::SetFormat(int row, int firstCol, int lastCol, int format)
{
    // Both ends are inclusive; firstCol greater than lastCol changes nothing.
    for (int col = firstCol; col <= lastCol; ++col)
        SetFormat(row, col, format);
}

void Worksheet::Merge(int firstRow, int firstCol, int lastRow, int lastCol)
{
    checkCell(*this, firstRow, firstCol);
    checkCell(*this, lastRow, lastCol);
    // The corners are put in order, so merges given in either direction compare alike.
    CellRange range{std::min(firstRow, lastRow), std::min(firstCol, lastCol), std::max(firstRow, lastRow),
                    std::max(firstCol, lastCol)};
    if (range.firstRow == range.lastRow && range.firstCol == range.lastCol)
        return;
    // Each new range is checked against every earlier one.
    for (const CellRange &other : std::as_const(m_merges))
        if (other.Overlaps(range))
            Raise(QStringLiteral("As áreas mescladas %1 e %2 da planilha \"%3\" se sobrepõem.")
                      .arg(other.ToString(), range.ToString(), m_name));
    m_merges.append(range);
}

void Worksheet::Merge(const QString &range)
{
    const CellRange r = CellRange::Parse(range);
    Merge(r.firstRow, r.firstCol, r.lastRow, r.lastCol);
}

void Worksheet::Flush(int row)
{
    // Without a sink this does nothing and the rows stay in memory, which is what WriteWorkbook
    // needs.
    if (!m_book->IsOpen())
        return;
    // Capped at RowCount. Rows go out in order from the front and leave the deque, and cell() then
    // refuses writes to them.
    row = std::min(row, RowCount());
    while (m_firstRow < row) {
        m_book->emitRow(*this, m_firstRow, m_rows.front());
        m_rows.pop_front();
        ++m_firstRow;
    }
}

int Worksheet::Extent() const
{
    // Merges and row heights below the last written row make the file hold empty rows for them.
    int rows = RowCount();
    for (const CellRange &r : m_merges)
        rows = std::max(rows, r.lastRow + 1);
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it)
        rows = std::max(rows, it.key() + 1);
    return rows;
}

void Worksheet::SetColumnWidth(int col, double characters)
{
    checkCell(*this, 0, col);
    // The comparison is negated so that NaN is rejected as well.
    if (!(characters >= 0 && characters <= 255))
        Raise(QStringLiteral("Largura de coluna inválida: %1.").arg(characters));
    m_colWidths.insert(col, characters);
}

void Worksheet::SetRowHeight(int row, double points)
{
    // Column 0 is passed only so checkCell tests the row.
    checkCell(*this, row, 0);
    if (row < m_firstRow)
        Raise(QStringLiteral("A linha %1 da planilha \"%2\" já foi gravada.").arg(QString::number(row + 1), m_name));
    if (!(points >= 0 && points <= 409))
        Raise(QStringLiteral("Altura de linha inválida: %1.").arg(points));
    m_rowHeights.insert(row, points);
}

// ---------------------------------------------------------------------------
// Workbook

Workbook::Workbook() : m_fontName(QStringLiteral("Arial")), m_fontSize(10)
{
    // Id 0 is the default CellFormat, which makes the format parameters' default of 0 mean plain.
    m_formats.append(CellFormat());
    m_formatIds.insert(CellFormat(), 0);
}

Workbook::~Workbook() = default;

void Workbook::SetDefaultFont(const QString &name, double size)
{
    if (name.trimmed().isEmpty() || !(size >= 1 && size <= 409))
        Raise(QStringLiteral("Fonte padrão inválida: \"%1\" %2.").arg(name, QString::number(size)));
    m_fontName = name;
    m_fontSize = size;
}

Worksheet &Workbook::AddSheet(const QString &name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // A leading or trailing apostrophe, or any control character, is refused along with the listed
    // characters.
    bool bad = name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\'');
    for (QChar c : name)
        bad = bad || forbidden.contains(c) || c.unicode() < 0x20;
    if (bad)
        Raise(QStringLiteral("Nome de aba inválido: \"%1\".").arg(name));
    for (const auto &sheet : m_sheets)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            Raise(QStringLiteral("Já existe uma aba chamada \"%1\".").arg(name));
    // The index is the sheet's position, and the heap allocation keeps returned references valid
    // as m_sheets grows.
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(this, name, int(m_sheets.size()))));
    // When the book is already open, the sink learns of the sheet at once.
    if (m_sink)
        m_sink->SheetAdded(*m_sheets.back());
    return *m_sheets.back();
}

int Workbook::Format(const CellFormat &format)
{
    // An equal format returns its id before any check, so each distinct format is validated once.
    const auto found = m_formatIds.constFind(format);
    if (found != m_formatIds.constEnd())
        return found.value();
    // Parse is called only to raise on an unsupported pattern; its result is not kept.
    if (!format.numberFormat.isEmpty())
        NumberPattern::Parse(format.numberFormat);
    if (format.fontSize < 0 || format.fontSize > 409)
        Raise(QStringLiteral("Tamanho de fonte inválido: %1.").arg(format.fontSize));
    // Cell::format is a quint16, so the count of formats is capped at 65535.
    if (m_formats.size() >= 65535)
        Raise(QStringLiteral("Formatos demais na planilha."));
    const int id = int(m_formats.size());
    m_formats.append(format);
    m_formatIds.insert(format, id);
    return id;
}

int Workbook::dateFormatOf(int format)
{
    // A format that has its own pattern is used as is; otherwise its copy with "dd/mm/yyyy" is
    // returned, and Format reuses its id.
    if (!m_formats[format].numberFormat.isEmpty())
        return format;
    CellFormat dated = m_formats[format];
    dated.numberFormat = QStringLiteral("dd/mm/yyyy");
    return Format(dated);
}

CellFormat Workbook::Resolved(int id) const
{
    CellFormat f = m_formats[id];
    // An empty font name and a size of 0 or less both mean the workbook's defaults.
    if (f.fontName.isEmpty())
        f.fontName = m_fontName;
    if (f.fontSize <= 0)
        f.fontSize = m_fontSize;
    return f;
}

namespace {

std::unique_ptr<WorkbookSink> newSink(const Workbook &book, const QString &path, int tipoArquivo)
{
    return tipoArquivo == 1 ? NewXlsxSink(book, path) : NewOdsSink(book, path);
}

} // namespace

void Workbook::Open(const QString &path, int tipoArquivo)
{
    // Only one sink at a time.
    if (m_sink)
        Raise(QStringLiteral("A planilha já está sendo gravada."));
    m_sink = newSink(*this, path, tipoArquivo);
    m_path = path;
    // Sheets added before Open are announced to the sink in order.
    for (const auto &sheet : m_sheets)
        m_sink->SheetAdded(*sheet);
}

void Workbook::emitRow(const Worksheet &sheet, int row, const std::vector<Cell> &cells)
{
    m_sink->Row(sheet, row, cells);
}

void Workbook::Close(const QString &path)
{
    if (!m_sink)
        Raise(QStringLiteral("A planilha não está sendo gravada."));
    // Freed on the way out, also on failure: that removes the temporary file.
    const std::unique_ptr<WorkbookSink> sink = std::move(m_sink);
    // Stands in for rows between RowCount and Extent, which hold no cells.
    static const std::vector<Cell> noCells;
    for (const auto &sheet : m_sheets) {
        const int extent = sheet->Extent();
        // Sends every row still held, then the empty rows that merges and heights require.
        for (int row = sheet->m_firstRow; row < extent; ++row)
            sink->Row(*sheet, row, row < sheet->RowCount() ? sheet->Row(row) : noCells);
        sheet->m_rows.clear();
        // Moving past the extent makes later writes to these rows raise.
        sheet->m_firstRow = std::max(sheet->m_firstRow, extent);
    }
    // Checked after the loop; the sink is freed on the way out either way.
    if (m_sheets.empty())
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a planilha não tem abas.")
                  .arg(path.isEmpty() ? m_path : path));
    // An empty path means the one given to Open.
    sink->Finish(path.isEmpty() ? m_path : path);
}

void WriteWorkbook(const Workbook &book, const QString &path, int tipoArquivo)
{
    if (book.SheetCount() == 0)
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a planilha não tem abas.").arg(path));
    // An opened book has already sent rows to its own sink and may no longer hold them.
    if (book.IsOpen())
        Raise(QStringLiteral("A planilha já está sendo gravada."));
    const std::unique_ptr<WorkbookSink> sink = newSink(book, path, tipoArquivo);
    static const std::vector<Cell> noCells;
    for (int i = 0; i < book.SheetCount(); ++i)
        sink->SheetAdded(book.Sheet(i));
    for (int i = 0; i < book.SheetCount(); ++i) {
        const Worksheet &sheet = book.Sheet(i);
        const int extent = sheet.Extent();
        // A book never opened has flushed nothing, so this starts at row 0.
        for (int row = sheet.FirstHeldRow(); row < extent; ++row)
            sink->Row(sheet, row, row < sheet.RowCount() ? sheet.Row(row) : noCells);
    }
    sink->Finish(path);
}
