#include "reports/XlsxWriter.h"

#include "platform/Exceptions.h"
#include "reports/TargetFile.h"
#include "reports/Workbook.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The largest font the default row height (15 points) holds.
constexpr double kFontFittingDefaultRow = 11;

QString reason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("o arquivo não pôde ser criado.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memória insuficiente.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // The package is written last: a failure there is almost always a full disk.
        return TargetFile::DiskFull();
    default:
        return QStringLiteral("erro da biblioteca de planilhas (%1).").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// The library keeps a sheet's rows in a temporary file of its own and closes it only
// when it copies rows of that sheet into the package: the file of a sheet without rows,
// or of a sheet the package never reached because it failed first, stays open for as
// long as the program runs. So the library writes the rows through a stream of ours
// over its file, whose closing we see, and whatever it leaves open is closed here.
class SheetFile
{
public:
    // Takes over the sheet's file; null when there is no memory for the stream.
    static std::unique_ptr<SheetFile> Wrap(lxw_worksheet *ws)
    {
        std::unique_ptr<SheetFile> sheet(new SheetFile(ws->optimize_tmpfile));
#if defined(__GLIBC__)
        cookie_io_functions_t io = {&SheetFile::read, &SheetFile::write, &SheetFile::seek, &SheetFile::close};
        sheet->m_stream = fopencookie(sheet.get(), "w+", io);
        if (!sheet->m_stream)
            return nullptr; // the file is closed with the object
        ws->optimize_tmpfile = sheet->m_stream;
        ws->file = sheet->m_stream;
#endif
        return sheet;
    }
    ~SheetFile()
    {
        if (m_stream)
            std::fclose(m_stream);
        else if (m_file)
            std::fclose(m_file);
    }
    SheetFile(const SheetFile &) = delete;
    SheetFile &operator=(const SheetFile &) = delete;

#if !defined(__GLIBC__)
    // Without a stream of ours the library's closing is not seen: after a package it
    // wrote whole, the files of the sheets with rows are already closed.
    void ClosedByTheLibrary() { m_file = nullptr; }
#endif

private:
    explicit SheetFile(std::FILE *file) : m_file(file) {}

#if defined(__GLIBC__)
    static ssize_t read(void *cookie, char *buffer, size_t size)
    {
        std::FILE *file = static_cast<SheetFile *>(cookie)->m_file;
        const size_t n = std::fread(buffer, 1, size, file);
        return n == 0 && std::ferror(file) ? -1 : ssize_t(n);
    }
    // A short count is the library's to notice; the package is checked at the end.
    static ssize_t write(void *cookie, const char *buffer, size_t size)
    {
        return ssize_t(std::fwrite(buffer, 1, size, static_cast<SheetFile *>(cookie)->m_file));
    }
    static int seek(void *cookie, off64_t *position, int whence)
    {
        std::FILE *file = static_cast<SheetFile *>(cookie)->m_file;
        if (fseeko(file, off_t(*position), whence) != 0)
            return -1;
        *position = off64_t(ftello(file));
        return 0;
    }
    static int close(void *cookie)
    {
        auto *self = static_cast<SheetFile *>(cookie);
        const int result = std::fclose(self->m_file);
        self->m_file = nullptr;
        self->m_stream = nullptr;
        return result;
    }
#endif

    std::FILE *m_file = nullptr;   // the library's temporary file
    std::FILE *m_stream = nullptr; // what the library writes to, over it
};

// Rows go to the library in constant-memory mode: it keeps one row and writes the
// others to temporary files, which it places in the target's folder. Those writes
// fail silently, so the finished package is read back before it takes its name.
class XlsxSink final : public WorkbookSink
{
public:
    XlsxSink(const Workbook &book, const QString &path) : m_book(book), m_target(path)
    {
        m_folder = QFile::encodeName(QFileInfo(m_target.TempPath()).absolutePath());
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_folder.data();
        m_workbook = workbook_new_opt(QFile::encodeName(m_target.TempPath()).constData(), &options);
        if (!m_workbook)
            m_target.Fail(reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    ~XlsxSink() override
    {
        // Only after a failure: workbook_close releases it otherwise. The library
        // frees a sheet without closing its file; the sheets' files close after it.
        if (m_workbook)
            lxw_workbook_free(m_workbook);
    }

    void SheetAdded(const Worksheet &sheet) override
    {
        const QByteArray name = sheet.Name().toUtf8();
        if (workbook_validate_sheet_name(m_workbook, name.constData()) != LXW_NO_ERROR)
            m_target.Fail(QStringLiteral("nome de aba inválido: \"%1\".").arg(sheet.Name()));
        // With a valid name the one thing that fails here is the sheet's temporary file
        // (or the memory for it).
        errno = 0;
        lxw_worksheet *ws = workbook_add_worksheet(m_workbook, name.constData());
        if (!ws)
            m_target.FailTemporary(errno);
        if (size_t(sheet.Index()) >= m_sheets.size())
            m_sheets.resize(size_t(sheet.Index()) + 1);
        Sheet &added = m_sheets[size_t(sheet.Index())];
        added.ws = ws;
        added.file = SheetFile::Wrap(ws);
        if (!added.file) {
            // The library must not touch the file just closed.
            ws->optimize_tmpfile = nullptr;
            ws->file = nullptr;
            m_target.Fail(reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
        }
    }

    void Row(const Worksheet &source, int row, const std::vector<Cell> &cells) override
    {
        Sheet &sheet = m_sheets[size_t(source.Index())];
        lxw_worksheet *ws = sheet.ws;
        bool written = false;

        const auto height = source.RowHeights().constFind(row);
        if (height != source.RowHeights().cend()) {
            check(worksheet_set_row(ws, lxw_row_t(row), *height, nullptr));
            written = true;
        } else {
            // Readers keep a row without a height at the default one, which clips a
            // larger font; the .ods reader fits it. Give such rows the height their font needs.
            double largest = 0;
            for (const Cell &c : cells)
                if (c.format != 0)
                    largest = std::max(largest, fontSize(c.format));
            if (largest > kFontFittingDefaultRow) {
                check(worksheet_set_row(ws, lxw_row_t(row), std::ceil(largest * 1.3 + 2), nullptr));
                written = true;
            }
        }

        // A cell the model never touched stays out of the file, unless a merge covers it.
        const QList<CellRange> &merges = source.Merges();
        for (size_t col = 0; col < cells.size(); ++col)
            if (!isUntouched(&cells[col])) {
                writeCell(ws, row, int(col), &cells[col]);
                written = true;
            }
        for (const CellRange &r : merges) {
            if (row < r.firstRow || row > r.lastRow)
                continue;
            for (int col = r.firstCol; col <= r.lastCol; ++col)
                if (size_t(col) >= cells.size() || isUntouched(&cells[size_t(col)])) {
                    writeCell(ws, row, col, nullptr);
                    written = true;
                }
        }
        // The merge is recorded on its last row: the library writes blanks over the
        // range, which it drops for the rows already gone and which land on this
        // row's cells, so these are written again.
        for (const CellRange &r : merges) {
            if (r.lastRow != row)
                continue;
            check(worksheet_merge_range(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow),
                                        lxw_col_t(r.lastCol), "", format(0)));
            for (int col = r.firstCol; col <= r.lastCol; ++col)
                writeCell(ws, row, col, size_t(col) < cells.size() && !isUntouched(&cells[size_t(col)])
                                            ? &cells[size_t(col)] : nullptr);
            written = true;
        }
        if (written)
            ++sheet.rows;
    }

    void Finish(const QString &path) override
    {
        // The columns head the sheet's part, which the library puts together on closing.
        for (int i = 0; i < m_book.SheetCount(); ++i) {
            const Worksheet &sheet = m_book.Sheet(i);
            for (auto it = sheet.ColumnWidths().cbegin(); it != sheet.ColumnWidths().cend(); ++it)
                check(worksheet_set_column(m_sheets[size_t(i)].ws, lxw_col_t(it.key()), lxw_col_t(it.key()),
                                           it.value(), nullptr));
        }
        // The workbook's own default font: the library has no call for it, but its
        // default format (the first, index 0) is the "Normal" style every empty cell
        // and the styles of the reader start from.
        lxw_format *normal = STAILQ_FIRST(m_workbook->formats);
        if (normal && normal->xf_index == 0) {
            format_set_font_name(normal, m_book.DefaultFontName().toUtf8().constData());
            format_set_font_size(normal, m_book.DefaultFontSize());
        }
        lxw_workbook *workbook = m_workbook;
        m_workbook = nullptr;
        errno = 0;
        const lxw_error error = workbook_close(workbook);
        const int cause = errno;
#if !defined(__GLIBC__)
        if (error == LXW_NO_ERROR)
            for (Sheet &sheet : m_sheets)
                if (sheet.rows > 0)
                    sheet.file->ClosedByTheLibrary();
#endif
        for (Sheet &sheet : m_sheets)
            sheet.file.reset();
        if (error == LXW_ERROR_CREATING_TMPFILE)
            m_target.FailTemporary(cause);
        if (error == LXW_ERROR_CREATING_XLSX_FILE && cause != 0)
            m_target.Fail(QStringLiteral("o arquivo não pôde ser criado: %1.").arg(TargetFile::Cause(cause)));
        if (error != LXW_NO_ERROR)
            m_target.Fail(reason(error));
        verify();
        m_target.Commit(path);
    }

private:
    struct Sheet
    {
        lxw_worksheet *ws = nullptr;
        std::unique_ptr<SheetFile> file;
        long long rows = 0; // the rows the library writes to the sheet's part
    };

    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            m_target.Fail(reason(error));
    }

    double fontSize(int id)
    {
        if (size_t(id) >= m_fontSizes.size())
            m_fontSizes.resize(size_t(m_book.FormatCount()), 0);
        double &size = m_fontSizes[size_t(id)];
        if (size == 0)
            size = m_book.Resolved(id).fontSize;
        return size;
    }

    // A cell of the model, or null for a blank of the plain format.
    void writeCell(lxw_worksheet *ws, int row, int col, const Cell *c)
    {
        if (!c) {
            check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), format(0)));
            return;
        }
        lxw_format *f = format(c->format);
        switch (c->kind) {
        case Cell::Text:
            check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), c->text.toUtf8().constData(), f));
            break;
        case Cell::Number:
        case Cell::Date:
            check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), c->number, f));
            break;
        case Cell::Blank:
            check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f));
            break;
        }
    }

    lxw_format *format(int id)
    {
        if (size_t(id) >= m_formats.size())
            m_formats.resize(size_t(m_book.FormatCount()), nullptr);
        lxw_format *&made = m_formats[size_t(id)];
        if (made)
            return made;
        const CellFormat f = m_book.Resolved(id);
        made = workbook_add_format(m_workbook);
        if (!made)
            m_target.Fail(reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
        format_set_font_name(made, f.fontName.toUtf8().constData());
        format_set_font_size(made, f.fontSize);
        if (f.bold)
            format_set_bold(made);
        switch (f.hAlign) {
        case HAlign::Left: format_set_align(made, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(made, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(made, LXW_ALIGN_RIGHT); break;
        case HAlign::General: break;
        }
        switch (f.vAlign) {
        case VAlign::Top: format_set_align(made, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Center: format_set_align(made, LXW_ALIGN_VERTICAL_CENTER); break;
        case VAlign::Bottom: break;
        }
        if (f.wrap)
            format_set_text_wrap(made);
        if (f.borders & BorderLeft)
            format_set_left(made, LXW_BORDER_THIN);
        if (f.borders & BorderTop)
            format_set_top(made, LXW_BORDER_THIN);
        if (f.borders & BorderRight)
            format_set_right(made, LXW_BORDER_THIN);
        if (f.borders & BorderBottom)
            format_set_bottom(made, LXW_BORDER_THIN);
        if (f.hasFill) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            // The library reads 0 as "no colour".
            format_set_bg_color(made, f.fill == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(f.fill));
        }
        if (!f.numberFormat.isEmpty())
            format_set_num_format(made, f.numberFormat.toUtf8().constData());
        return made;
    }

    // The package opens, every part reads whole (its checksum holds) and each sheet
    // ends as it should with every row written: a temporary file the library could
    // not fill leaves a part cut short or without rows.
    void verify()
    {
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(m_target.TempPath()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!zip)
            m_target.Fail(TargetFile::DiskFull());
        struct Closer { zip_t *z; ~Closer() { zip_discard(z); } } closer{zip};
        std::vector<char> buffer(1 << 16);
        const zip_int64_t entries = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char *name = zip_get_name(zip, zip_uint64_t(i), 0);
            if (!name)
                m_target.Fail(TargetFile::DiskFull());
            int sheet = -1;
            if (std::sscanf(name, "xl/worksheets/sheet%d.xml", &sheet) != 1)
                sheet = -1;
            zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
            if (!file)
                m_target.Fail(TargetFile::DiskFull());
            long long rows = 0;
            char tail[16] = {};
            size_t tailSize = 0;
            zip_int64_t n = 0;
            // "<row " split across two reads is found in the joined tail.
            while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
                if (sheet > 0) {
                    rows += countRows(buffer.data(), size_t(n), tail, tailSize);
                    keepTail(buffer.data(), size_t(n), tail, tailSize);
                }
            }
            zip_fclose(file);
            if (n < 0)
                m_target.Fail(TargetFile::DiskFull());
            if (sheet > 0) {
                static const char end[] = "</worksheet>";
                const size_t endSize = sizeof end - 1;
                const bool closed = tailSize >= endSize && std::memcmp(tail + tailSize - endSize, end, endSize) == 0;
                const long long expected = size_t(sheet - 1) < m_sheets.size() ? m_sheets[size_t(sheet - 1)].rows : -1;
                if (!closed || rows != expected)
                    m_target.Fail(TargetFile::DiskFull());
            }
        }
    }

    static long long countRows(const char *data, size_t size, const char *tail, size_t tailSize)
    {
        long long rows = 0;
        // A match that starts in the previous read.
        char joined[8];
        for (size_t k = 1; k <= 4 && k <= tailSize; ++k) {
            if (size < 5 - k)
                continue;
            std::memcpy(joined, tail + tailSize - k, k);
            std::memcpy(joined + k, data, 5 - k);
            rows += std::memcmp(joined, "<row ", 5) == 0;
        }
        const char *p = data;
        const char *end = data + size;
        while (end - p >= 5) {
            p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
            if (!p || end - p < 5)
                break;
            rows += std::memcmp(p, "<row ", 5) == 0;
            ++p;
        }
        return rows;
    }

    static void keepTail(const char *data, size_t size, char *tail, size_t &tailSize)
    {
        constexpr size_t kTail = 16;
        if (size >= kTail) {
            std::memcpy(tail, data + size - kTail, kTail);
            tailSize = kTail;
            return;
        }
        const size_t keep = std::min(kTail - size, tailSize);
        std::memmove(tail, tail + tailSize - keep, keep);
        std::memcpy(tail + keep, data, size);
        tailSize = keep + size;
    }

    static bool isUntouched(const Cell *c) { return !c || (c->kind == Cell::Blank && c->format == 0); }

    const Workbook &m_book;
    TargetFile m_target;
    QByteArray m_folder;
    lxw_workbook *m_workbook = nullptr;
    std::vector<Sheet> m_sheets;
    std::vector<lxw_format *> m_formats;
    std::vector<double> m_fontSizes;
};

} // namespace

std::unique_ptr<WorkbookSink> NewXlsxSink(const Workbook &book, const QString &path)
{
    return std::make_unique<XlsxSink>(book, path);
}

void WriteXlsx(const Workbook &book, const QString &path) { WriteWorkbook(book, path, 1); }
