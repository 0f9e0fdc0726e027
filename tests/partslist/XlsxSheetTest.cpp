// The workbook model refuses what the spreadsheet refuses, and its file replaces another
// only when it is complete.
#include "partslist/XlsxSheet.h"

#include "core/DesktopLinks.h"
#include "partslist/XlsxBookWriter.h"
#include "partslist/XlsxExporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(XlsxSheet, SheetNamesTheSpreadsheetAllows)
{
    struct Case
    {
        QString name;
        bool allowed;
    };
    // The longest allowed name has 31 characters, so 31 passes and 32 fails. An apostrophe is
    // refused at either end but not inside, and "history" is refused only as the whole name, since
    // "History 1" passes.
    const Case cases[] = {
        {"Valves (3)", true},
        {QString(31, 'x'), true},
        {QString(32, 'x'), false},
        {"", false},
        {"a/b", false},
        {"a:b", false},
        {"[x]", false},
        {"'quoted", false},
        {"quoted'", false},
        {"it's", true},
        {"history", false},
        {"History 1", true},
        {"Ventile – Ø12 (3)", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XlsxText::IsAllowedSheetName(c.name), c.allowed) << c.name.toStdString();
}

TEST(XlsxSheet, LimitsOfCellsAndLinks)
{
    TXlsxSheet sheet("S");
    EXPECT_NO_THROW(sheet.SetText(1, 1, QString(XlsxLimits::MaxText, 'a')));
    EXPECT_THROW(sheet.SetText(1, 2, QString(XlsxLimits::MaxText + 1, 'a')), EXlsxRefused);
    // Line breaks are counted as the cell keeps them.
    EXPECT_NO_THROW(sheet.SetText(1, 3, QString(XlsxLimits::MaxText - 1, 'a') + "\r\n"));
    // As given, the text is MaxText + 1 characters long, but "\r\n" is kept as a single "\n",
    // which brings it to exactly MaxText.
    EXPECT_EQ(sheet.Cell(1, 3)->Text.right(1), "\n");
    EXPECT_THROW(sheet.SetText(1, XlsxLimits::MaxColumns + 1, "x"), EXlsxRefused);

    const QString base = QStringLiteral("https://x.example/");
    // This link fills MaxUrl exactly. The next one is two characters shorter as typed, so only the
    // escaping of its blanks can make it too long.
    EXPECT_NO_THROW(sheet.AddLink(2, 1, base + QString(XlsxLimits::MaxUrl - base.size(), 'a')));
    // A blank takes three bytes once escaped.
    EXPECT_THROW(sheet.AddLink(2, 2, base + QString(XlsxLimits::MaxUrl - base.size() - 2, ' ')),
                 EXlsxRefused);
    sheet.AddLink(3, 1, base, QStringLiteral("shown"));
    EXPECT_EQ(sheet.Cell(3, 1)->Text, "shown");
    EXPECT_EQ(sheet.Cell(2, 1)->Text.left(base.size()), base); // no text: the link shows

    // A fresh sheet, so that the links added above do not count towards its MaxLinks.
    TXlsxSheet many("M");
    for (int i = 0; i < XlsxLimits::MaxLinks; ++i)
        many.AddLink(i + 1, 1, base);
    many.AddLink(1, 1, base + "again"); // the same cell's link again is no new link
    // Cell (1, 2) holds no link yet, so this would be link MaxLinks + 1.
    EXPECT_THROW(many.AddLink(1, 2, base), EXlsxRefused);
}

TEST(XlsxSheet, AHalfWrittenWorkbookNeverReplacesAFinishedOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Valves.xlsx");
    TXlsxBook finished(1);
    finished.Sheet(1).SetText(1, 1, "finished");
    // Save returns an empty string on success and a message otherwise.
    ASSERT_EQ(XlsxBookWriter::Save(finished, path, dir.path()), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed before the next Save, because on Windows an open file can keep another from taking
    // its place.
    file.close();
    // "PK" starts every non-empty zip archive, the container of an xlsx file.
    ASSERT_TRUE(before.startsWith("PK"));

    // A sheet the writer refuses fails the workbook after other sheets were written.
    TXlsxBook broken(3);
    broken.Sheet(1).SetText(1, 1, "new");
    // SetName takes the bad name without complaint; it is Save that refuses it, when it reaches
    // the second of three sheets.
    broken.Sheet(2).SetName(QStringLiteral("bad/name"));
    EXPECT_NE(XlsxBookWriter::Save(broken, path, dir.path()), QString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The failed Save must leave no partial file of its own beside the finished workbook.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Valves.xlsx"});
}

// Takes the place of the desktop: it keeps each URL it is asked to open and reports `answer` as
// the outcome, so a test can also play a desktop that fails.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return answer;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QList<QUrl> opened;
    bool answer = true;
};

TEST(XlsxSheet, TheSavedWorkbookIsOpenedByTheDesktop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Valves.xlsx");
    ASSERT_EQ(XlsxBookWriter::Save(TXlsxBook(1), path, dir.path()), QString());
    RecordingOpener opener;
    EXPECT_TRUE(XlsxExport::Open(path, opener));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    opener.answer = false;
    EXPECT_FALSE(XlsxExport::Open(path, opener));
    EXPECT_FALSE(XlsxExport::Open(dir.filePath("missing.xlsx"), opener));
    // Two calls, one accepted and one declined: the missing file was turned down before the opener
    // was asked.
    EXPECT_EQ(opener.opened.size(), 2);
}

} // namespace
