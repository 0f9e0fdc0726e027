/*
 * Checks the text steps between posted form data and a readable log entry: percent decoding to
 * UTF-8, finding the XML in a posted field, encoding a form value, and formatting or querying XML.
 * Most tests run tables of input and expected text, with a reason printed on failure. Malformed
 * input is expected to yield replacement characters, unchanged text or an empty result, depending
 * on the function. The functions are called directly and share no state between tests.
 */
#include "services/RIZudBrowserUtils.h"

#include <gtest/gtest.h>

namespace {

// One table row. The reason is streamed into the assertion, because a failing comparison inside a
// loop would not show which row it came from.
struct TextCase
{
    const char *why;
    QString input;
    QString expected;
};

// U+FFFD, the Unicode replacement character. The decoder emits one for each byte it cannot use,
// not one for a whole bad sequence, so the three bytes E0 80 AF give three of them.
const QChar kBad(0xFFFD);

TEST(PostedData, UrlDecodeUtf8)
{
    // In %C3%C3%A4 the first C3 lacks its continuation byte and becomes one replacement character.
    // Decoding then resumes at the second C3, which forms ä with A4, so no valid character is lost
    // after a bad one.
    const TextCase cases[] = {
        {"plus and escapes", "%3Ca%3E+b", "<a> b"},
        {"hex digits in either case", "%c3%A4%C3%a4", QString::fromUtf8("ää")},
        {"four bytes give a surrogate pair", "%F0%9F%98%80", QString::fromUtf8("😀")},
        {"a byte-order mark is data", "%EF%BB%BFx", QString(QChar(0xFEFF)) + "x"},
        {"a NUL byte is kept", "a%00b", QString("a") + QChar(0) + "b"},
        {"a lone continuation byte", "a%80b", QString("a") + kBad + "b"},
        {"an overlong slash", "%C0%AF", QString(2, kBad)},
        {"an overlong three-byte form", "%E0%80%AF", QString(3, kBad)},
        {"an encoded surrogate", "%ED%A0%80", QString(3, kBad)},
        {"beyond U+10FFFF", "%F4%90%80%80", QString(4, kBad)},
        {"the obsolete five-byte lead", "%F8%88%80%80%80", QString(5, kBad)},
        {"a new lead abandons a sequence", "%C3%C3%A4", kBad + QString::fromUtf8("ä")},
        {"cut off at the end", "x%E2%82", QString("x") + QString(2, kBad)},
        {"a percent without two digits stays", "100%+%4", "100% %4"},
        {"a percent at the very end", "a%", "a%"},
        {"a percent before one digit at the end", "a%A", "a%A"},
        {"a percent before a non-digit", "%G1%4G", "%G1%4G"},
        {"non-ASCII text passes", QString::fromUtf8("ä%20ö"), QString::fromUtf8("ä ö")},
        {"empty", "", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(UrlDecodeUtf8(c.input).toStdString(), c.expected.toStdString()) << c.why;
}

TEST(PostedData, DecodePostedDataAndExtractPostedXml)
{
    // A first escape of %25 is the sign of double encoding: %253C becomes %3C and then <. In
    // %3C%253E the first escape is %3C, so a single pass runs and %3E remains as text.
    const TextCase decoded[] = {
        {"twice encoded", "%253Ca%253E", "<a>"},
        {"once encoded", "%3Ca%3E+b", "<a> b"},
        {"UTF-8", "%C3%A4", QString::fromUtf8("ä")},
        {"only the first escape decides", "%3C%253E", "<%3E"},
        {"no escape at all", "a+b", "a b"},
    };
    for (const TextCase &c : decoded)
        EXPECT_EQ(DecodePostedData(c.input).toStdString(), c.expected.toStdString()) << c.why;

    // Text without a recognised field comes back unchanged, so the caller gets no signal that
    // nothing was extracted. The contentxml field may follow others, but it needs the blank after
    // <?xml to be recognised.
    const TextCase extracted[] = {
        {"xmlParam at the start", "xmlParam=<a/>", "<a/>"},
        {"xmlParam elsewhere is not taken", "x=1&xmlParam=<a/>", "x=1&xmlParam=<a/>"},
        {"contentxml", "x=1&contentxml=<?xml version", "<?xml version"},
        {"contentxml without the declaration's blank", "contentxml=<?xml?>", "contentxml=<?xml?>"},
        {"anything else", "other", "other"},
    };
    for (const TextCase &c : extracted)
        EXPECT_EQ(ExtractPostedXml(c.input).toStdString(), c.expected.toStdString()) << c.why;

    // The test is for an exact prefix: a leading blank or capital letters are enough to make it
    // fail.
    EXPECT_TRUE(IsXml("<?xml version=\"1.0\"?><a/>"));
    EXPECT_FALSE(IsXml(" <?xml"));
    EXPECT_FALSE(IsXml("<?XML"));
}

TEST(PostedData, UrlEncodeForm)
{
    // Escapes carry single bytes of the Windows code page, not UTF-8: ä becomes %E4 and € becomes
    // %80. A character the code page lacks turns into a question mark first and is then escaped as
    // %3F.
    const TextCase cases[] = {
        {"blank and markup", "a b<c", "a+b%3Cc"},
        {"the characters that stay", "!$'()*-.@_09AZaz", "!$'()*-.@_09AZaz"},
        {"others are escaped", "&=+/%~", "%26%3D%2B%2F%25%7E"},
        {"the code page's bytes", QString::fromUtf8("ä€"), "%E4%80"},
        {"outside the code page", QString::fromUtf8("Ω"), "%3F"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(UrlEncodeForm(c.input).toStdString(), c.expected.toStdString()) << c.why;
}

TEST(XmlForLog, AddUtf8DeclarationAndFormatXml)
{
    // The added attribute has to copy the quote style of the version and keep a blank before the
    // closing mark. A declaration that names an encoding stays as it is.
    const TextCase declared[] = {
        {"double quotes", R"(<?xml version="1.0"?><a/>)",
         R"(<?xml version="1.0" encoding="utf-8"?><a/>)"},
        {"double quotes, blank", R"(<?xml version="1.0" ?><a/>)",
         R"(<?xml version="1.0" encoding="utf-8" ?><a/>)"},
        {"single quotes", "<?xml version='1.0'?><a/>",
         "<?xml version='1.0' encoding='utf-8'?><a/>"},
        {"single quotes, blank", "<?xml version='1.0' ?><a/>",
         "<?xml version='1.0' encoding='utf-8' ?><a/>"},
        {"an encoding already", R"(<?xml version="1.0" encoding="UTF-8"?>)",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"},
    };
    for (const TextCase &c : declared)
        EXPECT_EQ(AddUtf8Declaration(c.input).toStdString(), c.expected.toStdString()) << c.why;

    QString error;
    EXPECT_EQ(FormatXml("<?xml version=\"1.0\"?><Items><Item>x</Item><!--c--></Items>", &error)
                  .toStdString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Items>\n  <Item>x</Item>\n"
              "  <!--c-->\n</Items>");
    EXPECT_TRUE(error.isEmpty());
    // Failure shows in two ways, an empty result and an error text that carries the whole input.
    // The success case above leaves the same variable empty.
    EXPECT_TRUE(FormatXml("<Items><Item>", &error).isEmpty());
    EXPECT_EQ(error, u"Error while formatting XML: <Items><Item>");
}

TEST(XmlForLog, SelectXmlNodeText)
{
    // The query returns attribute values and element text with entities resolved, so A&amp;B reads
    // as A&B. A missing node, a malformed path and malformed XML give the same empty text, and a
    // caller cannot tell them apart.
    const QString items = "<Parameters><Product><Property Name=\"PRODUCTID\" Value=\"8000000\"/>"
                          "<IDCODE1>A&amp;B</IDCODE1></Product></Parameters>";
    EXPECT_EQ(SelectXmlNodeText("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value", items),
              u"8000000");
    EXPECT_EQ(SelectXmlNodeText("/Parameters/Product/IDCODE1", items), u"A&B");
    EXPECT_EQ(SelectXmlNodeText("/Parameters/Product/IDCODE2", items), u"");
    EXPECT_EQ(SelectXmlNodeText("/Parameters/Product[", items), u""); // does not compile
    EXPECT_EQ(SelectXmlNodeText("/Parameters/Product/IDCODE1", "<Parameters>"), u"");
}

} // namespace
