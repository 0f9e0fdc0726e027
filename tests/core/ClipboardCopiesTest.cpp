/*
 * Compares, character for character, what the copy commands hand to the clipboard, without needing
 * a window or a real clipboard. Link lines grow a plain text and an HTML buffer side by side, so
 * both must be checked after the same calls. A packed HTML fragment is then unpacked to its
 * document, and the article copies are chosen by command code from one filled record that the test
 * changes as it goes.
 */
#include "core/ArticleCopyText.h"
#include "core/ClipboardBuffers.h"
#include "core/ClipboardPort.h"
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardCopiesTest, LinkLines)
{
    QString text;
    // The font tag has to be in the buffer first, because AddLinkLine appends to both buffers and
    // adds no tag of its own. It is still unclosed after three lines, as the expected HTML shows.
    QByteArray html = ClipboardBuffers::LinkFontTag();
    const QString folder = QStringLiteral("https://icons.example.invalid/");
    ClipboardBuffers::AddLinkLine(text, html, QStringLiteral("Language: English"), {}, {}, folder);
    ClipboardBuffers::AddLinkLine(text, html, QStringLiteral("Datenblatt \u00E4"),
                                  QByteArray("https://x.invalid/a?b=1&c=\"2\""),
                                  QStringLiteral("pdf.png"), folder);
    ClipboardBuffers::AddLinkLine(text, html, QStringLiteral("<b>"), {}, {}, folder);
    EXPECT_EQ(text, QStringLiteral("Language: English\r\nDatenblatt \u00E4 --> "
                                   "https://x.invalid/a?b=1&c=\"2\"\r\n<b>\r\n"));
    // The HTML stays UTF-8; what comes from outside is escaped where it goes into HTML.
    EXPECT_EQ(html,
              QByteArray("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">"
                         "Language: English<br>"
                         "<a style=\"color: #0091DC;\" href=\"https://x.invalid/a?b=1&amp;c=&quot;"
                         "2&quot;\">Datenblatt \xC3\xA4</a>"
                         " <img src=\"https://icons.example.invalid/pdf.png\"><br>"
                         "&lt;b&gt;<br>"));
}

TEST(ClipboardCopiesTest, HtmlDocumentOfTheHtmlFormat)
{
    const QByteArray fragment = QStringLiteral("<b>\u00E4</b>").toUtf8();
    // The fragment has 8 characters but 9 bytes, since the umlaut takes two in UTF-8. The header
    // of this format counts bytes, so offsets counted in characters would cut the document short.
    const QByteArray data = TextHelpers::BuildCFHtml(fragment);
    EXPECT_EQ(TSystemClipboard::HtmlDocument(data),
              "<html><head></head><body><!--StartFragment-->" + fragment +
                  "<!--EndFragment--></body></html>");
    // Data without the header's offsets comes back unchanged instead of empty.
    EXPECT_EQ(TSystemClipboard::HtmlDocument("no header"), QByteArray("no header"));
}

TEST(ClipboardCopiesTest, ArticleTexts)
{
    TShownArticle a;
    a.PartNo = QStringLiteral("538935");
    a.TypeCode = QStringLiteral("AB-12-100");
    a.Description = QStringLiteral("Cylinder");
    // Shorter than the type code (5 characters against 9), so the table below expects the type
    // code wherever an ident is copied.
    a.ID1 = QStringLiteral("AB-12");
    a.PackingUnit = QStringLiteral("10");
    const struct
    {
        int code;
        const char *text;
    } single[] = {
        {81, "538935"},
        {82, "538935\tAB-12-100"}, // the type code is the longer ident
        {83, "538935\tAB-12-100\tCylinder"},
        {84, "Cylinder"},
        {85, "AB-12-100"},
        {97, "AB-12-100\t538935"},
        {98, "AB-12-100\t538935\tCylinder"},
        {99, "538935\tAB-12-100\tCylinder\t10"},
        {86, ""},
    };
    for (const auto &c : single) {
        const TArticleCopy copy = ArticleCopyText::For(c.code, a);
        EXPECT_EQ(copy.Text, QString::fromLatin1(c.text)) << c.code;
        EXPECT_TRUE(copy.Own) << c.code;
    }

    // A longer ID1 wins; with ID2 shown both codes go, and the long copies are not marked
    // as the program's own.
    a.ID1 = QStringLiteral("AB-12-100-PPV");
    // Now ID1 has 13 characters against the type code's 9.
    EXPECT_EQ(ArticleCopyText::For(85, a).Text, QStringLiteral("AB-12-100-PPV"));
    a.ID2 = QStringLiteral("3F");
    a.ID2Shown = true;
    EXPECT_EQ(ArticleCopyText::For(82, a).Text, QStringLiteral("538935\tAB-12-100-PPV\t3F"));
    EXPECT_TRUE(ArticleCopyText::For(82, a).Own);
    EXPECT_FALSE(ArticleCopyText::For(83, a).Own);
    EXPECT_FALSE(ArticleCopyText::For(98, a).Own);
    EXPECT_FALSE(ArticleCopyText::For(99, a).Own);
    // Without a field number a description of several fields is copied whole.
    a.Description = QStringLiteral("One|Two");
    EXPECT_EQ(ArticleCopyText::For(84, a).Text, QStringLiteral("One|Two"));
}

} // namespace
