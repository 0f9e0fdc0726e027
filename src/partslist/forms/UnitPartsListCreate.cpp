// The components of the parts-list window, as its layout has them.
#include "core/forms/LnkLabel.h"
#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/DesignScale.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/OwnColours.h"
#include "platform/forms/SignFaces.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// setBackground gives this colour to the tool bar panel, the bottom panel and the quick-add panel,
// so that they stand out from the form's own 0xE2 grey.
const QColor kPanelColor(0xF3, 0xF3, 0xF3);

// Only the Window role is changed, in a copy of the widget's palette, so its other colours stay as
// they were. A plain child widget does not paint its Window colour by itself, and without
// autoFillBackground the parent's colour would show through.
void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The layout's constructor installs it on w, and toolButton later finds it through bar->layout().
// A bar therefore has to go through here before its first button is made.
QHBoxLayout *rowLayout(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(2);
    return l;
}

// Makes a text-only button and appends it to the bar's row, so the order of the calls is the order
// on screen. If the bar has no QHBoxLayout the cast gives null, and the button exists but is
// placed nowhere.
QToolButton *toolButton(QWidget *bar, const char *name, const QString &text,
                        const QString &hint = {})
{
    auto *b = NewNamed<QToolButton>(bar, name);
    b->setText(text);
    b->setToolTip(hint);
    // Readable gets both strings because either can be empty: Compare has a text but no hint, and
    // some texts are just a sign such as an arrow.
    b->setAccessibleName(AccessibleNames::Readable(hint, text));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto *l = qobject_cast<QHBoxLayout *>(bar->layout()))
        l->addWidget(b);
    return b;
}

// Adds a command to the menu under an object name. The caller connects its triggered signal;
// nothing is run from here.
QAction *entry(QMenu *menu, const char *name, const QString &caption,
               const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        // Shown in the menu; the lists' key handler runs the command.
        a->setShortcut(shortcut);
        // The default context would let the shortcut fire anywhere in the window and take the key
        // before the list sees it. WidgetShortcut ties it to focus on the menu itself.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    return a;
}

// The title matters only for a menu hung into another one, where it is the caption of the submenu,
// as with CopyToList. Menus popped up on their own leave it empty.
QMenu *namedMenu(QWidget *owner, const char *name, const QString &title = {})
{
    auto *m = NewNamed<QMenu>(owner, name);
    m->setTitle(title);
    return m;
}

} // namespace

// Builds the window from top to bottom, and the order counts. CreateMenus hangs menus on buttons
// that CreateToolBars made; CreateLists needs ListArea and its layout, and looks back along the
// focus chain for the widgets made before it. FollowLists comes last, when the tabs and the first
// view are there to be connected.
void TPartListForm::CreateComponents()
{
    setWindowTitle(QStringLiteral("Partslist"));
    resize(1067, 543);
    setBackground(this, QColor(0xE2, 0xE2, 0xE2));
    // The font is set before the children are made: the two big labels copy the font they inherit
    // and change only its size, from 13 to 19 pixels. Qt takes the first of the families that is
    // installed.
    QFont f = font();
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    setFont(f);
    // palette() is read again after setBackground, so the Window colour set there is kept while
    // the two text colours are added.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0x37, 0x37, 0x37));
    p.setColor(QPalette::Text, QColor(0x37, 0x37, 0x37));
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    SmartTabs = new TSmartTabs(kListCount, this);
    SmartTabs->setAccessibleName(QStringLiteral("Parts lists"));
    layout->addWidget(SmartTabs);

    CreateToolBars();
    layout->addWidget(Panel1);

    ListArea = NewNamed<QWidget>(this, "ListArea");
    auto *lists = new QVBoxLayout(ListArea);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    // The stretch of 1 gives ListArea all the spare height; the tabs and both panels keep their
    // own.
    layout->addWidget(ListArea, 1);
    CreateMenus();
    CreateLists();

    CreateBottomPanel();
    layout->addWidget(PanelBottom);

    // This panel is in no layout, so it keeps its fixed size and lies over the other widgets when
    // shown. It is made after ListArea because later siblings are stacked above earlier ones.
    PanelQuickAddInProgress = NewNamed<QWidget>(this, "PanelQuickAddInProgress");
    setBackground(PanelQuickAddInProgress, kPanelColor);
    auto *progress = new QVBoxLayout(PanelQuickAddInProgress);
    QuickAddInProgessHeader = NewNamed<QLabel>(PanelQuickAddInProgress, "QuickAddInProgessHeader");
    QuickAddinProgressNoOfItemsProcessed =
        NewNamed<QLabel>(PanelQuickAddInProgress, "QuickAddinProgressNoOfItemsProcessed");
    ButtonCancel = NewNamed<QPushButton>(PanelQuickAddInProgress, "ButtonCancel");
    ButtonCancel->setText(QStringLiteral("Cancel"));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    progress->addWidget(QuickAddInProgessHeader);
    progress->addWidget(QuickAddinProgressNoOfItemsProcessed);
    progress->addWidget(ButtonCancel);
    PanelQuickAddInProgress->resize(300, 110);
    PanelQuickAddInProgress->hide();

    // Like the progress panel, the two link labels are put in no layout and start hidden.
    LabelProductCompare = NewNamed<TLnkLabel>(this, "LabelProductCompare");
    LabelSPCCompare = NewNamed<TLnkLabel>(this, "LabelSPCCompare");
    // Plain text keeps Qt from guessing the format and reading markup in the label's text as rich
    // text.
    LabelSPCCompare->setTextFormat(Qt::PlainText);
    LabelProductCompare->hide();
    LabelSPCCompare->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This sets the period to 350 ms but does not start the timer.
    Timer1->setInterval(350);

    FollowLists();
}

// Ties the tabs and m_partsLists together in both directions. Lists count from 1 and tabs from 0,
// so each crossing shifts by one: list 3 is tab 2. Names and the current tab are filled in before
// the signals are connected, so that this first filling is not reported back as a change by the
// user.
void TPartListForm::FollowLists()
{
    for (int n = 1; n <= kListCount; ++n)
        SmartTabs->SetTabName(n - 1, m_partsLists.Name(n));
    SmartTabs->setCurrentIndex(m_partsLists.Current() - 1);
    connect(SmartTabs, &QTabBar::currentChanged, this, [this](int index) {
        // The list is made current before SmartTabsTabChange runs, so the handler already finds
        // the new one in m_partsLists.
        m_partsLists.SetCurrent(index + 1);
        SmartTabsTabChange();
    });
    connect(SmartTabs, &TSmartTabs::TabNameChanged, this, [this](int index) {
        m_partsLists.SetName(index + 1, SmartTabs->TabName(index));
        SmartTabsTabNameChange();
    });
    // This does not go round in circles: when the change began at the tab, setCurrentIndex gets
    // the index the tab bar already has, and QTabBar emits currentChanged only for a different
    // one.
    connect(&m_partsLists, &TPartsLists::CurrentChanged, this,
            [this](int n) { SmartTabs->setCurrentIndex(n - 1); });
    connect(&m_partsLists, &TPartsLists::NameChanged, this,
            [this](int n) { SmartTabs->SetTabName(n - 1, m_partsLists.Name(n)); });
    connect(&m_partsLists, &TPartsLists::ColumnWidthsChanged, this, [this](int n) {
        // A view made later takes the widths then.
        if (TEditableListView *view = ListViewIfMade(n)) {
            view->SetStoredWidths(ListStream::Widths(m_partsLists.ColumnWidths(n)));
            // The row number column's width is held apart from the other widths, so it is set by a
            // call of its own, after them.
            view->SetDesignWidth(PartsListColumn::RowNo, m_partsLists.RowNoWidth(n));
        }
    });
    // Once per insertion, not per block of rows it made; also in a list not shown yet.
    for (int n = 1; n <= kListCount; ++n)
        connect(m_partsLists.Model(n), &TPartsListModel::RowsAdded, this,
                [this] { ListViewInsert(); });
}

// Makes the upper panel with its two button rows and the item count. All buttons are made here,
// even those hidden at once, since CreateMenus uses some of them without a null check.
void TPartListForm::CreateToolBars()
{
    Panel1 = NewNamed<QWidget>(this, "Panel1");
    setBackground(Panel1, kPanelColor);
    auto *panel = rowLayout(Panel1);
    ToolBar1 = NewNamed<QWidget>(Panel1, "ToolBar1");
    // Panel1 already has margins, so the inner rows drop theirs; otherwise the two would add up.
    rowLayout(ToolBar1)->setContentsMargins(0, 0, 0, 0);
    ToolBar2 = NewNamed<QWidget>(Panel1, "ToolBar2");
    rowLayout(ToolBar2)->setContentsMargins(0, 0, 0, 0);
    LblNoOfItemsInPartslist = NewNamed<QLabel>(Panel1, "LblNoOfItemsInPartslist");
    LblNoOfItemsInPartslist->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = LblNoOfItemsInPartslist->font();
    big.setPixelSize(19);
    LblNoOfItemsInPartslist->setFont(big);
    OwnColours::SetTextColour(LblNoOfItemsInPartslist, QColor(0x80, 0x80, 0x80));
    panel->addWidget(ToolBar1);
    panel->addWidget(ToolBar2);
    // The stretch pushes the item count to the right edge.
    panel->addStretch(1);
    panel->addWidget(LblNoOfItemsInPartslist);

    // The object names do not always say what a button does: Cut deletes the selected rows and
    // Copy_Image copies all items. Go by the connections below.
    Cut = toolButton(ToolBar1, "Cut", QStringLiteral("Delete"), QStringLiteral("Delete Selected"));
    Cut->setEnabled(false);
    DelAll = toolButton(ToolBar1, "DelAll", QStringLiteral("Delete all"),
                        QStringLiteral("Delete all items"));
    Copy_Image = toolButton(ToolBar1, "Copy_Image", QStringLiteral("Copy"),
                            QStringLiteral("Copy all items"));
    BtnPartslistCompare = toolButton(ToolBar1, "BtnPartslistCompare", QStringLiteral("Compare"));
    BtnConsolidate = toolButton(ToolBar1, "BtnConsolidate", QStringLiteral("Consolidate"));
    BtnRoundPackagingUnits = toolButton(ToolBar1, "BtnRoundPackagingUnits", QStringLiteral("PU"));
    ExcelRun = toolButton(ToolBar1, "ExcelRun", QStringLiteral("Excel"));
    BtnAddPartslistToOnlineBasket =
        toolButton(ToolBar1, "BtnAddPartslistToOnlineBasket", QStringLiteral("Basket"));
    BtnCADBasket = toolButton(ToolBar1, "BtnCADBasket", QStringLiteral("CAD"));
    BtnCADComparePL = toolButton(ToolBar1, "BtnCADComparePL", QStringLiteral("CAD compare"));
    BtnSPCCompare = toolButton(ToolBar1, "BtnSPCCompare", QStringLiteral("Target Product"));
    Add2Sorvane = toolButton(ToolBar1, "Add2Sorvane", QStringLiteral("Sorvane"));
    DownloadAllDatasheets =
        toolButton(ToolBar1, "DownloadAllDatasheets", QStringLiteral("Download"));
    ButtonDeliveryDatePartsList =
        toolButton(ToolBar1, "ButtonDeliveryDatePartsList", QStringLiteral("Shipping date"));
    QuickAddButton = toolButton(ToolBar1, "QuickAddButton", QStringLiteral("Quick add"));
    ButtonAutoFit = toolButton(ToolBar2, "ButtonAutoFit", QStringLiteral("\u2194"));
    // Hidden buttons still keep their place in the row and their connections, so showing one is
    // enough to bring it into use.
    for (QToolButton *hidden : {BtnPartslistCompare, BtnAddPartslistToOnlineBasket, BtnCADBasket,
                                BtnCADComparePL, BtnSPCCompare})
        hidden->hide();

    // The lambdas drop the bool that clicked carries, and passing this as context ends the
    // connections with the form. BtnCADBasket and DownloadAllDatasheets are not connected here,
    // because a click on them opens a menu that CreateMenus attaches.
    connect(Cut, &QToolButton::clicked, this, [this] { DeleteSelectedClick(); });
    connect(DelAll, &QToolButton::clicked, this, [this] { DelAllClick(); });
    connect(Copy_Image, &QToolButton::clicked, this, [this] { PartsListCopyAllClick(); });
    connect(BtnPartslistCompare, &QToolButton::clicked, this,
            [this] { BtnPartslistCompareClick(); });
    connect(BtnConsolidate, &QToolButton::clicked, this, [this] { BtnConsolidateClick(); });
    connect(BtnRoundPackagingUnits, &QToolButton::clicked, this,
            [this] { AdjusttoPackagingUnitsClick(); });
    connect(ExcelRun, &QToolButton::clicked, this, [this] { ExcelRunClick(); });
    connect(BtnAddPartslistToOnlineBasket, &QToolButton::clicked, this,
            [this] { BtnAddPartslistToOnlineBasketClick(); });
    connect(BtnCADComparePL, &QToolButton::clicked, this, [this] { BtnCADComparePLClick(); });
    connect(BtnSPCCompare, &QToolButton::clicked, this, [this] { BtnSPCCompareClick(); });
    // The button and the menu entry for Sorvane take different paths: the button calls
    // PopupMenuSorvaneClick, while PartsListAddToSorvane calls Add2SorvaneClick.
    connect(Add2Sorvane, &QToolButton::clicked, this, [this] { PopupMenuSorvaneClick(); });
    connect(ButtonDeliveryDatePartsList, &QToolButton::clicked, this,
            [this] { ButtonDeliveryDatePartsListClick(); });
    connect(QuickAddButton, &QToolButton::clicked, this, [this] { QuickAddButtonClick(); });
    connect(ButtonAutoFit, &QToolButton::clicked, this, [this] { ButtonAutoFitClick(); });
}

// Fills the row under the lists. toolButton appends each button at once, so the place where the
// label and its stretches are added among the calls decides where they stand.
void TPartListForm::CreateBottomPanel()
{
    PanelBottom = NewNamed<QWidget>(this, "PanelBottom");
    setBackground(PanelBottom, kPanelColor);
    auto *bottom = rowLayout(PanelBottom);
    SortFirst = toolButton(PanelBottom, "SortFirst", QStringLiteral("\u2912"));
    BtnSortUp = toolButton(PanelBottom, "BtnSortUp", QStringLiteral("\u25B2"));
    BtnSortDown = toolButton(PanelBottom, "BtnSortDown", QStringLiteral("\u25BC"));
    SortLast = toolButton(PanelBottom, "SortLast", QStringLiteral("\u2913"));
    SignFaces::Name(SortFirst);
    SignFaces::Name(SortLast);
    // The four move buttons start disabled, as do the matching entries First, SortUp, SortDown and
    // Last in the context menu. Code that enables one set has to think of the other.
    for (QToolButton *b : {SortFirst, BtnSortUp, BtnSortDown, SortLast})
        b->setEnabled(false);
    Export_To_Wemtal = toolButton(PanelBottom, "Export_To_Wemtal", QStringLiteral("\u2192 Wemtal"));
    Import_From_Wemtal =
        toolButton(PanelBottom, "Import_From_Wemtal", QStringLiteral("\u2190 Wemtal"));
    ToolButton4 = toolButton(PanelBottom, "ToolButton4", QString());
    SAPXLS_Export = toolButton(PanelBottom, "SAPXLS_Export", QStringLiteral("SAP"),
                               QStringLiteral("Varko SAP Export - PS Module"));
    for (QToolButton *b : {Export_To_Wemtal, Import_From_Wemtal, ToolButton4, SAPXLS_Export})
        b->hide();
    ButtonLoadPL = toolButton(PanelBottom, "ButtonLoadPL", QStringLiteral("Load"));
    ButtonSavePL = toolButton(PanelBottom, "ButtonSavePL", QStringLiteral("Save"));
    ButtonSaveVarkoFormat = toolButton(
        PanelBottom, "ButtonSaveVarkoFormat", QStringLiteral("Varko Format"),
        QStringLiteral("Save parts list in Varko csv file format for import in Online Shop"));
    ButtonICCheck = toolButton(PanelBottom, "ButtonICCheck", QStringLiteral("IC Check"),
                               QStringLiteral("Deep rules check of IC products"));
    BtnAdd2MyProjects = toolButton(PanelBottom, "BtnAdd2MyProjects", QStringLiteral("Projects"));
    BtnPartsListAlternatives =
        toolButton(PanelBottom, "BtnPartsListAlternatives", QStringLiteral("Alternat."));
    BtnPartsListAlternatives->hide();
    LblLineNo = NewNamed<QLabel>(PanelBottom, "LblLineNo");
    LblLineNo->setAlignment(Qt::AlignCenter);
    QFont big = LblLineNo->font();
    big.setPixelSize(19);
    LblLineNo->setFont(big);
    LblLineNo->setMinimumWidth(DesignScale::Px(60));
    // Equal stretches on both sides centre the line number in the space left between the buttons
    // before it and ButtonPLAlignment, which ends up at the right edge.
    bottom->addStretch(1);
    bottom->addWidget(LblLineNo);
    bottom->addStretch(1);
    ButtonPLAlignment = toolButton(PanelBottom, "ButtonPLAlignment", QStringLiteral("\u25A3"),
                                   QStringLiteral("Placement"));

    connect(SortFirst, &QToolButton::clicked, this, [this] { SortFirstClick(); });
    // Up and down act on pressed, not clicked, so the handler runs as soon as the button goes
    // down, and ToolButtonMouseUp is told when it is let go. First and last are single steps and
    // use clicked. The menu entries cannot be held, so they call SortUpClick and SortDownClick
    // instead.
    connect(BtnSortUp, &QToolButton::pressed, this, [this] { BtnSortUpMouseDown(); });
    connect(BtnSortDown, &QToolButton::pressed, this, [this] { BtnSortDownMouseDown(); });
    for (QToolButton *held : {BtnSortUp, BtnSortDown})
        connect(held, &QToolButton::released, this, [this] { ToolButtonMouseUp(); });
    connect(SortLast, &QToolButton::clicked, this, [this] { SortLastClick(); });
    connect(Export_To_Wemtal, &QToolButton::clicked, this, [this] { ExportToWemtalClick(); });
    connect(Import_From_Wemtal, &QToolButton::clicked, this, [this] { ImportFromWemtalClick(); });
    connect(SAPXLS_Export, &QToolButton::clicked, this, [this] { SAPXLS_ExportClick(); });
    connect(ButtonLoadPL, &QToolButton::clicked, this, [this] { ButtonLoadPLClick(); });
    connect(ButtonSavePL, &QToolButton::clicked, this, [this] { ButtonSavePLClick(); });
    connect(ButtonSaveVarkoFormat, &QToolButton::clicked, this,
            [this] { ButtonSaveVarkoFormatClick(); });
    connect(ButtonICCheck, &QToolButton::clicked, this, [this] { ButtonICCheckClick(); });
    connect(BtnAdd2MyProjects, &QToolButton::clicked, this, [this] { BtnAdd2MyProjectsClick(); });
    connect(BtnPartsListAlternatives, &QToolButton::clicked, this,
            [this] { BtnPartsListAlternativesClick(); });
    connect(ButtonPLAlignment, &QToolButton::clicked, this, [this] { ButtonPLAlignmentMouseUp(); });
}

// Builds the lists' context menu, the placement menu and the menus of the tool buttons. It runs
// after CreateToolBars, whose buttons it uses, and before CreateLists, whose views pop up
// PopupMenuPartsList. Most commands share their handler with a tool button, so a change to such a
// handler reaches both.
void TPartListForm::CreateMenus()
{
    PopupMenuPartsList = namedMenu(this, "PopupMenuPartsList");
    MNUAutoFitColumnWidthPartsList =
        entry(PopupMenuPartsList, "MNUAutoFitColumnWidthPartsList", QStringLiteral("Auto-fit"));
    PartsListEdit = entry(PopupMenuPartsList, "PartsListEdit", QStringLiteral("Edit"),
                          QKeySequence(Qt::CTRL | Qt::Key_A));
    PartsListCut = entry(PopupMenuPartsList, "PartsListCut", QStringLiteral("Delete Selected"),
                         QKeySequence(Qt::Key_Delete));
    PartsListDeleteAll = entry(PopupMenuPartsList, "PartsListDeleteAll",
                               QStringLiteral("Delete All"), QKeySequence(Qt::CTRL | Qt::Key_X));
    CopyToList = namedMenu(this, "CopyToList", QStringLiteral("Current Selection[2].."));
    PopupMenuPartsList->addMenu(CopyToList);
    for (int n = 1; n <= kListCount; ++n) {
        // The array has to live until entry returns, as constData only points into it; entry makes
        // its own QString from it.
        const QByteArray name = "CopyToList" + QByteArray::number(n);
        QAction *a = entry(CopyToList, name.constData(), QStringLiteral("Parts list %1").arg(n));
        a->setData(n);
        // The list number is the index, so slot 0 stays unused here and the array needs kListCount
        // + 1 places.
        CopyToListEntries[static_cast<size_t>(n)] = a;
        connect(a, &QAction::triggered, this, [this, n] { CopySelectedItems(n); });
    }
    CurrentSelectionQuantity = namedMenu(this, "CurrentSelectionQuantity",
                                         QStringLiteral("Current Selection[5].. Quantity"));
    PopupMenuPartsList->addMenu(CurrentSelectionQuantity);
    // The table gives object name, caption and factor. The factor travels as text in the action's
    // tool tip, which a QMenu does not show by default. The last entry names no number in its
    // caption and carries "0".
    const struct
    {
        const char *name;
        const char *caption;
        const char *factor;
    } factors[] = {{"MnuMulitplyQuantity", "x   2", "2"},
                   {"x31", "x   3", "3"},
                   {"x41", "x   4", "4"},
                   {"x51", "x   5", "5"},
                   {"x101", "x 10", "10"},
                   {"x0", "x ....", "0"}};
    for (const auto &f : factors) {
        QAction *a = entry(CurrentSelectionQuantity, f.name, QString::fromLatin1(f.caption));
        a->setToolTip(QString::fromLatin1(f.factor));
        // The action itself is captured by value and handed over, so one handler serves all the
        // entries and can tell which was chosen.
        connect(a, &QAction::triggered, this, [this, a] { MnuMulitplyQuantityClick(a); });
    }
    PartsListCompare =
        entry(PopupMenuPartsList, "PartsListCompare", QStringLiteral("Compare selected"));
    PartsListCompare->setEnabled(false);
    ConsolidateSameItems =
        entry(PopupMenuPartsList, "ConsolidateSameItems", QStringLiteral("Consolidate Same Items"));
    AdjusttoPackagingUnits = entry(PopupMenuPartsList, "AdjusttoPackagingUnits",
                                   QStringLiteral("Roundup Quantity to Packaging Unit"));
    PartsListCopyAll = entry(PopupMenuPartsList, "PartsListCopyAll",
                             QStringLiteral("Copy all items"), QKeySequence(Qt::CTRL | Qt::Key_C));
    PartsListExportToSap =
        entry(PopupMenuPartsList, "PartsListExportToSap", QStringLiteral("Varko SAP Export"),
              QKeySequence(Qt::CTRL | Qt::Key_S));
    PartsListExportToSap->setVisible(false);
    PartsListExporttoExcel =
        entry(PopupMenuPartsList, "PartsListExporttoExcel", QStringLiteral("Export to Excel"),
              QKeySequence(Qt::CTRL | Qt::Key_E));
    PartsListAddToSorvane =
        entry(PopupMenuPartsList, "PartsListAddToSorvane", QStringLiteral("ExportToSorvane"),
              QKeySequence(Qt::CTRL | Qt::Key_F));
    PartsListAdd2Basket = entry(PopupMenuPartsList, "PartsListAdd2Basket",
                                QStringLiteral("Add2Basket"), QKeySequence(Qt::CTRL | Qt::Key_B));
    MNUCAD = entry(PopupMenuPartsList, "MNUCAD", QStringLiteral("CAD"));
    PopupMenuPartsList->addSeparator();
    First = entry(PopupMenuPartsList, "First", QStringLiteral("First"));
    SortUp = entry(PopupMenuPartsList, "SortUp", QStringLiteral("Up"));
    SortDown = entry(PopupMenuPartsList, "SortDown", QStringLiteral("Down"));
    Last = entry(PopupMenuPartsList, "Last", QStringLiteral("Last"));
    for (QAction *a : {First, SortUp, SortDown, Last})
        a->setEnabled(false);

    // aboutToShow comes before the menu is drawn, so the handler can still bring the entries up to
    // date each time it opens.
    connect(PopupMenuPartsList, &QMenu::aboutToShow, this, [this] { PopupMenuPartsListPopup(); });
    connect(MNUAutoFitColumnWidthPartsList, &QAction::triggered, this,
            [this] { ButtonAutoFitClick(); });
    connect(PartsListEdit, &QAction::triggered, this, [this] { PartsListEditClick(); });
    connect(PartsListCut, &QAction::triggered, this, [this] { DeleteSelectedClick(); });
    connect(PartsListDeleteAll, &QAction::triggered, this, [this] { DelAllClick(); });
    connect(PartsListCompare, &QAction::triggered, this, [this] { BtnPartslistCompareClick(); });
    connect(ConsolidateSameItems, &QAction::triggered, this, [this] { BtnConsolidateClick(); });
    connect(AdjusttoPackagingUnits, &QAction::triggered, this,
            [this] { AdjusttoPackagingUnitsClick(); });
    connect(PartsListCopyAll, &QAction::triggered, this, [this] { PartsListCopyAllClick(); });
    connect(PartsListExportToSap, &QAction::triggered, this, [this] { SAPXLS_ExportClick(); });
    connect(PartsListExporttoExcel, &QAction::triggered, this, [this] { ExcelRunClick(); });
    connect(PartsListAddToSorvane, &QAction::triggered, this, [this] { Add2SorvaneClick(); });
    connect(PartsListAdd2Basket, &QAction::triggered, this,
            [this] { BtnAddPartslistToOnlineBasketClick(); });
    connect(MNUCAD, &QAction::triggered, this, [this] { CADBasketClick(); });
    connect(First, &QAction::triggered, this, [this] { SortFirstClick(); });
    connect(SortUp, &QAction::triggered, this, [this] { SortUpClick(); });
    connect(SortDown, &QAction::triggered, this, [this] { SortDownClick(); });
    connect(Last, &QAction::triggered, this, [this] { SortLastClick(); });

    PopupMenuPartListAlignment = namedMenu(this, "PopupMenuPartListAlignment");
    const struct
    {
        const char *name;
        const char *caption;
    } places[] = {{"MNU_Integrated", "Integrated"}, {"MNU_Top", "Top"},       {"MNU_Left", "Left"},
                  {"MNU_Right", "Right"},           {"MNU_Bottom", "Bottom"}, {"MNU_None", "None"}};
    // The tag is raised before it is stored, so the places get 1 to 6 in table order: Integrated
    // is 1, Top 2 and None 6. The lambda copies the value of its own round. Reordering the table
    // changes the numbers PLAlignmentClick receives.
    int tag = 0;
    for (const auto &place : places) {
        QAction *a =
            entry(PopupMenuPartListAlignment, place.name, QString::fromLatin1(place.caption));
        a->setData(++tag);
        connect(a, &QAction::triggered, this, [this, tag] { PLAlignmentClick(tag); });
    }

    // Menus of the tool buttons; their entries come with the commands they run.
    PopupMenuCopySpecial = namedMenu(this, "PopupMenuCopySpecial");
    PopupMenu_ProductCompare = namedMenu(this, "PopupMenu_ProductCompare");
    QAction *link =
        entry(PopupMenu_ProductCompare, "CopyProductCompareLink", QStringLiteral("Link"));
    connect(link, &QAction::triggered, this, [this] { CopyProductCompareLinkClick(); });
    PopupMenu_SPCCompare = namedMenu(this, "PopupMenu_SPCCompare");
    PopupMenuCADMultiPL = namedMenu(this, "PopupMenuCADMultiPL");
    QAction *cadMulti = entry(PopupMenuCADMultiPL, "MenuItemCADMultiPL", QStringLiteral("CAD"));
    connect(cadMulti, &QAction::triggered, this, [this] { CADBasketClick(); });
    BtnCADBasket->setMenu(PopupMenuCADMultiPL);
    // With InstantPopup a press opens the menu straight away, without the delay or separate arrow
    // of the other modes.
    BtnCADBasket->setPopupMode(QToolButton::InstantPopup);
    PopupMenuSorvane = namedMenu(this, "PopupMenuSorvane");
    PopupMenuMassDownload = namedMenu(this, "PopupMenuMassDownload");
    for (const char *name :
         {"MassDownloadDataSheet", "MassDownloadRelDataSheet", "MassDownloadData_and_RelDataSheet",
          "DownloadPhoto", "DownloadLineDrawing", "DownloadSymbol", "MassDownload_Images"})
        entry(PopupMenuMassDownload, name, QString::fromLatin1(name));
    // The button drops the menu down; its entries choose what is fetched.
    DownloadAllDatasheets->setMenu(PopupMenuMassDownload);
    DownloadAllDatasheets->setPopupMode(QToolButton::InstantPopup);

    // The custom policy makes Qt send customContextMenuRequested on a right click. The position
    // comes in the button's own coordinates and popup wants screen coordinates, hence mapToGlobal.
    // A left click still runs the button's normal command.
    const auto contextMenu = [this](QWidget *w, QMenu *menu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [w, menu](const QPoint &pos) { menu->popup(w->mapToGlobal(pos)); });
    };
    contextMenu(Copy_Image, PopupMenuCopySpecial);
    contextMenu(BtnPartslistCompare, PopupMenu_ProductCompare);
    contextMenu(BtnSPCCompare, PopupMenu_SPCCompare);
}

// Notes where the lists belong in the tab order, then makes the first view. The note must come
// first, because MakeListView ends in ChainListViews, which reads it.
void TPartListForm::CreateLists()
{
    // The lists' views come after the tool bars in the focus chain.
    for (QWidget *w = ListArea->previousInFocusChain(); w && w != ListArea;
         w = w->previousInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && w->window() == this) {
            m_focusBeforeLists = w;
            break;
        }
    }
    // Only the current list is shown; the others' views are made when first needed.
    MakeListView(m_partsLists.Current())->setVisible(true);
}

// Makes the view of list n, from 1 to kListCount, and records it in m_lists. It does not look for
// an existing view: a second call for the same n would add another widget and replace the pointer,
// so callers must check first. It is const so that const code can make a view on first need, hence
// the const_cast for ConnectList.
TEditableListView *TPartListForm::MakeListView(int n) const
{
    auto *self = const_cast<TPartListForm *>(this);
    const QByteArray name = "ListView" + QByteArray::number(n);
    auto *view = NewNamed<TEditableListView>(ListArea, name.constData());
    view->setAccessibleName(QStringLiteral("Parts list %1").arg(n));
    // The model goes in before the widths, since the header has no columns to size until it has a
    // model. The widths and zoom in turn come before ConnectList, so that this first sizing is not
    // written back to m_partsLists as if the user had done it.
    view->SetListModel(m_partsLists.Model(n));
    view->SetStoredWidths(m_partsLists.ColumnWidths(n));
    view->SetDesignWidth(PartsListColumn::RowNo, m_partsLists.RowNoWidth(n));
    ApplyZoomSteps(*view);
    // Shown by the tab change, in the lists' order.
    view->setVisible(false);
    qobject_cast<QVBoxLayout *>(ListArea->layout())->addWidget(view);
    // Must be stored before the next two calls, which both fetch the view from m_lists.
    m_lists[static_cast<size_t>(n)] = view;
    self->ConnectList(n);
    ChainListViews();
    return view;
}

// Views are made in the order they are first needed, but Tab should follow the list numbers, so
// the whole chain is laid again after each new view. With lists 1 and 3 made and then 2, the order
// becomes the tool bar, 1, 2, 3. Lists without a view are skipped.
void TPartListForm::ChainListViews() const
{
    QWidget *before = m_focusBeforeLists;
    if (!before)
        return;
    for (int n = 1; n <= kListCount; ++n) {
        if (TEditableListView *view = m_lists[static_cast<size_t>(n)]) {
            // setTabOrder puts the view directly after before, so each view must then become the
            // anchor for the next.
            setTabOrder(before, view);
            before = view;
        }
    }
}

// Wires one view to the form's handlers. n is captured by value where a handler has to know its
// list; the click handlers are called without it.
void TPartListForm::ConnectList(int n)
{
    TEditableListView *view = m_lists[static_cast<size_t>(n)];
    view->OnClick = [this] { ListViewClick(); };
    view->OnDblClick = [this] { ListViewDblClick(); };
    view->OnKeyDown = [this, n](QKeyEvent *e) { return ListViewKeyDown(n, e); };
    view->OnSelectItem = [this, n](int row, bool selected) {
        ListViewSelectItem(n, row, selected);
    };
    // No cell is edited while a run holds the rows.
    view->OnEditing = [this] { return !RowsBusy(); };
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, n](int column) { ListViewColumnClick(n, column); });
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
        // A scroll area reports this position relative to its viewport, not its frame. Mapping it
        // through the view itself would shift the menu by the height of the header.
        PopupMenuPartsList->popup(view->viewport()->mapToGlobal(pos));
    });
    // The lists keep the widths the user gives the columns (a width below a column's least
    // is put back before it is kept), in design units.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this, n, view](int column) {
                // The signal's pixel sizes are left out and the width is asked of the view, which
                // gives it in design units. sectionResized also fires when code resizes a column,
                // not only when the user drags it.
                m_partsLists.SetColumnWidth(n, column, view->DesignWidth(column));
            });
}
