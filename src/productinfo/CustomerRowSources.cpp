/*
 * Supplies the result list's rows with filter membership, information texts, additional products
 * and customer tree nodes. ReadProductFilters folds the part numbers of the visible filters into
 * one bit mask per part number, and the filter questions and fill answer from that table.
 * ReadAdditionalProducts must run before AddAdditionalProducts, which otherwise adds nothing.
 * ReleaseFilterLists ends the filter lookups, so it belongs after the last row that needs them.
 */
#include "productinfo/CustomerRowSources.h"

#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFiles.h"

void TCustomerRowSources::ReadProductFilters()
{
    Filters = ::ReadProductFilters(
        m_input.Folder,
        CustomerFiles::ListDataFolderFiles(m_input.Folder, QStringLiteral("ProductFilter*.txt")),
        Problems);
    // The table and the remembered answer go together; otherwise a second reading could still
    // answer from the former files.
    m_filterBits.clear();
    m_lastValid = false;
    for (int k = 1; k <= 9; ++k) {
        const TProductFilter &f = Filters[static_cast<size_t>(k)];
        if (!f.Visible)
            continue;
        // A part number listed by filters 1 and 3 gets 2 + 8 = 10. One repeated within a list
        // changes nothing.
        for (const QString &partNo : f.PartNumbers.lines())
            m_filterBits[partNo.toUpper()] |= static_cast<quint16>(1u << k);
    }
}

quint16 TCustomerRowSources::filterBits(const QString &partNo) const
{
    // The valid flag is needed because the remembered part number starts empty and would otherwise
    // match an empty part number never looked up.
    if (!m_lastValid || partNo != m_lastPartNo) {
        m_lastPartNo = partNo;
        m_lastBits = m_filterBits.value(partNo.toUpper(), 0);
        m_lastValid = true;
    }
    return m_lastBits;
}

bool TCustomerRowSources::HasFilterLists() const
{
    for (size_t k = 1; k <= 9; ++k) {
        if (Filters[k].Visible)
            return true;
    }
    return false;
}

bool TCustomerRowSources::InFilterList(const QString &partNo, int k) const
{
    // The range test comes first: filters 0 and 10 do not exist and give false.
    return k >= 1 && k <= 9 && (filterBits(partNo) & (1u << k)) != 0;
}

std::uint16_t TCustomerRowSources::FilterBits(const QString &partNo) const
{
    // Without the cache of the last part number, which serves one thread.
    return m_filterBits.value(partNo.toUpper(), 0);
}

bool TCustomerRowSources::HasInfoColumns() const
{
    return m_data.AnyInfoColumnShown();
}

QString TCustomerRowSources::LookupAddInfo(const QString &partNo, int k) const
{
    return k >= 1 && k <= 9 ? m_data.LookupAddInfo(partNo, k) : QString();
}

void TCustomerRowSources::PrefetchLookups(const QString &partNo) const
{
    if (HasInfoColumns())
        m_data.PrefetchAddInfo(partNo);
}

bool TCustomerRowSources::ReadAdditionalProducts()
{
    AdditionalProducts =
        ::ReadAdditionalProducts(m_input.Folder,
                                 CustomerFiles::ListDataFolderFiles(
                                     m_input.Folder, QStringLiteral("AdditionalProducts*.txt")),
                                 Problems);
    return AdditionalProducts.Loaded && AdditionalProducts.SortOnTop;
}

void TCustomerRowSources::fill(TProductData &row) const
{
    // Asked once per row; with no information column shown, the row's texts stay untouched.
    const bool infoColumns = HasInfoColumns();
    for (int k = 1; k <= 9; ++k) {
        const auto i = static_cast<size_t>(k);
        row.InFilterList[i] = InFilterList(row.PartNo, k);
        if (infoColumns)
            row.AddInfo.SetText(i, m_data.LookupAddInfo(row.PartNo, k));
    }
}

int TCustomerRowSources::AddAdditionalProducts(TProductRowStore &rows, int sortBase,
                                               const QString &range)
{
    if (!AdditionalProducts.Loaded)
        return 0;
    // The callback gives an added row its filter flags and information texts, from the same tables
    // as the other lookups.
    return AddAdditionalProductRows(AdditionalProducts, rows, sortBase, range, m_input.Keys,
                                    m_input.GroupShown, [this](TProductData &row) { fill(row); });
}

void TCustomerRowSources::ReleaseFilterLists()
{
    // Only the part numbers are dropped. The Visible flags stay, so HasFilterLists answers as
    // before, while InFilterList is false from here on.
    for (TProductFilter &f : Filters)
        f.PartNumbers.Clear();
    m_filterBits.clear();
    m_lastValid = false;
}

void TCustomerRowSources::ReadCustomerTreeNodes(TProductRowStore &rows)
{
    TreeNodes = ::ReadCustomerTreeNodes(m_input.Folder, Problems);
    // The rows must already be in the store, since the nodes are assigned to existing rows.
    if (TreeNodes.Loaded)
        AssignCustomerTreeNodes(TreeNodes, rows);
}
