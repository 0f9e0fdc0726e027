// The search passes over small row stores built for each case.
#include "core/SearchPasses.h"

#include "core/ProductListColumns.h"
#include "core/ProductRows.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Pass = TSearchResult::Pass;

// Root sets neither flag in the row data. Group and Child each set one, and these two flags are
// what the search cases expect to be skipped.
enum Kind { Root, Group, Child };

// Filled by position, so the shortest row is {"12", "PN-12"}; the two defaults then make it an
// ordinary row without a parent.
struct RowSpec
{
    QString partNo;
    QString typeCode;
    Kind kind = Root;
    int parent = -1; // index of an earlier row (groups and children)
};

// A store of the rows in the given order (children under their parents); the nodes in
// the same order.
struct Fixture
{
    TProductRowStore store;
    // Plain pointers into the store, kept so that a test can name a row by its place in the list.
    // Comparing a result with nodes[i] checks identity, not equal contents.
    std::vector<TProductNode *> nodes;

    explicit Fixture(const std::vector<RowSpec> &rows)
    {
        for (const RowSpec &r : rows) {
            TProductData d;
            d.PartNo = r.partNo;
            d.TypeCode = r.typeCode;
            d.IsGroupRow = r.kind == Group;
            d.IsChildRow = r.kind == Child;
            // The parent is looked up among the nodes added so far, so its index must be smaller
            // than the row's own. A row with parent 1 hangs under nodes[1]; the default of -1
            // passes null instead and makes a root.
            nodes.push_back(
                store.Add(r.parent < 0 ? nullptr : nodes[size_t(r.parent)], std::move(d)));
        }
    }
    // Turns a found node back into its place, so that a failed check prints row numbers instead of
    // addresses. A search without a hit gives a null node, which matches no entry and yields -1,
    // the value the cases use for "none".
    int indexOf(const TProductNode *node) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i] == node)
                return int(i);
        }
        return -1;
    }
};

// A plain aggregate, so that a case can name just the options it changes, as in {.excludedPrefixes
// = {"ABC"}}. Whatever it leaves out stays off or empty.
struct Options
{
    bool showDetails = false;
    bool keepInput = false;
    bool matchCode = false;
    QStringList excludedPrefixes = {};
    QString excludedFragment = {};
    QString excludedTemplatePrefix = {};
};

// One search and everything expected of it. The trailing members default to no pass and no edits,
// so a case that stops after the row index -1 also demands that nothing was written.
struct Case
{
    const char *name;
    std::vector<RowSpec> rows;
    QString text;
    Options options;
    int expected; // row index, -1 for none
    Pass pass = Pass::None;
    // No value and an empty value differ here: std::nullopt demands that the search leaves the
    // edit alone, while "" demands that it sets the edit to empty. HandOverWritesTypeCode expects
    // "PN-12" in the first edit and an empty second one.
    std::optional<QString> editID1 = std::nullopt;
    std::optional<QString> editX = std::nullopt;
};

// Copies the options that the table varies. SearchKeys and ShowFastType keep their defaults, so
// the tests that need them set them on TSearchOptions directly.
TSearchOptions toOptions(const Options &o)
{
    TSearchOptions options;
    options.ShowDetails = o.showDetails;
    options.KeepInput = o.keepInput;
    options.MatchCode = o.matchCode;
    options.Exclusions.prefixes = o.excludedPrefixes;
    options.Exclusions.fragment = o.excludedFragment;
    options.Exclusions.templatePrefix = o.excludedTemplatePrefix;
    return options;
}

// ShowDetails is what tells a hand-over from a typed entry. With the single part number "1200",
// the entry "12" finds row 0 when typed and nothing when handed over, as a hand-over needs the
// exact number.
const Options typed{};
const Options handOver{.showDetails = true};
const Options handOverKeep{.showDetails = true, .keepInput = true};
const Options typedMatchCode{.matchCode = true};

// The longer number stands first on purpose: a single walk that took the first prefix would return
// row 0 for "12", while the exact pass has to return row 1.
const std::vector<RowSpec> kPartNumbers = {{"1200", "PN-1200"}, {"12", "PN-12"}};
// The same order as above with the opposite outcome for typed entries: "ABC-12" takes row 0, which
// begins with it, and only a hand-over goes on to the equal code in row 1.
const std::vector<RowSpec> kTypeCodes = {{"1", "ABC-12-X"}, {"2", "ABC-12"}};
// The gap of four blanks in the middle row takes the length. "ABC-1" is there as a near miss: the
// entry "ABC-100-D" begins with it, but a match needs the row to begin with the entry, not the
// reverse.
const std::vector<RowSpec> kTemplate = {{"1", "XYZ-1"}, {"2", "ABC-    -D"}, {"3", "ABC-1"}};

// The row lists and options above are copied in while this table is initialised, so they must stay
// defined before it; moved below, they would still be empty at that moment. In TemplateFilled,
// "ABC-100-D" equals no row, but fits "ABC-    -D" with 100 in the gap. The result is therefore
// row 1 by pass T3, with the full code in the first edit and "100" in the second.
const Case kCases[] = {
    // Part numbers: the exact pass runs over every row before the prefix pass.
    {"ExactPartNoBeforeEarlierPrefix", kPartNumbers, "12", typed, 1, Pass::N1},
    {"PrefixWithoutExactRow", {{"1200", "PN-1200"}}, "12", typed, 0, Pass::N2},
    {"HandOverNeedsExactPartNo", {{"1200", "PN-1200"}}, "12", handOver, -1},
    {"HandOverWritesTypeCode", kPartNumbers, "12", handOver, 1, Pass::N1, "PN-12", ""},
    {"HandOverKeepsInput", kPartNumbers, "12", handOverKeep, 1, Pass::N1, std::nullopt, ""},
    // Type codes: one pass where the first row that equals or begins with the entry wins.
    {"TypedPrefixBeatsLaterExact", kTypeCodes, "ABC-12", typed, 0, Pass::T1},
    {"HandOverExactOnly", kTypeCodes, "ABC-12", handOver, 1, Pass::T1, "ABC-12"},
    {"LowerCaseEntry", kTypeCodes, "abc-12", handOver, 1, Pass::T1, "ABC-12"},
    {"MatchCodeInFirstPass", kTypeCodes, "ABC12", typedMatchCode, 0, Pass::T1},
    {"WithoutMatchCodeSecondPass", {{"2", "ABC-12"}}, "ABC12", typed, 0, Pass::T2},
    {"ExcludedFamilySkipsSecondPass",
     {{"2", "ABC-12"}},
     "ABC12",
     {.excludedPrefixes = {"ABC"}},
     -1},
    {"ExcludedFragmentSkipsSecondPass",
     {{"2", "ABC-12"}},
     "ABC12",
     {.excludedFragment = "C12"},
     -1},
    {"SecondPassHandOverWritesCompletedCode",
     {{"2", "ABC-12"}},
     "abc 12",
     handOver,
     0,
     Pass::T2,
     "ABC-12"},
    {"SecondPassHandOverKeepsEntryBeginningWithCode",
     {{"2", "ABC"}},
     "ABC.",
     handOver,
     0,
     Pass::T2},
    {"AltFormComma", {{"1", "ABC-1.5"}}, "ABC-1,5", handOver, 0, Pass::T1, "ABC-1.5"},
    {"AltFormPoint", {{"1", "ABC-1,5"}}, "ABC-1.5", typed, 0, Pass::T1},
    {"CustomerKeyRowComparedAsItIs",
     {{"7", "ABC12 | 3F"}, {"7", "ABC-12 | 3F"}},
     "ABC-12 | 3F",
     typedMatchCode,
     1,
     Pass::T1},
    // Normalising the entry.
    {"Apostrophe", {{"123", "XYZ"}}, "'123", typed, 0, Pass::N1},
    {"Dash", {{"123", "XYZ"}}, "-123", typed, 0, Pass::N1},
    {"Quote", {{"123", "XYZ"}}, "\"123", typed, 0, Pass::N1},
    {"BlanksAndTab", {{"123", "XYZ"}}, " \t123 ", handOver, 0, Pass::N1, "XYZ", ""},
    {"TwoApostrophesKeepOne", {{"123", "XYZ"}}, "''123", typed, -1},
    {"TwoApostrophesSearchTypeCode",
     {{"123", "XYZ"}, {"5", "'123-A"}},
     "''123",
     typed,
     1,
     Pass::T1},
    {"EmptyText", kPartNumbers, "", typed, -1},
    // X-length templates: hand-overs only, whole lengths without a leading "0".
    {"TemplateFilled", kTemplate, "ABC-100-D", handOver, 1, Pass::T3, "ABC-100-D", "100"},
    {"TemplateLeadingZero", kTemplate, "ABC-0100-D", handOver, -1},
    {"TemplateNotNumber", kTemplate, "ABC-10A-D", handOver, -1},
    {"TemplateTyped", kTemplate, "ABC-100-D", typed, -1},
    {"TemplateEmptyTail", {{"2", "ABC-    -"}}, "ABC-100-", handOver, -1},
    {"TemplateBlankTail", {{"2", "ABC-    - ."}}, "ABC-100", handOver, -1},
    // Group and child rows are never found.
    {"GroupAndChildSkippedForPartNo",
     {{"1", "A-1"}, {"12", "G-12", Group, 0}, {"12", "C-12", Child, 1}, {"12", "R-12"}},
     "12",
     typed,
     3,
     Pass::N1},
    {"GroupAndChildSkippedForTypeCode",
     {{"1", "A-1"}, {"", "ABC [2]", Group, 0}, {"3", "ABC-12", Child, 1}, {"4", "ABC-13"}},
     "ABC",
     typed,
     3,
     Pass::T1},
    {"EmptyTypeCodeSkipped", {{"1", ""}, {"2", "ABC"}}, "A", typed, 1, Pass::T1},
};

// Holds no state; every case builds its own rows in the test body, so no case can affect another.
class FindRowCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(FindRowCases, SelectsRow)
{
    const Case &c = GetParam();
    // The store has to be filled before the search rows are made from it, and the fixture also
    // keeps the nodes for the comparison below.
    Fixture f(c.rows);
    const TSearchRows rows(f.store);
    const TSearchResult r = SearchPasses::FindRow(rows, c.text, toOptions(c.options));
    EXPECT_EQ(f.indexOf(r.Node), c.expected);
    EXPECT_EQ(r.FoundBy, c.pass);
    // Finding nothing is not the same as giving up: even the cases that expect -1 must leave this
    // flag unset. The refused search has a test of its own below.
    EXPECT_FALSE(r.Abandoned);
    // Both sides are optionals, so an edit that was written without being expected fails just as a
    // missing one does.
    EXPECT_EQ(r.EditID1, c.editID1);
    EXPECT_EQ(r.EditX, c.editX);
}

// The case name becomes the last part of the test name. It must therefore be unique in the table
// and made of letters, digits and underscores, or the test library rejects it.
INSTANTIATE_TEST_SUITE_P(SearchPasses, FindRowCases, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The options ask to keep the input, but a template hit fills in a completed code, so the result
// has to come back with the flag cleared.
TEST(SearchPasses, TemplateMatchClearsKeepInput)
{
    Fixture f(kTemplate);
    const TSearchRows rows(f.store);
    const TSearchResult r = SearchPasses::FindRow(rows, "ABC-100-D", toOptions(handOverKeep));
    EXPECT_EQ(r.Node, f.nodes[1]);
    EXPECT_FALSE(r.KeepInput);
    // The leading "0" stops the template from matching. Without a hit, the flag comes back as it
    // was passed in.
    EXPECT_EQ(SearchPasses::FindRow(rows, "ABC-0100-D", toOptions(handOverKeep)).KeepInput, true);
}

TEST(SearchPasses, RefusedTemplateFamilyAbandonsTheSearch)
{
    Fixture f(kTemplate);
    const TSearchRows rows(f.store);
    // A copy, because the shared options are constant and the other tests rely on them.
    Options o = handOver;
    // The refused prefix has no separators: "ABC-100-D" without its dashes is "ABC100D", which
    // begins with "ABC10".
    o.excludedTemplatePrefix = "ABC10";
    const TSearchResult r = SearchPasses::FindRow(rows, "ABC-100-D", toOptions(o));
    // A refusal shows in two ways, the flag and the lack of a row, so a caller can tell it from a
    // plain miss, where only the row is lacking.
    EXPECT_TRUE(r.Abandoned);
    EXPECT_FALSE(r.Found());
    // Only an entry that reaches the template pass is refused.
    EXPECT_FALSE(SearchPasses::FindRow(rows, "ABC-1", toOptions(o)).Abandoned);
}

TEST(SearchPasses, TypedEntryAndItsFormWithoutSeparatorsInOneWalk)
{
    // "ZQ-1" and "ZQ1" begin alike only in "ZQ": the first row fits that much and neither
    // call; the second row fits the call without separators alone.
    Fixture f({{"1", "ZQ-A"}, {"2", "ZQ1-B"}});
    const TSearchRows rows(f.store);
    // The entry is in lower case and the rows are not, so the walk must also ignore case. One call
    // answers for "ZQ-1" as typed and for "ZQ1", each with its own result.
    const TTypedSearchResults r =
        SearchPasses::FindTypedRow(rows, "zq-1", toOptions(typedMatchCode));
    EXPECT_FALSE(r.First.Found());
    // Stops the test here if the second result was not made, since the lines below dereference it.
    ASSERT_TRUE(r.WithoutSeparators);
    EXPECT_EQ(r.WithoutSeparators->Node, f.nodes[1]);
    EXPECT_EQ(r.WithoutSeparators->FoundBy, Pass::T1);
}

// The keys lead from a customer's number to a type code and from there to a row. They are
// consulted only when the option is on and no part number fits.
TEST(SearchPasses, CustomerKeysWhenNoPartNumberBeginsWithTheEntry)
{
    Fixture f({{"100", "ABC-12"}, {"200", "ABC-13"}});
    const TSearchRows rows(f.store);
    // The order of the keys is the reverse of the order of the rows. All three numbers begin with
    // "47"; the first has a type code without a row and is passed over, so the second decides and
    // gives "ABC-13" in row 1, although "ABC-12" comes earlier in the store.
    QList<TAddSearchKey> keys(3);
    keys[0].Fields[SearchKeyField::CustomerPartNo] = "4711";
    keys[0].Fields[SearchKeyField::ID1] = "NO-ROW";
    keys[1].Fields[SearchKeyField::CustomerPartNo] = "4712";
    keys[1].Fields[SearchKeyField::ID1] = "ABC-13";
    keys[2].Fields[SearchKeyField::CustomerPartNo] = "4713";
    keys[2].Fields[SearchKeyField::ID1] = "ABC-12";
    // The options hold a pointer to this table, so it has to live until the last search below.
    const TSearchKeyTable table(keys);
    TSearchOptions options;
    options.SearchKeys = &table;
    // The table alone is not enough: with ShowFastType still off, its keys are not searched.
    EXPECT_FALSE(SearchPasses::FindRow(rows, "47", options).Found());
    options.ShowFastType = true;
    TSearchResult r = SearchPasses::FindRow(rows, "47", options);
    EXPECT_EQ(r.Node, f.nodes[1]);
    EXPECT_EQ(r.FoundBy, Pass::N3);
    // A part number that begins with the entry comes first.
    r = SearchPasses::FindRow(rows, "1", options);
    // The entry "1" begins "100", so the prefix pass answers although the keys are still switched
    // on.
    EXPECT_EQ(r.FoundBy, Pass::N2);
}

// Covers the link between the store and the search rows: adding, sorting and clearing, each
// followed by a Sync before the rows are used again.
TEST(SearchPasses, RowsFollowTheStore)
{
    Fixture f(std::vector<RowSpec>{{"1", "ABC-1"}});
    TSearchRows rows(f.store);
    TProductData d;
    d.PartNo = "2";
    d.TypeCode = "XYZ-2";
    TProductNode *added = f.store.AddRoot(std::move(d));
    rows.Sync(f.store);
    EXPECT_EQ(SearchPasses::FindRow(rows, "XYZ", {}).Node, added);
    // The key "a" for part "2" sorts before "b" for the other row, which moves the added row from
    // place 1 to place 0. Its node pointer stays the same, so it can still be compared afterwards.
    f.store.Sort([](const TProductData &row,
                    std::u32string &key) { key += row.PartNo == u"2" ? U"a" : U"b"; },
                 false);
    rows.Sync(f.store);
    EXPECT_EQ(rows.At(0).Node, added);
    f.store.Clear();
    rows.Sync(f.store);
    EXPECT_EQ(rows.Count(), 0);

    // Sync only notes the store: a row added before the next use is among the rows, and a
    // part number whose first row is a group row walks rows laid out on demand.
    TSearchRows later;
    later.Sync(f.store);
    // The group row shares the part number "7" and comes first, so a lookup that stopped at the
    // first row with this number would miss the plain row behind it.
    TProductData group;
    group.PartNo = "7";
    group.IsGroupRow = true;
    f.store.AddRoot(std::move(group));
    TProductData plain;
    plain.PartNo = "7";
    plain.TypeCode = "QRS-7";
    TProductNode *row = f.store.AddRoot(std::move(plain));
    // Still current without a second Sync, although two rows were added since the first one.
    EXPECT_TRUE(later.IsCurrent(f.store));
    EXPECT_EQ(SearchPasses::FindRow(later, "7", {}).Node, row);
    // The store holds two rows here, but the group row is not counted among the search rows.
    EXPECT_EQ(later.Count(), 1);
}

TEST(SearchPasses, FindProductNode)
{
    // The group row has no part number, so the cases can show that neither an empty entry nor its
    // own type code leads to it.
    Fixture f({{"123", "ABC-12"}, {"1234", "ABC-123"}, {"", "ABC-13 [1]", Group, 0}});
    const TSearchRows rows(f.store);
    // The text must match a whole part number or type code: "12" does not find "123". Leading
    // marks are dropped even in a run, as in '-"123, and case is ignored, but a leading blank is
    // not removed, unlike in FindRow.
    const struct
    {
        QString text;
        int expected;
    } cases[] = {{"123", 0},     {"'123", 0},   {"'-\"123", 0}, {"12", -1},        {" 123", -1},
                 {"abc-123", 1}, {"ABC-1", -1}, {"", -1},       {"ABC-13 [1]", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(f.indexOf(SearchPasses::FindProductNode(rows, c.text)), c.expected)
            << c.text.toStdString();
}

TEST(SearchPasses, FindNodeByTypeCode)
{
    // Rows 0 and 1 differ only by the "/5", and rows 2 and 3 only by what follows the gap. The
    // template that ends right after its dash is the one no case expects to be found.
    Fixture f({{"1", "ABC-12/5"}, {"2", "ABC-12"}, {"3", "XYZ-    -D"}, {"4", "XYZ-    -"}});
    const TSearchRows rows(f.store);
    SearchText::TypeCodeExclusions none;
    // The flag chooses between two searches. With true, codes are compared without separators, so
    // "abc 12" fits "ABC-12" but templates are left out; with false, only templates are tried, so
    // even the exact entry "ABC-12" finds nothing.
    const struct
    {
        QString entry;
        bool normalised;
        int expected;
        QString after;
    } cases[] = {
        {"abc 12", true, 1, "ABC-12"},
        {"ABC.12/5", true, -1, "ABC.12/5"}, // the slash is kept in the rows' form
        {"XYZ-100-D", true, -1, "XYZ-100-D"},
        {"XYZ-100-D", false, 2, "XYZ-100-D"},
        {"xyz 0100 d", false, 2, "XYZ-0100-D"}, // no test for a leading "0" here
        {"XYZ-10A-D", false, -1, "XYZ-10A-D"},
        {"ABC-12", false, -1, "ABC-12"}, // templates only
        {"", true, -1, ""},
    };
    for (const auto &c : cases) {
        // The call writes to its argument: on a hit it becomes the completed code, so "abc 12"
        // turns into "ABC-12", and on a miss it stays as entered. The case itself is constant,
        // hence the copy.
        QString typeCode = c.entry;
        EXPECT_EQ(f.indexOf(SearchPasses::FindNodeByTypeCode(rows, typeCode, c.normalised, none)),
                  c.expected)
            << c.entry.toStdString();
        EXPECT_EQ(typeCode, c.after) << c.entry.toStdString();
    }
    SearchText::TypeCodeExclusions excluded;
    excluded.prefixes = {"ABC"};
    QString typeCode = "abc 12";
    // The same entry found row 1 in the loop above. Excluding its family is the only change, and
    // it is enough to return null.
    EXPECT_EQ(SearchPasses::FindNodeByTypeCode(rows, typeCode, true, excluded), nullptr);
}

} // namespace
