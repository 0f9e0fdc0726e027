#pragma once

#include <QObject>

class QAction;
class QMenu;
class QToolButton;
class TMainForm;

// The main window's hand-over to the circuit-drawing program: the shown article or the
// selected ones as the program's XML parts list, each item with its circuit-symbol name from
// the product-data service, written to a file of its own before the program (in the edition
// chosen) is started with it. With both editions installed the buttons offer the edition.
class TSchematicExport : public QObject
{
public:
    explicit TSchematicExport(TMainForm &form);

    // The edition menus and the buttons' clicks.
    void CreateComponents();

    void ButtonAdd2SorvaneClick();
    void ButtonSorvaneSelectMenuClick();
    void ButtonSorvaneMultiSelectMenuClick();
    // The edition items: the edition becomes the chosen one, then the export runs.
    void ChooseEditionAndExport(bool professional);

    QMenu *PopupMenuSorvane = nullptr;
    QMenu *PopupMenuSorvaneMulti = nullptr;
    QAction *SorvaneStarter1 = nullptr;
    QAction *SorvaneProfessional1 = nullptr;
    QAction *SorvaneStarter2 = nullptr;
    QAction *SorvaneProfessional2 = nullptr;

private:
    // Both editions found: the buttons open the edition menus instead of exporting.
    bool OffersEditions() const;
    void AddEditions(QMenu *menu, QAction *&starter, QAction *&professional, int n);

    TMainForm &m_form;
};
