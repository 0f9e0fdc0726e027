/*
 * Checks how the configurator's posted answer becomes a product number and two codes, and how the
 * browser's requests are judged while its page is open. The first tests hand raw form bodies to
 * ReadPostedResult and long texts to CopyToBuffer. The capture tests start with
 * ClassifyConfiguratorRequest, which judges a single request from its arguments, and go on to
 * TConfiguratorCapture, which keeps a pending outcome between requests. The last tests cover
 * reading the posted body from a device and building the address and body that open the page.
 */
#include "services/BrowserConfiguratorResult.h"

#include "platform/Exceptions.h"
#include "services/RIZudBrowserUtils.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The entity in the second code puts two layers of decoding to the test: the form encoding comes
// off first, then the XML parser turns "R3 &amp; Q" into "R3 & Q".
const QString kItems = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Items><Item_Varko><MatNo>8000000</MatNo>"
    "<SAP_Configuration><OrderCode_01>DSBC-32-100-PPVA-N3</OrderCode_01>"
    "<OrderCode_02>R3 &amp; Q</OrderCode_02></SAP_Configuration>"
    "<External_Configuration><Order_ID>C1234567</Order_ID></External_Configuration>"
    "</Item_Varko></Items>");
// The first code's element is present but empty and the second is absent, so the order id has to
// step in as first code while the second stays empty.
const QString kItemsWithoutCode = QStringLiteral(
    "<?xml version=\"1.0\"?><Items><Item_Varko><MatNo>8000001</MatNo><SAP_Configuration>"
    "<OrderCode_01/></SAP_Configuration><External_Configuration><Order_ID>C7654321</Order_ID>"
    "</External_Configuration></Item_Varko></Items>");
// In this second document shape the product number is an attribute value, not element text. The
// umlauts show whether the percent-encoded bytes are read as UTF-8.
const QString kParameters = QStringLiteral(
    "<?xml version=\"1.0\"?><Parameters><Product><Property Name=\"PRODUCTID\" Value=\"574321\"/>"
    "<IDCODE1>VUVG-L14</IDCODE1><IDCODE2>ÄÖ</IDCODE2></Product></Parameters>");

TEST(BrowserConfiguratorResultTest, ThePostedBodyGivesProductAndCodes)
{
    struct Case
    {
        const char *why;
        QByteArray body;
        const char *productId;
        const char *code1;
        const char *code2;
    };
    // The rows vary the encoding as well as the document. Encoded twice, "<" is first %3C and then
    // %253C, so a single decoding pass would still leave %3C and no XML. Broken XML and an empty
    // body are expected to give three empty strings, not an exception.
    const Case cases[] = {
        {"items form", "xmlParam=" + UrlEncodeForm(kItems).toUtf8(), "8000000",
         "DSBC-32-100-PPVA-N3", "R3 & Q"},
        {"order id when the first code is empty",
         "xmlParam=" + UrlEncodeForm(kItemsWithoutCode).toUtf8(), "8000001", "C7654321", ""},
        {"parameters form", "xmlParam=" + QUrl::toPercentEncoding(kParameters), "574321",
         "VUVG-L14", "ÄÖ"},
        {"encoded twice",
         "xmlParam=" +
             QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(kItems))),
         "8000000", "DSBC-32-100-PPVA-N3", "R3 & Q"},
        {"contentxml", "session=1&contentxml=" + QUrl::toPercentEncoding(kParameters), "574321",
         "VUVG-L14", "ÄÖ"},
        {"not XML", "xmlParam=%3CItems%3E%3Cbroken", "", "", ""},
        {"empty", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const TBrowserConfiguratorResult r = ReadPostedResult(c.body);
        // The expected values are UTF-8 bytes ("ÄÖ" takes four), so they are converted explicitly
        // before the comparison.
        EXPECT_EQ(r.ProductId, QString::fromUtf8(c.productId)) << c.why;
        EXPECT_EQ(r.Code1, QString::fromUtf8(c.code1)) << c.why;
        EXPECT_EQ(r.Code2, QString::fromUtf8(c.code2)) << c.why;
    }
}

TEST(BrowserConfiguratorResultTest, ValuesNeverRunPastTheCallersBuffers)
{
    char16_t buffer[32];
    // The filler makes a missing terminator visible, because fromUtf16 without a length reads up
    // to the first zero. Of the 40 sevens, 31 fit into 32 units, and the last unit holds the zero.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    CopyToBuffer(QString(40, u'7'), buffer, 32);
    EXPECT_EQ(QString::fromUtf16(buffer), QString(31, u'7'));

    // A character of two units at the cut is left out whole.
    char16_t small[4] = {u'#', u'#', u'#', u'#'};
    // Four units hold three of text and the terminator. After "ab" one is free, but the emoji
    // needs a surrogate pair, and half a pair would be invalid UTF-16.
    CopyToBuffer(QStringLiteral("ab") + QString::fromUtf8("😀"), small, 4);
    EXPECT_EQ(QString::fromUtf16(small), u"ab");
    CopyToBuffer(QStringLiteral("x"), small, 0); // nothing at all
    // With size 0 there is no room even for the terminator, so the "ab" of the previous call must
    // still be there.
    EXPECT_EQ(QString::fromUtf16(small), u"ab");
}

TEST(BrowserConfiguratorCaptureTest, OnlyThePostToTheExactTargetIsTheResult)
{
    using D = TCaptureDecision;
    // The target is read back from a built call XML, so the address the configurator is told to
    // post to and the one watched for cannot drift apart unnoticed.
    const QUrl target = PostTargetOfCallXml(
        BuildBrowserCallXml("8000000", "", "", "", "en", "us", "1000", "pardex"));
    ASSERT_EQ(target, QUrl("http://localhost"));
    struct Case
    {
        const char *method;
        const char *url;
        D decision;
    };
    const Case cases[] = {
        {"POST", "http://localhost", D::Result},
        {"POST", "http://LOCALHOST:80/any/path", D::Result},
        {"post", "http://localhost/", D::Result},
        {"GET", "http://localhost/", D::Block},       // not a post
        {"POST", "http://localhost:8080/", D::Block}, // another port of this machine
        {"POST", "https://localhost/", D::Block},     // another scheme
        {"POST", "http://127.0.0.1/", D::Block},      // this machine, not the target
        {"GET", "http://[::1]:631/", D::Block},
        {"GET", "http://app.localhost/", D::Block},
        {"POST", "http://localhost.example/", D::PassThrough},
        {"GET", "https://cfg.example/page?next=http://localhost", D::PassThrough},
        {"GET", "https://cfg.example/x#http://localhost", D::PassThrough},
        {"GET", "https://cfg.example/cfp/onloadclose.html", D::Cancel},
        {"GET", "https://cfg.example/onloadclose.html?reason=1", D::Cancel},
        {"GET", "https://cfg.example/onloadclose.html.js", D::PassThrough},
        {"GET", "https://cfg.example/a?u=onloadclose.html", D::PassThrough},
        {"POST", "http://localhost/onloadclose.html", D::Cancel}, // both: a cancel
        {"GET", "https://cfg.example/style.css", D::PassThrough},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyConfiguratorRequest(target, c.method, QUrl(c.url)), c.decision)
            << c.method << " " << c.url;

    // A target with its own port and path: the port must match, the path need not.
    const QUrl own("http://localhost:45678/result");
    EXPECT_EQ(ClassifyConfiguratorRequest(own, "POST", QUrl("http://localhost:45678/")), D::Result);
    // Without a port the address means port 80, which is not 45678, so this is merely another port
    // of this machine.
    EXPECT_EQ(ClassifyConfiguratorRequest(own, "POST", QUrl("http://localhost/")), D::Block);
    // A target that is not this machine never yields a result.
    EXPECT_EQ(ClassifyConfiguratorRequest(QUrl("http://cfg.example"), "POST",
                                          QUrl("http://cfg.example/")),
              D::PassThrough);

    // The configurator's own server may be this machine: the page reaches that server and
    // nothing else here.
    const QUrl page("http://127.0.0.1:4567/cfp/npc-csl/NpcCsl.do");
    const auto classify = [&](const char *method, const char *url) {
        return ClassifyConfiguratorRequest(target, method, QUrl(url), page);
    };
    // Only the page's own scheme, host and port are let through: 4568 and https both differ from
    // http on 4567. The result and the cancel address keep their meaning when a page address is
    // given.
    EXPECT_EQ(classify("GET", "http://127.0.0.1:4567/style.css"), D::PassThrough);
    EXPECT_EQ(classify("POST", "http://127.0.0.1:4568/"), D::Block);
    EXPECT_EQ(classify("GET", "https://127.0.0.1:4567/"), D::Block);
    EXPECT_EQ(classify("POST", "http://localhost/"), D::Result);
    EXPECT_EQ(classify("GET", "http://127.0.0.1:4567/onloadclose.html"), D::Cancel);
}

TEST(BrowserConfiguratorCaptureTest, PendingResultsAndTheDebugPanels)
{
    using D = TCaptureDecision;
    // The second argument turns on the debug behaviour, in which a pending outcome does not close
    // the window.
    TConfiguratorCapture plain(QUrl("http://localhost"), false);
    EXPECT_EQ(plain.OnRequest("GET", QUrl("https://cfg.example/")), D::PassThrough);
    EXPECT_FALSE(plain.ClosesByItself());
    EXPECT_EQ(plain.ModalResult(), 2); // closed without a result: Cancel
    EXPECT_EQ(plain.OnRequest("POST", QUrl("http://localhost/")), D::Result);
    // OnRequest only notes that a result is pending. The body is handed over in a separate step,
    // and ResultText gives it back with the form encoding undone.
    plain.SetResultBody("xmlParam=" + UrlEncodeForm(kItems).toUtf8());
    EXPECT_TRUE(plain.ResultText().startsWith(u"xmlParam=<?xml"));
    EXPECT_TRUE(plain.ClosesByItself());
    EXPECT_EQ(plain.ModalResult(), 1);
    // With a result pending every further request of the page is stopped.
    EXPECT_EQ(plain.OnRequest("GET", QUrl("https://cfg.example/next")), D::Block);
    // The first outcome stands: if the close page still counted here, it would turn a result
    // already received into a cancel.
    EXPECT_EQ(plain.OnRequest("GET", QUrl("https://cfg.example/onloadclose.html")), D::Block);
    EXPECT_EQ(plain.pending(), TConfiguratorCapture::Pending::Result);

    TConfiguratorCapture debug(QUrl("http://localhost"), true);
    EXPECT_EQ(debug.OnRequest("POST", QUrl("http://localhost/")), D::Result);
    EXPECT_FALSE(debug.ClosesByItself()); // the window stays open for the user to close
    EXPECT_EQ(debug.ModalResult(), 1);
    // This clears the pending result. Without it the next request would be answered with Block, as
    // in the plain case above, and not with Cancel.
    debug.ExecuteAgain();
    EXPECT_EQ(debug.pending(), TConfiguratorCapture::Pending::None);
    EXPECT_EQ(debug.OnRequest("GET", QUrl("https://cfg.example/onloadclose.html")), D::Cancel);
    EXPECT_EQ(debug.ModalResult(), 2);
}

// A device whose reading fails.
class FailingDevice : public QIODevice
{
public:
    // The device is open from the start, so a reader gets as far as readData and fails there, not
    // on a closed device.
    FailingDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }
    // Claiming 100 bytes keeps the failed read from passing for an empty stream.
    qint64 size() const override { return 100; }

protected:
    // For QIODevice -1 means an error, whereas 0 would only mean that no data is available now.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST(BrowserConfiguratorCaptureTest, TheBodyIsReadWholeOrNotAtAll)
{
    QByteArray bytes = QStringLiteral("xmlParam=Ä").toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Position 4 lies behind "xmlP"; a read from there would return "aram=Ä".
    buffer.seek(4);
    EXPECT_EQ(ReadStreamText(buffer), u"xmlParam=Ä"); // from the start
    FailingDevice failing;
    try {
        ReadStreamText(failing);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"A problem occured: The stream could not be read");
    }
}

TEST(BrowserConfiguratorCaptureTest, ThePageIsOpenedWithTheFormEncodedCallXml)
{
    // The base address already ends in a slash, and the path must follow it without a second one.
    EXPECT_EQ(BrowserConfiguratorUrl("https://www.maker.test/"),
              u"https://www.maker.test/cfp/npc-csl/NpcCsl.do");
    const QString xml = QStringLiteral("<a>x y&z</a>");
    // A blank becomes a plus sign and "&" becomes %26; left as it is, the ampersand would end the
    // callxml field early.
    EXPECT_EQ(BrowserConfiguratorCallBody(xml), "callxml=%3Ca%3Ex+y%26z%3C%2Fa%3E");
}

} // namespace
