/*
 * Collects the circuit-drawing parts list from a snapshot of the main window and its result rows.
 * ArticlesDocument chooses between two sources: with one row selected, shownArticle takes
 * quantity, numbers and ids from the TState fields; otherwise selectedArticle takes each row's own
 * values and its search key. Both start with itemStart, which asks for the symbol name, and end
 * with addAttribs. An exception from that lookup passes through, and the items built so far are
 * lost.
 */
#include "services/SchematicArticles.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/SearchText.h"

namespace SchematicArticles {

namespace {

using SchematicXml::TAttribute;
using SchematicXml::TItem;

// The information and product-range attribs of an article.
void addAttribs(TItem &item, const TProductData &row, const TState &state)
{
    // Index 0 of the TState arrays is unused, so k matches the column number. A flagged column is
    // written even when the row's text for it is empty.
    for (size_t k = 1; k <= 9; ++k) {
        if (state.InfoColumnFlag[k])
            item.Attribs.push_back({state.InfoColumnDescription[k], row.AddInfo[k]});
    }
    for (size_t k = 1; k <= 9; ++k) {
        if (row.InFilterList[k])
            item.Attribs.push_back({state.FilterHints[k], state.FilterCaptions[k]});
    }
}

TItem itemStart(const QString &quantity, const QString &partNo, const QString &typeCode,
                const SymbolLookup &symbolName)
{
    TItem item;
    item.Fixed = {{QStringLiteral("quantity"), quantity},
                  {QStringLiteral("part-no"), partNo},
                  {QStringLiteral("type"), typeCode},
                  {QStringLiteral("symbol"), symbolName(partNo)}};
    return item;
}

TItem shownArticle(const TProductData &row, const TState &state, const SymbolLookup &symbolName)
{
    // Only the button code, information texts and filter flags come from the row, so row and shown
    // fields must belong to the same article.
    TItem item = itemStart(state.EditNo, state.ShownPartNo, state.ShownTypeCode, symbolName);
    const QString &kind = row.ButtonCode;
    if (kind == u"X") {
        item.Optional.push_back({QStringLiteral("x-stroke"), state.EditX});
        item.Optional.push_back({QStringLiteral("id1"),
                                 SearchText::InsertXLength(state.ShownTypeCode, state.EditX),
                                 true});
    }
    if (kind == u"F" || (kind == u"T" && state.ShowFastType)) {
        item.Optional.push_back({QStringLiteral("id1"), KV_Str::RemoveWhiteSpace(state.EditID1)});
        item.Optional.push_back({QStringLiteral("id2"), KV_Str::RemoveWhiteSpace(state.EditID2)});
    }
    // The index is checked against the table's size before use: in a table of three, 0 to 2 are
    // valid.
    if (state.SearchKeyPanelVisible && state.SearchKeys && state.CustNoIndex >= 0 &&
        state.CustNoIndex < state.SearchKeys->size())
        item.Optional.push_back(
            {QStringLiteral("cust-part-no"),
             (*state.SearchKeys)[state.CustNoIndex].Text(SearchKeyField::CustomerPartNo)});
    addAttribs(item, row, state);
    return item;
}

// The last search key of the part number.
std::optional<TSearchKey> keyOf(const TState &state, const QString &partNo)
{
    if (!state.SearchKeyPanelVisible || !state.SearchKeys)
        return std::nullopt;
    std::optional<TSearchKey> found;
    // No break at a match: with duplicates the later entry overwrites the earlier one.
    for (const TSearchKey key : *state.SearchKeys) {
        if (key.Field(SearchKeyField::PartNo) == partNo)
            found = key;
    }
    return found;
}

TItem selectedArticle(const TProductData &row, const TState &state, const SymbolLookup &symbolName)
{
    // The quantity field belongs to the shown article, so each selected one counts as 1.
    TItem item = itemStart(QStringLiteral("1"), row.PartNo, row.TypeCode, symbolName);
    if (const std::optional<TSearchKey> key = keyOf(state, row.PartNo)) {
        item.Optional.push_back({QStringLiteral("id1"), key->Text(SearchKeyField::ID1)});
        item.Optional.push_back({QStringLiteral("id2"), key->Text(SearchKeyField::ID2)});
        item.Optional.push_back(
            {QStringLiteral("cust-part-no"), key->Text(SearchKeyField::CustomerPartNo), true});
    }
    addAttribs(item, row, state);
    return item;
}

bool protectedAdditional(const TProductData &row, const TState &state)
{
    return row.ButtonCode == u"A" && state.AddProductsProtected;
}

} // namespace

std::optional<SchematicXml::TDocument>
ArticlesDocument(const TProductData *focused, const std::vector<const TProductData *> &selected,
                 const TState &state, const SymbolLookup &symbolName)
{
    if (!focused)
        return std::nullopt;
    SchematicXml::TDocument document;
    document.EscapeGreaterThan = true;
    // The one article is taken from focused, not from selected. An "O" row is exported here,
    // though it is passed over below.
    if (selected.size() == 1) {
        if (focused->IsGroupRow || protectedAdditional(*focused, state))
            return std::nullopt;
        document.Items.push_back(shownArticle(*focused, state, symbolName));
        return document;
    }
    // May leave the document without items, also when nothing is selected; that is still a
    // document, unlike the nullopt above. The row pointers must not be null.
    for (const TProductData *row : selected) {
        if (row->IsGroupRow || protectedAdditional(*row, state) || row->ButtonCode == u"O")
            continue;
        document.Items.push_back(selectedArticle(*row, state, symbolName));
    }
    return document;
}

} // namespace SchematicArticles
