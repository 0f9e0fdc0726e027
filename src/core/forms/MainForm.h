#pragma once

#include "core/PlacementPictures.h"
#include "core/ProductData.h"
#include "core/ProductListCellStyle.h"
#include "core/Records.h"
#include "core/SettingsCatalogue.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductListView.h"
#include "core/forms/SettingTargets.h"
#include "productinfo/CopyMenus.h"
#include "productinfo/CustomerScrambling.h"

#include <QCache>
#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
class TProductNode;
class QStandardItemModel;
class QIODevice;
class SettingsStore;
class TRegistryIniFile;
class QTimer;
class TCatalogueTables;
class TCustomerData;
class TArticleRowsAhead;
struct TRowBuildOptions;
class TClipboardMonitor;
class TPopupMenu;
class TPartsLists;
class TSearchHistoryMenu;
class TBasketTransfer;
class TDeliveryDateQuery;
class TConfiguratorCalls;
class TLocalCadStarter;
class TDetailCopyMenus;
class TQuickDatasheetPanel;
class IConnectionState;
class TMainFormCadPreview;
class TProductInfoExporter;
class TMainFormOpInstr;
class TCustomerFilesPanel;
class TArticleCopyActions;
class TArticleLinkMenus;
class TArticleDetailPanel;
class TResultFilters;
class TQuickActionBar;
class TPartsListCommands;
struct TListFilters;
class TArticleCadActions;
class TLinkMenuQRCodes;
class TPanelHandlers;
class TReverseAccessoriesSearch;
class TSchematicExport;
class TQuickStartButtons;
class TWebLinkActions;
class TArticleDocumentActions;
class TOfflinePackageActions;
class TClipboardActions;
class TMainFormSettings;
class TProductTreePane;
class TWindowLayout;
class TResultListHandlers;
class TLocalTools;
class TFirstActivation;
class TSearchSection;
class TLanguageSwitch;
struct TUserIdentity;
struct TStartValues;

// The main window. Its code is split by concern over the MainForm*.cpp files of the
// subsystems' forms folders; the fields keep the names the other windows and the
// program's units use.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // The window adds to the parts lists it is handed; made without, it keeps ten of its own.
    explicit TMainForm(TPartsLists &partsLists, QWidget *parent = nullptr);
    explicit TMainForm(QWidget *parent = nullptr);
    // Made without its content (its controls, menus and their concerns' parts), which
    // CreateContent makes: the start maps the window first.
    struct TContentLater
    {
    };
    TMainForm(TPartsLists &partsLists, TContentLater);
    void CreateContent();
    ~TMainForm() override;
    TPartsLists &PartsLists() const { return FPartsLists; }

    // The window's concerns, made with it.
    // The article detail panel: the focused row's pictures, texts, links and actions.
    TArticleDetailPanel &Detail() const { return *FDetail; }
    // The search fields' keys, the search itself and the look-ups by part number.
    TSearchSection &Search() const { return *FSearch; }
    TSearchHistoryMenu &History() const { return *FSearchHistory; }
    TBasketTransfer &Basket() const { return *FBasket; }
    TDeliveryDateQuery &DeliveryDates() const { return *FDeliveryDates; }
    TConfiguratorCalls &Configurator() const { return *FConfigurator; }
    TLocalCadStarter &LocalCad() const { return *FLocalCad; }
    TDetailCopyMenus &DetailMenus() const { return *FCopyMenus; }
    TQuickDatasheetPanel &QuickDatasheetPanel() const { return *FQuickDatasheet; }
    TResultFilters &Filters() const { return *FFilters; }
    TCustomerFilesPanel &CustomerFiles() const { return *FCustomerFiles; }
    TQuickActionBar &QuickActions() const { return *FQuickActions; }
    TPartsListCommands &PartsListCommands() const { return *FPartsListCommands; }
    // The product tree and its picture preview.
    TProductTreePane &Tree() const { return *FTree; }
    // The zoom, the resize of the window's parts and the docking of the parts-list window.
    TWindowLayout &MainLayout() const { return *FLayout; }
    // The result list's cells, events and expansion rows.
    TResultListHandlers &ResultList() const { return *FResultList; }
    // The local tools found at the start and the buttons that start them.
    TLocalTools &LocalTools() const { return *FLocalTools; }
    // The steps of the first activation that fill the window's controls, and their state.
    TFirstActivation &FirstActivation() const { return *FFirstActivation; }
    // The article panel's CAD and EPLAN actions, its link menus' QR codes, its small
    // handlers and the reverse-accessories search.
    TArticleCadActions &CadActions() const { return *FCadActions; }
    TLinkMenuQRCodes &QRCodes() const { return *FQRCodes; }
    TPanelHandlers &PanelHandlers() const { return *FPanelHandlers; }
    TReverseAccessoriesSearch &ReverseAccessories() const { return *FReverseAccessories; }
    // The hand-over to the circuit-drawing program, the quick-start buttons, and the web
    // links and tool menus.
    TSchematicExport &SchematicExport() const { return *FSchematicExport; }
    TQuickStartButtons &QuickStartButtons() const { return *FQuickStartButtons; }
    TWebLinkActions &WebLinks() const { return *FWebLinks; }
    void ButtonAdd2SorvaneClick();
    void SpeedButtonAdd1Click(QToolButton *sender);
    // The comparison of the selected rows into its link label; their part numbers.
    QString BuildProductCompareLink();
    void ButtonsWithTextClick();
    // The article's documents and downloads, and the checks of the data packages against
    // the download server with the picture package's download.
    TArticleDocumentActions &DocumentActions() const { return *FDocumentActions; }
    TOfflinePackageActions &PackageActions() const { return *FPackageActions; }
    // The article panel's copies, and its link menus and the buttons that open links.
    TArticleCopyActions &CopyActions() const { return *FCopyActions; }
    TArticleLinkMenus &LinkMenus() const { return *FLinkMenus; }

    // --- start-up and shutdown -----------------------------------------------------------
    void FormCreate();
    // The settings store opened and the window's size and place restored, as FormCreate
    // does when they were not yet: the start maps the window with only these.
    void FormCreatePlacement();
    // FormCreate in its two halves: the first ends with the settings store open, the
    // window's size and place restored and the top panel laid out.
    void FormCreateBeforeShow();
    void FormCreateAfterShow();
    void FormActivate();
    void FormDestroy();
    // The program's end without freeing the window: what its destruction does beyond
    // freeing memory (the settings store, the components, the version check); its widgets
    // go with the process.
    void EndWithProgram();
    // The program texts, the language switch with the values it sets, and the data packages.
    TLanguageSwitch &Language() const { return *FLanguage; }
    // Who runs the program, and what the start sets for the whole run.
    TUserIdentity &User() const { return *FUser; }
    TStartValues &Start() const { return *FStart; }

    // The settings dialog's switches for the windows on top and the buttons with captions.
    void CheckBoxStayOnTopClick(QObject *sender);
    void CheckBoxButtonsWithTextClick(QObject *sender);
    // The operating-instructions window for the shown article (core/forms/MainFormOpInstr).
    void ButtonOpInstrLocalClick();
    TMainFormOpInstr &OpInstrDocuments();

    // --- operations later concerns fill in ---------------------------------------------------
    void InstallMainWindowHook();
    void RegisterClipboardListener();
    void LayoutTopPanel();
    void ReadAdditionalSettings();
    void DetectOfflineConfigurator();
    void DetectEplanDataPortal();
    void DetectLocalTools();
    void SizeActionToolBars();
    void PrepareDetailLabels();
    void SettingsClick();

    // --- settings persistence (core/forms/MainFormSettings) ------------------------------
    TMainFormSettings &Persistence() const { return *FSettings; }
    static bool EplanDataPortalInstalled(const QString &programFolder);

    // Operations of the concerns that own values of the catalogue (empty until they exist).
    void MoveFormIntoWorkArea(QWidget *form = nullptr); // the main window without one
    // The top-left corner that puts a window's frame into the work area of its screen.
    static QPoint WorkAreaPlace(const QRect &frame);
    void TrackBarZoomChange();
    void MNUShowPDFInBrowserClick();
    void MNUShowPDFInDownloadsFolderClick();
    void ApplyPartsListPlacement();
    void ShowLastArticle(const QString &partNo);
    QString DefaultArticlePartNo() const;
    void StartVersionCheck();
    // The background check's answer: the new-version window for a newer version.
    void WMUser(const QString &version, bool notConnected);

    // --- dialog keys (core/forms/MainFormDialogKeys.cpp) -----------------------------------
    // Tab, Return and Esc before the focused control sees them; true when the key's handling
    // ends there.
    bool CMDialogKey(QKeyEvent *event);
    // Waits while events are handled; at once when the application is terminating.
    void DelayWithMessages(int milliseconds);

    // The article's quick datasheet, asked for and shown before it returns.
    void LoadQuickDatasheet(const QString &partNo);
    // Whether there is a network at all; tests put their own in its place.
    std::shared_ptr<IConnectionState> FConnectionState;

    // --- clipboard writes and link opening (core/forms/ClipboardActions) ----------------
    TClipboardActions &Clipboard() const { return *FClipboardActions; }
    // The clipboard monitoring: what another program copies is searched, and the quick
    // actions run (core/forms/ClipboardMonitor).
    TClipboardMonitor &ClipboardMonitor() const { return *FClipboardMonitor; }
    // The product-information copies (productinfo/forms/ProductInfoExporter).
    TProductInfoExporter &ProductInfoExport() const { return *FProductInfoExport; }

    // --- settings dialog -----------------------------------------------------------------
    void ClearArticlePictures();
    // Whether the add-to-basket button is hidden (the basket target is then not offered).
    bool BasketButtonHidden() const;

    // --- unit-level data -----------------------------------------------------------------------
    // Set when FormCreate ran to its end; nothing is saved at close otherwise.
    bool FSetupFinished = false;

    // The customer's messages, search keys and information columns, and the articles'
    // length limits.
    const std::unique_ptr<TCustomerData> FCustomerData;
    bool FDealerCrossReference = false;

    // The catalogue tables: those of the start, loaded by FormCreate, and those of the first
    // activation.
    const std::unique_ptr<TCatalogueTables> FTables;

    // --- result list ---------------------------------------------------------------------
    // The rows: built at the first activation and by the view rebuild, read by the search,
    // the filters and the tree through FProductListModel->Rows().
    void LoadProductFiltersAndAdditionalProducts();
    // Starts making the catalogue articles' rows on the workers as soon as the settings and
    // the language are in place, for the first activation's build to take.
    void MakeRowsAhead();
    // What the rows are built with; the range of a customer's part-number list is the
    // caller's.
    TRowBuildOptions RowBuildOptions() const;
    // Destroyed before the tables that it reads.
    std::shared_ptr<TArticleRowsAhead> FRowsAhead;

    TProductListModel *FProductListModel = nullptr;
    TProductListDelegate *FProductListDelegate = nullptr;
    bool FTreeFilterApplied = false;
    bool FEditID2Shown = false; // at the last AdjustTopPanelHeight
    QColor FOutdatedStripeColor = ProductListColors::OutdatedStripe;
    QColor FOutdatedRowColor = ProductListColors::OutdatedRow;

    // The result list's click, for the other windows.
    void ProductListClick();
    void AdjustTopPanelHeight();

    // Pictures the result list calls on.
    QImage GetNodeThumbnail(const TProductData *row) const;
    // The picture column is offered while the picture package is open.
    void UpdatePictureColumn();
    mutable QCache<QString, QImage> FThumbnails{2000};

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
    QLabel *LabelOutdatedProductLegend;
    QLabel *LabelOutdatedProductLegendSmall;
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

    // --- the CAD-preview button and its window (services/forms/MainFormCadPreview) --------
    TMainFormCadPreview &CadPreview() const { return *FCadPreview; }

    // --- components ------------------------------------------------------------------------
    QWidget *PanelClient = nullptr;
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
    QMenu *PopupMenuPF;
    QMenu *PopupMenuCopy;
    QAction *CrossReferenceTool;
    QAction *CopyTypeCodeShortToClipboard;
    QAction *CopyID1MatchCode;
    QAction *CopyIDforSAP;

    // The image a tool button shows, by its index in the window's image list.
    static void SetImageIndex(QToolButton *button, int index);
    static int ImageIndex(const QToolButton *button);

signals:
    // The window has closed (its settings saved): the program ends with it.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The layout and the result list reach the window's concerns while they may not exist
    // yet, and its parts.
    friend class TWindowLayout;
    friend class TResultListHandlers;
    void CreateComponents();
    void SetUpProductList();
    void DetachResultList();
    void CreateResultListComponents();
    void InstallDialogKeys();
    void NameControls();

    // What both constructors do once the parts lists are known.
    void Construct();
    void FormClose();
    // The owned dialogs leave their references, so that nothing reaches them after the
    // close, and wait in FClosedDialogs until this window goes or the process ends.
    void FreeOwnedDialogs();
    std::vector<std::unique_ptr<QWidget>> FClosedDialogs;
    std::function<void()> FDeferredClose; // a close that came during a web request
    bool FContentMade = false;
    bool FPlaced = false; // FormCreatePlacement ran

    // Made first and freed last: every concern reads them.
    std::unique_ptr<TStartValues> FStart;
    std::unique_ptr<TUserIdentity> FUser;
    std::unique_ptr<TLanguageSwitch> FLanguage;
    std::unique_ptr<TArticleDetailPanel> FDetail;
    std::unique_ptr<TSearchSection> FSearch;
    std::unique_ptr<TSearchHistoryMenu> FSearchHistory;
    std::unique_ptr<TBasketTransfer> FBasket;
    std::unique_ptr<TDeliveryDateQuery> FDeliveryDates;
    std::unique_ptr<TConfiguratorCalls> FConfigurator;
    std::unique_ptr<TLocalCadStarter> FLocalCad;
    std::unique_ptr<TDetailCopyMenus> FCopyMenus;
    std::unique_ptr<TQuickDatasheetPanel> FQuickDatasheet;
    std::unique_ptr<TResultFilters> FFilters;
    std::unique_ptr<TCustomerFilesPanel> FCustomerFiles;
    std::unique_ptr<TQuickActionBar> FQuickActions;
    std::unique_ptr<TPartsListCommands> FPartsListCommands;
    std::unique_ptr<TArticleCadActions> FCadActions;
    std::unique_ptr<TLinkMenuQRCodes> FQRCodes;
    std::unique_ptr<TPanelHandlers> FPanelHandlers;
    std::unique_ptr<TReverseAccessoriesSearch> FReverseAccessories;
    std::unique_ptr<TArticleDocumentActions> FDocumentActions;
    std::unique_ptr<TOfflinePackageActions> FPackageActions;
    std::unique_ptr<TArticleCopyActions> FCopyActions;
    std::unique_ptr<TArticleLinkMenus> FLinkMenus;
    std::unique_ptr<TClipboardActions> FClipboardActions;
    std::unique_ptr<TMainFormSettings> FSettings;
    std::unique_ptr<TProductTreePane> FTree;
    std::unique_ptr<TWindowLayout> FLayout;
    std::unique_ptr<TResultListHandlers> FResultList;
    std::unique_ptr<TLocalTools> FLocalTools;
    std::unique_ptr<TFirstActivation> FFirstActivation;

    // Set when the window was made without parts lists.
    std::unique_ptr<TPartsLists> FOwnPartsLists;
    std::unique_ptr<TMainFormOpInstr> FOpInstr;
    std::unique_ptr<TProductInfoExporter> FProductInfoExport;
    std::unique_ptr<TClipboardMonitor> FClipboardMonitor;
    std::unique_ptr<TMainFormCadPreview> FCadPreview;
    std::unique_ptr<TSchematicExport> FSchematicExport;
    std::unique_ptr<TQuickStartButtons> FQuickStartButtons;
    std::unique_ptr<TWebLinkActions> FWebLinks;
    TPartsLists &FPartsLists;
};
