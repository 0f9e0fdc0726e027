#pragma once

#include "core/ProductListCellStyle.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QChar;
class QKeyEvent;
class QListWidgetItem;
class QModelIndex;
class QPoint;
class QWheelEvent;
class TMainForm;
class TProductNode;
struct TProductData;

// The result list's handlers: the texts and colours of its cells, its clicks, focus, keys
// and wheel, the multi-select display, and the group, child and spare-part rows of an
// expanded row. The view, its model and the panels around it are the window's.
class TResultListHandlers
{
public:
    explicit TResultListHandlers(TMainForm &form);

    // --- cells (ResultListRows.cpp) --------------------------------------------------------
    QString ProductListGetText(const TProductData &row, int column) const;
    QColor ProductListBeforeCellPaint(const TProductData &row, int column) const;
    TCellTextStyle ProductListPaintText(const TProductData &row, int column) const;

    // --- events (ResultListHandlers.cpp) ---------------------------------------------------
    void ProductListClick();
    void ProductListNodeClick(const QModelIndex &index, bool onExpandButton);
    void ProductListDblClick(const QModelIndex &index);
    void ProductListColumnClick(int column, const QPoint &viewportPos);
    void ProductListColumnResize(int column);
    void ProductListScroll();
    void ProductListHeaderClick(int column);
    void ProductListFocusChanged(const QModelIndex &current);
    void ProductListHotChange(const QModelIndex &index, int column);
    bool ProductListKeyDown(QKeyEvent *event);
    void ProductListKeyPress(QChar key);
    void ProductListKeyUp(QKeyEvent *event);
    void ProductListMouseWheel(QWheelEvent *event);
    void ListBoxMultiSelectClick(QListWidgetItem *item);
    void MNUAutoFitColumnWidthProductListClick();
    // The selected result rows in selection (tree) order.
    std::vector<const TProductData *> SelectedProducts() const;
    // The multi-select display closed: the single article's tool bar and fields again.
    void HideMultiSelectPanel();
    // The filters, the tree and the rows built anew (after a change of the region or of the
    // products offered), the shown article selected again; nothing before the first search.
    void RebuildProductViews();
    // Set by a click that only expanded or was on a group row: the click that follows it
    // does not show an article.
    bool FSuppressProductListClick = false;

    // --- expansion rows (ResultListRows.cpp, ResultListSpareParts.cpp) ---------------------
    void ProductListExpanding(const QModelIndex &index);
    // Rows of an expansion: a group under the expanded row, child rows under the group.
    TProductNode *AddGroupRow(TProductNode *parent, const QString &caption, int count);
    TProductNode *AddChildRow(TProductNode *group, const QString &typeCode, const QString &partNo,
                              const QString &packingUnit, const QString &description, bool force);
    QString GetAccessoryGroupText(const QString &groupId) const;
    // The spare parts of an expanded row, asked for before its accessory groups are added:
    // the kept lines of the service's answer, none when no group is to be shown.
    std::optional<QStringList> QuerySpareParts(const TProductNode &row);
    // The spare-parts group of the kept lines under the row, one child row per line.
    void AddSparePartRows(TProductNode *row, const QStringList &kept);

private:
    TCellStyleContext CellStyleContext() const;

    TMainForm &m_form;
};
