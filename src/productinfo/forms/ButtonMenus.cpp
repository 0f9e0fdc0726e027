#include "productinfo/forms/ButtonMenus.h"

#include "core/forms/MainForm.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/NamedWidget.h"

#include <QMenu>

QMenu *ButtonMenu(TMainForm &form, const char *menuName, const char *ownerName)
{
    // Looked up in the window's index: a walk of the whole window per menu adds up.
    if (auto *menu = component<QMenu>(&form, menuName))
        return menu;
    auto *menu = NewNamed<QMenu>(&form, menuName);
    if (auto *owner = component<QWidget>(&form, ownerName))
        PopupOnRightClick(owner, menu);
    return menu;
}

void PopupOnRightClick(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint &p) { menu->popup(owner->mapToGlobal(p)); });
}
