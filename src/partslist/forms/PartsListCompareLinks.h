#pragma once

#include <QString>
#include <vector>

class QAction;
class QMenu;
class TPartListForm;
struct TPartsListRow;

// The web links of the parts-list window: the shop's article comparison and the
// spare-parts comparison of the selected rows (opened, copied bare, or handed to the main
// window's link actions), and the projects link of the whole current list. The links are
// kept in the window's hidden labels LabelProductCompare and LabelSPCCompare.
class TPartsListCompareLinks
{
public:
    // Adds the link actions to PopupMenu_ProductCompare and PopupMenu_SPCCompare.
    explicit TPartsListCompareLinks(TPartListForm &form);

    void BtnPartslistCompareClick();
    void CopyProductCompareLinkClick();
    // The link actions by the item's image index: 0 copy, 1 Outlook, 2 Firefox, 3 Chrome,
    // 4 and 7 Edge.
    void MenuItemProductCompareClick(int imageIndex);
    void BtnSPCCompareClick();
    void CopyLinkSPCCompareClick();
    void SPCCompareClick(int imageIndex);
    void BtnAdd2MyProjectsClick();

    // The product-compare link of the selected rows into LabelProductCompare; without rows
    // to compare the user is told to select some, and false says that the action stops.
    bool BuildListCompareLink();
    // The spare-parts link and caption into LabelSPCCompare; false (both empty) when they
    // could not be built.
    bool BuildSparePartsCompareLink();

    QAction *CopyLinkSPCCompare;

private:
    std::vector<bool> SelectedFlags() const;
    const std::vector<TPartsListRow> &CurrentRows() const;
    void AddLinkActions(QMenu *menu, const char *kind, QAction *before,
                        void (TPartsListCompareLinks::*handler)(int));

    TPartListForm &m_form;
};
