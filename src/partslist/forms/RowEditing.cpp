/*
 * Edits rows of the current parts list, either in a cell or through a dialog that steps from row
 * to row. The selection is the shared state: no row number is stored, and each operation asks the
 * current view for its first selected row. Data goes from the model into the dialog in showRow()
 * and back in Apply(), so fields have to be applied before the selection moves. The dialog's
 * buttons are connected to the parts-list window's handlers.
 */
#include "partslist/forms/RowEditing.h"

#include "core/ProductRows.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/RowEditor.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace {

// The editor's client area at every opening.
constexpr int kEditorWidth = 532;
constexpr int kEditorHeight = 211;
// The integrated parts list grows to this height for the editor.
constexpr int kIntegratedHeight = 300;

} // namespace

TRowEditing::TRowEditing(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm)
    : m_form(form), m_lists(lists), m_mainForm(mainForm)
{
}

// Placed where TPartsListEditForm is complete, as the unique_ptr member needs that to delete the
// dialog.
TRowEditing::~TRowEditing() = default;

TPartsListEditForm &TRowEditing::Dialog()
{
    TPartsListEditForm *wanted = OnFirstUse(PartsListEditForm);
    if (!wanted) {
        if (!m_ownDialog)
            m_ownDialog = std::make_unique<TPartsListEditForm>(&m_form);
        wanted = m_ownDialog.get();
    }
    // The connections are made once for each dialog that comes into use. Connecting at every call
    // would let one click on the next button step several rows. The QPointer turns null when a
    // dialog is destroyed, so its successor is connected as well.
    if (m_dialog != wanted) {
        m_dialog = wanted;
        TPartListForm *f = &m_form;
        QObject::connect(wanted, &TPartsListEditForm::ButtonEditNextItemClick, f,
                         [f] { f->ButtonEditNextItemClick(); });
        QObject::connect(wanted, &TPartsListEditForm::ButtonLeftClick, f,
                         [f] { f->ButtonLeftClick(); });
        QObject::connect(wanted, &TPartsListEditForm::BtnGetDataForPartNoClick, f,
                         [f] { f->BtnGetDataForPartNoClick(); });
        QObject::connect(wanted, &TPartsListEditForm::BtnGetDataForTypeClick, f,
                         [f] { f->BtnGetDataForTypeClick(); });
        QObject::connect(wanted, &TPartsListEditForm::BtnConfigureAgainClick, f,
                         [f] { f->BtnConfigureAgainClick(); });
    }
    return *m_dialog;
}

TEditableListView &TRowEditing::view() const
{
    return *m_form.ListView(m_lists.Current());
}

int TRowEditing::selectedRow() const
{
    return view().FirstSelectedRow();
}

int TRowEditing::SubItemAt(const TEditableListView &list, const QPoint &point)
{
    const QModelIndex index = list.indexAt(point);
    return index.isValid() ? index.column() : -1;
}

// --- inline editor ---------------------------------------------------------------------------

void TRowEditing::EditAtMenuPoint()
{
    TEditableListView &list = view();
    if (list.SelectedCount() > 0)
        list.StartCellEdit(list.ContextMenuPoint());
}

// --- the row editor ----------------------------------------------------------------------------

void TRowEditing::makeRoomWhenIntegrated()
{
    if (!m_mainForm || !Settings || !Settings->PL_INTEGRATED->isChecked())
        return;
    QWidget *panel = m_mainForm->PanelPartsList;
    // A panel that is high enough already is left alone, and the dialog then keeps the centred
    // place Open() gave it.
    if (!panel || panel->height() >= kIntegratedHeight)
        return;
    if (m_mainForm->MainLayout().FPartsListPanelLayout)
        m_mainForm->MainLayout().FPartsListPanelLayout->SetWanted(kIntegratedHeight);
    if (QWidget *middle = panel->parentWidget())
        middle->updateGeometry();
    // The layout is applied at once instead of at the next event, because the position below is
    // computed from where the panel lies after growing.
    if (QLayout *l = panel->parentWidget() ? panel->parentWidget()->layout() : nullptr)
        l->activate();
    m_form.FormResize();
    // Replaces the centred position: the dialog goes 20 pixels right of and below the panel's top
    // left corner.
    Dialog().move(panel->mapToGlobal(QPoint(20, 20)));
}

void TRowEditing::showRow(int row)
{
    TPartsListEditForm &d = Dialog();
    // isHidden() asks whether the button itself was hidden. isVisible() would also be false when
    // just a parent is out of sight.
    const bool configure = m_mainForm && !m_mainForm->Detail().BtnConfigure->isHidden();
    d.BtnConfigureAgain->setVisible(configure);
    d.SetFields(RowEditor::FieldsOf(m_lists.Model(m_lists.Current())->Row(row)));
    d.DisableGetDataButtons();
    // The column is set when the editor opens and is not changed by stepping here, so the same
    // field has the focus from row to row.
    d.FocusField(RowEditor::FocusFor(m_form.FDblClickedColumn));
}

void TRowEditing::Open()
{
    if (m_form.RowsBusy())
        return;
    TEditableListView &list = view();
    const int row = selectedRow();
    if (row < 0)
        return;
    // Becomes -1 when the click point lies on no cell.
    m_form.FDblClickedColumn = SubItemAt(list, list.ClickPoint());
    TPartsListEditForm &d = Dialog();
    // Centred on the main window, unless the integrated list makes room for it.
    d.resize(kEditorWidth, kEditorHeight);
    QWidget *centre =
        m_mainForm ? static_cast<QWidget *>(m_mainForm.data()) : static_cast<QWidget *>(&m_form);
    // With 532 by 211 the offset is 266 and 105, the half pixel being dropped. This must precede
    // makeRoomWhenIntegrated(), which may move the dialog again.
    d.move(centre->frameGeometry().center() - QPoint(kEditorWidth / 2, kEditorHeight / 2));
    makeRoomWhenIntegrated();
    showRow(row);
    d.setWindowTitle(RowEditor::OpeningTitle(row, m_lists.Model(m_lists.Current())->Row(row)));
    // Set a second time, so the editor opens at its fixed size whatever filling it did to the
    // layout.
    d.resize(kEditorWidth, kEditorHeight);
    // The user may have stepped to other rows while the dialog was open. Apply() therefore asks
    // for the selected row again instead of using the row read above, which may be out of date.
    if (d.exec() == QDialog::Accepted)
        Apply();
}

void TRowEditing::Apply()
{
    const int row = selectedRow();
    // Uses the dialog already in use and does not create one: without it there are no fields to
    // take over.
    if (row < 0 || !m_dialog)
        return;
    TPartsListModel *model = m_lists.Model(m_lists.Current());
    // Works on a copy and hands it back through SetRow(), so the model learns of the change and
    // values without a field in the editor are carried along.
    TPartsListRow r = model->Row(row);
    RowEditor::Apply(r, m_dialog->Fields());
    model->SetRow(row, std::move(r));
}

void TRowEditing::Step(bool forward)
{
    const int row = selectedRow();
    const int count = m_lists.Model(m_lists.Current())->Count();
    if (RowEditor::CanStep(row, count, forward))
        EditNeighbourRow(forward);
}

void TRowEditing::EditNeighbourRow(bool forward)
{
    // Has to run before the selection moves, since it writes to the selected row; afterwards it
    // would put these fields into the neighbour.
    Apply();
    TEditableListView &list = view();
    const int row = selectedRow();
    if (row < 0)
        return;
    const int next = forward ? row + 1 : row - 1;
    // With 5 rows and row 4 selected, a step forward gives 5 and ends here. The fields have been
    // applied by then all the same.
    if (next < 0 || next >= list.ListModel()->Count())
        return;
    // The selection shows the neighbour's article in the main window.
    list.SelectRow(next);
    showRow(next);
    Dialog().setWindowTitle(RowEditor::SteppingTitle(list.ListModel()->Row(next)));
}

void TRowEditing::FillRowFromCatalogue(const QString &text)
{
    TPartsListEditForm &d = Dialog();
    RowEditor::TFields fields = d.Fields();
    const TProductNode *node = m_mainForm ? m_mainForm->Search().FindProductNode(text) : nullptr;
    const int row = selectedRow();
    // Without a match or a selected row the model stays untouched and just the editor's fields are
    // adjusted. Past this point m_mainForm is not null, because a node can come from it alone.
    if (!node || row < 0) {
        RowEditor::FieldsAfterFill(fields, nullptr);
        d.SetFields(fields);
        return;
    }
    const THandOverState s = m_mainForm->PartsListCommands().HandOverState();
    RowEditor::TFillState state;
    state.DeliveryDate = s.DeliveryDate;
    state.InfoLoaded = s.InfoLoaded;
    state.Colors = s.Colors;
    TPartsListModel *model = m_lists.Model(m_lists.Current());
    TPartsListRow filled = RowEditor::FilledFromCatalogue(model->Row(row), node->Data, state);
    // The filled row goes into the model at once, so cancelling the dialog afterwards does not
    // take it back. It is copied, not moved, because the fields are still derived from it below.
    model->SetRow(row, filled);
    RowEditor::FieldsAfterFill(fields, &filled);
    d.SetFields(fields);
}

void TRowEditing::ConfigureAgain()
{
    if (!m_mainForm)
        return;
    // click() returns after the directly connected handlers have run, so the texts read below are
    // those left by the configurator. They go into the editor's fields; the row itself changes
    // when these are applied.
    m_mainForm->Detail().BtnConfigure->click();
    TPartsListEditForm &d = Dialog();
    d.EditTableLineID1->setText(m_mainForm->EditID1->text());
    d.EditTableLineID2->setText(m_mainForm->EditID2->text());
    d.EditTableLinePTN->setText(m_mainForm->LabelPartNo->text());
    d.EditTableLineTYP->setText(m_mainForm->LabelTypeCode->text());
}
