#pragma once

#include <QString>
#include <functional>
#include <memory>

class IProgramLauncher;
class QAction;
class TPartListForm;

// The parts-list window's hand-overs of the current list to the local tools: the XML parts
// list to the circuit-drawing program (in the edition chosen), the part numbers to the
// EPLAN data-portal program, the job file to the CAD basket tool, and two selected rows to
// the part-data manager's comparison. The programs get argument lists, never a shell.
class TPartsListToolHandOvers
{
public:
    // Adds the edition entries to PopupMenuSorvane and the EPLAN entries to
    // PopupMenuCADMultiPL.
    explicit TPartsListToolHandOvers(TPartListForm &form);
    ~TPartsListToolHandOvers();

    void Add2SorvaneClick();
    void PopupMenuSorvaneClick();
    void Sorvane5Starter1Click();
    void Sorvane5Professional1Click();
    void MenuItemEPLANBasketPLClick();
    void MenuItemEPLANDXFPLClick();
    void CADBasketClick();
    void BtnCADComparePLClick();

    QAction *Sorvane5Starter1;
    QAction *Sorvane5Professional1;
    QAction *MenuItemEPLANBasketPL;
    QAction *MenuItemEPLANDXFPL;

    // The main window's data-portal hand-over (method, part list, open the DXF folder);
    // tests record it.
    std::function<void(const QString &, const QString &, bool)> RunEplanDataPortal;

private:
    // The main window's launcher; without a main window one of the window's own.
    IProgramLauncher &Launcher();
    void ShowStartFailure(const QString &message);

    TPartListForm &m_form;
    std::unique_ptr<IProgramLauncher> m_ownLauncher;
};
