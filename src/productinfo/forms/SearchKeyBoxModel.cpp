/*
 * Serves the search keys as list items whose text is made at each request, and can shrink for a
 * while to a single key.
 */
#include "productinfo/forms/SearchKeyBoxModel.h"

#include "productinfo/SearchKeyFile.h"

void TSearchKeyBoxModel::SetKeys(const TSearchKeyTable &keys)
{
    beginResetModel();
    m_keys = keys;
    m_only = -1;
    endResetModel();
}

TSearchKeyBoxModel::TMeasureOnly::TMeasureOnly(const TSearchKeyBoxModel &model, qsizetype key)
    : m_model(model)
{
    // A key outside the table, such as -1 or the number of keys, leaves the model showing all of
    // them.
    m_model.m_only = key >= 0 && key < model.m_keys.size() ? key : -1;
}

TSearchKeyBoxModel::TMeasureOnly::~TMeasureOnly()
{
    m_model.m_only = -1;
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
    // While measuring, row 0 stands for key m_only; otherwise row and key number are equal.
    return SearchKeyItem(m_keys[m_only >= 0 ? m_only : index.row()]);
}
