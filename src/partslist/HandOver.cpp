/*
 * Turns result-list records and the window's edit fields into parts-list rows, without touching
 * the list itself. PlanHandOver goes through the selected records in order, passes over group
 * rows, and records each new row with its landing place in a plan that it returns. ExchangedRow
 * instead starts from a copy of an existing row and overwrites what belongs to the article. Both
 * read the window only through THandOverState and share RowColorFor, which tests the row kinds
 * according to the writer that asks. A record's place in the selection matters: the first one
 * takes its codes from the edit fields, later ones mostly from their own type code.
 */
#include "partslist/HandOver.h"

#include "core/ProductListColumns.h"
#include "core/SearchText.h"
#include "partslist/PartsListRow.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The first and second "|"-separated field of a type code; empty when absent.
QString typeField(const QString &typeCode, int n)
{
    // For "a|b|c" field 1 is "a" and field 2 is "b"; a third field is dropped. Without a bar the
    // whole code counts as field 1.
    const qsizetype bar = typeCode.indexOf(u'|');
    if (n == 1)
        return bar < 0 ? typeCode : typeCode.left(bar);
    if (bar < 0)
        return QString();
    // Searching from behind the first bar finds the end of field 2. If there is no second bar, the
    // length -1 makes mid() take the rest of the code.
    const qsizetype next = typeCode.indexOf(u'|', bar + 1);
    return typeCode.mid(bar + 1, next < 0 ? -1 : next - bar - 1);
}

// The first key whose ID1 equals the whole type code, compared exactly. A hidden search-key panel
// means no key at all, even if the table holds a match.
std::optional<TSearchKey> keyWithId1(const THandOverState &state, const QString &typeCode)
{
    if (!state.SearchKeyPanelVisible || !state.SearchKeys)
        return std::nullopt;
    for (const TSearchKey key : *state.SearchKeys) {
        if (key.Field(SearchKeyField::ID1) == typeCode)
            return key;
    }
    return std::nullopt;
}

// The customer part number of a later article: the first key of its part number decides.
QString customerPartNoOf(const THandOverState &state, const TProductData &r)
{
    if (!state.SearchKeys)
        return QString();
    // Kinds "F" and "X" carry their codes in the type code, so for them the part number alone does
    // not settle which key is meant.
    const bool coded = r.ButtonCode == u"F"_s || r.ButtonCode == u"X"_s;
    for (const TSearchKey key : *state.SearchKeys) {
        if (key.Field(SearchKeyField::PartNo) != r.PartNo)
            continue;
        const QString &id1 = key.Text(SearchKeyField::ID1);
        const QString &id2 = key.Text(SearchKeyField::ID2);
        if (id1.isEmpty() || !coded)
            return key.Text(SearchKeyField::CustomerPartNo);
        // Joined with " | " to match the spelling of the type code: ID1 "12" and ID2 "34" give "12
        // | 34". A key with other codes is passed over and the search goes on to the next key of
        // that part number.
        const QString codes = id2.isEmpty() ? id1 : id1 + QStringLiteral(" | ") + id2;
        if (r.TypeCode == codes)
            return key.Text(SearchKeyField::CustomerPartNo);
    }
    return QString();
}

// Only the loaded columns, into a new row: its other columns are empty already.
void setLoadedInfoColumns(TPartsListRow &row, const TProductData &r, const THandOverState &state)
{
    for (int k = 1; k <= 9; ++k)
        if (state.InfoLoaded[static_cast<size_t>(k)])
            row.SubItems[static_cast<size_t>(SubItem::AddInfo(k))] =
                r.AddInfo[static_cast<size_t>(k)];
}

// For a row that already has contents: columns that are not loaded are emptied, since they would
// otherwise keep the information of the replaced article.
void setInfoColumns(TPartsListRow &row, const TProductData &r, const THandOverState &state)
{
    for (int k = 1; k <= 9; ++k)
        row.SubItems[static_cast<size_t>(SubItem::AddInfo(k))] =
            state.InfoLoaded[static_cast<size_t>(k)] ? r.AddInfo[static_cast<size_t>(k)]
                                                     : QString();
}

// The three code columns of one row; a text left empty leaves its column empty.
struct IdCodes
{
    QString id1, id2, stroke;
};

// Chooses the codes by kind and by k, the record's place in the selection counted from 1. The edit
// fields describe a single article, so just k = 1 may use them; later records must rely on their
// own type code.
IdCodes idCodesOf(const TProductData &r, int k, const THandOverState &state)
{
    const QString &kind = r.ButtonCode;
    // Most type codes have no "|": the whole code and no second field.
    const bool fields = r.TypeCode.contains(u'|');
    const QString f1 = fields ? typeField(r.TypeCode, 1) : r.TypeCode;
    const QString f2 = fields ? typeField(r.TypeCode, 2).trimmed() : QString();
    // The first "X" article gets the entered length worked into its type code and also shown as
    // its stroke. Later ones have no entered length, so their stroke stays empty.
    if (kind == u"X"_s) {
        if (k == 1)
            return {SearchText::InsertXLength(r.TypeCode, state.EditX), QString(), state.EditX};
        return {f1, f2, QString()};
    }
    if (kind == u"F"_s || kind == u"A"_s) {
        if (k > 1)
            return {f1.trimmed(), f2, QString()};
        // A visible Quenlot caption takes precedence over the ident-code fields and fills ID1
        // alone.
        if (state.QuenlotVisible)
            return {state.QuenlotCaption, QString(), QString()};
        return {state.EditID1.trimmed(), state.EditID2.trimmed(), QString()};
    }
    // These two kinds take the caption for every k, whether or not it is visible.
    if (kind == u"KZU"_s || kind == u"KWL"_s)
        return {state.QuenlotCaption, QString(), QString()};
    return {f1, f2, QString()};
}

// The catalogue's rows and their texts lie apart in memory, and taking a text means writing
// its reference count: without asking for them ahead nearly every row would wait for each
// of its texts in turn. A row far ahead is asked for, and the texts of one nearer.
constexpr size_t kRowAhead = 8;
// Smaller than kRowAhead because fetchTexts reads the string pointers out of the record, so the
// record itself has to be requested some turns earlier.
constexpr size_t kTextsAhead = 4;

// A prefetch is a hint and changes no result. The step of 64 bytes is the usual cache-line size,
// so each line of the record is asked for once.
void fetchRow(const TProductData *r)
{
    const char *row = reinterpret_cast<const char *>(r);
    for (size_t line = 0; line < sizeof(TProductData); line += 64)
        __builtin_prefetch(row + line);
}

void fetchText(const QString &s)
{
    // The count lies just before the characters.
    const char *text = reinterpret_cast<const char *>(s.constData());
    // The argument 1 asks for the memory with the intent to write, because sharing a QString
    // raises its reference count.
    __builtin_prefetch(text - 16, 1);
    __builtin_prefetch(text, 1);
}

// Unlike fetchRow this really reads the record, so the pointer must be valid. The texts are those
// the loop in PlanHandOver compares or copies for every row.
void fetchTexts(const TProductData *r)
{
    for (const QString *s : {&r->PartNo, &r->TypeCode, &r->Description, &r->PackingUnit,
                             &r->ButtonCode, &r->RangeCode})
        fetchText(*s);
}

// Where a row planned for `position` lands in a list of `count` rows.
int landing(int position, int count)
{
    // A position equal to count is valid and means the end. With 5 rows, 2 stays 2, while -1 and 7
    // both become 5.
    return position < 0 || position > count ? count : position;
}

} // namespace

// The order of the tests is the precedence: the kind decides before the range code, so an "F"
// article with range code "A" gets the colour of "F". Values are $00BBGGRR.
std::uint32_t RowColorFor(const TProductData &r, TRowWriter writer, const TRowColors &colors)
{
    const QString &kind = r.ButtonCode;
    if (writer != TRowWriter::ClipboardImport) {
        if (kind == u"A"_s) {
            // The node id of the record gives its group: the base itself is group 1, base + 8 is
            // group 9. Anything outside falls back to white, which also keeps the index within
            // GroupFont.
            const int group = r.TreeNodeIds[1] - kAdditionalProductsNodeBase + 1;
            return group >= 1 && group <= 9 ? colors.GroupFont[static_cast<size_t>(group)]
                                            : 0x00FFFFFF;
        }
        if (kind == u"O"_s)
            return colors.Outdated;
    }
    if (kind == u"F"_s)
        return 0x00F7FFF0;
    if (kind == u"X"_s)
        return 0x00F0F7FF;
    if (r.RangeCode == u"A"_s || (writer != TRowWriter::HandOver && r.RangeCode == u"B"_s))
        return 0x00FCF8F2;
    return 0x00FFFFFF;
}

// Positions refer to the list as it has grown by the rows planned so far, so the plan has to be
// applied in its own order.
TRowInsertions PlanHandOver(const std::vector<const TProductData *> &selected,
                            const THandOverState &state, int listCount, int position, bool after,
                            bool before)
{
    TRowInsertions plan;
    // The ident-code field stands in for part number and type as well, with quantity 1, and the
    // row always goes to the end whatever the insert mode.
    if (selected.empty()) {
        TPartsListRow row;
        row.Caption = QStringLiteral("1");
        row.SubItems[SubItem::PartNo] = state.EditID1;
        row.SubItems[SubItem::Type] = state.EditID1;
        row.SubItems[SubItem::ID1] = state.EditID1;
        row.SubItems[SubItem::ID2] = state.EditID2;
        row.SubItems[SubItem::RowNo] = QString::number(listCount + 1);
        row.Links = {QString(), 1, 0x00FFFFFF};
        plan.Add(listCount, std::move(row));
        return plan;
    }

    // Inserting needs a selected row of the list; without one the articles are appended.
    if (position < 0)
        after = before = false;
    // Group rows count here too. With several records each row's quantity is its own packing unit;
    // a single one takes the quantity field.
    const bool several = selected.size() >= 2;
    plan.reserve(selected.size());
    int count = listCount;
    int k = 0;
    for (const TProductData *r : selected) {
        // k is still the zero-based index here and becomes the one-based place below. The bounds
        // tests end the look-ahead near the end of the selection.
        if (static_cast<size_t>(k) + kRowAhead < selected.size())
            fetchRow(selected[static_cast<size_t>(k) + kRowAhead]);
        if (static_cast<size_t>(k) + kTextsAhead < selected.size())
            fetchTexts(selected[static_cast<size_t>(k) + kTextsAhead]);
        ++k; // counts skipped rows too
        if (r->IsGroupRow)
            continue;
        const std::optional<TSearchKey> key = keyWithId1(state, r->TypeCode);

        int at = count;
        if (after)
            at = position + k;
        else if (before)
            at = position;
        // Skipped group rows raise k but not count, so position + k can point past the end. With
        // 10 rows, position 9 and a group row first, the next article has k = 2 and asks for 11,
        // but lands at 10.
        at = landing(at, count);

        TPartsListRow &row = plan.Add(at);
        row.Caption = several ? r->PackingUnit : state.EditNo;
        row.SubItems[SubItem::PartNo] =
            key && state.ShowFastType ? key->Text(SearchKeyField::CustomerPartNo) : r->PartNo;
        row.SubItems[SubItem::Type] = r->TypeCode;
        row.SubItems[SubItem::Designation] = r->Description;
        IdCodes codes = idCodesOf(*r, k, state);
        row.SubItems[SubItem::ID1] = std::move(codes.id1);
        row.SubItems[SubItem::ID2] = std::move(codes.id2);
        row.SubItems[SubItem::Stroke] = std::move(codes.stroke);

        const bool additional = r->ButtonCode == u"A"_s;
        row.Links.Link = additional ? r->PictureName : QString();
        row.Links.NonCatalogue = additional ? 1 : 0;
        row.Links.RowColor = RowColorFor(*r, TRowWriter::HandOver, state.Colors);
        // Must follow the assignments above: a matching search key overrides both the colour and
        // the flag derived from the kind.
        if (key) {
            row.Links.RowColor = state.CustNoLegendColor;
            row.Links.NonCatalogue = 1;
        }

        row.SubItems[SubItem::DelTime] = state.DeliveryDate;
        if (state.SearchKeyPanelVisible) {
            // The first place takes the entry chosen in the customer-number box; later ones are
            // looked up by part number. Without a valid choice the column stays empty.
            if (k == 1) {
                if (state.CustNoIndex >= 0 && state.SearchKeys &&
                    state.CustNoIndex < state.SearchKeys->size())
                    row.SubItems[SubItem::CustPartNo] =
                        (*state.SearchKeys)[state.CustNoIndex].Text(SearchKeyField::CustomerPartNo);
            } else {
                row.SubItems[SubItem::CustPartNo] = customerPartNoOf(state, *r);
            }
        }
        row.SubItems[SubItem::PU] = r->PackingUnit;
        setLoadedInfoColumns(row, *r, state);
        row.SubItems[SubItem::RowNo] = QString::number(at + 1);
        ++count;
    }
    return plan;
}

// Works on a copy, so quantity, row number and every column not assigned below carry over from the
// old row.
std::optional<TPartsListRow> ExchangedRow(const TPartsListRow &old,
                                          const std::vector<const TProductData *> &selected,
                                          const THandOverState &state)
{
    if (selected.size() != 1 || selected.front()->IsGroupRow ||
        selected.front()->ButtonCode == u"A"_s)
        return std::nullopt;
    const TProductData &r = *selected.front();
    TPartsListRow row = old;
    const QString &oldId1 = old.SubItems[SubItem::ID1];
    const QString &oldId2 = old.SubItems[SubItem::ID2];
    // The remark records the exchange from old to new codes. Old "12" and "5" replaced by "34"
    // with the second field hidden give "12|5➡34". It replaces any earlier remark.
    QString remark = oldId1;
    if (!oldId2.isEmpty())
        remark += u'|' + oldId2;
    remark += QStringLiteral("\u27A1") + state.EditID1;
    if (state.EditID2Visible)
        remark += u'|' + state.EditID2;
    row.SubItems[SubItem::Remarks] = remark;

    row.SubItems[SubItem::PartNo] = state.ShownPartNo;
    row.SubItems[SubItem::Type] = state.ShownTypeCode;
    row.SubItems[SubItem::Designation] = state.ShownDescription;
    row.SubItems[SubItem::ID1] = state.EditID1;
    row.SubItems[SubItem::ID2] = state.EditID2Visible ? state.EditID2 : QString();
    row.SubItems[SubItem::Stroke] = state.EditX;

    // The old row may have been an additional product with a picture name here, which must not
    // stay with the new article.
    row.Links.Link.clear();
    row.Links.NonCatalogue = r.ButtonCode == u"O"_s ? 1 : 0;
    row.Links.RowColor = RowColorFor(r, TRowWriter::Catalogue, state.Colors);

    row.SubItems[SubItem::DelTime] = state.DeliveryDate;
    // Emptied when no customer number is chosen, so that the old article's number does not remain.
    row.SubItems[SubItem::CustPartNo] =
        state.SearchKeyPanelVisible && state.CustNoIndex >= 0 ? state.CustNoText : QString();
    row.SubItems[SubItem::PU] = r.PackingUnit;
    setInfoColumns(row, r, state);
    return row;
}
