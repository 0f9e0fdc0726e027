// Link cells and QR pictures of the workbook export: the kinds and their language columns,
// the QR codes of ID1, part number and links, and the heights and widths they ask for.
#include "partslist/XlsxExportFixtures.h"

namespace {

constexpr int kEmuPerPixel = 9525;

// The size of the component's QR bitmap of a text.
int qrPixels(const QString &text)
{
    TQRBarcode qr;
    qr.SetQRText(text);
    return qr.GetQRBitmap().width();
}

TEST_F(XlsxExportTest, QRCodesOfID1AndPartNumber)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    input.Options.QRCodeType = input.Options.QRCodePartNo = true;
    const QString longId = QStringLiteral("VUVG-L14-M52-MT-G18-1R8L-W1-EX4C-0123456789");
    List(1, "QR") = {ListRow("1", "8538", longId), ListRow("1", "8539", "")};
    look.Add("8538");
    look.Add("8539");

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    EXPECT_EQ(Value(sheet, "B1").toString(), "Type");
    EXPECT_EQ(Value(sheet, "C1").toString(), "Part no.");
    // An empty ID1 leaves its QR cell empty; the part number's QR stays in its column.
    const QList<QJsonObject> ids = PicturesIn(sheet, 1);
    const QList<QJsonObject> partNos = PicturesIn(sheet, 2);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_EQ(partNos.size(), 2);
    EXPECT_EQ(ids[0]["row"].toInt(), 1);
    EXPECT_EQ(partNos[1]["row"].toInt(), 2);
    // At their own size; the rows as high as the largest in points and 2 more, the QR
    // columns a fifth of that.
    const int px = qrPixels(longId);
    EXPECT_EQ(ids[0]["px"].toInt(), px);
    EXPECT_EQ(ids[0]["cx"].toInt(), px * kEmuPerPixel);
    EXPECT_EQ(partNos[0]["px"].toInt(), qrPixels("8538"));
    const int height = px * 3 / 4 + 2;
    EXPECT_EQ(sheet["rows"].toObject()["2"].toDouble(), height);
    EXPECT_EQ(sheet["rows"].toObject()["3"].toDouble(), height);
    EXPECT_EQ(Width(sheet, 2), StoredWidth(height / 5));
    EXPECT_EQ(Width(sheet, 3), StoredWidth(height / 5));
}

// Link kinds with columns for the additional languages, and kinds without.
TEST_F(XlsxExportTest, LinkCellsAndTheirLanguageColumns)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    input.Options.LinkKinds[0] = input.Options.LinkKinds[4] = input.Options.LinkKinds[10] = true;
    input.Options.LinkLanguages[0] = {true, "ES – Español\t", "es/es"};
    input.Options.LinkLanguages[1] = {false, "FR – Français\t", "fr/fr"};
    input.Options.LinkLanguages[3] = {true, "JP – 日本語\t", "jp/ja"};
    List(1, "Links") = {ListRow("1", "8538"), ListRow("1", "8539")};
    look.Add("8538");
    look.Add("8539", "O"); // phased out: the public documentation page

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    const QStringList header{"PartNo",
                             "Documentation* [EN – English GB]",
                             "Documentation* [ES – Español\t]",
                             "Documentation* [JP – 日本語\t]",
                             "CAD/Eplan",
                             "EPLAN Data Portal"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(Value(sheet, QChar('A' + c) + QString("1")).toString(), header[c]);
    struct Case
    {
        const char *at, *text, *link;
    };
    const Case cases[] = {
        {"B2", "Documentation",
         "https://shop.example.com/gb/en/a/8538?autoShowCatPDF=true&vkacid=ID"},
        {"C2", "Documentation [ES – Español\t]",
         "https://shop.example.com/es/es/a/8538?autoShowCatPDF=true&vkacid=ID"},
        {"D2", "Documentation [JP – 日本語\t]",
         "https://shop.example.com/jp/ja/a/8538?autoShowCatPDF=true&vkacid=ID"},
        {"E2", "CAD", "https://shop.example.com/gb/en/a/8538?autoShowCad=true&vkacid=ID"},
        {"F2", "EPLAN", "https://eplan.example.com/part-details/VRK.8538"},
        {"C3", "Documentation [ES – Español\t]",
         "https://download.example.com/Public/DEREVEDOR/SOFTWARE_SERVICE/Documentation/8539.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(Value(sheet, c.at).toString(), QString(c.text));
        EXPECT_EQ(Cell(sheet, c.at)["link"].toString(), QString(c.link));
    }
    // Without QR codes the link columns are fitted to their texts.
    EXPECT_GT(Width(sheet, 3), Width(sheet, 5));
}

TEST_F(XlsxExportTest, LinksAsQRCodesSideBySide)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    input.Options.LinkKinds[2] = true;  // data sheet
    input.Options.LinkKinds[11] = true; // reliability data sheet: none for this article
    input.Options.QRCodeLinks = true;
    input.Options.LinkLanguages[0] = {true, "DE – Deutsch\t", "de/de"};
    input.Options.LinkLanguages[2] = {true, "IT – Italiano\t", "it/it"};
    List(1, "QR links") = {ListRow("1", "8538")};
    look.Add("8538");

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    const QString link =
        "https://shop.example.com/gb/en/a/download-document/datasheet/8538?vkacid=ID";
    int widest = 0;
    for (int column = 1; column <= 3; ++column) {
        const QList<QJsonObject> qr = PicturesIn(sheet, column);
        ASSERT_EQ(qr.size(), 1) << column;
        widest = std::max(widest, qr[0]["px"].toInt());
    }
    EXPECT_EQ(widest, qrPixels(link));
    // The reliability data sheets' columns stay empty.
    for (int column = 4; column <= 6; ++column)
        EXPECT_TRUE(PicturesIn(sheet, column).isEmpty());
    EXPECT_EQ(Value(sheet, "G1").toString(), "Datasheet Product Reliability* [IT – Italiano\t]");
    EXPECT_FALSE(Shows(sheet, "B2"));
    const int height = widest * 3 / 4 + 2;
    EXPECT_EQ(sheet["rows"].toObject()["2"].toDouble(), height);
    for (int column = 2; column <= 7; ++column)
        EXPECT_EQ(Width(sheet, column), StoredWidth(height / 5)) << column;
}

} // namespace
