#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

// How the quick datasheet's grid looks at the moment: whether its cells show their text,
// and the colour of its grid lines.
struct TQuickDatasheetLook
{
    bool TextShown = true;
    QColor GridLines{0xC0, 0xC0, 0xC0};
};

// Paints the cells with their grid lines and gives every row the height its value needs.
class TQuickDatasheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TQuickDatasheetDelegate(std::function<TQuickDatasheetLook()> look, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The height the value text (column 1, several lines, wrapped at the column's width)
    // needs, plus one.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    TQuickDatasheetLook Look() const { return m_look ? m_look() : TQuickDatasheetLook(); }

private:
    std::function<TQuickDatasheetLook()> m_look;
};

// The two-column grid of the quick datasheet: rows of variable height, horizontal and
// vertical grid lines, the whole row selected, columns of 200 pixels (40 to 1000).
class TQuickDatasheetView : public QTreeView
{
    Q_OBJECT

public:
    explicit TQuickDatasheetView(QWidget *parent);

    // Measures every row again and repaints.
    void MeasureRows();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
