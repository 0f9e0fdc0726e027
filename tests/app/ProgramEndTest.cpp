// The program's own end. It does not free its windows one by one but ends the process once
// everything that reaches outside it is done: the settings store saved and complete, no
// lock or half-written file left behind, the exit code kept and the standard streams
// flushed.
#include "fakes/FakeHttpServer.h"
#include "platform/ExitRelease.h"
#include "platform/RegistryFormat.h"
#include "support/ChildModes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The child: writes to both standard streams without a line end (output into a pipe stays
// in the buffer until flushed), keeps a structure for the process's end, and ends with the
// code it is given.
int endProcess()
{
    std::cerr << "err";
    std::printf("out-%s", qgetenv("PARDEX_TEST_EXIT_CODE").constData());
    auto rows = std::make_unique<std::vector<std::unique_ptr<int>>>();
    for (int i = 0; i < 1000; ++i)
        rows->push_back(std::make_unique<int>(i));
    ExitRelease::Keep(std::move(rows));
    ExitRelease::EndProcess(qEnvironmentVariableIntValue("PARDEX_TEST_EXIT_CODE"));
}
const bool registered = RegisterChildMode("end-process", endProcess);

TEST(ProgramEnd, TheProcessEndsWithItsExitCodeAndItsStreamsFlushed)
{
    for (const int code : {0, 1}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARDEX_TEST_CHILD"), QStringLiteral("end-process"));
        env.insert(QStringLiteral("PARDEX_TEST_EXIT_CODE"), QString::number(code));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), code);
        EXPECT_EQ(child.readAllStandardOutput(), QByteArray("out-") + QByteArray::number(code));
        EXPECT_TRUE(child.readAllStandardError().endsWith("err"));
    }
}

// The program's own folders of a run: settings, data, cache, runtime.
class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        versionService.expect("GET", "/swd/00000000-0000-0000-0000-000000000000/version/")
            .reply(404);
    }
    QString folder(const char *name) const { return m_root.filePath(QString::fromLatin1(name)); }
    QString store() const { return folder("config") + QStringLiteral("/Varko/Pardex.ini"); }

    // Starts the program, waits until its first article is shown, and ends it with SIGTERM
    // as the desktop's end does. Returns what it wrote to its error stream.
    QString runUntilTerminated()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PARDEX_STARTUP_TIMING"), QStringLiteral("1"));
        for (const char *name : {"config", "data", "cache", "runtime"}) {
            QDir().mkpath(folder(name));
            QFile::setPermissions(folder(name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), folder("cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
        // The first start's version check asks a server of the test's, which announces
        // nothing.
        QDir().mkpath(folder("config") + QStringLiteral("/Varko"));
        QFile deployment(folder("config") + QStringLiteral("/Varko/PardexDeployment.ini"));
        if (!deployment.open(QIODevice::WriteOnly) ||
            deployment.write("[Deployment]\nWebBase=" + versionService.url("/").toUtf8() + '\n') <=
                0) {
            ADD_FAILURE() << "no deployment file";
            return {};
        }
        deployment.close();
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(PARDEX_PROGRAM), {});
        if (!program.waitForStarted(30000)) {
            ADD_FAILURE() << "the program did not start";
            return {};
        }
        QByteArray errors;
        const QDeadlineTimer started(120000);
        while (!errors.contains("first article shown") && !started.hasExpired() &&
               program.state() == QProcess::Running) {
            program.waitForReadyRead(200);
            errors += program.readAllStandardError();
        }
        EXPECT_TRUE(errors.contains("first article shown")) << errors.constData();
        // A program that has ended has no id: 0 would signal this whole process group.
        if (const qint64 pid = program.processId(); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end after SIGTERM";
        }
        errors += program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.constData();
        EXPECT_EQ(program.exitCode(), 0) << errors.constData();
        return QString::fromLocal8Bit(errors);
    }

    // Files of the run that only a save or a lock in progress would leave: a lock file, or
    // a file named after another one plus a random suffix (the text of a save not yet moved
    // in place).
    QStringList leftOvers() const
    {
        QStringList files;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        static const QRegularExpression saveSuffix(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
        QStringList found;
        for (const QString &f : files) {
            const QRegularExpressionMatch m = saveSuffix.match(f);
            if (f.endsWith(QStringLiteral(".lock")) ||
                (m.hasMatch() && files.contains(m.captured(1))))
                found.append(f);
        }
        return found;
    }

    // The store's values by name, as the next start reads them.
    QMap<QString, QString> storedValues() const
    {
        QFile f(store());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const RegistryFormat::Parsed parsed = RegistryFormat::Parse(f.readAll());
        EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
        QMap<QString, QString> values;
        for (const RegistryFormat::Value &v : parsed.sections.value(0).values)
            values.insert(v.name,
                          v.type == RegDataType::Integer ? QString::number(v.integer) : v.text);
        return values;
    }

    QTemporaryDir m_root;
    fakes::FakeHttpServer versionService;
};

// Twice, so that the second start reads what the first one's end left: a complete store
// (a damaged one would be moved aside and reported), nothing half-done beside it.
TEST_F(ProgramRun, ASignalEndsTheProgramWithItsSettingsSavedAndNothingLeftBehind)
{
    ASSERT_TRUE(m_root.isValid());
    QString firstId;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const QString errors = runUntilTerminated();
        EXPECT_FALSE(errors.contains(QStringLiteral("could not"))) << errors.toStdString();
        EXPECT_EQ(leftOvers(), QStringList());
        EXPECT_EQ(
            QDir(QFileInfo(store()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("Pardex.ini"), QStringLiteral("PardexDeployment.ini")}));
        const QMap<QString, QString> values = storedValues();
        // Written by every close: the program's folder, the window, and the last value it writes.
        EXPECT_EQ(values.value(QStringLiteral("ExePath")),
                  QFileInfo(QStringLiteral(PARDEX_PROGRAM)).absolutePath() + u'/');
        EXPECT_TRUE(values.contains(QStringLiteral("WindowWidth")));
        EXPECT_TRUE(values.contains(QStringLiteral("MulitSelect25")));
        if (run == 1)
            firstId = values.value(QStringLiteral("GUID"));
        EXPECT_EQ(values.value(QStringLiteral("GUID")), firstId);
    }
    EXPECT_EQ(firstId.size(), 8);
}

} // namespace
