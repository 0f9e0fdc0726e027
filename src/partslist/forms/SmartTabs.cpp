/*
 * Keeps a name and a count for each tab and shows both as the tab's caption. The setters change
 * only the strip's own lists; RefreshCaptions carries them over to the tab texts, so a change
 * shows after that call. A right click builds a new menu, whose entries rename the tab under the
 * mouse or make a tab current. The look comes from one proxy style that the strips share: it
 * handles tab shapes, captions and padding itself and hands the rest to the application's style.
 */
#include "partslist/forms/SmartTabs.h"

#include "platform/forms/FileDialogs.h"
#include "platform/forms/OwnColours.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <utility>

namespace {

// The strip's look: grey captions padded 3 px by 8 px, the selected tab on a light field,
// the caption under the mouse blue. A style sheet drew it that way before; this draws the
// same pixels without a style sheet's parsing, polishing and rule look-ups. As the style
// sheet did, the tabs' shapes and captions are drawn by the Windows style, and everything
// else, and every measure, comes from the application's style.
class TSmartTabsStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style passed in and becomes its proxy, so this needs an
    // instance of its own. Measures that the Windows style asks for while it works come back to
    // the overrides below.
    TSmartTabsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (!tab || (element != CE_TabBarTab && element != CE_TabBarTabShape &&
                     element != CE_TabBarTabLabel)) {
            application()->drawControl(element, option, painter, widget);
            return;
        }
        if (element == CE_TabBarTab) {
            // Both calls come back into this override, so shape and caption each get their own
            // treatment below. The shape goes first, as the caption is painted on top of it.
            drawControl(CE_TabBarTabShape, tab, painter, widget);
            drawControl(CE_TabBarTabLabel, tab, painter, widget);
            return;
        }
        if (element == CE_TabBarTabShape && (tab->state & State_Selected)) {
            painter->fillRect(tab->rect, QColor(0xF3, 0xF3, 0xF3));
            return;
        }
        // The caller's option is const, so colours and state change in a copy. Selected shapes
        // have returned by now; unselected shapes and all captions get here.
        QStyleOptionTab coloured(*tab);
        const QBrush caption(CaptionColour(tab->state));
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Base})
            coloured.palette.setBrush(role, caption);
        // The style sheet drew no focus frame around a caption.
        coloured.state &= ~State_HasFocus;
        baseStyle()->drawControl(element, &coloured, painter, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            if (element == SE_TabBarTabText) {
                QStyleOptionTab inner(*tab);
                // Takes off the padding that sizeFromContents added: a tab of 100 by 24 at 0,0
                // leaves 84 by 18 at 8,3. Both must use the same padding, or the caption no longer
                // fits its room.
                inner.rect = tab->rect.adjusted(kPadX, kPadY, -kPadX, -kPadY);
                return baseStyle()->subElementRect(element, &inner, widget);
            }
            if (element == SE_TabBarTabLeftButton || element == SE_TabBarTabRightButton)
                return baseStyle()->subElementRect(element, option, widget);
        }
        return application()->subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        case PM_TabBarTabHSpace:
        case PM_TabBarTabVSpace:
        case PM_TabBarTabShiftHorizontal:
        case PM_TabBarTabShiftVertical:
            return 0; // the padding takes their place
        default:
            return application()->pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type != CT_TabBarTab)
            return application()->sizeFromContents(type, option, size, widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        // With an icon, a content size of 60 by 16 becomes 60 + 12 + 16 = 88 wide and 16 + 6 = 22
        // high; without one it is 76 by 22.
        const int iconRoom = tab && !tab->icon.isNull() ? 12 : 0;
        return size + QSize(iconRoom + 2 * kPadX, 2 * kPadY);
    }

    // What is not the tabs' own is the application style's.
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // Overriding one polish hides the base class's other overloads, which is why the using lines
    // name them again. Both calls must reach the same style, since unpolish undoes what polish set
    // up.
    void polish(QWidget *widget) override { application()->polish(widget); }
    void unpolish(QWidget *widget) override { application()->unpolish(widget); }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        application()->drawPrimitive(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        application()->drawComplexControl(control, option, painter, widget);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        application()->drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        return application()->subControlRect(control, option, sub, widget);
    }
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget) const override
    {
        return application()->hitTestComplexControl(control, option, pos, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        return application()->styleHint(hint, option, widget, returnData);
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        return application()->standardIcon(which, option, widget);
    }
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                const QStyleOption *option) const override
    {
        return application()->generatedIconPixmap(mode, pixmap, option);
    }
    int layoutSpacing(QSizePolicy::ControlType one, QSizePolicy::ControlType two,
                      Qt::Orientation orientation, const QStyleOption *option,
                      const QWidget *widget) const override
    {
        return application()->layoutSpacing(one, two, orientation, option, widget);
    }

    // One for all strips, gone with the application.
    static QStyle *Shared()
    {
        static QPointer<TSmartTabsStyle> shared;
        // QWidget::setStyle takes no ownership, so the application object becomes the parent and
        // deletes the style at its end. The QPointer is null after that instead of dangling.
        if (!shared) {
            shared = new TSmartTabsStyle;
            shared->setParent(qApp);
        }
        return shared;
    }

private:
    static constexpr int kPadX = 8;
    static constexpr int kPadY = 3;

    // Asked anew at each call, so a change of the application's style takes effect without
    // touching the shared object.
    static QStyle *application() { return QApplication::style(); }

    static QColor CaptionColour(QStyle::State state)
    {
        // The mouse wins over the selection: a selected, enabled tab under the mouse is blue. A
        // disabled tab skips this case and is dark when selected, else grey.
        if ((state & State_MouseOver) && (state & State_Enabled))
            return {0x00, 0x80, 0xFF};
        if (state & State_Selected)
            return {0x37, 0x37, 0x37};
        return {0x80, 0x80, 0x80};
    }
};

} // namespace

TSmartTabs::TSmartTabs(int tabCount, QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("SmartTabs"));
    setStyle(TSmartTabsStyle::Shared());
    // The caption under the mouse has its own colour.
    setAttribute(Qt::WA_Hover);
    // The strip and its arrows keep the application's colours, whatever the window's: a strip
    // with a style sheet took no colours from its parent.
    setPalette(OwnColours::ApplicationPalette(this));
    setExpanding(false);
    setUsesScrollButtons(true);
    // Qt's scroll arrows of the strip carry no name of their own.
    for (const auto &[name, spoken] : {std::pair{"ScrollLeftButton", "Scroll left"},
                                       std::pair{"ScrollRightButton", "Scroll right"}}) {
        if (auto *arrow = findChild<QToolButton *>(QLatin1String(name)))
            arrow->setAccessibleName(QString::fromLatin1(spoken));
    }
    setDrawBase(false);
    // The two lists get one entry per tab, in tab order, and no method here lengthens them later.
    // A tab's text starts empty, not as "[0]", until RefreshCaptions runs.
    for (int i = 0; i < tabCount; ++i) {
        m_names.append(QString());
        m_counts.append(QStringLiteral("0"));
        addTab(QString());
    }
}

void TSmartTabs::SetTabName(int index, const QString &name)
{
    if (index >= 0 && index < m_names.size())
        m_names[index] = name;
}

void TSmartTabs::SetCountText(int index, const QString &count)
{
    if (index >= 0 && index < m_counts.size())
        m_counts[index] = count;
}

QString TSmartTabs::TabCaption(int index) const
{
    // The name Pumps with the count 3 gives "Pumps[3]". Both getters return an empty text for an
    // index outside the lists, which gives "[]".
    return TabName(index) + u'[' + CountText(index) + u']';
}

void TSmartTabs::RefreshCaptions()
{
    for (int i = 0; i < count(); ++i)
        setTabText(i, TabCaption(i));
}

QMenu *TSmartTabs::BuildContextMenu(int tabIndex)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SmartTabsMenu"));
    // The menu opens without anyone waiting for it, so closing it must also delete it. One that is
    // never shown goes with its parent, the strip.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (tabIndex >= 0) {
        QAction *rename =
            menu->addAction(RenameText + QStringLiteral(" >") + TabName(tabIndex) + u'<');
        connect(rename, &QAction::triggered, this, [this, tabIndex] { RenameTab(tabIndex); });
        menu->addSeparator();
    }
    for (int i = 0; i < count(); ++i) {
        // Shows the text of the last refresh, while the rename entry reads the stored name. The
        // index is captured by value, as the loop is over when an entry is picked.
        QAction *pick = menu->addAction(tabText(i));
        connect(pick, &QAction::triggered, this, [this, i] { setCurrentIndex(i); });
    }
    return menu;
}

void TSmartTabs::RenameTab(int index)
{
    FileDialogs::Request request;
    request.title = RenameText + QStringLiteral(" >") + TabName(index) + u'<';
    request.prompt = RenamePrompt;
    request.proposedName = TabName(index);
    const std::optional<QString> name = FileDialogs::GetText(this, request);
    // No value means a cancelled box: no name is stored and no signal sent.
    if (!name)
        return;
    // Stored before the signal, so a slot that reads TabName gets the new name.
    SetTabName(index, *name);
    emit TabNameChanged(index);
}

void TSmartTabs::contextMenuEvent(QContextMenuEvent *event)
{
    // tabAt gives -1 beside the tabs, and the menu then has no rename entry. popup returns at
    // once; the choice arrives later through the connected actions.
    BuildContextMenu(tabAt(event->pos()))->popup(event->globalPos());
}
