/*
 * Checks the search for installed browsers against folders and files made in a temporary folder,
 * so the machine's own browsers play no part. Each locator gets its search places when it is made
 * and remembers what it found, which is why the tests make a new one whenever the files have
 * changed. Further tests check the reading of program headers and of command lines, on which no
 * locator is needed.
 */
#include "core/BrowserDetection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BrowserDetection;

namespace {

// Two PATH folders and one application folder inside a temporary folder.
class BrowserDetectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // "bin1" and "bin2" serve as PATH and "apps" holds the desktop entries. "opt" is in no
        // search list, so a program there can only be found through an entry.
        for (const char *sub : {"bin1", "bin2", "apps", "opt"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(sub));
    }

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // Missing parent folders are made as well, so "bin1/microsoft-edge/x" leaves a folder with the
    // name of a browser. The mode is set explicitly at the end, so it does not depend on the umask
    // of the process.
    void makeFile(const QString &relative, QFileDevice::Permissions mode,
                  const QByteArray &content = "#!/bin/sh\n")
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_TRUE(file.setPermissions(mode));
    }
    void makeExe(const QString &relative) { makeFile(relative, kExecutable); }

    // The order counts, as bin1 is searched before bin2. All the paths are absolute, because
    // relative ones are ignored.
    SearchPlaces places() const { return {{path("bin1"), path("bin2")}, {path("apps")}}; }

    // The found path relative to the temporary folder, to compare with the cases.
    QString relative(const QString &found) const
    {
        // Nothing found stays an empty text, which the cases write as "".
        return found.isEmpty() ? QString() : QDir(m_root.path()).relativeFilePath(found);
    }

    static constexpr QFileDevice::Permissions kExecutable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
        QFileDevice::ExeOther; // 0755

    QTemporaryDir m_root;
};

TEST_F(BrowserDetectionTest, FindsEachBrowserOnPath)
{
    struct Case
    {
        const char *why;
        QStringList executables; // made with mode 0755
        QStringList plainFiles;  // made with mode 0644
        const char *chrome;
        const char *firefox;
        const char *edge;
    };
    // The program name ranks above the folder: google-chrome in bin2 wins over chromium in bin1.
    // For one and the same name the earlier folder wins.
    const Case cases[] = {
        {"none", {}, {}, "", "", ""},
        {"firefox", {"bin1/firefox"}, {}, "", "bin1/firefox", ""},
        {"firefox ESR", {"bin2/firefox-esr"}, {}, "", "bin2/firefox-esr", ""},
        {"chrome", {"bin2/google-chrome-stable"}, {}, "bin2/google-chrome-stable", "", ""},
        {"chromium", {"bin1/chromium-browser"}, {}, "bin1/chromium-browser", "", ""},
        {"edge", {"bin1/microsoft-edge-stable"}, {}, "", "", "bin1/microsoft-edge-stable"},
        {"all three",
         {"bin1/google-chrome", "bin2/firefox", "bin2/microsoft-edge"},
         {},
         "bin1/google-chrome",
         "bin2/firefox",
         "bin2/microsoft-edge"},
        {"Google's build before Chromium",
         {"bin1/chromium", "bin2/google-chrome"},
         {},
         "bin2/google-chrome",
         "",
         ""},
        {"first PATH folder wins", {"bin1/firefox", "bin2/firefox"}, {}, "", "bin1/firefox", ""},
        {"not executable", {}, {"bin1/firefox", "bin1/google-chrome"}, "", "", ""},
        {"a folder is no program", {"bin1/microsoft-edge/x"}, {}, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The files of the case before would otherwise be found again.
        QDir(path("bin1")).removeRecursively();
        QDir(path("bin2")).removeRecursively();
        QDir().mkpath(path("bin1"));
        QDir().mkpath(path("bin2"));
        for (const QString &exe : c.executables)
            makeExe(exe);
        for (const QString &file : c.plainFiles)
            makeFile(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        TBrowserLocator browsers(places(), false);
        EXPECT_EQ(relative(browsers.GetChromePath()), c.chrome);
        EXPECT_EQ(relative(browsers.GetFirefoxPath()), c.firefox);
        EXPECT_EQ(relative(browsers.GetEdgePath()), c.edge);
        // The expected path is a C string, so a first character other than 0 means that a browser
        // is expected.
        EXPECT_EQ(browsers.IsChromeInstalled(), *c.chrome != 0);
        EXPECT_EQ(browsers.IsFirefoxInstalled(), *c.firefox != 0);
        EXPECT_EQ(browsers.IsEdgeInstalled(), *c.edge != 0);
    }
}

TEST_F(BrowserDetectionTest, FindsBrowserThroughDesktopEntry)
{
    // The wrapper named in the Firefox entry really exists here and is executable. The entry still
    // must not count, as its program is env and not Firefox.
    makeExe("bin1/env");
    makeExe("opt/google chrome/google-chrome");
    makeExe("opt/firefox/firefox");
    makeExe("opt/edge/microsoft-edge");
    const auto entry = [this](const char *id, const QString &exec) {
        // The Exec line of the action group comes first and has to be passed over. Only the one
        // under [Desktop Entry] names the browser.
        makeFile(QStringLiteral("apps/") + id, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                 "[Desktop Action new]\nExec=/bin/false\n\n[Desktop Entry]\nName=Browser\nExec=" +
                     exec.toUtf8() + "\n");
    };
    // The path contains a space, so the entry has to quote it. The %U behind it is no part of the
    // program.
    entry("google-chrome.desktop", '"' + path("opt/google chrome/google-chrome") + "\" %U");
    entry("firefox.desktop", "env MOZ_X=1 " + path("opt/firefox/firefox") + " %u"); // a wrapper
    entry("microsoft-edge.desktop", path("opt/edge/microsoft-edge") + " %U");

    TBrowserLocator browsers(places(), false);
    EXPECT_EQ(relative(browsers.GetChromePath()), "opt/google chrome/google-chrome");
    EXPECT_EQ(browsers.GetFirefoxPath(), "");
    EXPECT_EQ(relative(browsers.GetEdgePath()), "opt/edge/microsoft-edge");
}

TEST_F(BrowserDetectionTest, IgnoresRelativePathEntries)
{
    makeExe("bin1/firefox");
    const QString before = QDir::currentPath();
    // Makes "." point at the folder with firefox, so that a search following relative entries
    // would find it. The working directory belongs to the whole process and is set back at the
    // end; the EXPECT between does not leave the test early.
    QDir::setCurrent(path("bin1"));
    TBrowserLocator browsers({{".", "bin1"}, {}}, false);
    EXPECT_EQ(browsers.GetFirefoxPath(), "");
    QDir::setCurrent(before);
}

TEST_F(BrowserDetectionTest, LooksUpOncePerRun)
{
    TBrowserLocator browsers(places(), false);
    // Finding nothing is remembered too, so the browser made next is seen only by a new locator.
    EXPECT_EQ(browsers.GetChromePath(), "");
    makeExe("bin1/google-chrome");
    EXPECT_EQ(browsers.GetChromePath(), ""); // installed after the first query
    EXPECT_EQ(relative(TBrowserLocator(places(), false).GetChromePath()), "bin1/google-chrome");

    makeExe("bin1/firefox");
    TBrowserLocator again(places(), false);
    EXPECT_TRUE(again.IsChromeInstalled());
    // The remembered path outlives the file, whereas the question whether the browser is installed
    // looks at the disk again.
    QFile::remove(path("bin1/google-chrome"));
    EXPECT_EQ(relative(again.GetChromePath()), "bin1/google-chrome");
    EXPECT_FALSE(again.IsChromeInstalled()); // the file is checked each time
}

TEST_F(BrowserDetectionTest, SixtyFourBitInstallationsOnlyForThirtyTwoBitProcess)
{
    makeExe("bin1/google-chrome");
    makeExe("bin1/firefox");
    // The flag alone decides whether a 64-bit installation is reported. The path is the same as
    // that of the plain query in both cases.
    for (const bool wow64 : {false, true}) {
        TBrowserLocator browsers(places(), wow64);
        EXPECT_EQ(browsers.IsChrome64Installed(), wow64);
        EXPECT_EQ(browsers.IsFirefox64Installed(), wow64);
        EXPECT_EQ(browsers.GetFirefox64Path(), browsers.GetFirefoxPath());
    }
}

TEST_F(BrowserDetectionTest, ElfMachine)
{
    // ELF header: magic, class, data (1 little-endian), type at 16, machine at 18.
    const auto header = [](char elfClass, char data, char type, quint16 machine, int size) {
        QByteArray h(size, '\0');
        // The literal is split because E is a hexadecimal digit and would otherwise be read as
        // part of the escape.
        h.replace(0, 4,
                  "\x7F"
                  "ELF");
        h[4] = elfClass;
        h[5] = data;
        h[16] = type;
        // The machine is stored with its low byte first: 62 gives 62 and 0 at the offsets 18 and
        // 19.
        h[18] = static_cast<char>(machine & 0xFF);
        h[19] = static_cast<char>(machine >> 8);
        return h;
    };
    struct Case
    {
        const char *why;
        QByteArray content;
        bool is32;
        bool is64;
    };
    // An ELF header takes 64 bytes for the 64-bit class and 52 for the 32-bit one, so 40 and 30
    // bytes are too short. Class, byte order, type and machine all have to fit, otherwise both
    // answers are false.
    const Case cases[] = {
        {"x86-64 position independent", header(2, 1, 3, 62, 64), false, true},
        {"x86-64 executable", header(2, 1, 2, 62, 4096), false, true},
        {"i386 executable", header(1, 1, 2, 3, 52), true, false},
        {"64-bit header cut short", header(2, 1, 3, 62, 40), false, false},
        {"32-bit header cut short", header(1, 1, 2, 3, 30), false, false},
        {"arm64", header(2, 1, 3, 183, 64), false, false},
        {"relocatable object", header(2, 1, 1, 62, 64), false, false},
        {"big-endian", header(2, 2, 3, 62, 64), false, false},
        {"class and machine disagree", header(1, 1, 2, 62, 64), false, false},
        {"Windows program", QByteArray("MZ").leftJustified(4096, '\0'), false, false},
        {"empty", QByteArray(), false, false},
    };
    for (const Case &c : cases) {
        // The same file is written anew for each case. Opening it for writing empties it, so a
        // short content keeps nothing of a longer one before it.
        makeFile("prog", kExecutable, c.content);
        EXPECT_EQ(IsExe32Bit(path("prog")), c.is32) << c.why;
        EXPECT_EQ(IsExe64Bit(path("prog")), c.is64) << c.why;
    }
    // A file that does not exist gives false and no error.
    EXPECT_FALSE(IsExe64Bit(path("missing")));
}

TEST(BrowserDetection, ExecutableFromCommand)
{
    // A quoted program ends at the closing quote, or at the end of the text when that quote is
    // missing, as in "/opt/no end --flag". Without quotes it ends at the first space after any
    // leading ones.
    const std::pair<const char *, const char *> cases[] = {
        {R"("/opt/My Browser/browser" --new-window %U)", "/opt/My Browser/browser"},
        {"/usr/bin/firefox %u", "/usr/bin/firefox"},
        {"  firefox  ", "firefox"},
        {R"("/opt/no end --flag)", "/opt/no end --flag"},
        {"chromium", "chromium"},
        {"", ""},
    };
    for (const auto &[command, program] : cases)
        EXPECT_EQ(ExecutableFromCommand(command), program) << command;
}

} // namespace
