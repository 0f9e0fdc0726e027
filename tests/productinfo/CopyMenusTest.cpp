// The copy menus' captions, the result list's pop-up items and the alternatives link.
#include "productinfo/CopyMenus.h"

#include <gtest/gtest.h>

using CopyMenus::TShownTexts;

namespace {

// Sets only these four fields and leaves the rest at their defaults, so a test can copy the
// result, change one or two fields and trace any different caption back to them.
TShownTexts shown()
{
    TShownTexts s;
    s.Copy = "Copy";
    s.PartNo = "538935";
    // A dash, a slash, a blank and a dot stand between the letters. The short caption 'ABCDE' thus
    // shows that all four are dropped.
    s.TypeCode = "A-B/C D.E";
    s.Description = "Cylinder";
    return s;
}

} // namespace

TEST(CopyMenus, CaptionsOverTheShownTexts)
{
    // With both ident codes shown, they replace the type code as 'X Y'. In the type and part
    // number caption the second code also stands directly before the number, without a blank:
    // 'Y538935'.
    TShownTexts id2 = shown();
    id2.EditID1 = "X";
    id2.EditID2 = "Y";
    id2.EditID2Visible = true;
    // Built on id2, so both ident codes are still set: the caption APP-1 takes the place of 'X Y',
    // but the second code still follows it on its own.
    TShownTexts quenlot = id2;
    quenlot.QuenlotVisible = true;
    quenlot.QuenlotCaption = "APP-1";
    TShownTexts longInput = shown();
    // EditID1 begins with the whole type code and goes on. The caption then shows the longer text,
    // not the type code.
    longInput.EditID1 = "A-B/C D.E-LONGER";
    TShownTexts noDescription = shown();
    // The blank before the description stays when the description is empty, which is why the
    // expected caption ends in a blank.
    noDescription.Description.clear();

    struct Case
    {
        const char *item;
        TShownTexts texts;
        QString want;
    } cases[] = {
        {"CopyTypeCodeToClipboard", shown(), "Copy: 'A-B/C D.E'"},
        {"CopyTypeCodeShortToClipboard", shown(), "Copy: 'ABCDE'"},
        {"CopyTypeCodeToClipboard", longInput, "Copy: 'A-B/C D.E-LONGER'"},
        {"CopyTypeAndPartNoToClipboard", shown(), "Copy: 'A-B/C D.E  538935'"},
        {"CopyTypeAndPartNoToClipboard", id2, "Copy: 'X Y   Y538935'"},
        {"CopyTypeAndPartNoAndRestToClipboard", shown(), "Copy: 'A-B/C D.E  538935 Cylinder'"},
        {"CopyPartNoToClipboard", shown(), "Copy: '538935'"},
        {"CopyPartNoandTypeToClipboard", shown(), "Copy: '538935 A-B/C D.E'"},
        // The second ident code shows twice: once in T, once on its own.
        {"CopyPartNoandTypeToClipboard", id2, "Copy: '538935 X Y Y'"},
        {"CopyPartNoandTypeToClipboard", quenlot, "Copy: '538935 APP-1 Y'"},
        {"CopyPartNoandTypeAndRestToClipboard", noDescription, "Copy: '538935 A-B/C D.E '"},
        {"CopyDescriptionToClipboard", shown(), "Copy: 'Cylinder'"},
        {"CopyDescrAndPartNoAndTypeToClipboard", shown(), "Copy: 'Cylinder  A-B/C D.E  538935'"},
        {"CopyDescrAndTypeAndPartNoToClipboard", id2, "Copy: 'Cylinder  538935 X Y Y'"},
    };
    for (const Case &c : cases) {
        // The three menus are merged so that one table can look up an item whichever menu sets it.
        // An item that none of them sets gives an empty text and fails, as no expected caption is
        // empty.
        TPanelChanges all = CopyMenus::TypeCodeMenu(c.texts);
        all.Merge(CopyMenus::PartNoMenu(c.texts));
        all.Merge(CopyMenus::DescriptionMenu(c.texts));
        EXPECT_EQ(all.Text.value(c.item), c.want) << c.item;
    }
}

TEST(CopyMenus, DescriptionOfSeveralProducts)
{
    TShownTexts s = shown();
    // The bars split this into four parts. The empty third part keeps its place, so D belongs to
    // CopyROZ4 and does not move up to CopyROZ3.
    s.Description = "A|B||D";
    const TPanelChanges c = CopyMenus::DescriptionMenu(s);
    EXPECT_EQ(c.Text.value("CopyDescriptionToClipboard"), "Show Varko Product: 'A'");
    EXPECT_EQ(c.Text.value("CopyROZ2"), "Show Varko Product: 'B'");
    EXPECT_EQ(c.Text.value("CopyROZ4"), "Show Varko Product: 'D'");
    // Comparing the whole map also catches entries that should not be there. The first part has no
    // visibility entry, CopyROZ3 is hidden for its empty part and CopyROZ5 because there is no
    // fifth part.
    EXPECT_EQ(
        c.Visible,
        (QMap<QString, bool>{
            {"CopyROZ2", true}, {"CopyROZ3", false}, {"CopyROZ4", true}, {"CopyROZ5", false}}));
    // value() would give an empty text for a missing entry as well; contains() shows that the
    // hidden item gets no caption at all.
    EXPECT_FALSE(c.Text.contains("CopyROZ3"));
}

TEST(CopyMenus, AdditionalInformationAndQuickDataSheet)
{
    // Column 1 uses the item name without a number, while column 4 below has its number at the
    // end.
    EXPECT_EQ(CopyMenus::AddInfoMenu("Copy", 1, "IP65", false).Text.value("MenuItemCopyAddInfo"),
              "Copy: 'IP65'");
    const TPanelChanges four = CopyMenus::AddInfoMenu("Copy", 4, "x", false);
    EXPECT_EQ(four.Text.value("MenuItemCopyAddInfo4"), "Copy: 'x'");
    // The default of true makes a missing entry fail: each of these items must be hidden
    // explicitly, not just left out.
    for (const char *name : {"CopySub", "Trenner1", "MNUAlternativesCompare", "MNUAlternativesCAD4",
                             "MenuItemCopyAlternative2"})
        EXPECT_FALSE(four.Visible.value(name, true)) << name;
    EXPECT_TRUE(four.Visible.value("MenuItemCopyAddInfo4"));
    // With the last argument true the result is empty, so applying it leaves every item as it was.
    const TPanelChanges alternatives = CopyMenus::AddInfoMenu("Copy", 4, "x", true);
    EXPECT_TRUE(alternatives.Text.isEmpty() && alternatives.Visible.isEmpty());

    const TPanelChanges one = CopyMenus::QuickDataSheetMenu("Copy", {{"Stroke", "50 mm"}});
    EXPECT_TRUE(one.Visible.value("CopyQuickDataSheet1"));
    EXPECT_EQ(one.Text.value("CopyQuickDataSheet1"), "Copy 1: 'Stroke : 50 mm'");
    EXPECT_FALSE(one.Visible.value("CopyQuickDataSheet2"));
    EXPECT_FALSE(one.Visible.value("CopyQuickDataSheetAll"));
    // Seven pairs meet five single items: the sixth pair gets no caption, yet the caption for all
    // of them still counts to 7.
    QList<QPair<QString, QString>> seven;
    for (int i = 1; i <= 7; ++i)
        seven.append({QString("F%1").arg(i), QString::number(i)});
    const TPanelChanges many = CopyMenus::QuickDataSheetMenu("Copy", seven);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(many.Visible.value(QString("CopyQuickDataSheet%1").arg(k))) << k;
    EXPECT_FALSE(many.Text.contains("CopyQuickDataSheet6"));
    EXPECT_EQ(many.Text.value("CopyQuickDataSheetAll"), "Copy 1..7");

    EXPECT_FALSE(CopyMenus::PictureLinkMenus("A").Visible.value("CopyLinkPhoto", true));
    EXPECT_TRUE(CopyMenus::PictureLinkMenus("O").Visible.value("CopyLinkPhoto"));
    // Both captions take only DSBC, the start of the type code. The second argument gives the text
    // in front of the arrow for MenuItemAnR.
    const TPanelChanges tools = CopyMenus::ToolsMenu("DSBC-32-50", "AnR");
    EXPECT_EQ(tools.Text.value("MenuItemKvirdPlus"), "KVIRD+ ->DSBC");
    EXPECT_EQ(tools.Text.value("MenuItemAnR"), "AnR ->DSBC");
}

TEST(CopyMenus, ResultListPopupMirrorsTheToolBar)
{
    CopyMenus::TDetailsMenuState s;
    s.Add2SorvaneEnabled = s.Add2BasketEnabled = s.CopyAllEnabled = true;
    s.DocumentationEnabled = s.CadEnabled = s.DataSheetEnabled = true;
    s.ToolBarMainVisible = true;
    // A single row leaves nothing to compare, so DMCompare is hidden here although the main tool
    // bar is visible.
    s.SelectedRows = 1;
    TPanelChanges c = CopyMenus::DetailsMenu(s);
    for (const char *name : {"DMSorvane", "DMAdd2Basket", "DMCopy", "DMCAD", "DMPDM", "MNU_EPlan",
                             "DMDocumenation", "DMDatasheet", "DMAdd2Partslist7"})
        EXPECT_TRUE(c.Visible.value(name)) << name;
    for (const char *name : {"DMManual", "DMCompare", "MnuCADBasket"})
        EXPECT_FALSE(c.Visible.value(name, true)) << name;

    // 150 rows of a multiple selection: no basket, no Sorvane, no comparison, no list.
    s.SelectedRows = 150;
    s.ToolBarMainVisible = false;
    // The enabling flags from above are still set, so the hidden items follow from the row count
    // and the visibility flags. MnuCADBasket shows in this state while DMCAD is hidden, even with
    // CadEnabled true.
    s.CadMultiItemVisible = true;
    c = CopyMenus::DetailsMenu(s);
    for (const char *name : {"DMSorvane", "DMAdd2Basket", "DMCompare", "DMCAD", "MNU_EPlan"})
        EXPECT_FALSE(c.Visible.value(name, true)) << name;
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(c.Visible.value(QString("DMAdd2Partslist%1").arg(n), true)) << n;
    EXPECT_TRUE(c.Visible.value("MnuCADBasket"));
    // Only the row count changes from 150 to 99, and that alone brings the comparison back. Its
    // upper limit therefore lies between the two.
    s.SelectedRows = 99;
    EXPECT_TRUE(CopyMenus::DetailsMenu(s).Visible.value("DMCompare"));
    // The dealer image hides the basket item even though Add2BasketEnabled is still true.
    s.DealerImageVisible = true;
    EXPECT_FALSE(CopyMenus::DetailsMenu(s).Visible.value("DMAdd2Basket", true));
}

TEST(CopyMenus, AlternativesCompareLink)
{
    // The alternatives come as pairs of part number and text, of which only the numbers are used:
    // 200 and 300. The article's own number goes first, the empty fields at the end add no commas,
    // and the last argument is appended unchanged.
    EXPECT_EQ(CopyMenus::AlternativesCompareLink("https://shop/", "de/de", "100",
                                                 "200;T1;300;T2;;;", "&s=1"),
              "https://shop/de/de/article-comparison?articles=100,200,300&s=1");
    // Anything but plain characters cannot change the query.
    EXPECT_EQ(CopyMenus::AlternativesCompareLink("https://shop/", "de/de", "1&x=2",
                                                 "2#3;T;;;;;4 5;T", ""),
              "https://shop/de/de/article-comparison?articles=1%26x%3D2,2%233,4%205");
}
