/*
 * Turns the lines pasted into QuickAdd into parts-list rows, one line per step. A run passes over
 * empty lines, reads the next one, has Resolve look for its article and gives the result to
 * RowsOf, which builds the article's row and its accessories, or one grey row when no article was
 * found. Resolve rewrites the codes in its own copy of the line, and the rows are made from those.
 * The service-failed mark behind the look-up interface outlasts a line, so order-id calls stop
 * after a failure.
 */
#include "partslist/QuickAddRows.h"

#include "core/IdCodeSearch.h"
#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/SearchText.h"
#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"
#include "platform/CallAbort.h"
#include "services/OrderId.h"

namespace QuickAdd {

namespace {

const QString kRecommended = QStringLiteral("RECOMMENDED");

std::optional<TSearchKey> keyOfCustomerPartNo(const TQuickAddOptions &o, const QString &custPartNo)
{
    if (!o.SearchKeys)
        return std::nullopt;
    for (const TSearchKey key : *o.SearchKeys) {
        if (key.Field(SearchKeyField::CustomerPartNo) == custPartNo)
            return key;
    }
    return std::nullopt;
}

// The customer part number shown for a key row of kind "T" while ShowFastType is set.
QString fastTypePartNo(const TQuickAddOptions &o, const TProductData &r)
{
    // A type code matches a key's ID1 alone or both codes joined: ID1 "AB" with ID2 "7" fits "AB"
    // and "AB | 7". The first fitting key in table order wins; otherwise the article's own part
    // number is used.
    if (o.SearchKeys) {
        for (const TSearchKey key : *o.SearchKeys) {
            const QString id1 = key.Text(SearchKeyField::ID1);
            if (id1 == r.TypeCode ||
                id1 + QStringLiteral(" | ") + key.Text(SearchKeyField::ID2) == r.TypeCode)
                return key.Text(SearchKeyField::CustomerPartNo);
        }
    }
    return r.PartNo;
}

// The order id of the line resolved through the service.
void resolveOrderId(TResolved &out, IQuickAddLookup &lookup)
{
    // Copied first because ID1 is overwritten below; the remark carries the id into the article's
    // row.
    const QString orderId = out.Line.ID1;
    out.Remark = orderId;
    TOrderItems items;
    try {
        items = lookup.GetOrderItems(orderId);
    } catch (const ECallAbandoned &) {
        // Given up by the user, who wants out of the run: the service did not fail.
        throw;
    } catch (...) {
        // The empty result makes the part-number test below return without an article, and the
        // mark keeps resolveId1 from calling the service for later lines.
        items = TOrderItems();
        lookup.SetWebServicesFailed();
    }
    TLine &line = out.Line;
    line.PartNo = items.MatNo;
    line.ID1 = items.OrderCode1;
    line.ID2 = items.OrderCode2;
    if (line.PartNo.isEmpty())
        return;
    // An order code from the service stays in ID1. Without one, an empty HubId puts the order id
    // back into ID1, while a filled HubId needs an article of kind "X", whose type code then
    // receives the HubId as its length.
    if (!line.ID1.isEmpty()) {
        out.Article = lookup.FindProductNode(line.PartNo);
    } else if (items.HubId.isEmpty()) {
        out.Article = lookup.FindProductNode(line.PartNo);
        line.ID1 = orderId;
    } else if (const TProductData *r = lookup.FindProductByPartNo(line.PartNo);
               r && r->ButtonCode == u"X") {
        out.Article = lookup.FindProductNode(line.PartNo);
        line.ID1 = SearchText::InsertXLength(r->TypeCode, items.HubId);
    }
}

void resolveId1(TResolved &out, const TQuickAddOptions &options, IQuickAddLookup &lookup)
{
    TLine &line = out.Line;
    if (line.ID1.isEmpty())
        return;
    if ((out.Article = lookup.FindProductNode(line.ID1)))
        return;
    // The first pass compares without separators, the second tries the X-length template. Each
    // works on a fresh copy because the look-up may rewrite the text, so ID1 changes only on a
    // hit.
    for (bool normalised : {true, false}) {
        QString typeCode = line.ID1;
        if ((out.Article = lookup.FindNodeByTypeCode(typeCode, normalised))) {
            line.ID1 = typeCode;
            return;
        }
    }
    // An error answer, an empty part number or one that is not in the result list falls through to
    // the order-id attempt below.
    if (lookup.IsIdCodeStart(line.ID1.left(2))) {
        const QString answer = lookup.RequestMaterialInfo(line.ID1, line.ID2, options.Offline);
        if (!answer.contains(QStringLiteral("ERROR"))) {
            const QString partNo = SearchText::TrimLeadingZeros(
                IdCodeSearch::AnswerValue(answer, QStringLiteral("Optimal")));
            if (!partNo.isEmpty() && (out.Article = lookup.FindProductNode(partNo)))
                return;
        }
    }
    if (IsOrderId(line.ID1) && !lookup.WebServicesFailed())
        resolveOrderId(out, lookup);
}

// Collects the rows of a single line. It keeps references to the options and the look-up, so both
// must outlive it.
class RowWriter
{
public:
    RowWriter(const TQuickAddOptions &options, IQuickAddLookup &lookup, int listCount)
        : m_o(options), m_lookup(lookup), m_count(listCount)
    {
    }

    std::vector<TPartsListRow> Rows;

    // The row of an article: the line's quantity and codes, the remark argument (else the
    // line's remark). The customer part number known for the line may be replaced by that of
    // a search key of the article's type code.
    void addArticle(const TProductData &r, const QString &quantity, const QString &id1,
                    const QString &id2, const QString &remark, QString &customerPartNo)
    {
        TPartsListRow row;
        row.Caption = quantity;
        auto &s = row.SubItems;
        const bool variable = r.ButtonCode == u"X";
        s[SubItem::PartNo] =
            r.ButtonCode == u"T" && m_o.ShowFastType ? fastTypePartNo(m_o, r) : r.PartNo;
        s[SubItem::Type] = r.TypeCode;
        s[SubItem::Designation] = r.Description;
        // An "X" article keeps the line's ID1 even when empty, since its stroke is read from it.
        // For other articles an empty or whole-number ID1 gives way to the type code: "12345",
        // which resolveId1 may have found as a part number, is no ident code.
        if (variable)
            s[SubItem::ID1] = id1;
        else
            s[SubItem::ID1] = id1.isEmpty() || IsInteger(id1) ? r.TypeCode : id1;
        if (!variable && m_lookup.HasTwoLineIdCode(r.PartNo))
            s[SubItem::ID2] = id2;
        if (variable)
            s[SubItem::Stroke] = SearchText::GetStrokeFromTypeCode(id1);
        s[SubItem::Remarks] = remark;
        s[SubItem::DelTime] = m_o.DeliveryDate;
        // The number is replaced through the reference, so the key's number also decides the row
        // colour below. With the panel hidden, the line's own number still affects the colour but
        // is not shown.
        if (m_o.SearchKeyPanelVisible) {
            if (m_o.SearchKeys) {
                for (const TSearchKey key : *m_o.SearchKeys) {
                    if (key.Text(SearchKeyField::ID1) == r.TypeCode) {
                        customerPartNo = key.Text(SearchKeyField::CustomerPartNo);
                        break;
                    }
                }
            }
            s[SubItem::CustPartNo] = customerPartNo;
        }
        s[SubItem::PU] = r.PackingUnit;
        for (int k = 1; k <= 9; ++k) {
            const auto slot = static_cast<size_t>(k);
            s[static_cast<size_t>(SubItem::AddInfo(k))] =
                m_o.InfoLoaded[slot] ? r.AddInfo[slot] : QString();
        }
        const bool outside = r.ButtonCode == u"A" || r.ButtonCode == u"O";
        row.Links.NonCatalogue = outside ? 1 : 0;
        // A known customer part number takes precedence over the catalogue colour, also for kind
        // "A"; kind "O" is excepted.
        row.Links.RowColor = !customerPartNo.isEmpty() && r.ButtonCode != u"O"
                                 ? m_o.CustNoLegendColor
                                 : RowColorFor(r, TRowWriter::Catalogue, m_o.Colors);
        append(std::move(row));
    }

    void addUnresolved(const TLine &line)
    {
        TPartsListRow row;
        row.Caption = line.Quantity;
        row.SubItems[SubItem::PartNo] = line.PartNo;
        row.SubItems[SubItem::Type] = line.ID1;
        row.SubItems[SubItem::ID1] = line.ID1;
        row.SubItems[SubItem::ID2] = line.ID2;
        row.Links = {QString(), 1, 0x00C0C0C0};
        append(std::move(row));
    }

    // The accessories of the article that follow its row.
    void addAccessories(const TProductData &article, const QString &quantity)
    {
        if (!m_o.AddRecommended && !m_o.AddAll)
            return;
        // Accessory rows are other articles: the customer part number of the line's own
        // article is not theirs, only one of a search key of their own type code.
        if (article.ButtonCode == u"A" && !article.Bnn.isEmpty()) {
            const QString remark =
                article.TypeCode + QStringLiteral(" [") + m_o.AccessoriesWord + u']';
            // Entries read "part number|count", and a missing bar means one piece: "4711|2,4712"
            // gives quantities 2 and 1, whatever the line's quantity is. Unknown part numbers are
            // skipped. Either accessory option is enough to get here, and the link ids are then
            // not read.
            for (const QString &entry : article.Bnn.split(u',')) {
                const QString partNo = KV_Str::GetField(entry, u'|', 1);
                const QString count = KV_Str::GetField(entry, u'|', 2);
                if (const TProductData *r = m_lookup.FindProductByPartNo(partNo)) {
                    QString customerPartNo;
                    addArticle(*r, entry.contains(u'|') ? count : QStringLiteral("1"), QString(),
                               QString(), remark, customerPartNo);
                }
            }
            return;
        }
        if (article.AccLinkIds.isEmpty())
            return;
        // A link id that raises ends the loop, but rows already appended stay and the run goes on
        // with its next line.
        try {
            const QStringList ids = article.AccLinkIds.split(u',');
            const int idCount = KV_Str::CountTokens(article.AccLinkIds, u",");
            for (int k = 0; k < idCount; ++k) {
                const TAccessoryGroup group = m_lookup.AccessoryGroup(ids[k]);
                const bool recommended = group.GroupId == kRecommended;
                // The two options are independent: AddAll without AddRecommended leaves the
                // recommended group out.
                if (recommended ? !m_o.AddRecommended : !m_o.AddAll)
                    continue;
                const QString remark = article.TypeCode + QStringLiteral(" [") +
                                       m_lookup.AccessoryGroupText(group.GroupId) + u']';
                for (const QString &partNo : group.PartNos) {
                    if (const TProductData *r = m_lookup.FindProductByPartNo(partNo)) {
                        QString customerPartNo;
                        addArticle(*r, quantity, QString(), QString(), remark, customerPartNo);
                    }
                }
            }
        } catch (...) {
            // The link data cannot be read: this line's accessories end here.
        }
    }

private:
    void append(TPartsListRow row)
    {
        // Counted before the row is stored: with 10 rows in the list and two collected here, the
        // next gets number 13.
        row.SubItems[SubItem::RowNo] = QString::number(m_count + static_cast<int>(Rows.size()) + 1);
        Rows.push_back(std::move(row));
    }

    const TQuickAddOptions &m_o;
    IQuickAddLookup &m_lookup;
    int m_count;
};

} // namespace

TResolved Resolve(const TLine &line, const TQuickAddOptions &options, IQuickAddLookup &lookup)
{
    TResolved out;
    out.Line = line;
    if (line.PartNoRead && !line.PartNo.isEmpty())
        out.Article = lookup.FindProductNode(line.PartNo);
    if (line.CustomerPartNoRead) {
        if (const std::optional<TSearchKey> key =
                keyOfCustomerPartNo(options, line.CustomerPartNo)) {
            // A matching key replaces the codes and also the article. If the key's part number is
            // not found, resolveId1 goes on with the key's ID1 rather than the line's.
            out.Line.PartNo = key->Text(SearchKeyField::PartNo);
            out.Line.ID1 = key->Text(SearchKeyField::ID1);
            out.Line.ID2 = key->Text(SearchKeyField::ID2);
            out.Article = lookup.FindProductNode(out.Line.PartNo);
        }
    }
    if (!out.Article)
        resolveId1(out, options, lookup);
    return out;
}

std::vector<TPartsListRow> RowsOf(const TResolved &resolved, const TQuickAddOptions &options,
                                  IQuickAddLookup &lookup, int listCount)
{
    RowWriter writer(options, lookup, listCount);
    const TLine &line = resolved.Line;
    if (!resolved.Article) {
        writer.addUnresolved(line);
        // The move is explicit because a member of a local object is not moved implicitly on
        // return; without it the rows would be copied.
        return std::move(writer.Rows);
    }
    QString customerPartNo = line.CustomerPartNo;
    writer.addArticle(*resolved.Article, line.Quantity, line.ID1, line.ID2, resolved.Remark,
                      customerPartNo);
    writer.addAccessories(*resolved.Article, line.Quantity);
    return std::move(writer.Rows);
}

} // namespace QuickAdd

// Lines and options are owned by the run, but the look-up and the search-key table inside the
// options are only referred to and must stay alive until it ends.
TQuickAddRun::TQuickAddRun(QStringList lines, TQuickAddOptions options, IQuickAddLookup &lookup)
    : m_lines(std::move(lines)), m_options(std::move(options)), m_lookup(lookup)
{
}

// Moves over empty lines only, so Run and then Step can both call it without losing a line. A line
// of blanks is not empty and is read. Skipped lines still count: for "a", "", "b" the counter
// shows 1/3, then 3/3.
bool TQuickAddRun::HasNext()
{
    while (m_next < m_lines.size() && m_lines[m_next].isEmpty())
        ++m_next;
    return m_next < m_lines.size();
}

std::vector<TPartsListRow> TQuickAddRun::Step(int listCount)
{
    if (!HasNext())
        return {};
    const QuickAdd::TLine line = QuickAdd::ReadLine(m_lines[m_next++], m_options.Layout);
    return QuickAdd::RowsOf(QuickAdd::Resolve(line, m_options, m_lookup), m_options, m_lookup,
                            listCount);
}

void TQuickAddRun::Run(TPartsListModel &list, const TRunHooks &hooks)
{
    while (HasNext()) {
        // The flag is read before the events are processed, so a cancel clicked during them takes
        // effect at the next line, after this line's rows have been appended.
        if (hooks.cancelled())
            return;
        hooks.processEvents();
        hooks.showCounter(NextLineNo(), LineCount());
        // The list's count is taken once, before the first row is appended, as the numbering in
        // RowWriter expects.
        for (TPartsListRow &row : Step(list.Count()))
            list.AppendRow(std::move(row));
    }
}
