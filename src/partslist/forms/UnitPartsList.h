#pragma once

#include "partslist/PartsLists.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class QPushButton;
class TEditableListView;
class TLnkLabel;
class TMainForm;
class TListOperations;
class TPartsListAlternatives;
class TPartsListCompareLinks;
class TPartsListExcelExport;
class TPartsListFormattedCopy;
class TPartsListMassDownload;
class TPartsListModel;
class TPartsListPlainExports;
class TPartsListRuns;
class TQuickAddRunner;
class TRowChangeLock;
class TRowEditing;
class TPartsListToolHandOvers;
class TPartsListWemtal;
class TSmartTabs;

// The parts-list window, which shows the ten lists it is handed when it is made. The
// current list is the one of the active tab (list number = tab index + 1); exactly one list
// view is shown at a time. The window is created at start-up and lives until the program
// ends; the main window it is made with shows, hides and places it, and shows the article
// of a row selected here. Without a main window (or once it is gone) the window shows the
// lists alone.
class TPartListForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kListCount = TPartsLists::kCount;

    TPartListForm(TPartsLists &lists, TMainForm *mainForm, QWidget *parent = nullptr);
    ~TPartListForm() override;

    // --- the lists ---------------------------------------------------------------------
    // List n = 1..10 (null outside): its view here, its rows, name and the current list in
    // the lists the window was handed. A list's view is made when first asked for (the
    // current list's with the window), hidden; ListViewIfMade gives null until then.
    TEditableListView *ListView(int n) const;
    TEditableListView *ListViewIfMade(int n) const;
    TPartsListModel *Model(int n) const { return m_partsLists.Model(n); }
    int CurrentList() const { return m_partsLists.Current(); }
    void SetCurrentList(int n) { m_partsLists.SetCurrent(n); }
    QString ListName(int n) const { return m_partsLists.Name(n); }
    void SetListName(int n, const QString &name) { m_partsLists.SetName(n, name); }
    TPartsLists &Lists() const { return m_partsLists; }
    // The main window the window was made with; null without one, or once it is gone.
    TMainForm *MainWindow() const;

    // Held while a run over a list works through its rows; the commands that change rows or
    // lists do nothing meanwhile and their controls are disabled (partslist/RowChangeGuard.h).
    TRowChangeGuard &RowGuard() { return m_partsLists.RowGuard(); }
    bool RowsBusy() const { return m_partsLists.RowsBusy(); }
    // Cut and the move commands follow whether a row is selected (and no run holds the rows).
    void UpdateSelectionCommands(bool selected);
    void UpdateSelectionCommands();

    // --- handlers ----------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormHide();
    void SmartTabsTabChange();
    void SmartTabsTabNameChange();
    void ListViewClick();
    // A row of list `list` became selected (or unselected); row -1 with false only
    // refreshes the selection display.
    void ListViewSelectItem(int list, int row, bool selected);
    bool ListViewKeyDown(int list, QKeyEvent *event);
    void ListViewInsert();
    void TrackBarZoomChange();
    void RemoveMinMaxButtons();
    void ButtonPLAlignmentMouseUp();
    void PLAlignmentClick(int tag);
    void PageControlDELETEChange();
    void CopyProductCompareLinkClick();

    // --- list files ----------------------------------------------------------------------
    void ButtonLoadPLClick();
    void ButtonSavePLClick();
    // Dropped files: every ".PRX" file in turn replaces the current list; one that cannot
    // be read ends the drop.
    void DropFiles(const QStringList &paths);
    // Reads a list file into list n and names the list after it; a file that cannot be read
    // or decoded leaves the list as it was and says why. True when the list was replaced.
    bool LoadListFile(const QString &path, int list);

    // --- commands of the rows --------------------------------------------------------------
    void DeleteSelectedClick();
    // Commands whose work comes with the list operations, exports and online actions.
    void DelAllClick();
    void PartsListCopyAllClick();
    void BtnPartslistCompareClick();
    void BtnConsolidateClick();
    void AdjusttoPackagingUnitsClick();
    void ExcelRunClick();
    void BtnAddPartslistToOnlineBasketClick();
    void CADBasketClick();
    void BtnCADComparePLClick();
    void BtnSPCCompareClick();
    void PopupMenuSorvaneClick();
    void Add2SorvaneClick();
    // The entry of PopupMenuMassDownload chooses what is fetched; without one (the main
    // window's quick action) the data sheets.
    void MassDownloadClick(const QAction *entry = nullptr);
    void ButtonDeliveryDatePartsListClick();
    void QuickAddButtonClick();
    void ButtonAutoFitClick();
    void SortFirstClick();
    void SortUpClick();
    void SortDownClick();
    void SortLastClick();
    void ExportToWemtalClick();
    void ImportFromWemtalClick();
    void SAPXLS_ExportClick();
    void ButtonSaveVarkoFormatClick();
    void ButtonICCheckClick();
    void BtnAdd2MyProjectsClick();
    void BtnPartsListAlternativesClick();
    // The current list as an HTML table and text on the clipboard, and on to Word or Outlook.
    void PartsListCopyFormatted();
    // The web-shop article address of a row: the link of its type and ident codes.
    QString PrepareTypeSearch(const QString &partNo, const QString &id1, const QString &id2,
                              const QString &stroke, bool isConfigurable) const;
    void CopySelectedItems(int targetList);
    void MnuMulitplyQuantityClick(QAction *entry);
    void PopupMenuPartsListPopup();
    // The held move buttons (direction 1 up, 0 down) and their repeat timer.
    void BtnSortUpMouseDown();
    void BtnSortDownMouseDown();
    void ToolButtonMouseUp();
    void Timer1Timer();
    // A click on a column header of list `list`: the sort, after a question.
    void ListViewColumnClick(int list, int column);
    // The run of QuickAdd (the dialog first); QuickAddButtonClick calls it.
    void QuickAdd();
    // The progress panel's cancel button: the run ends at its next row.
    void ButtonCancelClick();

    // --- row editing ---------------------------------------------------------------------
    void PartsListEditClick();
    void ListViewDblClick();
    void ApplyRowEditor();
    void EditNeighbourRow(bool forward);
    void ButtonEditNextItemClick();
    void ButtonLeftClick();
    void BtnGetDataForPartNoClick();
    void BtnGetDataForTypeClick();
    void FillRowFromCatalogue(const QString &text);
    void BtnConfigureAgainClick();
    // The column of list n under the point (viewport coordinates); -1 without a row there.
    int GetSubItemAt(int list, const QPoint &point) const;
    // The tabs' count texts, the menus' list captions and the counters of the current list.
    void RefreshCaptions();

    // --- state -------------------------------------------------------------------------
    bool FCancel = false;
    int FSortColumn = 0;
    int FPreviousSortColumn = 0;
    bool FSortDescending = false;
    int FRepeatDirection = 0;
    int FDblClickedColumn = 0;
    bool FMoved = false;

    // --- components --------------------------------------------------------------------
    TSmartTabs *SmartTabs;
    QWidget *Panel1;
    QWidget *ToolBar1;
    QWidget *ToolBar2;
    QLabel *LblNoOfItemsInPartslist;
    QWidget *ListArea;
    QWidget *PanelBottom;
    QLabel *LblLineNo;
    QWidget *PanelQuickAddInProgress;
    QLabel *QuickAddInProgessHeader;
    QLabel *QuickAddinProgressNoOfItemsProcessed;
    QPushButton *ButtonCancel;
    TLnkLabel *LabelProductCompare;
    TLnkLabel *LabelSPCCompare;
    QTimer *Timer1;

    QToolButton *Cut;
    QToolButton *DelAll;
    QToolButton *Copy_Image;
    QToolButton *BtnPartslistCompare;
    QToolButton *BtnConsolidate;
    QToolButton *BtnRoundPackagingUnits;
    QToolButton *ExcelRun;
    QToolButton *BtnAddPartslistToOnlineBasket;
    QToolButton *BtnCADBasket;
    QToolButton *BtnCADComparePL;
    QToolButton *BtnSPCCompare;
    QToolButton *Add2Sorvane;
    QToolButton *DownloadAllDatasheets;
    QToolButton *ButtonDeliveryDatePartsList;
    QToolButton *QuickAddButton;
    QToolButton *ButtonAutoFit;

    QToolButton *SortFirst;
    QToolButton *BtnSortUp;
    QToolButton *BtnSortDown;
    QToolButton *SortLast;
    QToolButton *Export_To_Wemtal;
    QToolButton *Import_From_Wemtal;
    QToolButton *ToolButton4;
    QToolButton *SAPXLS_Export;
    QToolButton *ButtonLoadPL;
    QToolButton *ButtonSavePL;
    QToolButton *ButtonSaveVarkoFormat;
    QToolButton *ButtonICCheck;
    QToolButton *BtnAdd2MyProjects;
    QToolButton *BtnPartsListAlternatives;
    QToolButton *ButtonPLAlignment;

    QMenu *PopupMenuPartsList;
    QAction *MNUAutoFitColumnWidthPartsList;
    QAction *PartsListEdit;
    QAction *PartsListCut;
    QAction *PartsListDeleteAll;
    QMenu *CopyToList;
    std::array<QAction *, kListCount + 1> CopyToListEntries{}; // CopyToList1 .. 10
    QMenu *CurrentSelectionQuantity;
    QAction *PartsListCompare;
    QAction *ConsolidateSameItems;
    QAction *AdjusttoPackagingUnits;
    QAction *PartsListCopyAll;
    QAction *PartsListExportToSap;
    QAction *PartsListExporttoExcel;
    QAction *PartsListAddToSorvane;
    QAction *PartsListAdd2Basket;
    QAction *MNUCAD;
    QAction *First;
    QAction *SortUp;
    QAction *SortDown;
    QAction *Last;

    QMenu *PopupMenuPartListAlignment;
    QMenu *PopupMenuCopySpecial;
    QMenu *PopupMenu_ProductCompare;
    QMenu *PopupMenu_SPCCompare;
    QMenu *PopupMenuCADMultiPL;
    QMenu *PopupMenuSorvane;
    QMenu *PopupMenuMassDownload;

    // The concerns behind the commands of the list's files, links and hand-overs.
    TPartsListToolHandOvers &ToolHandOvers() const { return *m_toolHandOvers; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateComponents();
    void CreateToolBars();
    void CreateBottomPanel();
    void CreateMenus();
    void CreateLists();
    TEditableListView *MakeListView(int n) const;
    void ConnectList(int n);
    // The made views keep the lists' order in the focus chain, after the tool bars.
    void ChainListViews() const;
    // A list's font in the size of the product tree's.
    static QFont ZoomedListFont(QFont list, const QFont &tree);
    void ApplyZoomSteps(TEditableListView &view) const;
    // The names, the current list and the widths follow the lists, and the other way round.
    void FollowLists();
    void CentreProgressPanel();
    // The five tool bars of the main window with the insert and exchange buttons.
    void ShowInsertToolBars(bool shown);
    void ShowSelectedArticle(int list, int row);
    void CreateOutputConcerns();

    TPartsLists &m_partsLists;
    QPointer<TMainForm> m_mainForm;
    mutable std::array<TEditableListView *, kListCount + 1> m_lists{};
    // The last control before the lists in the focus chain.
    QPointer<QWidget> m_focusBeforeLists;
    // The product tree's fonts the zoom gave the lists: the first two that changed the lists'
    // font, and the last. A view made later goes through the same changes as one made with
    // the window (its header takes the lists' font only from the second change on).
    std::vector<QFont> m_zoomSteps;
    std::optional<QFont> m_zoomFont;
    std::unique_ptr<TRowChangeLock> m_rowLock;
    std::unique_ptr<TListOperations> m_listOps;
    std::unique_ptr<TRowEditing> m_rowEditing;
    std::unique_ptr<TQuickAddRunner> m_quickAdd;
    std::unique_ptr<TPartsListPlainExports> m_plainExports;
    std::unique_ptr<TPartsListWemtal> m_wemtal;
    std::unique_ptr<TPartsListToolHandOvers> m_toolHandOvers;
    std::unique_ptr<TPartsListCompareLinks> m_compareLinks;
    // The online actions over the list, the alternatives, the mass download.
    std::unique_ptr<TPartsListRuns> m_runs;
    std::unique_ptr<TPartsListAlternatives> m_alternatives;
    std::unique_ptr<TPartsListMassDownload> m_massDownload;
    std::unique_ptr<TPartsListFormattedCopy> m_formattedCopy;
    std::unique_ptr<TPartsListExcelExport> m_excelExport;
};
