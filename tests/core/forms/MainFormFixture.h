#pragma once

#include "app/Splash.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Main windows started and closed as the program does, over a settings key of their own;
// message boxes are recorded instead of shown.
class MainFormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        qputenv("PARDEX_WINDOWS_LANGUAGE", windowsLanguage());
        qunsetenv("USERDOMAIN");
        MessageDialogs::SetPresenter(
            [this](QWidget *, const MessageDialogs::Message &m) { messages.append(m); });
    }
    void TearDown() override
    {
        freeStartupWindows();
        form.reset();
        MainForm = nullptr;
        delete SplashScreen;
        SplashScreen = nullptr;
        MessageDialogs::SetPresenter({});
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
        qunsetenv("PARDEX_WINDOWS_LANGUAGE");
        qunsetenv("USERDOMAIN");
    }

    // The Windows language the window starts with.
    virtual QByteArray windowsLanguage() const { return "DEA"; }
    // Whether the parts-list window and its dialogs are created after the main window, as
    // the program does.
    virtual bool startupWindows() const { return false; }

    // A new start: the store is read from its file again.
    TMainForm &create(const QStringList &arguments = {})
    {
        freeStartupWindows();
        form.reset();
        RegistryConfig::reset();
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->Start().FCommandLineArguments = arguments;
        if (beforeCreate)
            beforeCreate(*form);
        form->FormCreate();
        if (startupWindows()) {
            PartListForm = new TPartListForm(form->PartsLists(), form.get());
            ExportForm = new TExportForm;
            QuickAddForm = new TQuickAddForm;
        }
        return *form;
    }
    TMainForm &start()
    {
        create().FormActivate();
        return *form;
    }
    // Closes the window (the save runs) and frees it.
    void close()
    {
        form->close();
        freeStartupWindows();
        form.reset();
        MainForm = nullptr;
    }
    void freeStartupWindows()
    {
        if (!startupWindows())
            return;
        delete QuickAddForm;
        QuickAddForm = nullptr;
        delete ExportForm;
        ExportForm = nullptr;
        delete PartListForm;
        PartListForm = nullptr;
    }

    // The pictures as an earlier start of the program leaves them: a local copy of the
    // sample pictures package that the build writes beside the program. Before FormActivate.
    void useLocalPictures(TMainForm &f)
    {
        const QString local = dir.path() + QStringLiteral("/LocalData/");
        const QString package = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/../Pictures.PIC"));
        ASSERT_TRUE(QDir().mkpath(local));
        QFile::remove(local + QStringLiteral("Pictures.PIC"));
        ASSERT_TRUE(QFile::link(package, local + QStringLiteral("Pictures.PIC")));
        f.Start().FLocalDataFolder = local;
    }

    QString iniPath() const { return dir.path() + QStringLiteral("/Varko/Pardex.ini"); }
    static QString key() { return QStringLiteral("Software\\Varko\\Pardex"); }

    // Raw access to the stored values, as another program would see them.
    void storeString(const QString &name, const QString &value)
    {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        ini.WriteString(QString(), name, value);
        ini.UpdateFile();
    }
    void storeInteger(const QString &name, int value)
    {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        ini.WriteInteger(QString(), name, value);
        ini.UpdateFile();
    }
    QByteArray fileContents() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    // Runs on each new window before FormCreate (to put stand-ins in place).
    std::function<void(TMainForm &)> beforeCreate;
    std::unique_ptr<TMainForm> form;
    QList<MessageDialogs::Message> messages;
};

// The EPLAN data-portal program in the program folder while the object lives.
class EplanPortalPresent
{
public:
    EplanPortalPresent()
    {
        const QString folder = SystemInfo::ProgramFolder() + QStringLiteral("EplanDataPortal");
        m_created = !QDir(folder).exists();
        QDir().mkpath(folder);
        QFile exe(folder + QStringLiteral("/EplanDataPortalAPI.exe"));
        exe.open(QIODevice::WriteOnly);
    }
    ~EplanPortalPresent()
    {
        const QString folder = SystemInfo::ProgramFolder() + QStringLiteral("EplanDataPortal");
        QFile::remove(folder + QStringLiteral("/EplanDataPortalAPI.exe"));
        if (m_created)
            QDir(folder).removeRecursively();
    }

private:
    bool m_created = false;
};

// The offline configurator's folders in the program folder while the object lives.
class OfflineConfiguratorPresent
{
public:
    OfflineConfiguratorPresent()
    {
        m_created = !QDir(folder()).exists();
        QDir().mkpath(folder() + QStringLiteral("/camos"));
    }
    ~OfflineConfiguratorPresent()
    {
        if (m_created)
            QDir(folder()).removeRecursively();
    }
    static QString folder() { return SystemInfo::ProgramFolder() + QStringLiteral("Configurator"); }

private:
    bool m_created = false;
};
