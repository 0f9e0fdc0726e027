#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>
#include <functional>

// The product tree's view. It tracks the node under the mouse (the hot node), and reports
// clicks (saying whether they hit the expand button), key releases, printable characters and
// the mouse leaving to the main window's handlers.
class TProductTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TProductTreeView(QWidget *parent = nullptr);

    // The node under the mouse; invalid when the mouse is not over a node.
    QModelIndex HotIndex() const { return m_hotIndex; }
    bool IsOnExpandButton(const QPoint &pos) const;

    std::function<void(const QModelIndex &, bool onExpandButton)> OnNodeClick;
    std::function<void(QKeyEvent *)> OnKeyUp;
    std::function<void(QChar)> OnKeyPress;
    std::function<void(const QModelIndex &)> OnHotChange;
    std::function<void()> OnMouseLeave;
    // The background of a whole row before the row is drawn.
    std::function<void(QPainter *, const QRect &, const QModelIndex &, bool selected)>
        OnPaintRowBackground;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    void setHot(const QModelIndex &index);

    bool m_pressOnButton = false;
    // The release that ends a double click is no second click.
    bool m_doubleClicked = false;
    QPersistentModelIndex m_hotIndex;
};
