/*
 * Holds the shared pointers to the program's windows and the switch that OnFirstUse consults. Code
 * reaches a window through its pointer and must expect null while the window does not exist.
 */
#include "core/forms/FormRefs.h"

TMainForm *MainForm = nullptr;
TPartListForm *PartListForm = nullptr;
TExportForm *ExportForm = nullptr;
TQuickAddForm *QuickAddForm = nullptr;
TWemtalImportExport *WemtalImportExport = nullptr;
TPartsListFormDeleteAllItems *PartsListFormDeleteAllItems = nullptr;
TPartsListEditForm *PartsListEditForm = nullptr;
TPopupForm *PopupForm = nullptr;
TPDMNotFoundForm *PDMNotFoundForm = nullptr;
TFormOpInstr *FormOpInstr = nullptr;
TFormAlternative *FormAlternative = nullptr;
TFormAccWindow *FormAccWindow = nullptr;
TSettings *Settings = nullptr;
TNewVersiondialog *NewVersiondialog = nullptr;
TExportFormMulit *ExportFormMulit = nullptr;
TDrillTempForm *DrillTempForm = nullptr;
TAdd2AdditionalSearchKeyForm *Add2AdditionalSearchKeyForm = nullptr;
TSplashScreen *SplashScreen = nullptr;

namespace {
// Starts off, so OnFirstUse returns a null reference unchanged until the program's start calls
// SetWindowsMadeOnFirstUse(true).
bool madeOnFirstUse = false;
}

void SetWindowsMadeOnFirstUse(bool made)
{
    madeOnFirstUse = made;
}

bool WindowsMadeOnFirstUse()
{
    return madeOnFirstUse;
}
