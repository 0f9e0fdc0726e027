// Commands of the parts-list window whose work comes with the list operations, the row
// editor, the exports and the online actions; each is bound to its controls already.
#include "partslist/forms/UnitPartsList.h"

void TPartListForm::DelAllClick() {}
void TPartListForm::BtnConsolidateClick() {}
void TPartListForm::AdjusttoPackagingUnitsClick() {}
void TPartListForm::QuickAddButtonClick() {}
void TPartListForm::ButtonAutoFitClick() {}
void TPartListForm::SortFirstClick() {}
void TPartListForm::SortUpClick() {}
void TPartListForm::SortDownClick() {}
void TPartListForm::SortLastClick() {}
void TPartListForm::PartsListEditClick() {}
void TPartListForm::ListViewDblClick() {}
void TPartListForm::CopySelectedItems(int targetList)
{
    Q_UNUSED(targetList);
}
void TPartListForm::MnuMulitplyQuantityClick(QAction *entry)
{
    Q_UNUSED(entry);
}
void TPartListForm::PopupMenuPartsListPopup() {}
