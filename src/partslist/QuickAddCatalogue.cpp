/*
 * Answers QuickAdd's questions by passing each to a search, a table or a service and turning the
 * outcome into the form the interface promises. Text and type-code searches use the search rows,
 * while part numbers are looked up in the row store directly. The store, the search rows and the
 * tables are borrowed and must outlive this object.
 */
#include "partslist/QuickAddCatalogue.h"

#include "core/AccessoryGroups.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "core/SearchRows.h"
#include "platform/HashedStringList.h"
#include "services/MaterialInfoClient.h"
#include "services/OrderId.h"

namespace {

// The result points into the node itself, so it is good only while that node exists. A search
// without a hit stays null.
const TProductData *dataOf(const TProductNode *node)
{
    return node ? &node->Data : nullptr;
}

// A table that was not supplied counts as one that lacks the text.
bool holds(const THashedStringList *table, const QString &text)
{
    return table && table->IndexOf(text) >= 0;
}

} // namespace

// m_failed is chosen from m_services because the parameter has been moved from by then. This
// relies on m_services being declared before m_failed.
TResultListQuickAddLookup::TResultListQuickAddLookup(const TProductRowStore &rows,
                                                     TSearchRows &searchRows, Tables tables,
                                                     Services services)
    : m_rows(rows), m_searchRows(searchRows), m_tables(tables), m_services(std::move(services)),
      m_failed(m_services.WebServicesFailed ? m_services.WebServicesFailed : &m_ownFailed)
{
    // No other method of this class calls Sync, so rows added to the store later are not brought
    // into the search rows from here.
    m_searchRows.Sync(m_rows);
}

const TProductData *TResultListQuickAddLookup::FindProductNode(const QString &text)
{
    return dataOf(SearchPasses::FindProductNode(m_searchRows, text));
}

// typeCode is handed on by reference and may come back changed, so a caller that needs the
// original text must keep a copy.
const TProductData *TResultListQuickAddLookup::FindNodeByTypeCode(QString &typeCode,
                                                                  bool normalised)
{
    return dataOf(SearchPasses::FindNodeByTypeCode(
        m_searchRows, typeCode, normalised, SearchText::TypeCodeExclusions::FromDeployment()));
}

const TProductData *TResultListQuickAddLookup::FindProductByPartNo(const QString &partNo)
{
    return dataOf(m_rows.FindByPartNo(partNo));
}

bool TResultListQuickAddLookup::IsIdCodeStart(const QString &start)
{
    return holds(m_tables.IdCodeStarts, start);
}

bool TResultListQuickAddLookup::HasTwoLineIdCode(const QString &partNo)
{
    return holds(m_tables.TwoLineIdCodes, partNo);
}

QString TResultListQuickAddLookup::RequestMaterialInfo(const QString &id1, const QString &id2,
                                                       bool offline)
{
    return MaterialInfo::Request(m_services.MaterialInfo, QString(), id1, id2, offline);
}

TOrderItems TResultListQuickAddLookup::GetOrderItems(const QString &orderId)
{
    // The leading "::" below selects the free function, since the method's own name would hide it.
    // The function fills the four fields by reference.
    TOrderItems items;
    ::GetOrderItems(m_services.OrderIdUrl, m_services.ApiKey, orderId, items.OrderCode1,
                    items.OrderCode2, items.HubId, items.MatNo);
    return items;
}

TAccessoryGroup TResultListQuickAddLookup::AccessoryGroup(const QString &linkId)
{
    // The return type has no value for "none", so a missing table and an unknown link both throw.
    // When a link has several groups, the first one is taken.
    if (!m_tables.AccessoryLinks)
        throw EStringListError(QStringLiteral("No accessory link table"));
    const QList<TAccessoryGroup> groups = AccessoryGroupsOf(linkId, *m_tables.AccessoryLinks);
    if (groups.isEmpty())
        throw EStringListError(QStringLiteral("No accessory group ") + linkId);
    return groups.first();
}

QString TResultListQuickAddLookup::AccessoryGroupText(const QString &groupId)
{
    // Both tables are needed to get from an id to its text. If either is absent the answer is an
    // empty text, not an exception as in AccessoryGroup.
    if (!m_tables.AccessoryGroupIds || !m_tables.AccessoryTexts)
        return QString();
    return ::AccessoryGroupText(groupId, *m_tables.AccessoryGroupIds, *m_tables.AccessoryTexts,
                                m_tables.LanguageColumn);
}
