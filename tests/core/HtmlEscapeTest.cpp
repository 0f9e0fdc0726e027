#include "core/HtmlEscape.h"

#include "core/ExportBuffers.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlEscapeTest, TextsAndAttributes)
{
    const struct
    {
        const char16_t *in;
        const char16_t *text;
        const char16_t *attribute;
    } cases[] = {
        {u"Valve 1/4\" G", u"Valve 1/4\" G", u"Valve 1/4&quot; G"}, // quotes only in attributes
        {u"<b>&", u"&lt;b&gt;&amp;", u"<b>&amp;"},
        {u"it's", u"it's", u"it's"},
        {u"&amp;", u"&amp;amp;", u"&amp;amp;"}, // an entity in the value is text too
        {u"Ventil \u00E4 \u65E5", u"Ventil \u00E4 \u65E5", u"Ventil \u00E4 \u65E5"},
        {u"a\tb\r\nc", u"a\tb\r\nc", u"a\tb\r\nc"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HtmlEscape::Text(QStringView(c.in)), QStringView(c.text));
        EXPECT_EQ(HtmlEscape::Attribute(QStringView(c.in)), QStringView(c.attribute));
    }
}

TEST(HtmlEscapeTest, LinkSchemes)
{
    const struct
    {
        const char16_t *link;
        bool allowed;
    } cases[] = {
        {u"https://shop.example.invalid/a/1", true},
        {u"HTTP://shop.example.invalid/", true},
        {u"mailto:sales@example.invalid", true},
        {u"file:///home/u/doc.pdf", true},
        {u"", true},                    // no link: nothing to follow
        {u"Datasheets/1234.pdf", true}, // relative to the document
        {u"/home/u/doc.pdf", true},
        {u"C:\\Docs\\x.pdf", true}, // a drive letter, not a scheme
        {u"?a=1:2", true},
        {u"javascript:alert(1)", false},
        {u"  JavaScript:alert(1)", false}, // blanks before it do not count
        {u"java\tscript:alert(1)", false}, // nor a tab inside the scheme
        {u"\x01vbscript:x", false},
        {u"data:text/html,<script>", false},
        {u"ftp://host/file", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlEscape::IsAllowedLink(QStringView(c.link)), c.allowed)
            << QString::fromUtf16(c.link).toStdString();
}

// A line of the product exports: the caption as an anchor, the icon after it; outside texts
// escaped, a link of a refused scheme written without its anchor.
TEST(HtmlEscapeTest, LinkLines)
{
    QString text;
    QByteArray html;
    TExportBuffers out(text, html);
    const QString folder = QStringLiteral("https://dl.example.invalid/icon/");
    out.AddLinkLine(QStringLiteral("Data sheet"), "https://x.invalid/d?a=1&b=\"2\"", {}, folder);
    out.AddLinkLine(QStringLiteral("1234"), {}, QStringLiteral("icon_seg_s_blue.png"), folder);
    out.AddLinkLine(QStringLiteral("<i>Manual</i>"), "javascript:alert(1)", {}, folder);
    EXPECT_EQ(text, "Data sheet --> https://x.invalid/d?a=1&b=\"2\"\r\n1234\r\n"
                    "<i>Manual</i> --> javascript:alert(1)\r\n");
    EXPECT_EQ(html, "<a style=\"color: #0091DC;\" href=\"https://x.invalid/d?a=1&amp;b=&quot;2"
                    "&quot;\">Data sheet</a><br>"
                    "1234 <img src=\"https://dl.example.invalid/icon/icon_seg_s_blue.png\"><br>"
                    "&lt;i&gt;Manual&lt;/i&gt;<br>");
}

} // namespace
