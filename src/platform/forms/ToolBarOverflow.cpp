/*
 * Puts a menu of a tool bar's hidden controls behind its extension button. Install creates the
 * menu and an event filter on that button, both owned by the bar. A left press refills the menu
 * from the bar's actions and opens it under the button. The entries work through the original
 * buttons, so the handlers stay connected there.
 */
#include "platform/forms/ToolBarOverflow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

const char *const kMenuName = "ToolBarOverflowMenu";

// The buttons an item of the bar stands for: the button itself, or the shown buttons of a
// group of them.
QList<QToolButton *> buttonsOf(QWidget *w)
{
    if (auto *button = qobject_cast<QToolButton *>(w))
        return {button};
    QList<QToolButton *> shown;
    // The group itself is hidden while it waits, which makes isVisible false for all its buttons;
    // isHidden singles out those hidden on their own.
    for (QToolButton *b : w->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            shown.append(b);
    return shown;
}

void addItem(QMenu *menu, QToolButton *button)
{
    QString caption = button->text();
    if (caption.isEmpty())
        caption = button->accessibleName();
    // The submenu stays the button's: the next clear takes its entry out but does not delete it.
    if (QMenu *own = button->menu()) {
        QAction *sub = menu->addMenu(own);
        sub->setText(caption);
        sub->setIcon(button->icon());
        sub->setEnabled(button->isEnabled());
        return;
    }
    QAction *a = menu->addAction(button->icon(), caption);
    a->setEnabled(button->isEnabled());
    QObject::connect(a, &QAction::triggered, button, [b = QPointer<QToolButton>(button)] {
        if (b)
            b->click();
    });
}

// Refills the menu with the bar's items that are shown but wait behind the extension.
void fill(QToolBar *bar, QMenu *menu)
{
    menu->clear();
    for (QAction *item : bar->actions()) {
        QWidget *w = bar->widgetForAction(item);
        // A visible action with a hidden widget is one the bar had no room for. An invisible
        // action was hidden by the program and stays out of the menu.
        if (!item->isVisible() || !w || !w->isHidden())
            continue;
        for (QToolButton *button : buttonsOf(w))
            addItem(menu, button);
    }
}

class TExtensionFilter : public QObject
{
public:
    TExtensionFilter(QToolBar *bar, QMenu *menu) : QObject(bar), m_bar(bar), m_menu(menu) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *extension = qobject_cast<QToolButton *>(watched);
        if (!extension)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return false;
            fill(m_bar, m_menu);
            if (!m_menu->isEmpty())
                m_menu->popup(extension->mapToGlobal(QPoint(0, extension->height())));
            // Swallowed even when the menu is empty, so the button never toggles the bar's
            // expanded state.
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The button saw no press, so the matching release and a double click are kept from it
            // too.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        default:
            return false;
        }
    }

private:
    QToolBar *m_bar;
    QMenu *m_menu;
};

} // namespace

namespace ToolBarOverflow {

void Install(QToolBar *bar)
{
    // The named menu marks the bar as done; a second filter would fill and open another menu.
    if (Menu(bar))
        return;
    auto *menu = new QMenu(bar);
    menu->setObjectName(QString::fromLatin1(kMenuName));
    // The bar makes its extension button with its layout.
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"),
                                                    Qt::FindDirectChildrenOnly);
    if (extension)
        extension->installEventFilter(new TExtensionFilter(bar, menu));
}

QMenu *Menu(const QToolBar *bar)
{
    return bar->findChild<QMenu *>(QString::fromLatin1(kMenuName), Qt::FindDirectChildrenOnly);
}

} // namespace ToolBarOverflow
