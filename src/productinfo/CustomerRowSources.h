#pragma once

#include "core/ProductRowBuilder.h"
#include "productinfo/CustomerScrambling.h"
#include "productinfo/ProductFilterFiles.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class TCustomerData;

// The customer folder's part of the result list's rows: the filter buttons' part numbers,
// the additional products and the customer tree nodes, read from the folder's files while
// the rows are built, and the texts of the information columns the customer data holds.
// What was read stays in the public fields for the window to show.
class TCustomerRowSources : public IProductRowSources
{
public:
    struct TInput
    {
        QString Folder;
        TScrambleKeys Keys;
        std::array<bool, 10> GroupShown{}; // additional-products groups 1..9 (CB9000..CB9008)
    };
    // The data must stay while the rows are built.
    TCustomerRowSources(TInput input, const TCustomerData &data)
        : m_input(std::move(input)), m_data(data)
    {
    }

    void ReadProductFilters() override;
    bool HasFilterLists() const override;
    bool HasInfoColumns() const override;
    bool InFilterList(const QString &partNo, int k) const override;
    std::uint16_t FilterBits(const QString &partNo) const override;
    // The filter lists and the customer data are only read while the rows are made.
    bool LooksUpOnAnyThread() const override { return true; }
    QString LookupAddInfo(const QString &partNo, int k) const override;
    void PrefetchLookups(const QString &partNo) const override;
    bool ReadAdditionalProducts() override;
    int AddAdditionalProducts(TProductRowStore &rows, int sortBase, const QString &range) override;
    void ReleaseFilterLists() override;
    void ReadCustomerTreeNodes(TProductRowStore &rows) override;

    TProductFilters Filters;
    TAdditionalProducts AdditionalProducts;
    TCustomerTreeNodes TreeNodes;
    // Colour texts that could not be read, one line each ("file: [section] key=text ...").
    QStringList Problems;

private:
    void fill(TProductData &row) const;
    quint16 filterBits(const QString &partNo) const;
    TInput m_input;
    const TCustomerData &m_data;
    // Per part number (upper-cased) the visible filters that list it, bit k for filter k: the
    // rows ask for all nine filters one after the other.
    QHash<QString, quint16> m_filterBits;
    mutable bool m_lastValid = false;
    mutable QString m_lastPartNo;
    mutable quint16 m_lastBits = 0;
};
