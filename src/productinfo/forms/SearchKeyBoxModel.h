#pragma once

#include "core/SearchKeyTable.h"

#include <QAbstractListModel>

// The items of the customer-number box, made from the search keys as they are shown
// (SearchKeyItem), so that the box holds no item of its own per key. Item i is key i.
class TSearchKeyBoxModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The keys; the table's block is shared, not copied. With only >= 0 the model shows that
    // one key alone (for the box to measure), until ShowAll.
    void SetKeys(const TSearchKeyTable &keys, qsizetype only = -1);
    void ShowAll();
    const TSearchKeyTable &Keys() const { return m_keys; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TSearchKeyTable m_keys;
    qsizetype m_only = -1;
};
