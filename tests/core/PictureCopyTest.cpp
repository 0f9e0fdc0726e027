/*
 * Checks when the local picture package is replaced by the program's copy and when it is left
 * alone. Each table row builds both files in a fresh folder, gives the local one a time relative
 * to the source, refreshes once and compares bytes and times. The end record check is then tested
 * by itself.
 */
#include "core/PictureCopy.h"

#include "core/PackageFixtures.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Older and Newer are one hour away from the source. Truncated gets the same time as the source,
// so only its damaged content can cause a copy.
enum class Local { Missing, Truncated, Older, Equal, Newer };

struct CopyCase
{
    const char *why;
    bool sourcePresent;
    Local local;
    bool copied;
    // The expected return value: whether a complete package is at the local path afterwards,
    // copied or not.
    bool usable;
};

const CopyCase kCases[] = {
    {"no local copy yet", true, Local::Missing, true, true},
    {"local copy lost its end record", true, Local::Truncated, true, true},
    {"local copy older", true, Local::Older, true, true},
    {"local copy of the same time", true, Local::Equal, false, true},
    {"local copy newer (downloaded)", true, Local::Newer, false, true},
    {"no program copy, local fine", false, Local::Older, false, true},
    {"no program copy, local truncated", false, Local::Truncated, false, false},
    {"neither copy", false, Local::Missing, false, false},
};

fs::path fsPath(const QString &p)
{
    return fs::path(p.toStdString());
}

// A missing file reads as empty, so the before and after comparison also works when there is no
// local copy.
QByteArray readAll(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PictureCopy, RefreshMatrix)
{
    for (const CopyCase &c : kCases) {
        SCOPED_TRACE(c.why);
        PackageFolder folder;
        const QString source = folder.write("Pictures.PIC", {{"Version.txt", "2024-05-17"}});
        // The local data folder does not exist before the first copy.
        const QString local = folder.path("local/Varko/Pardex/Pictures.PIC");
        // Its version text differs from the source, so the bytes tell a replaced local copy from
        // an untouched one.
        const QString localSeed = folder.write("seed.PIC", {{"Version.txt", "2023-01-01"}});
        // Read now because some rows delete the source before the refresh.
        const fs::file_time_type sourceTime = fs::last_write_time(fsPath(source));

        if (c.local != Local::Missing) {
            folder.subFolder("local/Varko/Pardex");
            QByteArray bytes = readAll(localSeed);
            // The end record closes the file, so losing one byte makes it incomplete.
            if (c.local == Local::Truncated)
                bytes.chop(1);
            QFile f(local);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // Closed before the time is set, as a later write would change the time again.
            f.close();
            const auto shift = c.local == Local::Older ? -1h : c.local == Local::Newer ? 1h : 0h;
            fs::last_write_time(fsPath(local), sourceTime + shift);
        }
        const QByteArray localBefore = readAll(local);
        if (!c.sourcePresent)
            QFile::remove(source);

        EXPECT_EQ(PictureCopy::RefreshLocalPictureCopy(source, local), c.usable);
        if (c.copied) {
            EXPECT_EQ(readAll(local), readAll(source));
            // The copy keeps the source's time, so the next start copies nothing.
            EXPECT_EQ(fs::last_write_time(fsPath(local)), sourceTime);
            // Nothing but the package may remain, so a temporary file left by the copy would fail
            // here.
            EXPECT_EQ(filesIn(folder.path("local/Varko/Pardex")), QStringList{"Pictures.PIC"});
        } else {
            EXPECT_EQ(readAll(local), localBefore);
        }
    }
}

TEST(PictureCopy, EndRecordTest)
{
    PackageFolder folder;
    const QString zip = folder.write("a.zip", {{"x", "y"}});
    EXPECT_TRUE(PictureCopy::IsZipWithEndRecord(zip));

    QFile f(folder.path("short"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The signature is there, but 4 + 17 bytes is one short of the 22 that an end record needs at
    // least.
    f.write(QByteArray("PK\x05\x06", 4) + QByteArray(17, '\0')); // 21 bytes
    f.close();
    EXPECT_FALSE(PictureCopy::IsZipWithEndRecord(f.fileName()));
    EXPECT_FALSE(PictureCopy::IsZipWithEndRecord(folder.path("missing")));
}

} // namespace
