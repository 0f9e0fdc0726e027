/*
 * Gives the workbook export's tests an in-memory catalogue and a fixture that runs the export and
 * reads the written file back as JSON. A test adds articles to the catalogue, ticks and fills
 * lists, and changes the input where needed. It then runs the export once all of this is in place
 * and checks the sheets through the small reading functions. The input only points to the links,
 * the QR settings and the lists, which the fixture owns, so later changes to them still reach the
 * export. The load counters add up over all exports of one test.
 */
#pragma once

#include "partslist/XlsxExportTypes.h"
#include "partslist/XlsxExporter.h"
#include "support/XlsxReaders.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QREncode.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

// The look-ups of the workbook export as a small catalogue: articles by part number,
// pictures drawn from their names, quick datasheets by part number. It counts the loads.
class FakeXlsxLookups : public IXlsxExportLookups
{
public:
    // A std::map keeps its elements in place, so the references from Add and the pointers from
    // FindArticle stay valid when more articles are added.
    std::map<QString, TProductData> Articles;
    std::map<QString, TQuickDataPairs> Datasheets;
    std::function<TQuickDataPairs(const QString &)> QuickData; // replaces Datasheets
    // The numbers of the lists reported as too long, in the order of the reports.
    QList<int> TooLong;
    // The counters count calls, not pictures: a call that returns a null image counts as well.
    int SmallLoads = 0;
    int LargeLoads = 0;
    int SymbolLoads = 0;
    int QuickLoads = 0;

    TProductData &Add(const QString &partNo, const QString &kind = {},
                      const QString &picture = QStringLiteral("pic"),
                      const QString &symbol = QStringLiteral("sym"))
    {
        // Adding a part number again changes the existing record and keeps the members not set
        // here. The names carry the part number, so 1001 gets the picture pic1001 and the symbol
        // sym1001. An empty picture or symbol argument leaves that name empty, and the loaders
        // then return no image.
        TProductData &record = Articles[partNo];
        record.PartNo = partNo;
        record.TypeCode = QStringLiteral("T-") + partNo;
        record.ButtonCode = kind;
        record.PictureName = picture.isEmpty() ? QString() : picture + partNo;
        record.SymbolName = symbol.isEmpty() ? QString() : symbol + partNo;
        return record;
    }

    // A picture of the given size, the colour from the name.
    static QImage Picture(int width, int height, const QString &name)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The fixed seed gives a name the same colour in every run, and the remainder keeps the
        // hue within the 0 to 359 that fromHsv accepts.
        image.fill(QColor::fromHsv(static_cast<int>(qHash(name, 7) % 360), 160, 200));
        // The name is drawn as well, because two names can share a hue. Drawing text needs a
        // running QGuiApplication.
        QPainter p(&image);
        p.drawText(image.rect(), Qt::AlignCenter, name);
        return image;
    }

    const TProductData *FindArticle(const QString &partNo) override
    {
        // A look-up with square brackets would add an empty article for each unknown number; find
        // leaves the map as it is.
        const auto found = Articles.find(partNo);
        return found == Articles.end() ? nullptr : &found->second;
    }
    QString TypeLink(const QString &partNo, const QString &, const QString &, const QString &,
                     bool configurable) override
    {
        // The link depends only on the part number and on whether the article is configurable, so
        // a test can write it down in full.
        return QStringLiteral("https://shop.example.com/gb/en/a/") + partNo +
               (configurable ? QStringLiteral("?autoShowConfigurator=true") : QString());
    }
    QImage SmallPicture(const TProductData &record) override
    {
        // The three picture functions return different sizes (168 by 126, 378 by 283 and 90 by
        // 67), so the size tells which of them supplied a picture.
        ++SmallLoads;
        return record.PictureName.isEmpty() ? QImage() : Picture(168, 126, record.PictureName);
    }
    QImage LargePhoto(const TProductData &record) override
    {
        ++LargeLoads;
        return record.PictureName.isEmpty() ? QImage() : Picture(378, 283, record.PictureName);
    }
    QImage Symbol(const TProductData &record) override
    {
        ++SymbolLoads;
        return record.SymbolName.isEmpty() ? QImage() : Picture(90, 67, record.SymbolName);
    }
    TQuickDataPairs QuickDatasheet(const QString &partNo) override
    {
        // Counted before the choice of the source, so the function and the map count alike. A part
        // number without a datasheet gives an empty list of pairs.
        ++QuickLoads;
        if (QuickData)
            return QuickData(partNo);
        const auto found = Datasheets.find(partNo);
        return found == Datasheets.end() ? TQuickDataPairs{} : found->second;
    }
    void TooManyRows(int list) override { TooLong.append(list); }
};

// A row of a parts list: quantity, part number, type, designation, ID1 and its colour.
inline TPartsListRow ListRow(const QString &quantity, const QString &partNo,
                             const QString &id1 = {}, std::uint32_t color = 0x00FFFFFF)
{
    TPartsListRow row;
    // The quantity is kept in the caption and not in a sub-item.
    row.Caption = quantity;
    row.Column(PartsListColumn::PartNo) = partNo;
    // The same form as the type code that FakeXlsxLookups::Add gives, so a row and its article
    // agree.
    row.Column(PartsListColumn::Type) = QStringLiteral("T-") + partNo;
    row.Column(PartsListColumn::Designation) = QStringLiteral("Valve ") + partNo;
    row.Column(PartsListColumn::ID1) = id1;
    row.Links.RowColor = color;
    return row;
}

// The export's input with English captions, a shop at shop.example.com, the component's
// QR defaults, and folders of its own.
class XlsxExportTest : public ::testing::Test
{
protected:
    XlsxExportTest()
    {
        links.ShopBase = QStringLiteral("https://shop.example.com/");
        // The same parameter twice: one suffix for an address without a query, the other for an
        // address that already has one.
        links.QuerySuffix = QStringLiteral("?vkacid=ID");
        links.AndSuffix = QStringLiteral("&vkacid=ID");
        links.DownloadServer = QStringLiteral("https://download.example.com");
        links.EplanDataPortal = QStringLiteral("https://eplan.example.com");
        links.Country = QStringLiteral("gb/en");
        // The links find articles in the same catalogue as the export. The function holds the
        // fixture's address and looks only when called, so articles added later are found.
        links.FindRow = [this](const QString &partNo) { return look.FindArticle(partNo); };

        // Both folders lie inside the temporary one and vanish with it. They are only named here,
        // not created.
        input.TempFolder = dir.filePath("temp") + QLatin1Char('/');
        input.CustomerFolder = dir.filePath("customer") + QLatin1Char('/');
        // The input keeps addresses of members, so it must not be used after the fixture is gone.
        input.Links = &links;
        input.QR = &qr;
        input.Options.Country = QStringLiteral("gb/en");
        TXlsxExportCaptions &c = input.Captions;
        c.Photo = QStringLiteral("Photo");
        c.Drawing = QStringLiteral("Drawing");
        c.Symbol = QStringLiteral("Symbol");
        // Twenty captions in column order, beginning with the quantity. The customer part number
        // and PU stand between Info 2 and Info 3, so information captions three to nine sit two
        // places further on.
        c.ListColumns = {"No.",    "PartNo",   "Type",    "Designation", "ID1",
                         "ID2",    "Stroke",   "Remarks", "DelTime",     "Info 1",
                         "Info 2", "Cust. no", "PU",      "Info 3",      "Info 4",
                         "Info 5", "Info 6",   "Info 7",  "Info 8",      "Info 9"};
        c.ResultType = QStringLiteral("Type");
        c.ResultPartNo = QStringLiteral("Part no.");
        c.QuickData = QStringLiteral("data sheet values");
        c.PartsList = QStringLiteral("Parts list");
        c.Language = QStringLiteral("EN – English GB");
        c.LinkEntries = {"Documentation*",
                         "Operating instruct.*",
                         "Data sheet*",
                         "Accessories*",
                         "CAD/Eplan",
                         "Photo",
                         "Symbol",
                         "Drawing",
                         "Spare parts*",
                         "Add to Online Basket",
                         "EPLAN Data Portal",
                         "Datasheet Product Reliability*"};
        // Twelve texts in the same order as the twelve entries above; the pairs are matched by
        // place, such as CAD/Eplan with CAD. A new link needs an entry in both lists.
        c.LinkTexts = {"Documentation", "Operating instruct.",
                       "Data sheet",    "Accessories",
                       "CAD",           "Photo",
                       "Symbol",        "Drawing",
                       "Spare parts",   "Add to Online Basket",
                       "EPLAN",         "Datasheet Product Reliability"};
    }

    // List n (1..10) with a name and rows, ticked.
    std::vector<TPartsListRow> &List(int n, const QString &name)
    {
        // The number must be from 1 to 10, since nothing checks it. The input points to the vector
        // itself, so rows added through the returned reference after this call are exported too.
        const auto i = static_cast<size_t>(n - 1);
        input.Lists[i].Name = name;
        input.Lists[i].Rows = &lists[i];
        input.Options.Lists[i] = true;
        return lists[i];
    }

    // Runs the export and reads the workbook with openpyxl; the test skips without it.
    QJsonObject ExportAndRead()
    {
        // The result stays in the fixture, so a test can look at it after reading the book. A
        // write error fails the test at this point.
        result = XlsxExport::Run(input, look);
        EXPECT_TRUE(result.WriteError.isEmpty()) << result.WriteError.toStdString();
        // No file is not a failure by itself: the test gets an empty book and can check that
        // nothing was exported.
        if (result.File.isEmpty())
            return {};
        QString error;
        const QJsonObject book = XlsxReaders::Read(result.File, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return book;
    }
    static QJsonObject Sheet(const QJsonObject &book, int i)
    {
        // Sheets count from 0. An index beyond the last gives an empty object, so a missing sheet
        // looks like one without cells.
        return book["sheets"].toArray().at(i).toObject();
    }
    static QJsonObject Cell(const QJsonObject &sheet, const QString &at)
    {
        return sheet["cells"].toObject()[at].toObject();
    }
    static QJsonValue Value(const QJsonObject &sheet, const QString &at)
    {
        return Cell(sheet, at)["v"];
    }
    // Whether a cell shows anything: a value or a link.
    static bool Shows(const QJsonObject &sheet, const QString &at)
    {
        // A cell that the file holds only for its format has neither key and counts as empty.
        const QJsonObject cell = Cell(sheet, at);
        return cell.contains("v") || cell.contains("link");
    }
    // The width of a column as the file stores it for a width set to `width` (with the
    // cell margin, in 256ths).
    static double StoredWidth(double width)
    {
        // Widths from 1 up take 7 pixels a character plus a margin of 5, smaller ones 12 pixels a
        // unit; both give 12 pixels at width 1. A width of 10 makes 75 pixels, and 75 / 7 cut to
        // 256ths is 10.7109375.
        const double pixels =
            width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
        return std::floor(pixels / 7 * 256) / 256;
    }
    static double Width(const QJsonObject &sheet, int column)
    {
        // The columns are keyed by their number as text. A column without a stored width gives 0.
        return sheet["cols"].toObject()[QString::number(column)].toDouble();
    }
    static QStringList SheetNames(const QJsonObject &book)
    {
        QStringList names;
        for (const QJsonValue &s : book["sheets"].toArray())
            names.append(s.toObject()["name"].toString());
        return names;
    }
    // The pictures of a sheet whose top left lies in the column (from 0).
    static QList<QJsonObject> PicturesIn(const QJsonObject &sheet, int column)
    {
        QList<QJsonObject> out;
        for (const QJsonValue &p : sheet["pictures"].toArray()) {
            if (p.toObject()["col"].toInt() == column)
                out.append(p.toObject());
        }
        return out;
    }

    // Members are destroyed in reverse order, so the folder declared first is removed last, and
    // the input goes before the objects it points to.
    QTemporaryDir dir;
    TLinkContext links;
    TQRBarcode qr;
    FakeXlsxLookups look;
    // An array of fixed size never moves its vectors, which keeps the addresses held in the input
    // valid.
    std::array<std::vector<TPartsListRow>, 10> lists;
    TXlsxExportInput input;
    TXlsxExportResult result;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on. The loop that runs once makes it a single
// statement that takes a semicolon.
#define SKIP_WITHOUT_OPENPYXL()                                                                    \
    do {                                                                                           \
        if (XlsxReaders::Python().isEmpty())                                                       \
            GTEST_SKIP() << "python3-openpyxl is not installed";                                   \
    } while (false)
