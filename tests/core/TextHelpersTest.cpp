/*
 * Checks the text helpers against fixed results: three URL encoders, HTML escaping, file names, a
 * folder placeholder and the clipboard's HTML format. The encoders run over one shared table, so a
 * row shows how they differ for the same input.
 */
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

using namespace TextHelpers;

namespace {

// The input is UTF-16 and may hold any character. The expected results are plain ASCII, so reading
// them as Latin-1 changes nothing.
struct EncodeCase
{
    const char16_t *input;
    const char *urlEncode;
    const char *urlEncodeUtf8;
    const char *percentUtf8;
};

// Each row shows where the three encoders part ways.
const EncodeCase kEncodeCases[] = {
    {u"a b/c", "a%20b%2Fc", "a+b%2Fc", "%61%20%62%2F%63"},
    {u"ab", "ab", "ab", "%61%62"},
    {u"!'()*", "%21%27%28%29%2A", "!'()*", "%21%27%28%29%2A"},
    {u"-._~", "-._~", "-._~", "%2D%2E%5F%7E"},
    {u"\u00E4", "%E4", "%C3%A4", "%C3%A4"},         // one unit below 256: two digits
    {u"\u20AC", "%20AC", "%E2%82%AC", "%E2%82%AC"}, // above 255: four digits
    {u"\n", "%0A", "%0A", "%0A"},
    {u"", "", "", ""},
};

TEST(TextHelpersTest, Encoders)
{
    for (const EncodeCase &c : kEncodeCases) {
        const QString in = QString::fromUtf16(c.input);
        EXPECT_EQ(UrlEncode(in), QString::fromLatin1(c.urlEncode)) << c.urlEncode;
        EXPECT_EQ(UrlEncodeUtf8(in), QByteArray(c.urlEncodeUtf8)) << c.urlEncodeUtf8;
        EXPECT_EQ(PercentEncodeUtf8(in), QString::fromLatin1(c.percentUtf8)) << c.percentUtf8;
    }
    EXPECT_EQ(UrlEncode(QString(QChar(0x7))), QStringLiteral("%07"));
}

TEST(TextHelpersTest, EscapeHtmlAndFileNames)
{
    EXPECT_EQ(EscapeHtml(QStringLiteral("Tom & Jerry's <b>")),
              QStringLiteral("Tom &amp; Jerry&#39;s &lt;b&gt;"));
    EXPECT_EQ(EscapeHtml(QStringLiteral("\"x\"\r\n")), QStringLiteral("&quot;x&quot;\r\n"));
    // A zero character ends the text: the "<c" behind it is dropped, not escaped.
    EXPECT_EQ(EscapeHtml(QStringLiteral("ab") + QChar(0) + QStringLiteral("<c")),
              QStringLiteral("ab"));
    // Forbidden characters are removed without a substitute, while the spaces stay.
    EXPECT_EQ(MakeValidFileName(QStringLiteral("A/B: C?")), QStringLiteral("AB C"));
    EXPECT_EQ(MakeValidFileName(QStringLiteral("\\/:*?\"<>|&#$[]ok")), QStringLiteral("ok"));
    // The placeholder is found in upper and lower case, but needs both percent signs. The last one
    // lacks its closing sign and stays.
    EXPECT_EQ(ExpandExeDir(QStringLiteral("%EXEDIR%/a;%exedir%/b;%ExeDir"), QStringLiteral("/opt")),
              QStringLiteral("/opt/a;/opt/b;%ExeDir"));
}

TEST(TextHelpersTest, CFHtmlOffsets)
{
    const QByteArray data = BuildCFHtml("<b>x</b>");
    // The offsets count bytes from the start of the header, and each end points just behind its
    // part. The header takes 105 bytes, and the fragment of 8 runs from 150 to 158. The end
    // comment's 18 and the closing tags' 14 bytes lead to 190.
    EXPECT_EQ(data.size(), 190);
    EXPECT_TRUE(data.startsWith("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000190\r\n"
                                "StartFragment:0000000150\r\nEndFragment:0000000158\r\n"));
    EXPECT_EQ(data.indexOf("<html>"), 105);
    EXPECT_EQ(data.mid(150, 8), "<b>x</b>");
    EXPECT_EQ(data.mid(158, 18), "<!--EndFragment-->");
    EXPECT_TRUE(data.endsWith("</body></html>"));

    // Multi-byte characters count by their UTF-8 bytes.
    const QByteArray wide = BuildCFHtml(QStringLiteral("\u00E4").toUtf8());
    // The letter takes two bytes, so the total is the empty frame's 182 plus 2, and the fragment
    // ends at 150 plus 2.
    EXPECT_EQ(wide.size(), 184);
    EXPECT_TRUE(wide.contains("EndFragment:0000000152\r\n"));
    EXPECT_EQ(BuildCFHtml({}).size(), 182);
}

} // namespace
