// Pictures from the web media server while the picture package is not to be had: the
// panel is shown at once and the window goes on taking keys, the pictures appear when they
// come, each address is asked for once in the run, and one that failed is not asked again.
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductTreePane.h"
#include "fakes/FakeHttpServer.h"
#include "productinfo/PictureSources.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class WebPicturesWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The first activation's article asks elsewhere; the tests' articles ask the server.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        // A window that waited for its pictures would wait this long for each.
        Deployment::setOverride("HttpTotalTimeoutSeconds", "10");
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }

    TMainForm &startWithoutPackage()
    {
        TMainForm &f = create();
        f.Start().FLocalDataFolder = local.path() + u'/';
        f.FormActivate();
        f.Language().FWebBase = server.url("/");
        f.Tree().ListFilterTimer->stop();
        f.EditID1->clear();
        f.EditID2->clear();
        f.EditID1->setFocus();
        return f;
    }

    // A catalogue article with a picture and a symbol of its own.
    static const TProductData *webArticle(const TMainForm &f)
    {
        const TProductRowStore &rows = f.FProductListModel->Rows();
        for (int i = 0; i < rows.RootCount(); ++i) {
            const TProductData &d = rows.RootAt(i)->Data;
            if (d.ButtonCode.isEmpty() && !d.PictureName.isEmpty() && !d.SymbolName.isEmpty() &&
                d.PartNo.size() >= 5 && !d.PartNo.startsWith(u'0'))
                return &d;
        }
        return nullptr;
    }

    static std::string pathOf(const QString &url) { return QUrl(url).path().toStdString(); }

    static std::string jpeg(const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        return bytes.toStdString();
    }

    int requestsFor(const std::string &path) const
    {
        int n = 0;
        for (const fakes::ReceivedRequest &r : server.received())
            n += r.path == path ? 1 : 0;
        return n;
    }

    fakes::FakeHttpServer server;
    QTemporaryDir local;
};

// The media server keeps its answers for 90 s: the typed part number shows its panel at once
// and the next key is handled at once, while the pictures are still awaited.
TEST_F(WebPicturesWindow, ASlowMediaServerLeavesTheWindowAnswering)
{
    TMainForm &f = startWithoutPackage();
    const TProductData *row = webArticle(f);
    ASSERT_TRUE(row);
    const QString partNo = row->PartNo;
    const std::string small =
        pathOf(MediaFiles::SmallPicture(f.Language().FWebBase, row->PictureName));
    const std::string symbol =
        pathOf(MediaFiles::SmallSymbol(f.Language().FWebBase, row->SymbolName));
    for (const std::string &path : {small, symbol})
        server.expect("GET", path).replyAfter(90s, 200, jpeg({168, 126}));

    // The part number typed (its last key searches; the ones before would show other
    // articles of the prefix).
    f.EditID1->setText(partNo);
    QElapsedTimer typing;
    typing.start();
    QTest::keyClick(f.EditID1, Qt::Key_End);
    EXPECT_EQ(f.LabelPartNo->text(), partNo);
    EXPECT_TRUE(f.Detail().FSmallPicture.isNull()); // not there yet
    // A key typed while the pictures are awaited (the search runs again for it).
    QElapsedTimer key;
    key.start();
    QTest::keyClick(f.EditID1, Qt::Key_Home);
    const qint64 keyMs = key.elapsed();
    EXPECT_EQ(f.EditID1->cursorPosition(), 0);
    std::printf("typing %lld ms, the key during the downloads %lld ms\n",
                static_cast<long long>(typing.elapsed()), static_cast<long long>(keyMs));
    // Handled long before any download could have ended or timed out.
    EXPECT_LT(typing.elapsed(), 5000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsFor(small) == 1; }, 5000));
    EXPECT_TRUE(f.Detail().FSmallPicture.isNull());
    // However often the article is shown meanwhile, each picture is asked for once.
    f.Detail().ShowArticleDetails(false);
    QTest::qWait(100);
    EXPECT_EQ(requestsFor(small), 1);
    EXPECT_LE(requestsFor(symbol), 1);
}

// A picture that comes late appears in the shown panel; an address that failed is not
// asked for again in the run.
TEST_F(WebPicturesWindow, PicturesAppearWhenTheyComeAndFailuresAreNotRepeated)
{
    TMainForm &f = startWithoutPackage();
    const TProductData *row = webArticle(f);
    ASSERT_TRUE(row);
    const std::string small =
        pathOf(MediaFiles::SmallPicture(f.Language().FWebBase, row->PictureName));
    const std::string symbol =
        pathOf(MediaFiles::SmallSymbol(f.Language().FWebBase, row->SymbolName));
    server.expect("GET", small).replyAfter(300ms, 200, jpeg({168, 126}));
    server.expect("GET", symbol).reply(404);

    f.EditID1->setText(row->PartNo);
    QTest::keyClick(f.EditID1, Qt::Key_End);
    EXPECT_TRUE(f.Detail().FSmallPicture.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Detail().FSmallPicture.isNull(); }, 10000));
    EXPECT_EQ(f.Detail().FSmallPicture.size(), QSize(168, 126));
    EXPECT_FALSE(f.Image_SI0->pixmap().isNull());
    EXPECT_TRUE(f.Detail().FSymbolPicture.isNull());

    // The article again: the picture is there at once, nothing is asked for again.
    f.Detail().ShowArticleDetails(false);
    EXPECT_EQ(f.Detail().FSmallPicture.size(), QSize(168, 126));
    QTest::qWait(100);
    EXPECT_EQ(requestsFor(small), 1);
    EXPECT_EQ(requestsFor(symbol), 1);
    EXPECT_TRUE(server.mismatches().empty());
}

} // namespace
