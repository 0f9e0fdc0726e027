/*
 * Checks the small language in which captions and hints are composed, by parsing table text into
 * rows and evaluating them against a context. The context supplies numbered texts, named
 * variables, named conditions and the text a control shows at present, and the tests replace all
 * four with recognisable markers. An expected string therefore tells which source each part came
 * from. The last test runs the program's embedded table through the same path.
 */
#include "core/CaptionTable.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Stands for the look-up of a numbered text: 26 becomes "t26", so a result shows which number was
// asked for.
QString number(int n)
{
    return QStringLiteral("t%1").arg(n);
}

// Without an argument no condition is defined, so a table with a "?" row needs its names passed in
// here.
TCaptionContext context(QHash<QString, bool> conditions = {})
{
    TCaptionContext c;
    c.text = number;
    c.variables = {{QStringLiteral("FTextCopy"), QStringLiteral("Copy")},
                   {QStringLiteral("FHintSuffix"), QStringLiteral("\r\nmore")}};
    c.conditions = std::move(conditions);
    // The angle brackets mark a text taken from the control as it stands, not from a row of the
    // table.
    c.current = [](const QString &target, const QString &property) {
        return QStringLiteral("<%1 %2>").arg(target, property);
    };
    return c;
}

// Keys are "target property". A later assignment to the same key replaces an earlier one, so the
// result holds the final value for each property and does not show how often it was assigned.
QHash<QString, QString> evaluate(const QString &table, const TCaptionContext &c = context())
{
    QHash<QString, QString> out;
    for (const TCaptionAssignment &a :
         TCaptionTable::Parse(table, QStringLiteral("test")).Evaluate(c))
        out.insert(a.target + u' ' + a.property, a.value);
    return out;
}

TEST(CaptionTable, TermsOfAnExpression)
{
    // The rows also vary in layout: one is indented, has two spaces before its property and ends
    // in a carriage return. None of that may reach the target, the property or the value.
    const auto v = evaluate(QStringLiteral(
        "# a comment\n"
        "MainForm.ButtonClose caption = \"&\" + 26\n"
        "\n"
        "  MainForm.BtnCopyAll  hint = FTextCopy + FHintSuffix\r\n"
        "MainForm.LabelStar3 hint = \"⏱ \\\"q\\\" \\\\ \" + 138 + \"\\r\\n\" + 277\n"
        "Settings caption = 49\n"
        "MainForm.ProductList columnhint3 = 228 + \" \" + column3(MainForm.ProductList)\n"));
    EXPECT_EQ(v.value("MainForm.ButtonClose caption"), QStringLiteral("&t26"));
    EXPECT_EQ(v.value("MainForm.BtnCopyAll hint"), QStringLiteral("Copy\r\nmore"));
    EXPECT_EQ(v.value("MainForm.LabelStar3 hint"), QStringLiteral("⏱ \"q\" \\ t138\r\nt277"));
    EXPECT_EQ(v.value("Settings caption"), QStringLiteral("t49"));
    // No row sets column 3's text: the present one is taken.
    EXPECT_EQ(v.value("MainForm.ProductList columnhint3"),
              QStringLiteral("t228 <MainForm.ProductList column3>"));
    // Five assignments from five rows: the comment, the blank line and the reference to column3
    // add none.
    EXPECT_EQ(v.size(), 5);
}

TEST(CaptionTable, ReferencesTakeTheValueOfThisSwitchWhereverTheRowStands)
{
    // References point both up and down the table, so a single pass from top to bottom would not
    // be enough. RET_PartNoTypeDesPU needs CB_PartNoTypeDesignationPU, which needs CB_PartNoType,
    // which needs 14 and 44: "t14 + t44", then "t14 + t44 + t143".
    const auto v = evaluate(QStringLiteral(
        "MainForm.LanguageCB hint = caption(Settings.GroupBoxLanguageSettings)\n"
        "MainForm.RET_PartNoTypeDesPU caption = caption(MainForm.CB_PartNoTypeDesignationPU)\n"
        "MainForm.CB_PartNo caption = 14\n"
        "MainForm.CB_Type caption = 44\n"
        "MainForm.CB_PartNoType caption = caption(MainForm.CB_PartNo) + \" + \" + "
        "caption(MainForm.CB_Type)\n"
        "MainForm.CB_PartNoTypeDesignationPU caption = caption(MainForm.CB_PartNoType) + \" + \" + "
        "143\n"
        "Settings.GroupBoxLanguageSettings caption = 58\n"
        // A row that refers to itself reads the present text.
        "MainForm.BtnCADCompare caption = caption(MainForm.BtnCADCompare) + \"!\"\n"
        // Two rows that refer to each other end at a present text too.
        "MainForm.A hint = hint(MainForm.B)\n"
        "MainForm.B hint = hint(MainForm.A) + \"b\"\n"));
    EXPECT_EQ(v.value("MainForm.LanguageCB hint"), QStringLiteral("t58"));
    EXPECT_EQ(v.value("MainForm.RET_PartNoTypeDesPU caption"), QStringLiteral("t14 + t44 + t143"));
    EXPECT_EQ(v.value("MainForm.BtnCADCompare caption"),
              QStringLiteral("<MainForm.BtnCADCompare caption>!"));
    // Evaluating A asks for B, which asks for A again. A is already in progress, so its present
    // text is used, B becomes that text plus "b", and A takes B's value.
    EXPECT_EQ(v.value("MainForm.A hint"), QStringLiteral("<MainForm.A hint>b"));
    // B keeps the value worked out on behalf of A. Starting afresh at B would end at B's present
    // text and give "<MainForm.B hint>b" instead.
    EXPECT_EQ(v.value("MainForm.B hint"), QStringLiteral("<MainForm.A hint>b"));

    // Across the files of a table: a reference reaches a row of another file, and a later
    // file's row wins.
    TCaptionTable joined = TCaptionTable::Parse(
        QStringLiteral("MainForm.CB_PartNo caption = 14\nMainForm.CB_Type caption = 44\n"),
        QStringLiteral("a"));
    // The appended rows count as later ones: CB_Type is 44 in the first part and 45 in the second,
    // and the reference must see 45 as well.
    joined.append(TCaptionTable::Parse(
        QStringLiteral("MainForm.CB_Type caption = 45\n"
                       "MainForm.CB_PartNoType caption = caption(MainForm.CB_PartNo) + "
                       "caption(MainForm.CB_Type)\n"),
        QStringLiteral("b")));
    QHash<QString, QString> joinedValues;
    // The target alone is enough as a key because each row here sets a caption.
    for (const TCaptionAssignment &a : joined.Evaluate(context()))
        joinedValues.insert(a.target, a.value);
    EXPECT_EQ(joinedValues,
              (QHash<QString, QString>{
                  {QStringLiteral("MainForm.CB_PartNo"), QStringLiteral("t14")},
                  {QStringLiteral("MainForm.CB_Type"), QStringLiteral("t45")},
                  {QStringLiteral("MainForm.CB_PartNoType"), QStringLiteral("t14t45")}}));
}

TEST(CaptionTable, ConditionsAndTheLastRowThatApplies)
{
    // Of the rows for one property whose condition holds, the last one wins. When internal is
    // false and spanishSupport is true both ButtonFeedback rows apply, and the second gives "t201
    // t202". When both are true only the first applies.
    const QString table =
        QStringLiteral("Settings.GroupBox_ShopLink caption = 73 ? internal\n"
                       "Settings.GroupBox_ShopLink caption = 74 ? !internal\n"
                       "MainForm.ButtonFeedback hint = \"support\" ? spanishSupport\n"
                       "MainForm.ButtonFeedback hint = 201 + \" \" + 202 ? !internal\n");
    const auto external = evaluate(table, context({{"internal", false}, {"spanishSupport", true}}));
    EXPECT_EQ(external.value("Settings.GroupBox_ShopLink caption"), QStringLiteral("t74"));
    EXPECT_EQ(external.value("MainForm.ButtonFeedback hint"), QStringLiteral("t201 t202"));

    const auto internal = evaluate(table, context({{"internal", true}, {"spanishSupport", true}}));
    EXPECT_EQ(internal.value("Settings.GroupBox_ShopLink caption"), QStringLiteral("t73"));
    EXPECT_EQ(internal.value("MainForm.ButtonFeedback hint"), QStringLiteral("support"));

    // An internal user outside the support languages keeps the hint: no row applies.
    const auto untouched =
        evaluate(table, context({{"internal", true}, {"spanishSupport", false}}));
    // The key must be missing altogether. An empty value would wipe the hint the control already
    // has.
    EXPECT_FALSE(untouched.contains("MainForm.ButtonFeedback hint"));
}

TEST(CaptionTable, MalformedRowsNameTheirLine)
{
    // Each row has a single defect, so a rejection can be put down to the rule named beside it.
    const char *const bad[] = {
        "MainForm.X caption 13",                   // no "="
        "MainForm.X = 13",                         // no property
        "MainForm.X colour = 13",                  // unknown property
        "Main.Form.X caption = 13",                // bad target
        "MainForm.X caption = ",                   // no term
        "MainForm.X caption = 13 +",               // dangling "+"
        "MainForm.X caption = \"open",             // unterminated text
        "MainForm.X caption = \"\\q\"",            // unknown escape
        "MainForm.X caption = caption(MainForm.Y", // unclosed reference
        "MainForm.X caption = colour(MainForm.Y)", // unknown property in a reference
        "MainForm.X caption = 13 14",              // no "+" between terms
        "MainForm.X caption = 13 ? ",              // empty condition
        "MainForm.X caption = 1x",                 // neither number nor name
    };
    for (const char *row : bad) {
        SCOPED_TRACE(row);
        try {
            TCaptionTable::Parse(QStringLiteral("# header\n\n") + QString::fromUtf8(row), "t.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ECaptionTableError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("t.txt:3: ")))
                << qPrintable(e.Message());
        }
    }
}

TEST(CaptionTable, UnknownVariablesAndConditionsAreErrors)
{
    // Both rows are well formed, and only the names are unknown to the context. A misspelt name
    // has to fail loudly and not turn into an empty text or a false condition.
    EXPECT_THROW(evaluate(QStringLiteral("MainForm.X caption = FTextNone")), ECaptionTableError);
    EXPECT_THROW(evaluate(QStringLiteral("MainForm.X caption = 1 ? nowhere")), ECaptionTableError);
}

// The program's own table: it reads, and every row evaluates with the switch's variables
// and conditions.
TEST(CaptionTable, EmbeddedTableEvaluates)
{
    const TCaptionTable &table = TCaptionTable::Embedded();
    ASSERT_GT(table.rows().size(), 300);
    TCaptionContext c = context();
    // Each variable gets its own name as its value, so a composed caption shows which variable
    // went into it. FTextCopy and FHintSuffix keep the values from context().
    for (const char *name :
         {"FTextDocumentation", "FTextDatasheet", "FTextAccessories", "FTextCAD", "FTextSpareParts",
          "FTextAddToBasket", "FTextOperatingInstructions", "FTextCompare", "FTextRelDatasheet",
          "FTextStrokeLength", "FTextPhasedOut", "FTextConfigure", "FTextProductsSelected",
          "FTextShowPartsList", "FTextHidePartsList", "FCountrySite", "VersionText",
          "SupportMailbox"})
        c.variables.insert(QString::fromLatin1(name), QString::fromLatin1(name));
    // With all conditions true the rows under "!" do not apply, but their names still have to be
    // known.
    for (const char *name : {"internal", "quickDelivery", "spanishSupport", "basketOLS",
                             "basketCPQ", "buttonsWithText", "activated"})
        c.conditions.insert(QString::fromLatin1(name), true);
    QSet<int> numbers;
    // This looks at the parsed terms and not at the results, so it also covers numbers in rows
    // whose condition does not hold. The set reports a number outside the range once, however many
    // rows use it.
    for (const TCaptionRow &row : table.rows()) {
        for (const TCaptionTerm &t : row.terms) {
            if (t.kind == TCaptionTerm::Kind::Text)
                numbers.insert(t.number);
        }
    }
    for (int n : numbers)
        EXPECT_TRUE(n >= 9 && n <= 279) << n;
    const QList<TCaptionAssignment> out = table.Evaluate(c);
    EXPECT_FALSE(out.isEmpty());
    // Spot checks of composed captions.
    QHash<QString, QString> v;
    for (const TCaptionAssignment &a : out)
        v.insert(a.target + u' ' + a.property, a.value);
    EXPECT_EQ(v.value("MainForm.CB_PartNotypeDesignation caption"),
              QStringLiteral("t14 + t44 + t43"));
    EXPECT_EQ(v.value("MainForm.QRCopyDataSheet caption"),
              QStringLiteral("QR FTextDatasheet -> Copy"));
    EXPECT_EQ(v.value("MainForm.QRCopyProductCompare caption"), QStringLiteral("QR FTextCompare"));
    EXPECT_EQ(v.value("MainForm.CopySearch caption"), QStringLiteral("t27 -> Copy"));
    EXPECT_EQ(v.value("MainForm.BtnInsertBeforeInPartslistMulti caption"), QStringLiteral("t251▲"));
    EXPECT_EQ(v.value("Add2AdditionalSearchKeyForm.ButtonCancel caption"), QStringLiteral("t119"));
    EXPECT_EQ(v.value("DrillTempForm.ButtonOK caption"), QStringLiteral("t42"));
    EXPECT_EQ(v.value("MainForm.LanguageCB hint"), QStringLiteral("t58"));
}

} // namespace
