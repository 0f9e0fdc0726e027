// Commands of the parts-list window whose work comes with the exports and the online
// actions; each is bound to its controls already.
#include "partslist/forms/UnitPartsList.h"

void TPartListForm::BtnPartslistCompareClick() {}
void TPartListForm::CADBasketClick() {}
void TPartListForm::BtnCADComparePLClick() {}
void TPartListForm::BtnSPCCompareClick() {}
void TPartListForm::PopupMenuSorvaneClick() {}
void TPartListForm::Add2SorvaneClick() {}
void TPartListForm::ExportToWemtalClick() {}
void TPartListForm::ImportFromWemtalClick() {}
void TPartListForm::SAPXLS_ExportClick() {}
void TPartListForm::ButtonSaveVarkoFormatClick() {}
void TPartListForm::BtnAdd2MyProjectsClick() {}
// The product-compare link of the selected rows goes into LabelProductCompare first.
void TPartListForm::CopyProductCompareLinkClick() {}
