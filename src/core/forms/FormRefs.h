#pragma once

// The program's windows, as the main program block and the main window create them.
// Each is null until created and again after it is freed. A window that stays hidden until
// a command opens it is made by its first user (OnFirstUse), not at the program's start.
class TMainForm;
class TPartListForm;
class TExportForm;
class TQuickAddForm;
class TWemtalImportExport;
class TPartsListFormDeleteAllItems;
class TPartsListEditForm;
class TPopupForm;
class TPDMNotFoundForm;
class TFormOpInstr;
class TFormAlternative;
class TFormAccWindow;
class TSettings;
class TNewVersiondialog;
class TExportFormMulit;
class TDrillTempForm;
class TAdd2AdditionalSearchKeyForm;
class TSplashScreen;

extern TMainForm *MainForm;
extern TPartListForm *PartListForm;
extern TExportForm *ExportForm;
extern TQuickAddForm *QuickAddForm;
extern TWemtalImportExport *WemtalImportExport;
extern TPartsListFormDeleteAllItems *PartsListFormDeleteAllItems;
extern TPartsListEditForm *PartsListEditForm;
extern TPopupForm *PopupForm;
extern TPDMNotFoundForm *PDMNotFoundForm;
extern TFormOpInstr *FormOpInstr;
extern TFormAlternative *FormAlternative;
extern TFormAccWindow *FormAccWindow;
// Created by the main window without owner, freed when it closes.
extern TSettings *Settings;
extern TNewVersiondialog *NewVersiondialog;
extern TExportFormMulit *ExportFormMulit;
extern TDrillTempForm *DrillTempForm;
extern TAdd2AdditionalSearchKeyForm *Add2AdditionalSearchKeyForm;
// Shown during start-up, freed at the main window's first activation.
extern TSplashScreen *SplashScreen;

// Whether the windows kept for OnFirstUse are made there: set by the program's start. Off,
// as in a test that makes its windows itself, a reference is used as it stands.
void SetWindowsMadeOnFirstUse(bool made);
bool WindowsMadeOnFirstUse();

// The window of the reference, made (without owner) when it is needed and not made yet;
// null when it is not and may not be made here.
template <typename T> T *OnFirstUse(T *&reference)
{
    if (!reference && WindowsMadeOnFirstUse())
        reference = new T;
    return reference;
}
