#pragma once

#include "core/SearchKeyTable.h"

#include <QAbstractListModel>

// The items of the customer-number box, made from the search keys as they are shown
// (SearchKeyItem), so that the box holds no item of its own per key. Item i is key i.
class TSearchKeyBoxModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The keys; the table's block is shared, not copied.
    void SetKeys(const TSearchKeyTable &keys);
    const TSearchKeyTable &Keys() const { return m_keys; }

    // While one lives the model shows the one key alone, without telling its views: for the
    // box to measure its widest item within one call, in place of every item.
    class TMeasureOnly
    {
    public:
        TMeasureOnly(const TSearchKeyBoxModel &model, qsizetype key);
        ~TMeasureOnly();
        TMeasureOnly(const TMeasureOnly &) = delete;
        TMeasureOnly &operator=(const TMeasureOnly &) = delete;

    private:
        const TSearchKeyBoxModel &m_model;
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TSearchKeyTable m_keys;
    mutable qsizetype m_only = -1;
};
