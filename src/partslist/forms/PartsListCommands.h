#pragma once

#include "core/SettingsCatalogue.h"
#include "core/forms/SettingTargets.h"
#include "partslist/HandOver.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class TMainForm;
class TExportForm;
class TQuickAddForm;
class TWemtalImportExport;
struct TPartsListDialogStart;
struct TPanelChanges;

// The main window's side of the parts lists: the quantity field, the buttons and menu
// entries that add to a list, insert into it or replace a row, the entries that pick or
// empty a list, the texts the lists' captions are made of, the hand-over of the selected
// articles, and the settings of the lists, their window and the export dialog.
class TPartsListCommands : public QObject
{
public:
    explicit TPartsListCommands(TMainForm &form);
    ~TPartsListCommands() override;

    void CreateComponents();
    // Adds the selected result rows (or, with none, the ident-code fields) to list 1..10:
    // position -1 takes the list's selected row; after/before insert there, else append.
    void Add2PartsListNew(int list, int position, bool after, bool before);
    void BtnInsertAfterInPartslistClick();
    void BtnInsertAfterInPartslistMultiClick();
    void BtnInsertBeforeInPartslistClick();
    void BtnInsertBeforeInPartslistMultiClick();
    void BtnExchangeInPartslistClick();
    // Replaces row i of the current list by the shown article.
    void ExchangeInPartsList(int i);
    // What the hand-over reads of the window, read in this one place.
    THandOverState HandOverState() const;
    QString GetBNNForPartNo(const QString &partNo) const;
    QString GetPUForPartNo(const QString &partNo) const;
    QString GetPICForPartNo(const QString &partNo) const;
    QString GetSIGForPartNo(const QString &partNo) const;
    QString GetSYMForPartNo(const QString &partNo) const;
    QString GetBTNForPartNo(const QString &partNo) const;
    bool IsValidPartNo(const QString &partNo) const;
    void UpdatePartsListCaptions();
    // The quantity panel as wide as the quantity and the add button's bar ask for now, also
    // before the panel has been laid out.
    void FitQuantityPanel();
    void DelAllPLClick(int list);
    void DMAdd2PartslistMenuClick(int list);
    void Add2PartslistClick();
    void ShowPartslistClick();
    void PL1Click(int list);
    // Files dropped on the window: ".PRX" files go into the current list.
    void DropPartsListFiles(const QStringList &paths);

    // The settings values of the lists' names and the active tab.
    SettingAccess PartsListSettingTarget(const SettingsCatalogue::Entry &entry);
    // The parts-list window's place, size and visibility, the quick-add choices, and the
    // export dialog's column and link lists.
    SettingAccess PartsListWindowSettingTarget(const SettingsCatalogue::Entry &entry);
    SettingAccess ExportOptionSettingTarget(const SettingsCatalogue::Entry &entry);
    // Parts of the restore at the first activation.
    void RestorePartsListWindow();
    void RestoreQuickAddChoices();
    void MirrorPartsListTools();
    void BuildExportLists();
    void RestoreExportOptions();
    // The caption of export column `id` (0..19) in the export dialog.
    QString ExportColumnCaption(int id) const;
    // The Designation of every catalogue row of every list in the current language.
    void RewritePartsListDesignations();
    void RelabelPartsListWindows();
    // The export dialog, the parts-list window and its row editor.
    void ApplyPartsListTexts();
    // The search-key dialog made after those texts were applied gets its share of them.
    void ApplySearchKeyDialogTexts();
    // The export, quick-add and Wemtal dialogs. Where the program's windows are made on first
    // use (FormRefs.h), a dialog is made here when first needed, with the texts, lists and
    // choices the start gave it; else the reference as it stands.
    TExportForm *ExportDialog();
    TQuickAddForm *QuickAddDialog();
    TWemtalImportExport *WemtalDialog();

    QWidget *PanelEditNo = nullptr;
    QLineEdit *EditNo = nullptr;
    QWidget *ToolBar01 = nullptr;
    QToolButton *BtnAddToPartsList = nullptr;
    // Shown while exactly one row of the current list is selected.
    QWidget *ToolBar8 = nullptr;
    QWidget *ToolBar12 = nullptr;
    QWidget *ToolBar13 = nullptr;
    QWidget *ToolBar14 = nullptr;
    QWidget *ToolBar15 = nullptr;
    QToolButton *BtnExchangeInPartslist = nullptr;
    QToolButton *BtnInsertAfterInPartslist = nullptr;
    QToolButton *BtnInsertBeforeInPartslist = nullptr;
    QToolButton *BtnInsertAfterInPartslistMulti = nullptr;
    QToolButton *BtnInsertBeforeInPartslistMulti = nullptr;

    QToolButton *ShowPartslist = nullptr;
    QMenu *PopupMenuPartslistSelect = nullptr;
    std::array<QAction *, 11> PL{}; // PL1 .. PL10
    QMenu *DeleteAllEntriesInPartsList = nullptr;
    QAction *DelAllItemsPartsList = nullptr;
    std::array<QAction *, 11> DelAllPL{}; // DelAllPL1 .. DelAllPL10
    QMenu *Add2PL = nullptr;
    std::array<QAction *, 11> DMAdd2Partslist{}; // DMAdd2Partslist1 .. 10 in PopupMenuDetails

    // Labels that only carry texts of the language.
    QLabel *Label_PartsList = nullptr;
    QLabel *Label_AddToPartsList = nullptr;
    QLabel *Label01 = nullptr; // the tabs' rename text
    QLabel *Label02 = nullptr; // the rename prompt

    // Set while the first activation restores the ten lists: no caption refresh meanwhile.
    bool FRestoringPartsLists = false;
    bool FPartsListShown = false;

private:
    void FillExportLists(TExportForm &x) const;
    void RestoreExportOptionsInto(TExportForm &x);
    void ApplyDialogTexts(QWidget *dialog, const TPanelChanges *texts) const;

    TMainForm &m_form;
    bool FPartsListTextsApplied = false;
    std::unique_ptr<TPartsListDialogStart> m_dialogStart;
};
