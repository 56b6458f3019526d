#include "reports/OdsWriter.h"

#include "platform/Exceptions.h"
#include "reports/TargetFile.h"
#include "reports/Workbook.h"

#include <QDate>
#include <QFile>
#include <QSet>

#include <zip.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

int ColumnWidthPixels(double characters)
{
    if (characters < 1)
        return int(std::lround(characters * 12));
    return int(std::lround(characters * 7)) + 5;
}

namespace {

#define NAMESPACES                                                                                  \
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""                            \
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""                              \
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""                                \
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""                              \
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""                     \
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""                         \
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""

constexpr double kDefaultColumnChars = 8.43;

void appendEscaped(QByteArray &out, const QByteArray &utf8)
{
    for (const char ch : utf8) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default: out += ch;
        }
    }
}

void appendEscaped(QByteArray &out, const QString &text) { appendEscaped(out, text.toUtf8()); }

void appendNumber(QByteArray &out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void appendInt(QByteArray &out, long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// A cell's text as paragraphs: one <text:p> per line; the spaces that XML would fold
// (runs, and any at the start or end of a line) as their own elements.
void appendParagraphs(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const char *s = utf8.constData();
    const qsizetype n = utf8.size();
    qsizetype lineStart = 0;
    while (lineStart <= n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && s[lineEnd] != '\n')
            ++lineEnd;
        out += "<text:p>";
        for (qsizetype i = lineStart; i < lineEnd;) {
            const char ch = s[i];
            if (ch == ' ') {
                qsizetype run = 1;
                while (i + run < lineEnd && s[i + run] == ' ')
                    ++run;
                long long spaces = run;
                if (i != lineStart && i + run != lineEnd) {
                    out += ' ';
                    --spaces;
                }
                if (spaces == 1) {
                    out += "<text:s/>";
                } else if (spaces > 1) {
                    out += "<text:s text:c=\"";
                    appendInt(out, spaces);
                    out += "\"/>";
                }
                i += run;
                continue;
            }
            switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t': out += "<text:tab/>"; break;
            default: out += ch;
            }
            ++i;
        }
        out += "</text:p>";
        lineStart = lineEnd + 1;
    }
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

struct Moment
{
    QDate date;
    int hour = 0, minute = 0, second = 0;
};

Moment moment(double serial)
{
    double days = std::floor(serial);
    long long seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    Moment m;
    m.date = QDate(1899, 12, 30).addDays(qint64(days));
    m.hour = int(seconds / 3600);
    m.minute = int(seconds / 60 % 60);
    m.second = int(seconds % 60);
    return m;
}

QString displayDate(double serial, const NumberPattern &pattern)
{
    const Moment m = moment(serial);
    QString out;
    for (const NumberPattern::Token &token : pattern.tokens) {
        switch (token.kind) {
        case NumberPattern::Token::Text: out += token.text; break;
        case NumberPattern::Token::Day: out += token.longForm ? twoDigits(m.date.day()) : QString::number(m.date.day()); break;
        case NumberPattern::Token::Month:
            out += token.longForm ? twoDigits(m.date.month()) : QString::number(m.date.month());
            break;
        case NumberPattern::Token::Year:
            out += token.longForm ? QString::number(m.date.year()) : twoDigits(m.date.year() % 100);
            break;
        case NumberPattern::Token::Hours: out += token.longForm ? twoDigits(m.hour) : QString::number(m.hour); break;
        case NumberPattern::Token::Minutes: out += token.longForm ? twoDigits(m.minute) : QString::number(m.minute); break;
        case NumberPattern::Token::Seconds: out += token.longForm ? twoDigits(m.second) : QString::number(m.second); break;
        }
    }
    return out;
}

// The text a reader shows before it recalculates; the value is what counts.
QString displayNumber(double value, const NumberPattern *pattern)
{
    if (!pattern) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return QString::fromLatin1(buffer, result.ptr - buffer).replace(u'.', u',');
    }
    const double shown = pattern->percent ? value * 100 : value;
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, pattern->decimals);
    QString digits = QString::fromLatin1(buffer, result.ptr - buffer);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype dot = digits.indexOf(u'.');
    QString integer = dot < 0 ? digits : digits.left(dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    if (integer == QStringLiteral("0") && pattern->minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < pattern->minIntegerDigits)
        integer.prepend(u'0');
    if (pattern->grouping)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    QString out = (negative ? QStringLiteral("-") : QString()) + pattern->prefix + integer;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out + pattern->suffix;
}

QString lengthCm(double cm) { return QString::number(cm, 'f', 4) + QStringLiteral("cm"); }

class OdsBuilder
{
public:
    explicit OdsBuilder(const Workbook &book) : m_book(book)
    {
        m_patterns.resize(size_t(book.FormatCount()));
        for (int id = 1; id < book.FormatCount(); ++id) {
            const CellFormat f = book.Resolved(id);
            if (!f.numberFormat.isEmpty())
                m_patterns[size_t(id)] = NumberPattern::Parse(f.numberFormat);
            m_fonts.insert(f.fontName);
        }
        m_fonts.insert(book.DefaultFontName());
    }

    QByteArray Content()
    {
        QByteArray out;
        out.reserve(1 << 20);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document-content" NAMESPACES " office:version=\"1.2\">";
        fontDecls(out);
        out += "<office:automatic-styles>";
        tableStyles(out);
        dataStyles(out);
        cellStyles(out);
        out += "</office:automatic-styles><office:body><office:spreadsheet>";
        for (int i = 0; i < m_book.SheetCount(); ++i)
            table(out, m_book.Sheet(i));
        out += "</office:spreadsheet></office:body></office:document-content>";
        return out;
    }

    QByteArray Styles()
    {
        QByteArray out;
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document-styles" NAMESPACES " office:version=\"1.2\">";
        fontDecls(out);
        out += "<office:styles><style:default-style style:family=\"table-cell\">";
        textProperties(out, m_book.DefaultFontName(), m_book.DefaultFontSize(), false);
        out += "</style:default-style><style:style style:name=\"Default\" style:family=\"table-cell\">";
        textProperties(out, m_book.DefaultFontName(), m_book.DefaultFontSize(), false);
        out += "</style:style></office:styles>"
               "<office:automatic-styles><style:page-layout style:name=\"pm1\"/></office:automatic-styles>"
               "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"pm1\"/>"
               "</office:master-styles></office:document-styles>";
        return out;
    }

    static QByteArray Manifest()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
               "manifest:version=\"1.2\">"
               "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
               "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
               "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
               "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
               "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
               "</manifest:manifest>";
    }

    static QByteArray Meta()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" office:version=\"1.2\">"
               "<office:meta><meta:generator>Morvanta Desktop</meta:generator></office:meta>"
               "</office:document-meta>";
    }

private:
    void fontDecls(QByteArray &out) const
    {
        out += "<office:font-face-decls>";
        for (const QString &font : m_fonts) {
            out += "<style:font-face style:name=\"";
            appendEscaped(out, font);
            out += "\" svg:font-family=\"";
            appendEscaped(out, font.contains(u' ') ? u'\'' + font + u'\'' : font);
            out += "\"/>";
        }
        out += "</office:font-face-decls>";
    }

    static void textProperties(QByteArray &out, const QString &font, double size, bool bold)
    {
        out += "<style:text-properties style:font-name=\"";
        appendEscaped(out, font);
        out += "\" fo:font-size=\"";
        appendNumber(out, size);
        out += "pt\" style:font-size-asian=\"";
        appendNumber(out, size);
        out += "pt\" style:font-size-complex=\"";
        appendNumber(out, size);
        out += "pt\"";
        if (bold)
            out += " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"";
        out += "/>";
    }

    // Column and row styles, one per distinct width and height.
    void tableStyles(QByteArray &out)
    {
        out += "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"Default\">"
               "<style:table-properties table:display=\"true\"/></style:style>";
        auto columnStyle = [&](int pixels) {
            if (m_columnStyles.contains(pixels))
                return;
            const int id = int(m_columnStyles.size()) + 1;
            m_columnStyles.insert(pixels, id);
            out += "<style:style style:name=\"co";
            appendInt(out, id);
            out += "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"";
            out += lengthCm(pixels * 2.54 / 96).toLatin1();
            out += "\"/></style:style>";
        };
        columnStyle(ColumnWidthPixels(kDefaultColumnChars));
        for (int i = 0; i < m_book.SheetCount(); ++i) {
            const Worksheet &sheet = m_book.Sheet(i);
            for (double chars : sheet.ColumnWidths())
                columnStyle(ColumnWidthPixels(chars));
            for (double points : sheet.RowHeights()) {
                if (m_rowStyles.contains(points))
                    continue;
                const int id = int(m_rowStyles.size()) + 1;
                m_rowStyles.insert(points, id);
                out += "<style:style style:name=\"ro";
                appendInt(out, id);
                out += "\" style:family=\"table-row\"><style:table-row-properties style:row-height=\"";
                appendNumber(out, points);
                out += "pt\" style:use-optimal-row-height=\"false\"/></style:style>";
            }
        }
    }

    void dataStyles(QByteArray &out)
    {
        for (size_t id = 1; id < m_patterns.size(); ++id) {
            if (!m_patterns[id])
                continue;
            const NumberPattern &p = *m_patterns[id];
            const QString key = m_book.FormatAt(int(id)).numberFormat;
            if (m_dataStyles.contains(key))
                continue;
            const int n = int(m_dataStyles.size()) + 1;
            m_dataStyles.insert(key, n);
            const char *element = p.isDate ? "number:date-style" : p.percent ? "number:percentage-style" : "number:number-style";
            out += '<';
            out += element;
            out += " style:name=\"N";
            appendInt(out, n);
            out += "\">";
            auto literal = [&](const QString &text) {
                if (text.isEmpty())
                    return;
                out += "<number:text>";
                appendEscaped(out, text);
                out += "</number:text>";
            };
            if (p.isDate) {
                for (const NumberPattern::Token &token : p.tokens) {
                    static const char *const names[] = {"", "number:day", "number:month", "number:year",
                                                        "number:hours", "number:minutes", "number:seconds"};
                    if (token.kind == NumberPattern::Token::Text) {
                        literal(token.text);
                        continue;
                    }
                    out += '<';
                    out += names[token.kind];
                    out += token.longForm ? " number:style=\"long\"/>" : " number:style=\"short\"/>";
                }
            } else {
                literal(p.prefix);
                out += "<number:number number:decimal-places=\"";
                appendInt(out, p.decimals);
                out += "\" number:min-integer-digits=\"";
                appendInt(out, p.minIntegerDigits);
                out += p.grouping ? "\" number:grouping=\"true\"/>" : "\"/>";
                literal(p.suffix);
            }
            out += "</";
            out += element;
            out += '>';
        }
    }

    void cellStyles(QByteArray &out) const
    {
        for (int id = 1; id < m_book.FormatCount(); ++id) {
            const CellFormat f = m_book.Resolved(id);
            out += "<style:style style:name=\"ce";
            appendInt(out, id);
            out += "\" style:family=\"table-cell\" style:parent-style-name=\"Default\"";
            if (!f.numberFormat.isEmpty()) {
                out += " style:data-style-name=\"N";
                appendInt(out, m_dataStyles.value(f.numberFormat));
                out += '"';
            }
            out += "><style:table-cell-properties";
            if (f.hasFill)
                out += QStringLiteral(" fo:background-color=\"#%1\"").arg(f.fill, 6, 16, QChar(u'0')).toLatin1();
            static const char *const sides[] = {"left", "top", "right", "bottom"};
            for (int s = 0; s < 4; ++s) {
                out += " fo:border-";
                out += sides[s];
                out += (f.borders & (1 << s)) ? "=\"0.74pt solid #000000\"" : "=\"none\"";
            }
            if (f.wrap)
                out += " fo:wrap-option=\"wrap\"";
            if (f.vAlign == VAlign::Top)
                out += " style:vertical-align=\"top\"";
            else if (f.vAlign == VAlign::Center)
                out += " style:vertical-align=\"middle\"";
            else
                out += " style:vertical-align=\"bottom\"";
            if (f.hAlign != HAlign::General)
                out += " style:text-align-source=\"fix\"";
            out += "/>";
            if (f.hAlign != HAlign::General) {
                out += "<style:paragraph-properties fo:text-align=\"";
                out += f.hAlign == HAlign::Left ? "start" : f.hAlign == HAlign::Center ? "center" : "end";
                out += "\"/>";
            }
            textProperties(out, f.fontName, f.fontSize, f.bold);
            out += "</style:style>";
        }
    }

    void table(QByteArray &out, const Worksheet &sheet)
    {
        out += "<table:table table:name=\"";
        appendEscaped(out, sheet.Name());
        out += "\" table:style-name=\"ta1\">";

        // Extent: cells, merges, widths and heights.
        int rows = sheet.RowCount();
        int cols = std::max(sheet.ColumnCount(), 1);
        std::map<qint64, CellRange> anchors;
        QSet<qint64> covered;
        std::vector<int> mergedEnd; // per row, the column after the last merged one
        auto key = [](int row, int col) { return (qint64(row) << 16) | col; };
        for (const CellRange &r : sheet.Merges()) {
            rows = std::max(rows, r.lastRow + 1);
            cols = std::max(cols, r.lastCol + 1);
            anchors.emplace(key(r.firstRow, r.firstCol), r);
            if (mergedEnd.size() < size_t(r.lastRow + 1))
                mergedEnd.resize(size_t(r.lastRow + 1), 0);
            for (int row = r.firstRow; row <= r.lastRow; ++row) {
                mergedEnd[size_t(row)] = std::max(mergedEnd[size_t(row)], r.lastCol + 1);
                for (int col = r.firstCol; col <= r.lastCol; ++col)
                    if (row != r.firstRow || col != r.firstCol)
                        covered.insert(key(row, col));
            }
        }
        for (auto it = sheet.ColumnWidths().cbegin(); it != sheet.ColumnWidths().cend(); ++it)
            cols = std::max(cols, it.key() + 1);
        for (auto it = sheet.RowHeights().cbegin(); it != sheet.RowHeights().cend(); ++it)
            rows = std::max(rows, it.key() + 1);
        // A table holds at least one row, also when nothing was written to it.
        rows = std::max(rows, 1);

        const int defaultColumn = m_columnStyles.value(ColumnWidthPixels(kDefaultColumnChars));
        for (int col = 0; col < cols;) {
            const auto width = sheet.ColumnWidths().constFind(col);
            const int style = width == sheet.ColumnWidths().cend() ? defaultColumn
                                                                   : m_columnStyles.value(ColumnWidthPixels(*width));
            int run = 1;
            while (col + run < cols) {
                const auto next = sheet.ColumnWidths().constFind(col + run);
                const int nextStyle = next == sheet.ColumnWidths().cend() ? defaultColumn
                                                                          : m_columnStyles.value(ColumnWidthPixels(*next));
                if (nextStyle != style)
                    break;
                ++run;
            }
            out += "<table:table-column table:style-name=\"co";
            appendInt(out, style);
            out += '"';
            if (run > 1) {
                out += " table:number-columns-repeated=\"";
                appendInt(out, run);
                out += '"';
            }
            out += " table:default-cell-style-name=\"Default\"/>";
            col += run;
        }

        static const std::vector<Cell> noCells;
        for (int row = 0; row < rows; ++row) {
            const std::vector<Cell> &cells = row < sheet.RowCount() ? sheet.Row(row) : noCells;
            const int end = std::max(int(cells.size()), size_t(row) < mergedEnd.size() ? mergedEnd[size_t(row)] : 0);
            out += "<table:table-row";
            const auto height = sheet.RowHeights().constFind(row);
            if (height != sheet.RowHeights().cend()) {
                out += " table:style-name=\"ro";
                appendInt(out, m_rowStyles.value(*height));
                out += '"';
            }
            out += '>';
            int emptyRun = 0;
            for (int col = 0; col < end; ++col) {
                const Cell *c = size_t(col) < cells.size() ? &cells[size_t(col)] : nullptr;
                const bool isCovered = !covered.isEmpty() && covered.contains(key(row, col));
                const auto anchor = anchors.empty() ? anchors.end() : anchors.find(key(row, col));
                const bool untouched = !c || (c->kind == Cell::Blank && c->format == 0);
                if (untouched && !isCovered && anchor == anchors.end()) {
                    ++emptyRun;
                    continue;
                }
                emptyCells(out, emptyRun);
                emptyRun = 0;
                out += isCovered ? "<table:covered-table-cell" : "<table:table-cell";
                if (c && c->format != 0) {
                    out += " table:style-name=\"ce";
                    appendInt(out, c->format);
                    out += '"';
                }
                if (anchor != anchors.end()) {
                    out += " table:number-columns-spanned=\"";
                    appendInt(out, anchor->second.lastCol - anchor->second.firstCol + 1);
                    out += "\" table:number-rows-spanned=\"";
                    appendInt(out, anchor->second.lastRow - anchor->second.firstRow + 1);
                    out += '"';
                }
                if (!c || c->kind == Cell::Blank) {
                    out += "/>";
                    continue;
                }
                value(out, *c);
                out += isCovered ? "</table:covered-table-cell>" : "</table:table-cell>";
            }
            if (end == 0)
                out += "<table:table-cell/>";
            out += "</table:table-row>";
        }
        out += "</table:table>";
    }

    static void emptyCells(QByteArray &out, int count)
    {
        if (count == 0)
            return;
        out += "<table:table-cell";
        if (count > 1) {
            out += " table:number-columns-repeated=\"";
            appendInt(out, count);
            out += '"';
        }
        out += "/>";
    }

    void value(QByteArray &out, const Cell &c) const
    {
        const NumberPattern *pattern = m_patterns[c.format] ? &*m_patterns[c.format] : nullptr;
        switch (c.kind) {
        case Cell::Text:
            out += " office:value-type=\"string\">";
            appendParagraphs(out, c.text);
            break;
        case Cell::Number:
            out += pattern && pattern->percent && !pattern->isDate ? " office:value-type=\"percentage\" office:value=\""
                                                                   : " office:value-type=\"float\" office:value=\"";
            appendNumber(out, c.number);
            out += "\"><text:p>";
            appendEscaped(out, displayNumber(c.number, pattern && !pattern->isDate ? pattern : nullptr));
            out += "</text:p>";
            break;
        case Cell::Date: {
            const Moment m = moment(c.number);
            out += " office:value-type=\"date\" office:date-value=\"";
            out += QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(QStringLiteral("%1").arg(m.date.year(), 4, 10, QChar(u'0')), twoDigits(m.date.month()),
                            twoDigits(m.date.day()), twoDigits(m.hour), twoDigits(m.minute), twoDigits(m.second))
                       .toLatin1();
            out += "\"><text:p>";
            if (pattern && pattern->isDate)
                appendEscaped(out, displayDate(c.number, *pattern));
            out += "</text:p>";
            break;
        }
        case Cell::Blank:
            break;
        }
    }

    const Workbook &m_book;
    std::vector<std::optional<NumberPattern>> m_patterns; // by format id
    QSet<QString> m_fonts;
    QHash<int, int> m_columnStyles;  // pixels -> style number
    QHash<double, int> m_rowStyles;  // points -> style number
    QHash<QString, int> m_dataStyles; // pattern -> style number
};

class Zip
{
public:
    explicit Zip(const TargetFile &target) : m_target(target)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(target.TempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_zip)
            target.Fail(QStringLiteral("o arquivo não pôde ser criado."));
    }
    ~Zip()
    {
        if (m_zip)
            zip_discard(m_zip);
    }

    // The data must live until Close.
    void Add(const char *name, const QByteArray &data, bool compress)
    {
        zip_source_t *source = zip_source_buffer(m_zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source)
            fail();
        const zip_int64_t index = zip_file_add(m_zip, name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail();
        }
        if (zip_set_file_compression(m_zip, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0)
            fail();
    }

    void Close()
    {
        if (zip_close(m_zip) < 0)
            fail();
        m_zip = nullptr;
    }

private:
    [[noreturn]] void fail()
    {
        m_target.Fail(QStringLiteral("o arquivo não pôde ser criado (%1).")
                          .arg(QString::fromUtf8(zip_error_strerror(zip_get_error(m_zip)))));
    }

    const TargetFile &m_target;
    zip_t *m_zip = nullptr;
};

} // namespace

void WriteOds(const Workbook &book, const QString &path)
{
    if (book.SheetCount() == 0)
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a planilha não tem abas.").arg(path));
    OdsBuilder builder(book);
    const QByteArray mimetype("application/vnd.oasis.opendocument.spreadsheet");
    const QByteArray content = builder.Content();
    const QByteArray styles = builder.Styles();
    const QByteArray manifest = OdsBuilder::Manifest();
    const QByteArray meta = OdsBuilder::Meta();

    TargetFile target(path);
    {
        Zip zip(target);
        // Readers recognise the format by an uncompressed "mimetype" as the first entry.
        zip.Add("mimetype", mimetype, false);
        zip.Add("content.xml", content, true);
        zip.Add("styles.xml", styles, true);
        zip.Add("meta.xml", meta, true);
        zip.Add("META-INF/manifest.xml", manifest, true);
        zip.Close();
    }
    target.Commit();
}
