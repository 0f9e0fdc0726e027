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

    // The columns keep their widths in design units, as the lists store them; the view lays
    // them out for its font (the font's design scale, and a font larger than the list's at
    // 100 % widens them in proportion), and never narrower than the column's caption. Only
    // a width the user drags changes the kept width.
    ListStream::Widths StoredWidths() const;
    void SetStoredWidths(const ListStream::Widths &widths);
    int DesignWidth(int column) const;
    void SetDesignWidth(int column, int designWidth);
    int ToPixels(int designWidth) const;
    int ToDesign(int pixels) const;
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

    double layoutScale() const;
    // Lays column c out from its kept width; -1 lays out every column.
    void layOut(int column = -1);
    int captionWidth(int column) const;

    TPartsListModel *m_model = nullptr;
    std::vector<int> m_designWidths;
    bool m_layingOut = false;
    // How much larger than the list's font at 100 % the font is (never below 1).
    double m_fontGrowth = 1.0;
};
