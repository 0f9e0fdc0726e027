#include "services/ServiceText.h"

#include "core/Deployment.h"
#include "services/ServiceEndpoints.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(ServiceText, EscapeJsonString)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *escaped;
    };
    const Case cases[] = {
        {u"say \"hi\"", u"say \\\"hi\\\""},
        {u"C:\\dir", u"C:\\\\dir"},
        {u"it's", u"it's"},                    // apostrophe unchanged
        {u"a\tb", u"a\\u0009b"},               // other controls as \u with four digits
        {u"line1\r\nline2", u"line1\\nline2"}, // CR dropped, LF as \n
        {u"\x1f\x01", u"\\u001F\\u0001"},
        {u"Größe/µ", u"Größe/µ"}, // non-ASCII and "/" unchanged
        {u"", u""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString escaped = EscapeJsonString(text);
        EXPECT_EQ(escaped, QString::fromUtf16(c.escaped)) << text.toStdString();
        // What goes between the quotes must read back as the text, without its CRs.
        const QJsonDocument doc = QJsonDocument::fromJson("{\"v\":\"" + escaped.toUtf8() + "\"}");
        EXPECT_EQ(doc.object().value(u"v").toString(), QString(text).remove(u'\r'))
            << text.toStdString();
    }
}

TEST(ServiceText, ShortenTextKeepsUpToTheLimit)
{
    const QString exact(1000, u'a');
    EXPECT_EQ(ShortenText(exact, 1000), exact);
    EXPECT_EQ(ShortenText(QString(999, u'a'), 1000), QString(999, u'a'));
    EXPECT_EQ(ShortenText(QString(1001, u'a'), 1000), exact + "...");
    EXPECT_EQ(ShortenText(QString(5000, u'b'), 1000), QString(1000, u'b') + "...");
}

TEST(ServiceEndpoints, PathsSitOnTheConfiguredBase)
{
    Deployment::setOverride("ApiBaseUrl", "https://gateway.test.invalid/");
    EXPECT_EQ(ServiceEndpoints::OrderIdUrl(),
              u"https://gateway.test.invalid/products/config/orderid/v2/XML4OID");
    EXPECT_EQ(ServiceEndpoints::ProductDataUrl(),
              u"https://gateway.test.invalid/apps/pim-data-hub/graphql");
    // Values in the path are encoded, so they cannot reach another resource.
    EXPECT_EQ(ServiceEndpoints::NetPricesUrl(QStringLiteral("12345"), QStringLiteral("../x")),
              u"https://gateway.test.invalid/sales/prices/v2/products/customer/12345/"
              u"salesorg/..%2Fx");
    Deployment::clearOverrides();
    EXPECT_TRUE(ServiceEndpoints::ApiBaseUrl().endsWith(u".invalid"));
}

} // namespace
