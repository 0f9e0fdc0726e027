#include "app/ProgramStart.h"

#include "app/FontConfigWarmUp.h"
#include "app/FontFallbacksWarmUp.h"
#include "app/HintTiming.h"
#include "app/PardexApplication.h"
#include "app/SessionBusWarmUp.h"
#include "app/ShutdownSignals.h"
#include "app/Splash.h"
#include "core/CaptionTable.h"
#include "core/CatalogueTables.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/OpInstr.h"
#include "core/forms/PopupForm.h"
#include "partslist/PartsLists.h"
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
#include "platform/WorkPool.h"
#include "platform/forms/DeferredIcon.h"
#include "platform/forms/HeldPolish.h"
#include "platform/forms/WindowBuffer.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/UnitFormAccWindow.h"
#include "services/UnitInit.h"
#include "services/forms/PDMNotFound.h"
#include "services/forms/RIZudBrowserMain.h"

#include <QClipboard>
#include <QLabel>
#include <QThreadPool>
#include <array>
#include <cstdlib>

namespace {
// The ten parts lists, which both windows are handed; they live until the program ends.
TPartsLists *PartsLists = nullptr;

void CreateMainForm()
{
    MainForm = new TMainForm(*PartsLists, TMainForm::TContentLater{});
    CreateAndShowMainWindow(*MainForm);
}

void CreateWindows()
{
    PartsLists = new TPartsLists;
    CreateMainForm();
    PartListForm = new TPartListForm(*PartsLists, MainForm);
    TFormAccWindow::KeepPlacementUntilMade();
    // The reverse-accessories window, the export, quick-add and Wemtal dialogs, the row editor, the
    // delete question, the pop-up window, the CAD tool's notice, the instructions and the
    // alternatives are made when first opened.
    SetWindowsMadeOnFirstUse(true);
}

// Windows live until the program ends. Their widgets are not freed one by one: they go with
// the process, kept reachable until then. What the main window's destruction does outside the
// process runs here.
void EndWindows()
{
    if (MainForm)
        MainForm->EndWithProgram();
    ExitRelease::Keep(std::array<QObject *, 14>{
        MainForm, PartListForm, ExportForm, QuickAddForm, WemtalImportExport,
        PartsListFormDeleteAllItems, PartsListEditForm, PopupForm, PDMNotFoundForm, FormOpInstr,
        FormAlternative, FormAccWindow, SplashScreen, PartsLists});
}

// Text the program put on the clipboard outlives it only when the platform hands it to a
// clipboard manager, which it does as the application object goes.
bool OwnsClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->ownsClipboard();
}
} // namespace

void CreateAndShowMainWindow(TMainForm &mainWindow)
{
    // Nothing of the window is drawn before the first activation, which comes from the event
    // loop: it is mapped as soon as its size and place are known, before its content is
    // made, and the rest of its creation runs while it goes up. The content is laid out
    // once made whole, as in a window shown after its creation. The windows made hidden on
    // the way are polished after its first frame.
    HeldPolish::UntilFirstDrawing(&mainWindow);
    mainWindow.FormCreatePlacement();
    if (mainWindow.PanelClient) // made with its content
        mainWindow.PanelClient->hide();
    // The customer files of the first activation are read while the window is made.
    mainWindow.CustomerFiles().StartReadingCustomerDataFilesAtTheMap();
    mainWindow.show();
    WindowBuffer::PrepareAhead(&mainWindow);
    try {
        mainWindow.CreateContent();
        // Kept hidden through a message loop that the creation may run (a notice, a wait).
        mainWindow.PanelClient->hide();
        mainWindow.FormCreate();
    } catch (...) {
        // The start ends with the message, without the window.
        mainWindow.hide();
        throw;
    }
    mainWindow.PanelClient->show();
}

void EndWithMainWindow(TMainForm &mainWindow)
{
    // From the event loop, once the close has run to its end.
    QObject::connect(&mainWindow, &TMainForm::Closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
}

void InitializeUnits()
{
    ServicesUnitInit::Initialize();
    BrowserConfigurator::SetInstalled(std::make_shared<TWebBrowserConfigurator>());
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
    TFontConfigWarmUp fonts;
    InitializeUnits();

    // Destroyed only when the clipboard must be handed on; else the process's end releases it.
    auto *const application = new TPardexApplication(argc, argv);
    TPardexApplication &app = *application;
    QApplication::setApplicationName(QStringLiteral("Pardex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pardex"));
    QApplication::setOrganizationName(QStringLiteral("Varko"));

    // Before the first window, so that no widget is polished twice: the windows' standard
    // icons are made when first drawn, and hints show at once.
    InstallHintTiming(app, 0, 5000);
    // The buttons' glyph tiles are painted on a thread of their own while the windows are
    // made, so that the first drawing of the window finds them ready.
    SetIconsMadeAhead(true);

    fonts.Wait();
    SessionBusWarmUp::Start();
    SplashScreen = new TSplashScreen;
    SplashScreen->LabelVersion->setText(QStringLiteral("Version ") + SystemInfo::ExeVersionText());
    SplashScreen->show();
    SplashScreen->repaint();
    QApplication::processEvents();
    FontFallbacksWarmUp::Start(FontFallbacksWarmUp::StartRequests(),
                               FontFallbacksWarmUp::StartSigns());
    // The catalogue tables are opened, and the caption tables read, on other cores while the
    // windows are made. A caption table that cannot be read is reported by the window that
    // needs it.
    CatalogueTables::PreloadAll();
    WorkPool::Instance()->start([] {
        try {
            TCaptionTable::Embedded();
        } catch (const Exception &) {
        }
    });

    // A window that cannot be created (a catalogue table missing, say) ends the start after
    // its message; nothing is saved.
    int rc = EXIT_FAILURE;
    if (RunStartStep(CreateWindows)) {
        EndWithMainWindow(*MainForm);
        // A signal or the end of the session closes the main window as the user does.
        const TShutdownWatcher shutdown(
            app,
            [] {
                if (MainForm)
                    MainForm->Persistence().CloseUnattended();
            },
            [] {
                if (MainForm)
                    MainForm->Persistence().SaveAtOnce();
            });
        rc = app.exec();
    }
    // The settings were saved with the window's close: what is left is mostly memory, which
    // the process's end releases in bulk.
    EndWindows();
    ServicesUnitInit::Finalize();
    CatalogueTables::WaitForPreload();
    SetIconsMadeAhead(false);
    if (OwnsClipboard())
        delete application;
    ExitRelease::EndProcess(rc);
}
