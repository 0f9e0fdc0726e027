/*
 * Turns the ticked parts lists into a workbook, saves it in the temporary folder and can open the
 * saved file. Build hands the input to one ExportRun, which takes the lists in turn through
 * header, data rows, widths and heights. These steps share a running column number that each of
 * them counts again from 0, so they must handle the column options in the same order. They also
 * share the row height: header and QR pictures raise it, and the widths and final heights are
 * taken from it afterwards. A refused step ends the loop over the lists by an exception, and Run
 * still saves the sheets made so far.
 */
#include "partslist/XlsxExporter.h"

#include "core/DesktopLinks.h"
#include "core/TextHelpers.h"
#include "partslist/ColorText.h"
#include "partslist/XlsxBookWriter.h"
#include "partslist/XlsxLinkCells.h"
#include "partslist/XlsxPictureCells.h"
#include "partslist/XlsxQuickData.h"
#include "partslist/XlsxSheet.h"
#include "platform/SafeSave.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QREncode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

using XlsxPictures::Kind;

constexpr int kStartHeight = 15;
// Pictures scaled to kPicturePoints are 40 points high, so 4 points of such a row stay free.
constexpr int kPictureHeight = 44;
constexpr int kMultiLineStep = 19;
constexpr double kPicturePoints = 40.0;
const QString kCrLf = QStringLiteral("\r\n");

// The fill of the colour column for a row colour: the row kinds' light colours get their
// strong legend colours.
std::uint32_t legendColor(std::uint32_t color)
{
    // Colours are compared as the row stores them, before rgb() converts them for the sheet. One
    // that is not listed comes back unchanged, so the colour column then has the same fill as the
    // row's list cells.
    switch (color) {
    case 0xFCF8F2:
        return 0xDC9100;
    case 0xF0F7FF:
        return 0x0096FF;
    case 0xF7FFF0:
        return 0x3C9600;
    case 0xF3EBFF:
        return 0x1900D0;
    default:
        return color;
    }
}

// Good for a single run: run() moves the book out and rowOffset is never set back. Input and
// look-ups are held by reference and must outlive the object.
class ExportRun
{
public:
    ExportRun(const TXlsxExportInput &input, IXlsxExportLookups &lookups)
        : in(input), o(input.Options), cap(input.Captions), look(lookups),
          now(input.Now.isValid() ? input.Now : QDateTime::currentDateTime())
    {
    }

    XlsxExport::TBuilt run()
    {
        XlsxExport::TBuilt built;
        // Counts the ticked lists first, because the book is constructed with its number of
        // sheets. The file takes the name of the first ticked list even if that list is later left
        // out as empty or too long.
        int ticked = 0;
        for (size_t i = 0; i < o.Lists.size(); ++i) {
            if (o.Lists[i]) {
                if (ticked++ == 0)
                    built.FirstList = firstListFileName(static_cast<int>(i));
            }
        }
        if (!o.AllInOne && ticked == 0) {
            // No sheet to write into: the run is refused before it starts.
            result.Refused = true;
            built.Result = result;
            return built;
        }
        book = std::make_unique<TXlsxBook>(o.AllInOne ? 1 : ticked);
        // Only a refusal is caught here; another exception that gets this far leaves run(), and no
        // book is returned.
        try {
            int sheetNumber = 0;
            for (int i = 0; i < static_cast<int>(o.Lists.size()); ++i) {
                if (!o.Lists[static_cast<size_t>(i)])
                    continue;
                // Ticked lists 2, 5 and 7 get sheets 1, 2 and 3. The number moves on before the
                // length of the list is looked at, so a list left out still uses up its sheet.
                sheetNumber = o.AllInOne ? 1 : sheetNumber + 1;
                exportList(i, sheetNumber);
            }
        } catch (const EXlsxRefused &) {
            result.Refused = true;
        }
        // After a refusal the book holds the rows finished until then; the list that was stopped
        // did not reach setWidths and the autofilter.
        built.Book = std::move(book);
        built.Result = result;
        return built;
    }

private:
    const TLinkContext &links() const
    {
        // Static because a reference to it is returned.
        static const TLinkContext none;
        return in.Links ? *in.Links : none;
    }

    const std::vector<TPartsListRow> &rowsOf(int list) const
    {
        static const std::vector<TPartsListRow> none;
        const auto *rows = in.Lists[static_cast<size_t>(list)].Rows;
        return rows ? *rows : none;
    }

    // The sheet name of a list without one: the parts-list caption and its number from 0.
    QString unnamed(int list) const
    {
        // The number is the array index: list 1 gives 0 here, while SkippedLists and TooManyRows
        // count from 1.
        return cap.PartsList + QLatin1Char(' ') + QString::number(list);
    }

    QString firstListFileName(int list) const
    {
        QString name = TextHelpers::MakeValidFileName(in.Lists[static_cast<size_t>(list)].Name);
        if (name.isEmpty())
            name = TextHelpers::MakeValidFileName(unnamed(list));
        return name;
    }

    QString sheetName(int list) const
    {
        if (o.AllInOne)
            return QStringLiteral("Pardex");
        const QString &name = in.Lists[static_cast<size_t>(list)].Name;
        if (name.isEmpty())
            return unnamed(list);
        // Excel allows 31 characters in a sheet name. 23 of the name, " (", four digits and ")"
        // make 30 for a list of 1000 rows. Two lists that agree in these 23 characters and in
        // their row count get the same sheet name.
        return TextHelpers::MakeValidFileName(name).left(23) + QStringLiteral(" (") +
               QString::number(rowsOf(list).size()) + QLatin1Char(')');
    }

    void exportList(int list, int sheetNumber)
    {
        const std::vector<TPartsListRow> &rows = rowsOf(list);
        const int n = static_cast<int>(rows.size());
        if (n == 0)
            return;
        if (n > in.MaxRows) {
            result.SkippedLists.append(list + 1);
            look.TooManyRows(list + 1);
            return;
        }
        // Starts afresh for each list, as pictures or multi-line cells of the previous one may
        // have raised it.
        rowHeight = kStartHeight;
        // Has to come before writeHeader, which reads the names and the number of the value
        // columns from this table.
        if (o.QuickData)
            fillQuickData(rows);
        sheet = &book->Sheet(sheetNumber);
        book->Rename(sheetNumber, sheetName(list));
        listName = in.Lists[static_cast<size_t>(list)].Name;

        writeHeader();
        // With two lists of 3 and 4 rows the first banner is in row 2 and its rows in 3 to 5, the
        // second banner in row 6 and its rows in 7 to 10.
        if (o.AllInOne && o.InRow) {
            sheet->SetText(rowOffset, 1, listName);
            sheet->SetBannerRow(rowOffset, 30);
            ++rowOffset;
        }
        const int firstRow = rowOffset;
        for (int r = 0; r < n; ++r)
            writeRow(rows[static_cast<size_t>(r)], r);
        // With a sheet for each list the offset stays at 2, just below the header.
        if (o.AllInOne)
            rowOffset += n;
        // Only now is the row height final and are the texts in place that the columns are fitted
        // to.
        setWidths();
        // A QR picture in a late row may have raised rowHeight after earlier rows got theirs; this
        // gives all rows of the list the same, largest height.
        for (int r = 0; r < n; ++r)
            sheet->SetRowHeight(firstRow + r, rowHeight);
        sheet->SetAutoFilter();
        sheet->SetTopAligned();
    }

    void fillQuickData(const std::vector<TPartsListRow> &rows)
    {
        quick.Clear();
        for (size_t r = 0; r < rows.size(); ++r) {
            TQuickDataPairs pairs{};
            try {
                pairs = look.QuickDatasheet(rows[r].Column(PartsListColumn::PartNo));
            } catch (const std::exception &) {
                // The row keeps no values; the export goes on.
            }
            // A row is added even after a failed load, so that the table row r + 1 still belongs
            // to list row r when writeRow asks for it.
            quick.AddRow(static_cast<int>(r) + 1, pairs);
        }
    }

    // --- header ------------------------------------------------------------------------------

    void header(const QString &text) { sheet->SetText(1, ++column, text); }

    void writeHeader()
    {
        column = 0;
        // The colour and line-number columns get no caption but must be counted, or the captions
        // after them would stand too far left.
        if (o.ColourCodes)
            ++column;
        if (o.LineNumbers)
            ++column;
        const auto pictureHeader = [this](const QString &caption, double width) {
            header(caption);
            // Sets the height instead of adding to it, so three picture columns still give 44. For
            // that reason the picture columns come before the multi-line step, which adds.
            if (!o.AsLinks)
                rowHeight = kPictureHeight;
            sheet->SetColumnWidth(column, width);
        };
        if (o.PhotoBig)
            pictureHeader(cap.Photo, 16);
        if (o.PhotoSmall)
            pictureHeader(cap.Drawing, 10);
        if (o.Symbol)
            pictureHeader(cap.Symbol, 18);
        if (!o.MultiLine) {
            for (const int k : o.Columns)
                header(cap.ListColumns[static_cast<size_t>(k)]);
        } else if (!o.Columns.isEmpty()) {
            QStringList captions;
            for (const int k : o.Columns) {
                captions.append(cap.ListColumns[static_cast<size_t>(k)]);
                // One line more per list column: five columns give 15 + 5 * 19 = 110, or 44 + 95 =
                // 139 next to pictures.
                rowHeight += kMultiLineStep;
            }
            header(captions.join(kCrLf));
            sheet->SetColumnWidth(column, 25);
        }
        if (o.QRCodeType)
            header(cap.ResultType);
        if (o.QRCodePartNo)
            header(cap.ResultPartNo);
        if (o.QuickDataSingleCell)
            header(cap.QuickData);
        for (int kind = 0; kind < XlsxLinks::kKinds; ++kind) {
            if (o.LinkKinds[static_cast<size_t>(kind)]) {
                for (const XlsxLinks::TLinkColumn &c : XlsxLinks::Columns(kind, o, cap))
                    header(c.Header);
            }
        }
        if (o.AllInOne && o.InColumn)
            header(QStringLiteral("Name"));
        if (o.QuickData) {
            // The value columns are the last ones, so column itself is not advanced; writeRow
            // places the values with the same formula.
            for (int j = 0; j <= quick.LastColumn(); ++j)
                sheet->SetText(1, column + 1 + j, quick.Name(j));
        }
    }

    // --- data rows ---------------------------------------------------------------------------

    std::uint32_t rgb(std::uint32_t color) const
    {
        // Resolves system colours through the palette and puts red in the highest of the three
        // bytes: red 1, green 2 and blue 3 give 0x010203.
        const QColor c = ColorText::ToPaint(color, in.Palette);
        return static_cast<std::uint32_t>(c.red()) << 16 |
               static_cast<std::uint32_t>(c.green()) << 8 | static_cast<std::uint32_t>(c.blue());
    }

    void put(const QString &text, bool asText = false)
    {
        sheet->SetText(sheetRow, column, text, asText);
    }

    // Fills one sheet row; r counts from 0 within the list. Each option advances column even when
    // its cell stays empty, otherwise the cells after it would slip under the wrong captions.
    void writeRow(const TPartsListRow &row, int r)
    {
        sheetRow = r + rowOffset;
        column = 0;
        const TOnlineLinks &rowLinks = row.Links;
        const QString &partNo = row.Column(PartsListColumn::PartNo);
        if (o.ColourCodes)
            sheet->SetFill(sheetRow, ++column, rgb(legendColor(rowLinks.RowColor)));
        if (o.LineNumbers) {
            ++column;
            put(QString::number(r + 1));
        }
        const TProductData *record = look.FindArticle(partNo);
        if (o.PhotoBig) {
            ++column;
            largePhoto(record, partNo);
        }
        if (o.PhotoSmall) {
            ++column;
            smallPhoto(record, partNo);
        }
        if (o.Symbol) {
            ++column;
            symbol(record, partNo);
        }
        QString typeLink =
            look.TypeLink(partNo, row.Column(PartsListColumn::ID1),
                          row.Column(PartsListColumn::ID2), row.Column(PartsListColumn::Stroke),
                          record && record->ButtonCode == QLatin1String("F"));
        // A non-catalogue row brings its own link, which replaces the shop address even when it is
        // empty; writeListColumns then adds no link.
        if (rowLinks.NonCatalogue == 1)
            typeLink = rowLinks.Link;
        writeListColumns(row, typeLink);
        // Without an article record the row ends after the list columns: QR codes, links, the list
        // name and quick-data values are not written. Its height comes from the last loop of
        // exportList.
        if (!record)
            return;

        // The QR code holds the plain type or part number, not an address.
        if (o.QRCodeType)
            linkCell(row.Column(PartsListColumn::ID1), QString(), true);
        if (o.QRCodePartNo)
            linkCell(partNo, QString(), true);
        if (o.QuickDataSingleCell) {
            TQuickDataPairs pairs;
            // A failed load stops the whole run here, whereas fillQuickData accepts it and leaves
            // the values of that row empty.
            try {
                pairs = look.QuickDatasheet(partNo);
            } catch (const std::exception &) {
                throw EXlsxRefused("quick datasheet not loaded");
            }
            ++column;
            put(XlsxQuickData::SingleCellText(pairs));
        }
        for (int kind = 0; kind < XlsxLinks::kKinds; ++kind) {
            if (!o.LinkKinds[static_cast<size_t>(kind)])
                continue;
            for (const XlsxLinks::TLinkColumn &c : XlsxLinks::Columns(kind, o, cap))
                linkCell(XlsxLinks::Build(kind, links(), *record, row, c.Country), c.Text,
                         o.QRCodeLinks);
        }
        if (o.AllInOne && o.InColumn) {
            ++column;
            put(listName);
        }
        if (o.QuickData) {
            for (int j = 0; j <= quick.LastColumn(); ++j)
                sheet->SetText(sheetRow, column + 1 + j, quick.Value(r + 1, j));
        }
        // Set per row as well, so that finished rows have a height if a later one stops the run
        // before the final loop of exportList.
        sheet->SetRowHeight(sheetRow, rowHeight);
    }

    // Writes the chosen columns as one cell each, or joined by line breaks into one cell. The
    // joined cell gets neither the row's fill nor the type link.
    void writeListColumns(const TPartsListRow &row, const QString &typeLink)
    {
        QString joined;
        for (const int k : o.Columns) {
            if (!o.MultiLine)
                ++column;
            if (o.ColourCodes)
                sheet->SetHairlines();
            // The delivery time stays a text, as the spreadsheet would type a number.
            const QString &value = row.Column(k);
            if (o.MultiLine) {
                // Empty values before the first filled one add no line, later ones do: "", "A",
                // "", "B" becomes "A", an empty line and "B".
                joined = joined.isEmpty() ? value : joined + kCrLf + value;
                continue;
            }
            put(value, k == PartsListColumn::DelTime);
            if (o.ColourCodes)
                sheet->SetFill(sheetRow, column, rgb(row.Links.RowColor));
            if (k == PartsListColumn::ID1 && o.TypeLink && !typeLink.isEmpty())
                sheet->AddLink(sheetRow, column, typeLink);
        }
        if (o.MultiLine && !o.Columns.isEmpty()) {
            ++column;
            put(joined, o.Columns.front() == PartsListColumn::DelTime);
        }
    }

    // A link or its QR picture in the next column; an empty link leaves the cell empty.
    void linkCell(const QString &link, const QString &text, bool asQR)
    {
        // Advanced before the test for an empty link, so the next link still lands in its own
        // column.
        ++column;
        if (link.isEmpty())
            return;
        if (!asQR) {
            sheet->AddLink(sheetRow, column, link, text);
            return;
        }
        // A missing component or a failed PNG conversion refuses the run; only a text without a
        // symbol is passed over.
        if (!in.QR)
            throw EXlsxRefused("no QR component");
        in.QR->SetQRText(link);
        const QImage &bitmap = in.QR->GetQRBitmap();
        // A text that gives no symbol (blank, or too long) leaves the cell empty.
        if (bitmap.isNull())
            return;
        // Three quarters turn pixels at 96 per inch into points, and 2 points are spare: a bitmap
        // 100 pixels wide needs 75 + 2 = 77. The height only grows, so the largest QR picture of
        // the list decides.
        rowHeight = std::max(rowHeight, bitmap.width() * 3 / 4 + 2);
        const auto picture = XlsxPictures::FromImage(bitmap);
        if (!picture)
            throw EXlsxRefused("QR picture not made");
        sheet->AddPicture({sheetRow, column, picture->Png, XlsxPictures::OwnSizeScale(), 1, 1});
    }

    // --- pictures ----------------------------------------------------------------------------

    // A picture file into the current cell, at 40 points high or at its own size; a file
    // that cannot be read leaves the cell empty.
    void insertPicture(const QString &path, bool scaled)
    {
        const auto picture = XlsxPictures::ReadFile(path);
        if (!picture)
            return;
        const double scale = scaled ? XlsxPictures::ScaleForHeight(picture->Size, kPicturePoints)
                                    : XlsxPictures::OwnSizeScale();
        sheet->AddPicture({sheetRow, column, picture->Png, scale, 1, 1});
    }

    // Kind "A": the customer's file, its path with CB_AsLinks.
    void additionalPicture(const QString &partNo, Kind kind)
    {
        // Photos and symbols of additional products are both scaled to 40 points, unlike catalogue
        // symbols, which keep their own size.
        const QString file = XlsxPictures::AdditionalFile(in.CustomerFolder, partNo, kind);
        if (file.isEmpty())
            return;
        if (o.AsLinks)
            put(file);
        else
            insertPicture(file, true);
    }

    // Runs the loader and stores its picture under the path. A loader that throws or returns a
    // null picture writes no file, so callers look for the file again afterwards instead of
    // getting a result.
    template <typename Load> void makeCacheFile(const QString &path, Load load)
    {
        QImage picture;
        try {
            picture = load();
        } catch (const std::exception &) {
            return;
        }
        if (!picture.isNull())
            XlsxPictures::WriteCacheFile(picture, path);
    }

    QString media(const QString &name, const char *size) const
    {
        // No separator is put after ShopBase, so it has to end with "/". The size text carries the
        // file ending: name "abc" with "_52x29-j.jpg" gives "abc_52x29-j.jpg".
        return links().ShopBase + QStringLiteral("media/catalog/") + name + QLatin1String(size);
    }

    static bool isAdditional(const TProductData &record)
    {
        return record.ButtonCode == QLatin1String("A");
    }

    void largePhoto(const TProductData *record, const QString &partNo)
    {
        if (!record)
            return;
        if (isAdditional(*record))
            return additionalPicture(partNo, Kind::LargePhoto);
        const QString cache = XlsxPictures::CacheFile(in.TempFolder, partNo, Kind::LargePhoto);
        if (cache.isEmpty())
            return;
        // A file already there is used whatever its age; only small photos expire.
        if (!QFileInfo::exists(cache))
            makeCacheFile(cache, [&] { return look.LargePhoto(*record); });
        if (!QFileInfo::exists(cache))
            return;
        // The address is written only after the file was found, so a picture that could not be
        // loaded leaves the cell empty in this mode too.
        if (o.AsLinks)
            put(media(record->PictureName, "_168x126-j.jpg"));
        else
            insertPicture(cache, true);
    }

    void smallPhoto(const TProductData *record, const QString &partNo)
    {
        // Needs no record at first: a cached file is shown even for a part number without one. A
        // record is needed only to load a new picture or to write its address.
        const QString cache = XlsxPictures::CacheFile(in.TempFolder, partNo, Kind::SmallPhoto);
        if (cache.isEmpty())
            return;
        const QFileInfo info(cache);
        // An expired file is removed before the new load is tried. If that load fails or there is
        // no record, the cell stays empty.
        if (info.exists() &&
            XlsxPictures::AgeInDays(info.lastModified(), now) > XlsxPictures::kSmallPhotoDays)
            QFile::remove(cache);
        // The small-picture loader shows an additional product's file but saves none.
        if (!QFileInfo::exists(cache) && record && !isAdditional(*record))
            makeCacheFile(cache, [&] { return look.SmallPicture(*record); });
        if (!QFileInfo::exists(cache))
            return;
        if (o.AsLinks) {
            if (record)
                put(media(record->PictureName, "_52x29-j.jpg"));
        } else {
            insertPicture(cache, true);
        }
    }

    void symbol(const TProductData *record, const QString &partNo)
    {
        if (!record)
            return;
        if (isAdditional(*record))
            return additionalPicture(partNo, Kind::Symbol);
        const QString cache = XlsxPictures::CacheFile(in.TempFolder, partNo, Kind::Symbol);
        if (cache.isEmpty())
            return;
        // Without a symbol name nothing is loaded, but a file already in the cache is still used.
        if (!QFileInfo::exists(cache) && !record->SymbolName.isEmpty())
            makeCacheFile(cache, [&] { return look.Symbol(*record); });
        if (!QFileInfo::exists(cache))
            return;
        if (o.AsLinks)
            put(media(record->SymbolName, "_52x29-j.jpg"));
        else
            insertPicture(cache, false);
    }

    // --- widths ------------------------------------------------------------------------------

    void setWidths()
    {
        // Counts the columns once more in the order of writeHeader and writeRow; a column missed
        // here would shift the widths of all that follow.
        column = 0;
        if (o.ColourCodes)
            sheet->SetColumnWidth(++column, 1);
        if (o.LineNumbers)
            ++column;
        // Each ticked picture option counts as 1. Their widths were set in writeHeader, so the
        // columns are only skipped.
        column += int{o.PhotoBig} + int{o.PhotoSmall} + int{o.Symbol};
        if (!o.MultiLine) {
            for (qsizetype i = 0; i < o.Columns.size(); ++i)
                sheet->FitColumn(++column);
        } else if (!o.Columns.isEmpty()) {
            // Replaces the 25 from writeHeader, which remains only if the run stops before this
            // step.
            sheet->SetColumnWidth(++column, 20);
        }
        // Derived from the final row height so that the column grows with the QR pictures: 77
        // points give a width of 15, as the division drops the rest.
        const int qrWidth = rowHeight / 5;
        if (o.QRCodeType)
            sheet->SetColumnWidth(++column, qrWidth);
        if (o.QRCodePartNo)
            sheet->SetColumnWidth(++column, qrWidth);
        if (o.QuickDataSingleCell)
            ++column;
        for (int kind = 0; kind < XlsxLinks::kKinds; ++kind) {
            if (!o.LinkKinds[static_cast<size_t>(kind)])
                continue;
            for (qsizetype i = 0; i < XlsxLinks::Columns(kind, o, cap).size(); ++i) {
                if (o.QRCodeLinks)
                    sheet->SetColumnWidth(++column, qrWidth);
                else
                    sheet->FitColumn(++column);
            }
        }
    }

    const TXlsxExportInput &in;
    const TXlsxExportOptions &o;
    const TXlsxExportCaptions &cap;
    IXlsxExportLookups &look;
    // Read once, so that all cached files of a run are measured against the same moment.
    const QDateTime now;

    std::unique_ptr<TXlsxBook> book;
    TXlsxExportResult result;
    // Points into book, which owns the sheet; set anew by exportList for each list.
    TXlsxSheet *sheet = nullptr;
    TXlsxQuickDataTable quick;
    QString listName;
    // The sheet row of the next list's first line; row 1 is the header.
    int rowOffset = 2;
    int sheetRow = 0;
    // Counted from 1 in the sheet; 0 means that no column has been taken yet.
    int column = 0;
    int rowHeight = kStartHeight;
};

// A list name as the base of a file name: no control characters, not too long.
QString fileBase(const QString &name)
{
    QString base;
    for (const QChar c : name) {
        if (c.unicode() >= 0x20)
            base += c;
    }
    base = base.left(100).trimmed();
    // A leading dot would hide the file on Unix-like systems. "..Parts" becomes "Parts", and a
    // name of dots alone ends up empty and gets the default.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("Pardex") : base;
}

} // namespace

namespace XlsxExport {

TBuilt Build(const TXlsxExportInput &input, IXlsxExportLookups &lookups)
{
    return ExportRun(input, lookups).run();
}

QString WorkbookFile(const QString &tempFolder, const QString &listName)
{
    const QString base = fileBase(TextHelpers::MakeValidFileName(listName));
    const QDir folder(tempFolder);
    QString path = folder.filePath(base + QStringLiteral(".xlsx"));
    // The number is put into the suffix before the base is joined to it, so a "%1" in a list name
    // stays as it is. If every name up to " (9999)" exists, that last one is returned although it
    // is taken.
    for (int n = 2; QFileInfo::exists(path) && n < 10000; ++n)
        path = folder.filePath(base + QStringLiteral(" (%1).xlsx").arg(n));
    return path;
}

TXlsxExportResult Run(const TXlsxExportInput &input, IXlsxExportLookups &lookups)
{
    TBuilt built = Build(input, lookups);
    // Refused and SkippedLists are carried over, so a result can name a saved file and still be
    // marked as refused.
    TXlsxExportResult result = built.Result;
    if (!built.Book)
        return result;
    // The folder must exist before the workbook is written into it; if it cannot be made, its
    // error becomes WriteError and nothing is saved.
    const QString folderError = SafeSave::MakeFolder(input.TempFolder, SafeSave::Privacy::Private);
    if (!folderError.isEmpty()) {
        result.WriteError = folderError;
        return result;
    }
    const QString file = WorkbookFile(input.TempFolder, built.FirstList);
    const QString error = XlsxBookWriter::Save(*built.Book, file, input.TempFolder);
    if (error.isEmpty())
        result.File = file;
    else
        result.WriteError = error;
    return result;
}

bool Open(const QString &file, ILinkOpener &opener)
{
    // The opener is called only for an existing regular file, so an empty path or a folder gives
    // false without starting anything.
    return !file.isEmpty() && QFileInfo(file).isFile() && opener.OpenUrl(QUrl::fromLocalFile(file));
}

} // namespace XlsxExport
