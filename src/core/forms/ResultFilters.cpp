// The list filters above the result list (type code, designation, information columns, the
// core-range, product-filter and customer-key buttons), the result counter and the tree
// filter above the product tree. What a filter lets through is decided by ListFilters.
#include "core/forms/ResultFilters.h"

#include "core/ListFilters.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProductTreeModel.h"
#include "core/ProductTreeRows.h"
#include "core/ProductTreeStyle.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "platform/TColor.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/ShownTextLabels.h"
#include "platform/forms/SignFaces.h"
#include "productinfo/CustomerData.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Two separate filters work here. The list filters keep their state in the widgets: a text filter
// is on while its ON switch is not hidden, a button filter while it is checked, and
// CurrentListFilters gathers that on demand. Their handlers only start the list timer or call
// ProductTreeWasClicked. The tree filter runs from its text box through a timer into the tree
// model, with FTreeFilterText holding the applied text and FTreeSearchHintShown separating the
// hint from typed text. CreateFilterComponents must run first, since most methods use the controls
// unchecked.
constexpr int kTreeFilterInterval = 300;
// Also the height of the switches, of the edits beside them and of the whole filter row.
constexpr int kSwitchWidth = 22;
// The width of an open panel, switch included: 122 leaves 100 for the edit, and the 82 of an
// information filter leaves 60.
constexpr int kTextFilterWidth = 122;
constexpr int kInfoFilterWidth = 82;
constexpr QColor kHintColour = ColorFromTColor(0x00808080);
constexpr QColor kFilterTextColour = ColorFromTColor(0x00DC9100);

// A funnel: outlined while its filter is off, filled while it is on.
QIcon funnelIcon(bool on)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the funnel is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF funnel(
        {{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}});
    const QColor colour = on ? kFilterTextColour : QColor(0x60, 0x60, 0x60);
    p.setPen(QPen(colour, 1.2));
    p.setBrush(on ? QBrush(colour) : Qt::NoBrush);
    p.drawPolygon(funnel);
    return QIcon(pixmap);
}

// The two funnels, painted once for the row's two dozen switches.
struct TFunnels
{
    // The initialisers paint both icons whenever a TFunnels is created. The switches then share
    // the pixmaps, because QIcon copies are implicitly shared.
    QIcon off = funnelIcon(false);
    QIcon on = funnelIcon(true);
};

// Makes one half of an ON/OFF pair. The ON half starts hidden, so a new filter is off, and that
// hidden flag is what the other methods read as the filter's state.
QToolButton *newSwitch(QWidget *parent, const QByteArray &name, bool on, const TFunnels &funnels)
{
    auto *b = NewNamed<QToolButton>(parent, name.constData());
    b->setIcon(on ? funnels.on : funnels.off);
    b->setAutoRaise(true);
    // A click must not take the keyboard focus; SwitchTextFilter decides where it goes.
    b->setFocusPolicy(Qt::NoFocus);
    // Both halves lie at the same place in their panel, which works because just one of them is
    // shown at a time.
    b->setGeometry(0, 0, kSwitchWidth, kSwitchWidth);
    // Its hint, which the language switch sets, names it.
    new TEventHook(b, [b](QEvent *e) {
        // Setting a tooltip raises this event, so the accessible name follows each later change of
        // the hint.
        if (e->type() == QEvent::ToolTipChange)
            b->setAccessibleName(b->toolTip());
        return false;
    });
    if (on)
        b->hide();
    return b;
}

void setTextColour(QLineEdit *edit, const QColor &colour)
{
    // Starting from the edit's own palette keeps its other colours as they are.
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, colour);
    edit->setPalette(p);
}

} // namespace

// The controls do not exist yet after construction, which is why LayoutFilterButtons tests
// PanelFilterType before it does anything.
TResultFilters::TResultFilters(TMainForm &form) : m_form(form) {}

// --- components ------------------------------------------------------------------------

void TResultFilters::CreateFilterComponents()
{
    // The filter row above the list: its controls are placed over the columns they filter.
    delete m_form.PanelFilterButtons->layout();
    const TFunnels funnels;
    // Fills the members passed by reference. The suffix "Type" yields PanelFilterType,
    // ImageFilterTypeOFF and ImageFilterTypeON, and the accessible name "Filter by type". The
    // funnels are captured by reference, which holds because the lambda is used only inside this
    // method.
    const auto textFilter = [this, &funnels](const QByteArray &suffix, QToolButton *&on,
                                             QToolButton *&off, QWidget *&panel, QLineEdit *&edit,
                                             const QByteArray &editName) {
        panel = NewNamed<QWidget>(m_form.PanelFilterButtons, ("PanelFilter" + suffix).constData());
        off = newSwitch(panel, "ImageFilter" + suffix + "OFF", false, funnels);
        on = newSwitch(panel, "ImageFilter" + suffix + "ON", true, funnels);
        edit = NewNamed<QLineEdit>(panel, editName.constData());
        edit->setGeometry(kSwitchWidth, 0, kTextFilterWidth - kSwitchWidth, kSwitchWidth);
        edit->hide();
        edit->setAccessibleName(QStringLiteral("Filter by ") +
                                QString::fromLatin1(suffix).toLower());
        // A closed panel is just as wide as its switch; SwitchTextFilter widens it when the filter
        // is turned on.
        panel->resize(kSwitchWidth, kSwitchWidth);
        connect(edit, &QLineEdit::textChanged, this, [this] { FilterChange(); });
    };
    textFilter("Type", ImageFilterTypeON, ImageFilterTypeOFF, PanelFilterType, EditFilterByType,
               "EditFilterByType");
    textFilter("Designation", ImageFilterDesignationON, ImageFilterDesignationOFF,
               PanelFilterDesignation, EditFilterByDesignation, "EditFilterByDesignation");
    // Both halves call the same handler. It toggles from the current state, so it need not know
    // which half was clicked.
    for (QToolButton *b : {ImageFilterTypeON, ImageFilterTypeOFF})
        connect(b, &QToolButton::clicked, this, [this] { ImageFilterTypeClick(); });
    for (QToolButton *b : {ImageFilterDesignationON, ImageFilterDesignationOFF})
        connect(b, &QToolButton::clicked, this, [this] { ImageFilterDesignationClick(); });
    // The information filters count from 1 to 9, matching the customer's columns.
    for (size_t k = 1; k <= 9; ++k) {
        const QByteArray n = QByteArray::number(static_cast<int>(k));
        QWidget *panel =
            NewNamed<QWidget>(m_form.PanelFilterButtons, ("PanelFilterAddInfo" + n).constData());
        FilterAddInfoOFF[k] = newSwitch(panel, "FilterAddInfoOFF" + n, false, funnels);
        FilterAddInfoON[k] = newSwitch(panel, "FilterAddInfoON" + n, true, funnels);
        EditFilterAddInfo[k] = NewNamed<QLineEdit>(panel, ("EditFilterAddInfo" + n).constData());
        EditFilterAddInfo[k]->setGeometry(kSwitchWidth, 0, kInfoFilterWidth - kSwitchWidth,
                                          kSwitchWidth);
        EditFilterAddInfo[k]->hide();
        EditFilterAddInfo[k]->setAccessibleName(QStringLiteral("Filter by information ") +
                                                QString::fromLatin1(n));
        panel->resize(kSwitchWidth, kSwitchWidth);
        // LayoutFilterButtons hides these panels but does not show them, so showing one is left to
        // the code that shows its column.
        panel->hide();
        PanelFilterAddInfo[k] = panel;
        for (QToolButton *b : {FilterAddInfoON[k], FilterAddInfoOFF[k]}) {
            // FilterAddInfoClick reads this number to know which of the nine filters to toggle.
            b->setProperty("Tag", static_cast<int>(k));
            connect(b, &QToolButton::clicked, this, [this, b] { FilterAddInfoClick(b); });
        }
        connect(EditFilterAddInfo[k], &QLineEdit::textChanged, this, [this] { FilterChange(); });
    }
    // The buttons' down state is toggled by the click itself.
    connect(m_form.BtnFilterCoreRange, &QToolButton::clicked, this,
            [this] { BtnFilterCoreRangeClick(); });
    for (size_t k = 1; k <= 9; ++k) {
        QToolButton *b = m_form.BtnFilterProductList[k];
        connect(b, &QToolButton::clicked, this, [this, b] { BtnFilterProductListClick(b); });
    }
    NoOfItemsInProductList = NewNamed<QLabel>(m_form.PanelFilterButtons, "NoOfItemsInProductList");
    NoOfItemsInProductList->setAccessibleName(QStringLiteral("Shown rows"));
    m_form.PanelFilterButtons->setFixedHeight(kSwitchWidth);
    m_form.PanelFilterButtons->installEventFilter(
        new TOwnedEventFilter(this, [this](QObject *, QEvent *e) {
            // The row has no layout manager any more, so its controls must be placed again by hand
            // when its width changes. Moving a column calls for the same.
            if (e->type() == QEvent::Resize)
                LayoutFilterButtons();
            return false;
        }));
    connect(m_form.ProductList->header(), &QHeaderView::sectionMoved, this,
            [this] { LayoutFilterButtons(); });

    // The customer-key filter stands with the customer's search keys.
    BtnFilterByAddSearchKey =
        NewNamed<QToolButton>(m_form.PanelAddSearchKey, "BtnFilterByAddSearchKey");
    BtnFilterByAddSearchKey->setIcon(funnels.off);
    // The checked state alone tells whether this filter is on; there is no ON/OFF pair as with the
    // text filters.
    BtnFilterByAddSearchKey->setCheckable(true);
    BtnFilterByAddSearchKey->setAccessibleName(QStringLiteral("Filter by customer keys"));
    connect(BtnFilterByAddSearchKey, &QToolButton::clicked, this,
            [this] { BtnFilterByAddSearchKeyClick(); });

    // The tree filter above the tree, with its clear button.
    EditTreeSearch = NewNamed<QLineEdit>(m_form.PanelTree, "EditTreeSearch");
    // Position 0 puts the box above the tree. With another kind of layout the box would remain a
    // child of the panel that no layout places.
    if (auto *layout = qobject_cast<QVBoxLayout *>(m_form.PanelTree->layout()))
        layout->insertWidget(0, EditTreeSearch);
    QAction *clear = EditTreeSearchRightButton = EditTreeSearch->addAction(
        m_form.style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("EditTreeSearchRightButton"));
    clear->setText(QStringLiteral("Clear"));
    EditTreeSearch->setAccessibleName(QStringLiteral("Tree filter"));
    // EditTreeSearchChange shows it once there is typed text to clear.
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, [this] { EditTreeSearchRightButtonClick(); });
    connect(EditTreeSearch, &QLineEdit::textChanged, this, [this] { EditTreeSearchChange(); });
    // The hint is real text in the box, not a placeholder, so it has to be taken out and put back
    // as the focus comes and goes.
    EditTreeSearch->installEventFilter(new TOwnedEventFilter(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::FocusIn)
            EditTreeSearchEnter();
        else if (e->type() == QEvent::FocusOut)
            EditTreeSearchExit();
        return false;
    }));
    TreeFilterTimer = new QTimer(&m_form);
    TreeFilterTimer->setObjectName(QStringLiteral("TreeFilterTimer"));
    // start() on a running timer begins the interval anew, so the filter waits for a pause in
    // typing: keys at 0, 200 and 400 ms lead to one run at about 700 ms. The timer repeats, so its
    // handler has to stop it.
    TreeFilterTimer->setInterval(kTreeFilterInterval);
    connect(TreeFilterTimer, &QTimer::timeout, this,
            ServiceCall::DeferWhileBusy(this, [this] { TreeFilterTimerTimer(); }));
}

// --- the list filters --------------------------------------------------------------------

TListFilters TResultFilters::CurrentListFilters(const TSearchKeyIndex &keys) const
{
    TListFilters f;
    // isHidden reads the switch's own flag, whereas isVisible would also be false while the window
    // is not shown. The text of a filter that is off stays in its edit but does not take part.
    if (!ImageFilterTypeON->isHidden())
        f.TypeCode = WildcardPattern(EditFilterByType->text());
    if (!ImageFilterDesignationON->isHidden())
        f.Designation = WildcardPattern(EditFilterByDesignation->text());
    for (size_t k = 1; k <= 9; ++k) {
        // Both conditions are needed: a filter left on for a column that is no longer shown must
        // not drop rows by a value the user cannot see.
        if (m_form.FCustomerData->FInfoColumns[k].Shown && !FilterAddInfoON[k]->isHidden())
            f.AddInfo[k] = WildcardPattern(EditFilterAddInfo[k]->text());
        f.ProductFilter[k] = m_form.BtnFilterProductList[k]->isChecked();
    }
    f.CoreRange = m_form.BtnFilterCoreRange->isChecked();
    // Only the address is stored, so the caller must keep the key index alive as long as it uses
    // the result.
    if (BtnFilterByAddSearchKey->isChecked())
        f.CustomerKeys = &keys;
    return f;
}

bool TResultFilters::RowPassesFilters(const TProductData &row) const
{
    const TSearchKeyIndex &keys = m_form.FCustomerData->SearchKeyIndex();
    // The leading :: selects the free function; without it the member of the same name would hide
    // it. The filters are gathered anew on each call, so a loop over many rows does better to take
    // CurrentListFilters once.
    return ::RowPassesFilters(row, CurrentListFilters(keys));
}

void TResultFilters::UpdateResultCountLabel()
{
    // With 25 rows shown out of 310 top-level rows the label reads "25/310".
    ShownTextLabels::SetText(NoOfItemsInProductList,
                             QString::number(m_form.Search().FShownRowCount) + u'/' +
                                 QString::number(m_form.FProductListModel->Rows().RootCount()));
    LayoutFilterButtons(); // the counter keeps to the row's right end
}

// Expects the switches to be set already, because the code it calls may read the filter state from
// them. The panel's right edge is not kept here, so the caller lays out the row afterwards.
void TResultFilters::SwitchTextFilter(QWidget *panel, QLineEdit *edit, bool on, int onWidth)
{
    panel->resize(on ? onWidth : kSwitchWidth, panel->height());
    edit->setVisible(on);
    if (on) {
        // With false this does nothing unless a tree filter text is applied, so turning on a list
        // filter usually leaves the tree as it is.
        ResetTreeFilter(false);
        edit->setFocus();
        // An edit keeps its text while its filter is off. Old text has to be applied again, and as
        // it does not change now, no textChanged would start the timer.
        if (!edit->text().isEmpty())
            m_form.Tree().ListFilterTimer->start();
    } else {
        m_form.Tree().ProductTreeWasClicked(false, true);
    }
}

void TResultFilters::ImageFilterTypeClick()
{
    // A hidden ON switch means the filter was off, so its old hidden flag is the new state. It
    // must be read before the next lines change it.
    const bool on = ImageFilterTypeON->isHidden();
    ImageFilterTypeON->setVisible(on);
    ImageFilterTypeOFF->setVisible(!on);
    SwitchTextFilter(PanelFilterType, EditFilterByType, on, kTextFilterWidth);
    // The panel is aligned to its right edge: growing from 22 to 122 has to move its left edge 100
    // to the left.
    LayoutFilterButtons();
}

void TResultFilters::ImageFilterDesignationClick()
{
    // The same toggle as for the type filter: read the old state, swap the switches, then resize
    // and place the panel.
    const bool on = ImageFilterDesignationON->isHidden();
    ImageFilterDesignationON->setVisible(on);
    ImageFilterDesignationOFF->setVisible(!on);
    SwitchTextFilter(PanelFilterDesignation, EditFilterByDesignation, on, kTextFilterWidth);
    LayoutFilterButtons();
}

void TResultFilters::FilterAddInfoClick(QObject *sender)
{
    // A null sender or a button without a tag gives 0, which toggles nothing; the panels are still
    // brought in line with their switches below.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    if (tag >= 1 && tag <= 9) {
        const auto k = static_cast<size_t>(tag);
        const bool on = FilterAddInfoON[k]->isHidden();
        FilterAddInfoON[k]->setVisible(on);
        FilterAddInfoOFF[k]->setVisible(!on);
    }
    // Goes through all the shown panels, not just the clicked one, and sets each from its own
    // switch. Columns that are not shown, or whose panel is hidden, are left alone.
    for (size_t j = 1; j <= 9; ++j) {
        if (!m_form.FCustomerData->FInfoColumns[j].Shown || PanelFilterAddInfo[j]->isHidden())
            continue;
        SwitchTextFilter(PanelFilterAddInfo[j], EditFilterAddInfo[j],
                         !FilterAddInfoON[j]->isHidden(), kInfoFilterWidth);
    }
    LayoutFilterButtons();
}

void TResultFilters::FilterChange()
{
    // Each change restarts the wait, so the list is not filtered for every keystroke.
    m_form.Tree().ListFilterTimer->start();
}

void TResultFilters::BtnFilterCoreRangeClick()
{
    // The click has already toggled the button, so filters gathered from now on include the new
    // state.
    m_form.Tree().ProductTreeWasClicked(false, true);
}

// The button is not needed, since CurrentListFilters reads the state of all nine buttons.
void TResultFilters::BtnFilterProductListClick(QObject *)
{
    m_form.Tree().ProductTreeWasClicked(false, true);
}

void TResultFilters::BtnFilterByAddSearchKeyClick()
{
    m_form.Tree().ProductTreeWasClicked(false, false);
}

void TResultFilters::LayoutFilterButtons()
{
    // Until the window's layout places them over the list's header, the filter controls
    // stand in a row above it, each over the right end of the column it filters.
    // Until the first activation, whose zoom gives the buttons their fonts, the list is not
    // shown: placing them before would only measure texts in fonts they will not keep.
    if (!PanelFilterType || m_form.FirstActivation().FFirstActivationPending)
        return;
    // Inside a batch the request is only noted; EndLayoutBatch carries it out once.
    if (m_layoutBatch > 0) {
        m_layoutPending = true;
        return;
    }
    const QHeaderView *header = m_form.ProductList->header();
    // Gives the list viewport's left edge in the coordinates of the filter row, going through
    // PanelProductList. That panel must be an ancestor of both, as mapTo and mapFrom require.
    const QPoint origin = m_form.PanelFilterButtons->mapFrom(
        m_form.PanelProductList,
        m_form.ProductList->viewport()->mapTo(m_form.PanelProductList, QPoint(0, 0)));
    // The section's viewport position allows for horizontal scrolling. With an origin of 10, a
    // column at 200 that is 80 wide ends at 290.
    const auto columnRight = [&](int column) {
        return origin.x() + header->sectionViewportPosition(column) + header->sectionSize(column);
    };
    const int h = m_form.PanelFilterButtons->height();
    const QFontMetrics metrics(m_form.BtnFilterProductList[1]->font());
    const QFontMetrics coreRangeMetrics(SignFaces::Named(m_form.BtnFilterProductList[1]->font(),
                                                         m_form.BtnFilterCoreRange->text()));
    // The text's width and 5, or what the style needs to draw it (a sign from another font,
    // the button's frame), when that is more.
    const auto measure = [&](const QToolButton *b) {
        // A text 30 wide with a 16 wide icon needs 30 + 5 + 16 = 51; a size hint of 60 would win
        // over that.
        return std::max((b == m_form.BtnFilterCoreRange ? coreRangeMetrics : metrics)
                                .horizontalAdvance(b->text()) +
                            5 + (b->icon().isNull() ? 0 : b->iconSize().width()),
                        b->sizeHint().width());
    };

    // The buttons are placed from right to left. If the type column ends at 300, x starts at 299;
    // a core-range button 40 wide stands at 259, and a first product button 30 wide at 229.
    int x = columnRight(ProductListColumns::kType) - 1;
    m_form.BtnFilterCoreRange->setGeometry(x - measure(m_form.BtnFilterCoreRange), 0,
                                           measure(m_form.BtnFilterCoreRange), h);
    x = m_form.BtnFilterCoreRange->x();
    for (size_t k = 1; k <= 9; ++k) {
        QToolButton *b = m_form.BtnFilterProductList[k];
        // A hidden button takes no width, so the others close up without a gap.
        const int w = b->isHidden() ? 0 : measure(b);
        b->setGeometry(x - w, 0, w, h);
        x -= w;
    }
    // x is now the left edge of the last button placed, so the type filter ends 2 short of it.
    PanelFilterType->move(x - 2 - PanelFilterType->width(), 0);
    PanelFilterDesignation->move(
        columnRight(ProductListColumns::kDescription) - 2 - PanelFilterDesignation->width(), 0);
    for (size_t k = 1; k <= 9; ++k) {
        QWidget *panel = PanelFilterAddInfo[k];
        // Information column 1 is list column 5, and column 9 is list column 13.
        const int column = static_cast<int>(k) + 4;
        // The column's file shows its panel (ShowFilter); a column out of sight hides it.
        if (!m_form.FCustomerData->FInfoColumns[k].Shown || header->isSectionHidden(column))
            panel->hide();
        if (!panel->isHidden())
            panel->move(columnRight(column) - 2 - panel->width(), 0);
    }
    // What else stands in the row (the parts-list button) goes at the left; the counter at
    // the right end.
    int left = 2;
    // These have fixed places and must not be lined up again by the loop below. The product
    // buttons and the information panels are tested separately, as they sit in arrays.
    const QSet<const QWidget *> placed = {PanelFilterType, PanelFilterDesignation,
                                          m_form.BtnFilterCoreRange, NoOfItemsInProductList};
    // Only direct children count; otherwise the switches and edits inside the panels would be
    // moved as well.
    for (QWidget *w :
         m_form.PanelFilterButtons->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool filterButton =
            std::find(m_form.BtnFilterProductList.begin(), m_form.BtnFilterProductList.end(), w) !=
            m_form.BtnFilterProductList.end();
        const bool infoPanel = std::find(PanelFilterAddInfo.begin(), PanelFilterAddInfo.end(), w) !=
                               PanelFilterAddInfo.end();
        if (placed.contains(w) || filterButton || infoPanel || w->isHidden())
            continue;
        // The first such widget stands at 2; if it is 60 wide, the next one stands at 66.
        w->setGeometry(left, 0, w->sizeHint().width(), h);
        left += w->width() + 4;
    }
    // The width follows the current text, which is why UpdateResultCountLabel asks for a new
    // layout after each change.
    const int counter = NoOfItemsInProductList->sizeHint().width() + 8;
    NoOfItemsInProductList->setGeometry(m_form.PanelFilterButtons->width() - counter, 0, counter,
                                        h);
    // A filter switch at the end of a wide column keeps clear of the counter.
    if (const int overlap =
            PanelFilterDesignation->geometry().right() - NoOfItemsInProductList->x() + 2;
        overlap > 0)
        PanelFilterDesignation->move(PanelFilterDesignation->x() - overlap, 0);
}

void TResultFilters::BeginLayoutBatch()
{
    // Batches may be nested: two Begin calls, three layout requests and two End calls lead to one
    // layout, at the outer End.
    ++m_layoutBatch;
}

void TResultFilters::EndLayoutBatch()
{
    // An End without a Begin is ignored, so the counter cannot fall below zero. An inner End only
    // counts down.
    if (m_layoutBatch == 0 || --m_layoutBatch > 0)
        return;
    // The flag is cleared before the layout runs, and nothing happens when no layout was asked for
    // during the batch.
    if (std::exchange(m_layoutPending, false))
        LayoutFilterButtons();
}

// --- the tree filter ---------------------------------------------------------------------

void TResultFilters::SetEditHint()
{
    // Must be set before setText, whose textChanged runs EditTreeSearchChange at once: with the
    // flag set, the clear button stays hidden and the timer's handler ignores the hint text.
    FTreeSearchHintShown = true;
    setTextColour(EditTreeSearch, kHintColour);
    EditTreeSearch->setText(m_form.LabelSearchFor->text() + QStringLiteral("..."));
}

void TResultFilters::ClearEditHint()
{
    // The flag goes first here too, so the change raised by clear() counts as the user's own empty
    // text. If the box is still empty when the timer fires, the tree is restored in full.
    FTreeSearchHintShown = false;
    setTextColour(EditTreeSearch, kFilterTextColour);
    EditTreeSearch->clear();
}

void TResultFilters::EditTreeSearchEnter()
{
    // Text typed earlier is left alone when the focus returns.
    if (FTreeSearchHintShown)
        ClearEditHint();
}

void TResultFilters::EditTreeSearchExit()
{
    // A box holding only spaces counts as empty. The second test leaves a hint that is already
    // there untouched.
    if (!EditTreeSearch->text().trimmed().isEmpty() || FTreeSearchHintShown)
        return;
    // No filter stays applied behind the hint.
    FTreeFilterText.clear();
    ClearTreeFilter(false);
    SetEditHint();
}

void TResultFilters::EditTreeSearchChange()
{
    // The hint must not be offered for clearing, nor a text of spaces only.
    EditTreeSearchRightButton->setVisible(!FTreeSearchHintShown &&
                                          !EditTreeSearch->text().trimmed().isEmpty());
    // The timer starts for the hint text as well; its handler drops that case.
    TreeFilterTimer->start();
}

void TResultFilters::EditTreeSearchRightButtonClick()
{
    // The tree is restored at once, without waiting for the timer that the text change starts.
    ClearTreeFilter(false);
    SetEditHint();
    EditTreeSearch->setFocus();
    // A box that kept the focus gets no new focus event: the hint goes all the same.
    if (EditTreeSearch->hasFocus())
        EditTreeSearchEnter();
}

void TResultFilters::TreeFilterTimerTimer()
{
    // The timer would otherwise fire again every 300 ms and expand the tree each time.
    TreeFilterTimer->stop();
    if (FTreeSearchHintShown)
        return;
    FTreeFilterText = AsciiUpper(EditTreeSearch->text().trimmed());
    // Spaces at the ends are trimmed, so a text of spaces only also brings the whole tree back.
    if (FTreeFilterText.isEmpty()) {
        ClearTreeFilter(false);
        m_form.ProductTree->viewport()->update();
        return;
    }
    // Painting is held back while rows are hidden and branches opened. It must be switched on
    // again afterwards, or the tree stays frozen.
    m_form.ProductTree->setUpdatesEnabled(false);
    ApplyTreeFilter(*m_form.Tree().FProductTreeModel, FTreeFilterText);
    // Matches may lie deep in closed branches, so everything is opened.
    m_form.ProductTree->expandAll();
    m_form.ProductTree->setUpdatesEnabled(true);
}

// Restores the tree only; FTreeFilterText and the text box are the callers' business. With select
// it also goes to the first node.
void TResultFilters::ClearTreeFilter(bool select)
{
    m_form.ProductTree->setUpdatesEnabled(false);
    m_form.Tree().FProductTreeModel->ShowAll();
    m_form.ProductTree->collapseAll();
    // After a filter run all branches are open, so everything was closed first, and now the top
    // level is opened to show its direct children.
    for (int i = 0; i < m_form.Tree().FProductTreeModel->TopLevelCount(); ++i)
        m_form.ProductTree->expand(m_form.Tree().FProductTreeModel->IndexFromNode(
            m_form.Tree().FProductTreeModel->TopLevelAt(i)));
    m_form.ProductTree->setUpdatesEnabled(true);
    // An empty tree has no first node to go to.
    if (!select || !m_form.Tree().FProductTreeModel->First())
        return;
    const QModelIndex first =
        m_form.Tree().FProductTreeModel->IndexFromNode(m_form.Tree().FProductTreeModel->First());
    m_form.ProductTree->selectionModel()->setCurrentIndex(first,
                                                          QItemSelectionModel::ClearAndSelect);
    m_form.ProductTree->scrollTo(first);
    // Setting the current index in code raises no click, so the click handling is called directly.
    m_form.Tree().ProductTreeWasClicked(false, false);
}

void TResultFilters::ResetTreeFilter(bool force)
{
    // Without force there is nothing to do when no filter text is applied.
    if (FTreeFilterText.isEmpty() && !force)
        return;
    FTreeFilterText.clear();
    // force doubles as the select argument, so a forced reset also moves to the first node, while
    // an ordinary one leaves the selection alone.
    ClearTreeFilter(force);
    SetEditHint();
    m_form.ProductTree->viewport()->update();
}

void TResultFilters::ReleaseFilterButtons()
{
    // setChecked does not emit clicked, so the handlers do not run and the list is not refreshed
    // from here; the caller has to see to that.
    m_form.BtnFilterCoreRange->setChecked(false);
    for (size_t k = 1; k <= 9; ++k)
        m_form.BtnFilterProductList[k]->setChecked(false);
}

void TResultFilters::SwitchOffListFilters()
{
    // Each filter that is on is switched off through its own handler.
    if (!ImageFilterTypeON->isHidden())
        ImageFilterTypeClick();
    if (!ImageFilterDesignationON->isHidden())
        ImageFilterDesignationClick();
    for (size_t k = 1; k <= 9; ++k) {
        // The handlers toggle, so calling one for a filter that is off would turn it on. The
        // button is passed only for its tag.
        if (!FilterAddInfoON[k]->isHidden())
            FilterAddInfoClick(FilterAddInfoON[k]);
    }
    // This one has no handler call behind it, as setChecked emits no clicked. The core-range and
    // product buttons are not touched here; ReleaseFilterButtons does those.
    BtnFilterByAddSearchKey->setChecked(false);
}

// Does nothing: newSwitch gives each switch its fixed icon, and a change of state only swaps which
// of the two is shown.
void TResultFilters::SetFilterButtonImages() {}
