/*
 * Checks how the article on display is turned into the address and caption of the CAD preview, and
 * whether the browser navigates and gets the focus. The helper shown() supplies a complete
 * article, each row of the table changes just the fields it is about, and UpdateCadPreview is then
 * run once per row with all four outputs compared. Rows without navigation expect an empty address
 * and an empty caption.
 */
#include "services/CadPreviewAddress.h"

#include "core/ProductData.h"

#include <gtest/gtest.h>

namespace {

// Only the pointer to the row is stored, so the product data must outlive the article; null stands
// for no focused row. The blank in "AB C" makes the encoding visible as %20 in the address, while
// the caption keeps it.
TCadPreviewArticle shown(const TProductData *row)
{
    TCadPreviewArticle a;
    a.WebBase = QStringLiteral("https://www.maker.test/");
    a.LocaleSegment = QStringLiteral("us/en");
    a.AnalyticsParam = QStringLiteral("&vkacid=abc");
    a.PartNo = QStringLiteral("8000000");
    a.EditID1 = QStringLiteral("AB C");
    a.SelectedRows = 1;
    a.FocusedRow = row;
    return a;
}

TEST(CadPreviewAddressTest, TheAddressFollowsTheShownArticle)
{
    TProductData plain;
    plain.TypeCode = QStringLiteral("DSBC-32");
    TProductData configurable;
    configurable.TypeCode = QStringLiteral("DSBC-32");
    // The type code is the same as in the plain row, so only the button code can account for a
    // different outcome.
    configurable.ButtonCode = QStringLiteral("F");
    TProductData group;
    group.IsGroupRow = true;

    const QString base = QStringLiteral("https://www.maker.test/us/en/cax/cad-preview/?part=");
    struct Case
    {
        const char *why;
        TCadPreviewArticle article;
        bool navigate;
        QString url;
        QString caption;
        bool focus;
    };
    // The article is taken by value, so each change stays within its own row.
    auto with = [](TCadPreviewArticle a, auto change) {
        change(a);
        return a;
    };
    // A hidden ID2 still sends identCode2, but empty, whatever text it holds. A visible order id
    // takes the place of both codes, with its slash sent as %2F, and adds acceptExemplary=0. A row
    // with button code F is refused while ID1 shows the type code itself or a plain number. The
    // group row does not navigate, yet it still asks for the focus.
    const Case cases[] = {
        {"ident codes, ID2 hidden", shown(&plain), true,
         base + "8000000&identCode1=AB%20C&identCode2=&vkacid=abc&caller=pr", "8000000 | AB C",
         true},
        {"a hidden ID2 holding an earlier code",
         with(shown(&plain), [](auto &a) { a.EditID2 = "R 3"; }), true,
         base + "8000000&identCode1=AB%20C&identCode2=&vkacid=abc&caller=pr", "8000000 | AB C",
         true},
        {"ID2 shown",
         with(shown(&plain),
              [](auto &a) {
                  a.EditID2 = "R 3";
                  a.EditID2Visible = true;
              }),
         true, base + "8000000&identCode1=AB%20C&identCode2=R%203&vkacid=abc&caller=pr",
         "8000000 | AB C | R 3", true},
        {"order id",
         with(shown(&plain),
              [](auto &a) {
                  a.QuenlotVisible = true;
                  a.QuenlotCaption = "C1234567/1";
              }),
         true, base + "8000000&identCode1=C1234567%2F1&vkacid=abc&acceptExemplary=0&caller=pr",
         "8000000 | C1234567/1", true},
        {"customer part number resolved and encoded",
         with(shown(&plain),
              [](auto &a) {
                  a.PartNo = "K 77";
                  a.ResolveCustomerPartNo = [](const QString &) { return QStringLiteral("80 01"); };
              }),
         true, base + "80%2001&identCode1=AB%20C&identCode2=&vkacid=abc&caller=pr", "K 77 | AB C",
         true},
        {"two rows selected",
         with(shown(&plain), [](auto &a) { a.SelectedRows = 2; }),
         false,
         {},
         {},
         false},
        {"no focused row", shown(nullptr), false, {}, {}, false},
        {"group row", shown(&group), false, {}, {}, true},
        {"F row with its ident code", shown(&configurable), true,
         base + "8000000&identCode1=AB%20C&identCode2=&vkacid=abc&caller=pr", "8000000 | AB C",
         true},
        {"F row showing its type code",
         with(shown(&configurable), [](auto &a) { a.EditID1 = "DSBC-32"; }),
         false,
         {},
         {},
         false},
        {"F row showing a number",
         with(shown(&configurable), [](auto &a) { a.EditID1 = "12345"; }),
         false,
         {},
         {},
         false},
    };
    for (const Case &c : cases) {
        const TCadPreviewUpdate u = UpdateCadPreview(c.article);
        EXPECT_EQ(u.Navigate, c.navigate) << c.why;
        EXPECT_EQ(u.Url, c.url) << c.why;
        EXPECT_EQ(u.Caption, c.caption) << c.why;
        EXPECT_EQ(u.FocusBrowser, c.focus) << c.why;
    }
}

} // namespace
