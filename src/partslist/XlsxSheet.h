#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// A workbook as the export builds it, before it is written: sheets of cells, fills, links,
// pictures, row heights and column widths. It refuses what the spreadsheet program refuses
// (a sheet name taken or not allowed, a text or link that is too long, too many links), so
// that a run stops where the program would have stopped it and the file always opens.
// Rows and columns count from 1.

// A step the workbook refuses; the run stops there.
class EXlsxRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace XlsxLimits {
constexpr int MaxText = 32767;    // characters of a cell
constexpr int MaxUrl = 2079;      // bytes of a link, escaped
constexpr int MaxLinks = 65530;   // links of a sheet
constexpr int MaxColumns = 16384; // columns of a sheet
constexpr int MaxRows = 1048576;
constexpr double MaxRowHeight = 409.0; // points
constexpr double MaxColumnWidth = 255.0;
} // namespace XlsxLimits

namespace XlsxText {
// Whether the spreadsheet would take a typed text as a whole number that it keeps exactly:
// 1 to 15 digits without a leading zero (or "0" itself). Every other text stays a text.
bool IsPlainWholeNumber(const QString &text);
// Line breaks as the cells keep them: CR LF and a lone CR become LF.
QString CellLines(const QString &text);
// Whether a sheet name is one the spreadsheet allows: 1 to 31 characters, none of
// \ / ? * : [ ], not beginning or ending with an apostrophe, not "History".
bool IsAllowedSheetName(const QString &name);
} // namespace XlsxText

struct TXlsxCell
{
    QString Text;                      // empty: no value
    bool AsText = false;               // a text also when it reads as a number
    std::optional<std::uint32_t> Fill; // 0xRRGGBB
    QString Url;                       // the link of the cell
    bool Banner = false;               // the list-name row's look
};

// A picture placed with its top left corner in a cell.
struct TXlsxPicture
{
    int Row = 0;
    int Column = 0;
    QByteArray Bytes; // PNG, 96 dpi
    double Scale = 1.0;
    int OffsetX = 1; // pixels
    int OffsetY = 1;
};

class TXlsxSheet
{
public:
    explicit TXlsxSheet(QString name) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    // A text into a cell (its fill and link stay); an empty text empties the cell. AsText
    // keeps a text that reads as a whole number a text. Raises EXlsxRefused for a text
    // longer than a cell holds.
    void SetText(int row, int column, const QString &text, bool asText = false);
    void SetFill(int row, int column, std::uint32_t rgb);
    // A link on a cell; with a display text the cell shows it, without one the cell keeps
    // its text or, when it has none, shows the link. Raises EXlsxRefused for a link that is
    // too long or one link too many.
    void AddLink(int row, int column, const QString &url,
                 const std::optional<QString> &display = std::nullopt);
    void AddPicture(TXlsxPicture picture);

    // The list-name row: grey, white large text, its own height.
    void SetBannerRow(int row, double height);
    void SetRowHeight(int row, double height);
    void SetColumnWidth(int column, double width);
    // The column's width is fitted to its texts when the sheet is written.
    void FitColumn(int column);

    // Hairline borders on every cell; every cell top-aligned.
    void SetHairlines() { m_hairlines = true; }
    void SetTopAligned() { m_topAligned = true; }
    void SetAutoFilter() { m_autoFilter = true; }

    const std::map<std::pair<int, int>, TXlsxCell> &Cells() const { return m_cells; }
    const TXlsxCell *Cell(int row, int column) const;
    const std::vector<TXlsxPicture> &Pictures() const { return m_pictures; }
    const std::map<int, double> &RowHeights() const { return m_rowHeights; }
    const std::map<int, bool> &BannerRows() const { return m_bannerRows; }
    // A width of a column, or none when it is fitted to its texts.
    const std::map<int, std::optional<double>> &ColumnWidths() const { return m_widths; }
    bool Hairlines() const { return m_hairlines; }
    bool TopAligned() const { return m_topAligned; }
    bool AutoFilter() const { return m_autoFilter; }
    // The last row and column that hold a cell (0 when none).
    int LastRow() const;
    int LastColumn() const;

private:
    TXlsxCell &at(int row, int column);

    QString m_name;
    std::map<std::pair<int, int>, TXlsxCell> m_cells;
    std::vector<TXlsxPicture> m_pictures;
    std::map<int, double> m_rowHeights;
    std::map<int, bool> m_bannerRows;
    std::map<int, std::optional<double>> m_widths;
    int m_links = 0;
    bool m_hairlines = false;
    bool m_topAligned = false;
    bool m_autoFilter = false;
};

class TXlsxBook
{
public:
    // Sheets under the spreadsheet's default names "Sheet1" .. "Sheet<count>".
    explicit TXlsxBook(int sheets);

    int Count() const { return static_cast<int>(m_sheets.size()); }
    TXlsxSheet &Sheet(int number) { return m_sheets[static_cast<size_t>(number - 1)]; }
    const std::vector<TXlsxSheet> &Sheets() const { return m_sheets; }
    // Renames sheet `number`; raises EXlsxRefused for a name not allowed or one that another
    // sheet has (letter case ignored).
    void Rename(int number, const QString &name);

private:
    std::vector<TXlsxSheet> m_sheets;
};
