#include "app/ProgramStart.h"
#include "app/ShutdownSignals.h"
#include "core/Deployment.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "platform/Registry.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/QuickDatasheetPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\Varko\\Pardex");

// A signal, with or without a dialog open, closes the main window as the user's close
// does: the settings are saved and the event loops end.
TEST(Shutdown, ASignalClosesTheMainWindowAsTheUserDoes)
{
    const struct
    {
        int signal;
        bool dialogOpen;
    } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "signal " << c.signal << " dialog " << c.dialogOpen);
        QTemporaryDir dir;
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        QList<MessageDialogs::Message> shown;
        MessageDialogs::SetPresenter(
            [&](QWidget *, const MessageDialogs::Message &m) { shown.append(m); });
        {
            TMainForm form;
            MainForm = &form;
            form.FormCreate();
            Settings->CheckBoxMatchcode->setChecked(true);
            const TShutdownWatcher watcher(*qApp, [&] { form.Persistence().CloseUnattended(); });
            QDialog dialog;
            if (c.dialogOpen)
                QTimer::singleShot(0, &dialog, [&] { dialog.exec(); });
            // Timers of this case only: a later case or test must not get its signal or exit.
            const QObject scope;
            QTimer::singleShot(10, &scope, [&] { ::kill(::getpid(), c.signal); });
            QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(99); }); // never needed
            EXPECT_EQ(QCoreApplication::exec(), 0);
            EXPECT_EQ(Settings, nullptr); // the close ran: its dialogs are freed
            MainForm = nullptr;
        }
        MessageDialogs::SetPresenter({});
        EXPECT_TRUE(shown.isEmpty());
        RegistryConfig::reset();
        EXPECT_TRUE(TRegistryIniFile(kKey).ReadBool({}, QStringLiteral("Matchcode"), false));
    }
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

// Matchcode as the store's file holds it, read as another program would.
bool storedMatchcodeInFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const RegistryFormat::Value &v :
         RegistryFormat::Parse(f.readAll()).sections.value(0).values)
        if (v.name == u"Matchcode")
            return v.text == u"1";
    return false;
}

// A signal while the window waits for a web request that hangs: the settings are saved at
// once, while the request is still in flight, and the program ends within two seconds.
TEST(Shutdown, ASignalDuringAHangingRequestSavesAtOnceAndEnds)
{
    fakes::FakeHttpServer server;
    server.expect("POST", "/apps/pim-data-hub/graphql").neverReply();
    Deployment::setOverride("ApiBaseUrl", server.url());
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    const auto storedMatchcode = [] {
        RegistryConfig::reset(); // as the next start reads the file
        return TRegistryIniFile(kKey).ReadBool({}, QStringLiteral("Matchcode"), false);
    };
    {
        TMainForm form;
        MainForm = &form;
        form.FormCreate();
        Settings->CheckBoxMatchcode->setChecked(true);
        const TShutdownWatcher watcher(
            *qApp, [&] { form.Persistence().CloseUnattended(); },
            [&] { form.Persistence().SaveAtOnce(); });
        const QObject scope;
        // A worker that gives up only when the test lets it: the save cannot wait for it.
        // The test looks at the store from another thread while the window's thread waits.
        std::atomic<bool> release = false;
        bool savedWhileInFlight = false;
        QTimer::singleShot(10, &scope, [&] {
            ServiceCall::Run([&release] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
        });
        QTimer::singleShot(100, &scope, [] { ::kill(::getpid(), SIGTERM); });
        std::thread looker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            savedWhileInFlight = storedMatchcodeInFile(dir.filePath("Varko/Pardex.ini"));
            release = true;
        });
        QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(99); }); // never needed
        EXPECT_EQ(QCoreApplication::exec(), 0);
        looker.join();
        EXPECT_TRUE(savedWhileInFlight);
        MainForm = nullptr;
    }
    // The same with a web request: the signal abandons it, the program does not wait for
    // the server.
    RegistryConfig::reset();
    QFile::remove(dir.filePath(QStringLiteral("Varko/Pardex.ini")));
    {
        TMainForm form;
        MainForm = &form;
        form.FormCreate();
        Settings->CheckBoxMatchcode->setChecked(true);
        const TShutdownWatcher watcher(
            *qApp, [&] { form.Persistence().CloseUnattended(); },
            [&] { form.Persistence().SaveAtOnce(); });
        const QObject scope;
        QElapsedTimer sinceSignal;
        QTimer::singleShot(10, &scope, [&] {
            form.QuickDatasheetPanel().LoadPdhDatasheet(QStringLiteral("8076"));
        });
        QTimer::singleShot(200, &scope, [&] {
            sinceSignal.start();
            ::kill(::getpid(), SIGTERM);
        });
        QTimer::singleShot(30000, &scope, [] { QCoreApplication::exit(99); }); // never needed
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_LT(sinceSignal.elapsed(), 2000);
        EXPECT_EQ(server.received().size(), 1u);
        EXPECT_EQ(Settings, nullptr); // closed
        MainForm = nullptr;
    }
    EXPECT_TRUE(storedMatchcode());
    Deployment::clearOverrides();
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

// The program ends with its main window, also while other windows of it are open.
TEST(Shutdown, TheProgramEndsWithTheMainWindow)
{
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    {
        TMainForm form;
        MainForm = &form;
        form.FormCreate();
        form.show();
        EndWithMainWindow(form);
        QWidget partsList; // a window of its own, as the parts list and the not-found dialog
        partsList.show();
        QDialog notFound;
        notFound.show();
        const QObject scope;
        QTimer::singleShot(50, &scope, [&] { form.close(); });
        QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(99); }); // never needed
        EXPECT_EQ(QCoreApplication::exec(), 0);
        MainForm = nullptr;
    }
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

} // namespace
