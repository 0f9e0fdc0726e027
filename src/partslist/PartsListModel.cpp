#include "partslist/PartsListModel.h"

#include "partslist/ColorText.h"
#include "partslist/PartsListColumns.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

TPartsListModel::TPartsListModel(int list, QObject *parent)
    : QAbstractItemModel(parent), m_list(list)
{
    for (int c = 0; c < PartsListColumn::Count; ++c) {
        m_captions.append(QString::fromUtf16(PartsListColumns::ColumnLayout(c, list).caption));
        m_hints.append(QString());
    }
}

void TPartsListModel::InsertRows(std::vector<Insertion> insertions)
{
    if (insertions.empty())
        return;
    const auto landing = [](int at, size_t count) {
        return at < 0 || at > static_cast<int>(count) ? static_cast<int>(count) : at;
    };
    // The usual case: the rows go in one after the other (appended, or from one place on),
    // so they end up as one block, each row moved once.
    const int first = landing(insertions.front().first, m_rows.size());
    bool oneBlock = true;
    for (size_t k = 1; k < insertions.size() && oneBlock; ++k)
        oneBlock = landing(insertions[k].first, m_rows.size() + k) == first + static_cast<int>(k);
    if (oneBlock) {
        const int n = static_cast<int>(insertions.size());
        beginInsertRows({}, first, first + n - 1);
        if (first == Count()) {
            // Grown by at least half at a time: rows appended one by one stay linear.
            const size_t needed = m_rows.size() + insertions.size();
            if (needed > m_rows.capacity())
                m_rows.reserve(std::max(needed, m_rows.size() + m_rows.size() / 2));
            for (Insertion &insertion : insertions)
                m_rows.push_back(std::move(insertion.second));
        } else {
            const auto at = m_rows.insert(m_rows.begin() + first, insertions.size(), {});
            for (size_t k = 0; k < insertions.size(); ++k)
                at[static_cast<std::ptrdiff_t>(k)] = std::move(insertions[k].second);
        }
        endInsertRows();
        return;
    }
    // Otherwise, where each new row ends up once all are in: walk the insertions over a list of
    // markers (-1 for an old row, else the insertion's number).
    std::vector<int> order(m_rows.size(), -1);
    for (size_t k = 0; k < insertions.size(); ++k) {
        int at = insertions[k].first;
        if (at < 0 || at > static_cast<int>(order.size()))
            at = static_cast<int>(order.size());
        order.insert(order.begin() + at, static_cast<int>(k));
    }
    // Contiguous runs of new rows go in as one block each, front to back.
    int i = 0;
    const int total = static_cast<int>(order.size());
    while (i < total) {
        if (order[static_cast<size_t>(i)] < 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < total && order[static_cast<size_t>(end + 1)] >= 0)
            ++end;
        beginInsertRows({}, i, end);
        std::vector<TPartsListRow> block;
        block.reserve(static_cast<size_t>(end - i + 1));
        for (int p = i; p <= end; ++p)
            block.push_back(
                std::move(insertions[static_cast<size_t>(order[static_cast<size_t>(p)])].second));
        m_rows.insert(m_rows.begin() + i, std::make_move_iterator(block.begin()),
                      std::make_move_iterator(block.end()));
        endInsertRows();
        i = end + 1;
    }
}

void TPartsListModel::AppendRow(TPartsListRow row)
{
    std::vector<Insertion> one;
    one.emplace_back(Count(), std::move(row));
    InsertRows(std::move(one));
}

void TPartsListModel::RemoveRows(std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    size_t k = 0;
    while (k < indexes.size()) {
        const int last = indexes[k];
        int first = last;
        while (k + 1 < indexes.size() && indexes[k + 1] == first - 1) {
            ++k;
            --first;
        }
        ++k;
        if (first < 0 || last >= Count())
            continue;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
    }
}

void TPartsListModel::Clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TPartsListModel::ReplaceRows(std::vector<TPartsListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TPartsListModel::SetRow(int i, TPartsListRow row)
{
    m_rows[static_cast<size_t>(i)] = std::move(row);
    emit dataChanged(index(i, 0), index(i, PartsListColumn::Count - 1));
}

void TPartsListModel::SetText(int i, int column, const QString &text)
{
    m_rows[static_cast<size_t>(i)].Column(column) = text;
    const QModelIndex cell = index(i, column);
    emit dataChanged(cell, cell);
}

QModelIndex TPartsListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 ||
        column >= PartsListColumn::Count)
        return {};
    return createIndex(row, column);
}

QModelIndex TPartsListModel::parent(const QModelIndex &) const
{
    return {};
}

int TPartsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TPartsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PartsListColumn::Count;
}

QVariant TPartsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TPartsListRow &row = Row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.Column(column);
    case Qt::BackgroundRole:
        return QBrush(ColorText::ToPaint(PartsListColumns::CellColor(row, column),
                                         QGuiApplication::palette()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((PartsListColumns::ColumnLayout(column, m_list).rightAligned
                                        ? Qt::AlignRight
                                        : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TPartsListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    TPartsListRow &row = m_rows[static_cast<size_t>(index.row())];
    row.Column(index.column()) = value.toString();
    row.Caption = QuantityRule(row.Caption);
    emit dataChanged(this->index(index.row(), 0), index);
    return true;
}

QVariant TPartsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= PartsListColumn::Count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_captions[section];
    case Qt::ToolTipRole:
        return m_hints[section].isEmpty() ? QVariant() : QVariant(m_hints[section]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((PartsListColumns::ColumnLayout(section, m_list).rightAligned
                                        ? Qt::AlignRight
                                        : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TPartsListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                    int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= PartsListColumn::Count)
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        m_captions[section] = value.toString();
    else if (role == Qt::ToolTipRole)
        m_hints[section] = value.toString();
    else
        return false;
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

Qt::ItemFlags TPartsListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
