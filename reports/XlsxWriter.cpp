#include "reports/XlsxWriter.h"

#include "platform/Exceptions.h"
#include "reports/TargetFile.h"
#include "reports/Workbook.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The largest font the default row height (15 points) holds.
constexpr double kFontFittingDefaultRow = 11;

QString reason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("o arquivo não pôde ser criado.");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("não foi possível criar os arquivos temporários.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memória insuficiente.");
    default:
        return QStringLiteral("erro da biblioteca de planilhas (%1).").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

class XlsxBuilder
{
public:
    XlsxBuilder(const Workbook &book, TargetFile &target) : m_book(book), m_target(target)
    {
        m_workbook = workbook_new(QFile::encodeName(target.TempPath()).constData());
        if (!m_workbook)
            target.Fail(reason(LXW_ERROR_MEMORY_MALLOC_FAILED));
        m_formats.assign(size_t(book.FormatCount()), nullptr);
        m_fontSizes.assign(size_t(book.FormatCount()), 0);
    }
    ~XlsxBuilder()
    {
        // Only after a failure: workbook_close releases it otherwise.
        if (m_workbook)
            lxw_workbook_free(m_workbook);
    }

    void Build()
    {
        for (int i = 0; i < m_book.SheetCount(); ++i)
            sheet(m_book.Sheet(i));
    }

    void Close()
    {
        lxw_workbook *workbook = m_workbook;
        m_workbook = nullptr;
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR)
            m_target.Fail(reason(error));
    }

private:
    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            m_target.Fail(reason(error));
    }

    double fontSize(int id)
    {
        double &size = m_fontSizes[size_t(id)];
        if (size == 0)
            size = m_book.Resolved(id).fontSize;
        return size;
    }

    lxw_format *format(int id)
    {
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

    void sheet(const Worksheet &source)
    {
        lxw_worksheet *ws = workbook_add_worksheet(m_workbook, source.Name().toUtf8().constData());
        if (!ws)
            m_target.Fail(QStringLiteral("nome de aba inválido: \"%1\".").arg(source.Name()));

        for (auto it = source.ColumnWidths().cbegin(); it != source.ColumnWidths().cend(); ++it)
            check(worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr));
        for (auto it = source.RowHeights().cbegin(); it != source.RowHeights().cend(); ++it)
            check(worksheet_set_row(ws, lxw_row_t(it.key()), it.value(), nullptr));
        // Readers keep a row without a height at the default one, which clips a larger
        // font; the .ods reader fits it. Give such rows the height their font needs.
        for (int row = 0; row < source.RowCount(); ++row) {
            if (source.RowHeights().contains(row))
                continue;
            double largest = 0;
            for (const Cell &c : source.Row(row))
                if (c.format != 0)
                    largest = std::max(largest, fontSize(c.format));
            if (largest > kFontFittingDefaultRow)
                check(worksheet_set_row(ws, lxw_row_t(row), std::ceil(largest * 1.3 + 2), nullptr));
        }

        // Merging writes blanks over the range, so merges go first and the cells after.
        for (const CellRange &r : source.Merges()) {
            const Cell *first = source.CellAt(r.firstRow, r.firstCol);
            check(worksheet_merge_range(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow),
                                        lxw_col_t(r.lastCol), "", format(first ? first->format : 0)));
            for (int row = r.firstRow; row <= r.lastRow; ++row)
                for (int col = r.firstCol; col <= r.lastCol; ++col)
                    if (isUntouched(source.CellAt(row, col)))
                        check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), format(0)));
        }

        for (int row = 0; row < source.RowCount(); ++row) {
            const std::vector<Cell> &cells = source.Row(row);
            for (size_t col = 0; col < cells.size(); ++col) {
                const Cell &c = cells[col];
                lxw_format *f = format(c.format);
                switch (c.kind) {
                case Cell::Text:
                    check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), c.text.toUtf8().constData(), f));
                    break;
                case Cell::Number:
                case Cell::Date:
                    check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), c.number, f));
                    break;
                case Cell::Blank:
                    // A cell the model never touched stays out of the file.
                    if (!isUntouched(&c))
                        check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f));
                    break;
                }
            }
        }
    }

    static bool isUntouched(const Cell *c) { return !c || (c->kind == Cell::Blank && c->format == 0); }

    const Workbook &m_book;
    TargetFile &m_target;
    lxw_workbook *m_workbook = nullptr;
    std::vector<lxw_format *> m_formats;
    std::vector<double> m_fontSizes;
};

} // namespace

void WriteXlsx(const Workbook &book, const QString &path)
{
    if (book.SheetCount() == 0)
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a planilha não tem abas.").arg(path));
    TargetFile target(path);
    {
        XlsxBuilder builder(book, target);
        builder.Build();
        builder.Close();
    }
    target.Commit();
}
