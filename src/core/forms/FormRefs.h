#pragma once

// The program's windows, as the main program block and the main window create them.
// Each is null until created and again after it is freed.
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
