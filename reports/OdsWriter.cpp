/*
 * Writes a Workbook as an OpenDocument spreadsheet package. OdsSink gets SheetAdded for each sheet
 * before that sheet's rows, then Row calls that turn cells into table XML, held in a buffer and
 * spilled into the sheet's temporary file, then Finish. Finish builds the styles, which depend on
 * every format, width and row height seen, and puts them at the head of content.xml. It then hands
 * libzip a ContentSource that reads the head, each sheet's file and the tails in turn. The package
 * goes to the target's temporary path with mimetype first, and is committed to the final path only
 * after the archive closes.
 */
#include "reports/OdsWriter.h"

#include "platform/Exceptions.h"
#include "reports/TargetFile.h"
#include "reports/Workbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <zip.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Converts a width in characters to pixels: below one character it scales by 12, otherwise by 7
// plus 5 of padding. The default 8.43 gives lround(59.01) + 5 = 64 pixels.
int ColumnWidthPixels(double characters)
{
    if (characters < 1)
        return int(std::lround(characters * 12));
    return int(std::lround(characters * 7)) + 5;
}

namespace {

// Spliced into the root elements of both content.xml and styles.xml.
#define NAMESPACES                                                                                  \
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""                            \
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""                              \
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""                                \
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""                              \
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""                     \
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""                         \
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""

// The width in characters used for every column that has no width of its own.
constexpr double kDefaultColumnChars = 8.43;

// Works byte by byte on UTF-8; the bytes of multibyte characters are 0x80 or above and pass
// through unchanged. Newline and tab become character references so they survive in attribute
// values, where XML would turn them into spaces.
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

// std::to_chars gives the shortest form that reads back as the same double, with a dot whatever
// the locale, as the value attributes need.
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
    // The loop runs while lineStart <= n. An empty text therefore yields one empty paragraph, and
    // a text ending in a newline yields a last empty paragraph: "a\n" becomes
    // <text:p>a</text:p><text:p></text:p>.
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
                // Inside a line, the first space of a run stays a plain space and the rest become
                // text:s; runs at either end of the line are all text:s. Example: "a   b" gives a,
                // a space, <text:s text:c="2"/> and b, while "  a" gives <text:s text:c="2"/>a. A
                // single inner space stays plain with nothing after it.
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
            // In element content only &, < and > need escaping. A tab becomes its own element,
            // since a raw tab would be folded like a space.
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
        // Steps past the newline; after the last line lineStart becomes n + 1 and the loop ends.
        lineStart = lineEnd + 1;
    }
}

struct Moment
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// Splits a serial into calendar parts: the whole days count from the base QDate below, and the
// fraction becomes rounded seconds. A fraction that rounds to 86400 carries into the next day
// instead of giving hour 24. Because floor rounds down, a negative serial such as -0.25 gives day
// -1 at 18:00:00.
Moment moment(double serial)
{
    double days = std::floor(serial);
    long long seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    Moment m;
    QDate(1899, 12, 30).addDays(qint64(days)).getDate(&m.year, &m.month, &m.day);
    m.hour = int(seconds / 3600);
    m.minute = int(seconds / 60 % 60);
    m.second = int(seconds % 60);
    return m;
}

// Left-pads with zeros up to width. Width 1 pads nothing, 7 with width 2 gives "07", and 123 with
// width 2 stays "123".
void appendDigits(QByteArray &out, int value, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (qsizetype n = result.ptr - buffer; n < width; ++n)
        out += '0';
    out.append(buffer, result.ptr - buffer);
}

// A date pattern ready to show values: its literal parts escaped once.
struct DatePiece
{
    NumberPattern::Token::Kind kind;
    bool longForm;
    QByteArray text;
};

// Builds the display text of a date cell from its pieces. A short year is the last two digits,
// padded, so a year ending in 05 shows "05"; a long year is written unpadded. Text pieces were
// escaped when the pieces were made, so they are copied as they are.
void appendDisplayDate(QByteArray &out, double serial, const std::vector<DatePiece> &pieces)
{
    const Moment m = moment(serial);
    for (const DatePiece &p : pieces) {
        switch (p.kind) {
        case NumberPattern::Token::Text: out += p.text; break;
        case NumberPattern::Token::Day: appendDigits(out, m.day, p.longForm ? 2 : 1); break;
        case NumberPattern::Token::Month: appendDigits(out, m.month, p.longForm ? 2 : 1); break;
        case NumberPattern::Token::Year:
            if (p.longForm)
                appendDigits(out, m.year, 1);
            else
                appendDigits(out, m.year % 100, 2);
            break;
        case NumberPattern::Token::Hours: appendDigits(out, m.hour, p.longForm ? 2 : 1); break;
        case NumberPattern::Token::Minutes: appendDigits(out, m.minute, p.longForm ? 2 : 1); break;
        case NumberPattern::Token::Seconds: appendDigits(out, m.second, p.longForm ? 2 : 1); break;
        }
    }
}

// The text a reader shows before it recalculates; the value is what counts.
void appendDisplayNumber(QByteArray &out, double value, const NumberPattern *pattern, const QByteArray &prefix,
                         const QByteArray &suffix)
{
    // Without a pattern, the shortest form is written with its dot turned into a comma, so 1234.5
    // shows as "1234,5".
    if (!pattern) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        for (char *p = buffer; p < result.ptr; ++p)
            out += *p == '.' ? ',' : *p;
        return;
    }
    // Percent patterns show the value times 100; to_chars in fixed form then rounds to the
    // pattern's decimals.
    const double shown = pattern->percent ? value * 100 : value;
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, pattern->decimals);
    const char *digits = buffer;
    const char *end = result.ptr;
    const bool negative = digits < end && *digits == '-';
    if (negative)
        ++digits;
    const char *dot = static_cast<const char *>(std::memchr(digits, '.', size_t(end - digits)));
    const char *integerEnd = dot ? dot : end;
    qsizetype integerSize = integerEnd - digits;
    // A lone 0 integer part is dropped when the pattern asks for no integer digits, so 0.5 with
    // two decimals shows as ",50".
    if (integerSize == 1 && *digits == '0' && pattern->minIntegerDigits == 0)
        integerSize = 0;
    // The minus goes before the prefix, so -5 with the prefix "$" shows as "-$5".
    if (negative)
        out += '-';
    out += prefix;
    // Zeros pad the integer part up to minIntegerDigits, so 7 with three minimum digits shows as
    // "007".
    const qsizetype zeros = std::max<qsizetype>(0, pattern->minIntegerDigits - integerSize);
    const qsizetype total = zeros + integerSize;
    for (qsizetype i = 0; i < total; ++i) {
        // A dot goes before every group of three digits counted from the right. With 7 integer
        // digits that is before positions 1 and 4, so 1234567.891 with two decimals and grouping
        // shows as "1.234.567,89".
        if (pattern->grouping && i > 0 && (total - i) % 3 == 0)
            out += '.';
        // The offset skips to the digits that are kept. When a lone zero was dropped, integerSize
        // is 0 and no digit is read.
        out += i < zeros ? '0' : digits[integerEnd - digits - integerSize + (i - zeros)];
    }
    // The fraction, if any, follows a decimal comma. With 0 decimals to_chars writes no dot, and
    // nothing follows.
    if (dot && dot + 1 < end) {
        out += ',';
        out.append(dot + 1, end - dot - 1);
    }
    out += suffix;
}

// QString::number uses the C locale, so the decimal separator is a dot, as ODF lengths require:
// 1.6933 gives "1.6933cm".
QString lengthCm(double cm) { return QString::number(cm, 'f', 4) + QStringLiteral("cm"); }

// A file of our own in the target's folder, every write checked.
class TempBody
{
public:
    // The QTemporaryFile only picks and creates a unique name. With autoRemove off, the file
    // remains after it closes and is reopened with stdio for writing and for reading back. A
    // failure to open either way goes to FailTemporary with the errno of that step.
    TempBody(const TargetFile &target, const QString &pattern) : m_target(target)
    {
        QTemporaryFile temp(pattern);
        temp.setAutoRemove(false);
        errno = 0;
        if (!temp.open())
            target.FailTemporary(errno);
        m_path = temp.fileName();
        temp.close();
        errno = 0;
        m_file = std::fopen(QFile::encodeName(m_path).constData(), "w+b");
        if (!m_file) {
            const int cause = errno;
            QFile::remove(m_path);
            target.FailTemporary(cause);
        }
    }
    // The body is scratch: destroying the object always deletes the file.
    ~TempBody()
    {
        std::fclose(m_file);
        QFile::remove(m_path);
    }
    TempBody(const TempBody &) = delete;
    TempBody &operator=(const TempBody &) = delete;

    // A short write reports errno, or EIO when the library left errno at 0.
    void Write(const QByteArray &data)
    {
        if (data.isEmpty())
            return;
        errno = 0;
        if (std::fwrite(data.constData(), 1, size_t(data.size()), m_file) != size_t(data.size()))
            m_target.FailWrite(errno ? errno : EIO);
    }
    // Everything written reaches the disk's file; then reads start from the beginning.
    void Rewind()
    {
        errno = 0;
        if (std::fflush(m_file) != 0)
            m_target.FailWrite(errno ? errno : EIO);
        std::rewind(m_file);
    }
    std::FILE *File() const { return m_file; }

private:
    const TargetFile &m_target;
    QString m_path;
    std::FILE *m_file = nullptr;
};

// content.xml as libzip reads it: pieces in memory and the sheets' bodies from their
// files, one after the other, never whole in memory.
class ContentSource
{
public:
    // A part is either bytes in memory or, when file is set, an open file read to its end.
    struct Part
    {
        QByteArray bytes;
        std::FILE *file = nullptr;
    };
    std::vector<Part> parts;

    // The libzip source callback. OPEN resets to the first part and rewinds every file, so each
    // opening reads content.xml from the start. STAT fills an empty stat, so libzip knows no size
    // ahead and reads until a read returns 0.
    static zip_int64_t Callback(void *userdata, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto *self = static_cast<ContentSource *>(userdata);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            self->m_part = 0;
            self->m_offset = 0;
            for (Part &p : self->parts)
                if (p.file)
                    std::rewind(p.file);
            return 0;
        case ZIP_SOURCE_READ: return self->read(static_cast<char *>(data), length);
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&self->m_error, data, length);
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The bitmap lists exactly the commands handled above; any other command fails with
            // ZIP_ER_OPNOTSUPP.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
        default:
            zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    ContentSource() { zip_error_init(&m_error); }
    ~ContentSource() { zip_error_fini(&m_error); }

private:
    // Fills up to length bytes from the parts in order, crossing part boundaries within one call.
    // A file part ends when fread returns 0 without an error. A memory part ends when the offset
    // reaches its size, and an empty one is passed over at once. A return of 0 tells libzip the
    // data has ended.
    zip_int64_t read(char *data, zip_uint64_t length)
    {
        zip_uint64_t done = 0;
        while (done < length && m_part < parts.size()) {
            Part &p = parts[m_part];
            if (p.file) {
                errno = 0;
                const size_t n = std::fread(data + done, 1, size_t(length - done), p.file);
                done += n;
                if (n == 0) {
                    if (std::ferror(p.file)) {
                        zip_error_set(&m_error, ZIP_ER_READ, errno ? errno : EIO);
                        return -1;
                    }
                    ++m_part;
                }
                continue;
            }
            const zip_uint64_t n = std::min<zip_uint64_t>(length - done, zip_uint64_t(p.bytes.size()) - m_offset);
            std::memcpy(data + done, p.bytes.constData() + m_offset, size_t(n));
            done += n;
            m_offset += n;
            if (m_offset == zip_uint64_t(p.bytes.size())) {
                ++m_part;
                m_offset = 0;
            }
        }
        return zip_int64_t(done);
    }

    size_t m_part = 0;
    zip_uint64_t m_offset = 0;
    zip_error_t m_error;
};

// Owns the zip_t between open and Close. Until Close succeeds, the destructor discards the
// archive, so a failure leaves no package behind.
class Zip
{
public:
    // A failure to open reports the system's cause when libzip's error is a system error, and
    // otherwise a message without a cause.
    explicit Zip(const TargetFile &target) : m_target(target)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(target.TempPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_zip) {
            zip_error_t detail;
            zip_error_init_with_code(&detail, error);
            const int cause = zip_error_system_type(&detail) == ZIP_ET_SYS ? zip_error_code_system(&detail) : 0;
            zip_error_fini(&detail);
            if (cause != 0)
                target.Fail(QStringLiteral("o arquivo não pôde ser criado: %1.").arg(TargetFile::Cause(cause)));
            target.Fail(QStringLiteral("o arquivo não pôde ser criado."));
        }
    }
    ~Zip()
    {
        if (m_zip)
            zip_discard(m_zip);
    }

    // The data must live until Close.
    void Add(const char *name, const QByteArray &data, bool compress)
    {
        // freep 0 leaves the bytes owned by the caller; libzip reads them only when the archive is
        // closed.
        add(name, zip_source_buffer(m_zip, data.constData(), zip_uint64_t(data.size()), 0), compress);
    }
    // The source must live until Close.
    void Add(const char *name, ContentSource &source, bool compress)
    {
        add(name, zip_source_function(m_zip, &ContentSource::Callback, &source), compress);
    }

    // m_zip is cleared only after a successful close. fail does not return, so on failure the
    // destructor still discards the archive.
    void Close()
    {
        if (zip_close(m_zip) < 0)
            fail();
        m_zip = nullptr;
    }

private:
    // A source that zip_file_add refuses still belongs to the caller and is freed here; once
    // added, the archive owns it.
    void add(const char *name, zip_source_t *source, bool compress)
    {
        if (!source)
            fail();
        const zip_int64_t index = zip_file_add(m_zip, name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail();
        }
        // zlib's own default level: libzip's default is the best compression, about three
        // times slower on a large content.xml for a file only somewhat smaller.
        if (zip_set_file_compression(m_zip, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     compress ? 6 : 0) < 0)
            fail();
    }

    // A failure to open libzip's own temporary file is reported as a temporary-file problem, any
    // other system error as a write failure, and the rest with libzip's message.
    [[noreturn]] void fail()
    {
        zip_error_t *error = zip_get_error(m_zip);
        // libzip writes the package under a temporary name beside it and renames it at the end.
        if (zip_error_code_zip(error) == ZIP_ER_TMPOPEN)
            m_target.FailTemporary(zip_error_code_system(error));
        if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
            m_target.FailWrite(zip_error_code_system(error));
        m_target.Fail(QStringLiteral("o arquivo não pôde ser criado (%1).")
                          .arg(QString::fromUtf8(zip_error_strerror(error))));
    }

    const TargetFile &m_target;
    zip_t *m_zip = nullptr;
};

// The rows of each sheet go as XML to a file of their own as they come; the styles,
// known only at the end, head content.xml, which libzip then reads in one pass.
class OdsSink final : public WorkbookSink
{
public:
    OdsSink(const Workbook &book, const QString &path) : m_book(book), m_target(path) {}

    // Sheet indexes may arrive out of order, so the vector grows to fit. The body file sits beside
    // the target's temporary path and is named after it plus the index and a unique suffix,
    // ".2.XXXXXX" for sheet 2.
    void SheetAdded(const Worksheet &sheet) override
    {
        if (size_t(sheet.Index()) >= m_sheets.size())
            m_sheets.resize(size_t(sheet.Index()) + 1);
        const QFileInfo info(m_target.TempPath());
        m_sheets[size_t(sheet.Index())].body = std::make_unique<TempBody>(
            m_target, info.absolutePath() + u'/' + info.fileName() + QStringLiteral(".%1.XXXXXX").arg(sheet.Index()));
    }

    void Row(const Worksheet &sheet, int row, const std::vector<Cell> &cells) override
    {
        Sheet &s = m_sheets[size_t(sheet.Index())];
        QByteArray &out = s.buffer;

        // Only the merges that touch this row are kept. The row is written out to the last column
        // any of them covers, even past the last cell given.
        m_rowMerges.clear();
        int end = int(cells.size());
        for (const CellRange &r : sheet.Merges())
            if (row >= r.firstRow && row <= r.lastRow) {
                m_rowMerges.push_back(r);
                end = std::max(end, r.lastCol + 1);
            }

        out += "<table:table-row";
        const auto height = sheet.RowHeights().constFind(row);
        if (height != sheet.RowHeights().cend()) {
            out += " table:style-name=\"ro";
            appendInt(out, rowStyle(*height));
            out += '"';
        }
        out += '>';
        // Untouched cells are counted and written as one repeated empty cell before the next real
        // cell; a run at the end of the row is never written. Cells A, none, none, B become A, one
        // cell repeated 2 times, then B.
        int emptyRun = 0;
        for (int col = 0; col < end; ++col) {
            const Cell *c = size_t(col) < cells.size() ? &cells[size_t(col)] : nullptr;
            bool isCovered = false;
            const CellRange *anchor = nullptr;
            // The top-left cell of a merge carries the spans, and every other cell inside it is a
            // covered cell. A merge over rows 0–1 and columns 0–2 gives, on row 0, an anchor
            // spanning 3 columns and 2 rows followed by two covered cells, and on row 1 three
            // covered cells.
            for (const CellRange &r : m_rowMerges)
                if (col >= r.firstCol && col <= r.lastCol) {
                    if (row == r.firstRow && col == r.firstCol)
                        anchor = &r;
                    else
                        isCovered = true;
                }
            // A blank cell with a format still counts as touched, so that its style is written.
            const bool untouched = !c || (c->kind == Cell::Blank && c->format == 0);
            if (untouched && !isCovered && !anchor) {
                ++emptyRun;
                continue;
            }
            emptyCells(out, emptyRun);
            emptyRun = 0;
            out += isCovered ? "<table:covered-table-cell" : "<table:table-cell";
            // Format 0 has no ce style, because cellStyles numbers its styles from 1.
            if (c && c->format != 0) {
                out += " table:style-name=\"ce";
                appendInt(out, c->format);
                out += '"';
            }
            if (anchor) {
                out += " table:number-columns-spanned=\"";
                appendInt(out, anchor->lastCol - anchor->firstCol + 1);
                out += "\" table:number-rows-spanned=\"";
                appendInt(out, anchor->lastRow - anchor->firstRow + 1);
                out += '"';
            }
            if (!c || c->kind == Cell::Blank) {
                out += "/>";
                continue;
            }
            value(out, *c);
            out += isCovered ? "</table:covered-table-cell>" : "</table:table-cell>";
        }
        // A row must hold at least one cell, so a row with nothing in it gets one empty cell.
        if (end == 0)
            out += "<table:table-cell/>";
        out += "</table:table-row>";
        // rows tells Finish whether the table got any row at all.
        s.rows = row + 1;
        // Once the buffer reaches kBufferBytes it goes to the sheet's file, which keeps memory
        // bounded however many rows come.
        if (out.size() >= kBufferBytes) {
            s.body->Write(out);
            out.clear();
        }
    }

    void Finish(const QString &path) override
    {
        // The fonts of every format plus the default font are collected before fontDecls writes
        // them.
        for (int id = 1; id < m_book.FormatCount(); ++id)
            m_fonts.insert(m_book.Resolved(id).fontName);
        m_fonts.insert(m_book.DefaultFontName());

        ContentSource content;
        QByteArray head;
        head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<office:document-content" NAMESPACES " office:version=\"1.2\">";
        // The order matters: tableStyles numbers the column styles that tableStart reads below,
        // and dataStyles fills m_dataStyles before cellStyles looks patterns up in it.
        fontDecls(head);
        head += "<office:automatic-styles>";
        tableStyles(head);
        dataStyles(head);
        cellStyles(head);
        head += "</office:automatic-styles><office:body><office:spreadsheet>";
        content.parts.push_back({head});
        // Each sheet's last buffer goes to its file, which is then rewound and added as a file
        // part between the table's opening and its tail. Every sheet up to SheetCount must have
        // had SheetAdded.
        for (int i = 0; i < m_book.SheetCount(); ++i) {
            const Worksheet &sheet = m_book.Sheet(i);
            Sheet &s = m_sheets[size_t(i)];
            s.body->Write(s.buffer);
            s.buffer = QByteArray();
            s.body->Rewind();
            content.parts.push_back({tableStart(sheet)});
            content.parts.push_back({QByteArray(), s.body->File()});
            QByteArray tail;
            // A table holds at least one row, also when nothing was written to it.
            if (s.rows == 0)
                tail += "<table:table-row><table:table-cell/></table:table-row>";
            tail += "</table:table>";
            content.parts.push_back({tail});
        }
        content.parts.push_back({"</office:spreadsheet></office:body></office:document-content>"});

        // These arrays, like content, are declared outside the zip's block, so they still exist
        // when Close reads them.
        const QByteArray mimetype("application/vnd.oasis.opendocument.spreadsheet");
        const QByteArray styles = Styles();
        const QByteArray manifest = Manifest();
        const QByteArray meta = Meta();
        {
            Zip zip(m_target);
            // Readers recognise the format by an uncompressed "mimetype" as the first entry.
            zip.Add("mimetype", mimetype, false);
            zip.Add("content.xml", content, true);
            zip.Add("styles.xml", styles, true);
            zip.Add("meta.xml", meta, true);
            zip.Add("META-INF/manifest.xml", manifest, true);
            zip.Close();
        }
        // Commit runs only after the archive has closed without failure.
        m_target.Commit(path);
    }

private:
    // 1 << 18 is 262144 bytes.
    static constexpr qsizetype kBufferBytes = 1 << 18;

    struct Sheet
    {
        std::unique_ptr<TempBody> body;
        QByteArray buffer;
        int rows = 0; // rows written so far
    };

    // What a format shows values with, worked out on first use.
    struct Shown
    {
        bool ready = false;
        std::optional<NumberPattern> pattern;
        std::vector<DatePiece> date;
        QByteArray prefix, suffix;
    };

    // Parses each format's pattern once, on first request; the cache grows to FormatCount at the
    // first id beyond its size. An empty pattern leaves pattern unset, which value treats as the
    // general form. Date pieces are built from the tokens of any pattern but are read only for
    // date patterns.
    const Shown &shown(int id)
    {
        if (size_t(id) >= m_shown.size())
            m_shown.resize(size_t(m_book.FormatCount()));
        Shown &s = m_shown[size_t(id)];
        if (s.ready)
            return s;
        s.ready = true;
        const QString &pattern = m_book.FormatAt(id).numberFormat;
        if (pattern.isEmpty())
            return s;
        s.pattern = NumberPattern::Parse(pattern);
        for (const NumberPattern::Token &t : s.pattern->tokens) {
            QByteArray text;
            appendEscaped(text, t.text);
            s.date.push_back({t.kind, t.longForm, text});
        }
        appendEscaped(s.prefix, s.pattern->prefix);
        appendEscaped(s.suffix, s.pattern->suffix);
        return s;
    }

    // Heights get numbers from 1 in the order first seen, and the same height reuses its number:
    // heights 20, 30, 20 give ro1, ro2, ro1.
    int rowStyle(double points)
    {
        const auto found = m_rowStyles.constFind(points);
        if (found != m_rowStyles.cend())
            return *found;
        const int id = int(m_rowStyles.size()) + 1;
        m_rowStyles.insert(points, id);
        return id;
    }

    // The value attributes hold the exact number or date; the paragraph is only the shown text. A
    // number with a percent pattern is typed as a percentage, while a number with a date pattern,
    // or with none, shows its general form. A date cell gets display text only with a date
    // pattern, and otherwise an empty paragraph.
    void value(QByteArray &out, const Cell &c)
    {
        const Shown &s = shown(c.format);
        const NumberPattern *pattern = s.pattern ? &*s.pattern : nullptr;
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
            if (pattern && !pattern->isDate)
                appendDisplayNumber(out, c.number, pattern, s.prefix, s.suffix);
            else
                appendDisplayNumber(out, c.number, nullptr, s.prefix, s.suffix);
            out += "</text:p>";
            break;
        case Cell::Date: {
            // The date-value is in ISO form with the time always present, so a serial whose
            // fraction is 0.5 ends in T12:00:00.
            const Moment m = moment(c.number);
            out += " office:value-type=\"date\" office:date-value=\"";
            appendDigits(out, m.year, 4);
            out += '-';
            appendDigits(out, m.month, 2);
            out += '-';
            appendDigits(out, m.day, 2);
            out += 'T';
            appendDigits(out, m.hour, 2);
            out += ':';
            appendDigits(out, m.minute, 2);
            out += ':';
            appendDigits(out, m.second, 2);
            out += "\"><text:p>";
            if (pattern && pattern->isDate)
                appendDisplayDate(out, c.number, s.date);
            out += "</text:p>";
            break;
        }
        case Cell::Blank:
            break;
        }
    }

    // Writes nothing for a count of 0, a single empty cell for 1, and one cell repeated count
    // times for more.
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

    void fontDecls(QByteArray &out) const
    {
        out += "<office:font-face-decls>";
        for (const QString &font : m_fonts) {
            out += "<style:font-face style:name=\"";
            appendEscaped(out, font);
            out += "\" svg:font-family=\"";
            // A family name with a space is quoted, so My Font is written as 'My Font'.
            appendEscaped(out, font.contains(u' ') ? u'\'' + font + u'\'' : font);
            out += "\"/>";
        }
        out += "</office:font-face-decls>";
    }

    // The same size, and bold when asked, is given for western, Asian and complex scripts, so the
    // text looks the same whatever script it holds.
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
        // One table style, ta1, serves every sheet and ties them all to the Default master page in
        // styles.xml.
        out += "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"Default\">"
               "<style:table-properties table:display=\"true\"/></style:style>";
        // Column styles are keyed by pixel width, so character widths that round to the same
        // pixels share one style. Pixels become centimetres at 96 per inch, so 64 pixels give
        // 1.6933cm.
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
        // The default width is registered first, so it is always co1.
        columnStyle(ColumnWidthPixels(kDefaultColumnChars));
        for (int i = 0; i < m_book.SheetCount(); ++i)
            for (double chars : m_book.Sheet(i).ColumnWidths())
                columnStyle(ColumnWidthPixels(chars));
        // Row styles were numbered during Row and are only written here. Each name carries its
        // number, so the hash's order does not matter.
        for (auto it = m_rowStyles.cbegin(); it != m_rowStyles.cend(); ++it) {
            out += "<style:style style:name=\"ro";
            appendInt(out, it.value());
            out += "\" style:family=\"table-row\"><style:table-row-properties style:row-height=\"";
            appendNumber(out, it.key());
            out += "pt\" style:use-optimal-row-height=\"false\"/></style:style>";
        }
    }

    void dataStyles(QByteArray &out)
    {
        // One data style per distinct pattern text, numbered N1, N2 and so on in the order of the
        // first format id that uses it; formats sharing a pattern share its style.
        for (int id = 1; id < m_book.FormatCount(); ++id) {
            const Shown &s = shown(id);
            if (!s.pattern)
                continue;
            const NumberPattern &p = *s.pattern;
            const QString key = m_book.FormatAt(id).numberFormat;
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
                    // Indexed by the token's kind; Text tokens never reach the table because they
                    // are written as literals.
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
                // The prefix and suffix become literal text around the number element; an empty
                // one writes nothing.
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
        // Every format id from 1 gets a style named ce<id>, the name Row puts on its cells, and
        // its pattern's N number comes from m_dataStyles.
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
            // The fill is written as six hex digits padded with zeros, so 0xff gives #0000ff.
            if (f.hasFill)
                out += QStringLiteral(" fo:background-color=\"#%1\"").arg(f.fill, 6, 16, QChar(u'0')).toLatin1();
            static const char *const sides[] = {"left", "top", "right", "bottom"};
            // borders is a bit mask with bit 0 for left, 1 for top, 2 for right and 3 for bottom,
            // so 5 draws the left and right borders only.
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
            // text-align-source fix makes readers keep the alignment given in the paragraph
            // properties. A General format gets neither, so its cells align by value type.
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

    // The table's opening and its columns.
    QByteArray tableStart(const Worksheet &sheet) const
    {
        QByteArray out;
        out += "<table:table table:name=\"";
        appendEscaped(out, sheet.Name());
        out += "\" table:style-name=\"ta1\">";
        // At least one column, and enough to reach every merge and every column with a set width,
        // even beyond the cells given.
        int cols = std::max(sheet.ColumnCount(), 1);
        for (const CellRange &r : sheet.Merges())
            cols = std::max(cols, r.lastCol + 1);
        for (auto it = sheet.ColumnWidths().cbegin(); it != sheet.ColumnWidths().cend(); ++it)
            cols = std::max(cols, it.key() + 1);

        const int defaultColumn = m_columnStyles.value(ColumnWidthPixels(kDefaultColumnChars));
        auto styleOf = [&](int col) {
            const auto width = sheet.ColumnWidths().constFind(col);
            return width == sheet.ColumnWidths().cend() ? defaultColumn : m_columnStyles.value(ColumnWidthPixels(*width));
        };
        // Neighbouring columns with the same style become one element with a repeat count. With 4
        // columns and a different width only on column 2, this writes co1 repeated 2 times, that
        // width's style, then co1.
        for (int col = 0; col < cols;) {
            const int style = styleOf(col);
            int run = 1;
            while (col + run < cols && styleOf(col + run) == style)
                ++run;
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
        return out;
    }

    // The Default style, named by every ce style and column, and the default cell style both use
    // the workbook's default font and size; the page layout is left empty.
    QByteArray Styles() const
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

    const Workbook &m_book;
    TargetFile m_target;
    std::vector<Sheet> m_sheets; // by sheet index
    std::vector<Shown> m_shown;  // by format id
    // Reused for each row, so its storage is kept between rows.
    std::vector<CellRange> m_rowMerges;
    QSet<QString> m_fonts;
    QHash<int, int> m_columnStyles;   // pixels -> style number
    QHash<double, int> m_rowStyles;   // points -> style number
    QHash<QString, int> m_dataStyles; // pattern -> style number
};

} // namespace

std::unique_ptr<WorkbookSink> NewOdsSink(const Workbook &book, const QString &path)
{
    return std::make_unique<OdsSink>(book, path);
}

void WriteOds(const Workbook &book, const QString &path) { WriteWorkbook(book, path, 2); }
