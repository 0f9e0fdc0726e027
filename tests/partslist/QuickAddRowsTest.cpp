// QuickAdd's look-ups and rows against a small result list: the resolution order, order ids
// over a fake service, the rows and records, accessories, customer part numbers, and runs
// that are cancelled or fed garbage.
#include "core/Deployment.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "core/SearchRows.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/QuickAddCatalogue.h"
#include "platform/HashedStringList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using namespace QuickAdd;

const std::string kOrderPath = "/products/config/orderid/v2/XML4OID";

// Builds the service's reply: a JSON object whose ITEMSXML member is an XML document as text. The
// arguments go into the XML unescaped, so they must not contain '<' or '&'.
std::string orderAnswer(const QString &matNo, const QString &code1, const QString &hub = {})
{
    QString xml = "<Items><Item_Varko><MatNo>" + matNo +
                  "</MatNo><SAP_Configuration><OrderCode_01>" + code1 +
                  "</OrderCode_01><OrderCode_02/></SAP_Configuration>";
    // Without a hub the whole External_Configuration element is left out, rather than sent with an
    // empty value.
    if (!hub.isEmpty())
        xml += "<External_Configuration><ConfigAttributes><ConfigAttribute><Name>HUB</Name>"
               "<Values><Value><ID>" +
               hub +
               "</ID></Value></Values></ConfigAttribute></ConfigAttributes>"
               "</External_Configuration>";
    xml += "</Item_Varko></Items>";
    return QJsonDocument(QJsonObject{{"STATUS", "TRUE"}, {"ITEMSXML", xml}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// The kind lands in ButtonCode and the range in RangeCode. Tests check the description as "Text of
// " plus the part number, so changing that text breaks them.
TProductData article(const QString &partNo, const QString &type, const QString &kind = {},
                     const QString &range = {})
{
    TProductData d;
    d.PartNo = partNo;
    d.TypeCode = type;
    d.ButtonCode = kind;
    d.RangeCode = range;
    d.Description = "Text of " + partNo;
    d.PackingUnit = "1";
    return d;
}

// Holds a result list of nine articles with the tables, options and fake services the look-up
// needs. Options are passed with each call, so a test may change them between two lines, while the
// look-up itself is built once and keeps its state for the rest of the test.
class QuickAddRows : public ::testing::Test
{
protected:
    QuickAddRows()
    {
        TProductData valve = article("123456", "ABC-12");
        // The numbers are positions in the accessory link table, counted from 0 after its header
        // line. Position 0 is the RECOMMENDED group and position 1 is group 109.
        valve.AccLinkIds = "0,1";
        valve.AddInfo.SetText(1, "info 1");
        valve.AddInfo.SetText(3, "info 3");
        add(std::move(valve));
        add(article("8012345", "DSBC-32-100-PPVA-N3", "F"));
        // The blanks are the place of the length. "EAS-40-250-12P-ZL" matches this template, and
        // 250 becomes the stroke.
        add(article("1002321", "EAS-40-    -12P-ZL", "X"));
        add(article("4711", "OLD-1", "O"));
        add(article("5001", "ACC-1", "", "B"));
        add(article("5002", "ACC-2"));
        add(article("5003", "ACC-3"));
        TProductData extra = article("-A1", "EXTRA-1", "A");
        // For this additional product the entries are part numbers with an optional quantity after
        // '|': 5001 twice, 5002 once. 9999 is deliberately absent from the result list and must
        // yield no row.
        extra.Bnn = extra.AccLinkIds = "5001|2,5002,9999";
        extra.TreeNodeIds[1] = 9000;
        add(std::move(extra));
        TProductData broken = article("777", "BROKEN-1");
        // The "x" is unreadable and stands between two valid positions, so a test can tell whether
        // reading stops there or skips on.
        broken.AccLinkIds = "1,x,0";
        add(std::move(broken));

        idStarts = THashedStringList(QStringList{"R8", "0L"});
        twoLine = THashedStringList(QStringList{"8012345"});
        // The first entry is the header and does not count as a position. 9998 is not in the
        // result list, so the recommended group yields just 5001.
        links = THashedStringList(QStringList{"linkGroupId,articleIdAccListSorted",
                                              "RECOMMENDED,5001,9998", "109,5002,5003"});
        groupIds = THashedStringList(QStringList{"linkGroupIdPR", "RECOMMENDED", "109"});
        QStringList texts(53);
        // Entries 1 and 27 are the texts that appear in the remarks for the groups RECOMMENDED and
        // 109; the rest stay empty.
        texts[1] = "Recommended";
        texts[27] = "Tubing";
        groupTexts = THashedStringList(texts);

        // The material number comes with leading zeros, as the service pads it. The rows must show
        // 8012345, so the zeros have to go before the article is searched.
        materialInfo.know("R8-1234", "+L", {"0008012345", "", "R8-1234", "+L"});

        options.Layout.TabSeparator = false;
        options.AccessoriesWord = "Accessories";
        options.DeliveryDate = "Delivery?";
        // Only info column 1 is marked as loaded. The article "123456" has a text in column 3 as
        // well, which must therefore stay out of its row.
        options.InfoLoaded[1] = true;
        // The colours set here differ from each other and from the white and grey of ordinary and
        // unresolved rows, so a colour check shows which rule decided the row.
        options.CustNoLegendColor = 0x00ABCDEF;
        options.Colors.Outdated = 0x00F3EBFF;
        options.Colors.GroupFont[1] = 0x00112233;

        // Keeps the test of the silent server short. It must be set before the first request is
        // sent.
        Deployment::setOverride("HttpTotalTimeoutSeconds", "2");
    }
    // The overrides are not part of the fixture object, so they would outlast it and change the
    // time-out of later tests.
    ~QuickAddRows() override { Deployment::clearOverrides(); }

    void add(TProductData d) { store.AddRoot(std::move(d)); }

    TResultListQuickAddLookup &lookup()
    {
        // The look-up is made on first use and the same object is returned from then on. It
        // receives pointers to the fixture's tables and services, so these must outlive it.
        if (!m_lookup) {
            TResultListQuickAddLookup::Tables t;
            t.IdCodeStarts = &idStarts;
            t.TwoLineIdCodes = &twoLine;
            t.AccessoryLinks = &links;
            t.AccessoryGroupIds = &groupIds;
            t.AccessoryTexts = &groupTexts;
            TResultListQuickAddLookup::Services s;
            s.MaterialInfo = &materialInfo;
            s.OrderIdUrl = orderIds.url(kOrderPath);
            s.ApiKey = "key";
            // The failure flag is shared: the look-up sets it when a call fails and checks it
            // before sending the next order id. A test can read it directly.
            s.WebServicesFailed = &webServicesFailed;
            m_lookup.emplace(store, searchRows, t, s);
        }
        return *m_lookup;
    }

    // The rows of one pasted line.
    std::vector<TPartsListRow> rowsOf(const QString &line, int listCount = 0)
    {
        // The line passes through three stages: ReadLine splits it into columns, Resolve finds the
        // article, and RowsOf builds the rows. listCount is the number of rows already in the
        // list, so numbering starts at listCount + 1.
        return RowsOf(Resolve(ReadLine(line, options.Layout), options, lookup()), options, lookup(),
                      listCount);
    }

    TProductRowStore store;
    TSearchRows searchRows;
    THashedStringList idStarts, twoLine, links, groupIds, groupTexts;
    fakes::FakeMaterialInfoClient materialInfo;
    fakes::FakeHttpServer orderIds;
    bool webServicesFailed = false;
    TQuickAddOptions options;

private:
    // Declared last so that it is destroyed first, before the store, tables and fakes it points
    // to.
    std::optional<TResultListQuickAddLookup> m_lookup;
};

TEST_F(QuickAddRows, PastedPartNumbersBecomeRowsThatSurviveTheListStream)
{
    // Gives four lines, the third of them empty. The second has leading zeros and the fourth a
    // part number that is not in the result list.
    const QStringList lines = MemoLines("2;123456\r\n1;000123456\r\n\r\n3;999999\r\n");
    ApplyMemoChange(options.Layout, lines);
    TPartsListModel list(1);
    TPartsListRow kept;
    kept.Caption = "9";
    kept.SubItems[SubItem::PartNo] = "already here";
    // The row already in the list shifts the new ones: the first added row has index 1 and row
    // number 2.
    list.AppendRow(kept);

    TQuickAddRun run(lines, options, lookup());
    EXPECT_EQ(run.LineCount(), 4);
    QStringList counters;
    TRunHooks hooks;
    // The other hooks are left unset, so the run has to work without them.
    hooks.ShowCounter = [&](const QString &c) { counters << c; };
    run.Run(list, hooks);
    // An empty line counts in the total and in the position but shows no counter, hence the jump
    // from 2/4 to 4/4.
    EXPECT_EQ(counters, QStringList({"1/4", "2/4", "4/4"})) << "the empty line is skipped";

    ASSERT_EQ(list.Count(), 4);
    const TPartsListRow &first = list.Row(1);
    EXPECT_EQ(first.Caption, "2");
    EXPECT_EQ(first.SubItems[SubItem::PartNo], "123456");
    EXPECT_EQ(first.SubItems[SubItem::Type], "ABC-12");
    EXPECT_EQ(first.SubItems[SubItem::Designation], "Text of 123456");
    EXPECT_EQ(first.SubItems[SubItem::ID1], "ABC-12") << "an empty ID1 shows the type code";
    EXPECT_EQ(first.SubItems[SubItem::DelTime], "Delivery?");
    EXPECT_EQ(first.SubItems[SubItem::AddInfo(1)], "info 1");
    EXPECT_EQ(first.SubItems[SubItem::AddInfo(3)], "") << "column 3 is not loaded";
    EXPECT_EQ(first.SubItems[SubItem::PU], "1");
    EXPECT_EQ(first.SubItems[SubItem::RowNo], "2");
    EXPECT_EQ(first.Links, (TOnlineLinks{"", 0, 0x00FFFFFF}));
    EXPECT_EQ(list.Row(2).SubItems[SubItem::PartNo], "123456") << "leading zeros trimmed";

    const TPartsListRow &unknown = list.Row(3);
    EXPECT_EQ(unknown.Caption, "3");
    EXPECT_EQ(unknown.SubItems[SubItem::PartNo], "999999");
    EXPECT_EQ(unknown.SubItems[SubItem::RowNo], "4");
    // An unresolved part number is kept as a row with its quantity. It differs from a found one by
    // the 1 in the second link field and by the grey colour, and both must survive the stream
    // below.
    EXPECT_EQ(unknown.Links, (TOnlineLinks{"", 1, 0x00C0C0C0})) << "grey";

    ListStream::Widths widths{};
    // The rows are written to the list format and read back, which catches values that look right
    // in memory but are lost on saving.
    const ListStream::Content back = ListStream::Decode(ListStream::Encode(list.Rows(), widths));
    ASSERT_EQ(back.Rows.size(), 4u);
    EXPECT_EQ(back.Rows[3].Links, unknown.Links);
    EXPECT_EQ(back.Rows[1].SubItems[SubItem::PartNo], "123456");
}

TEST_F(QuickAddRows, TypeColumnResolvesInOrder)
{
    struct Case
    {
        const char *why;
        const char *line;
        const char *partNo;
        const char *id1Column;
        const char *id2Column;
        const char *stroke;
    };
    // The double ';' leaves the part number empty, so the type column decides. ID1 keeps the typed
    // text for an exact type code apart from case, but "ABC 12" matches only without separators
    // and shows the article's own code. In "1;5001;ABC-12" the part number picks the article,
    // while ID1 still shows the typed text.
    const Case cases[] = {
        {"a type code (ID1 kept as typed)", "1;;abc-12", "123456", "abc-12", "", ""},
        {"a type code without separators", "1;;ABC 12", "123456", "ABC-12", "", ""},
        {"an X-length template", "1;;EAS-40-250-12P-ZL", "1002321", "EAS-40-250-12P-ZL", "", "250"},
        {"ident codes through the material information", "1;;R8-1234|+L", "8012345", "R8-1234",
         "+L", ""},
        {"the part number wins over the type column", "1;5001;ABC-12", "5001", "ABC-12", "", ""},
        {"a part number in the type column", "1;;123456", "123456", "ABC-12", "", ""},
    };
    for (const Case &c : cases) {
        const auto rows = rowsOf(QString::fromLatin1(c.line));
        ASSERT_EQ(rows.size(), 1u) << c.why;
        const auto &s = rows[0].SubItems;
        EXPECT_EQ(s[SubItem::PartNo], QString::fromLatin1(c.partNo)) << c.why;
        EXPECT_EQ(s[SubItem::ID1], QString::fromLatin1(c.id1Column)) << c.why;
        EXPECT_EQ(s[SubItem::ID2], QString::fromLatin1(c.id2Column)) << c.why;
        EXPECT_EQ(s[SubItem::Stroke], QString::fromLatin1(c.stroke)) << c.why;
        // Grey marks an unresolved row, so this proves that an article was found and the typed
        // text was not merely copied.
        EXPECT_NE(rows[0].Links.RowColor, 0x00C0C0C0u) << c.why;
    }
    // This has to stand before the next look-ups, which send further requests. Of the six lines,
    // just "R8-1234|+L" may reach the service.
    EXPECT_EQ(materialInfo.requests.size(), 1) << "asked only for the ident codes";

    // Ident codes the service does not know ("ERROR"): a grey row with the codes.
    const auto grey = rowsOf("4;;R8-9|Z");
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_EQ(grey[0].Caption, "4");
    EXPECT_EQ(grey[0].SubItems[SubItem::Type], "R8-9");
    EXPECT_EQ(grey[0].SubItems[SubItem::ID1], "R8-9");
    EXPECT_EQ(grey[0].SubItems[SubItem::ID2], "Z");
    EXPECT_EQ(grey[0].Links.RowColor, 0x00C0C0C0u);

    // The offline choice reaches the material information.
    options.Offline = true;
    // The returned rows do not matter here; the call is made for the request that the fake
    // records.
    rowsOf("1;;R8-1234|+L");
    EXPECT_TRUE(materialInfo.offline.last());
}

TEST_F(QuickAddRows, OrderIdsThroughTheService)
{
    // Each expectation looks for its own order id in the request body, so the four answers cannot
    // be mixed up.
    orderIds.expect("POST", kOrderPath)
        .bodyMatches("C1000001", [](const std::string &b) { return b.find("C1000001") != b.npos; })
        .reply(200, orderAnswer("123456", ""));
    orderIds.expect("POST", kOrderPath)
        .bodyMatches("C1000002", [](const std::string &b) { return b.find("C1000002") != b.npos; })
        .reply(200, orderAnswer("8012345", "DSBC-32-100-PPVA-N3"));
    orderIds.expect("POST", kOrderPath)
        .bodyMatches("C1000003", [](const std::string &b) { return b.find("C1000003") != b.npos; })
        .reply(200, orderAnswer("1002321", "", "150"));
    orderIds.expect("POST", kOrderPath)
        .bodyMatches("C1000004", [](const std::string &b) { return b.find("C1000004") != b.npos; })
        .reply(200, orderAnswer("123456", "", "150"));

    // The answer has a material number but no order code, so the order id itself fills ID1. In the
    // next case OrderCode_01 is filled and takes that place.
    const auto matNoOnly = rowsOf("2;;C1000001");
    ASSERT_EQ(matNoOnly.size(), 1u);
    EXPECT_EQ(matNoOnly[0].SubItems[SubItem::PartNo], "123456");
    EXPECT_EQ(matNoOnly[0].SubItems[SubItem::ID1], "C1000001") << "ID1 is the order id";
    EXPECT_EQ(matNoOnly[0].SubItems[SubItem::Remarks], "C1000001");

    const auto coded = rowsOf("1;;C1000002");
    EXPECT_EQ(coded[0].SubItems[SubItem::PartNo], "8012345");
    EXPECT_EQ(coded[0].SubItems[SubItem::ID1], "DSBC-32-100-PPVA-N3");

    // The answer has no order code but a hub of 150. The article is of kind "X", so the hub fills
    // the blanks of its type code and becomes the stroke.
    const auto hub = rowsOf("1;;C1000003");
    EXPECT_EQ(hub[0].SubItems[SubItem::ID1], "EAS-40-150-12P-ZL") << "the hub as length";
    EXPECT_EQ(hub[0].SubItems[SubItem::Stroke], "150");

    // The hub needs a type code with room for a length, which 123456 lacks. The row turns grey and
    // ID1 is left empty, but the part number from the answer is kept.
    const auto notVariable = rowsOf("5;;C1000004");
    EXPECT_EQ(notVariable[0].Links.RowColor, 0x00C0C0C0u) << "a hub on an article of another kind";
    EXPECT_EQ(notVariable[0].SubItems[SubItem::PartNo], "123456");
    EXPECT_EQ(notVariable[0].SubItems[SubItem::ID1], "");
    EXPECT_TRUE(orderIds.allExpectationsMet());
    // An answer that leads to a grey row is still an answer and must not switch the service off
    // for later lines.
    EXPECT_FALSE(webServicesFailed);
}

TEST_F(QuickAddRows, AFailingOrderIdCallMarksTheServicesFailed)
{
    orderIds.expect("POST", kOrderPath).reply(500, "down");
    const auto failed = rowsOf("3;;C1000001");
    ASSERT_EQ(failed.size(), 1u);
    // The whole row is compared, so the order id must not appear in any column. The row number is
    // 1 because the list count passed is 0.
    TPartsListRow onlyQuantity;
    onlyQuantity.Caption = "3";
    onlyQuantity.SubItems[SubItem::RowNo] = "1";
    onlyQuantity.Links = {"", 1, 0x00C0C0C0};
    EXPECT_EQ(failed[0], onlyQuantity) << "a grey row that is empty but for its quantity";
    EXPECT_TRUE(webServicesFailed);

    // The flag from the failed call is now set, so this id is not sent; the server has still
    // received one request. Unlike the failed line, the row shows the id in ID1.
    const auto later = rowsOf("1;;C1000002");
    EXPECT_EQ(later[0].SubItems[SubItem::ID1], "C1000002") << "not sent, unresolved";
    EXPECT_EQ(orderIds.received().size(), 1u);

    // A server that never answers ends the call at the time-out, with the same outcome.
    webServicesFailed = false;
    fakes::FakeHttpServer silent;
    silent.expect("POST", kOrderPath).neverReply();
    TResultListQuickAddLookup::Services s;
    s.OrderIdUrl = silent.url(kOrderPath);
    // This look-up gets no tables and no shared failure flag, so it must cope without both. Its
    // state is therefore asked through its own method below.
    TResultListQuickAddLookup slow(store, searchRows, {}, s);
    const auto timedOut =
        RowsOf(Resolve(ReadLine("1;;C1000001", options.Layout), options, slow), options, slow, 0);
    EXPECT_EQ(timedOut[0].Links.RowColor, 0x00C0C0C0u);
    EXPECT_TRUE(slow.WebServicesFailed());
}

TEST_F(QuickAddRows, AccessoriesByGroup)
{
    struct Case
    {
        bool recommended, all;
        QStringList partNos;
    };
    // The two options select separate groups: AddAll alone leaves out the recommended 5001 and
    // adds group 109. The article itself comes first in each case.
    const Case cases[] = {
        {false, false, {"123456"}},
        {true, false, {"123456", "5001"}},
        {false, true, {"123456", "5002", "5003"}},
        {true, true, {"123456", "5001", "5002", "5003"}},
    };
    for (const Case &c : cases) {
        options.AddRecommended = c.recommended;
        options.AddAll = c.all;
        // With ten rows in the list, the article gets row number 11 and its first accessory 12.
        const auto rows = rowsOf("2;123456;", 10);
        QStringList partNos;
        for (const TPartsListRow &r : rows)
            partNos << r.SubItems[SubItem::PartNo];
        EXPECT_EQ(partNos, c.partNos) << c.recommended << c.all;
        // Without accessories there is no second row to look at.
        if (rows.size() < 2)
            continue;
        const TPartsListRow &acc = rows[1];
        EXPECT_EQ(acc.Caption, "2") << "the line's quantity";
        EXPECT_EQ(acc.SubItems[SubItem::ID1], acc.SubItems[SubItem::Type]) << "its own type code";
        EXPECT_EQ(acc.SubItems[SubItem::RowNo], "12");
        // The remark is the type code of the main article followed by the group's text. The
        // recommended group comes first when it is chosen, so the first accessory then carries its
        // text.
        EXPECT_EQ(acc.SubItems[SubItem::Remarks],
                  c.recommended ? "ABC-12 [Recommended]" : "ABC-12 [Tubing]");
    }

    // An additional product lists its accessories with their quantities.
    const auto extra = rowsOf("5;;EXTRA-1");
    ASSERT_EQ(extra.size(), 3u) << "9999 is not in the result list";
    EXPECT_EQ(extra[0].Links, (TOnlineLinks{"", 1, 0x00112233})) << "its group's colour";
    // The quantity 5 of the line is not passed on: 5001 takes the 2 after its '|', and 5002, which
    // has none, gets 1.
    EXPECT_EQ(extra[1].Caption, "2");
    EXPECT_EQ(extra[1].Links.RowColor, 0x00FCF8F2u) << "range code B";
    EXPECT_EQ(extra[2].Caption, "1");
    EXPECT_EQ(extra[2].SubItems[SubItem::Remarks], "EXTRA-1 [Accessories]");

    // Link data that cannot be read ends this line's accessories after the groups read.
    const auto broken = rowsOf("1;777;");
    // The link data is "1,x,0". Position 1 gives 5002 and 5003, then "x" ends the reading.
    // AddRecommended is still set from the last case, so the missing 5001 shows that the 0 after
    // it was not reached.
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_EQ(broken[1].SubItems[SubItem::PartNo], "5002");
    EXPECT_EQ(broken[2].SubItems[SubItem::PartNo], "5003");
}

TEST_F(QuickAddRows, CustomerPartNumbersAndKinds)
{
    // The keys are filled to different degrees: K-17 names part number and ident codes, K-OLD a
    // part number alone, and K-V a type code alone.
    QList<TAddSearchKey> keys(3);
    keys[0].Fields[SearchKeyField::CustomerPartNo] = "K-17";
    keys[0].Fields[SearchKeyField::PartNo] = "8012345";
    keys[0].Fields[SearchKeyField::ID1] = "DSBC-32-100-PPVA-N3";
    keys[0].Fields[SearchKeyField::ID2] = "+L";
    keys[1].Fields[SearchKeyField::CustomerPartNo] = "K-OLD";
    keys[1].Fields[SearchKeyField::PartNo] = "4711";
    keys[2].Fields[SearchKeyField::CustomerPartNo] = "K-V";
    keys[2].Fields[SearchKeyField::ID1] = "ABC-12";
    const TSearchKeyTable table(keys);
    // The options hold a pointer to this local table, so it must live as long as look-ups are made
    // with them.
    options.SearchKeys = &table;
    options.SearchKeyPanelVisible = true;
    options.Layout.Layout = TQuickAddLayout::Kind::CustomerPartNo;
    // Makes the quantity the first token, so "4;K-17" is four pieces of customer part number K-17.
    options.Layout.QC_No = true;

    const auto keyed = rowsOf("4;K-17");
    ASSERT_EQ(keyed.size(), 1u);
    EXPECT_EQ(keyed[0].Caption, "4");
    EXPECT_EQ(keyed[0].SubItems[SubItem::PartNo], "8012345");
    EXPECT_EQ(keyed[0].SubItems[SubItem::ID1], "DSBC-32-100-PPVA-N3");
    EXPECT_EQ(keyed[0].SubItems[SubItem::ID2], "+L") << "a two-line ident code";
    EXPECT_EQ(keyed[0].SubItems[SubItem::CustPartNo], "K-17");
    EXPECT_EQ(keyed[0].Links, (TOnlineLinks{"", 0, 0x00ABCDEF})) << "the legend's colour";

    const auto outdated = rowsOf("1;K-OLD");
    EXPECT_EQ(outdated[0].SubItems[SubItem::CustPartNo], "K-OLD");
    // The colour of an outdated article takes precedence over that of the customer part number,
    // though the number is still shown.
    EXPECT_EQ(outdated[0].Links, (TOnlineLinks{"", 1, 0x00F3EBFF})) << "kind O keeps its colour";

    EXPECT_EQ(rowsOf("1;K-NONE")[0].Links.RowColor, 0x00C0C0C0u) << "no key: grey";

    // In the other layouts a key of the article's type code gives the customer part number.
    options.Layout = TQuickAddLayout();
    options.Layout.TabSeparator = false;
    const auto byType = rowsOf("1;123456;");
    EXPECT_EQ(byType[0].SubItems[SubItem::CustPartNo], "K-V");
    EXPECT_EQ(byType[0].Links.RowColor, 0x00ABCDEFu);
    // While the panel is hidden the keys have no effect on this line: the customer part number is
    // empty and the row is white again.
    options.SearchKeyPanelVisible = false;
    const auto hidden = rowsOf("1;123456;");
    EXPECT_EQ(hidden[0].SubItems[SubItem::CustPartNo], "");
    EXPECT_EQ(hidden[0].Links.RowColor, 0x00FFFFFFu);

    // A key row of kind "T" shows the customer part number while ShowFastType is set.
    const TProductData keyRow = article("8012345", "DSBC-32-100-PPVA-N3 | +L", "T");
    // The resolved article is set by hand, skipping Resolve. It points to a local row outside the
    // result list, which must stay alive while RowsOf runs.
    TResolved resolved;
    resolved.Article = &keyRow;
    EXPECT_EQ(RowsOf(resolved, options, lookup(), 0)[0].SubItems[SubItem::PartNo], "8012345");
    options.ShowFastType = true;
    EXPECT_EQ(RowsOf(resolved, options, lookup(), 0)[0].SubItems[SubItem::PartNo], "K-17");
}

TEST_F(QuickAddRows, CancelAndGarbageKeepTheRowsOfTheList)
{
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator random(3);
    QStringList lines;
    for (int i = 0; i < 50000; ++i) {
        QString line;
        // Lines have 0 to 39 characters with codes from 1 to 0xFFFE, so TABs, control characters
        // and unpaired surrogates can occur, but no null character.
        for (int k = random.bounded(40); k > 0; --k)
            line += QChar(static_cast<char16_t>(random.bounded(1, 0xFFFF)));
        lines << line;
    }
    options.Layout.TabSeparator = true;
    TPartsListModel list(1);
    for (int i = 0; i < 3; ++i) {
        TPartsListRow r;
        r.Caption = QString::number(i);
        list.AppendRow(r);
    }
    // A copy is needed, since the list grows during the run and the old rows are compared with it
    // afterwards.
    const std::vector<TPartsListRow> before = list.Rows();

    TQuickAddRun run(lines, options, lookup());
    int steps = 0;
    int events = 0;
    TRunHooks hooks;
    hooks.ProcessEvents = [&] { ++events; };
    hooks.ShowCounter = [&](const QString &) { ++steps; };
    // Becomes true once the 20000th counter is shown and stays true if no further line is counted.
    // A run that went on would raise steps past 20000 and fail the check below.
    hooks.Cancelled = [&] { return steps == 20000; };
    run.Run(list, hooks);
    EXPECT_EQ(steps, 20000) << "the run ends at the next line after Cancel";
    // The empty lines among the garbage show no counter, so equal numbers mean they process no
    // events either.
    EXPECT_EQ(events, steps) << "events are processed once per line";
    // Guards the indexing in the loop that follows: if rows had been lost, reading them would go
    // past the end of the list.
    ASSERT_GE(list.Count(), 3);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(list.Row(static_cast<int>(i)), before[i]);
    EXPECT_GT(list.Count(), 3) << "rows added before the cancel stay";
}

} // namespace
