/*
 * Carries out the commands on the rows of the parts lists. Those that change quantities or order
 * share one path: mayChange checks that the rows are free and commits typed cell text, the rows
 * are copied out of the model, a ListOps function works on the copy, and the outcome goes back
 * through writeChanged or ReplaceRows. After ReplaceRows, move and ColumnClicked also restore
 * scroll position and selection. Commands that open a dialog ask mayChange again once it has
 * closed. Sort state, repeat direction and repeat timer live in the form, not here.
 */
#include "partslist/forms/ListOperations.h"

#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/ListOps.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/DeleteAll.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Exceptions.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Milliseconds between the steps of a held move button. With the immediate first step, holding it
// for one second makes three: at 0, 350 and 700 ms.
constexpr int kRepeatInterval = 350;

// The selection flags of a list, one per row.
std::vector<bool> selectionFlags(const TEditableListView &view)
{
    // The flags line up with the model's rows, so ListOps can reorder them together with the rows:
    // four rows with 1 and 3 selected give false, true, false, true.
    std::vector<bool> flags(static_cast<size_t>(view.ListModel()->Count()), false);
    for (int r : view.SelectedRows())
        flags[static_cast<size_t>(r)] = true;
    return flags;
}

// Selects the flagged rows in one step, the first of them current.
void selectFlagged(TEditableListView &view, const std::vector<bool> &flags)
{
    QItemSelection selection;
    TPartsListModel *model = view.ListModel();
    const int last = PartsListColumn::Count - 1;
    int first = -1;
    for (int r = 0; r < static_cast<int>(flags.size()); ++r) {
        if (!flags[static_cast<size_t>(r)])
            continue;
        if (first < 0)
            first = r;
        selection.select(model->index(r, 0), model->index(r, last));
    }
    // With no flag set the view is left as it is; nothing is deselected here.
    if (first < 0)
        return;
    // NoUpdate moves only the current index. The selection itself then changes in a single call,
    // so that its listeners do not hear of every row separately.
    view.selectionModel()->setCurrentIndex(model->index(first, 0), QItemSelectionModel::NoUpdate);
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The changed rows written back one by one, so that the selection stays.
void writeChanged(TPartsListModel &model, const std::vector<TPartsListRow> &rows)
{
    // Index i must mean the same row in both, so this suits only changes that keep the number and
    // order of rows. Commands that merge or reorder use ReplaceRows instead.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (!(rows[static_cast<size_t>(i)] == model.Row(i)))
            model.SetRow(i, rows[static_cast<size_t>(i)]);
    }
}

} // namespace

TListOperations::TListOperations(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm)
    : m_form(form), m_lists(lists), m_mainForm(mainForm)
{
    // The form's timer must exist before this object is made. The connection has the window as its
    // context and captures only the window, so it ends with the window and does not depend on this
    // object.
    m_form.Timer1->setInterval(kRepeatInterval);
    TPartListForm *window = &m_form;
    QObject::connect(m_form.Timer1, &QTimer::timeout, window, [window] { window->Timer1Timer(); });
}

// Defined here because the header only forward-declares the dialog class, and the unique_ptr needs
// the complete type to delete it.
TListOperations::~TListOperations() = default;

QString TListOperations::text(int n, const char *english) const
{
    // The main window is held in a QPointer, so the English text is also used once that window has
    // been destroyed.
    return m_mainForm ? m_mainForm->Language().GetProgramString(n) : QString::fromLatin1(english);
}

// More than a test: when the rows are free, this also writes open cell editors back to their rows.
// Callers therefore have to read rows after the call, not before. While the rows are busy it
// returns first and leaves the editors untouched.
bool TListOperations::mayChange() const
{
    if (m_lists.RowsBusy())
        return false;
    // What is typed in a cell goes into its row before the rows change.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        if (TEditableListView *view = m_form.ListViewIfMade(n))
            view->CommitCellEdit();
    }
    return true;
}

// --- copy and delete ---------------------------------------------------------------------------

void TListOperations::CopySelectedItems(int targetList)
{
    TPartsListModel *target = m_lists.Model(targetList);
    TPartsListModel *source = m_lists.Model(m_lists.Current());
    if (!mayChange() || !target || source->Count() == 0)
        return;
    // The selection is read before anything is appended: the target may be the source.
    const std::vector<TPartsListRow> copies =
        ListOps::CopiedRows(source->Rows(), m_form.ListView(m_lists.Current())->SelectedRows());
    TRowInsertions appended;
    // Each copy gets the position it will have at the end of the target: with 5 rows there and 3
    // copies, the positions are 5, 6 and 7.
    appended.reserve(copies.size());
    for (const TPartsListRow &row : copies)
        appended.Add(target->Count() + static_cast<int>(appended.size()), row);
    target->InsertRows(std::move(appended));
}

void TListOperations::DeleteSelected()
{
    // Del while a cell is edited empties the editor.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        // This has to come before mayChange, which would commit the edit instead of letting it be
        // emptied. All lists are searched, not just the current one.
        TEditableListView *view = m_form.ListViewIfMade(n);
        if (view && view->IsEditing()) {
            view->CellEditor()->clear();
            return;
        }
    }
    if (!mayChange())
        return;
    TEditableListView *view = m_form.ListView(m_lists.Current());
    const std::vector<int> selected = view->SelectedRows();
    if (selected.empty())
        return;
    TPartsListModel *model = view->ListModel();
    model->RemoveRows(selected);
    m_form.RefreshCaptions();
    // The index is worked out from the first deleted row and the count left after removal. A
    // negative result means there is no row to select, and the form is then told that the
    // selection is empty.
    const int next = ListOps::SelectionAfterDelete(selected.front(), model->Count());
    if (next >= 0)
        view->SelectRow(next);
    else
        m_form.ListViewSelectItem(m_lists.Current(), -1, false);
}

TPartsListFormDeleteAllItems &TListOperations::DeleteListsDialog()
{
    // The shared dialog is preferred. Where there is none, an own one is made once and kept, so a
    // dialog may carry box states from its last use; DeleteLists sets the list boxes anew each
    // time.
    if (OnFirstUse(PartsListFormDeleteAllItems))
        return *PartsListFormDeleteAllItems;
    if (!m_ownDialog)
        m_ownDialog = std::make_unique<TPartsListFormDeleteAllItems>(&m_form);
    return *m_ownDialog;
}

void TListOperations::DeleteLists()
{
    if (!mayChange())
        return;
    TPartsListFormDeleteAllItems &d = DeleteListsDialog();
    d.CheckBoxSelectAll->setChecked(false);

    const QString title = m_form.DelAll->toolTip() + u'?';
    d.setWindowTitle(title);
    d.GroupBoxDeleteAll->setTitle(title);
    d.ButtonCancel->setText(text(119, "Cancel"));
    d.CheckBoxSelectAll->setText(text(181, "Select all"));
    d.CheckBoxResetSelectedNames->setText(text(220, "Reset selected parts lists names"));
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        // Lists count from 1, tabs from 0: list 3 takes the caption of tab 2. Only the current
        // list starts out ticked.
        d.CBPartslist(n)->setText(m_form.SmartTabs->TabCaption(n - 1));
        d.CBPartslist(n)->setChecked(n == m_lists.Current());
    }
    if (m_mainForm)
        d.move(m_mainForm->frameGeometry().center() - d.rect().center());
    // The modal dialog lets events run, so a run may have taken the rows or a cell edit may have
    // begun since the first check.
    if (d.exec() != QDialog::Accepted || !mayChange())
        return;

    const QString label = m_mainForm ? m_mainForm->PartsListCommands().Label_PartsList->text()
                                     : QStringLiteral("Parts list");
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        if (!d.CBPartslist(n)->isChecked())
            continue;
        // Each ticked list is emptied, its selection is reported as empty, and its name is reset
        // only on request. Lists left unticked keep both rows and name.
        m_lists.Model(n)->Clear();
        m_form.ListViewSelectItem(n, -1, false);
        if (d.CheckBoxResetSelectedNames->isChecked())
            m_lists.SetName(n, ListOps::ResetListName(label, n));
    }
    m_form.RefreshCaptions();
    m_form.ListViewClick();
}

// --- multiply and round up -----------------------------------------------------------------------

void TListOperations::Multiply(const QAction &entry)
{
    if (!mayChange())
        return;
    // The menu entry carries its factor in its tooltip. The text "0" is no factor but the mark of
    // the entry that asks for one.
    QString factorText = entry.toolTip();
    if (factorText == u"0") {
        FileDialogs::Request request;
        request.kind = FileDialogs::Request::Kind::Text;
        request.title = ListOps::WithoutAccelerator(m_form.CurrentSelectionQuantity->title());
        request.prompt = QStringLiteral("x");
        const std::optional<QString> answer = FileDialogs::GetText(&m_form, request);
        // A cancelled prompt is passed on as an empty text; whether any text yields a factor is
        // decided by MultiplyFactor alone.
        factorText = answer.value_or(QString());
    }
    const std::optional<std::int32_t> factor = ListOps::MultiplyFactor(factorText);
    if (!factor || !mayChange())
        return;
    TEditableListView *view = m_form.ListView(m_lists.Current());
    TPartsListModel *model = view->ListModel();
    std::vector<TPartsListRow> rows = model->Rows();
    // The selection limits the change to the selected rows, but the copy holds all of them so that
    // writeChanged can compare by index.
    ListOps::MultiplyQuantities(rows, view->SelectedRows(), *factor);
    writeChanged(*model, rows);
}

void TListOperations::RoundUp()
{
    if (!mayChange())
        return;
    TPartsListModel *model = m_lists.Model(m_lists.Current());
    std::vector<TPartsListRow> rows = model->Rows();
    // Works on the whole current list, whatever is selected.
    ListOps::RoundUpToPackagingUnits(rows);
    writeChanged(*model, rows);
}

void TListOperations::Consolidate()
{
    if (!mayChange())
        return;
    const QString title = m_form.BtnConsolidate->toolTip() + u'?';
    const std::optional<bool> packagingUnitMode = MessageDialogs::AskWithCheckBox(
        &m_form, title, title, QStringLiteral("Only items with packaging units > 1"));
    TPartsListModel *model = m_lists.Model(m_lists.Current());
    // The answer has three outcomes: no value ends the command, while true or false is the state
    // of the check box and becomes the mode.
    if (!packagingUnitMode || !mayChange() || model->Count() == 0)
        return;
    std::vector<TPartsListRow> rows = model->Rows();
    // Merging changes the number of rows, so the list is replaced as a whole, and only if
    // something was merged.
    const ListOps::TConsolidateResult result = ListOps::Consolidate(rows, *packagingUnitMode);
    // The rows merged before a quantity that is no whole number stay merged.
    if (result.Merged > 0)
        model->ReplaceRows(std::move(rows));
    m_form.RefreshCaptions();
    m_form.UpdateSelectionCommands();
    // Thrown last, so that the rows, captions and commands already match the partial merge when
    // the error reaches the caller.
    if (result.Error)
        throw EConvertError(*result.Error);
}

// --- moving rows
// -----------------------------------------------------------------------------------

void TListOperations::move(Move how)
{
    if (!mayChange())
        return;
    TEditableListView *view = m_form.ListView(m_lists.Current());
    TPartsListModel *model = view->ListModel();
    std::vector<TPartsListRow> rows = model->Rows();
    // Passed to ListOps along with the rows, so that after the move the flags mark the new places
    // of the rows that were selected.
    std::vector<bool> flags = selectionFlags(*view);
    ListOps::TMoveResult result;
    switch (how) {
    case Move::Up:
        result = ListOps::MoveUp(rows, flags);
        break;
    case Move::Down:
        result = ListOps::MoveDown(rows, flags);
        break;
    case Move::First:
        result = ListOps::MoveFirst(rows, flags);
        break;
    case Move::Last:
        result = ListOps::MoveLast(rows, flags);
        break;
    }
    // Nothing moved, so model, selection and scroll position stay untouched.
    if (!result.Moved)
        return;
    const int scrolled = view->verticalScrollBar()->value();
    model->ReplaceRows(std::move(rows));
    // Laid out at once, so that the list stays where it was scrolled to.
    view->doItemsLayout();
    // A scroll bar clamps its value to its range, so the old position can be set only after the
    // new rows are laid out.
    view->verticalScrollBar()->setValue(scrolled);
    // The moved rows' new selection shows no article in the main window.
    m_form.FMoved = true;
    // FMoved has to be set before this call, because the selection signals are sent while it runs.
    selectFlagged(*view, flags);
    // Comes after the old scroll position is restored; the other way round, that would undo it. A
    // negative row asks for no scrolling.
    if (result.ScrollTo >= 0)
        view->scrollTo(model->index(result.ScrollTo, 0));
    m_form.ListViewClick();
}

void TListOperations::MoveFirst()
{
    move(Move::First);
}

void TListOperations::MoveUp()
{
    move(Move::Up);
}

void TListOperations::MoveDown()
{
    move(Move::Down);
}

void TListOperations::MoveLast()
{
    move(Move::Last);
}

void TListOperations::StartRepeat(int direction)
{
    // Stored before the first step, since RepeatStep reads the direction from the form.
    m_form.FRepeatDirection = direction;
    m_form.Timer1->setInterval(kRepeatInterval);
    m_form.Timer1->start();
    RepeatStep();
}

void TListOperations::RepeatStep()
{
    // Only 0 means down; every other value moves up.
    if (m_form.FRepeatDirection == 0)
        MoveDown();
    else
        MoveUp();
}

void TListOperations::StopRepeat()
{
    m_form.Timer1->stop();
}

// --- sorting
// ---------------------------------------------------------------------------------------

void TListOperations::ColumnClicked(int list, int column)
{
    TEditableListView *view = m_form.ListView(list);
    QHeaderView *header = view->horizontalHeader();
    const auto showArrow = [&] {
        // The header turns its arrow at every click; it shows the sort made, or none.
        const bool sorted = header->property("pardexSorted").toBool();
        header->setSortIndicatorShown(sorted);
        // The header draws Qt's ascending order as a downward arrow: down for descending,
        // up for ascending, as the list shows its sort.
        if (sorted)
            header->setSortIndicator(m_form.FSortColumn, m_form.FSortDescending
                                                             ? Qt::AscendingOrder
                                                             : Qt::DescendingOrder);
    };
    // Qt has already turned the arrow by the time the click arrives, so each early return must put
    // it back.
    if (!mayChange()) {
        showArrow();
        return;
    }
    const QString caption = view->ListModel()->headerData(column, Qt::Horizontal).toString();
    const QString question = ListOps::SortQuestion(text(210, "Really sort by"), caption,
                                                   text(211, "Note: there is no undo possible"));
    if (!MessageDialogs::Ask(&m_form, QString(), question) || !mayChange()) {
        showArrow();
        return;
    }
    // The form holds one sort state for all lists. It is copied out, advanced by the click and
    // stored back, and it changes only after the user has agreed.
    ListOps::TSortState state{m_form.FSortColumn, m_form.FPreviousSortColumn,
                              m_form.FSortDescending};
    state.ColumnClicked(column);
    m_form.FSortColumn = state.SortColumn;
    m_form.FPreviousSortColumn = state.PreviousSortColumn;
    m_form.FSortDescending = state.Descending;

    TPartsListModel *model = view->ListModel();
    std::vector<TPartsListRow> rows = model->Rows();
    std::vector<bool> flags = selectionFlags(*view);
    const std::vector<int> order = ListOps::SortOrder(rows, column, state.Descending);
    ListOps::ApplyOrder(rows, order);
    // The same order is applied to rows and flags, so each flag stays with its row.
    ListOps::ApplyOrder(flags, order);
    const int scrolled = view->verticalScrollBar()->value();
    model->ReplaceRows(std::move(rows));
    // Laid out at once, so that the list stays where it was scrolled to.
    view->doItemsLayout();
    view->verticalScrollBar()->setValue(scrolled);
    // The rows keep their selection; that shows no article.
    if (std::find(flags.begin(), flags.end(), true) != flags.end())
        m_form.FMoved = true;
    // With no flag set this changes no selection, which is why FMoved is set only when at least
    // one row is flagged.
    selectFlagged(*view, flags);
    // The arrow goes from every list's header to this one's.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        const TEditableListView *made = m_form.ListViewIfMade(n);
        if (!made)
            continue;
        QHeaderView *h = made->horizontalHeader();
        // The property remembers across clicks which header owns the sort. It must be updated
        // before showArrow, which reads it to decide whether this header gets an arrow.
        h->setProperty("pardexSorted", n == list);
        if (n != list)
            h->setSortIndicatorShown(false);
    }
    showArrow();
}

// --- columns and captions
// ----------------------------------------------------------------------------

void TListOperations::AutoFit()
{
    const TWaitCursor wait;
    TEditableListView *view = m_form.ListView(m_lists.Current());
    // The larger of the contents' and the header's width; "#" keeps its width.
    for (int c = 0; c < PartsListColumn::Count - 1; ++c)
        view->resizeColumnToContents(c);
}

void TListOperations::PopupCaptions()
{
    const int n = m_form.ListView(m_lists.Current())->SelectedCount();
    // The caption the language gives the result list's selection label.
    const QString selection = text(198, "Current selection..");
    const QString copy =
        m_mainForm ? m_mainForm->Language().FTexts.FTextCopy : QStringLiteral("Copy");
    // The quantity caption is read from list 1 whichever list is current, while the number of
    // selected rows comes from the current one.
    const ListOps::TSelectionCaptions c = ListOps::SelectionCaptions(
        n, m_form.Cut->toolTip(), selection, copy,
        m_lists.Model(1)->headerData(PartsListColumn::Quantity, Qt::Horizontal).toString());
    m_form.PartsListCut->setText(c.PartsListCut);
    m_form.CopyToList->setTitle(c.CopyToList);
    m_form.CurrentSelectionQuantity->setTitle(c.CurrentSelectionQuantity);
}
