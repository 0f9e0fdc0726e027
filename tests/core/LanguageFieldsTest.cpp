#include "core/LanguageFields.h"

#include "core/Deployment.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// A block of program texts given by number.
ProgramTextSource texts(QHash<int, QString> lines)
{
    return [lines = std::move(lines)](int n) { return lines.value(n); };
}

struct FieldCase
{
    const char *salesOrg;    // text 3
    const char *countryCode; // text 4
    const char *customerNo;  // text 6
    bool internal;
    const char *wantSalesOrg;
    const char *wantLocale;
    const char *wantCustomerNo;
};

const FieldCase kFields[] = {
    {"80", "en-gb_gb", "81403", false, "0080", "gb/en", "0000081403"},
    {"0200", "en-us_us", "", false, "0200", "us/en", "0000000"},
    {"", "de-at_at", "1234567890", false, "000", "at/de", "1234567890"},
    {"12345", "zh-cn_hk", "123456789012", false, "2345", "hk/zh", "3456789012"},
    // The countries without a default customer number keep it for internal users only.
    {"80", "es-pe_pe", "81403", false, "0080", "pe/es", ""},
    {"80", "es-pe_pe", "81403", true, "0080", "pe/es", "0000081403"},
    {"80", "ko-kr_kr", "5", false, "0080", "kr/ko", ""},
    {"80", "en-in_in", "", false, "0080", "in/en", ""},
    {"80", "es-mx_mx", "7", true, "0080", "mx/es", "00000007"},
};

TEST(LanguageFields, CodesAndNumbersOfTheBlock)
{
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(std::string(c.countryCode) + (c.internal ? " internal" : ""));
        const TLanguageFields f = LanguageFieldsFor(texts({{2, "7,12"},
                                                           {3, c.salesOrg},
                                                           {4, c.countryCode},
                                                           {5, "EN_US"},
                                                           {6, c.customerNo},
                                                           {8, "example.invalid"}}),
                                                    10, c.internal);
        EXPECT_EQ(f.FSalesOrg, QString(c.wantSalesOrg));
        EXPECT_EQ(f.FCountryCode, QString(c.countryCode));
        EXPECT_EQ(f.FLocaleSegment, QString(c.wantLocale));
        EXPECT_EQ(f.FCustomerNo, QString(c.wantCustomerNo));
        EXPECT_EQ(f.FLanguageCode, QStringLiteral("EN_US"));
        EXPECT_EQ(f.FCountrySite, QStringLiteral("https://www.example.invalid"));
        EXPECT_EQ(f.ProductTextBlock, 7);
        EXPECT_EQ(f.NodeNameColumn, 12);
    }
}

TEST(LanguageFields, SecondWebBaseServesEntry61Only)
{
    Deployment::setOverride(QStringLiteral("WebBase"), QStringLiteral("https://main.invalid"));
    Deployment::setOverride(QStringLiteral("WebBaseSecond"),
                            QStringLiteral("https://second.invalid/"));
    const ProgramTextSource none = texts({});
    EXPECT_EQ(LanguageFieldsFor(none, 60, false).FWebBase, QStringLiteral("https://main.invalid/"));
    EXPECT_EQ(LanguageFieldsFor(none, 61, false).FWebBase,
              QStringLiteral("https://second.invalid/"));
    EXPECT_EQ(LanguageFieldsFor(none, 62, false).FWebBase, QStringLiteral("https://main.invalid/"));
    Deployment::clearOverrides();
}

TEST(LanguageFields, TextsKeptForOtherWindows)
{
    const TLanguageTexts t = LanguageTextsFor(texts({{9, "Right-click for more.."},
                                                     {11, "Stroke length"},
                                                     {28, "Copy"},
                                                     {149, "Configure"},
                                                     {216, "Datasheet Product Reliability"}}));
    EXPECT_EQ(t.FHintSuffix, QStringLiteral("\r\nRight-click for more.."));
    EXPECT_EQ(t.FTextStrokeLength, QStringLiteral("Stroke length "));
    EXPECT_EQ(t.FTextConfigure, QStringLiteral(" Configure"));
    EXPECT_EQ(t.FTextCopy, QStringLiteral("Copy"));
    EXPECT_EQ(t.FTextRelDatasheet, QStringLiteral("Datasheet Product Reliability"));
}

TEST(LanguageFields, PackSizeSuffix)
{
    const struct
    {
        const char *description;
        const char *suffix;
    } cases[] = {
        {"Sensor (PU: 10)", " (W: 10)"},
        {"Sensor (10)", ""},
        {"a: b (c)", ""},
        {"Cylinder (PU:5) (x)", " (W:5)"},
        {"Valve (10) note: see)", ""}, // the ":" stands after the first ")"
        {"Tube (PU: 50", ""},          // no ")"
        {"Fitting (: )", " (W: )"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(PackSizeSuffix(QString::fromUtf8(c.description), QStringLiteral("W")),
                  QString::fromUtf8(c.suffix));
    }
}

} // namespace
