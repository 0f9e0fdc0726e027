#include "app/ProgramStart.h"

#include "app/HintTiming.h"
#include "app/PardexApplication.h"
#include "app/Splash.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/OpInstr.h"
#include "core/forms/PopupForm.h"
#include "partslist/forms/DeleteAll.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitAlternativeForm.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "platform/SystemInfo.h"
#include "productinfo/forms/UnitFormAccWindow.h"
#include "services/UnitInit.h"
#include "services/forms/PDMNotFound.h"

#include <QLabel>

namespace {
// The window reference is set before the window's creation handler runs, so that the
// handler's callees can reach it.
template <typename T> void CreateForm(T *&reference)
{
    reference = new T;
}

void CreateMainForm()
{
    MainForm = new TMainForm;
    MainForm->FormCreate();
}
} // namespace

void InitializeUnits()
{
    ServicesUnitInit::Initialize();
}

int RunProgram(int argc, char **argv)
{
    InitializeUnits();

    TPardexApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pardex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pardex"));
    QApplication::setOrganizationName(QStringLiteral("Varko"));

    SplashScreen = new TSplashScreen;
    SplashScreen->LabelVersion->setText(QStringLiteral("Version ") + SystemInfo::ExeVersionText());
    SplashScreen->show();
    SplashScreen->repaint();
    QApplication::processEvents();

    CreateMainForm();
    CreateForm(PartListForm);
    CreateForm(ExportForm);
    CreateForm(QuickAddForm);
    CreateForm(WemtalImportExport);
    CreateForm(PartsListFormDeleteAllItems);
    CreateForm(PartsListEditForm);
    CreateForm(PopupForm);
    CreateForm(PDMNotFoundForm);
    CreateForm(FormOpInstr);
    CreateForm(FormAlternative);
    CreateForm(FormAccWindow);

    InstallHintTiming(app, 0, 5000);

    MainForm->show();
    const int rc = app.exec();

    // Windows live until the program ends; the main window goes last.
    delete FormAccWindow;
    delete FormAlternative;
    delete FormOpInstr;
    delete PDMNotFoundForm;
    delete PopupForm;
    delete PartsListEditForm;
    delete PartsListFormDeleteAllItems;
    delete WemtalImportExport;
    delete QuickAddForm;
    delete ExportForm;
    delete PartListForm;
    delete MainForm;
    delete SplashScreen;
    ProgramFolder.clear();
    CustomerFolder.clear();
    UserAgentText.clear();
    ServicesUnitInit::Finalize();
    return rc;
}
