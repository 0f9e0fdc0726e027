/*
 * Builds a workbook in memory and checks texts, links, cell positions and sheet names at the
 * moment they are set. Cell writes go through at(), which creates a cell on first use, and AddLink
 * uses SetText for the visible text. A broken rule throws EXlsxRefused, while heights and widths
 * are silently clamped.
 */
#include "partslist/XlsxSheet.h"

#include <algorithm>

namespace {

// The length of a link as the workbook stores it: the characters that the writer escapes
// take three bytes.
int escapedUrlLength(const QString &url)
{
    // Counts UTF-8 bytes, not characters. "a b" gives 5: three bytes, plus two because the space
    // becomes a three-byte escape.
    const QByteArray bytes = url.toUtf8();
    int length = static_cast<int>(bytes.size());
    for (const char c : bytes) {
        switch (c) {
        case ' ':
        case '"':
        case '<':
        case '>':
        case '[':
        case ']':
        case '^':
        case '`':
        case '{':
        case '}':
        case '%':
            length += 2;
            break;
        default:
            break;
        }
    }
    return length;
}

} // namespace

namespace XlsxText {

bool IsPlainWholeNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    // "0" passes, but "007" does not, since a number would lose its zeros.
    if (text.size() > 1 && text.front() == QLatin1Char('0'))
        return false;
    // Compares with ASCII digits, because QChar::isDigit would also accept the digits of other
    // scripts.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString CellLines(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString lines = text;
    // The pairs go first; otherwise each CR LF would end up as two line breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

bool IsAllowedSheetName(const QString &name)
{
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (const QChar c : name) {
        if (QStringLiteral("\\/?*:[]").contains(c))
            return false;
    }
    if (name.front() == QLatin1Char('\'') || name.back() == QLatin1Char('\''))
        return false;
    return name.compare(QLatin1String("History"), Qt::CaseInsensitive) != 0;
}

} // namespace XlsxText

TXlsxCell &TXlsxSheet::at(int row, int column)
{
    // Checked before the map access, because operator[] would create the cell.
    if (row < 1 || row > XlsxLimits::MaxRows || column < 1 || column > XlsxLimits::MaxColumns)
        throw EXlsxRefused("cell outside the sheet");
    return m_cells[{row, column}];
}

void TXlsxSheet::SetText(int row, int column, const QString &text, bool asText)
{
    // Emptying a cell that does not exist creates none, so LastRow and LastColumn do not grow.
    if (text.isEmpty()) {
        const auto found = m_cells.find({row, column});
        if (found != m_cells.end())
            found->second.Text.clear();
        return;
    }
    const QString lines = XlsxText::CellLines(text);
    // Measured after the line breaks are converted, so a CR LF counts as one character.
    if (lines.size() > XlsxLimits::MaxText)
        throw EXlsxRefused("text longer than a cell holds");
    TXlsxCell &cell = at(row, column);
    cell.Text = lines;
    cell.AsText = asText;
}

void TXlsxSheet::SetFill(int row, int column, std::uint32_t rgb)
{
    at(row, column).Fill = rgb & 0xFFFFFF;
}

void TXlsxSheet::AddLink(int row, int column, const QString &url,
                         const std::optional<QString> &display)
{
    if (url.isEmpty())
        return;
    if (escapedUrlLength(url) > XlsxLimits::MaxUrl)
        throw EXlsxRefused("link longer than the workbook holds");
    TXlsxCell &cell = at(row, column);
    // Only a cell without a link raises the count; replacing a link leaves m_links as it is.
    if (cell.Url.isEmpty()) {
        if (m_links >= XlsxLimits::MaxLinks)
            throw EXlsxRefused("more links than a sheet holds");
        ++m_links;
    }
    if (display && !display->isEmpty())
        SetText(row, column, *display);
    else if (cell.Text.isEmpty())
        SetText(row, column, url);
    // The reference is still valid after SetText, since std::map does not move its elements on
    // insertion.
    cell.Url = url;
}

void TXlsxSheet::AddPicture(TXlsxPicture picture)
{
    m_pictures.push_back(std::move(picture));
}

void TXlsxSheet::SetBannerRow(int row, double height)
{
    m_bannerRows[row] = true;
    SetRowHeight(row, height);
}

void TXlsxSheet::SetRowHeight(int row, double height)
{
    m_rowHeights[row] = std::clamp(height, 0.0, XlsxLimits::MaxRowHeight);
}

void TXlsxSheet::SetColumnWidth(int column, double width)
{
    m_widths[column] = std::clamp(width, 0.0, XlsxLimits::MaxColumnWidth);
}

void TXlsxSheet::FitColumn(int column)
{
    // An entry without a value marks the column for fitting. It replaces a width set earlier, and
    // a later SetColumnWidth replaces the mark.
    m_widths[column] = std::nullopt;
}

const TXlsxCell *TXlsxSheet::Cell(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? nullptr : &found->second;
}

int TXlsxSheet::LastRow() const
{
    // The keys sort by row first, so the last key carries the highest row.
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

int TXlsxSheet::LastColumn() const
{
    // The last key does not tell the widest column: with cells (1,5) and (2,1) it says 1, so the
    // loop visits all cells and finds 5.
    int last = 0;
    for (const auto &[at, cell] : m_cells)
        last = std::max(last, at.second);
    return last;
}

TXlsxBook::TXlsxBook(int sheets)
{
    for (int i = 1; i <= sheets; ++i)
        m_sheets.emplace_back(QStringLiteral("Sheet") + QString::number(i));
}

void TXlsxBook::Rename(int number, const QString &name)
{
    if (!XlsxText::IsAllowedSheetName(name))
        throw EXlsxRefused("sheet name not allowed");
    for (int i = 1; i <= Count(); ++i) {
        // The sheet itself is skipped, so it can take its own name again in other letter case.
        if (i != number && Sheet(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            throw EXlsxRefused("sheet name taken");
    }
    // Sheet() indexes the vector directly, so number must lie between 1 and Count().
    Sheet(number).SetName(name);
}
