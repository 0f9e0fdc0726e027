// The result list's reactions: clicks, focus, keys, the wheel, the multi-select display,
// the colour legend, the picture preview and the column auto-fit.
#include "core/forms/ResultListHandlers.h"

#include "core/KV_Str.h"
#include "core/MultiSelect.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchSection.h"
#include "core/forms/UpperCaseInput.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace {

// ProductListKeyPress compares the selection with this count: 9999 selected rows still refresh the
// multi-select display after Ctrl+A, 10000 leave it as it was.
constexpr int kCtrlASelectionLimit = 10000;

// The nodes behind the fully selected rows, sorted into tree order because the selection model
// returns rows in the order of its ranges. An index without a node is left out, so the result can
// be shorter than selectedCount.
std::vector<TProductNode *> selectedNodes(const TProductListView *view)
{
    std::vector<TProductNode *> nodes;
    for (const QModelIndex &index : view->selectionModel()->selectedRows()) {
        if (TProductNode *n = view->NodeAt(index))
            nodes.push_back(n);
    }
    std::sort(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder);
    return nodes;
}

int selectedCount(const TProductListView *view)
{
    return static_cast<int>(view->selectionModel()->selectedRows().size());
}

} // namespace

TResultListHandlers::TResultListHandlers(TMainForm &form) : m_form(form) {}

// Shows what the selection calls for: up to one selected row fills the input fields and the
// article details from the focused row, two or more fill the multi-select panel. The key handlers
// and ProductListExpanding call this too, so a pending suppression swallows their call just as it
// does a mouse click.
void TResultListHandlers::ProductListClick()
{
    // The flag is used up by the one call it suppresses; the next call works normally again.
    if (FSuppressProductListClick) {
        FSuppressProductListClick = false;
        return;
    }
    // These are hidden before the focus is checked, so without a focused row they stay hidden
    // while the rest of the display is left alone.
    m_form.BtnQuenlot->hide();
    m_form.SetImageIndex(m_form.BtnQuenlot, -1);
    m_form.PanelDetails->hide();
    TProductNode *focused = m_form.Search().FocusedProductNode();
    if (!focused)
        return;

    m_form.ListBoxMultiSelect->clear();
    const std::vector<TProductNode *> selected = selectedNodes(m_form.ProductList);
    const int count = static_cast<int>(selected.size());
    // Zero belongs here as well: a row can have the focus without being selected, and it is then
    // shown like a single selected one.
    if (count <= 1) {
        HideMultiSelectPanel();
        // A group row has no article to show. The flag set here swallows the next call, unless
        // ProductListFocusChanged clears it first because the focus has moved on.
        if (focused->Data.IsGroupRow) {
            FSuppressProductListClick = true;
            return;
        }
        m_form.Search().ResetSearchFields();
        const QString &typeCode = focused->Data.TypeCode;
        const QString separator = QStringLiteral(" | ");
        // A double type code fills both fields: "AB1 | CD2" puts AB1 into EditID1 and CD2 into
        // EditID2. A code without the separator goes into EditID1 whole.
        if (typeCode.contains(separator)) {
            m_form.EditID1->setText(KV_Str::GetToken(typeCode, separator, 1));
            m_form.EditID2->setText(KV_Str::GetToken(typeCode, separator, 2));
        } else {
            m_form.EditID1->setText(typeCode);
        }
        m_form.Detail().ShowArticleDetails(false);
    } else {
        // Which of the multi-select buttons can be used depends on the number of selected rows
        // alone, not on what the rows contain.
        const TMultiSelectActions actions = MultiSelectActionsFor(count);
        m_form.BtnAdd2BasketMulti->setEnabled(actions.Add2Basket);
        m_form.ButtonAdd2SorvaneMulti->setEnabled(actions.Add2Sorvane);
        m_form.BtnAddToPartsListMulti->setEnabled(actions.AddToPartsList);
        m_form.BtnCompareMulti->setEnabled(actions.Compare);
        m_form.BtnCADCompare->setEnabled(actions.CadCompare);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m_form.BtnCheckConfiguration, m_form.BtnGetConfigOverview,
                 m_form.BtnGetConfigDatasheet, m_form.BtnQuenlot})
            w->hide();
        m_form.ListBoxMultiSelect->show();
        m_form.PanelMultiSelect->show();
        m_form.PanelMultiSelect->raise();
        m_form.ToolBarMulitSelect->show();
        m_form.Panel_XLength->hide();
        m_form.PanelOutdatedProducts->hide();

        // The summary gets pointers into the nodes, not copies, so the rows must not be changed or
        // deleted before SummariseSelection has returned.
        std::vector<const TProductData *> rows;
        rows.reserve(selected.size());
        for (const TProductNode *n : selected)
            rows.push_back(&n->Data);
        const TMultiSelectSummary summary =
            SummariseSelection(rows, m_form.FCustomerData->InfoColumnsOnClipboard());
        m_form.ListBoxMultiSelect->addItems(summary.Lines);
        // Brings the last line of the list into view; an empty list has no last item to scroll to.
        if (m_form.ListBoxMultiSelect->count() > 0)
            m_form.ListBoxMultiSelect->scrollToItem(
                m_form.ListBoxMultiSelect->item(m_form.ListBoxMultiSelect->count() - 1),
                QAbstractItemView::PositionAtTop);
        // The label shows the summary's own count, which can differ from the number of selected
        // rows.
        m_form.LabelMultiSelect->setText(QString::number(summary.Counted) + u' ' +
                                         m_form.Language().FTexts.FTextProductsSelected);
        // Several rows may be selected without one of them counting. The panel opened above is
        // then closed again, and the visibility code below brings back the single-article
        // controls.
        if (summary.Counted == 0) {
            m_form.PanelMultiSelect->lower();
            m_form.PanelMultiSelect->hide();
            m_form.ToolBarMulitSelect->hide();
        }
    }
    // Both branches end here, and the panel's state decides which set of controls is shown.
    // isHidden reports an explicit hide even while the window itself is not on screen, which
    // isVisible would not.
    const bool single = m_form.PanelMultiSelect->isHidden();
    m_form.ListBoxMultiSelect->setVisible(!single);
    m_form.ToolBarMain->setVisible(single);
    m_form.PanelInput->setVisible(single);
    m_form.Image_SI0->setVisible(single);
    m_form.Image_SI0->setEnabled(single);
    m_form.AdjustTopPanelHeight();
}

std::vector<const TProductData *> TResultListHandlers::SelectedProducts() const
{
    // The selected rows from the selection's ranges: a range over every column is whole rows
    // (the list selects rows); a row of any other range counts when all its columns are
    // selected. Asking the selection row by row would walk every range for every row.
    std::vector<TProductNode *> nodes;
    const QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    for (const QItemSelectionRange &range : selection->selection()) {
        const QModelIndex parent = range.parent();
        // Column indexes start at 0, so in a list of 12 columns a range from 0 to 11 covers whole
        // rows and needs no check per row.
        const bool wholeRows =
            range.left() == 0 && range.right() == range.model()->columnCount(parent) - 1;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!wholeRows && !selection->isRowSelected(row, parent))
                continue;
            if (TProductNode *n = m_form.ProductList->NodeAt(range.model()->index(row, 0, parent)))
                nodes.push_back(n);
        }
    }
    // Testing the order costs one pass and often saves the sort. The order is also needed below,
    // because std::unique removes only neighbouring duplicates.
    if (!std::is_sorted(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder))
        std::sort(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder);
    // Ranges may overlap.
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    // The result points into the list's nodes and is valid only until those rows are deleted or
    // rebuilt; callers must not keep it beyond that.
    std::vector<const TProductData *> rows;
    rows.reserve(nodes.size());
    for (const TProductNode *n : nodes)
        rows.push_back(&n->Data);
    return rows;
}

// Opening or closing a row with its expand button should not change the article on display, so the
// following ProductListClick is suppressed.
void TResultListHandlers::ProductListNodeClick(const QModelIndex &, bool onExpandButton)
{
    if (onExpandButton)
        FSuppressProductListClick = true;
}

void TResultListHandlers::ProductListDblClick(const QModelIndex &index)
{
    const TProductNode *node = m_form.FProductListModel->NodeFromIndex(index);
    if (node && node->Data.IsGroupRow)
        FSuppressProductListClick = true;
}

// Lets the product tree follow the focused row. A hidden tree or one with an applied filter is
// left as it stands, since collapsing it would undo the filtered view.
void TResultListHandlers::ProductListFocusChanged(const QModelIndex &current)
{
    const TProductNode *node = m_form.FProductListModel->NodeFromIndex(current);
    if (node && !m_form.FTreeFilterApplied && !m_form.ProductTree->isHidden()) {
        m_form.ProductTree->collapseAll();
        // Without a positive node id there is nothing to focus, and the tree stays collapsed.
        if (node->Data.TreeNodeIds[1] > 0)
            m_form.Tree().FocusProductTreeNode(node->Data.TreeNodeIds[1]);
    }
    // A suppression left over from the previous row must not swallow the click on the new one.
    FSuppressProductListClick = false;
}

// A click in the stripe column opens the colour legend beside the clicked row; a click in another
// column closes it.
void TResultListHandlers::ProductListColumnClick(int column, const QPoint &viewportPos)
{
    if (column != ProductListColumns::kStripe) {
        m_form.PanelHintColorCodes->hide();
        return;
    }
    // The click position is relative to the list's viewport, while the legend is placed in
    // PanelClient. The legend is centred on the click: at y 300 with a height of 100 its top is at
    // 250.
    const QPoint inClient = m_form.ProductList->viewport()->mapTo(m_form.PanelClient, viewportPos);
    m_form.PanelHintColorCodes->move(0, inClient.y() - m_form.PanelHintColorCodes->height() / 2);
    m_form.PanelHintColorCodes->show();
    m_form.PanelHintColorCodes->raise();
}

// The filter boxes stand over the columns they filter, so they must be placed again when a width
// changes, and likewise after scrolling.
void TResultListHandlers::ProductListColumnResize(int)
{
    m_form.Filters().LayoutFilterButtons();
}

void TResultListHandlers::ProductListScroll()
{
    m_form.Filters().LayoutFilterButtons();
}

// Brings the current row back to the middle of the list. scrollTo may also scroll sideways to
// reach the index's column, so the horizontal position is saved before and restored after.
void TResultListHandlers::ProductListHeaderClick(int)
{
    const QModelIndex current = m_form.ProductList->currentIndex();
    if (!current.isValid())
        return;
    QScrollBar *horizontal = m_form.ProductList->horizontalScrollBar();
    const int x = horizontal->value();
    m_form.ProductList->scrollTo(current, QAbstractItemView::PositionAtCenter);
    horizontal->setValue(x);
}

void TResultListHandlers::ProductListHotChange(const QModelIndex &index, int column)
{
    if (!m_form.Language().FPackages.Pictures.available())
        return;
    // Hidden before the checks below, so that leaving early does not keep the picture of the
    // previous row on screen.
    m_form.PanelDetails->hide();
    const TProductNode *node = m_form.FProductListModel->NodeFromIndex(index);
    // PictureName only tells whether the row has a picture; the picture itself is loaded by part
    // number. Rows whose node id is kCustomerNodeBase or higher get no preview.
    if (!node || node->Data.TreeNodeIds[1] >= kCustomerNodeBase ||
        column != ProductListColumns::kPicture || node->Data.PictureName.isEmpty())
        return;
    const QImage picture = m_form.Language().FPackages.Pictures.LoadArchivePicture(
        TPicturePackage::Kind::Picture, node->Data.PartNo);
    if (picture.isNull())
        return;
    m_form.ImageAccPhoto->setPixmap(QPixmap::fromImage(picture));
    m_form.PanelDetails->resize(picture.size());
    // Beside the row's thumbnail in the picture column, below the row unless that runs off
    // the window. The list's place in the window already holds the tree beside it.
    const QRect rowRect = m_form.ProductList->visualRect(index);
    const int rowHeight = rowRect.height();
    const QPoint cell = m_form.ProductList->viewport()->mapTo(
        &m_form,
        QPoint(m_form.ProductList->header()->sectionViewportPosition(ProductListColumns::kPicture),
               rowRect.top()));
    // The row height stands in for the thumbnail's width: a cell at x 200 in a row 40 high puts
    // the preview at 258.
    const int left = cell.x() + rowHeight + 18;
    int top = cell.y() + rowHeight;
    // With a window height of 800, a tool bar of 40 and a picture of 300, the limit is 500. A row
    // 30 high at y 480 gives top 510, and 550 exceeds the limit, so the picture moves above the
    // row, to 180.
    if (top + m_form.ToolBarMain->height() > m_form.height() - picture.height())
        top = cell.y() - picture.height();
    m_form.PanelDetails->move(left, top);
    m_form.PanelDetails->show();
    m_form.PanelDetails->raise();
}

bool TResultListHandlers::ProductListKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab)
        m_form.EditID1->setFocus();
    return false;
}

// Handles three kinds of character: printable ASCII starts a new input in EditID1, the control
// code of Ctrl+A refreshes the selection display, and a tab selects the text of EditID1.
void TResultListHandlers::ProductListKeyPress(QChar key)
{
    const char16_t c = key.unicode();
    if (c >= 0x20 && c <= 0x7E) {
        // Typing replaces the old text of EditID1 only while exactly one row is selected. The
        // cursor is put at the end so that the next character is appended.
        if (selectedCount(m_form.ProductList) == 1) {
            m_form.EditID1->setFocus();
            m_form.EditID1->setText(QString(key));
            m_form.EditID1->end(false);
        }
    } else if (c == 1) {
        // Ctrl+A arrives as character 1. The display is refreshed from here because selecting by
        // key involves no mouse click.
        if (selectedCount(m_form.ProductList) < kCtrlASelectionLimit)
            ProductListClick();
    } else if (c == u'\t') {
        // Delayed until control returns to the event loop, so that the focus change made by the
        // Tab key is finished before the text is selected.
        QTimer::singleShot(0, m_form.EditID1, &QLineEdit::selectAll);
    }
}

// Moving with the arrow keys shows the row reached, as a click on it would.
void TResultListHandlers::ProductListKeyUp(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        m_form.Search().FocusedProductNode())
        ProductListClick();
}

void TResultListHandlers::ProductListMouseWheel(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    if (event->angleDelta().y() > 0)
        m_form.MainLayout().ButtonZoomPlusClick();
    else
        m_form.MainLayout().ButtonZoomMinusClick();
}

// Also run by ProductListClick for a single row, before the fields are filled. The panel is hidden
// first, so single is true below and the tool bar and input fields return.
void TResultListHandlers::HideMultiSelectPanel()
{
    m_form.ListBoxMultiSelect->hide();
    m_form.PanelMultiSelect->hide();
    m_form.PanelMultiSelect->lower();
    m_form.ToolBarMulitSelect->hide();
    m_form.AdjustTopPanelHeight();
    const bool single = m_form.PanelMultiSelect->isHidden();
    m_form.ToolBarMain->setVisible(single);
    m_form.PanelInput->setVisible(single);
    m_form.Image_SI0->setVisible(single);
    m_form.Image_SI0->setEnabled(true);
}

void TResultListHandlers::RebuildProductViews()
{
    if (m_form.Start().FSearchFieldUntouched)
        return;
    // The order matters: the filter buttons are released before the filters are loaded anew, and
    // the tree is built before the search runs.
    m_form.Filters().ReleaseFilterButtons();
    m_form.LoadProductFiltersAndAdditionalProducts();
    m_form.Tree().BuildProductTree();
    m_form.TrackBarZoomChange();
    // The shown article's part number is the search text, so LabelPartNo must keep its text
    // through the steps above.
    m_form.Search().SearchProduct(m_form.LabelPartNo->text(), false, false);
    HideMultiSelectPanel();
    m_form.Detail().ShowArticleDetails(false);
}

void TResultListHandlers::ListBoxMultiSelectClick(QListWidgetItem *item)
{
    // The list only displays the selection.
    if (item)
        item->setSelected(false);
}

// Works in two passes: the visible columns are first fitted to their contents, then widened where
// the caption or the filter buttons need more room.
void TResultListHandlers::MNUAutoFitColumnWidthProductListClick()
{
    using namespace ProductListColumns;
    QHeaderView *header = m_form.ProductList->header();
    int last = kPartNo;
    for (int c = kPartNo; c < kColumnCount; ++c) {
        if (!header->isSectionHidden(c))
            last = c;
    }
    for (int c = kPartNo; c <= last; ++c) {
        if (!header->isSectionHidden(c))
            m_form.ProductList->resizeColumnToContents(c);
    }
    const QFontMetrics metrics(m_form.font());
    for (int c = kType; c < kColumnCount; ++c) {
        const QString caption = m_form.FProductListModel->ColumnCaption(c);
        if (caption.isEmpty())
            continue;
        // The type column also has to hold the product-filter buttons. Only the shown ones count:
        // a width of 120 and button texts of 30 in total give 120 + 50 + 60 = 230.
        if (c == kType) {
            int tags = 0;
            for (size_t k = 1; k <= 9; ++k) {
                if (!m_form.BtnFilterProductList[k]->isHidden())
                    tags += metrics.horizontalAdvance(m_form.BtnFilterProductList[k]->text());
            }
            header->resizeSection(c, header->sectionSize(c) + 50 + 2 * tags);
        } else {
            // Other columns only grow: a caption 70 wide asks for 90, so a column of 80 becomes 90
            // and one of 130 stays.
            const int wanted = metrics.horizontalAdvance(caption) + 20;
            if (header->sectionSize(c) < wanted)
                header->resizeSection(c, wanted);
        }
    }
}
