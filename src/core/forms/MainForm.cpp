/*
 * Builds the main window, answers its activation and close events, and takes it apart again.
 * Construct makes the concern objects, which hold a reference to the window, and CreateContent
 * then makes the shared widgets and lets the concerns add their own. The third constructor stops
 * between these two steps, so its caller has to run CreateContent later. The end comes either
 * through the destructor, which cuts the ties between widgets, concerns and parts lists before
 * they are freed, or through EndWithProgram, which leaves the memory to the process.
 */
#include "core/forms/MainForm.h"

#include "core/CatalogueTables.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormOpInstr.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ProductTreeView.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitPopupMenu.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/ConnectionState.h"
#include "platform/ExitRelease.h"
#include "platform/Registry.h"
#include "platform/forms/Delay.h"
#include "platform/forms/MinimumLengthComboBox.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/SelectableLabel.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleCopyActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ArticleDocumentActions.h"
#include "productinfo/forms/ArticleLinkMenus.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/LinkMenuQRCodes.h"
#include "productinfo/forms/OfflinePackageActions.h"
#include "productinfo/forms/PanelHandlers.h"
#include "productinfo/forms/ProductInfoExporter.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "productinfo/forms/ReverseAccessoriesSearch.h"
#include "services/forms/BasketTransfer.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/DeliveryDateQuery.h"
#include "services/forms/LocalCadStarter.h"
#include "services/forms/MainFormCadPreview.h"
#include "services/forms/QuickStartButtons.h"
#include "services/forms/SchematicExport.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {

// The menu owns the action; the object name lets it be found by name whatever its caption is.
QAction *namedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
} // namespace

// FPartsLists can bind to the window's own lists because FOwnPartsLists is declared before it in
// the class and so is initialised first.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), FCustomerData(std::make_unique<TCustomerData>()),
      FTables(std::make_unique<TCatalogueTables>()),
      FOwnPartsLists(std::make_unique<TPartsLists>()), FPartsLists(*FOwnPartsLists)
{
    Construct();
    CreateContent();
}

// The caller's lists must outlive the window, whose destructor still calls them to take its
// look-up away.
TMainForm::TMainForm(TPartsLists &partsLists, QWidget *parent)
    : QMainWindow(parent), FCustomerData(std::make_unique<TCustomerData>()),
      FTables(std::make_unique<TCatalogueTables>()), FPartsLists(partsLists)
{
    Construct();
    CreateContent();
}

// Until CreateContent has run, most of the public widget pointers hold no value at all, not even
// null, so nothing may read them before that.
TMainForm::TMainForm(TPartsLists &partsLists, TContentLater)
    : QMainWindow(nullptr), FCustomerData(std::make_unique<TCustomerData>()),
      FTables(std::make_unique<TCatalogueTables>()), FPartsLists(partsLists)
{
    Construct();
}

void TMainForm::Construct()
{
    setObjectName(QStringLiteral("MainForm"));
    // The end that an earlier main window's close announced is not this window's.
    Delay::ClearTerminating();
    FStart = std::make_unique<TStartValues>();
    FUser = std::make_unique<TUserIdentity>();
    FLanguage = std::make_unique<TLanguageSwitch>(*this);
    // The first argument is the program itself: of {"program", "a", "b"} only {"a", "b"} is kept.
    Start().FCommandLineArguments = QCoreApplication::arguments().mid(1);
    FSearch = std::make_unique<TSearchSection>(*this);
    // The lambda holds a plain pointer to the customer data. It stays valid because FCustomerData
    // is const and never replaced, and the destructor takes the look-up back before that object is
    // freed.
    FPartsLists.SetAddInfoLookup([data = FCustomerData.get()](const QString &partNo, int k) {
        return data->LookupAddInfo(partNo, k);
    });
    // Each part receives the window while the pointers of the parts further down are still null,
    // so a constructor called here must not use the accessor of a later part. The parts are freed
    // in the reverse order of their declaration in the class, not in the reverse of this order.
    FClipboardActions = std::make_unique<TClipboardActions>(*this);
    FSettings = std::make_unique<TMainFormSettings>(*this);
    FDetail = std::make_unique<TArticleDetailPanel>(*this);
    FSearchHistory = std::make_unique<TSearchHistoryMenu>(*this);
    FBasket = std::make_unique<TBasketTransfer>(*this);
    FDeliveryDates = std::make_unique<TDeliveryDateQuery>(*this);
    FConfigurator = std::make_unique<TConfiguratorCalls>(*this);
    FLocalCad = std::make_unique<TLocalCadStarter>(*this);
    FCopyMenus = std::make_unique<TDetailCopyMenus>(*this);
    FQuickDatasheet = std::make_unique<TQuickDatasheetPanel>(*this);
    FFilters = std::make_unique<TResultFilters>(*this);
    FCustomerFiles = std::make_unique<TCustomerFilesPanel>(*this);
    FQuickActions = std::make_unique<TQuickActionBar>(*this);
    FPartsListCommands = std::make_unique<TPartsListCommands>(*this);
    FCadActions = std::make_unique<TArticleCadActions>(*this);
    FQRCodes = std::make_unique<TLinkMenuQRCodes>(*this);
    FPanelHandlers = std::make_unique<TPanelHandlers>(*this);
    FReverseAccessories = std::make_unique<TReverseAccessoriesSearch>(*this);
    FSchematicExport = std::make_unique<TSchematicExport>(*this);
    FQuickStartButtons = std::make_unique<TQuickStartButtons>(*this);
    FWebLinks = std::make_unique<TWebLinkActions>(*this);
    FDocumentActions = std::make_unique<TArticleDocumentActions>(*this);
    FPackageActions = std::make_unique<TOfflinePackageActions>(*this);
    FCopyActions = std::make_unique<TArticleCopyActions>(*this);
    FLinkMenus = std::make_unique<TArticleLinkMenus>(*this);
    FTree = std::make_unique<TProductTreePane>(*this);
    FLayout = std::make_unique<TWindowLayout>(*this);
    FResultList = std::make_unique<TResultListHandlers>(*this);
    FLocalTools = std::make_unique<TLocalTools>(*this);
    FFirstActivation = std::make_unique<TFirstActivation>(*this);
    FProductInfoExport = std::make_unique<TProductInfoExporter>(*this);
    FClipboardMonitor = std::make_unique<TClipboardMonitor>(*this);
    FCadPreview = std::make_unique<TMainFormCadPreview>(*this);
    resize(720, 640);
}

void TMainForm::CreateContent()
{
    if (FContentMade)
        return;
    // Set before the work starts, so that a call arriving while the components are being made
    // returns at once instead of making them twice.
    FContentMade = true;
    CreateComponents();
}

// The child widgets are deleted by the base class destructor, after this body and after the
// concern objects have gone. Whatever in a widget can still call a concern therefore has to be
// disconnected here, while both sides exist.
TMainForm::~TMainForm()
{
    // The parts-list window lives on its own, also when it sits inside this one.
    if (PartListForm && isAncestorOf(PartListForm)) {
        // As a child it would be deleted together with its ancestor. Without a parent it survives,
        // and Qt::Window is added to its present flags so that it is a top-level window again.
        PartListForm->hide();
        PartListForm->setParent(nullptr, PartListForm->windowFlags() | Qt::Window);
    }
    // Hidden while all of it still exists: the focus and activation events of hiding reach
    // the fields' handlers now, not once this part of the window is gone.
    hide();
    FSearch->RemoveSearchFieldEvents();
    // Without content the list and the tree were never made, and their pointers must not be
    // touched.
    if (FContentMade) {
        DetachResultList(); // the list's views outlive this part of the window
        FTree->Detach();
    }
    FreeOwnedDialogs(); // when the window is destroyed without being closed
    // FreeOwnedDialogs has moved the dialogs into this list, so clearing it is what deletes them.
    // It happens while the concerns are still there for the dialogs' destructors.
    FClosedDialogs.clear();
    FormDestroy();
    // The lists may belong to the caller and live on, and the look-up would then point to freed
    // customer data.
    FPartsLists.SetAddInfoLookup({});
    // Another main window may have taken the global pointer in the meantime; its entry is left
    // alone.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::EndWithProgram()
{
    // Like the window, the dialogs go with the process: freeing their widgets one by one
    // would only delay its end.
    FreeOwnedDialogs();
    // The exchange empties the member while handing the dialogs over, so they have one owner and a
    // destructor that runs later finds nothing to delete.
    ExitRelease::Keep(std::exchange(FClosedDialogs, {}));
    FormDestroy();
    // A window closed before its first activation may still be opening its packages.
    Language().FPackages.WaitForOpening();
}

// The shared widgets come first, from the top row down to the parts-list panel and the menus, and
// the concerns' own components after them. A concern may rely on the shared widgets, but on
// another concern's components only if that one is called earlier.
void TMainForm::CreateComponents()
{
    PanelClient = NewNamed<QWidget>(this, "PanelClient");
    setCentralWidget(PanelClient);
    auto *clientLayout = new QVBoxLayout(PanelClient);
    clientLayout->setContentsMargins(2, 2, 2, 2);

    PanelTop = NewNamed<QWidget>(PanelClient, "PanelTop");
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(0, 0, 0, 0);
    LOGO = NewNamed<QToolButton>(PanelTop, "LOGO");
    LOGO->setText(QStringLiteral("Pardex"));
    LabelSearchFor = NewNamed<QLabel>(PanelTop, "LabelSearchFor");
    // The two ID fields stand one above the other.
    PanelInput = NewNamed<QWidget>(PanelTop, "PanelInput");
    auto *input = new QVBoxLayout(PanelInput);
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(2);
    EditID1 = NewNamed<QLineEdit>(PanelInput, "EditID1");
    EditID2 = NewNamed<QLineEdit>(PanelInput, "EditID2");
    input->addWidget(EditID1);
    input->addWidget(EditID2);
    Edit_X = NewNamed<QLineEdit>(PanelTop, "Edit_X");
    Edit_X->setMaximumWidth(60);
    LanguageCB = NewNamed<TMinimumLengthComboBox>(PanelTop, "LanguageCB");
    LanguageCB->setMinimumContentsLength(16);
    ButtonFeedback = NewNamed<QToolButton>(PanelTop, "ButtonFeedback");
    ButtonFeedback->setText(QStringLiteral("Feedback"));
    SetImageIndex(ButtonFeedback, 0);
    BtnSettings = NewNamed<QToolButton>(PanelTop, "BtnSettings");
    BtnSettings->setText(QStringLiteral("\u2699"));
    // The window is the context object, so the connection ends with it and the lambda cannot run
    // on a destroyed window.
    connect(BtnSettings, &QToolButton::clicked, this, [this] { SettingsClick(); });
    top->addWidget(LOGO);
    top->addWidget(LabelSearchFor);
    // The fields and the empty stretch further on share the width the other parts leave at about 4
    // to 1: of 500 pixels, near 400 go to the fields.
    top->addWidget(PanelInput, 4);
    top->addWidget(Edit_X);
    top->addStretch(1);
    top->addWidget(LanguageCB);
    top->addWidget(ButtonFeedback);
    top->addWidget(BtnSettings);
    clientLayout->addWidget(PanelTop);

    SplitterTop = NewNamed<QSplitter>(PanelClient, "SplitterTop", Qt::Vertical);
    // A splitter takes each child widget as its next pane, without a call to add it. The order of
    // creation is therefore the pane index: this panel is 0 and SplitterTree is 1, which the
    // stretch factors set below depend on.
    PanelSubTop = NewNamed<QWidget>(SplitterTop, "PanelSubTop");
    auto *detail = new QVBoxLayout(PanelSubTop);
    LabelPartNo = NewNamed<TSelectableLabel>(PanelSubTop, "LabelPartNo");
    LabelTypeCode = NewNamed<TSelectableLabel>(PanelSubTop, "LabelTypeCode");
    LabelDESCRIPTION = NewNamed<TSelectableLabel>(PanelSubTop, "LabelDESCRIPTION");
    for (QLabel *l : {LabelPartNo, LabelTypeCode, LabelDESCRIPTION}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detail->addWidget(l);
    }
    // Takes the spare height when the pane is pulled larger, so the three labels stay together at
    // its top.
    detail->addStretch(1);
    PanelSubTop->setMinimumHeight(60);

    SplitterTree = NewNamed<QSplitter>(SplitterTop, "SplitterTree", Qt::Horizontal);
    PanelTree = NewNamed<QWidget>(SplitterTree, "PanelTree");
    auto *treeLayout = new QVBoxLayout(PanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    ProductTree = NewNamed<TProductTreeView>(PanelTree, "ProductTree");
    treeLayout->addWidget(ProductTree);

    PanelProductList = NewNamed<QWidget>(SplitterTree, "PanelProductList");
    auto *listLayout = new QVBoxLayout(PanelProductList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    ProductList = NewNamed<TProductListView>(PanelProductList, "ProductList");
    SetUpProductList();
    listLayout->addWidget(ProductList);
    PanelMultiSelect = NewNamed<QWidget>(PanelProductList, "PanelMultiSelect");
    auto *multi = new QVBoxLayout(PanelMultiSelect);
    LabelMultiSelect = NewNamed<QLabel>(PanelMultiSelect, "LabelMultiSelect");
    ListBoxMultiSelect = NewNamed<QListWidget>(PanelMultiSelect, "ListBoxMultiSelect");
    multi->addWidget(LabelMultiSelect);
    multi->addWidget(ListBoxMultiSelect);
    // A hidden widget takes no room in the layout, so the product list has the whole pane until
    // this panel is shown.
    PanelMultiSelect->hide();
    listLayout->addWidget(PanelMultiSelect);
    // Pane 0 keeps the default factor of 0, so the growth goes to pane 1: if the window becomes
    // 100 pixels wider, the product list gets them and the tree keeps its width. The next line
    // does the same for the height below the detail panel.
    SplitterTree->setStretchFactor(1, 1);
    SplitterTop->setStretchFactor(1, 1);
    clientLayout->addWidget(SplitterTop, 1);

    PanelPartsList = NewNamed<QWidget>(PanelClient, "PanelPartsList");
    // A layout treats a minimum of 0 as not set and goes by the content's own size hints, so the
    // height still follows what is inside. The width needs a value above 0 to override those
    // hints.
    PanelPartsList->setMinimumHeight(0);
    // The parts list inside never makes the window wider than its other parts need: with
    // every local tool its row of buttons is wider than a small screen, and its last
    // buttons are cut off rather than the window's right edge.
    PanelPartsList->setMinimumWidth(1);
    clientLayout->addWidget(PanelPartsList);

    PopupMenuPF = NewNamed<QMenu>(this, "PopupMenuPF");
    CrossReferenceTool =
        namedAction(PopupMenuPF, "CrossReferenceTool", QStringLiteral("Cross reference tool"));
    PopupMenuCopy = NewNamed<QMenu>(this, "PopupMenuCopy");
    CopyTypeCodeShortToClipboard = namedAction(PopupMenuCopy, "CopyTypeCodeShortToClipboard",
                                               QStringLiteral("Type code (short)"));
    CopyID1MatchCode =
        namedAction(PopupMenuCopy, "CopyID1MatchCode", QStringLiteral("ID1 match code"));
    CopyIDforSAP = namedAction(PopupMenuCopy, "CopyIDforSAP", QStringLiteral("ID for SAP"));
    CreateResultListComponents();
    FSearch->CreateComponents();
    FSearchHistory->CreateComponents();
    FTree->CreateComponents();
    FFilters->CreateFilterComponents();
    FPartsListCommands->CreateComponents();
    FQuickActions->CreateComponents();
    FLocalTools->CreateComponents();
    FDetail->CreateComponents();
    // Assigned without looking at an earlier value, so a replacement has to be put in after
    // CreateContent, or it is overwritten here.
    FConnectionState = SystemConnectionState();
    FQuickDatasheet->CreateQuickDatasheetComponents();
    FCopyMenus->CreateCopyMenuComponents();
    FProductInfoExport->CreateComponents();
    FConfigurator->CreateConfiguratorComponents();
    FLocalCad->CreateLocalCadComponents();
    FCadPreview->CreateComponents();
    FDeliveryDates->ConnectComponents();
    FBasket->ConnectComponents();
    FCustomerFiles->CreateCustomerFileComponents();
    FCopyActions->CreateComponents();
    FLinkMenus->CreateComponents();
    FLayout->CreateComponents();
    InstallDialogKeys();
    NameControls();
    FFirstActivation->CreateComponents();
    FCadActions->CreateComponents();
    FQRCodes->CreateComponents();
    FPanelHandlers->CreateComponents();
    FReverseAccessories->CreateComponents();
    FSchematicExport->CreateComponents();
    FQuickStartButtons->CreateComponents();
    FWebLinks->CreateComponents();
    FDocumentActions->CreateComponents();
    FPackageActions->CreateComponents();
}

// Only records the index as a dynamic property of the button; no icon is set here.
void TMainForm::SetImageIndex(QToolButton *button, int index)
{
    button->setProperty("imageIndex", index);
}

// A button that never got an index answers 0, because a missing property converts to 0. It cannot
// be told apart from one that was given index 0.
int TMainForm::ImageIndex(const QToolButton *button)
{
    return button->property("imageIndex").toInt();
}

bool TMainForm::event(QEvent *e)
{
    // This comes with every activation, not just the first, so FormActivate has to cope with being
    // called again. It runs before the base class handles the event.
    if (e->type() == QEvent::WindowActivate) {
        FormActivate();
    } else if (e->type() == QEvent::Show && FirstActivation().FFirstActivationPending) {
        // Without a window manager no activation may come: finish the start-up anyway.
        QTimer::singleShot(0, this, [this] {
            // Asked again because a real activation may have come between the show event and this
            // timer, and the first activation would then run twice. The timer is bound to the
            // window and lapses if that is destroyed first.
            if (FirstActivation().FFirstActivationPending)
                FormActivate();
        });
    }
    return QMainWindow::event(e);
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    // A close that comes while a web request waits abandons the request and comes back once
    // it has ended: the code that waits goes on in a window that has not saved and freed its
    // parts yet.
    if (ServiceCall::Busy()) {
        ServiceCall::AbandonAll();
        e->ignore();
        // Made once and kept, so that several close attempts during one request share the same
        // deferred call. The close() it makes comes through this handler again, where the busy
        // test is repeated.
        if (!FDeferredClose)
            FDeferredClose = ServiceCall::DeferWhileBusy(this, [this] { close(); });
        FDeferredClose();
        return;
    }
    // The window's own closing work is finished before the event is accepted and Closed is
    // emitted, so a listener that ends the program finds the settings saved. A directly connected
    // slot runs before close() has returned.
    FormClose();
    e->accept();
    emit Closed();
}
