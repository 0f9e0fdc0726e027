/*
 * Paints a highlight frame over a label's picture and lets a combo box's owner draw the items of
 * its list. Setting a drawing function puts a delegate on the list view, which fixes the item
 * height and calls that function back while it is set.
 */
#include "core/forms/MainFormControls.h"

#include "platform/DesignScale.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace UnitMain {

void TImage::SetHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

void TImage::paintEvent(QPaintEvent *event)
{
    // The picture is drawn first so that the frame lies on top of it.
    QLabel::paintEvent(event);
    if (!m_highlighted)
        return;
    QPainter p(this);
    QPen pen(QColor(0x00, 0x91, 0xDC), 3);
    // Mitred joins keep the frame's corners square; Qt's default bevel would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen's middle one pixel inside, so that all three pixels fall in the client area.
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

namespace {

// Items of the fixed height, drawn by the combo box's drawing function.
class TOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    TOwnerDrawDelegate(TComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(DesignScale::Px(TComboBox::kItemHeight));
        return size;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Clearing the function later leaves this delegate installed: items then get the standard
        // drawing but keep the fixed height.
        if (!m_box->OnDrawItem()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        m_box->OnDrawItem()(painter, option.rect, index.row(),
                            option.state & QStyle::State_Selected);
    }

private:
    TComboBox *m_box;
};

} // namespace

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent) {}

void TComboBox::SetOnDrawItem(DrawItem draw)
{
    m_draw = std::move(draw);
    if (m_draw)
        view()->setItemDelegate(new TOwnerDrawDelegate(this));
}

} // namespace UnitMain
