#include "productinfo/forms/SearchKeyBoxModel.h"

#include "productinfo/SearchKeyFile.h"

void TSearchKeyBoxModel::SetKeys(const TSearchKeyTable &keys, qsizetype only)
{
    beginResetModel();
    m_keys = keys;
    m_only = only >= 0 && only < keys.size() ? only : -1;
    endResetModel();
}

void TSearchKeyBoxModel::ShowAll()
{
    if (m_only < 0)
        return;
    beginResetModel();
    m_only = -1;
    endResetModel();
}

int TSearchKeyBoxModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_only >= 0 ? 1 : static_cast<int>(m_keys.size());
}

QVariant TSearchKeyBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole))
        return QVariant();
    return SearchKeyItem(m_keys[m_only >= 0 ? m_only : index.row()]);
}
