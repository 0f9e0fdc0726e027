#include "partslist/forms/SmartTabs.h"

#include "platform/forms/FileDialogs.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <utility>

TSmartTabs::TSmartTabs(int tabCount, QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("SmartTabs"));
    setExpanding(false);
    setUsesScrollButtons(true);
    // Qt's scroll arrows of the strip carry no name of their own.
    for (const auto &[name, spoken] : {std::pair{"ScrollLeftButton", "Scroll left"},
                                       std::pair{"ScrollRightButton", "Scroll right"}}) {
        if (auto *arrow = findChild<QToolButton *>(QLatin1String(name)))
            arrow->setAccessibleName(QString::fromLatin1(spoken));
    }
    setDrawBase(false);
    for (int i = 0; i < tabCount; ++i) {
        m_names.append(QString());
        m_counts.append(QStringLiteral("0"));
        addTab(QString());
    }
    // Set once the tabs are there: each tab added to a strip with a style sheet is measured
    // through it at once.
    setStyleSheet(QStringLiteral("QTabBar::tab { color: #808080; padding: 3px 8px; }"
                                 "QTabBar::tab:selected { background: #F3F3F3; color: #373737; }"
                                 "QTabBar::tab:hover { color: #0080FF; }"));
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (tabIndex >= 0) {
        QAction *rename =
            menu->addAction(RenameText + QStringLiteral(" >") + TabName(tabIndex) + u'<');
        connect(rename, &QAction::triggered, this, [this, tabIndex] { RenameTab(tabIndex); });
        menu->addSeparator();
    }
    for (int i = 0; i < count(); ++i) {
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
    if (!name)
        return;
    SetTabName(index, *name);
    emit TabNameChanged(index);
}

void TSmartTabs::contextMenuEvent(QContextMenuEvent *event)
{
    BuildContextMenu(tabAt(event->pos()))->popup(event->globalPos());
}
