// Hooks of the start-up sequence whose work belongs to concerns still being built; each
// is called at its place so that filling it in changes nothing else.
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitPartsList.h"

#include <QLabel>
#include <QRadioButton>
#include <QTime>

void TMainForm::SetFilterButtonImages() {}
void TMainForm::SizeActionToolBars() {}
void TMainForm::PrepareDetailLabels() {}

// The picture copies, the symbol's DXF address, the CAD comparison and basket, and the EPLAN
// portal.
void TMainForm::CopyItemDrawingClick() {}
void TMainForm::Copy_PhotoClick() {}
void TMainForm::Copy_SymbolClick() {}
void TMainForm::Copy_SymbolDXFClick() {}
void TMainForm::RunEplanDataPortal(const QString &, const QString &, bool) {}
void TMainForm::EPLANDataPortal1Click() {}
void TMainForm::BtnCADMultiClick() {}

void TMainForm::ClearArticlePictures() {}
bool TMainForm::BasketButtonHidden() const
{
    return false;
}
