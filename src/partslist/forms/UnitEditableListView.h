#pragma once

#include "partslist/ListStream.h"

#include <QTableView>
#include <functional>
#include <vector>

class TPartsListModel;

// The list view of one parts list: a report of the 21 columns with grid lines, whole-row
// and multiple selection. It reports clicks, keys and selection changes to the window's
// handlers and keeps the columns' least widths.
class TEditableListView : public QTableView
{
    Q_OBJECT

public:
    explicit TEditableListView(QWidget *parent = nullptr);

    void SetListModel(TPartsListModel *model);
    TPartsListModel *ListModel() const { return m_model; }

    // The selected rows in list order.
    std::vector<int> SelectedRows() const;
    int SelectedCount() const;
    // The first selected row, -1 when none.
    int FirstSelectedRow() const;
    void SelectRow(int row);

    ListStream::Widths StoredWidths() const;
    void SetStoredWidths(const ListStream::Widths &widths);
    // Applies the font's height to the rows.
    void FitRowHeight();

    // Returns true when the key is used and the view should not see it.
    std::function<bool(QKeyEvent *)> OnKeyDown;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // A row became selected (selected true) or the selection lost rows (false); the row is
    // the one the change reports first, -1 for none.
    std::function<void(int row, bool selected)> OnSelectItem;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void selectionChangedBy(const QItemSelection &selected, const QItemSelection &deselected);
    void keepLeastWidth(int column, int newSize);

    TPartsListModel *m_model = nullptr;
};
