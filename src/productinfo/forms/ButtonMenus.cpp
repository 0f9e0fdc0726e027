#include "productinfo/forms/ButtonMenus.h"

#include "core/forms/MainForm.h"
#include "platform/forms/NamedWidget.h"

#include <QMenu>

QMenu *ButtonMenu(TMainForm &form, const char *menuName, const char *ownerName)
{
    const QString name = QString::fromLatin1(menuName);
    if (auto *menu = form.findChild<QMenu *>(name))
        return menu;
    auto *menu = NewNamed<QMenu>(&form, menuName);
    if (auto *owner = form.findChild<QWidget *>(QString::fromLatin1(ownerName)))
        PopupOnRightClick(owner, menu);
    return menu;
}

void PopupOnRightClick(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, menu,
                     [owner, menu](const QPoint &p) { menu->popup(owner->mapToGlobal(p)); });
}
