/*
 * Runs the parts-list window: it builds the components and the helper objects behind the commands,
 * shows the view of the active tab and hides the others, and keeps buttons, counters and fonts in
 * step. A selected row travels from ListViewSelectItem to ShowSelectedArticle, which drives the
 * main window's search and detail panel, and then to ListViewClick for the buttons that depend on
 * the number of rows. FMoved makes that path skip one selection event, and FCancel asks a run to
 * end. The main window can be missing or already gone, so the methods that need it test it first.
 */
#include "partslist/forms/UnitPartsList.h"

#include "core/CatalogueTables.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/ListOperations.h"
#include "partslist/forms/PartsListAlternatives.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListCompareLinks.h"
#include "partslist/forms/PartsListExcelExport.h"
#include "partslist/forms/PartsListFormattedCopy.h"
#include "partslist/forms/PartsListMassDownload.h"
#include "partslist/forms/PartsListPlainExports.h"
#include "partslist/forms/PartsListRuns.h"
#include "partslist/forms/PartsListToolHandOvers.h"
#include "partslist/forms/PartsListWemtal.h"
#include "partslist/forms/QuickAddRunner.h"
#include "partslist/forms/RowChangeLock.h"
#include "partslist/forms/RowEditing.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/OrderId.h"

#include <QAction>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>

TPartListForm::TPartListForm(TPartsLists &lists, TMainForm *mainForm, QWidget *parent)
    : QWidget(parent, Qt::Window), m_partsLists(lists), m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("PartListForm"));
    // The components come first, because the helper objects made below are handed this window and
    // work with its controls.
    CreateComponents();
    CreateOutputConcerns();
    m_runs = std::make_unique<TPartsListRuns>(*this);
    m_alternatives = std::make_unique<TPartsListAlternatives>(*this);
    m_massDownload = std::make_unique<TPartsListMassDownload>(*this);
    m_massDownload->BindMenu();
    FormCreate();
    m_rowLock = std::make_unique<TRowChangeLock>(m_partsLists.RowGuard(), *this, mainForm);
    m_listOps = std::make_unique<TListOperations>(*this, m_partsLists, mainForm);
    m_rowEditing = std::make_unique<TRowEditing>(*this, m_partsLists, mainForm);
    m_quickAdd = std::make_unique<TQuickAddRunner>(*this, m_partsLists, mainForm);
    // A close of the program during a run ends the run at its next row.
    connect(&m_partsLists.RowGuard(), &TRowChangeGuard::StopRequested, this,
            [this] { FCancel = true; });
}

// Defined here and not in the header, because the unique_ptr members need the complete helper
// types to delete them, and the header only declares those.
TPartListForm::~TPartListForm() = default;

TMainForm *TPartListForm::MainWindow() const
{
    return m_mainForm;
}

// --- the lists ---------------------------------------------------------------------------

TEditableListView *TPartListForm::ListView(int n) const
{
    if (n < 1 || n > kListCount)
        return nullptr;
    // The list number is the index, which is why the array has one place more than there are
    // lists. It is mutable, so that this const method can lead to a view being made.
    TEditableListView *view = m_lists[static_cast<size_t>(n)];
    return view ? view : MakeListView(n);
}

TEditableListView *TPartListForm::ListViewIfMade(int n) const
{
    return n >= 1 && n <= kListCount ? m_lists[static_cast<size_t>(n)] : nullptr;
}

void TPartListForm::RefreshCaptions()
{
    if (m_mainForm)
        m_mainForm->PartsListCommands().UpdatePartsListCaptions();
    else
        SmartTabs->RefreshCaptions();
}

// --- window ------------------------------------------------------------------------------

void TPartListForm::FormCreate()
{
    FMoved = false;
    setAcceptDrops(true);
    // The program ends with the main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // CustomizeWindowHint drops the default title bar buttons, leaving those named here; there is
    // no maximize button among them.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
}

void TPartListForm::RemoveMinMaxButtons()
{
    // Just the minimize button has to go, as FormCreate never asks for a maximize button. Qt hides
    // a visible window when its flags change, so it must be shown again afterwards.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

void TPartListForm::CentreProgressPanel()
{
    PanelQuickAddInProgress->move(width() / 2 - PanelQuickAddInProgress->width() / 2,
                                  height() / 2 - PanelQuickAddInProgress->height() / 2);
}

void TPartListForm::FormShow()
{
    CentreProgressPanel();
}

void TPartListForm::FormResize()
{
    CentreProgressPanel();
}

void TPartListForm::FormHide()
{
    if (!m_mainForm)
        return;
    if (QToolButton *show = m_mainForm->PartsListCommands().ShowPartslist)
        show->setToolTip(m_mainForm->Language().FTexts.FTextShowPartsList);
}

void TPartListForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TPartListForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TPartListForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TPartListForm::TrackBarZoomChange()
{
    if (!m_mainForm)
        return;
    const QFont tree = m_mainForm->ProductTree->font();
    const QFont lists = ZoomedListFont(ListArea->font(), tree);
    // Compares the resulting list fonts and not the tree fonts, so a change of the tree font that
    // leaves its size alone adds no step. With tree sizes 9, 9, 11 and 13 in turn the steps become
    // 9 and 11, while m_zoomFont ends at 13.
    if (m_zoomSteps.empty() ||
        (m_zoomSteps.size() == 1 && lists != ZoomedListFont(ListArea->font(), m_zoomSteps[0])))
        m_zoomSteps.push_back(tree);
    m_zoomFont = tree;
    for (TEditableListView *view : m_lists) {
        if (view)
            view->setFont(ZoomedListFont(view->font(), *m_zoomFont));
    }
}

void TPartListForm::ApplyZoomSteps(TEditableListView &view) const
{
    // Replays the recorded sizes in their order, then the latest one: 9, 11 and 13 in the example
    // of TrackBarZoomChange. Before the first zoom both stores are empty and the view keeps its
    // font.
    for (const QFont &tree : m_zoomSteps)
        view.setFont(ZoomedListFont(view.font(), tree));
    if (m_zoomFont)
        view.setFont(ZoomedListFont(view.font(), *m_zoomFont));
}

QFont TPartListForm::ZoomedListFont(QFont list, const QFont &tree)
{
    // A QFont holds its size either in pixels or in points and reports -1 for the other, so the
    // unit the tree uses is the one copied. Family and style stay those of the list.
    if (tree.pixelSize() > 0)
        list.setPixelSize(tree.pixelSize());
    else
        list.setPointSizeF(tree.pointSizeF());
    return list;
}

void TPartListForm::ButtonPLAlignmentMouseUp()
{
    PopupMenuPartListAlignment->popup(QCursor::pos());
}

void TPartListForm::PLAlignmentClick(int tag)
{
    if (!Settings || !m_mainForm)
        return;
    QRadioButton *const choices[] = {Settings->PL_INTEGRATED, Settings->PL_TOP,
                                     Settings->PL_LEFT,       Settings->PL_RIGHT,
                                     Settings->PL_BOTTOM,     Settings->PL_NONE};
    // The tags count from 1 in the order of the array: tag 3 picks choices[2], PL_LEFT. Any other
    // tag changes nothing.
    if (tag < 1 || tag > 6)
        return;
    choices[tag - 1]->setChecked(true);
    m_mainForm->ApplyPartsListPlacement();
}

void TPartListForm::PageControlDELETEChange()
{
    RefreshCaptions();
}

// --- tabs, selection and keys --------------------------------------------------------------

void TPartListForm::ShowInsertToolBars(bool shown)
{
    if (!m_mainForm)
        return;
    for (const char *name : {"ToolBar13", "ToolBar15", "ToolBar8", "ToolBar14", "ToolBar12"}) {
        if (auto *bar = m_mainForm->findChild<QWidget *>(QString::fromLatin1(name)))
            bar->setVisible(shown);
    }
}

void TPartListForm::SmartTabsTabChange()
{
    const int current = CurrentList();
    // Made hidden if new; then shown and hidden in the lists' order, as focus moves on.
    ListView(current);
    for (int n = 1; n <= kListCount; ++n) {
        // Reads the array directly, since ListView(n) would make a view for each list passed here.
        if (TEditableListView *view = m_lists[static_cast<size_t>(n)])
            view->setVisible(n == current);
    }
    RefreshCaptions();
    ShowInsertToolBars(ListView(current)->SelectedCount() == 1);
}

void TPartListForm::SmartTabsTabNameChange()
{
    RefreshCaptions();
}

void TPartListForm::ListViewClick()
{
    TEditableListView *list = ListView(CurrentList());
    const std::vector<int> selected = list->SelectedRows();
    const int count = static_cast<int>(selected.size());
    // Both compare buttons start hidden and come back only for exactly two rows that meet their
    // conditions.
    BtnCADComparePL->hide();
    BtnSPCCompare->hide();
    ShowInsertToolBars(count == 1);
    BtnPartslistCompare->setVisible(count > 1);
    PartsListCompare->setEnabled(count > 1);
    if (count == 2 && m_mainForm) {
        // isHidden() asks about the button's own state. isVisible() would also be false whenever
        // the main window itself is not shown.
        BtnCADComparePL->setVisible(!m_mainForm->BtnCADCompare->isHidden());
        const TPartsListModel *model = list->ListModel();
        const auto isToolPartNo = [&](int row) {
            return m_mainForm->FTables->FIdCodeToolTable.IndexOf(
                       model->Row(row).SubItems[SubItem::PartNo]) >= 0;
        };
        if (isToolPartNo(selected[0]) && isToolPartNo(selected[1]))
            BtnSPCCompare->show();
    }
    // Rows count from 0 and the label from 1. With nothing selected the label keeps its last
    // number.
    if (count > 0)
        LblLineNo->setText(QString::number(selected.front() + 1));
    LblNoOfItemsInPartslist->setText(
        QStringLiteral("%1/%2 ").arg(count).arg(list->ListModel()->Count()));
}

void TPartListForm::ListViewSelectItem(int list, int row, bool selected)
{
    // The flag swallows a single call, whichever comes next, a deselection included; the move
    // commands are still updated below.
    if (FMoved) {
        FMoved = false;
    } else if (selected && row >= 0) {
        if (m_mainForm && !m_mainForm->PanelMultiSelect->isHidden())
            m_mainForm->ResultList().HideMultiSelectPanel();
        // The article follows a single selection in the current list; while several rows are
        // selected, the main window keeps the article it shows.
        if (ListView(list)->SelectedCount() == 1 && list == CurrentList())
            ShowSelectedArticle(list, ListView(list)->FirstSelectedRow());
        ListViewClick();
    }
    UpdateSelectionCommands(selected);
}

void TPartListForm::UpdateSelectionCommands(bool selected)
{
    const bool enabled = selected && !RowsBusy();
    for (QWidget *w :
         std::initializer_list<QWidget *>{Cut, SortFirst, BtnSortUp, BtnSortDown, SortLast})
        w->setEnabled(enabled);
    for (QAction *a : {SortUp, SortDown, First, Last})
        a->setEnabled(enabled);
}

void TPartListForm::UpdateSelectionCommands()
{
    UpdateSelectionCommands(ListView(CurrentList())->SelectedCount() > 0);
}

void TPartListForm::ShowSelectedArticle(int list, int row)
{
    if (!m_mainForm || row < 0)
        return;
    TMainForm &m = *m_mainForm;
    const TPartsListRow &r = Model(list)->Row(row);
    const QString id1 = r.SubItems[SubItem::ID1];
    const QString id2 = r.SubItems[SubItem::ID2];

    m.Filters().ResetTreeFilter(false);
    // Clearing the selection leaves the current index in place, so that is reset separately;
    // NoUpdate keeps this second step from touching the selection. ProductListClick then runs with
    // no product chosen.
    m.ProductList->selectionModel()->clearSelection();
    m.ProductList->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m.ProductListClick();

    bool found = false;
    // The most exact key goes first: with both codes the search is for "id1|id2". An order id goes
    // through the input fields and counts as found whatever the search gives. Otherwise the type,
    // id1 as a product and id1 as a code are tried until one succeeds.
    if (!id2.isEmpty()) {
        found = m.Search().SearchByIDCode(id1 + u'|' + id2);
    } else if (IsOrderId(id1)) {
        m.BtnQuenlot->setText(id1);
        TMainForm::SetImageIndex(m.BtnQuenlot, 1);
        m.EditID1->setText(r.SubItems[SubItem::PartNo]);
        m.Search().SearchFromInput(false);
        found = true;
    } else {
        found = m.Search().SearchProduct(r.SubItems[SubItem::Type], true) ||
                m.Search().SearchProduct(id1, true) || m.Search().SearchByIDCode(id1);
    }
    // The filter and the product selection stay reset even when nothing was found.
    if (!found)
        return;
    m.Edit_X->setText(r.SubItems[SubItem::Stroke]);
    // For an order id this replaces the part number that EditID1 held for the search.
    m.EditID1->setText(id1);
    m.EditID2->setText(id2);
    m.Detail().ShowArticleDetails(false);
}

bool TPartListForm::ListViewKeyDown(int list, QKeyEvent *event)
{
    // Only Ctrl is tested here, so Ctrl+Shift+A also selects all rows. The shortcuts of the menu
    // entries further down are compared with all modifiers.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (key == Qt::Key_Delete && !ctrl) {
        DeleteSelectedClick();
        return true;
    }
    if (!ctrl)
        return false;
    switch (key) {
    case Qt::Key_A:
        ListView(list)->selectAll();
        return true;
    case Qt::Key_X:
        DelAllClick();
        return true;
    case Qt::Key_E:
        ExcelRunClick();
        return true;
    case Qt::Key_B:
        BtnAddPartslistToOnlineBasketClick();
        return true;
    default:
        break;
    }
    // The context menu's other shortcuts, while their entries are offered.
    for (QAction *a : {PartsListCopyAll, PartsListExportToSap, PartsListAddToSorvane}) {
        if (a->isVisible() && a->isEnabled() &&
            a->shortcut() == QKeySequence(event->modifiers() | key)) {
            a->trigger();
            return true;
        }
    }
    return false;
}

void TPartListForm::ListViewInsert()
{
    RefreshCaptions();
}

// --- runs over a list --------------------------------------------------------------------

void TPartListForm::ButtonCancelClick()
{
    // The panel disappears at once, but a run notices FCancel only when it next looks at it. The
    // flag stays true afterwards, so it has to be false again before another run can get through
    // its rows.
    PanelQuickAddInProgress->hide();
    ButtonDeliveryDatePartsList->setEnabled(true);
    FCancel = true;
}
