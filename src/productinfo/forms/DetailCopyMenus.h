#pragma once

#include "productinfo/CopyMenus.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QToolButton;
class TMainForm;

// The copy menus of the main window's article panel: their captions are set just before they
// open, from the shown article; the result list's pop-up mirrors the tool bar. The picture,
// photo and symbol menus copy the media-server links (DetailPictureMenus.cpp).
class TDetailCopyMenus : public QObject
{
public:
    explicit TDetailCopyMenus(TMainForm &form);

    void CreateCopyMenuComponents();
    void PopupMenuCopyDescriptionPopup();
    void PopupMenuCopyTypeCodePopup();
    void PopupMenuCopyPartNoPopup();
    void PopupMenuCopyAddInfoPopup(int k);
    void PopupMenuCopyQuickDataSheetPopup();
    void PopupMenuDetailsPopup();
    void PopupMenuCopyPicturePopup();
    void PopupMenuVarkoToolsPopup();
    QString BuildAlternativesCompareLink() const;
    void MNUAlternativesCompareClick();
    void MNUAlternativesCompareCOPYClick();
    // Compares the alternative whose part number is field Tag of the alternatives text.
    void AlternativeCADCompareClick(const QAction *item);
    void MenuItemCopyAddInfo4Click(const QAction *item);
    // Without a sender, the selection of a focused ID field is copied.
    void CopyAllClick(bool withSender);
    void OutlookCopyAllClick();
    void CopyA4Click();
    // Commands of the menus above that are not built yet.
    void CopyItemDrawingClick();
    void Copy_PhotoClick();
    void Copy_SymbolClick();
    void Copy_SymbolDXFClick();
    void EPLANDataPortal1Click();
    void BtnCADMultiClick();

    QMenu *PopupMenuCopyDescription = nullptr;
    QMenu *PopupMenuCopyTypeCode = nullptr;
    QMenu *PopupMenuCopyPartNo = nullptr;
    QMenu *PopupMenuCopyQuickDataSheet = nullptr;
    // PopupMenuCopyAddInfo (column 1), PopupMenuCopyAddInfo2 .. 9.
    std::array<QMenu *, 10> PopupMenuCopyAddInfo{};
    // Column 4's copy item, which stands for its first alternative while it lists them.
    QAction *MenuItemCopyAddInfo4 = nullptr;
    // The copy-link menus of the picture, the photo and the symbol.
    QMenu *PopupMenuCopyDrawing = nullptr;
    QMenu *PopupMenuCopyPhoto = nullptr;
    QMenu *PopupMenuCopySymbol = nullptr;
    // The in-house tools, opened by ImageKVIRD.
    QMenu *PopupMenuVarkoTools = nullptr;
    QToolButton *ImageKVIRD = nullptr;

private:
    void CreateAlternativesItems(QMenu *menu, QAction *first);
    void CreatePictureMenuComponents();
    CopyMenus::TShownTexts CopyMenuTexts() const;

    TMainForm &m_form;
};
