#pragma once

#include <QObject>

class QAction;
class QMenu;
class TMainForm;

// The local CAD start of the main window: the shown article opened in the locally installed
// part-data manager through its API component, after its configuration was checked.
class TLocalCadStarter : public QObject
{
public:
    explicit TLocalCadStarter(TMainForm &form);

    // The CAD button's menu and the entry of the details menu.
    void CreateLocalCadComponents();
    void BtnCADSelectMenuItem();
    // A push button as sender starts it in the lenient mode (a failed check does not stop it).
    void BtnLocalCADClick(QObject *Sender);
    void StartLocalCad(bool lenient);

    // The CAD button's menu: the web CAD page and the part-data manager.
    QMenu *PopupMenuCADOnlineOffline = nullptr;
    QAction *MenuItemCADOnline = nullptr;

private:
    TMainForm &m_form;
};
