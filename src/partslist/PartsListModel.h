#pragma once

#include "partslist/PartsListRow.h"
#include "partslist/RowInsertions.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <vector>

// The item model of one parts list over its rows: a flat table of the 21 columns. Texts,
// cell colours and alignment come from the rows when the view asks. Changes that add or
// remove many rows reach the view as few blocks, so that selections stay with their rows.
class TPartsListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TPartsListModel(int list, QObject *parent = nullptr);

    int List() const { return m_list; }
    const std::vector<TPartsListRow> &Rows() const { return m_rows; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    const TPartsListRow &Row(int i) const { return m_rows[static_cast<size_t>(i)]; }

    // Rows inserted one after the other, each at its position at that moment (a position
    // outside the list appends). The view learns of them in blocks: one for rows that end
    // up side by side, however they were placed. RowsAdded follows once.
    void InsertRows(TRowInsertions insertions);
    void AppendRow(TPartsListRow row);
    // The rows at these indexes (any order, no duplicates).
    void RemoveRows(std::vector<int> indexes);
    void Clear();
    // Every row replaced at once (the view forgets its selection).
    void ReplaceRows(std::vector<TPartsListRow> rows);
    void SetRow(int i, TPartsListRow row);
    void SetText(int i, int column, const QString &text);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // An edit of any cell stores the text and puts the row's quantity through the
    // quantity rule.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // After each InsertRows, however many blocks it took.
    void RowsAdded();

private:
    int m_list;
    std::vector<TPartsListRow> m_rows;
    QStringList m_captions;
    QStringList m_hints;
};
