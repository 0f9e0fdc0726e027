// The circuit-drawing program's parts list of the main window: the shown article by kind,
// the selected articles, the attribs, and the file's exact bytes.
#include "services/SchematicArticles.h"

#include "platform/Exceptions.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// Builds product rows and a window state, exports them and compares the bytes. Tests change state
// or symbols first and then call file, which passes both on.
class SchematicArticlesTest : public ::testing::Test
{
protected:
    // Returns a pointer into rows, which stays valid while further rows are added. The kind ends
    // up in ButtonCode, and the type code is derived from the part number, so 1001 gets T-1001.
    const TProductData *row(const QString &partNo, const QString &kind = {})
    {
        TProductData d;
        d.PartNo = partNo;
        d.TypeCode = "T-" + partNo;
        d.ButtonCode = kind;
        rows.push_back(std::move(d));
        return &rows.back();
    }
    // Turns a missing document into the word none. That keeps "no export at all" distinct from a
    // parts list without items, which still has its declaration and root element.
    QByteArray file(const TProductData *focused, const std::vector<const TProductData *> &selected)
    {
        const auto doc = SchematicArticles::ArticlesDocument(focused, selected, state, symbols);
        return doc ? SchematicXml::File(*doc) : QByteArray("none");
    }
    // Puts the fixed frame around the items: a UTF-8 byte-order mark, the declaration and the root
    // element, with CR LF line ends. Comparing against it pins the file down to the last byte.
    static QByteArray wrap(const QByteArray &items)
    {
        return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
               "<parts-list creator=\"Pardex\">\r\n" +
               items + "</parts-list>\r\n";
    }

    // A deque, because push_back leaves references to its existing elements valid. With a vector,
    // a second call of row could leave the first pointer dangling.
    std::deque<TProductData> rows;
    SchematicArticles::TState state;
    // Replaces the symbol service with a predictable answer, SYM followed by the part number. A
    // test can assign another function to make the lookup fail.
    SchematicArticles::SymbolLookup symbols = [](const QString &p) { return "SYM" + p; };
};

TEST_F(SchematicArticlesTest, ShownArticleByKind)
{
    // With a single selected row, quantity, part number and type come from these fields of the
    // window rather than from the row, whose own type code would be T-1001.
    state.EditNo = "2";
    state.ShownPartNo = "1001";
    state.ShownTypeCode = "DSBC-32- -PPV";
    state.EditID1 = "AB C";
    state.EditID2 = "";
    state.EditX = "100";
    // Kind F writes the entered identifiers without blanks, so AB C becomes ABC. Kind X puts the
    // stroke in place of the blank in the type code, turning DSBC-32- -PPV into DSBC-32-100-PPV.
    // Kind T writes identifiers just when ShowFastType is set. The differing blanks before the
    // closing bracket are part of the expected bytes.
    const struct
    {
        QString kind;
        bool fastType;
        QByteArray optional;
    } cases[] = {
        {"F", false, "  id1=\"ABC\" id2=\"\">"},
        {"X", false, "  x-stroke=\"100\" id1=\"DSBC-32-100-PPV\" >"},
        {"T", true, "  id1=\"ABC\" id2=\"\">"},
        {"T", false, " >"},
        {"", false, " >"},
    };
    for (const auto &c : cases) {
        state.ShowFastType = c.fastType;
        const TProductData *r = row("1001", c.kind);
        EXPECT_EQ(file(r, {r}), wrap("<item quantity=\"2\" part-no=\"1001\" type=\"DSBC-32- -PPV\" "
                                     "symbol=\"SYM1001\"" +
                                     c.optional +
                                     "\r\n"
                                     "</item>\r\n"))
            << c.kind.toStdString();
    }
}

TEST_F(SchematicArticlesTest, SelectedArticlesPassOverGroupAndPhasedOutRows)
{
    // A group row is a heading without an article. With several rows selected, the remaining
    // article is written with quantity 1 and its own type code, not with the window's fields.
    TProductData group;
    group.IsGroupRow = true;
    const TProductData *a = row("1001");
    const TProductData *o = row("1002", "O");
    EXPECT_EQ(file(a, {&group, a, o}), wrap("<item quantity=\"1\" part-no=\"1001\" type=\"T-1001\" "
                                            "symbol=\"SYM1001\" >\r\n"
                                            "</item>\r\n"));
    // With no row left the list is empty.
    EXPECT_EQ(file(o, {&group, o}), wrap(""));
}

TEST_F(SchematicArticlesTest, NothingWithoutFocusGroupRowOrProtectedAdditionalProduct)
{
    TProductData group;
    group.IsGroupRow = true;
    // Kind A marks an additional product. It is held back here because AddProductsProtected is set
    // before the export.
    const TProductData *extra = row("5", "A");
    EXPECT_EQ(file(nullptr, {}), "none");
    EXPECT_EQ(file(&group, {&group}), "none");
    state.AddProductsProtected = true;
    EXPECT_EQ(file(extra, {extra}), "none");
    // Among several, a protected additional product is passed over.
    const TProductData *a = row("1001");
    EXPECT_EQ(file(a, {extra, a}).count("<item "), 1);
}

TEST_F(SchematicArticlesTest, AttribsOfInformationAndProductRanges)
{
    // Removing const is allowed here because the row is an ordinary, non-const element of the
    // deque; row merely returns it through a pointer to const.
    TProductData &r = const_cast<TProductData &>(*row("1001"));
    r.AddInfo.SetText(1, "A & B");
    r.AddInfo.SetText(2, "hidden on the clipboard");
    r.InFilterList[3] = true;
    state.InfoColumnFlag[1] = true; // column 2 says NotShowOnClipboard
    state.InfoColumnDescription[1] = "Info <1>";
    state.FilterHints[3] = "Range \"3\"";
    state.FilterCaptions[3] = "R3";
    // The second row has no information text and is in no product range. It still gets the
    // information attrib with an empty value, but no range attrib.
    const TProductData *b = row("1002");
    EXPECT_EQ(file(&r, {&r, b}),
              wrap("<item quantity=\"1\" part-no=\"1001\" type=\"T-1001\" symbol=\"SYM1001\" >\r\n"
                   "<attrib name=\"Info &lt;1&gt;\" value=\"A &amp; B\"/>\r\n"
                   "<attrib name=\"Range &quot;3&quot;\" value=\"R3\"/>\r\n"
                   "</item>\r\n"
                   "<item quantity=\"1\" part-no=\"1002\" type=\"T-1002\" symbol=\"SYM1002\" >\r\n"
                   "<attrib name=\"Info &lt;1&gt;\" value=\"\"/>\r\n"
                   "</item>\r\n"));
}

TEST_F(SchematicArticlesTest, CustomerKeysOfBothForms)
{
    // The fields are the key, the part number and the two identifiers. Part number 1001 appears
    // twice on purpose, so the choice between its keys becomes visible.
    QList<TAddSearchKey> keys(3);
    keys[0].Fields = {"K1", "1001", "I1a", "I2a"};
    keys[1].Fields = {"K&2", "1001", "I1b", "I2b"};
    keys[2].Fields = {"K3", "1002", "", ""};
    const TSearchKeyTable table(keys);
    state.SearchKeys = &table;
    state.SearchKeyPanelVisible = true;
    // Counts from zero, so 2 selects the third entry with key K3, which belongs to part number
    // 1002.
    state.CustNoIndex = 2;
    state.EditNo = "1";
    state.ShownPartNo = "1002";
    state.ShownTypeCode = "T";
    const TProductData *a = row("1001");
    const TProductData *b = row("1002");
    // The shown article takes the chosen key.
    EXPECT_TRUE(file(b, {b}).contains("symbol=\"SYM1002\"  cust-part-no=\"K3\">"));
    // The selected articles take the last key of their part number, and a blank after it.
    const QByteArray several = file(a, {a, b});
    EXPECT_TRUE(
        several.contains("symbol=\"SYM1001\"  id1=\"I1b\" id2=\"I2b\" cust-part-no=\"K&amp;2\" >"));
    EXPECT_TRUE(several.contains("symbol=\"SYM1002\"  id1=\"\" id2=\"\" cust-part-no=\"K3\" >"));
    // Without the key panel no key applies.
    state.SearchKeyPanelVisible = false;
    EXPECT_FALSE(file(a, {a, b}).contains("cust-part-no"));
}

TEST_F(SchematicArticlesTest, SymbolFailureStopsTheExport)
{
    // The exception has to reach the caller. If it were swallowed, a list could be written with an
    // article that has no symbol.
    symbols = [](const QString &) -> QString { throw Exception("service down"); };
    const TProductData *a = row("1001");
    EXPECT_THROW(SchematicArticles::ArticlesDocument(a, {a}, state, symbols), Exception);
}

} // namespace
