// The product tree beside the result list: its build from the catalogue and the customer's
// nodes, the clicks and keys that reduce the result list to a node, the check-box nodes and
// the painting. Which rows a node stands for is decided by ProductTreeRows.
#include "core/forms/ProductTreePane.h"

#include "core/CatalogueTables.h"
#include "core/CatalogueTreeAhead.h"
#include "core/KV_Str.h"
#include "core/ListFilters.h"
#include "core/ProductListModel.h"
#include "core/ProductTreeBuild.h"
#include "core/ProductTreeModel.h"
#include "core/ProductTreeRows.h"
#include "core/forms/CaptionWidthsAhead.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreeDelegate.h"
#include "core/forms/ProductTreeView.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/StartWaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The two intervals are in milliseconds, the gap is in pixels.
constexpr int kHotNodeInterval = 250;
constexpr int kListFilterInterval = 1000;
constexpr int kSearchButtonGap = 4;

// Runs the function when the scope ends, also by an exception.
template <typename F> struct TAtExit
{
    explicit TAtExit(F f) : m_f(std::move(f)) {}
    ~TAtExit() { m_f(); }
    // A copy would run the function a second time.
    TAtExit(const TAtExit &) = delete;
    TAtExit &operator=(const TAtExit &) = delete;
    F m_f;
};

TProductTreeView *treeView(QTreeView *tree)
{
    // The cast is not checked at run time: the form must have created its ProductTree as a
    // TProductTreeView.
    return static_cast<TProductTreeView *>(tree);
}

QColor windowColour(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

TProductNode *firstShownRoot(const TProductRowStore &rows)
{
    // Root rows are tried in list order. The result is null for an empty list and when each root
    // is hidden, so callers must expect it.
    for (int i = 0; i < rows.RootCount(); ++i) {
        if (!rows.RootAt(i)->Hidden)
            return rows.RootAt(i);
    }
    return nullptr;
}

} // namespace

// --- components ------------------------------------------------------------------------

TProductTreePane::TProductTreePane(TMainForm &form) : m_form(form) {}

TProductTreePane::~TProductTreePane() = default;

// Needs the form's tree, list model, panels and filter buttons to exist already. The widgets,
// models and timers get Qt parents, which delete them. The callbacks hold this pane's address, so
// Detach must clear them before the pane goes away.
void TProductTreePane::CreateComponents()
{
    auto *view = treeView(m_form.ProductTree);
    FProductTreeModel = new TProductTreeModel(&m_form);
    m_form.ProductTree->setModel(FProductTreeModel);
    FProductTreeDelegate = new TProductTreeDelegate(m_form.ProductTree);
    FProductTreeDelegate->NodeStyle = [this](const TProductTreeNode &node) {
        // Collected anew on each call, so a changed button colour, language or customer setting
        // shows at the next painting without any notice to the delegate. The call is made for each
        // node painted or measured, so it should stay cheap.
        TTreeStyleContext c;
        c.PicturesAvailable = m_form.Language().FPackages.Pictures.available();
        c.AdditionalProductsFontColor = m_form.CustomerFiles().FAdditionalProductsFontColor;
        c.AdditionalProductsBackColor = m_form.CustomerFiles().FAdditionalProductsBackColor;
        // Filters are numbered from 1 to 9, and the arrays use the same numbers; slot 0 is not
        // filled here.
        for (size_t k = 1; k <= 9; ++k)
            c.FilterFontColor[k] =
                m_form.BtnFilterProductList[k]->palette().color(QPalette::ButtonText);
        c.Filter9BackColor = m_form.BtnFilterProductList[9]->palette().color(QPalette::Button);
        c.CustomerNodeColor = FAdditionalTreeNodeColor;
        c.CustNoLegend = windowColour(m_form.LabelCustNoLegend);
        c.CustNoLegendSmall = windowColour(m_form.LabelCustNoLegendSmall);
        return ProductTreeNodeStyle(node.Data, node.Level(), node.ChildCount() > 0,
                                    TProductTreeDelegate::RowHeight(m_form.ProductTree->font()), c);
    };
    FProductTreeDelegate->Thumbnail = [this](const TProductTreeNode &node) {
        // The first article of the leaf on the first tree level that has one.
        for (int level = 0; level <= 3; ++level) {
            if (const TProductData *row =
                    GetListDataForTreeNode(static_cast<std::int16_t>(node.Data.NodeId), level))
                return m_form.GetNodeThumbnail(row);
        }
        return QImage();
    };
    FProductTreeDelegate->FilterText = [this] { return m_form.Filters().FTreeFilterText; };
    m_form.ProductTree->setItemDelegate(FProductTreeDelegate);

    view->OnPaintRowBackground = [this](QPainter *painter, const QRect &row,
                                        const QModelIndex &index, bool selected) {
        // A row without a node keeps the background the view gives it.
        if (const TProductTreeNode *node = FProductTreeModel->NodeFromIndex(index))
            FProductTreeDelegate->PaintRowBackground(painter, row, *node, selected,
                                                     m_form.ProductTree->palette());
    };
    view->OnNodeClick = [this](const QModelIndex &index, bool onButton) {
        ProductTreeNodeClick(index, onButton);
    };
    view->OnKeyUp = [this](QKeyEvent *e) { ProductTreeKeyUp(e); };
    view->OnKeyPress = [this](QChar c) { m_form.ResultList().ProductListKeyPress(c); };
    view->OnHotChange = [this](const QModelIndex &index) { ProductTreeHotChange(index); };
    view->OnMouseLeave = [this] { ProductTreeMouseLeave(); };
    // The check box is toggled inside the view's event; the rebuild it starts waits for the
    // event to end.
    QObject::connect(
        FProductTreeModel, &TProductTreeModel::NodeChecked, &m_form,
        [this](TProductTreeNode *node) { ProductTreeChecked(node); }, Qt::QueuedConnection);

    // A leaf's thumbnail is its first row's: the order of the rows decides it.
    const auto repaint = [this] { m_form.ProductTree->viewport()->update(); };
    QObject::connect(m_form.FProductListModel, &QAbstractItemModel::layoutChanged, &m_form,
                     repaint);
    QObject::connect(m_form.FProductListModel, &QAbstractItemModel::modelReset, &m_form, repaint);

    // The shop link of the focused node, at the tree's top right.
    ButtonSearchTreeNodeInQuobel =
        NewNamed<QToolButton>(m_form.PanelTree, "ButtonSearchTreeNodeInQuobel");
    ButtonSearchTreeNodeInQuobel->setText(QStringLiteral("\u2197"));
    ButtonSearchTreeNodeInQuobel->setAutoRaise(true);
    ButtonSearchTreeNodeInQuobel->setAccessibleName(QStringLiteral("Node in the online shop"));
    ButtonSearchTreeNodeInQuobel->hide();
    // The button is placed by hand over the tree's corner, so it has to follow each resize and
    // show. Returning false lets the tree handle the event as usual.
    auto *place = new TOwnedEventFilter(&m_form, [this](QObject *, QEvent *e) {
        if (e->type() != QEvent::Resize && e->type() != QEvent::Show)
            return false;
        const QScrollBar *bar = m_form.ProductTree->verticalScrollBar();
        const int scroll = bar->isVisible() ? bar->width() : 0;
        const QRect tree = m_form.ProductTree->geometry();
        // The right edge is the last pixel inside, hence the + 1. For a tree ending at 299, a
        // button 20 wide and a scroll bar of 16 the button goes to 264, just left of the bar.
        ButtonSearchTreeNodeInQuobel->move(tree.right() + 1 -
                                               ButtonSearchTreeNodeInQuobel->width() - scroll,
                                           tree.top() + kSearchButtonGap);
        ButtonSearchTreeNodeInQuobel->raise();
        return false;
    });
    m_form.ProductTree->installEventFilter(place);

    // The picture preview beside the tree.
    PanelTreeZoom = NewNamed<QWidget>(&m_form, "PanelTreeZoom");
    // A plain child widget does not fill its background by itself; without this the white of the
    // palette would not be seen.
    PanelTreeZoom->setAutoFillBackground(true);
    QPalette white = PanelTreeZoom->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelTreeZoom->setPalette(white);
    // The panel can come up under the pointer. Passing mouse events through keeps it from taking
    // the hover away from the tree, which would hide it again.
    PanelTreeZoom->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelHeadline = NewNamed<QLabel>(PanelTreeZoom, "LabelHeadline");
    LabelHeadline->setAutoFillBackground(true);
    QPalette headline = LabelHeadline->palette();
    headline.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    headline.setColor(QPalette::WindowText, Qt::white);
    LabelHeadline->setPalette(headline);
    QFont headlineFont(QStringLiteral("Arial"));
    headlineFont.setBold(true);
    LabelHeadline->setFont(headlineFont);
    ImageTreeZoom = NewNamed<QLabel>(PanelTreeZoom, "ImageTreeZoom");
    ImageTreeZoom->setScaledContents(true);
    LabelTreeZoom = NewNamed<QLabel>(PanelTreeZoom, "LabelTreeZoom");
    LabelTreeZoom->setAlignment(Qt::AlignCenter);
    PanelTreeZoom->hide();

    // Only set up here, not started, unlike ListFilterTimer below.
    HotNodeTimer = new QTimer(&m_form);
    HotNodeTimer->setObjectName(QStringLiteral("HotNodeTimer"));
    HotNodeTimer->setInterval(kHotNodeInterval);
    QObject::connect(HotNodeTimer, &QTimer::timeout, &m_form,
                     ServiceCall::DeferWhileBusy(&m_form, [this] { HotNodeTimerTimer(); }));

    // Enabled from the start: the tree and the filters apply once, a second after start.
    ListFilterTimer = new QTimer(&m_form);
    ListFilterTimer->setObjectName(QStringLiteral("ListFilterTimer"));
    ListFilterTimer->setInterval(kListFilterInterval);
    // Its pass rebuilds the list's rows and selection: never in the middle of a web request.
    QObject::connect(ListFilterTimer, &QTimer::timeout, &m_form,
                     ServiceCall::DeferWhileBusy(&m_form, [this] { ListFilterTimerTimer(); }));
    ListFilterTimer->start();
}

// Cuts the ties that lead from the widgets and models back to this pane, so that late paint, mouse
// or model events no longer call into it. CreateComponents must have run before, as the pointers
// are used without a test.
void TProductTreePane::Detach()
{
    auto *view = treeView(m_form.ProductTree);
    view->OnPaintRowBackground = nullptr;
    view->OnNodeClick = nullptr;
    view->OnKeyUp = nullptr;
    view->OnKeyPress = nullptr;
    view->OnHotChange = nullptr;
    view->OnMouseLeave = nullptr;
    FProductTreeDelegate->NodeStyle = nullptr;
    FProductTreeDelegate->Thumbnail = nullptr;
    FProductTreeDelegate->FilterText = nullptr;
    // With the form as receiver this drops every connection from the model to the form, including
    // those made elsewhere. The same holds for the list model below.
    QObject::disconnect(FProductTreeModel, nullptr, &m_form, nullptr);
    QObject::disconnect(m_form.FProductListModel, nullptr, &m_form, nullptr);
    // The timers belong to the form and would go on firing without this.
    HotNodeTimer->stop();
    ListFilterTimer->stop();
}

// --- the build ---------------------------------------------------------------------------

bool TProductTreePane::IsInRegionMask(const QString &mask) const
{
    // The leading colons pick the free function; the member of the same name would hide it.
    return ::IsInRegionMask(mask, m_form.Language().FRegionIndex);
}

QList<TTopLevelTreeNode> TProductTreePane::TopLevelTreeNodes() const
{
    TProductTreeInput input;
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // window around it is not shown yet, and the node would be missing from a tree built at start.
    if (!m_form.PanelAddSearchKey->isHidden() && FSearchKeysInTree)
        input.TopLevelNodes.append(
            {TreeNodeIds::SearchKeys, m_form.FCustomerData->FSearchKeyDescription});
    for (int k = 1; k <= 9; ++k) {
        const QToolButton *b = m_form.BtnFilterProductList[static_cast<size_t>(k)];
        // A filter gets a node only if its button is in use and its AltRender property is set; the
        // HelpKeyword property holds the caption. The id carries the filter's number, FilterBase +
        // k.
        if (!b->isHidden() && b->property("AltRender").toBool())
            input.TopLevelNodes.append(
                {TreeNodeIds::FilterBase + k, b->property("HelpKeyword").toString()});
    }
    // The last two values give the node a check box and its state. The settings' check boxes are
    // the source of that state, and ProductTreeChecked writes back to them.
    if (Settings) {
        input.TopLevelNodes.append({TreeNodeIds::Outdated,
                                    Settings->CheckBoxOutdatedProducts->text(), true,
                                    Settings->CheckBoxOutdatedProducts->isChecked()});
    }
    if (FAdditionalProductsInTree && Settings) {
        for (int k = 1; k <= 9; ++k) {
            const QString &description =
                m_form.CustomerFiles().FAdditionalProductsDescription[static_cast<size_t>(k)];
            if (description.isEmpty())
                continue;
            // Descriptions count from 1, ids and check boxes from 0: for k = 3 the description is
            // in slot 3, the id is AdditionalProductsBase + 2 and the box is CB900x[2].
            input.TopLevelNodes.append({TreeNodeIds::AdditionalProductsBase + k - 1, description,
                                        true,
                                        Settings->CB900x[static_cast<size_t>(k - 1)]->isChecked()});
        }
    }
    return input.TopLevelNodes;
}

int TProductTreePane::NodeNamesLanguage() const
{
    // The number is one field of a comma-separated program string; text that is no number gives 0.
    return KV_Str::GetField(m_form.Language().GetProgramString(2), u',', 2).toInt();
}

QString TProductTreePane::RootVersionText() const
{
    // Before the settings dialog exists, the version comes straight from the program file.
    return Settings ? Settings->LabelVersion->text() : TSettings::GetFileVersionText();
}

TProductTreeInput TProductTreePane::CatalogueInput() const
{
    // Holds addresses of the form's tables, not copies, so the tables must stay in place while the
    // input is used. Customer nodes and top level nodes are not part of it; BuildProductTree adds
    // those.
    TProductTreeInput input;
    input.TreeNodes = &m_form.FTables->FTreeNodesTable;
    input.ShopNodeIds = &m_form.FTables->FShopNodeIdTable;
    input.NodeNames = &m_form.FTables->FNodeNamesTable;
    input.LanguageNumber = NodeNamesLanguage();
    input.RegionIndex = m_form.Language().FRegionIndex;
    input.VersionText = RootVersionText();
    return input;
}

void TProductTreePane::MakeTreeAhead()
{
    if (!FTreeAhead)
        FTreeAhead = std::make_unique<TCatalogueTreeAhead>();
    // Uses the same input function as BuildProductTree, so that the work done ahead and the later
    // build describe the catalogue in the same way. A second call before the build reuses the
    // object and starts it again.
    FTreeAhead->Start(CatalogueInput());
}

void TProductTreePane::BuildProductTree()
{
    // The hot node points into the tree about to be rebuilt, so the pointer, its timer and the
    // preview are dropped before the model changes.
    HotNodeTimer->stop();
    FHotTreeNode = nullptr;
    PanelTreeZoom->hide();

    TProductTreeInput input = CatalogueInput();
    // Nodes made ahead serve one build.
    const std::unique_ptr<TCatalogueTreeNodes> ahead =
        FTreeAhead ? FTreeAhead->Take(input) : nullptr;
    FTreeAhead.reset();

    if (FAdditionalTreeNodesLoaded) {
        for (qsizetype j = 0; j < FAdditionalTreeNodeLines.size(); ++j)
            input.CustomerNodes.append(
                {FAdditionalTreeNodeLines[j], FAdditionalTreeNodeCaptions.value(j)});
    }
    input.TopLevelNodes = TopLevelTreeNodes();

    const TProductTreeBuildResult result =
        ::BuildProductTree(*FProductTreeModel, input, ahead.get());
    // A bad line costs only its own node: it is logged, and the rest of the tree stands.
    for (const QString &line : result.SkippedLines)
        qWarning("Product tree: line left out, its id or parent is no number: %s",
                 qUtf8Printable(line));
    m_form.ProductTree->setFocus();
}

void TProductTreePane::MeasureCaptionsAhead()
{
    if (m_form.ProductTree->isHidden())
        return;
    // The current row's node id on tree level 1 tells which captions will be in view. Without a
    // current row it is 0.
    const TProductNode *row = m_form.FProductListModel->NodeFromIndex(
        m_form.ProductList->currentIndex().siblingAtColumn(1));
    const std::int32_t focused = row ? row->Data.TreeNodeIds[1] : 0;
    // Copies of the tables share their text; the worker only reads them.
    FProductTreeDelegate->SetWidthsAhead(TCaptionWidthsAhead::Start(
        m_form.ProductTree->font(),
        [nodes = m_form.FTables->FTreeNodesTable, names = m_form.FTables->FNodeNamesTable,
         language = NodeNamesLanguage(), version = RootVersionText(), top = TopLevelTreeNodes(),
         focused] {
            // The captured values are read from the widgets here, when the function is made, and
            // not when it runs, so the worker touches no widget. The input points at the captured
            // table copies, which live as long as the function does.
            TProductTreeInput input;
            input.TreeNodes = &nodes;
            input.NodeNames = &names;
            input.LanguageNumber = language;
            input.VersionText = version;
            QList<TShownCaption> captions = ShownCatalogueCaptions(input, focused);
            for (const TTopLevelTreeNode &node : top)
                captions.append({node.Caption, true});
            // Starred nodes are no headings: italic.
            captions.append({TProductTreeDelegate::StarMark(), true});
            return captions;
        }));
}

// Changes the captions in place instead of rebuilding the tree, so that open branches and the
// focused node survive a change of language.
void TProductTreePane::RewriteTreeNodeNames()
{
    const int language = NodeNamesLanguage();
    const QString version = RootVersionText();
    const TProductTreeNode *first = FProductTreeModel->First();
    FProductTreeModel->ForEach([&](TProductTreeNode *node) {
        const std::int32_t id = node->Data.NodeId;
        // Customer, filter and additional product nodes have captions that do not come from the
        // name table, so they keep theirs.
        if ((id >= TreeNodeIds::CustomerFirst && id <= TreeNodeIds::FilterBase + 9) ||
            (id >= TreeNodeIds::AdditionalProductsBase && id <= 9010))
            return;
        if (id == TreeNodeIds::Outdated) {
            if (Settings)
                node->Data.Caption = Settings->CheckBoxOutdatedProducts->text();
        } else if (node->Data.LineIndex >= 0) {
            // LineIndex is the node's line in the name table; a negative one means the node has no
            // line there and its caption stays. The tree's first node also carries the version
            // text.
            const QString name =
                TreeNodeName(m_form.FTables->FNodeNamesTable, node->Data.LineIndex, language);
            node->Data.Caption = node == first ? TreeRootCaption(version, name) : name;
        }
    });
    // The captions were written straight into the nodes, so the repaint has to be asked for. The
    // delegate keeps its widths by caption and measures the new texts when they are first needed.
    m_form.ProductTree->viewport()->update();
}

// --- clicks and keys -----------------------------------------------------------------------

TProductTreeNode *TProductTreePane::FocusedTreeNode() const
{
    return FProductTreeModel->NodeFromIndex(m_form.ProductTree->currentIndex());
}

void TProductTreePane::FocusProductTreeNode(int nodeId)
{
    // An id without a node leaves focus and scroll position as they are. The method only moves the
    // focus; reducing the result list is left to ProductTreeWasClicked.
    const QModelIndex index =
        FProductTreeModel->IndexFromNode(FProductTreeModel->FindFirst(nodeId));
    if (!index.isValid())
        return;
    m_form.ProductTree->selectionModel()->setCurrentIndex(index,
                                                          QItemSelectionModel::ClearAndSelect);
    // Only up or down: the captions keep their start in view.
    QScrollBar *sideways = m_form.ProductTree->horizontalScrollBar();
    const int x = sideways->value();
    m_form.ProductTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    sideways->setValue(x);
}

void TProductTreePane::ProductTreeNodeClick(const QModelIndex &index, bool onExpandButton)
{
    m_form.BtnQuenlot->hide();
    m_form.SetImageIndex(m_form.BtnQuenlot, -1);
    // A click on the expand button only makes its node current here, while a click elsewhere on
    // the row opens or closes the node. In both cases the result list follows.
    if (onExpandButton)
        m_form.ProductTree->selectionModel()->setCurrentIndex(index,
                                                              QItemSelectionModel::ClearAndSelect);
    else
        m_form.ProductTree->setExpanded(index, !m_form.ProductTree->isExpanded(index));
    ProductTreeWasClicked(false, true);
}

void TProductTreePane::ProductTreeKeyUp(QKeyEvent *event)
{
    // Acts on the release of a key, when an arrow key has already moved the current node. Return
    // and Enter only open a node, they never close it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_form.ProductTree->expand(m_form.ProductTree->currentIndex());
    ProductTreeWasClicked(true, true);
}

// Reduces the result list to one node: finds the node, hides the root rows that do not belong to
// it, then repairs the selection and the article details, and last offers the shop button. Clicks,
// keys and the start timer all end up here.
void TProductTreePane::ProductTreeWasClicked(bool fromKeyboard, bool fillSearchField)
{
    if (!m_form.ProductTree->currentIndex().isValid())
        return;
    ButtonSearchTreeNodeInQuobel->hide();
    m_form.Search().FShownRowCount = 0;
    // After a click the node under the pointer wins over the current one. For keys it is ignored,
    // or a pointer resting on the tree would take the focus back.
    const QModelIndex hot = treeView(m_form.ProductTree)->HotIndex();
    if (!fromKeyboard && hot.isValid())
        m_form.ProductTree->selectionModel()->setCurrentIndex(hot,
                                                              QItemSelectionModel::ClearAndSelect);
    TProductTreeNode *node = FocusedTreeNode();
    if (!node)
        return;
    const TStartWaitCursor wait;
    // Runs on each way out below, including the early return for id 0, and so shows the count set
    // by then. Being declared after the wait cursor, it is done before the cursor changes back.
    const TAtExit counter([this] { m_form.Filters().UpdateResultCountLabel(); });

    const TSearchKeyIndex &keys = m_form.FCustomerData->SearchKeyIndex();
    const TListFilters filters = m_form.Filters().CurrentListFilters(keys);
    const TTreeNodeRowTest belongs(node, filters, keys);
    // Remembered before rows are hidden, so that a row that belongs to the new node too can keep
    // the focus.
    TProductNode *focused = m_form.Search().FocusedProductNode();
    int shown = 0;
    // Both conditions are needed: even if the node accepts every row, rows hidden by an earlier
    // node must be visited to be shown again.
    if (belongs.AcceptsEveryRow() && m_form.FProductListModel->Rows().HiddenCount() == 0) {
        // Every root row stays shown: no need to visit them.
        shown = m_form.FProductListModel->Rows().RootCount();
    } else {
        // The model asks which rows to hide, so the answer is the reverse of the test. If 2 of 5
        // root rows belong, 3 are hidden and shown ends at 2.
        m_form.FProductListModel->SetRootRowsHidden([&](const TProductNode &row) {
            const bool show = belongs(row.Data);
            shown += show ? 1 : 0;
            return !show;
        });
    }
    m_form.Search().FShownRowCount = shown;

    const std::int32_t id = node->Data.NodeId;
    QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    // Id 0 closes the tree and ends the tree filter. It returns before the selection is touched,
    // so the selected article stays and is only scrolled into view.
    if (id == 0) {
        m_form.ProductTree->collapseAll();
        m_form.FTreeFilterApplied = false;
        const QModelIndexList selected = selection->selectedRows();
        if (!selected.isEmpty())
            m_form.ProductList->scrollTo(selected.first());
        return;
    }

    if (m_form.FProductListModel->Rows().RootCount() > 0) {
        m_form.FTreeFilterApplied = true;
        selection->clearSelection();
        TProductNode *row = focused;
        // A focused row that is now hidden gives way to the first shown one. Without a focused row
        // none is chosen, and the branch for an invalid index runs.
        if (row && !row->IsShown())
            row = firstShownRoot(m_form.FProductListModel->Rows());
        const QModelIndex index = m_form.FProductListModel->IndexFromNode(row);
        if (index.isValid()) {
            selection->setCurrentIndex(index,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
            m_form.ProductList->scrollTo(index, QAbstractItemView::PositionAtCenter);
            if (fillSearchField)
                m_form.EditID1->setText(row->Data.TypeCode);
        } else {
            // Takes away the current row too; the selection was already cleared above, so NoUpdate
            // is enough.
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        m_form.ResultList().HideMultiSelectPanel();
        // Comes after the selection is settled, since the details belong to the row chosen there.
        m_form.Detail().ShowArticleDetails(false);
    }

    // Search key and filter nodes are no catalogue nodes to look up in the shop, so the button
    // stays hidden for them. Id 0 has already returned.
    if (id != TreeNodeIds::SearchKeys && !TreeNodeIds::FilterOf(id)) {
        ButtonSearchTreeNodeInQuobel->setToolTip(
            m_form.EditID1->placeholderText() + QStringLiteral(" (") +
            (Settings ? Settings->RB_OLS->text() : QString()) + QStringLiteral(")\n\r\"") +
            node->Data.Caption + u'"');
        ButtonSearchTreeNodeInQuobel->show();
        ButtonSearchTreeNodeInQuobel->raise();
    }
}

void TProductTreePane::ProductTreeChecked(TProductTreeNode *node)
{
    if (!node || !Settings)
        return;
    const std::int32_t id = node->Data.NodeId;
    // AdditionalProductsOf gives a number from 1, or 0 for other nodes, hence k - 1 for the box.
    // Storing the state in the settings makes it last: TopLevelTreeNodes reads it back at the next
    // build.
    if (const int k = TreeNodeIds::AdditionalProductsOf(id))
        Settings->CB900x[static_cast<size_t>(k - 1)]->setChecked(node->Checked);
    else if (id == TreeNodeIds::Outdated)
        Settings->CheckBoxOutdatedProducts->setChecked(node->Checked);
    else
        return;
    // Reached only when a setting was changed; other nodes return above without a rebuild.
    m_form.ResultList().RebuildProductViews();
}

const TProductData *TProductTreePane::GetListDataForTreeNode(std::int16_t nodeId, int level)
{
    // A null result means no row for the node on this level; the thumbnail callback then tries the
    // next level.
    return FTreeNodeFirstRows.Find(m_form.FProductListModel->Rows(), nodeId, level);
}

void TProductTreePane::ListFilterTimerTimer()
{
    // The timer repeats by nature; stopping it first makes this a single pass.
    ListFilterTimer->stop();
    // The tree comes first, as it decides anew which rows are hidden. The filters below only
    // narrow what it leaves.
    ProductTreeWasClicked(false, true);
    const TSearchKeyIndex &keys = m_form.FCustomerData->SearchKeyIndex();
    const TListFilters filters = m_form.Filters().CurrentListFilters(keys);
    int shown = 0;
    m_form.FProductListModel->SetRootRowsHidden([&](const TProductNode &row) {
        // A row hidden by the tree stays hidden and is not counted. If the tree leaves 40 of 100
        // root rows and 25 of them pass the filters, shown is 25.
        if (row.Hidden)
            return true;
        const bool pass = ::RowPassesFilters(row.Data, filters);
        shown += pass ? 1 : 0;
        return !pass;
    });
    // Replaces the count that ProductTreeWasClicked stored for the tree alone. The label was
    // already written with that count, so it is updated once more at the end.
    m_form.Search().FShownRowCount = shown;
    const QModelIndexList selected = m_form.ProductList->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_form.ProductList->scrollTo(selected.first());
    m_form.Filters().UpdateResultCountLabel();
}
