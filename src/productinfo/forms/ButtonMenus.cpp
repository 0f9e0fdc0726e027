#include "productinfo/forms/ButtonMenus.h"

#include "core/forms/MainForm.h"
#include "platform/forms/NamedWidget.h"

#include <QMenu>

namespace {

// The button menus are the window's own children: looked up among them, not through every
// control of the window (a menu not made yet would cost a walk over all of them).
QMenu *ownMenu(TMainForm &form, const char *menuName)
{
    return form.findChild<QMenu *>(QString::fromLatin1(menuName), Qt::FindDirectChildrenOnly);
}

} // namespace

QMenu *ButtonMenu(TMainForm &form, const char *menuName, const char *ownerName)
{
    if (auto *menu = ownMenu(form, menuName))
        return menu;
    return ButtonMenu(form, menuName, form.findChild<QWidget *>(QString::fromLatin1(ownerName)));
}

QMenu *ButtonMenu(TMainForm &form, const char *menuName, QWidget *owner)
{
    if (auto *menu = ownMenu(form, menuName))
        return menu;
    auto *menu = NewNamed<QMenu>(&form, menuName);
    if (owner)
        PopupOnRightClick(owner, menu);
    return menu;
}

void PopupOnRightClick(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint &p) { menu->popup(owner->mapToGlobal(p)); });
}
