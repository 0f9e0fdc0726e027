#pragma once

#include "core/ProductData.h"
#include "core/ProductListCellStyle.h"
#include "core/Records.h"
#include "platform/HashedStringList.h"

#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;
class QAction;
class QKeyEvent;
class QListWidgetItem;
class QToolBar;
class QWheelEvent;
class TProductListDelegate;
class TProductListModel;
class TProductListView;
class TProductNode;
class TRegistryIniFile;

// The main window. Its code is split by concern over the MainForm*.cpp files of the
// subsystems' forms folders; the fields keep the names the other windows and the
// program's units use.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- start-up and shutdown -----------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    static QString GetTempFolder();
    static QString GetLocaleText();
    static QString GetWindowsUserName();
    void SetRegionIndexFromLanguage();

    // --- program texts and language ----------------------------------------------------------
    QString GetProgramString(int number) const;
    void LanguageCB_Change(QObject *sender);

    // --- operations later concerns fill in ---------------------------------------------------
    void InstallMainWindowHook();
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    void RegisterClipboardListener();
    void LayoutTopPanel();
    void ReadAdditionalSettings();
    void DetectOfflineConfigurator();
    void DetectEplanDataPortal();
    void DetectLocalTools();
    void ReadMenuChoices();
    void ActionOnClipboard();
    void LoadHistory();
    void SetFilterButtonImages();
    void SizeActionToolBars();
    void SetEditHint();
    void PrepareDetailLabels();
    void SaveSettings();
    void SettingsClick();

    // --- unit-level data -----------------------------------------------------------------------
    // Start-up flags and helpers.
    bool FWebServicesFailed = false;
    bool FSuppressProductListClick = false;
    bool FHistoryTimerRearm = false;
    bool FKeyboardHookInstalled = false;
    QString FTempFolder;
    bool FClipboardTriggerArmed = true;
    bool FWritingClipboard = false;
    bool FIgnoreClipboardUpdate = false;
    QLocale FFormatSettingsUS{QLocale::English, QLocale::UnitedStates};
    bool FFirstActivationPending = true;
    bool FSearchFieldUntouched = true;
    bool FLeftToRightLayout = true;
    bool FInternalUser = false;
    int FDomainKey = 0;
    int FUserKey = 0;
    QString FUserName;
    std::unique_ptr<TRegistryIniFile> FSettingsIni;
    bool FTopPanelExpanded = false;
    int FRegionIndex = 0;
    QString FLocalDataFolder;
    QString FExportPath;
    QString FEplanAccessToken;
    QString FFolderDescription;
    QString FAnalyticsId;
    QString FAnalyticsQuery;
    QString FAnalyticsParam;
    bool FSkipAllInfoFiles = false;
    std::array<bool, 10> FSkipInfoFile{}; // 1..9
    // The command line without the program name (tests set their own before FormCreate).
    QStringList FCommandLineArguments;
    QString FWindowsLanguage;  // the three-letter Windows language name
    QString FWindowsLanguage2; // its first two letters
    int FDefaultProductRange = 4;
    // Set when FormCreate ran to its end; nothing is saved at close otherwise.
    bool FSetupFinished = false;

    // Local tools.
    bool FWemtalServerInstalled = false;
    QString FCadInstallDir;
    QString FCadAssistantPath;
    QString FCadDataDir;
    QString FCadCompareScript;
    QString FCadBasketExe;
    QString FSorvaneProExe;
    QString FSorvaneExe;
    bool FSorvaneProFound = false;
    bool FSorvaneFound = false;
    QString FSorvaneChosenExe;
    QString FOfflineConfiguratorDate;

    // Lists filled at the first activation or by the customer-file readers.
    QList<THistoryItem> FHistory;
    QList<TAddInfo> FMessages;
    THashedStringList FMessageKeys;
    std::array<QList<TAddInfo>, 10> FInfoLists;  // 1..9
    std::array<THashedStringList, 10> FInfoKeys; // 1..9
    QList<TAddSearchKey> FSearchKeys;
    QList<TXLengthInfo> FXLengthInfos;
    QString FSearchKeyDescription;
    bool FMessagesLoaded = false;
    std::array<bool, 10> FInfoColumnShown{}; // 1..9
    std::array<bool, 10> FInfoColumnFlag{};  // 1..9
    bool FInfo4ShowAlternatives = false;
    bool FInfo5ShowAlternatives = false;
    bool FDealerCrossReference = false;
    bool FShowFastType = false;

    // Catalogue tables loaded at creation.
    THashedStringList FPartNoTable;
    THashedStringList FArticlesDACH;
    THashedStringList FArticlesEMEA;
    THashedStringList FArticlesGCN;
    THashedStringList FArticlesIN;
    THashedStringList FArticlesNAM;
    THashedStringList FArticlesNAS;
    THashedStringList FArticlesSAM;
    THashedStringList FArticlesSEA;
    THashedStringList FProgramStrings;
    int FProgramStringsPerLanguage = 0;

    // Catalogue tables loaded at the first activation.
    THashedStringList FAccLinkTable;
    THashedStringList FBnnIdTable;
    THashedStringList FTypeTable;
    THashedStringList FPackingUnitTable;
    THashedStringList FSortTypeTable;
    THashedStringList FButtonTable;
    THashedStringList FPictureTable;
    THashedStringList FSymbolTable;
    THashedStringList FXYNoTable;
    THashedStringList FTreeNodesTable;
    THashedStringList FShopNodeIdTable;
    THashedStringList FNodeNamesTable;
    THashedStringList FTreeNode1Table;
    THashedStringList FTreeNode2Table;
    THashedStringList FTreeNode3Table;
    THashedStringList FTreeNode4Table;
    THashedStringList FTreeNode5Table;
    THashedStringList FIdCodeToolTable;
    THashedStringList FRelDataSheetTable;
    THashedStringList FPriceUsers;
    THashedStringList FQuenlotPartNoTable;
    THashedStringList FLfpEMEA;
    THashedStringList FLfpNAM;
    THashedStringList FLfpGCN;
    THashedStringList FLfpDACH;
    THashedStringList FLfpNAS;
    THashedStringList FLfpSEA;
    THashedStringList FLfpIN;
    THashedStringList FLfpSAM;
    THashedStringList FAccGroupArticlesTable;
    THashedStringList FAccGroupIdTable;
    THashedStringList FAccTextTable;
    THashedStringList FTwoLineIdCodeTable;
    THashedStringList FIdCodeStartTable;
    THashedStringList FProductStrings;
    THashedStringList FOutdatedProducts;
    bool FFirstActivationTablesLoaded = false;

    // The region list of a product range (3..10), the worldwide range (2) has none.
    const THashedStringList *ArticlesOfRange(int range) const;
    // The quick-delivery list of a region index 0..7.
    const THashedStringList &LfpOfRegion(int regionIndex) const;
    void LoadFirstActivationTables();

    // --- result list ---------------------------------------------------------------------
    // The rows: built at the first activation and by the view rebuild, read by the search,
    // the filters and the tree through FProductListModel->Rows().
    void LoadProductFiltersAndAdditionalProducts();
    TProductListModel *FProductListModel = nullptr;
    TProductListDelegate *FProductListDelegate = nullptr;
    bool FTreeFilterApplied = false;
    bool FPicturesAvailable = false;
    QString FMessageDocumentLink;
    std::array<QColor, 10> FInfoColumnColor;    // 1..9; invalid or white: no colour
    std::array<QString, 10> FInfoColumnDefault; // 1..9: EmptyValueAdditionalInformation
    QColor FOutdatedStripeColor = ProductListColors::OutdatedStripe;
    QColor FOutdatedRowColor = ProductListColors::OutdatedRow;
    std::array<QColor, 10> FAdditionalProductsFontColor; // per additional-products file 1..9
    std::array<QColor, 10> FAdditionalProductsBackColor;
    std::array<QString, 10> FAdditionalProductsDescription;
    QString FTextProductsSelected = QStringLiteral("products selected");
    QStringList FSalesOrgByCountry; // "GB=0130": country of each language block = its sales org

    // Handlers of ProductList and its companions.
    QString ProductListGetText(const TProductData &row, int column) const;
    QColor ProductListBeforeCellPaint(const TProductData &row, int column) const;
    TCellTextStyle ProductListPaintText(const TProductData &row, int column) const;
    void ProductListClick();
    void ProductListNodeClick(const QModelIndex &index, bool onExpandButton);
    void ProductListDblClick(const QModelIndex &index);
    void ProductListColumnClick(int column, const QPoint &viewportPos);
    void ProductListColumnResize(int column);
    void ProductListScroll();
    void ProductListHeaderClick(int column);
    void ProductListFocusChanged(const QModelIndex &current);
    void ProductListHotChange(const QModelIndex &index, int column);
    void ProductListExpanding(const QModelIndex &index);
    bool ProductListKeyDown(QKeyEvent *event);
    void ProductListKeyPress(QChar key);
    void ProductListKeyUp(QKeyEvent *event);
    void ProductListMouseWheel(QWheelEvent *event);
    void ListBoxMultiSelectClick(QListWidgetItem *item);
    void MNUAutoFitColumnWidthProductListClick();
    void HideMultiSelectPanel();
    void AdjustTopPanelHeight();
    void ResetSearchFields();
    void UpdateResultListCaptions();

    // Look-ups the rest of the program calls.
    PProductData FindProductByPartNo(const QString &partNo) const;
    TProductNode *FindProductNodeByPartNo(const QString &partNo) const;
    QString GetPartNoColumnText(const TProductData &row) const;
    QString ResolveCustomerPartNo(const QString &text) const;
    QString LookupAddInfo(const QString &partNo, int slot);
    void SelectRowsByPartNo(const QString &partNo);
    TProductNode *FocusedProductNode() const;
    // Rows of an expansion: a group under the expanded row, child rows under the group.
    TProductNode *AddGroupRow(TProductNode *parent, const QString &caption, int count);
    TProductNode *AddChildRow(TProductNode *group, const QString &typeCode,
                              const QString &partNo, const QString &packingUnit,
                              const QString &description, bool force);
    QString GetAccessoryGroupText(const QString &groupId) const;
    // Rows of the expanded article's spare parts (added before its accessory groups).
    void AddSparePartRows(TProductNode *row);

    // Article display and pictures the result list calls on.
    void ShowArticleDetails(bool keepCustomerKey);
    QImage GetNodeThumbnail(const TProductData *row) const;
    QImage LoadArchivePicture(const QString &kind, const QString &partNo) const;
    // Product tree: the focus follows the result list's focused row.
    void FocusProductTreeNode(int nodeId);
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void LayoutFilterButtons();
    void LayoutDetailPanel();

    // Shown and hidden by the result list; their own concerns fill and place them.
    QWidget *PanelInput;
    QToolBar *ToolBarMain;
    QToolButton *ButtonAutoFitProductList;
    QLabel *Image_SI0;
    QToolButton *BtnQuenlot;
    QToolButton *BtnCheckConfiguration;
    QToolButton *BtnGetConfigOverview;
    QToolButton *BtnGetConfigDatasheet;
    QWidget *Panel_XLength;
    QWidget *PanelOutdatedProducts;
    QLabel *Label_Add_Message;
    QWidget *PanelAddSearchKey;
    QLabel *LabelCustNoLegend;
    QLabel *LabelCustNoLegendSmall;
    QWidget *PanelFilterButtons;
    QToolButton *BtnFilterCoreRange;
    std::array<QToolButton *, 10> BtnFilterProductList{}; // 1..9
    QToolBar *ToolBarMulitSelect;
    QToolButton *BtnAdd2BasketMulti;
    QToolButton *ButtonAdd2SorvaneMulti;
    QToolButton *BtnAddToPartsListMulti;
    QToolButton *BtnCompareMulti;
    QToolButton *BtnCADCompare;
    QWidget *PanelHintColorCodes;
    QLabel *LabelStandard;
    QLabel *LabelCatalogue;
    QLabel *LabelXStroke;
    QLabel *LabelKonfigurierbar;
    QLabel *LabelZubehoer;
    QWidget *PanelDetails;
    QLabel *ImageAccPhoto;
    QMenu *PopupMenuDetails;
    QAction *MNUAutoFitColumnWidthProductList;

    // --- components ------------------------------------------------------------------------
    QWidget *PanelClient;
    QWidget *PanelTop;
    QToolButton *LOGO;
    QLabel *LabelSearchFor;
    QLineEdit *EditID1;
    QLineEdit *EditID2;
    QLineEdit *Edit_X;
    QComboBox *LanguageCB;
    QToolButton *ButtonFeedback;
    QToolButton *BtnSettings;
    QSplitter *SplitterTop;
    QWidget *PanelSubTop;
    QLabel *LabelPartNo;
    QLabel *LabelTypeCode;
    QLabel *LabelDESCRIPTION;
    QSplitter *SplitterTree;
    QWidget *PanelTree;
    QTreeView *ProductTree;
    QWidget *PanelProductList;
    TProductListView *ProductList;
    QWidget *PanelMultiSelect;
    QLabel *LabelMultiSelect;
    QListWidget *ListBoxMultiSelect;
    QWidget *PanelPartsList;
    QMenu *PopupMenuHistory;
    QMenu *PopupMenuPF;
    QMenu *PopupMenuCopy;
    QAction *CrossReferenceTool;
    QAction *CopyTypeCodeShortToClipboard;
    QAction *CopyID1MatchCode;
    QAction *CopyIDforSAP;

    // The image a tool button shows, by its index in the window's image list.
    static void SetImageIndex(QToolButton *button, int index);
    static int ImageIndex(const QToolButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void CreateComponents();
    void SetUpProductList();
    void CreateResultListComponents();
    TCellStyleContext CellStyleContext() const;

    void FormClose();
    void FreeOwnedDialogs();
};
