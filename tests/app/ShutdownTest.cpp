#include "app/ShutdownSignals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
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
            const TShutdownWatcher watcher(*qApp, [&] { form.CloseUnattended(); });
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

} // namespace
