/*
 * Puts the settings store through two faults: a save that runs out of room and two first starts at
 * the same moment. The registry's root is moved to a temporary folder, where the key becomes the
 * file Varko/Pardex.ini that the tests inspect. The risky part runs in child processes that report
 * back by a text, and the parent then compares what is left on disk.
 */
#include "core/InstallationId.h"
#include "core/SettingsStore.h"
#include "platform/Registry.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\Varko\\Pardex");

class SettingsStoreFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    }
    // The root folder is a setting shared by the whole process, so it is taken back before the
    // temporary folder goes away.
    void TearDown() override { RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, {}); }

    QString folder() const { return dir.filePath(QStringLiteral("Varko")); }
    // Gives an empty result when the file cannot be opened, which is why the test checks for
    // content before it uses the bytes for comparison.
    QByteArray stored() const
    {
        QFile f(folder() + QStringLiteral("/Pardex.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// As on a full disk: a save that cannot write all its bytes reports it and leaves the stored
// file as it was, byte for byte, and no half-written file behind.
TEST_F(SettingsStoreFaults, ASaveOverTheFileSizeLimitFailsAndKeepsTheOldStore)
{
    // The old store must fit under the limit and the new one must not. In the large case 3 MiB are
    // saved under a limit of 4 MiB, so it relies on the stored form being over a third longer than
    // the raw bytes.
    const struct
    {
        const char *what;
        qsizetype oldStream, newStream;
        rlim_t limit;
    } cases[] = {
        {"small store", 16, 8 << 10, 4 << 10},
        {"large store", 1 << 20, 3 << 20, 4 << 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RegistryConfig::reset();
        {
            TRegistryIniFile ini(kKey);
            SettingsStore store(ini);
            store.WriteInteger(QStringLiteral("WindowWidth"), 800);
            store.WriteString(QStringLiteral("LastPartNo"), QStringLiteral("10000"));
            store.WriteStream(QStringLiteral("PartsListStream1"), QByteArray(c.oldStream, 'o'));
            store.Commit();
        }
        const QByteArray before = stored();
        ASSERT_FALSE(before.isEmpty());

        // Runs in a child because the limit applies to the whole process, and lowering the hard
        // limit as well means it cannot simply be raised again.
        const QString failure = RunInChild([&]() -> QString {
            // By default this signal ends the process at the limit. Ignored, it lets the write
            // fail with an error that the save can report.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            RegistryConfig::reset();
            TRegistryIniFile ini(kKey);
            SettingsStore store(ini);
            store.WriteInteger(QStringLiteral("WindowWidth"), 900);
            store.WriteStream(QStringLiteral("PartsListStream1"), QByteArray(c.newStream, 'n'));
            try {
                store.Commit();
            } catch (const ERegistryException &e) {
                // An empty text means the test passed, so an exception without a message has to be
                // turned into a failure text.
                return e.Message().isEmpty() ? QStringLiteral("no reason given") : QString();
            }
            return QStringLiteral("the save reported success");
        });
        EXPECT_EQ(failure, QString());
        EXPECT_TRUE(stored() == before);
        // Hidden files are listed too, so a temporary file whose name begins with a dot would show
        // up here.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Pardex.ini")});
    }
}

// Two first starts at once on one store: both use the id that one of them made.
TEST_F(SettingsStoreFaults, TwoStoresOnOneFileAgreeOnTheInstallationId)
{
    // One pipe carries the children's "ready" to the parent, the other the parent's "go" back to
    // them.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const auto instance = [&]() -> QString {
        RegistryConfig::reset();
        TRegistryIniFile ini(kKey); // both read the store while it holds no id yet
        char byte = 'r';
        // Reports that the store is open, then blocks until the parent has heard from both
        // children.
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
            return QStringLiteral("no start signal");
        // The seeds differ with the process ids, so equal ids at the end have to come from the
        // store and not from equal draws.
        QRandomGenerator random(static_cast<quint32>(getpid())); // as two processes draw
        return InstallationId::ReadOrCreate(ini, random);
    };
    QString ids[2];
    // Each child is run from its own thread, so both can wait for the signal at the same time; one
    // after the other, the first would wait forever.
    std::thread first([&] { ids[0] = RunInChild(instance); });
    std::thread second([&] { ids[1] = RunInChild(instance); });
    char bytes[2];
    ASSERT_EQ(read(ready[0], bytes, 1), 1);
    // Read byte by byte, as one read for two bytes may return after the first child alone.
    ASSERT_EQ(read(ready[0], bytes + 1, 1), 1);
    // One byte for each child, as each reads exactly one.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    first.join();
    second.join();
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(ids[0]).hasMatch())
        << ids[0].toStdString();
    EXPECT_EQ(ids[0].toStdString(), ids[1].toStdString());
    RegistryConfig::reset();
    // Read again after a reset, so the id in the store is shown to be the one both children
    // returned.
    EXPECT_EQ(TRegistryIniFile(kKey).ReadString({}, QStringLiteral("GUID"), {}), ids[0]);
}

} // namespace
