/*
 * Writes a TXlsxBook to disk as an Excel workbook through libxlsxwriter. Save builds it in a
 * temporary file in the work folder, runs writeSheet for one sheet after another, closes the
 * workbook and only then copies the finished bytes to the target through SafeSave. The sheets
 * share one Formats cache, which is bound to that workbook. TextWidth and FitWidth estimate column
 * widths from a table of character widths, so no font has to be loaded. The first sheet that fails
 * ends the loop, and its error text is what Save returns.
 */
#include "partslist/XlsxBookWriter.h"

#include "partslist/XlsxSheet.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace {

// Excel's default column width, counted in characters of the standard font.
constexpr double kStandardWidth = 8.43;
constexpr double kBannerFontSize = 20.0;
// Colours here are 0xRRGGBB: a grey fill, white banner text and blue links.
constexpr std::uint32_t kBannerFill = 0x808080;
constexpr std::uint32_t kBannerFont = 0xFFFFFF;
constexpr std::uint32_t kLinkFont = 0x0000FF;

// Pixels of a character in the standard font (11 pt at 96 dpi), by its shape.
int charPixels(char16_t c)
{
    if (c < 0x80) {
        switch (c) {
        case 'i':
        case 'l':
        case '\'':
        case '|':
            return 3;
        case ' ':
        case 'j':
        case '.':
        case ',':
        case ':':
        case ';':
        case '!':
        case 'I':
            return 4;
        case 'f':
        case 'r':
        case 't':
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
        case '-':
        case 'J':
        case '`':
            return 5;
        case 's':
        case 'c':
        case 'z':
        case '/':
        case '\\':
        case '"':
        case 'L':
            return 6;
        case 'b':
        case 'd':
        case 'h':
        case 'n':
        case 'o':
        case 'p':
        case 'q':
        case 'u':
        case 'B':
        case 'C':
        case 'K':
        case 'P':
        case 'R':
        case 'X':
            return 8;
        case 'A':
        case 'D':
        case 'G':
        case 'H':
        case 'O':
        case 'Q':
        case 'U':
        case 'V':
            return 9;
        case 'N':
        case '&':
            return 10;
        case 'w':
        case '%':
            return 11;
        case 'm':
        case 'M':
            return 12;
        case 'W':
        case '@':
            return 13;
        default:
            // Digits and the remaining letters and signs; 7 is also the unit by which TextWidth
            // divides.
            return 7;
        }
    }
    // East Asian scripts and full-width forms take about two standard characters.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFF60))
        return 15;
    // A character beyond U+FFFF arrives as two surrogates, each of which ends here, so it counts
    // 16.
    return 8;
}

// Formats by their look, made once per workbook.
class Formats
{
public:
    struct Look
    {
        // Unset means no fill of its own, which is not the same as black (0).
        std::optional<std::uint32_t> fill;
        bool link = false;
        bool banner = false;
        bool wrap = false;
        bool hairline = false;
        bool top = false;
    };

    explicit Formats(lxw_workbook *book) : m_book(book) {}

    // None for the standard look.
    lxw_format *get(const Look &look)
    {
        if (!look.fill && !look.link && !look.banner && !look.wrap && !look.hairline && !look.top)
            return nullptr;
        // The fill takes bits 0 to 23, and bit 24 says that there is one, so black differs from
        // none; the flags follow from bit 25. A link on 0xFFFF00 gives 0x3FFFF00. A new field in
        // Look needs a bit of its own here and a place in the test above, or different looks would
        // share one format.
        const std::uint64_t key =
            (look.fill ? (std::uint64_t{1} << 24 | *look.fill) : 0) |
            std::uint64_t{look.link} << 25 | std::uint64_t{look.banner} << 26 |
            std::uint64_t{look.wrap} << 27 | std::uint64_t{look.hairline} << 28 |
            std::uint64_t{look.top} << 29;
        const auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format *f = workbook_add_format(m_book);
        // A cell's own fill wins over the banner grey.
        const std::optional<std::uint32_t> fill = look.fill     ? look.fill
                                                  : look.banner ? std::optional(kBannerFill)
                                                                : std::nullopt;
        if (fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // The writer takes 0 for "no colour" and has a value of its own for black.
            format_set_bg_color(f, *fill == 0 ? std::uint32_t{LXW_COLOR_BLACK} : *fill);
        }
        if (look.banner) {
            format_set_font_color(f, kBannerFont);
            format_set_font_size(f, kBannerFontSize);
        }
        // Comes after the banner block on purpose of order: a link in a banner row keeps the large
        // size but ends up blue instead of white.
        if (look.link) {
            format_set_font_color(f, kLinkFont);
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        }
        if (look.wrap)
            format_set_text_wrap(f);
        if (look.hairline)
            format_set_border(f, LXW_BORDER_HAIR);
        if (look.top)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        m_formats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    std::map<std::uint64_t, lxw_format *> m_formats;
};

QString errorText(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// Sheets count rows and columns from 1, the library from 0. The argument must be at least 1, since
// 0 would wrap round to the largest unsigned value.
lxw_row_t row0(int row)
{
    return static_cast<lxw_row_t>(row - 1);
}

lxw_col_t col0(int column)
{
    return static_cast<lxw_col_t>(column - 1);
}

// One sheet into the workbook; an empty text, or why not.
QString writeSheet(lxw_workbook *book, Formats &formats, const TXlsxSheet &sheet)
{
    const QByteArray name = sheet.Name().toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(book, name.constData());
    if (!ws)
        return QStringLiteral("The sheet \"%1\" cannot be added.").arg(sheet.Name());

    // The sheet-wide look. Row and cell looks start as copies of it, because in Excel a cell's
    // format replaces that of its row or column instead of adding to it.
    Formats::Look base;
    base.hairline = sheet.Hairlines();
    base.top = sheet.TopAligned();
    lxw_format *baseFormat = formats.get(base);

    // Columns: the set or fitted widths, and the sheet-wide look on every column.
    int lastColumn = sheet.LastColumn();
    // A width may be set for a column to the right of the last filled one; the map is sorted, so
    // its last key is the largest.
    if (!sheet.ColumnWidths().empty())
        lastColumn = std::max(lastColumn, sheet.ColumnWidths().rbegin()->first);
    for (int c = 1; c <= lastColumn; ++c) {
        const auto set = sheet.ColumnWidths().find(c);
        // With a sheet-wide look, a column without a set width must still be written, or its empty
        // cells would lack that look.
        if (set == sheet.ColumnWidths().end() && !baseFormat)
            continue;
        double width = kStandardWidth;
        if (set != sheet.ColumnWidths().end())
            width = set->second ? *set->second : XlsxBookWriter::FitWidth(sheet, c);
        worksheet_set_column(ws, col0(c), col0(c), width, baseFormat);
    }
    // The columns up to the sheet's limit get the look too, so that it does not stop at the last
    // used column.
    if (baseFormat && lastColumn < XlsxLimits::MaxColumns)
        worksheet_set_column(ws, col0(lastColumn + 1), col0(XlsxLimits::MaxColumns), kStandardWidth,
                             baseFormat);

    // Rows of their own height or look.
    for (const auto &[row, height] : sheet.RowHeights()) {
        Formats::Look look = base;
        // Only rows with an entry in RowHeights get a format for the whole row; in other banner
        // rows just the cells present carry the banner look.
        look.banner = sheet.BannerRows().count(row) > 0;
        worksheet_set_row(ws, row0(row), height, formats.get(look));
    }

    for (const auto &[at, cell] : sheet.Cells()) {
        const auto [row, column] = at;
        Formats::Look look = base;
        look.fill = cell.Fill;
        look.link = !cell.Url.isEmpty();
        look.banner = cell.Banner || sheet.BannerRows().count(row) > 0;
        // Excel shows a line break inside a cell only when wrapping is on.
        look.wrap = cell.Text.contains(QLatin1Char('\n'));
        lxw_format *format = formats.get(look);
        const bool number = !cell.AsText && XlsxText::IsPlainWholeNumber(cell.Text);
        const QByteArray text = cell.Text.toUtf8();
        lxw_error error = LXW_NO_ERROR;
        if (!cell.Url.isEmpty()) {
            const QByteArray url = cell.Url.toUtf8();
            error = worksheet_write_url_opt(ws, row0(row), col0(column), url.constData(), format,
                                            text.constData(), nullptr);
        }
        // A linked number passes through both steps: the link is written with its text first, then
        // the number replaces the text so that Excel can sort and add it. A linked text is
        // finished after the first step.
        if (error == LXW_NO_ERROR && (cell.Url.isEmpty() || number)) {
            // An empty cell is written only when it has a look to show.
            if (cell.Text.isEmpty())
                error = format ? worksheet_write_blank(ws, row0(row), col0(column), format)
                               : LXW_NO_ERROR;
            else if (number)
                error = worksheet_write_number(ws, row0(row), col0(column), cell.Text.toDouble(),
                                               format);
            else
                error =
                    worksheet_write_string(ws, row0(row), col0(column), text.constData(), format);
        }
        if (error != LXW_NO_ERROR)
            return errorText(error);
    }

    // A picture that the writer cannot read leaves its cell empty.
    for (const TXlsxPicture &picture : sheet.Pictures()) {
        lxw_image_options options{};
        options.x_offset = picture.OffsetX;
        options.y_offset = picture.OffsetY;
        options.x_scale = picture.Scale;
        options.y_scale = picture.Scale;
        worksheet_insert_image_buffer_opt(
            ws, row0(picture.Row), col0(picture.Column),
            reinterpret_cast<const unsigned char *>(picture.Bytes.constData()),
            static_cast<size_t>(picture.Bytes.size()), &options);
    }

    // The filter runs from the first row to the last used one. Without the test an empty sheet
    // would pass row 0 to row0 and wrap round.
    if (sheet.AutoFilter() && sheet.LastRow() > 0)
        worksheet_autofilter(ws, 0, 0, row0(sheet.LastRow()), col0(sheet.LastColumn()));
    return QString();
}

} // namespace

namespace XlsxBookWriter {

// Width of the longest line in characters of the standard font. "1001" has 4 times 7 = 28 pixels:
// at 11 pt that is 35 with the margin, so 5.0; at 20 pt it is about 57.9, so 8.28. A text without
// any visible width gives 0, which FitWidth takes as nothing to fit.
double TextWidth(const QString &text, double fontSize)
{
    int widest = 0;
    int line = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            line = 0;
            continue;
        }
        line += charPixels(c.unicode());
        widest = std::max(widest, line);
    }
    if (widest == 0)
        return 0.0;
    // Seven pixels a character and a margin of one, rounded up to a hundredth.
    const double pixels = widest * fontSize / 11.0 + 7.0;
    return std::ceil(pixels / 7.0 * 100.0) / 100.0;
}

double FitWidth(const TXlsxSheet &sheet, int column)
{
    double width = 0.0;
    for (const auto &[at, cell] : sheet.Cells()) {
        if (at.second != column)
            continue;
        // The same test as in writeSheet; the two must agree, or banner texts would be measured at
        // the wrong size.
        const bool banner = cell.Banner || sheet.BannerRows().count(at.first) > 0;
        width = std::max(width, TextWidth(cell.Text, banner ? kBannerFontSize : 11.0));
    }
    // A column without text falls back to the standard width, and a very long text stops at the
    // sheet's limit.
    return width > 0.0 ? std::min(width, XlsxLimits::MaxColumnWidth) : kStandardWidth;
}

QString Save(const TXlsxBook &book, const QString &path, const QString &workFolder)
{
    // Opened only to reserve a unique name, then closed so that the library can open the file by
    // that name. The object stays alive until the end of Save and deletes the file on every
    // return.
    QTemporaryFile scratch(QDir(workFolder).filePath(QStringLiteral("workbook-XXXXXX.part")));
    if (!scratch.open())
        return scratch.errorString();
    scratch.close();
    // Named variables, because the library is handed bare pointers into these bytes.
    const QByteArray scratchName = QFile::encodeName(scratch.fileName());
    const QByteArray tmpdir = QFile::encodeName(workFolder);

    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(scratchName.constData(), &options);
    if (!workbook)
        return QStringLiteral("The workbook cannot be made.");
    QString failure;
    {
        Formats formats(workbook);
        for (const TXlsxSheet &sheet : book.Sheets()) {
            failure = writeSheet(workbook, formats, sheet);
            if (!failure.isEmpty())
                break;
        }
    }
    // Closing writes the file and frees the workbook, also after a failure.
    const lxw_error closed = workbook_close(workbook);
    if (!failure.isEmpty())
        return failure;
    if (closed != LXW_NO_ERROR)
        return errorText(closed);

    // Declared after scratch, so it is closed before scratch deletes the file; Windows would
    // refuse to delete it while open.
    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return written.errorString();
    // The target path is first used here, so a failure further up leaves an existing file as it
    // was.
    return SafeSave::Write(
        path,
        [&written](QIODevice &out) {
            // Copies in blocks of 64 KiB. A read error or a short write returns false to report
            // the failure; a read of 0 bytes is the end of the file.
            char buffer[1 << 16];
            for (;;) {
                const qint64 n = written.read(buffer, sizeof buffer);
                if (n < 0)
                    return false;
                if (n == 0)
                    return true;
                if (out.write(buffer, n) != n)
                    return false;
            }
        },
        SafeSave::Privacy::Private);
}

} // namespace XlsxBookWriter
