/*
 * Keeps the rows of one parts list and serves them to Qt's views as a flat table. Reads take texts
 * from the rows and the header lists, and colours and alignment from the column rules. Changes to
 * the row vector are bracketed by Qt's begin and end calls or followed by dataChanged, which keeps
 * a view in step with it. Insertions first work out where the new rows end up and then go in as
 * blocks.
 */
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
    // Both lists get one entry per column, because the header methods index them by section
    // without checking their size.
    for (int c = 0; c < PartsListColumn::Count; ++c) {
        m_captions.append(QString::fromUtf16(PartsListColumns::ColumnLayout(c, list).caption));
        m_hints.append(QString());
    }
}

namespace {

// A position below 0 or past the end becomes the end: with 5 rows, -1 and 9 both give 5.
int landing(int at, size_t count)
{
    return at < 0 || at > static_cast<int>(count) ? static_cast<int>(count) : at;
}

// Where each new row stands once all are in. The last one stays where it went; an earlier one
// is the p-th of the places the later ones left free, p its position when it went in. The
// free places are counted in a Fenwick tree, so any order of insertions takes one pass.
std::vector<int> finalPlaces(const std::vector<int> &at, size_t count)
{
    // Needs at least one position, as front() is read below; InsertRows returns early for none.
    // For 3 rows and the positions 1, 1 the result is 2, 1: the second row pushes the first one
    // down.
    const size_t m = at.size();
    std::vector<int> places(m);
    // The usual case first: the rows go in one after the other (appended, or from one place on).
    const int first = landing(at.front(), count);
    bool inTurn = true;
    for (size_t k = 0; k < m && inTurn; ++k) {
        places[k] = first + static_cast<int>(k);
        // Compares against the size the list had when row k went in, so -1, -1 on 3 rows also
        // counts as in turn and gives 3, 4.
        inTurn = landing(at[k], count + k) == places[k];
    }
    if (inTurn)
        return places;

    const size_t total = count + m;
    std::vector<int> free(total + 1); // 1-based; every place free
    // A node covers as many places as its lowest set bit says, and while all are free that is also
    // its count: node 6 starts with 2, node 8 with 8.
    for (size_t i = 1; i <= total; ++i)
        free[i] = static_cast<int>(i & (~i + 1));
    size_t top = 1;
    while (top * 2 <= total)
        top *= 2;
    // When row k is handled, count + k + 1 places are still free, so the wanted one exists for
    // every landing position.
    for (size_t k = m; k-- > 0;) {
        // The (p + 1)-th free place.
        int wanted = landing(at[k], count + k) + 1;
        size_t i = 0;
        // Finds the largest i whose first i places hold fewer free ones than wanted; the place
        // after it is the one sought. For 3 rows and the positions 1, 1, place 1 is taken first,
        // then the second free one of 0, 2, 3, 4, which is 2.
        for (size_t step = top; step > 0; step /= 2) {
            if (i + step <= total && free[i + step] < wanted) {
                i += step;
                wanted -= free[i];
            }
        }
        places[k] = static_cast<int>(i); // 0-based: the place i + 1
        // Takes the place out of every node that covers it, so that earlier rows skip it.
        for (size_t j = i + 1; j <= total; j += j & (~j + 1))
            --free[j];
    }
    return places;
}

} // namespace

void TPartsListModel::InsertRows(TRowInsertions insertions)
{
    const size_t m = insertions.size();
    if (m == 0)
        return;
    const std::vector<int> places = finalPlaces(insertions.At, m_rows.size());
    const auto [low, high] = std::minmax_element(places.begin(), places.end());
    // The places are distinct, so a span exactly m wide has no gap.
    if (*high - *low + 1 == static_cast<int>(m)) {
        // Side by side: one block, the rows in the order of their places.
        const int first = *low;
        std::vector<TPartsListRow> block;
        if (std::is_sorted(places.begin(), places.end())) {
            block = std::move(insertions.Rows);
        } else if (std::is_sorted(places.rbegin(), places.rend())) {
            block = std::move(insertions.Rows); // each went in before the one before it
            std::reverse(block.begin(), block.end());
        } else {
            // Mixed order, such as the places 4, 2, 3: with first at 2 the rows go to slots 2, 0,
            // 1 of the block.
            block.resize(m);
            for (size_t k = 0; k < m; ++k)
                block[static_cast<size_t>(places[k] - first)] = std::move(insertions.Rows[k]);
        }
        // Qt wants the range, both ends included, before the vector changes.
        beginInsertRows({}, first, first + static_cast<int>(m) - 1);
        if (m_rows.empty())
            m_rows = std::move(block);
        else
            m_rows.insert(m_rows.begin() + first, std::make_move_iterator(block.begin()),
                          std::make_move_iterator(block.end()));
        endInsertRows();
        emit RowsAdded();
        return;
    }

    // Apart: each run of new rows goes in as one block, front to back.
    std::vector<int> owner(m_rows.size() + m, -1);
    // Maps each final place to its new row; -1 remains where a row already in the list will stand.
    for (size_t k = 0; k < m; ++k)
        owner[static_cast<size_t>(places[k])] = static_cast<int>(k);
    const int total = static_cast<int>(owner.size());
    int i = *low;
    while (i < total) {
        if (owner[static_cast<size_t>(i)] < 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < total && owner[static_cast<size_t>(end + 1)] >= 0)
            ++end;
        std::vector<TPartsListRow> block;
        block.reserve(static_cast<size_t>(end - i + 1));
        for (int p = i; p <= end; ++p)
            block.push_back(
                std::move(insertions.Rows[static_cast<size_t>(owner[static_cast<size_t>(p)])]));
        // Everything before place i is final by now, so i is also the right position in the list
        // as it stands. With 2 old rows and the places 0 and 3, the second run goes in at 3, the
        // end of the 3 rows present then.
        beginInsertRows({}, i, end);
        m_rows.insert(m_rows.begin() + i, std::make_move_iterator(block.begin()),
                      std::make_move_iterator(block.end()));
        endInsertRows();
        i = end + 1;
    }
    emit RowsAdded();
}

void TPartsListModel::AppendRow(TPartsListRow row)
{
    TRowInsertions one;
    one.Add(Count(), std::move(row));
    InsertRows(std::move(one));
}

void TPartsListModel::RemoveRows(std::vector<int> indexes)
{
    // Highest index first, so a removal does not shift those still to come. Neighbours join into
    // one block: 2, 5, 3 removes 5, then 2 to 3.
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
    // Unlike InsertRows this does not emit RowsAdded; listeners get the model reset instead.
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
    // Stores the text as given, without the quantity rule that setData applies. Neither i nor
    // column is checked here, so both must be in range.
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
    // Cells have no children, so a valid parent has no rows.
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
    // Runs for an edit in any column: a row with the quantity "abc" gets "1" even when its remarks
    // are edited.
    row.Caption = QuantityRule(row.Caption);
    // Starts at column 0, since the rule may have changed the quantity along with the edited cell.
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
    // Reached after a stored caption or hint; other roles have returned false without a signal.
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

Qt::ItemFlags TPartsListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
