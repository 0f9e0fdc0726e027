#pragma once

#include "productinfo/LinkActions.h"

#include <QObject>
#include <QString>
#include <QStringView>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TMainForm;

// The panel's links as the link menus read them, and a taken link stored back into the
// label it names. Shared by the menus' items and their QR codes.
LinkActions::TPanelLinks ReadPanelLinks(TMainForm &form);
QString TakePanelLink(TMainForm &form, LinkActions::Source source, bool forceShop = false);

// The link menus of the article panel's buttons (bare copy, clipboard, mail and the
// browsers), the search menu of the ID fields, and the buttons around the panel that open
// a link of the shown or the selected articles.
class TArticleLinkMenus : public QObject
{
public:
    explicit TArticleLinkMenus(TMainForm &form);

    void CreateComponents();

    // The bare link of a copy item, as plain text not marked as the program's own.
    void CopyBareLink(QStringView item);
    // The formatted action of a menu's item with that action code.
    void FormattedLinkAction(QStringView menu, int code);
    // The symbol's DXF address; a failing look-up is told and copies nothing.
    void Copy_SymbolDXFClick();

    void BtnAccessoriesClick();
    void BtnSparePartsClick();
    void BtnShowOnlineClick();
    void MNU_BringToFrontClick();
    void MNU_BringToFrontNotFocusedClick();

    QMenu *PopupMenuSearch = nullptr;
    QMenu *PopupMenuSearchForOnline = nullptr;
    QToolButton *BtnShowOnline = nullptr;

private:
    void CreateLinkMenu(const char *menuName, QWidget *owner, const char *suffix,
                        const char *bareItem, const char *copyItem = nullptr);
    void CreateSearchMenu();

    TMainForm &m_form;
};
