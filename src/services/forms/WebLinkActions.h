#pragma once

#include "services/WebLinks.h"

#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TLnkLabel;
class TMainForm;

namespace EngineeringTools {
class IProgramFinder;
}

// The main window's way to the maker's web pages and tools: the web search of the shown
// article, the comparison of the selected articles and its link menu, a tree node's shop
// page, the product families, the new products, the engineering tools (online, or a local
// program of the maker), the app portal, feedback, release notes and the in-house tools.
// Each composes its link, stores it in the link label named for it and opens that.
class TWebLinkActions : public QObject
{
public:
    explicit TWebLinkActions(TMainForm &form);
    ~TWebLinkActions() override;

    // The buttons, menus and link labels, and the clicks of the window's own buttons.
    void CreateComponents();

    void ButtonSearchClick();
    // The comparison of the selected rows into LnkLabelCompareMulti; their part numbers.
    QString BuildProductCompareLink();
    void BtnCompareMultiClick();
    void MenuItemProductCompareClick(int imageIndex);
    void ButtonSearchTreeNodeInQuobelClick();
    void PFClick(const QAction *item);
    void ConFinderClick();
    void ButtonNewProducts2Click();
    void Engineering_Click(const QAction *item);
    void BtnQuenlotClick();
    void FeedbackClick();
    void ButtonWhatsNewClick();
    void ImageKVIRDClick();
    void MenuItemAnRClick();
    void FlowrateTool1Click();
    void AirSpring1Click();
    void MenuItem12Click();
    void BtnFioriClick();
    void ButtonsWithTextClick();

    // Finds the maker's local programs of the engineering menu (tests put their own in place).
    std::shared_ptr<EngineeringTools::IProgramFinder> ProgramFinder;

    QToolButton *RightButton = nullptr;
    QToolBar *ToolBarWebLinks = nullptr;
    QToolButton *PF_DropDown = nullptr;
    QToolButton *Engineering_DropDown = nullptr;
    QToolButton *ButtonNewProducts = nullptr;
    QToolButton *ButtonWhatsNew = nullptr;
    QMenu *PopupMenu_Engineering = nullptr;
    QMenu *PopupMenu_ProductCompare = nullptr;
    QMenu *Approvals = nullptr;
    QAction *CF1 = nullptr;
    QAction *FlowrateTool1 = nullptr;
    QAction *AirSpring1 = nullptr;
    QAction *MenuItem12 = nullptr;
    QAction *ButtonsWithText10 = nullptr;

    // The labels that carry the links (hidden).
    TLnkLabel *Engineering = nullptr;
    TLnkLabel *LabelPF = nullptr;
    TLnkLabel *LabelNewProducts = nullptr;
    TLnkLabel *LabelKVIRD = nullptr;
    TLnkLabel *LnkLabelCompareMulti = nullptr;

protected:
    // The search button goes and comes with the search fields (hidden while rows are
    // multi-selected); the link bar's width follows its captions.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateTopPanelButtons();
    void CreateProductFamilyItems();
    void CreateEngineeringItems();
    void CreateCompareItems();
    void CreateToolItems();
    void ConnectWindowButtons();
    // The link bar's width in the top panel's row.
    void FitLinkBar();

    // The dealer's link of the shown article opened; false without a dealer's template.
    bool OpenDealerLink();
    TWebLinkParts LinkParts() const;
    // The link into the label, then opened; an empty link opens nothing.
    void Open(TLnkLabel *label, const QString &link);

    TMainForm &m_form;
};
