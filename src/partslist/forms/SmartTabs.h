#pragma once

#include <QStringList>
#include <QTabBar>

class QMenu;

// The tab strip of the parts-list window: per tab a list name and a count text, shown as
// name + "[" + count + "]" after each caption refresh. A right click opens the strip's
// own menu: rename the tab under the mouse, or pick any tab.
class TSmartTabs : public QTabBar
{
    Q_OBJECT

public:
    explicit TSmartTabs(int tabCount, QWidget *parent = nullptr);

    QString TabName(int index) const { return m_names.value(index); }
    void SetTabName(int index, const QString &name);
    QString CountText(int index) const { return m_counts.value(index); }
    void SetCountText(int index, const QString &count);
    // What the tab shows: name + "[" + count + "]".
    QString TabCaption(int index) const;
    // Shows every tab's caption.
    void RefreshCaptions();

    // The language's texts of the rename entry and of its input box.
    QString RenameText = QStringLiteral("Rename");
    QString RenamePrompt = QStringLiteral("New Name");

    // The strip's menu for a right click on a tab (-1: beside the tabs).
    QMenu *BuildContextMenu(int tabIndex);
    // Asks for the tab's new name; a cancelled box keeps the old one.
    void RenameTab(int index);

signals:
    void TabNameChanged(int index);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QStringList m_names;
    QStringList m_counts;
};
