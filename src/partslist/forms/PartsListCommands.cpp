// The main window's side of the parts lists: its controls that add to a list, the hand-over
// of the selected articles, the look-ups by part number and the lists' captions.
#include "partslist/forms/PartsListCommands.h"

#include "core/ProductListModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "partslist/ColorText.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListDialogStart.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/FrameCorner.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Files dropped on the main window.
bool dropOnWindow(TMainForm &form, QEvent *event)
{
    // The two drag events return true, even when a drag is not accepted, and other events return
    // false. A drag without URLs, or one arriving while the rows are busy, is left unaccepted.
    if (event->type() == QEvent::DragEnter) {
        auto *e = static_cast<QDragEnterEvent *>(event);
        if (e->mimeData()->hasUrls() && !form.PartsLists().RowsBusy())
            e->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *e = static_cast<QDropEvent *>(event);
        QStringList paths;
        // URLs that are not local files are dropped from the list. The remaining paths are passed
        // on even if none is left.
        for (const QUrl &url : e->mimeData()->urls()) {
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
        e->acceptProposedAction();
        form.PartsListCommands().DropPartsListFiles(paths);
        return true;
    }
    return false;
}

// Without margins the size hint of a bar is just that of its buttons and their spacing, which
// FitQuantityPanel uses to calculate the panel's width.
QWidget *toolBar(QWidget *parent, const char *name)
{
    auto *bar = NewNamed<QWidget>(parent, name);
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    return bar;
}

// The bar must have a QHBoxLayout, as those made by toolBar have; the result of the cast is used
// without a check.
QToolButton *barButton(QWidget *bar, const char *name, const QString &text)
{
    auto *b = NewNamed<QToolButton>(bar, name);
    b->setText(text);
    b->setAccessibleName(text);
    b->setAutoRaise(true);
    qobject_cast<QHBoxLayout *>(bar->layout())->addWidget(b);
    return b;
}

// The prefix and the number form the object name, so "PL" and 3 give "PL3". The bare number is the
// caption until UpdatePartsListCaptions puts in that of the tab.
QAction *numbered(QMenu *menu, const char *prefix, int n)
{
    QAction *a = menu->addAction(QStringLiteral("%1").arg(n));
    a->setObjectName(QString::fromLatin1(prefix) + QString::number(n));
    a->setData(n);
    return a;
}

// These labels are never meant to be seen: they stay hidden and hold texts that other code reads,
// such as the first part of the window title.
QLabel *textLabel(QWidget *parent, const char *name)
{
    auto *l = NewNamed<QLabel>(parent, name);
    l->hide();
    return l;
}

} // namespace

// --- controls ------------------------------------------------------------------------------

TPartsListCommands::TPartsListCommands(TMainForm &form)
    : m_form(form), m_dialogStart(std::make_unique<TPartsListDialogStart>())
{
}

// Defined where the full type TPartsListDialogStart is included, because a unique_ptr needs the
// complete type to delete its object.
TPartsListCommands::~TPartsListCommands() = default;

// Has to run before the other commands, which use the quantity box, the bars and the menus without
// checking them. The main window's tool bar, its panels and the details menu must exist by then,
// since the new controls are put into them.
void TPartsListCommands::CreateComponents()
{
    // Quantity and add button beside the input fields, with the insert and exchange bars.
    PanelEditNo = NewToolBarControl<QWidget>("PanelEditNo");
    auto *editNo = new QHBoxLayout(PanelEditNo);
    editNo->setContentsMargins(0, 0, 0, 0);
    editNo->setSpacing(2);
    EditNo = NewNamed<QLineEdit>(PanelEditNo, "EditNo");
    EditNo->setText(QStringLiteral("1"));
    EditNo->setFixedWidth(48);
    EditNo->setAlignment(Qt::AlignRight);
    EditNo->setToolTip(QStringLiteral("Quantity"));
    EditNo->setAccessibleName(QStringLiteral("Quantity"));
    // Each button sits in a bar of its own, so that it can be shown or hidden apart from its
    // neighbours.
    ToolBar01 = toolBar(PanelEditNo, "ToolBar01");
    BtnAddToPartsList = barButton(ToolBar01, "BtnAddToPartsList", QStringLiteral("Parts list"));
    ToolBar13 = toolBar(PanelEditNo, "ToolBar13");
    BtnInsertBeforeInPartslist =
        barButton(ToolBar13, "BtnInsertBeforeInPartslist", QStringLiteral("Insert\u25B2"));
    ToolBar15 = toolBar(PanelEditNo, "ToolBar15");
    BtnInsertAfterInPartslist =
        barButton(ToolBar15, "BtnInsertAfterInPartslist", QStringLiteral("Insert\u25BC"));
    ToolBar8 = toolBar(PanelEditNo, "ToolBar8");
    BtnExchangeInPartslist =
        barButton(ToolBar8, "BtnExchangeInPartslist", QStringLiteral("Replace"));
    // The order counts: FitQuantityPanel adds up the quantity box and ToolBar01 only, so these two
    // have to come first.
    for (QWidget *w :
         std::initializer_list<QWidget *>{EditNo, ToolBar01, ToolBar13, ToolBar15, ToolBar8})
        editNo->addWidget(w);
    m_form.ToolBarMain->addWidget(PanelEditNo);
    // The quantity and the list buttons must not vanish into the bar's overflow menu.
    m_form.ToolBarMain->setSizePolicy(QSizePolicy::Minimum,
                                      m_form.ToolBarMain->sizePolicy().verticalPolicy());

    // The same for a multiple selection.
    ToolBar14 = toolBar(m_form.PanelMultiSelect, "ToolBar14");
    BtnInsertBeforeInPartslistMulti =
        barButton(ToolBar14, "BtnInsertBeforeInPartslistMulti", QStringLiteral("Insert\u25B2"));
    ToolBar12 = toolBar(m_form.PanelMultiSelect, "ToolBar12");
    BtnInsertAfterInPartslistMulti =
        barButton(ToolBar12, "BtnInsertAfterInPartslistMulti", QStringLiteral("Insert\u25BC"));
    // The two bars go in one row below the first item of the panel. If the panel has no vertical
    // layout, they are not arranged.
    if (auto *multi = qobject_cast<QVBoxLayout *>(m_form.PanelMultiSelect->layout())) {
        auto *row = new QHBoxLayout;
        row->addWidget(ToolBar14);
        row->addWidget(ToolBar12);
        row->addStretch(1);
        multi->insertLayout(1, row);
    }
    // The bars for inserting and replacing start hidden; only the one with the add button stays.
    for (QWidget *bar : {ToolBar13, ToolBar15, ToolBar8, ToolBar14, ToolBar12})
        bar->hide();

    // Show or hide the parts-list window; its menu picks or empties a list.
    ShowPartslist = NewNamed<QToolButton>(m_form.PanelFilterButtons, "ShowPartslist");
    ShowPartslist->setText(QStringLiteral("Sss"));
    ShowPartslist->setAccessibleName(QStringLiteral("Parts list window"));
    PopupMenuPartslistSelect = NewNamed<QMenu>(&m_form, "PopupMenuPartslistSelect");
    // The arrays are indexed by the list number, so PL[3] belongs to list 3 and element 0 is not
    // filled. The number is captured by value, because the loop variable is gone when the action
    // is triggered.
    for (int n = 1; n <= 10; ++n) {
        PL[static_cast<size_t>(n)] = numbered(PopupMenuPartslistSelect, "PL", n);
        connect(PL[static_cast<size_t>(n)], &QAction::triggered, this, [this, n] { PL1Click(n); });
    }
    PopupMenuPartslistSelect->addSeparator();
    DeleteAllEntriesInPartsList = NewNamed<QMenu>(&m_form, "DeleteAllEntriesInPartsList");
    DeleteAllEntriesInPartsList->setTitle(QStringLiteral("Delete all items"));
    PopupMenuPartslistSelect->addMenu(DeleteAllEntriesInPartsList);
    DelAllItemsPartsList =
        DeleteAllEntriesInPartsList->addAction(QStringLiteral("Delete all items"));
    DelAllItemsPartsList->setObjectName(QStringLiteral("DelAllItemsPartsList"));
    // The list is read from the action's data at the moment of the click. UpdatePartsListCaptions
    // stores the current list there together with the caption, so the entry empties the list that
    // it names.
    connect(DelAllItemsPartsList, &QAction::triggered, this,
            [this] { DelAllPLClick(DelAllItemsPartsList->data().toInt()); });
    DeleteAllEntriesInPartsList->addSeparator();
    for (int n = 1; n <= 10; ++n) {
        DelAllPL[static_cast<size_t>(n)] = numbered(DeleteAllEntriesInPartsList, "DelAllPL", n);
        connect(DelAllPL[static_cast<size_t>(n)], &QAction::triggered, this,
                [this, n] { DelAllPLClick(n); });
    }
    ShowPartslist->setMenu(PopupMenuPartslistSelect);
    // In this mode the arrow opens the menu, while a click on the button itself still emits
    // clicked and leads to ShowPartslistClick.
    ShowPartslist->setPopupMode(QToolButton::MenuButtonPopup);
    // Above the result list, where the filter buttons leave room.
    if (auto *filters = qobject_cast<QHBoxLayout *>(m_form.PanelFilterButtons->layout()))
        filters->insertWidget(0, ShowPartslist);

    Add2PL = NewNamed<QMenu>(&m_form, "Add2PL");
    Add2PL->setTitle(QStringLiteral("Add to parts list.."));
    m_form.PopupMenuDetails->addMenu(Add2PL);
    // These entries add to the list of their number, whichever list is current.
    for (int n = 1; n <= 10; ++n) {
        DMAdd2Partslist[static_cast<size_t>(n)] = numbered(Add2PL, "DMAdd2Partslist", n);
        connect(DMAdd2Partslist[static_cast<size_t>(n)], &QAction::triggered, this,
                [this, n] { DMAdd2PartslistMenuClick(n); });
    }

    Label_PartsList = textLabel(m_form.PanelTop, "Label_PartsList");
    Label_PartsList->setText(QStringLiteral("Parts list"));
    Label_AddToPartsList = textLabel(m_form.PanelTop, "Label_AddToPartsList");
    Label01 = textLabel(m_form.PanelTop, "Label01");
    Label01->setText(QStringLiteral("Rename"));
    Label02 = textLabel(m_form.PanelTop, "Label02");
    Label02->setText(QStringLiteral("New Name"));

    // The buttons for one article and for several share a handler, as the hand-over takes whatever
    // is selected in the result list.
    connect(BtnAddToPartsList, &QToolButton::clicked, this, [this] { Add2PartslistClick(); });
    connect(m_form.BtnAddToPartsListMulti, &QToolButton::clicked, this,
            [this] { Add2PartslistClick(); });
    connect(BtnInsertAfterInPartslist, &QToolButton::clicked, this,
            [this] { BtnInsertAfterInPartslistClick(); });
    connect(BtnInsertAfterInPartslistMulti, &QToolButton::clicked, this,
            [this] { BtnInsertAfterInPartslistMultiClick(); });
    connect(BtnInsertBeforeInPartslist, &QToolButton::clicked, this,
            [this] { BtnInsertBeforeInPartslistClick(); });
    connect(BtnInsertBeforeInPartslistMulti, &QToolButton::clicked, this,
            [this] { BtnInsertBeforeInPartslistMultiClick(); });
    connect(BtnExchangeInPartslist, &QToolButton::clicked, this,
            [this] { BtnExchangeInPartslistClick(); });
    connect(ShowPartslist, &QToolButton::clicked, this, [this] { ShowPartslistClick(); });

    // Without this Qt delivers no drag events to the window, and the hook below would have nothing
    // to handle.
    m_form.setAcceptDrops(true);
    new TEventHook(&m_form, [form = &m_form](QEvent *event) { return dropOnWindow(*form, event); });
}

// --- hand-over -----------------------------------------------------------------------------

THandOverState TPartsListCommands::HandOverState() const
{
    // Collects what the hand-over needs from the controls into one value, so that planning works
    // without touching a widget. The search keys are the exception: only a pointer to the customer
    // data is stored, so the state must be used before those data change.
    THandOverState s;
    s.EditID1 = m_form.EditID1->text();
    s.EditID2 = m_form.EditID2->text();
    s.EditID2Visible = !m_form.EditID2->isHidden();
    s.EditNo = EditNo->text();
    s.EditX = m_form.Edit_X->text();
    s.QuenlotVisible = !m_form.BtnQuenlot->isHidden();
    s.QuenlotCaption = m_form.BtnQuenlot->text();
    s.SearchKeyPanelVisible = !m_form.PanelAddSearchKey->isHidden();
    s.SearchKeys = &m_form.FCustomerData->SearchKeys();
    // Without the box for the customer number, both fields keep the initial values of the
    // structure.
    if (const QComboBox *box = m_form.CustomerFiles().CustNoCB) {
        s.CustNoIndex = box->currentIndex();
        s.CustNoText = box->currentText();
    }
    s.ShowFastType = m_form.FCustomerData->FShowFastType;
    s.CustNoLegendColor =
        ColorText::FromQColor(m_form.LabelCustNoLegend->palette().color(QPalette::Window));
    if (const QAbstractButton *date = m_form.Detail().BtnDeliveryDate)
        s.DeliveryDate = date->text();
    s.InfoLoaded = m_form.FCustomerData->InfoColumnsShown();
    s.Colors.Outdated = ColorText::FromQColor(m_form.FOutdatedRowColor);
    // The groups count from 1, so element 0 is left alone. A group whose colour was never set has
    // an invalid QColor and gets the fixed value instead.
    for (size_t g = 1; g <= 9; ++g)
        s.Colors.GroupFont[g] =
            m_form.CustomerFiles().FAdditionalProductsFontColor[g].isValid()
                ? ColorText::FromQColor(m_form.CustomerFiles().FAdditionalProductsFontColor[g])
                : 0x00FFFFFF;
    // These are the texts shown at this moment, not a look-up for the selected articles, so the
    // display must be up to date before the call.
    s.ShownPartNo = m_form.LabelPartNo->text();
    s.ShownTypeCode = m_form.LabelTypeCode->text();
    s.ShownDescription = m_form.LabelDESCRIPTION->text();
    return s;
}

// The one way by which these commands add articles to a list; the callers differ in the list, the
// position and the two flags. A position of -1 stands for the first selected row of that list.
// Nothing happens without the window, for an unknown list or while the rows are busy.
void TPartsListCommands::Add2PartsListNew(int list, int position, bool after, bool before)
{
    if (!PartListForm || !m_form.PartsLists().Model(list) || m_form.PartsLists().RowsBusy())
        return;
    const TWaitCursor wait;
    TPartsListModel *model = m_form.PartsLists().Model(list);
    TEditableListView *view = PartListForm->ListView(list);
    // With no row selected the position remains negative, and PlanHandOver has to deal with that.
    if (position == -1)
        position = view->FirstSelectedRow();
    // The whole plan is worked out against the present number of rows before the model changes.
    TRowInsertions plan = PlanHandOver(m_form.ResultList().SelectedProducts(), HandOverState(),
                                       model->Count(), position, after, before);
    // Read before the plan is moved into the model, because it must not be relied on afterwards.
    // The last position is the one scrolled into view.
    const int shown = plan.empty() ? -1 : plan.At.back();
    model->InsertRows(std::move(plan));
    if (shown >= 0)
        view->scrollTo(model->index(shown, 0));
    else // rows inserted have refreshed the captions through the list's insert handler
        UpdatePartsListCaptions();
}

void TPartsListCommands::BtnInsertAfterInPartslistClick()
{
    // This button acts only on exactly one selected article; the handler for several has no such
    // limit.
    if (m_form.ProductList->selectionModel()->selectedRows().size() == 1)
        Add2PartsListNew(m_form.PartsLists().Current(), -1, true, false);
}

void TPartsListCommands::BtnInsertAfterInPartslistMultiClick()
{
    Add2PartsListNew(m_form.PartsLists().Current(), -1, true, false);
    // The whole text is selected so that the next entry typed replaces it.
    m_form.EditID1->selectAll();
}

void TPartsListCommands::BtnInsertBeforeInPartslistClick()
{
    Add2PartsListNew(m_form.PartsLists().Current(), -1, false, true);
    m_form.EditID1->selectAll();
}

void TPartsListCommands::BtnInsertBeforeInPartslistMultiClick()
{
    // Inserting before needs no case of its own for several articles, since the single handler
    // does not check their number.
    BtnInsertBeforeInPartslistClick();
}

void TPartsListCommands::BtnExchangeInPartslistClick()
{
    const TEditableListView *view = PartListForm->ListView(m_form.PartsLists().Current());
    // With several rows selected it would be open which one to replace, so nothing is done unless
    // there is exactly one.
    if (view->SelectedCount() == 1)
        ExchangeInPartsList(view->FirstSelectedRow());
}

// Replaces row i, counted from 0, of the current list by the article selected in the result list.
// The range check also turns away the -1 that stands for no selection. A caller working on a list
// of its own must make sure that it is the current one.
void TPartsListCommands::ExchangeInPartsList(int i)
{
    TPartsListModel *model = m_form.PartsLists().Model(m_form.PartsLists().Current());
    if (i < 0 || i >= model->Count() || m_form.PartsLists().RowsBusy())
        return;
    // An empty result means there is no row to put in, and the old one stays unchanged.
    if (std::optional<TPartsListRow> row =
            ExchangedRow(model->Row(i), m_form.ResultList().SelectedProducts(), HandOverState()))
        model->SetRow(i, std::move(*row));
}

// --- look-ups by part number ---------------------------------------------------------------

QString TPartsListCommands::GetBNNForPartNo(const QString &partNo) const
{
    // An unknown part number gives no record and so an empty text. The caller cannot tell this
    // from an article without a description; IsValidPartNo can.
    const TProductData *r = m_form.Search().FindProductByPartNo(partNo);
    return r ? r->Description : QString();
}

QString TPartsListCommands::GetPUForPartNo(const QString &partNo) const
{
    const TProductData *r = m_form.Search().FindProductByPartNo(partNo);
    // Unlike the other look-ups this one answers "1" for an unknown part number, so the result is
    // not empty in that case.
    return r ? r->PackingUnit : QStringLiteral("1");
}

QString TPartsListCommands::GetPICForPartNo(const QString &partNo) const
{
    const TProductData *r = m_form.Search().FindProductByPartNo(partNo);
    return r ? r->PictureName : QString();
}

QString TPartsListCommands::GetSIGForPartNo(const QString &partNo) const
{
    // Thumbnails are kept under the picture's name.
    return GetPICForPartNo(partNo);
}

QString TPartsListCommands::GetSYMForPartNo(const QString &partNo) const
{
    const TProductData *r = m_form.Search().FindProductByPartNo(partNo);
    return r ? r->SymbolName : QString();
}

QString TPartsListCommands::GetBTNForPartNo(const QString &partNo) const
{
    const TProductData *r = m_form.Search().FindProductByPartNo(partNo);
    return r ? r->ButtonCode : QString();
}

bool TPartsListCommands::IsValidPartNo(const QString &partNo) const
{
    // The record's presence alone decides; its contents are not looked at.
    return m_form.Search().FindProductByPartNo(partNo) != nullptr;
}

// --- captions and the small commands ---------------------------------------------------------

void TPartsListCommands::UpdatePartsListCaptions()
{
    // While the lists are being restored the calls have no effect, so the captions need one more
    // call after FRestoringPartsLists is cleared.
    if (FRestoringPartsLists || !PartListForm)
        return;
    TPartListForm &f = *PartListForm;
    // Tabs count from 0 and lists from 1, so list 1 is tab 0. The number of rows is set before the
    // caption is read, so that a caption showing it is already current.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        f.SmartTabs->SetCountText(n - 1, QString::number(m_form.PartsLists().Model(n)->Count()));
        const QString caption = f.SmartTabs->TabCaption(n - 1);
        f.CopyToListEntries[static_cast<size_t>(n)]->setText(caption);
        for (QAction *a : {PL[static_cast<size_t>(n)], DMAdd2Partslist[static_cast<size_t>(n)],
                           DelAllPL[static_cast<size_t>(n)]})
            a->setText(caption);
    }
    f.SmartTabs->RefreshCaptions();

    const int c = m_form.PartsLists().Current();
    const TEditableListView *view = f.ListView(c);
    const int first = view->FirstSelectedRow();
    // The row is shown counted from 1, so row 0 reads "1"; without a selection the field is empty.
    f.LblLineNo->setText(first >= 0 ? QString::number(first + 1) : QString());
    // Selected rows come before the total: 2 of 15 give "2/15 ".
    f.LblNoOfItemsInPartslist->setText(QStringLiteral("%1/%2 ")
                                           .arg(view->SelectedCount())
                                           .arg(m_form.PartsLists().Model(c)->Count()));
    const QString tab = f.SmartTabs->TabCaption(c - 1);
    f.setWindowTitle(Label_PartsList->text() + QStringLiteral(" - ") + tab);
    ShowPartslist->setText(tab);
    f.SmartTabs->update();
    // The add buttons take the plain name of the list, not the caption of the tab used elsewhere
    // here.
    BtnAddToPartsList->setText(m_form.PartsLists().Name(c));
    m_form.BtnAddToPartsListMulti->setText(m_form.PartsLists().Name(c));
    // The panel of the quantity ends with the button's bar, which the new name may widen.
    if (PanelEditNo->minimumWidth() == PanelEditNo->maximumWidth())
        FitQuantityPanel();

    // The entries that act on the current list begin with its caption, so a tab "List 1" and the
    // text "Copy" give "List 1 > Copy". They have to be renewed whenever another list becomes
    // current.
    f.PartsListExportToSap->setText(tab + QStringLiteral(" > Varko SAP Export - PS Module"));
    f.PartsListExporttoExcel->setText(tab + QStringLiteral(" > ") + f.ExcelRun->toolTip());
    f.PartsListAdd2Basket->setText(tab + QStringLiteral(" > ") +
                                   m_form.Language().FTexts.FTextAddToBasket);
    f.PartsListAddToSorvane->setText(tab + QStringLiteral(" > Sorvane"));
    const TArticleCadActions &cad = m_form.CadActions();
    // The button and the menu item may both be missing; the entry then has no text after the
    // caption and is hidden.
    const QToolButton *cadMulti = cad.BtnCADMulti;
    f.MNUCAD->setText(tab + QStringLiteral(" > ") + (cadMulti ? cadMulti->text() : QString()));
    const QAction *cadMultiItem = cad.MenuItemCADMulti;
    f.MNUCAD->setVisible(cadMultiItem && cadMultiItem->isVisible());
    f.PartsListCopyAll->setText(tab + QStringLiteral(" > ") + m_form.Language().FTexts.FTextCopy);
    DelAllItemsPartsList->setText(DeleteAllEntriesInPartsList->title() + QStringLiteral(" > ") +
                                  tab);
    // Goes together with the caption set just before: the click handler empties the list stored
    // here, so the two must change at the same time.
    DelAllItemsPartsList->setData(c);
}

// Gives the panel a fixed width from its two leading parts. UpdatePartsListCaptions calls it only
// when minimum and maximum width are equal, that is when the width is already fixed, and so leaves
// a freely sized panel alone.
void TPartsListCommands::FitQuantityPanel()
{
    // The bar's position is not known before the first layout; the quantity box before it
    // has a fixed width.
    // Nor does the bar's layout know yet of a caption just given to its button.
    ToolBar01->layout()->invalidate();
    const int spacing = PanelEditNo->layout()->spacing();
    // With a box of 48, a spacing of 2 and a bar of 70 the panel becomes 120 wide; with the box
    // hidden, its spacing drops out too and 70 remain.
    const int before = EditNo->isHidden() ? 0 : EditNo->width() + spacing;
    PanelEditNo->setFixedWidth(before + ToolBar01->sizeHint().width());
}

void TPartsListCommands::DelAllPLClick(int list)
{
    if (!PartListForm || !m_form.PartsLists().Model(list) || m_form.PartsLists().RowsBusy())
        return;
    m_form.PartsLists().Model(list)->Clear();
    // The row -1 names no row, since none is left after clearing.
    PartListForm->ListViewSelectItem(list, -1, false);
    // Called directly so that the counts and the line number follow the emptied list.
    UpdatePartsListCaptions();
}

void TPartsListCommands::DMAdd2PartslistMenuClick(int list)
{
    // The list comes from the menu entry, and neither flag is set, so no place before or after a
    // row is asked for.
    Add2PartsListNew(list, -1, false, false);
}

void TPartsListCommands::Add2PartslistClick()
{
    Add2PartsListNew(m_form.PartsLists().Current(), -1, false, false);
    m_form.EditID1->selectAll();
}

void TPartsListCommands::ShowPartslistClick()
{
    FPartsListShown = !FPartsListShown;
    // The window's own state decides, so if it was hidden by other means the next click shows it.
    const bool shown = PartListForm->isHidden();
    // A window of its own that was never framed is mapped by its client area: its frame goes
    // back to the corner once it is framed.
    const QPoint corner = PartListForm->pos();
    // Only a separate window that is about to appear needs its corner kept; with another placement
    // the main layout takes care of the position.
    const bool floating = shown && PartListForm->isWindow() &&
                          m_form.MainLayout().PartsListPlacement() == TPartsListPlacement::None;
    PartListForm->setVisible(shown);
    if (floating)
        FrameCorner::KeepUntilFramed(*PartListForm, corner);
    if (shown) {
        // Only the minimized flag is removed, so a maximized window comes back maximized.
        PartListForm->setWindowState(PartListForm->windowState() & ~Qt::WindowMinimized);
        PartListForm->raise();
        PartListForm->activateWindow();
    }
    // The hint names what the next click will do, not the present state.
    ShowPartslist->setToolTip(shown ? m_form.Language().FTexts.FTextHidePartsList
                                    : m_form.Language().FTexts.FTextShowPartsList);
    // Runs after hiding as well as after showing, since both change what the layout has to
    // arrange.
    m_form.MainLayout().AlignPartsListWindow();
}

void TPartsListCommands::PL1Click(int list)
{
    // While the rows are busy the choice is ignored and the current list stays.
    if (!m_form.PartsLists().RowsBusy())
        m_form.PartsLists().SetCurrent(list);
}

void TPartsListCommands::DropPartsListFiles(const QStringList &paths)
{
    // Without the window the dropped files are ignored, although the drop itself has been
    // accepted.
    if (PartListForm)
        PartListForm->DropFiles(paths);
}
