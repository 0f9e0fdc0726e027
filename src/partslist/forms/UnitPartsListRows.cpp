// The parts-list window's commands of its rows, handed to the concerns that own them: the
// list operations, the row editing and QuickAdd.
#include "partslist/forms/ListOperations.h"
#include "partslist/forms/QuickAddRunner.h"
#include "partslist/forms/RowEditing.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"

#include <QLineEdit>

// --- list operations -------------------------------------------------------------------------

void TPartListForm::DeleteSelectedClick()
{
    m_listOps->DeleteSelected();
}

void TPartListForm::DelAllClick()
{
    m_listOps->DeleteLists();
}

void TPartListForm::CopySelectedItems(int targetList)
{
    m_listOps->CopySelectedItems(targetList);
}

void TPartListForm::MnuMulitplyQuantityClick(QAction *entry)
{
    // Multiply takes the entry by reference, so a null entry has to stop here.
    if (entry)
        m_listOps->Multiply(*entry);
}

void TPartListForm::BtnConsolidateClick()
{
    m_listOps->Consolidate();
}

void TPartListForm::AdjusttoPackagingUnitsClick()
{
    m_listOps->RoundUp();
}

void TPartListForm::ButtonAutoFitClick()
{
    m_listOps->AutoFit();
}

void TPartListForm::PopupMenuPartsListPopup()
{
    m_listOps->PopupCaptions();
}

void TPartListForm::SortFirstClick()
{
    m_listOps->MoveFirst();
}

void TPartListForm::SortUpClick()
{
    m_listOps->MoveUp();
}

void TPartListForm::SortDownClick()
{
    m_listOps->MoveDown();
}

void TPartListForm::SortLastClick()
{
    m_listOps->MoveLast();
}

// Pressing the mouse starts the repeat, with 1 for up and 0 for down. Timer ticks then arrive in
// Timer1Timer and go to RepeatStep, and releasing the button leads to StopRepeat.
void TPartListForm::BtnSortUpMouseDown()
{
    m_listOps->StartRepeat(1);
}

void TPartListForm::BtnSortDownMouseDown()
{
    m_listOps->StartRepeat(0);
}

// One handler serves both directions, as stopping needs no argument.
void TPartListForm::ToolButtonMouseUp()
{
    m_listOps->StopRepeat();
}

void TPartListForm::Timer1Timer()
{
    m_listOps->RepeatStep();
}

void TPartListForm::ListViewColumnClick(int list, int column)
{
    m_listOps->ColumnClicked(list, column);
}

// --- QuickAdd
// --------------------------------------------------------------------------------------

void TPartListForm::QuickAddButtonClick()
{
    QuickAdd();
}

void TPartListForm::QuickAdd()
{
    m_quickAdd->QuickAdd();
}

// --- row editing
// -----------------------------------------------------------------------------------

void TPartListForm::PartsListEditClick()
{
    // The menu command edits at the point of the menu, whereas a double click goes through Open.
    m_rowEditing->EditAtMenuPoint();
}

void TPartListForm::ListViewDblClick()
{
    m_rowEditing->Open();
}

void TPartListForm::ApplyRowEditor()
{
    m_rowEditing->Apply();
}

void TPartListForm::EditNeighbourRow(bool forward)
{
    m_rowEditing->EditNeighbourRow(forward);
}

// True steps forward to the next row, matching the ">" button; ButtonLeftClick passes false for
// the previous one.
void TPartListForm::ButtonEditNextItemClick()
{
    m_rowEditing->Step(true);
}

void TPartListForm::ButtonLeftClick()
{
    m_rowEditing->Step(false);
}

// The text comes from the editor's field, not from the list row, so what the user has just typed
// counts even before it is applied.
void TPartListForm::BtnGetDataForPartNoClick()
{
    FillRowFromCatalogue(m_rowEditing->Dialog().EditTableLinePTN->text());
}

void TPartListForm::BtnGetDataForTypeClick()
{
    FillRowFromCatalogue(m_rowEditing->Dialog().EditTableLineTYP->text());
}

// Shared by both get-data buttons. Only the text is handed on, so the row editing is not told
// whether it came from the part number or the type field.
void TPartListForm::FillRowFromCatalogue(const QString &text)
{
    m_rowEditing->FillRowFromCatalogue(text);
}

void TPartListForm::BtnConfigureAgainClick()
{
    m_rowEditing->ConfigureAgain();
}

// Returns -1 when there is no view for the list number; otherwise the answer is that of
// TRowEditing::SubItemAt for the point.
int TPartListForm::GetSubItemAt(int list, const QPoint &point) const
{
    const TEditableListView *view = ListView(list);
    return view ? TRowEditing::SubItemAt(*view, point) : -1;
}
