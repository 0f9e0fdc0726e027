#pragma once

#include "core/ProductListColumns.h"
#include "core/ProductRows.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

// The item model of the result list over its row store. Texts are produced when the view
// asks for them; hidden rows are left out of the view. Structural changes go through
// brackets so that the view follows once however many rows change:
// - BeginRebuild/EndRebuild around clearing and refilling the store (the view forgets
//   selection and expansion);
// - BeginUpdate/EndUpdate around adding or deleting children, sorting and hiding (one
//   layout change; selection, focus and expansion stay with rows that stay shown).
class TProductListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TProductListModel(QObject *parent = nullptr);

    TProductRowStore &Rows() { return m_rows; }
    const TProductRowStore &Rows() const { return m_rows; }

    // The text of a cell; the default shows the columns' texts without customer data.
    using TextFunction = std::function<QString(const TProductData &, int column)>;
    void SetTextFunction(TextFunction text);

    void BeginRebuild();
    void EndRebuild();
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateDepth > 0; }

    // Adds a row (null parent: a root row) or deletes a row's children; outside a bracket
    // each is its own update.
    TProductNode *AddRow(TProductNode *parent, TProductData data);
    void DeleteChildren(TProductNode *parent);

    // Sets every row's hidden flag by the predicate in one pass and updates the view once;
    // when no flag changes, the view is left alone.
    void SetRowsHidden(const std::function<bool(const TProductNode &)> &hidden);
    void ShowAllRows();
    // The same for the root rows only (group and child rows keep their flags).
    void SetRootRowsHidden(const std::function<bool(const TProductNode &)> &hidden);
    // One row's flag; inside a bracket the view follows at its end.
    void SetRowHidden(TProductNode *node, bool hidden);
    // The root rows the view shows.
    int ShownRootCount() const { return static_cast<int>(m_rows.Top().shownChildren().size()); }

    TProductNode *NodeFromIndex(const QModelIndex &index) const;
    // The index of a shown row (invalid for hidden rows and inside a bracket).
    QModelIndex IndexFromNode(const TProductNode *node, int column = 0) const;

    // Reorders every level by the column's comparison.
    void SortRows(int column, Qt::SortOrder order);

    void SetColumnCaption(int column, const QString &caption);
    QString ColumnCaption(int column) const { return m_captions.value(column); }
    void SetColumnHint(int column, const QString &hint);
    // The alignment of a column's texts in place of its design alignment.
    void SetColumnAlignment(int column, Qt::Alignment alignment);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    TProductNode *nodeOrTop(const QModelIndex &index) const;
    void collectRemoved(TProductNode &node);
    void refreshShown();
    void changedRows(int changed);

    TProductRowStore m_rows;
    TextFunction m_text;
    QStringList m_captions;
    QStringList m_hints;
    QHash<int, Qt::Alignment> m_alignments;
    int m_updateDepth = 0;
    QSet<const TProductNode *> m_removed;
    // The root rows shown after hiding, gathered while their flags were set (no row below
    // the roots), for the update's end.
    std::vector<TProductNode *> m_shownRoots;
    bool m_shownRootsGathered = false;
};
