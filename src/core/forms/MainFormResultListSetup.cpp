// The result list's components: the view over its model, its columns, and the panels and
// buttons around it that its handlers show and hide.
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/WindowZoom.h"
#include "core/forms/ColumnFill.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormControls.h"
#include "core/forms/ProductListDelegate.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultListHandlers.h"
#include "platform/DesignScale.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ReadableFill.h"
#include "platform/forms/SignFaces.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Row and header height are design sizes that go through DesignScale::Px, while the indentation,
// stripe and picture widths are used as plain pixels.
constexpr int kRowHeight = 19;
constexpr int kHeaderHeight = 24;
constexpr int kIndent = 8;
// Also the header's minimum section size, so it bounds the dragging of the other columns too.
constexpr int kStripeMinWidth = 6;
// Half of it, 10 pixels, is the width of the coloured squares in the legend.
constexpr int kStripeMaxWidth = 20;
constexpr int kPictureMaxWidth = 300;

void setBackground(QWidget *w, const QColor &colour)
{
    SetReadableFill(w, colour);
}

// A null parent leaves the button without an owner until a tool bar's addWidget takes it in.
QToolButton *newToolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = NewNamed<QToolButton>(parent, name);
    b->setText(text);
    return b;
}
} // namespace

// Wires the list in an order that matters: the model first, since the header's sections and the
// selection model come with it; then the delegate, the view's options and the column widths; the
// signals last, so that the initial sort mark and widths do not run the handlers. The callbacks
// hold this window and look up ResultList() and the filter buttons when they are called.
// DetachResultList takes them out again.
void TMainForm::SetUpProductList()
{
    using namespace ProductListColumns;
    // The font that the zoom of 100 % gives the list, set while the header has no sections:
    // the captions are measured once, in the font they are drawn in.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(WindowZoom::SizesFor(WindowZoom::kDefault).ListFontSize);
    ProductList->setFont(font);
    // The window is the model's parent, the list is the delegate's: a view does not take ownership
    // of its model.
    FProductListModel = new TProductListModel(this);
    FProductListModel->SetTextFunction([this](const TProductData &row, int column) {
        return ResultList().ProductListGetText(row, column);
    });
    // Gives the view a new selection model. The connection to currentChanged below has to come
    // after it, and a later setModel would leave that connection on the old object.
    ProductList->setModel(FProductListModel);

    FProductListDelegate = new TProductListDelegate(ProductList);
    // The same height for each row is what setUniformRowHeights below relies on.
    FProductListDelegate->RowHeight = DesignScale::Px(kRowHeight);
    FProductListDelegate->CellColor = [this](const TProductData &row, int column) {
        return ResultList().ProductListBeforeCellPaint(row, column);
    };
    FProductListDelegate->TextStyle = [this](const TProductData &row, int column) {
        return ResultList().ProductListPaintText(row, column);
    };
    // Hands the filter buttons' present state to the painting of the Type column. Slot 0 of the
    // array stays at its default, so that an index equals the number of its button, 1 to 9.
    FProductListDelegate->TypeColumnMarks = [this](const TProductData &row) {
        std::array<TFilterButtonInfo, 10> buttons;
        for (size_t k = 1; k <= 9; ++k) {
            // isHidden asks for the button's own flag. isVisible would also be false while the
            // window around it is not on screen.
            const QToolButton *b = BtnFilterProductList[k];
            // Hidden buttons take no room above the list.
            buttons[k] = {!b->isHidden(), b->isHidden() ? 0 : b->width(), b->text(),
                          b->palette().color(QPalette::ButtonText)};
        }
        return ProductListTypeColumnMarks(row, BtnFilterCoreRange->width(), buttons);
    };
    // Whether there are pictures is asked at each call, so a change of packages takes effect
    // without setting the callback again. Without them the delegate gets a null image.
    FProductListDelegate->Thumbnail = [this](const TProductData &row) {
        return Language().FPackages.Pictures.available() ? GetNodeThumbnail(&row) : QImage();
    };
    ProductList->setItemDelegate(FProductListDelegate);

    ProductList->setRootIsDecorated(true);
    // The view measures one row and uses its height for the rest, which spares it asking the
    // delegate about each row.
    ProductList->setUniformRowHeights(true);
    // Puts the expand marks and the indentation into the Type column instead of the first one.
    // OnPaintIndentation therefore colours that strip as a kType cell.
    ProductList->setTreePosition(kType);
    ProductList->setIndentation(kIndent);
    ProductList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ProductList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProductList->setAllColumnsShowFocus(true);
    ProductList->setExpandsOnDoubleClick(true);
    ProductList->setAnimated(false);
    ProductList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the view emit customContextMenuRequested, which opens PopupMenuDetails below.
    ProductList->setContextMenuPolicy(Qt::CustomContextMenu);

    QHeaderView *header = ProductList->header();
    header->setFixedHeight(DesignScale::Px(kHeaderHeight));
    header->setStretchLastSection(false);
    // The style's own minimum can be wider than the stripe column, which could then not be dragged
    // down to its 6 pixels.
    header->setMinimumSectionSize(kStripeMinWidth);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Set before sortIndicatorChanged is connected: the arrow shows, but the sorting lambda below
    // does not run for it.
    header->setSortIndicator(kStripe, Qt::AscendingOrder);
    for (int c = 0; c < kColumnCount; ++c) {
        // Columns with text grow with the design scale, because their font does; the others keep
        // the width from the layout table as it stands.
        header->resizeSection(c, ProductListColumns::HoldsText(c) ? DesignScale::Px(Layout(c).width)
                                                                  : Layout(c).width);
        header->setSectionHidden(c, !Layout(c).visible);
    }
    // Fixed stops the user's dragging, while resizeSection from code still works. The call needs
    // an existing section, hence a model.
    header->setSectionResizeMode(kPicture, QHeaderView::Fixed);
    // Captions are not cut; the description takes the room the columns leave free.
    new TColumnFill(header, kDescription, [](int c) { return HoldsText(c); });

    ProductList->OnNodeClick = [this](const QModelIndex &index, bool onButton) {
        ResultList().ProductListNodeClick(index, onButton);
    };
    ProductList->OnClick = [this] { ProductListClick(); };
    ProductList->OnDblClick = [this](const QModelIndex &index) {
        ResultList().ProductListDblClick(index);
    };
    ProductList->OnColumnClick = [this](int column, const QPoint &pos) {
        ResultList().ProductListColumnClick(column, pos);
    };
    // The handler's result goes back to the view, unlike with the other key callbacks, which
    // return nothing.
    ProductList->OnKeyDown = [this](QKeyEvent *e) { return ResultList().ProductListKeyDown(e); };
    ProductList->OnKeyPress = [this](QChar c) { ResultList().ProductListKeyPress(c); };
    ProductList->OnKeyUp = [this](QKeyEvent *e) { ResultList().ProductListKeyUp(e); };
    ProductList->OnMouseWheel = [this](QWheelEvent *e) { ResultList().ProductListMouseWheel(e); };
    ProductList->OnHotChange = [this](const QModelIndex &index, int column) {
        ResultList().ProductListHotChange(index, column);
    };
    ProductList->OnScroll = [this] { ResultList().ProductListScroll(); };
    // Paints the strip left of the Type cell in three layers: the background, the level bars over
    // it, and the grid line last so that the bars do not cover it. An index without a node is left
    // unpainted.
    ProductList->OnPaintIndentation = [this](QPainter *painter, const QRect &rect,
                                             const QModelIndex &index, bool selected) {
        const TProductNode *node = FProductListModel->NodeFromIndex(index);
        if (!node)
            return;
        // A selected row takes the highlight colour, another one the colour its Type cell has, so
        // that strip and cell look like one area.
        painter->fillRect(rect, selected
                                    ? ProductList->palette().color(QPalette::Highlight)
                                    : ResultList().ProductListBeforeCellPaint(node->Data, kType));
        // The bars' offsets count from the strip's left edge: with the strip at 100 and an offset
        // of 8, the bar covers pixels 108 to 111.
        for (int x : ChildRowLevelBars(node->Data, node->Level()))
            painter->fillRect(QRect(rect.left() + x, rect.top(), 4, rect.height()),
                              ProductListColors::ChildLevelBar);
        painter->setPen(ProductListColors::Grid);
        // The bottom of a QRect is its last row of pixels, so the line stays inside: a strip from
        // 0 with height 19 gets it at 18.
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    };

    // The signal comes when the node is already open, whatever the handler's name suggests.
    connect(ProductList, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { ResultList().ProductListExpanding(index); });
    connect(ProductList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { ResultList().ProductListFocusChanged(current); });
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                // The rows are sorted before the handler runs, so it finds them in their new
                // order.
                FProductListModel->sort(column, order);
                ResultList().ProductListHeaderClick(column);
            });
    // A width out of range is set back with resizeSection, which emits this signal again with the
    // corrected width; that second pass reaches the handler. A stripe dragged to 25 is set to 20,
    // and ProductListColumnResize then runs for 20. The picture column has an upper limit here and
    // no lower one.
    connect(header, &QHeaderView::sectionResized, this, [this, header](int column, int, int size) {
        if (column == kStripe && (size < kStripeMinWidth || size > kStripeMaxWidth))
            header->resizeSection(kStripe, qBound(kStripeMinWidth, size, kStripeMaxWidth));
        else if (column == kPicture && size > kPictureMaxWidth)
            header->resizeSection(kPicture, kPictureMaxWidth);
        else
            ResultList().ProductListColumnResize(column);
    });
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it. Mapping from the list itself would shift the menu by the height of the header.
    connect(ProductList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenuDetails->popup(ProductList->viewport()->mapToGlobal(pos));
    });
}

// Creates the widgets and puts them into the layouts of panels that must exist already. Where a
// panel's layout is not of the expected kind, the widget stays a child of the panel without a
// place in the layout. Panel_XLength has to be created here before CreateSearchComponents moves it
// to the top panel.
void TMainForm::CreateResultListComponents()
{
    // Tool bar beside the input fields.
    ToolBarMain = NewNamed<QToolBar>(PanelTop, "ToolBarMain");
    // The bars' buttons are made without a parent for the bar to take in (NewToolBarControl).
    ButtonAutoFitProductList =
        newToolButton(nullptr, "ButtonAutoFitProductList", QStringLiteral("\u2194"));
    ToolBarMain->addWidget(ButtonAutoFitProductList);
    connect(ButtonAutoFitProductList, &QToolButton::clicked, this,
            [this] { ResultList().MNUAutoFitColumnWidthProductListClick(); });
    // Directly right of the input panel. If that is not in the layout, indexOf gives -1 and the
    // bar goes to place 0.
    if (auto *top = qobject_cast<QHBoxLayout *>(PanelTop->layout()))
        top->insertWidget(top->indexOf(PanelInput) + 1, ToolBarMain);
    EditID2->hide(); // shown for ident codes of two lines

    // Article display pieces that the result list shows and hides.
    Image_SI0 = NewNamed<UnitMain::TImage>(PanelSubTop, "Image_SI0");
    Image_SI0->setFixedSize(30, 30);
    BtnQuenlot = newToolButton(PanelSubTop, "BtnQuenlot", QString());
    BtnCheckConfiguration = newToolButton(PanelSubTop, "BtnCheckConfiguration", QString());
    BtnGetConfigOverview = newToolButton(PanelSubTop, "BtnGetConfigOverview", QString());
    BtnGetConfigDatasheet = newToolButton(PanelSubTop, "BtnGetConfigDatasheet", QString());
    Panel_XLength = NewNamed<QWidget>(PanelSubTop, "Panel_XLength");
    PanelOutdatedProducts = NewNamed<QLabel>(PanelSubTop, "PanelOutdatedProducts");
    Label_Add_Message = NewNamed<QLabel>(PanelSubTop, "Label_Add_Message");
    PanelAddSearchKey = NewNamed<QWidget>(PanelSubTop, "PanelAddSearchKey");
    // The list type is spelled out because buttons, labels and plain widgets have no common type
    // that braces alone could deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{
             BtnQuenlot, BtnCheckConfiguration, BtnGetConfigOverview, BtnGetConfigDatasheet,
             Panel_XLength, PanelOutdatedProducts, Label_Add_Message, PanelAddSearchKey})
        w->hide();
    if (auto *detail = qobject_cast<QVBoxLayout *>(PanelSubTop->layout()))
        detail->insertWidget(0, Image_SI0);

    // Filter buttons above the list's right edge; the Type column's tags line up under them.
    PanelFilterButtons = NewNamed<QWidget>(PanelProductList, "PanelFilterButtons");
    auto *filters = new QHBoxLayout(PanelFilterButtons);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(0);
    // The stretch comes first and takes the free width, which pushes the buttons to the right
    // edge.
    filters->addStretch(1);
    // Counts down because the layout fills from left to right: 9 ends up farthest left and 1 next
    // to BtnFilterCoreRange.
    for (int k = 9; k >= 1; --k) {
        const QByteArray name = "BtnFilterProductList" + QByteArray::number(k);
        QToolButton *b = newToolButton(PanelFilterButtons, name.constData(), QString());
        b->setCheckable(true);
        b->hide();
        // The index is the number in the button's name; slot 0 is not filled here.
        BtnFilterProductList[static_cast<size_t>(k)] = b;
        filters->addWidget(b);
    }
    BtnFilterCoreRange =
        newToolButton(PanelFilterButtons, "BtnFilterCoreRange", QStringLiteral("\u23F1"));
    SignFaces::Name(BtnFilterCoreRange);
    BtnFilterCoreRange->setCheckable(true);
    // Added last and not hidden here, so it holds the right edge. Its width goes to
    // ProductListTypeColumnMarks together with the buttons' widths.
    filters->addWidget(BtnFilterCoreRange);
    if (auto *list = qobject_cast<QVBoxLayout *>(PanelProductList->layout()))
        list->insertWidget(0, PanelFilterButtons);

    // Multi-select panel: the bulk actions of a selection.
    ToolBarMulitSelect = NewNamed<QToolBar>(PanelMultiSelect, "ToolBarMulitSelect");
    BtnAdd2BasketMulti = newToolButton(nullptr, "BtnAdd2BasketMulti", QStringLiteral("Basket"));
    ButtonAdd2SorvaneMulti =
        newToolButton(nullptr, "ButtonAdd2SorvaneMulti", QStringLiteral("Sorvane"));
    BtnAddToPartsListMulti =
        newToolButton(nullptr, "BtnAddToPartsListMulti", QStringLiteral("Parts list"));
    BtnCompareMulti = newToolButton(nullptr, "BtnCompareMulti", QStringLiteral("Compare"));
    BtnCADCompare = newToolButton(nullptr, "BtnCADCompare", QStringLiteral("CAD"));
    for (QToolButton *b : {BtnAdd2BasketMulti, ButtonAdd2SorvaneMulti, BtnAddToPartsListMulti,
                           BtnCompareMulti, BtnCADCompare})
        ToolBarMulitSelect->addWidget(b);
    ToolBarMulitSelect->hide();
    if (auto *multi = qobject_cast<QVBoxLayout *>(PanelMultiSelect->layout()))
        multi->insertWidget(0, ToolBarMulitSelect);
    // A click switches one item on or off and leaves the others selected, without Ctrl.
    // itemClicked comes from the mouse, not from selections made in code.
    ListBoxMultiSelect->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(ListBoxMultiSelect, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ResultList().ListBoxMultiSelectClick(item); });

    // Colour legend, shown by a click into column 0.
    PanelHintColorCodes = NewNamed<QWidget>(PanelClient, "PanelHintColorCodes");
    setBackground(PanelHintColorCodes, ProductListColors::White);
    // Lets a plain QWidget draw a background that comes from a style sheet.
    PanelHintColorCodes->setAttribute(Qt::WA_StyledBackground);
    auto *legend = new QVBoxLayout(PanelHintColorCodes);
    legend->setContentsMargins(2, 2, 2, 2);
    legend->setSpacing(1);
    LabelCustNoLegend = NewNamed<QLabel>(PanelHintColorCodes, "LabelCustNoLegend");
    LabelCustNoLegendSmall = NewNamed<QLabel>(PanelHintColorCodes, "LabelCustNoLegendSmall");
    setBackground(LabelCustNoLegend, ColorFromTColor(0x00CEFFFF));
    setBackground(LabelCustNoLegendSmall, ColorFromTColor(0x0000FFFF));
    // At height 0 a label keeps its place in the layout without showing a line.
    LabelCustNoLegend->setFixedHeight(0);
    LabelCustNoLegendSmall->setFixedHeight(0);
    // Builds one line of the legend: a square in the stripe's colour and a label in the row's
    // colour. The label is taken as a reference to the pointer, so the call fills the window's
    // member. The lines stand in the order of the calls.
    const auto legendLine = [&](QLabel *&label, const char *name, const QColor &row,
                                const QColor &stripe) {
        auto *line = new QWidget(PanelHintColorCodes);
        auto *l = new QHBoxLayout(line);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto *square = new QLabel(line);
        square->setFixedSize(kStripeMaxWidth / 2, DesignScale::Px(kRowHeight));
        setBackground(square, stripe);
        label = NewNamed<QLabel>(line, name);
        label->setFixedHeight(DesignScale::Px(kRowHeight));
        setBackground(label, row);
        l->addWidget(square);
        l->addWidget(label, 1);
        legend->addWidget(line);
    };
    legendLine(LabelCatalogue, "LabelCatalogue", ProductListColors::White,
               ProductListColors::DefaultStripe);
    legendLine(LabelStandard, "LabelStandard", ProductListColors::QuickDeliveryRow,
               ProductListColors::QuickDeliveryStripe);
    legendLine(LabelKonfigurierbar, "LabelKonfigurierbar", ProductListColors::IdentCodeRow,
               ProductListColors::IdentCodeStripe);
    legendLine(LabelXStroke, "LabelXStroke", ProductListColors::LengthRow,
               ProductListColors::LengthStripe);
    legendLine(LabelZubehoer, "LabelZubehoer", ProductListColors::GroupRow,
               ProductListColors::GroupStripe);
    legend->addWidget(LabelCustNoLegend);
    legend->addWidget(LabelCustNoLegendSmall);
    // The phased-out products' line takes room only while their rows are listed.
    auto *outdated = new QWidget(PanelHintColorCodes);
    auto *outdatedLine = new QHBoxLayout(outdated);
    outdatedLine->setContentsMargins(0, 0, 0, 0);
    outdatedLine->setSpacing(0);
    LabelOutdatedProductLegendSmall = NewNamed<QLabel>(outdated, "LabelOutdatedProductLegendSmall");
    // Square and text both start at height 0; a height has to be given to both for the line to
    // show in full.
    LabelOutdatedProductLegendSmall->setFixedSize(kStripeMaxWidth / 2, 0);
    LabelOutdatedProductLegend = NewNamed<QLabel>(outdated, "LabelOutdatedProductLegend");
    LabelOutdatedProductLegend->setFixedHeight(0);
    outdatedLine->addWidget(LabelOutdatedProductLegendSmall);
    outdatedLine->addWidget(LabelOutdatedProductLegend, 1);
    legend->addWidget(outdated);
    // A fixed size does not follow the layout, so a label that is given a height later does not
    // enlarge the panel.
    PanelHintColorCodes->setFixedSize(220, 111);
    PanelHintColorCodes->hide();

    // Picture preview of the hovered row.
    PanelDetails = NewNamed<QWidget>(this, "PanelDetails");
    auto *details = new QVBoxLayout(PanelDetails);
    details->setContentsMargins(0, 0, 0, 0);
    ImageAccPhoto = NewNamed<QLabel>(PanelDetails, "ImageAccPhoto");
    details->addWidget(ImageAccPhoto);
    PanelDetails->hide();

    PopupMenuDetails = NewNamed<QMenu>(this, "PopupMenuDetails");
    MNUAutoFitColumnWidthProductList = PopupMenuDetails->addAction(QStringLiteral("Auto-fit"));
    // addAction gives the action no object name, and a search by name would not find it.
    MNUAutoFitColumnWidthProductList->setObjectName(
        QStringLiteral("MNUAutoFitColumnWidthProductList"));
    // The menu entry and ButtonAutoFitProductList run the same handler.
    connect(MNUAutoFitColumnWidthProductList, &QAction::triggered, this,
            [this] { ResultList().MNUAutoFitColumnWidthProductListClick(); });
}

// Undoes the callbacks and connections of SetUpProductList, which must have run, as the pointers
// are not checked. A callback added there has to be cleared here too, or it could run on fields
// that are already gone.
void TMainForm::DetachResultList()
{
    // The view, its delegate and the model are destroyed with the window's children, after
    // the fields their callbacks read.
    FProductListModel->SetTextFunction({});
    FProductListDelegate->CellColor = nullptr;
    FProductListDelegate->TextStyle = nullptr;
    FProductListDelegate->TypeColumnMarks = nullptr;
    FProductListDelegate->Thumbnail = nullptr;
    ProductList->OnNodeClick = nullptr;
    ProductList->OnClick = nullptr;
    ProductList->OnDblClick = nullptr;
    ProductList->OnColumnClick = nullptr;
    ProductList->OnKeyDown = nullptr;
    ProductList->OnKeyPress = nullptr;
    ProductList->OnKeyUp = nullptr;
    ProductList->OnMouseWheel = nullptr;
    ProductList->OnHotChange = nullptr;
    ProductList->OnScroll = nullptr;
    ProductList->OnPaintIndentation = nullptr;
    // Removes just the connections whose receiver or context is this window; Qt's own between
    // view, header and model remain. The lambdas count because they were connected with this as
    // context.
    disconnect(ProductList, nullptr, this, nullptr);
    // The selection model and the header are senders of their own, so disconnecting the list does
    // not cover them.
    disconnect(ProductList->selectionModel(), nullptr, this, nullptr);
    disconnect(ProductList->header(), nullptr, this, nullptr);
}

// Shows the picture column exactly while picture packages are available. It has to be called again
// when that changes, since the column does not follow by itself.
void TMainForm::UpdatePictureColumn()
{
    ProductList->header()->setSectionHidden(ProductListColumns::kPicture,
                                            !Language().FPackages.Pictures.available());
    // Cleared in both cases, so that no thumbnail kept from before the change is used after it.
    FThumbnails.clear();
}
