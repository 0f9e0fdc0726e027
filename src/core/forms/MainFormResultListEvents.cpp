// The result list's reactions: clicks, focus, keys, the wheel, the multi-select display,
// the colour legend, the picture preview and the column auto-fit.
#include "core/KV_Str.h"
#include "core/MultiSelect.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/UpperCaseInput.h"
#include "productinfo/CustomerData.h"

#include <QHeaderView>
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

// Upper bound for Ctrl+A: with this many rows selected or more, ProductListKeyPress does not
// summarise the selection.
constexpr int kCtrlASelectionLimit = 10000;

std::vector<TProductNode *> selectedNodes(const TProductListView *view)
{
    std::vector<TProductNode *> nodes;
    for (const QModelIndex &index : view->selectionModel()->selectedRows()) {
        if (TProductNode *n = view->NodeAt(index))
            nodes.push_back(n);
    }
    // The selection model does not promise the rows in list order, so they are sorted to make the
    // summary read as the list does.
    std::sort(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder);
    return nodes;
}

int selectedCount(const TProductListView *view)
{
    return static_cast<int>(view->selectionModel()->selectedRows().size());
}

} // namespace

void TMainForm::ResetSearchFields()
{
    QPalette p = EditID1->palette();
    p.setColor(QPalette::Text, Qt::black);
    EditID1->setPalette(p);
    // The validator is installed once and belongs to the field, which deletes it; later resets
    // find it in place.
    if (!EditID1->validator())
        EditID1->setValidator(new TUpperCaseInput(EditID1));
    EditID1->clear();
    EditID2->clear();
    FSearchFieldUntouched = false;
}

// Brings the top of the window in line with the selection. Up to one selected row puts the focused
// article into the search fields and shows its details; several rows show the summary panel
// instead. The keyboard handlers call it too, so it must work without a mouse click before it.
void TMainForm::ProductListClick()
{
    // A one-shot flag: the handlers for the expand button, double clicks and group rows set it,
    // and the next call uses it up without doing anything. ProductListFocusChanged also clears it.
    if (FSuppressProductListClick) {
        FSuppressProductListClick = false;
        return;
    }
    BtnQuenlot->hide();
    SetImageIndex(BtnQuenlot, -1);
    PanelDetails->hide();
    TProductNode *focused = FocusedProductNode();
    if (!focused)
        return;

    ListBoxMultiSelect->clear();
    const std::vector<TProductNode *> selected = selectedNodes(ProductList);
    const int count = static_cast<int>(selected.size());
    // No selection at all counts as single as well: the details follow the focused row, not the
    // selected one.
    if (count <= 1) {
        HideMultiSelectPanel();
        // A group row has no article to show. Returning here skips the layout step at the end,
        // which is possible because HideMultiSelectPanel has already restored the single-row
        // layout.
        if (focused->Data.IsGroupRow) {
            FSuppressProductListClick = true;
            return;
        }
        ResetSearchFields();
        const QString &typeCode = focused->Data.TypeCode;
        const QString separator = QStringLiteral(" | ");
        // A type code in two parts, such as "AB | CD", is spread over both fields.
        // ResetSearchFields has emptied them before, so a code in one part leaves nothing of the
        // previous article in the second field.
        if (typeCode.contains(separator)) {
            EditID1->setText(KV_Str::GetToken(typeCode, separator, 1));
            EditID2->setText(KV_Str::GetToken(typeCode, separator, 2));
        } else {
            EditID1->setText(typeCode);
        }
        ShowArticleDetails(false);
    } else {
        const TMultiSelectActions actions = MultiSelectActionsFor(count);
        BtnAdd2BasketMulti->setEnabled(actions.Add2Basket);
        ButtonAdd2SorvaneMulti->setEnabled(actions.Add2Sorvane);
        BtnAddToPartsListMulti->setEnabled(actions.AddToPartsList);
        BtnCompareMulti->setEnabled(actions.Compare);
        BtnCADCompare->setEnabled(actions.CadCompare);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 BtnCheckConfiguration, BtnGetConfigOverview, BtnGetConfigDatasheet, BtnQuenlot})
            w->hide();
        ListBoxMultiSelect->show();
        PanelMultiSelect->show();
        PanelMultiSelect->raise();
        ToolBarMulitSelect->show();
        Panel_XLength->hide();
        PanelOutdatedProducts->hide();

        std::vector<const TProductData *> rows;
        rows.reserve(selected.size());
        // The pointers lead into the model's own rows and are not copies, so they may be used only
        // while the list is not rebuilt.
        for (const TProductNode *n : selected)
            rows.push_back(&n->Data);
        const TMultiSelectSummary summary =
            SummariseSelection(rows, FCustomerData->InfoColumnsOnClipboard());
        ListBoxMultiSelect->addItems(summary.Lines);
        if (ListBoxMultiSelect->count() > 0)
            ListBoxMultiSelect->scrollToItem(
                ListBoxMultiSelect->item(ListBoxMultiSelect->count() - 1),
                QAbstractItemView::PositionAtTop);
        LabelMultiSelect->setText(QString::number(summary.Counted) + u' ' +
                                  FTexts.FTextProductsSelected);
        // Several rows can be selected without the summary counting one. The panel is hidden again
        // then, and the lines below fall back to the single-row layout.
        if (summary.Counted == 0) {
            PanelMultiSelect->lower();
            PanelMultiSelect->hide();
            ToolBarMulitSelect->hide();
        }
    }
    // The panel's own hidden state decides the layout for both branches. isHidden() tells whether
    // the widget itself was hidden, which holds even while its parent is not on screen.
    const bool single = PanelMultiSelect->isHidden();
    ListBoxMultiSelect->setVisible(!single);
    ToolBarMain->setVisible(single);
    PanelInput->setVisible(single);
    Image_SI0->setVisible(single);
    Image_SI0->setEnabled(single);
    AdjustTopPanelHeight();
}

void TMainForm::HideMultiSelectPanel()
{
    ListBoxMultiSelect->hide();
    PanelMultiSelect->hide();
    PanelMultiSelect->lower();
    ToolBarMulitSelect->hide();
    AdjustTopPanelHeight();
    const bool single = PanelMultiSelect->isHidden();
    ToolBarMain->setVisible(single);
    PanelInput->setVisible(single);
    Image_SI0->setVisible(single);
    Image_SI0->setEnabled(true);
}

// Fits the input panel to one or two search lines and moves the splitter by the height of the
// second. With both hints at 24 the panel is 50 high for two lines and 26 for one; splitter sizes
// of 200 and 400 become 224 and 376, so their sum is kept.
void TMainForm::AdjustTopPanelHeight()
{
    MainLayout().UpdateTopPanelMinHeight();
    const int id1 = EditID1->sizeHint().height();
    const int id2 = EditID2->sizeHint().height();
    const bool twoLines = !EditID2->isHidden();
    PanelInput->setFixedHeight(twoLines ? id1 + id2 + 2 : id1 + 2);
    // The detail panel makes room for the second line the first time it shows, and gives
    // the room back once when it is hidden again.
    const bool grow = twoLines && !FTopPanelExpanded;
    // FEditID2Shown still holds the state of the previous call here, so the room is given back
    // only on the change from two lines to one. It must not be updated before this test.
    const bool shrink = !twoLines && FEditID2Shown && FTopPanelExpanded;
    if (grow || shrink) {
        QList<int> sizes = SplitterTop->sizes();
        const int delta = grow ? id2 : -id2;
        // Before the splitter is laid out there is no room to move; it waits for the next call.
        if (sizes.size() >= 2 && sizes[0] + delta > 0 && sizes[1] - delta > 0) {
            sizes[0] += delta;
            sizes[1] -= delta;
            SplitterTop->setSizes(sizes);
            // Set only when the splitter has really moved; otherwise the flag would claim room
            // that was never made, and the growth would not be tried again.
            FTopPanelExpanded = grow;
        }
    }
    FEditID2Shown = twoLines;
    Filters().LayoutFilterButtons();
    MainLayout().LayoutDetailPanel();
}

void TMainForm::ProductListNodeClick(const QModelIndex &, bool onExpandButton)
{
    if (onExpandButton)
        FSuppressProductListClick = true;
}

void TMainForm::ProductListDblClick(const QModelIndex &index)
{
    const TProductNode *node = FProductListModel->NodeFromIndex(index);
    if (node && node->Data.IsGroupRow)
        FSuppressProductListClick = true;
}

void TMainForm::ProductListFocusChanged(const QModelIndex &current)
{
    const TProductNode *node = FProductListModel->NodeFromIndex(current);
    // The tree follows the focused row only while it is visible and no tree filter is applied. A
    // row with no positive second-level node id leaves the tree collapsed.
    if (node && !FTreeFilterApplied && !ProductTree->isHidden()) {
        ProductTree->collapseAll();
        if (node->Data.TreeNodeIds[1] > 0)
            Tree().FocusProductTreeNode(node->Data.TreeNodeIds[1]);
    }
    // A newly focused row must react to its next click, even if a suppression from the row before
    // is still pending.
    FSuppressProductListClick = false;
}

void TMainForm::ProductListColumnClick(int column, const QPoint &viewportPos)
{
    if (column != ProductListColumns::kStripe) {
        PanelHintColorCodes->hide();
        return;
    }
    // The click arrives in viewport coordinates, while the legend is placed in PanelClient. It is
    // centred on the click: at y 200 a legend 80 high starts at 160.
    const QPoint inClient = ProductList->viewport()->mapTo(PanelClient, viewportPos);
    PanelHintColorCodes->move(0, inClient.y() - PanelHintColorCodes->height() / 2);
    PanelHintColorCodes->show();
    PanelHintColorCodes->raise();
}

void TMainForm::ProductListColumnResize(int)
{
    Filters().LayoutFilterButtons();
}

void TMainForm::ProductListScroll()
{
    Filters().LayoutFilterButtons();
}

void TMainForm::ProductListHeaderClick(int)
{
    const QModelIndex current = ProductList->currentIndex();
    if (!current.isValid())
        return;
    QScrollBar *horizontal = ProductList->horizontalScrollBar();
    // scrollTo may also scroll sideways to reach the current cell, so the horizontal position is
    // saved and put back; only the vertical one changes.
    const int x = horizontal->value();
    ProductList->scrollTo(current, QAbstractItemView::PositionAtCenter);
    horizontal->setValue(x);
}

void TMainForm::ProductListHotChange(const QModelIndex &index, int column)
{
    if (!FPackages.Pictures.available())
        return;
    // Hidden before the checks, so that moving to a cell without a picture also removes the
    // preview of the last one.
    PanelDetails->hide();
    const TProductNode *node = FProductListModel->NodeFromIndex(index);
    if (!node || node->Data.TreeNodeIds[1] >= kCustomerNodeBase ||
        column != ProductListColumns::kPicture || node->Data.PictureName.isEmpty())
        return;
    const QImage picture = LoadArchivePicture(TPicturePackage::Kind::Picture, node->Data.PartNo);
    if (picture.isNull())
        return;
    ImageAccPhoto->setPixmap(QPixmap::fromImage(picture));
    PanelDetails->resize(picture.size());
    // Beside the row's thumbnail in the picture column, below the row unless that runs off
    // the window. The list's place in the window already holds the tree beside it.
    const QRect rowRect = ProductList->visualRect(index);
    const int rowHeight = rowRect.height();
    const QPoint cell = ProductList->viewport()->mapTo(
        this, QPoint(ProductList->header()->sectionViewportPosition(ProductListColumns::kPicture),
                     rowRect.top()));
    const int left = cell.x() + rowHeight + 18;
    // Example: a row at y 300 and 20 high puts the preview at 320. With a toolbar of 40, a window
    // of 500 and a picture of 150, 360 exceeds 350, so the preview goes above the row, at 150.
    int top = cell.y() + rowHeight;
    if (top + ToolBarMain->height() > height() - picture.height())
        top = cell.y() - picture.height();
    PanelDetails->move(left, top);
    PanelDetails->show();
    PanelDetails->raise();
}

bool TMainForm::ProductListKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab)
        EditID1->setFocus();
    return false;
}

void TMainForm::ProductListKeyPress(QChar key)
{
    const char16_t c = key.unicode();
    // Printable ASCII typed in the list starts a new search: the character replaces the first
    // field's text and the cursor goes behind it, so further typing continues there. With several
    // rows selected it is ignored.
    if (c >= 0x20 && c <= 0x7E) {
        if (selectedCount(ProductList) == 1) {
            EditID1->setFocus();
            EditID1->setText(QString(key));
            EditID1->end(false);
        }
    } else if (c == 1) {
        if (selectedCount(ProductList) < kCtrlASelectionLimit)
            ProductListClick();
    } else if (c == u'\t') {
        // Queued until the current event is done, so the selection is made after the focus change
        // that ProductListKeyDown started for the same key.
        QTimer::singleShot(0, EditID1, &QLineEdit::selectAll);
    }
}

void TMainForm::ProductListKeyUp(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && FocusedProductNode())
        ProductListClick();
}

void TMainForm::ProductListMouseWheel(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    if (event->angleDelta().y() > 0)
        MainLayout().ButtonZoomPlusClick();
    else
        MainLayout().ButtonZoomMinusClick();
}

void TMainForm::ListBoxMultiSelectClick(QListWidgetItem *item)
{
    // The list only displays the selection.
    if (item)
        item->setSelected(false);
}

void TMainForm::MNUAutoFitColumnWidthProductListClick()
{
    using namespace ProductListColumns;
    QHeaderView *header = ProductList->header();
    int last = kPartNo;
    for (int c = kPartNo; c < kColumnCount; ++c) {
        if (!header->isSectionHidden(c))
            last = c;
    }
    // This pass sets the widths from the contents and has to run before the captions are
    // considered. The type column is then widened relative to its current width, so without a
    // fresh fit each further call would make it wider still.
    for (int c = kPartNo; c <= last; ++c) {
        if (!header->isSectionHidden(c))
            ProductList->resizeColumnToContents(c);
    }
    const QFontMetrics metrics(font());
    for (int c = kType; c < kColumnCount; ++c) {
        const QString caption = FProductListModel->ColumnCaption(c);
        if (caption.isEmpty())
            continue;
        if (c == kType) {
            int tags = 0;
            for (size_t k = 1; k <= 9; ++k) {
                if (!BtnFilterProductList[k]->isHidden())
                    tags += metrics.horizontalAdvance(BtnFilterProductList[k]->text());
            }
            // The type column gets extra room for the filter buttons that are not hidden: fitted
            // to 120, with button texts 30 wide in total, it becomes 120 + 50 + 60 = 230.
            header->resizeSection(c, header->sectionSize(c) + 50 + 2 * tags);
        } else {
            // The other columns only ever grow here: a caption 60 wide asks for 80, and a column
            // already wider than that keeps its width.
            const int wanted = metrics.horizontalAdvance(caption) + 20;
            if (header->sectionSize(c) < wanted)
                header->resizeSection(c, wanted);
        }
    }
}
