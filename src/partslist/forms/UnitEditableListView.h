#pragma once

#include "partslist/ListStream.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

class QLineEdit;
class TPartsListModel;

// The list view of one parts list: a report of the 21 columns with grid lines, whole-row
// and multiple selection. It reports clicks, keys and selection changes to the window's
// handlers and keeps the columns' least widths.
//
// A cell is edited in place by a line editor laid over it: started by a middle-button press
// on the cell, by the Ctrl key pressed and released alone (at the last clicked point; a Ctrl
// shortcut or a Ctrl click starts nothing) and by the window's "Edit" entry. Leaving the
// editor (also for the list) and Enter write the text through the model, which puts the
// row's quantity through the quantity rule; Esc, a scroll of the list and the mouse wheel
// end the edit without writing, and so does a press or click in the list outside the editor
// once the editor has let its text go.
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

    // --- the inline editor -----------------------------------------------------------------
    // Starts editing the cell under the point (viewport coordinates) when there is one and
    // OnEditing allows it.
    void StartCellEdit(const QPoint &point);
    // Writes the editor's text and ends the edit; nothing while none runs.
    void CommitCellEdit();
    // Ends the edit without writing.
    void CancelCellEdit();
    bool IsEditing() const { return m_editor != nullptr; }
    QLineEdit *CellEditor() const { return m_editor; }
    // The row and column being edited, -1 when none.
    int EditRow() const;
    int EditColumn() const;
    // The last point pressed or clicked in the list, (-1, -1) once forgotten (a scroll or a
    // turn of the wheel forgets it).
    QPoint ClickPoint() const { return m_clickPoint; }
    void ResetClickPos() { m_clickPoint = QPoint(-1, -1); }
    // Where the context menu was last asked for, in viewport coordinates.
    QPoint ContextMenuPoint() const { return m_menuPoint; }

    // Returns true when the key is used and the view should not see it.
    std::function<bool(QKeyEvent *)> OnKeyDown;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // A row became selected (selected true) or the selection lost rows (false); the row is
    // the one the change reports first, -1 for none.
    std::function<void(int row, bool selected)> OnSelectItem;
    // Whether a cell may be edited now; edits are allowed without it.
    std::function<bool()> OnEditing;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TCellEditDelegate;
    void selectionChangedBy(const QItemSelection &selected, const QItemSelection &deselected);
    void keepLeastWidth(int column, int newSize);
    void editorMade(QLineEdit *editor);
    // Del in the editor reaches the window's key handler, as the list's own keys do.
    bool editorKey(QKeyEvent *event);
    void scrolled();

    double layoutScale() const;
    // Lays column c out from its kept width; -1 lays out every column.
    void layOut(int column = -1);
    int captionWidth(int column) const;

    TPartsListModel *m_model = nullptr;
    std::vector<int> m_designWidths;
    bool m_layingOut = false;
    // How much larger than the list's font at 100 % the font is (never below 1).
    double m_fontGrowth = 1.0;
    QPointer<QLineEdit> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    QPoint m_clickPoint{-1, -1};
    QPoint m_menuPoint{-1, -1};
    bool m_ctrlAlone = false;
};
