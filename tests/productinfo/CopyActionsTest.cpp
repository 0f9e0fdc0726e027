// The copy items of the article panel: the text each puts on the clipboard and whether the
// clipboard monitor skips it, one table over one shown article, then the rules with edge
// cases of their own.
#include "productinfo/CopyActions.h"

#include "core/ProductListColumns.h"

#include <gtest/gtest.h>

using namespace CopyActions;

namespace {

// The ident code "DSBC-32" is shorter than the type code and the second code isn't shown, so the
// copies with a type use "DSBC-32-100". Tests that need the ident codes change one of these two
// conditions.
TCopySource shown()
{
    TCopySource s;
    TShownArticle &a = s.Article;
    a.PartNo = QStringLiteral("538935");
    a.TypeCode = QStringLiteral("DSBC-32-100");
    a.Description = QStringLiteral("Cylinder");
    a.ID1 = QStringLiteral("DSBC-32");
    a.PackingUnit = QStringLiteral("10");
    // The captions are counted from 1 like the menu items; place 0 stays empty.
    for (int k = 1; k <= 9; ++k)
        s.InfoCaptions[static_cast<size_t>(k)] = QStringLiteral("Info %1").arg(k);
    s.QuickData = {{QStringLiteral("Stroke"), QStringLiteral("100 mm")},
                   {QStringLiteral("Bore"), QStringLiteral("32 mm")}};
    return s;
}

struct ItemCase
{
    const char *item;
    const char *text;
    // True when the clipboard monitor is to skip the copy.
    bool own;
};

TEST(CopyActions, EveryTextItemOfTheShownArticle)
{
    // The names give the order of the parts, and a TAB separates them. The items with "Rest" add
    // the description as a third part.
    const ItemCase cases[] = {
        {"CopyPartNoToClipboard", "538935", true},
        {"CopyPartNoandTypeToClipboard", "538935\tDSBC-32-100", true},
        {"CopyPartNoandTypeAndRestToClipboard", "538935\tDSBC-32-100\tCylinder", true},
        {"CopyDescriptionToClipboard", "Cylinder", true},
        {"CopyROZ3", "Cylinder", true}, // without "|" every field item copies it whole
        {"CopyTypeCodeToClipboard", "DSBC-32-100", true},
        {"CopyTypeAndPartNoToClipboard", "DSBC-32-100\t538935", true},
        {"CopyTypeAndPartNoAndRestToClipboard", "DSBC-32-100\t538935\tCylinder", true},
        {"CopyDescrAndPartNoAndTypeToClipboard", "Cylinder\t538935\tDSBC-32-100", true},
        {"CopyDescrAndTypeAndPartNoToClipboard", "Cylinder\tDSBC-32-100\t538935", true},
        {"CopyTypeCodeShortToClipboard", "DSBC32100", true},
        {"ID1CopyCode", "DSBC-32", true},
        {"CopyID1MatchCode", "DSBC32", true},
        {"CopyQuickDataSheet2", "Bore : 32 mm", true},
        {"CopyQuickDataSheetAll", "Stroke : 100 mm\r\nBore : 32 mm\r\n", true},
        {"MenuItemCopyAddInfo", "Info 1", true},
        {"MenuItemCopyAddInfo4", "Info 4", true},
        {"MenuItemCopyAddInfo9", "Info 9", true},
        {"LabelDESCRIPTION", "Cylinder", true},
    };
    const TCopySource s = shown();
    for (const ItemCase &c : cases) {
        const std::optional<TArticleCopy> copy = ForItem(QString::fromLatin1(c.item), s);
        // Stops the test for a missing copy, because the next lines dereference it.
        ASSERT_TRUE(copy.has_value()) << c.item;
        EXPECT_EQ(copy->Text, QString::fromLatin1(c.text)) << c.item;
        EXPECT_EQ(copy->Own, c.own) << c.item;
    }
    // The source has two quick data entries, so a third gives nothing. The description has five
    // field items, so 6 is refused, as is a number written with a leading zero. No value is
    // returned here, which differs from a copy of an empty text.
    for (const char *none : {"CopyQuickDataSheet3", "CopyROZ6", "CopyROZ02", "Unknown"})
        EXPECT_FALSE(ForItem(QString::fromLatin1(none), s).has_value()) << none;
}

TEST(CopyActions, BothIdentCodesShown)
{
    TCopySource s = shown();
    s.Article.ID2Shown = true;
    // Shown but empty: the combinations still hold it, so they end in TAB or hold two.
    EXPECT_EQ(ForItem(u"CopyPartNoandTypeToClipboard", s)->Text, u"538935\tDSBC-32\t");
    // The single item leaves the empty second code out, TAB included, unlike the combination
    // above.
    EXPECT_EQ(ForItem(u"ID1CopyCode", s)->Text, u"DSBC-32");
    s.Article.ID2 = QStringLiteral("+0.5 L/2");
    const struct
    {
        const char *item;
        const char *text;
        // The combinations with both codes are not marked as own, while the codes copied by
        // themselves are.
        bool own;
    } cases[] = {
        {"CopyPartNoandTypeAndRestToClipboard", "538935\tDSBC-32\t+0.5 L/2\tCylinder", false},
        {"CopyTypeAndPartNoAndRestToClipboard", "DSBC-32\t+0.5 L/2\t538935\tCylinder", false},
        {"CopyDescrAndPartNoAndTypeToClipboard", "Cylinder\t538935\tDSBC-32\t+0.5 L/2", false},
        {"CopyDescrAndTypeAndPartNoToClipboard", "Cylinder\tDSBC-32\t+0.5 L/2\t538935", false},
        {"CopyTypeCodeToClipboard", "DSBC-32\t+0.5 L/2", true},
        {"ID1CopyCode", "DSBC-32\t+0.5 L/2", true},
        // Only the six characters go, wherever they stand.
        {"CopyID1MatchCode", "DSBC32|05L2", true},
    };
    for (const auto &c : cases) {
        const std::optional<TArticleCopy> copy = ForItem(QString::fromLatin1(c.item), s);
        EXPECT_EQ(copy->Text, QString::fromLatin1(c.text)) << c.item;
        EXPECT_EQ(copy->Own, c.own) << c.item;
    }
    // Plus, minus, slash, blank, dot and comma disappear; semicolon, underscore and asterisk stay.
    EXPECT_EQ(MatchCode(QStringLiteral("a+b-c/d e.f,g;h_i*j")), u"abcdefg;h_i*j");
}

// The ident code wins only when it is longer: "AB 12" and "AB-12" both have five characters, so
// the type code is copied, while "AB 12X" has six.
TEST(CopyActions, LongerIdentWithEqualLengthsTakesTheTypeCode)
{
    TCopySource s = shown();
    s.Article.TypeCode = QStringLiteral("AB-12");
    s.Article.ID1 = QStringLiteral("AB 12");
    EXPECT_EQ(ForItem(u"CopyTypeCodeToClipboard", s)->Text, u"AB-12");
    s.Article.ID1 = QStringLiteral("AB 12X");
    EXPECT_EQ(ForItem(u"CopyTypeCodeToClipboard", s)->Text, u"AB 12X");
}

TEST(CopyActions, DescriptionFields)
{
    TCopySource s = shown();
    s.Article.Description = QStringLiteral("One|Two|Three");
    // Fields beyond the last one give an empty text and still count as a copy.
    const char *expected[] = {"One", "Two", "Three", "", ""};
    EXPECT_EQ(ForItem(u"CopyDescriptionToClipboard", s)->Text, u"One");
    for (int tag = 2; tag <= 5; ++tag)
        EXPECT_EQ(ForItem(QStringLiteral("CopyROZ%1").arg(tag), s)->Text,
                  QLatin1String(expected[tag - 1]))
            << tag;
    // The double click and the action code without a menu item copy the whole description.
    EXPECT_EQ(ForItem(u"LabelDESCRIPTION", s)->Text, u"One|Two|Three");
    EXPECT_EQ(ForCode(84, s.Article).Text, u"One|Two|Three");
    // Fields are counted from 1, so 0 yields an empty text and not the first field.
    EXPECT_EQ(DescriptionField(QStringLiteral("One|Two"), 0), QString());
}

TEST(CopyActions, IdentCodeForSapInLinesOf120)
{
    TShownArticle a;
    a.ID1 = QString(250, u'a');
    // The two marks stand on either side of the first break: index 119 is the last character of
    // line one, index 120 the first of line two. A break one place off would move one of them.
    a.ID1[119] = u'b';
    a.ID1[120] = u'c';
    // The copy adds the last CR LF.
    const QString expected = QString(119, u'a') + u'b' + QStringLiteral("\r\n") + u'c' +
                             QString(119, u'a') + QStringLiteral("\r\n") + QString(10, u'a') +
                             QStringLiteral("\r\n\r\n\r\n\r\n");
    // 250 characters make lines of 120, 120 and 10; the unused lines remain as bare line ends.
    EXPECT_EQ(ForCode(94, a).Text, expected);
    EXPECT_TRUE(ForCode(94, a).Own);
    // With I2 shown seven more lines; beyond 840 characters nothing is copied.
    a.ID1 = QString(900, u'x');
    a.ID2Shown = true;
    a.ID2 = QStringLiteral("y");
    // Seven lines of 120 hold 840 characters, so the last 60 of 900 are dropped and the second
    // code always starts at line index 7.
    const QStringList lines = ForCode(94, a).Text.split(QStringLiteral("\r\n"));
    // Must hold before the lines are indexed up to 13.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[6], QString(120, u'x'));
    EXPECT_EQ(lines[7], u"y");
    EXPECT_EQ(lines[13], QString());
}

TEST(CopyActions, AlternativesAndTheirItems)
{
    TCopySource s = shown();
    // An alternative's part number is the item's text: leading zeros stay.
    s.ItemText = QStringLiteral("0012345");
    EXPECT_EQ(ForItem(u"MenuItemCopyPNAlternative1", s)->Text, u"0012345");
    s.ItemText = QStringLiteral("0012345 DSBC-40");
    EXPECT_EQ(ForItem(u"MenuItemCopyAllAlternative4", s)->Text, u"0012345 DSBC-40");
    EXPECT_TRUE(ForItem(u"MenuItemCopyAllAlternative4", s)->Own);
    // Column 4's item and the further alternatives' items: while the column shows
    // alternatives the item's own text, not marked as own; else the column's caption.
    for (const char *item : {"MenuItemCopyAddInfo4", "MenuItemCopyAlternative3"}) {
        // The same item text is kept for both states, so the flag alone decides between it and the
        // column's caption.
        s.Info4ShowsAlternatives = true;
        EXPECT_EQ(ForItem(QString::fromLatin1(item), s)->Text, u"0012345 DSBC-40") << item;
        EXPECT_FALSE(ForItem(QString::fromLatin1(item), s)->Own) << item;
        s.Info4ShowsAlternatives = false;
        EXPECT_EQ(ForItem(QString::fromLatin1(item), s)->Text, u"Info 4") << item;
        EXPECT_TRUE(ForItem(QString::fromLatin1(item), s)->Own) << item;
    }
}

TEST(CopyActions, AdditionalSearchKeyLink)
{
    TCopySource s = shown();
    s.ProgramFolder = QStringLiteral("/opt/pardex");
    QList<TAddSearchKey> keys(2);
    // The %EXEDIR% in a link is replaced by the program folder when the link is copied.
    keys[0].Fields[SearchKeyField::DocLink] = QStringLiteral("%EXEDIR%/docs/a.pdf");
    // Built after the link is set and kept in the test's scope, since the source holds a pointer
    // to it.
    const TSearchKeyTable table(keys);
    s.SearchKeys = &table;
    EXPECT_FALSE(ForItem(u"Copy_AdditionalSearchLink", s).has_value()); // none selected
    s.SelectedSearchKey = 0;
    EXPECT_EQ(ForItem(u"Copy_AdditionalSearchLink", s)->Text, u"/opt/pardex/docs/a.pdf");
    s.SelectedSearchKey = 1; // a key without a link
    EXPECT_FALSE(ForItem(u"Copy_AdditionalSearchLink", s).has_value());
}

// The first argument decides alone when it is true. Otherwise the second one chooses between the
// large symbol already shown and loading it.
TEST(CopyActions, SymbolCopyPlan)
{
    EXPECT_EQ(SymbolCopyPlan(true, true), SymbolCopy::Nothing);
    EXPECT_EQ(SymbolCopyPlan(false, true), SymbolCopy::ShownLarge);
    EXPECT_EQ(SymbolCopyPlan(false, false), SymbolCopy::LoadLarge);
}

} // namespace
