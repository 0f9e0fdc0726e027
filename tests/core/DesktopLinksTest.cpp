/*
 * Checks two link decisions: what kind and address Classify gives a link, and which action number
 * BrowserAction gives for a link and a browser choice. Classify is asked about real files, so its
 * test runs on a fixture that fills a temporary folder, which then stands for the program's
 * folder. BrowserAction needs no such folder and is tested as a plain table of links, choices and
 * numbers.
 */
#include "core/DesktopLinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace DesktopLinks;
using Kind = Target::Kind;

namespace {

// Google Test builds a new fixture for each test, so each one gets its own folder.
class DesktopLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no case is judged against
        // a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        // The folder must exist before the two files inside it, because QFile::open creates a file
        // but not its parent folders.
        QDir(dir.path()).mkpath(QStringLiteral("Docs"));
        file(QStringLiteral("Docs/a.pdf"));
        file(QStringLiteral("Docs/Export.html"));
        file(QStringLiteral("tool.desktop"));
        file(QStringLiteral("setup.EXE"));
        // The name has no suffix, so only the owner's execute bit marks this file as a program.
        // The bit is added to the existing permissions so that the file stays readable.
        QFile script(file(QStringLiteral("run")));
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // Creates an empty file and returns its full path; the file is closed when f goes out of
    // scope.
    QString file(const QString &name)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(DesktopLinksTest, WhatTheDesktopMayOpen)
{
    // This is the folder that %EXEDIR% stands for, not the path of a program.
    const QString exe = dir.path();
    const struct
    {
        QString link;
        Kind kind;
        QString url; // empty: the link itself
    } cases[] = {
        {QStringLiteral("https://www.example.invalid/a?b=1"), Kind::Web, {}},
        {QStringLiteral("HTTP://WWW.EXAMPLE.INVALID/"), Kind::Web, {}},
        {QStringLiteral("mailto:support@example.invalid"), Kind::Web, {}},
        // The ident-code searches keep their "|".
        {QStringLiteral("https://www.example.invalid/?search=A%201|B"), Kind::Web, {}},
        // A Windows-style path beside the program, in another letter case.
        {QStringLiteral("%EXEDIR%\\docs\\A.PDF"), Kind::Document,
         QUrl::fromLocalFile(exe + QStringLiteral("/Docs/a.pdf")).toString()},
        {QUrl::fromLocalFile(exe + QStringLiteral("/Docs/a.pdf")).toString(), Kind::Document, {}},
        {QStringLiteral("%exedir%/Docs"), Kind::Document,
         QUrl::fromLocalFile(exe + QStringLiteral("/Docs")).toString()},
        // Never run: programs, desktop entries, other schemes, missing files, commands.
        {QStringLiteral("%exedir%/run"), Kind::Refused, {}},
        {QStringLiteral("%exedir%/tool.desktop"), Kind::Refused, {}},
        {QStringLiteral("%exedir%/setup.EXE"), Kind::Refused, {}},
        {QStringLiteral("javascript:alert(1)"), Kind::Refused, {}},
        {QStringLiteral("smb://server/share"), Kind::Refused, {}},
        {QStringLiteral("%exedir%/missing.pdf"), Kind::Refused, {}},
        {QStringLiteral("xdg-open /etc/passwd; rm -rf ~"), Kind::Refused, {}},
        {QStringLiteral("http:nohost"), Kind::Refused, {}},
        {QString(), Kind::Refused, {}},
    };
    for (const auto &c : cases) {
        const Target t = Classify(c.link, exe);
        EXPECT_EQ(t.kind, c.kind) << c.link.toStdString();
        if (c.kind != Kind::Refused) {
            EXPECT_EQ(t.url.toString(), c.url.isEmpty() ? QUrl(c.link).toString() : c.url)
                << c.link.toStdString();
        }
    }
}

TEST(DesktopLinks, BrowserAction)
{
    const QString web = QStringLiteral("https://www.example.invalid/");
    const struct
    {
        QString link;
        int choice;
        int action;
    } cases[] = {
        {web, 0, 0},
        {web, 1, 2},
        {web, 2, 3},
        {web, 3, 4},
        {web, 4, 7},
        {web, 9, 0}, // an unknown choice: the desktop's default
        // Only "http" in lower case goes to a browser; a local basket page does too.
        {QStringLiteral("HTTPS://WWW.EXAMPLE.INVALID/"), 2, 0},
        {QStringLiteral("/tmp/Pardex/Export.html"), 2, 3},
        {QStringLiteral("/tmp/Pardex/export.html"), 2, 0},
    };
    // The actions do not follow from the choice by arithmetic (3 gives 4, but 4 gives 7), so each
    // known choice has its own row. Both local pages are asked for with choice 2 and differ only
    // in the letter case of the file name, which decides between 3 and 0.
    for (const auto &c : cases)
        EXPECT_EQ(BrowserAction(c.link, c.choice), c.action)
            << c.link.toStdString() << " " << c.choice;
}

} // namespace
