/*
 * Stacks a main part, a bar and a panel from top to bottom and lets the user shift the split by
 * dragging the bar. A drag turns the pointer's movement since the press into a wanted panel height
 * and passes it to SetWanted, which invalidates the layout so that setGeometry splits the room
 * anew. The wanted height is stored apart from the height given, so a small window does not
 * overwrite it. The bar ignores moves until SetLayout has given it the layout.
 */
#include "core/forms/DockedPanelLayout.h"

#include "core/WindowLayout.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QWidgetItem>
#include <algorithm>

namespace {
constexpr int kBarHeight = 5;
} // namespace

TDockedPanelLayout::TDockedPanelLayout(QWidget *parent, QWidget *main, QWidget *bar, QWidget *panel,
                                       int panelLeast)
    : QLayout(parent), m_panelLeast(panelLeast)
{
    setContentsMargins(0, 0, 0, 0);
    int i = 0;
    // The order fixes the slots used by number elsewhere: 0 main, 1 bar, 2 panel.
    for (QWidget *w : {main, bar, panel}) {
        addChildWidget(w);
        // The item only refers to the widget; the widget itself belongs to the parent it was added
        // to.
        m_items[static_cast<size_t>(i++)] = new QWidgetItem(w);
    }
    bar->setFixedHeight(kBarHeight);
}

TDockedPanelLayout::~TDockedPanelLayout()
{
    for (QLayoutItem *item : m_items)
        delete item;
}

void TDockedPanelLayout::SetWanted(int height)
{
    // Only the lower limit is applied here: with a least height of 80, a wish of 50 is stored as
    // 80. The window's height is considered in setGeometry.
    m_wanted = std::max(height, m_panelLeast);
    invalidate();
}

void TDockedPanelLayout::addItem(QLayoutItem *item)
{
    // The three parts are given at construction.
    delete item;
}

int TDockedPanelLayout::count() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const QLayoutItem *i) { return i != nullptr; }));
}

QLayoutItem *TDockedPanelLayout::itemAt(int index) const
{
    return index >= 0 && index < 3 ? m_items[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem *TDockedPanelLayout::takeAt(int index)
{
    if (index < 0 || index >= 3)
        return nullptr;
    QLayoutItem *item = m_items[static_cast<size_t>(index)];
    // The slot is emptied, not closed up, so the other parts keep their numbers. The caller now
    // owns the item, and the destructor finds null here.
    m_items[static_cast<size_t>(index)] = nullptr;
    return item;
}

bool TDockedPanelLayout::panelShown() const
{
    // A widget item is empty when its widget is explicitly hidden, so this holds even before the
    // window itself is shown.
    return m_items[2] && !m_items[2]->isEmpty();
}

QSize TDockedPanelLayout::sizeHint() const
{
    QSize s = m_items[0] ? m_items[0]->sizeHint() : QSize();
    if (panelShown())
        s.rheight() += kBarHeight + m_wanted;
    return s;
}

QSize TDockedPanelLayout::minimumSize() const
{
    QSize s = m_items[0] ? m_items[0]->minimumSize() : QSize();
    if (panelShown()) {
        s.rheight() += kBarHeight + m_panelLeast;
        // The parts share one width, so the wider minimum counts, while the heights add up.
        s.setWidth(std::max(s.width(), m_items[2]->minimumSize().width()));
    }
    return s;
}

void TDockedPanelLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!m_items[0])
        return;
    if (!panelShown()) {
        if (m_items[1])
            m_items[1]->widget()->hide();
        m_items[0]->setGeometry(rect);
        return;
    }
    const int room = rect.height() - kBarHeight;
    const int least = m_items[0]->minimumSize().height();
    const int panel = WindowLayout::PartsListPanelHeight(m_wanted, room, least);
    // With a height of 605 the room is 600; a panel of 200 then leaves 400 for the main part, the
    // bar starts at 400 and the panel at 405. The lower limit of 0 avoids a negative height when
    // the panel exceeds the room.
    const int top = std::max(0, room - panel);
    m_items[0]->setGeometry(QRect(rect.left(), rect.top(), rect.width(), top));
    if (m_items[1]) {
        // An earlier pass without the panel may have hidden the bar.
        m_items[1]->widget()->show();
        m_items[1]->setGeometry(QRect(rect.left(), rect.top() + top, rect.width(), kBarHeight));
    }
    m_items[2]->setGeometry(QRect(rect.left(), rect.top() + top + kBarHeight, rect.width(), panel));
}

TPanelSplitterBar::TPanelSplitterBar(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
}

void TPanelSplitterBar::mousePressEvent(QMouseEvent *event)
{
    // Global coordinates, because the bar itself moves during the drag and local ones would shift
    // with it.
    m_pressY = event->globalPosition().toPoint().y();
    m_pressWanted = m_layout ? m_layout->Wanted() : 0;
}

void TPanelSplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_layout || !(event->buttons() & Qt::LeftButton))
        return;
    const QWidget *area = m_layout->parentWidget();
    const int moved = event->globalPosition().toPoint().y() - m_pressY;
    // Not higher than the room the main part leaves.
    const int most = area->height() - height() - m_layout->itemAt(0)->minimumSize().height();
    // Moving up makes the difference negative and the panel higher: pressed at 500 with 200
    // wanted, a move to 450 asks for 250. The inner maximum keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    m_layout->SetWanted(std::clamp(m_pressWanted - moved, m_layout->PanelLeast(),
                                   std::max(m_layout->PanelLeast(), most)));
}

void TPanelSplitterBar::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOption option;
    option.initFrom(this);
    // The bar between parts stacked one above the other.
    option.state &= ~QStyle::State_Horizontal;
    p.drawControl(QStyle::CE_Splitter, option);
}
