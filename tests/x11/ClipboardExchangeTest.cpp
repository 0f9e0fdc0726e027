// Clipboard monitoring under a real X server: other programs' copies are played with
// xclip, and what the window writes is read back the same way.
#include "core/CatalogueTables.h"
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "support/X11Display.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The desktop clipboard, counting how often the window read another program's text.
class CountingClipboard : public TSystemClipboard
{
public:
    QString Text() const override
    {
        ++reads;
        return TSystemClipboard::Text();
    }
    std::optional<QString> ShortText(qsizetype maxUnits) const override
    {
        ++reads;
        return TSystemClipboard::ShortText(maxUnits);
    }
    mutable int reads = 0;
};

class ClipboardExchange : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        if (!X11Display::Running())
            GTEST_SKIP() << X11Display::SkipReason().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed";
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    }

    // Another program copies the text.
    static void xclipCopy(const QString &text)
    {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"});
        ASSERT_TRUE(p.waitForStarted(5000));
        p.write(text.toUtf8());
        p.closeWriteChannel();
        // xclip hands the selection to a child of its own and returns.
        ASSERT_TRUE(p.waitForFinished(5000));
    }
    // What another program reads from the clipboard (the window answers meanwhile).
    static QByteArray xclipRead(const QString &target = QStringLiteral("UTF8_STRING"))
    {
        QProcess p;
        p.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o", "-t", target});
        if (!p.waitForStarted(5000))
            return {};
        QElapsedTimer waited;
        waited.start();
        while (p.state() != QProcess::NotRunning && waited.elapsed() < 5000)
            QTest::qWait(10);
        return p.readAllStandardOutput();
    }

    std::shared_ptr<CountingClipboard> clipboard = std::make_shared<CountingClipboard>();
};

TEST_F(ClipboardExchange, AnotherProgramsCopyShowsTheArticle)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const TProductRowStore &rows = f.FProductListModel->Rows();
    ASSERT_GT(rows.RootCount(), 1000);
    const TProductData &a = rows.RootAt(1234)->Data;
    const TProductData &b = rows.RootAt(4321)->Data;

    // A part number.
    xclipCopy(QStringLiteral("  ") + a.PartNo + QStringLiteral("\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.LabelPartNo->text() == a.PartNo; }, 10000))
        << f.LabelPartNo->text().toStdString();

    // A type code.
    const TProductNode *first =
        rows.FindFirst([&](const TProductNode &n) { return n.Data.TypeCode == b.TypeCode; });
    xclipCopy(b.TypeCode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.LabelTypeCode->text() == b.TypeCode; }, 10000))
        << f.LabelTypeCode->text().toStdString();
    EXPECT_EQ(f.Search().FocusedProductNode(), first);

    // Two ident codes on two lines, resolved by the material-information service.
    auto service = std::make_shared<fakes::FakeMaterialInfoClient>();
    service->know("QX-12-100-PPV", "3F",
                  {QStringLiteral("000") + a.PartNo, QString(), "QX-12-100-PPV", "3F"});
    f.Search().FMaterialInfoClient = service;
    f.FTables->FIdCodeStartTable.Add("QX");
    xclipCopy(QStringLiteral("QX-12-100-PPV\n3F"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.EditID2->text() == QStringLiteral("3F"); }, 10000))
        << f.EditID2->text().toStdString();
    EXPECT_EQ(f.LabelPartNo->text(), a.PartNo);
    EXPECT_EQ(f.EditID1->text(), "QX-12-100-PPV");
}

// The resident memory of this process, in kilobytes.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A text of 200 MB copied by another program is not read: its length is asked first, and
// the window's memory does not grow by it. The next short copy is handled as ever.
TEST_F(ClipboardExchange, AVeryLongCopyIsNotRead)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const TProductData &a = f.FProductListModel->Rows().RootAt(1234)->Data;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1024 * 1024, 'A');
        file.write(a.PartNo.toUtf8()); // recognisable, were it read
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(file.write(block), block.size());
    }
    const QString shownBefore = f.LabelPartNo->text();
    const qint64 before = residentKilobytes();
    const int readsBefore = clipboard->reads;
    QProcess copy;
    copy.setStandardOutputFile(QProcess::nullDevice());
    copy.setStandardErrorFile(QProcess::nullDevice());
    copy.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-i", path});
    ASSERT_TRUE(copy.waitForFinished(60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->reads > readsBefore; }, 30000));
    QTest::qWait(500);
    const qint64 grown = residentKilobytes() - before;
    std::printf("resident memory grew by %lld kB for a copy of 200 MB\n",
                static_cast<long long>(grown));
    EXPECT_LT(grown, 50 * 1024);
    EXPECT_EQ(f.LabelPartNo->text(), shownBefore);

    xclipCopy(a.PartNo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.LabelPartNo->text() == a.PartNo; }, 10000))
        << f.LabelPartNo->text().toStdString();
}

TEST_F(ClipboardExchange, CopyBackLandsOnTheClipboardWithoutASecondSearch)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.QuickActions().ActionItem("CB_PartNo")->setChecked(true);
    const TProductData &a = f.FProductListModel->Rows().RootAt(2345)->Data;

    const int readsBefore = clipboard->reads;
    xclipCopy(QStringLiteral("000") + a.PartNo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.LabelPartNo->text() == a.PartNo; }, 10000))
        << f.LabelPartNo->text().toStdString();
    // The window copies the part number back once its search is done.
    const QByteArray copyBack = (a.PartNo + QStringLiteral("\r\n")).toUtf8();
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclipRead() == copyBack; }, 30000))
        << xclipRead().constData();
    QTest::qWait(300);
    // Read once: the window's own write was skipped.
    EXPECT_EQ(clipboard->reads, readsBefore + 1);
    EXPECT_FALSE(f.ClipboardMonitor().FIgnoreClipboardUpdate);

    // A link copy puts plain text and HTML on the clipboard as one entry.
    f.Clipboard().ExecuteLinkAction(QStringLiteral("Datasheet"),
                                    QStringLiteral("https://x.invalid/d"), QString(), 0, false);
    const QByteArray targets = xclipRead(QStringLiteral("TARGETS"));
    EXPECT_TRUE(targets.contains("text/html")) << targets.constData();
    EXPECT_TRUE(xclipRead().contains("Datasheet --> https://x.invalid/d\r\n"));
    EXPECT_TRUE(xclipRead(QStringLiteral("text/html"))
                    .startsWith("<html><head></head><body><!--StartFragment--><font"));
}

// With the complete product information as the clipboard action, another program's copy of a
// part number comes back as the article's information, as text and as HTML.
TEST_F(ClipboardExchange, CopiedPartNumberComesBackAsProductInformation)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.QuickActions().ActionItem("CB_FullProductinformation")->setChecked(true);
    const TProductData &a = f.FProductListModel->Rows().RootAt(3456)->Data;

    const int readsBefore = clipboard->reads;
    xclipCopy(a.PartNo);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return xclipRead().contains((u'\n' + a.PartNo + QStringLiteral("\r\n")).toUtf8()); },
        30000))
        << xclipRead().constData();
    EXPECT_EQ(f.LabelPartNo->text(), a.PartNo);
    QTest::qWait(300);
    EXPECT_EQ(clipboard->reads, readsBefore + 1);

    const QByteArray text = xclipRead();
    EXPECT_EQ(text, f.Clipboard().FClipboardText.toUtf8());
    EXPECT_TRUE(
        text.contains((u'\n' + f.LabelDESCRIPTION->text() + QStringLiteral("\r\n")).toUtf8()))
        << text.constData();
    EXPECT_TRUE(text.contains("------------------------------------\r\n"));
    const QByteArray html = xclipRead(QStringLiteral("text/html"));
    EXPECT_TRUE(html.startsWith("<html><head></head><body><!--StartFragment--><body><br><table"))
        << html.left(80).constData();
    EXPECT_TRUE(html.contains(f.Clipboard().FClipboardHtml));
}

// The part-number menu's "Part no. + Type" as another program reads it: tab-separated
// fields and the line break of the desktop, without a search of the window's own copy.
TEST_F(ClipboardExchange, PartNumberMenusCopyReachesOtherPrograms)
{
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const TProductData &a = f.FProductListModel->Rows().RootAt(1234)->Data;
    xclipCopy(a.PartNo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.LabelPartNo->text() == a.PartNo; }, 10000));

    emit f.DetailMenus().PopupMenuCopyPartNo->aboutToShow();
    auto *item = f.findChild<QAction *>(QStringLiteral("CopyPartNoandTypeToClipboard"));
    ASSERT_NE(item, nullptr);
    const QString ident = f.EditID1->text().size() > f.LabelTypeCode->text().size()
                              ? f.EditID1->text()
                              : f.LabelTypeCode->text();
    const int readsBefore = clipboard->reads;
    item->trigger();
    const QByteArray expected = (a.PartNo + u'\t' + ident + QStringLiteral("\r\n")).toUtf8();
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclipRead() == expected; }, 10000))
        << xclipRead().constData();
    QTest::qWait(300);
    EXPECT_EQ(clipboard->reads, readsBefore) << "the own copy is not searched";
}

} // namespace
