#pragma once

#include <QObject>
#include <QString>

class IProgramLauncher;
class QAction;
class QMenu;
class QTimer;
class QToolButton;
class TMainForm;

// The CAD and EPLAN actions of the article panel and the result list: the article's CAD page,
// the part-data manager's comparison of two articles, the CAD basket tool and the EPLAN
// data-portal program for the selected rows. The parts-list window reaches the comparison and
// the data portal through the main window's operations of the same names.
class TArticleCadActions : public QObject
{
public:
    explicit TArticleCadActions(TMainForm &form);

    // The multi-CAD button with its menu, the EPLAN items of the CAD button's menu, and the
    // bring-to-front timer of the local CAD start.
    void CreateComponents();

    void BtnCADClick();
    void BtnCADCompareClick();
    // The part-data manager's comparison of two part numbers, and its two notes.
    void RunCADCompare(const QString &partNoA, const QString &partNoB);
    void ShowCompareConfigurableHint();
    void ShowEditStrokeHint(const QString &typeCode);
    void BtnCADMultiClick();
    void BtnEplanBasketClick();
    void BtnEplanDXFClick();
    // The parts (each followed by ";") to the EPLAN data-portal program with the method;
    // with openDxfFolder the folder of its drawings is opened afterwards.
    void RunEplanDataPortal(const QString &method, const QString &parts, bool openDxfFolder);
    void TimerBringToFrontAfterLocalCADTimer();

    QToolButton *BtnCADMulti = nullptr;
    QMenu *PopupMenuCADMulti = nullptr;
    QAction *MenuItemCADMulti = nullptr;
    QAction *MenuItemEPLANDXF = nullptr;
    QAction *MenuItemEPLANBasket = nullptr;
    QAction *EPLANDXF = nullptr;
    QAction *EPLANBasket = nullptr;
    QTimer *TimerBringToFrontAfterLocalCAD = nullptr;

private:
    IProgramLauncher &Launcher();

    TMainForm &m_form;
};
