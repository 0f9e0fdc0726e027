#pragma once

#include <QTreeView>
#include <functional>

class TProductListModel;
class TProductNode;

// The result list's tree view. It reports its events to the main window's handlers in the
// order those expect: a button press expands at once, the release then reports the node
// click (saying whether it hit the expand button) and the click; keys report key-down
// before the view's own handling and the character after it.
class TProductListView : public QTreeView
{
    Q_OBJECT

public:
    explicit TProductListView(QWidget *parent = nullptr);

    TProductListModel *ListModel() const;
    TProductNode *NodeAt(const QModelIndex &index) const;
    // Whether the point (viewport coordinates) lies on a row's expand button.
    bool IsOnExpandButton(const QPoint &pos) const;
    // From Begin to End, changes of fonts, header and row heights leave the rows' layout to
    // be made once afterwards (by the next scroll, paint or pass of the event loop) instead
    // of at each change: a layout visits every row. A scroll asked for meanwhile waits for
    // the end too, and only the last one is made, on the rows as they are then.
    void BeginGeometryBatch();
    void EndGeometryBatch();
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex &index) const override;

    std::function<void(const QModelIndex &, bool onExpandButton)> OnNodeClick;
    std::function<void()> OnClick;
    std::function<void(const QModelIndex &)> OnDblClick;
    std::function<void(int column, const QPoint &viewportPos)> OnColumnClick;
    // Returns true when the key is handled and the view should not see it.
    std::function<bool(QKeyEvent *)> OnKeyDown;
    std::function<void(QChar)> OnKeyPress;
    std::function<void(QKeyEvent *)> OnKeyUp;
    std::function<void(QWheelEvent *)> OnMouseWheel;
    std::function<void(const QModelIndex &, int column)> OnHotChange;
    std::function<void()> OnScroll;
    // The indentation area of the Type column: its background, and the bars of child rows.
    std::function<void(QPainter *, const QRect &, const QModelIndex &, bool selected)>
        OnPaintIndentation;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool viewportEvent(QEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;

private:
    void setHot(const QModelIndex &index, int column);
    void scrollToPending();

    bool m_pressOnButton = false;
    QPersistentModelIndex m_hotIndex;
    int m_hotColumn = -1;
    int m_geometryBatch = 0;
    bool m_geometryPending = false;
    // While set, a row's place is the whole view.
    bool m_wholeView = false;
    QPersistentModelIndex m_scrollIndex;
    ScrollHint m_scrollHint = EnsureVisible;
};
