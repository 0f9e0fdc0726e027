#include "app/ProgramStart.h"

#include "app/HintTiming.h"
#include "app/PardexApplication.h"
#include "app/ShutdownSignals.h"
#include "app/Splash.h"
#include "core/CatalogueTables.h"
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
#include "platform/Exceptions.h"
#include "platform/ExitRelease.h"
#include "platform/SystemInfo.h"
#include "platform/forms/StandardIcons.h"
#include "productinfo/forms/UnitFormAccWindow.h"
#include "services/UnitInit.h"
#include "services/forms/PDMNotFound.h"

#include <QLabel>
#include <cstdlib>

namespace {
// The window reference is set before the window's creation handler runs, so that the
// handler's callees can reach it.
template <typename T> void CreateForm(T *&reference)
{
    reference = new T;
}

template <typename T> void FreeForm(T *&reference)
{
    delete reference;
    reference = nullptr;
}

void CreateMainForm()
{
    MainForm = new TMainForm;
    MainForm->FormCreate();
}

void CreateWindows()
{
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
}

// Windows live until the program ends; the main window goes last.
void FreeWindows()
{
    FreeForm(FormAccWindow);
    FreeForm(FormAlternative);
    FreeForm(FormOpInstr);
    FreeForm(PDMNotFoundForm);
    FreeForm(PopupForm);
    FreeForm(PartsListEditForm);
    FreeForm(PartsListFormDeleteAllItems);
    FreeForm(WemtalImportExport);
    FreeForm(QuickAddForm);
    FreeForm(ExportForm);
    FreeForm(PartListForm);
    FreeForm(MainForm);
    FreeForm(SplashScreen);
}
} // namespace

void InitializeUnits()
{
    ServicesUnitInit::Initialize();
}

bool RunStartStep(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const Exception &e) {
        TPardexApplication::ShowException(e.Message());
    } catch (const std::exception &e) {
        TPardexApplication::ShowException(QString::fromUtf8(e.what()));
    }
    return false;
}

int RunProgram(int argc, char **argv)
{
    InitializeUnits();

    TPardexApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pardex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pardex"));
    QApplication::setOrganizationName(QStringLiteral("Varko"));

    // Before the first window: the windows' standard icons are made when first drawn.
    QApplication::setStyle(new TStandardIconStyle);

    SplashScreen = new TSplashScreen;
    SplashScreen->LabelVersion->setText(QStringLiteral("Version ") + SystemInfo::ExeVersionText());
    SplashScreen->show();
    SplashScreen->repaint();
    QApplication::processEvents();
    // The catalogue tables decode on other cores while the windows are made.
    CatalogueTables::PreloadAll();

    // A window that cannot be created (a catalogue table missing, say) ends the start after
    // its message; nothing is saved.
    int rc = EXIT_FAILURE;
    if (RunStartStep(CreateWindows)) {
        // A signal or the end of the session closes the main window as the user does.
        const TShutdownWatcher shutdown(app, [] {
            if (MainForm)
                MainForm->CloseUnattended();
        });
        MainForm->show();
        // After the mapping: setting the style polishes every widget again.
        InstallHintTiming(app, 0, 5000);
        rc = app.exec();
        // The settings were saved with the window's close: what is left is memory.
        ExitRelease::Begin();
    }

    FreeWindows();
    CatalogueTables::WaitForPreload();
    ProgramFolder.clear();
    CustomerFolder.clear();
    UserAgentText.clear();
    ServicesUnitInit::Finalize();
    return rc;
}
