// What a quick-start button does with its template: the placeholders, the split into
// program and arguments, the branch, and carrying it out through recording stand-ins.
#include "services/QuickStart.h"

#include "fakes/RecordingProgramLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using Kind = QuickStart::TCommand::Kind;

// Stands in for the program's data. Tests set the public fields directly, and the overrides hand
// them back unchanged.
struct Values : QuickStart::IValues
{
    QString customerNo, searchKey, partNo = "1234567", type = "ABC-12/3.4", edit1, edit2, exeDir;
    std::map<int, QString> info;
    // Mutable because AddInfo is const but still has to count its calls.
    mutable int infoAsked = 0;

    QString CustomerNoText() const override { return customerNo; }
    QString AddInfo(int k) const override
    {
        // Counted before the lookup, so a request for a number without text is recorded too.
        ++infoAsked;
        const auto it = info.find(k);
        return it == info.end() ? QString() : it->second;
    }
    QString AdditionalSearchKey() const override { return searchKey; }
    QString PartNo() const override { return partNo; }
    QString TypeCode() const override { return type; }
    QString Edit1() const override { return edit1; }
    QString Edit2() const override { return edit2; }
    QString ExeDir() const override { return exeDir; }
};

// Reports every variable as not set, which keeps the environment of the machine running the tests
// out of the results.
std::optional<QString> noEnvironment(const QString &)
{
    return std::nullopt;
}

class QuickStartTest : public ::testing::Test
{
protected:
    QuickStart::TCommand build(const QString &t) { return QuickStart::Build(t, v, noEnvironment); }
    // Carries out a command with recorders in place of the real launcher, document opener and
    // browser. Nothing is started or opened; a test reads launcher.starts, opened and browsed
    // afterwards.
    bool run(const QuickStart::TCommand &c)
    {
        QuickStart::TRunners r;
        r.Launcher = &launcher;
        r.OpenDocument = [this](const QUrl &u) {
            opened.push_back(u);
            // Claims success, so the result of Run for a document depends on whether it was handed
            // over at all.
            return true;
        };
        r.OpenLinkInBrowser = [this](const QString &l) { browsed.push_back(l); };
        return QuickStart::Run(c, dir.path(), r);
    }
    // Creates a real file with the owner's execute permission in the temporary directory. The
    // script line is never run, because the launcher only records; what counts is that the path
    // exists and is executable.
    QString program(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Google Test builds a new fixture for each test, so the values, the directory and the
    // recorded calls start afresh.
    Values v;
    QTemporaryDir dir;
    fakes::RecordingProgramLauncher launcher;
    std::vector<QUrl> opened;
    std::vector<QString> browsed;
};

TEST_F(QuickStartTest, PlaceholderValues)
{
    // %matchcode% drops the separators, so ABC-12/3.4 gives ABC1234. %typeshort% ends before the
    // first hyphen, and without a hyphen the whole type code stays. %customerno% takes the number
    // at the end of the customer text and is empty for an empty text.
    const struct
    {
        QString type, customerNo, text, result;
    } cases[] = {
        {"ABC-12/3.4", "", "%partno%|%matchcode%", "1234567|ABC1234"},
        {"A+B-C/D E.F,G", "", "%matchcode%", "ABCDEFG"},
        {"ABC-12-X", "", "%typeshort%", "ABC"},
        {"ABC12", "", "%typeshort%", "ABC12"},
        {"T", "SAMPLE COMPANY DE 123", "%customerno%", "123"},
        {"T", "123", "%customerno%", "123"},
        {"T", "", "[%customerno%]", "[]"},
        {"T", "", "%PARTNO%", "%PARTNO%"}, // the program's placeholders are lower case
        {"T", "", "%type%%typeshort%", "TT"},
    };
    for (const auto &c : cases) {
        v.type = c.type;
        v.customerNo = c.customerNo;
        EXPECT_EQ(QuickStart::ReplacePlaceholders(c.text, v), c.result) << c.text.toStdString();
    }
}

TEST_F(QuickStartTest, InsertedTextMeetsLaterPlaceholdersAndUnusedOnesAreNotAsked)
{
    // The inserted text contains a placeholder itself, which is replaced in turn because %partno%
    // is handled after the additional information. The counter then shows that a value is fetched
    // just when its placeholder occurs.
    v.info[2] = "see %partno%";
    EXPECT_EQ(QuickStart::ReplacePlaceholders("%additionalinformation2%", v), "see 1234567");
    EXPECT_EQ(v.infoAsked, 1);
    v.infoAsked = 0;
    QuickStart::ReplacePlaceholders("%partno%", v);
    EXPECT_EQ(v.infoAsked, 0);
}

TEST_F(QuickStartTest, WebLinkOpensInTheBrowser)
{
    const auto c = build("https://x.test/?p=%partno%&m=%matchcode%");
    EXPECT_EQ(c.kind, Kind::Link);
    EXPECT_TRUE(run(c));
    EXPECT_EQ(browsed, std::vector<QString>{"https://x.test/?p=1234567&m=ABC1234"});
}

TEST_F(QuickStartTest, EnvironmentComesFirst)
{
    // Compares names without regard to case, as Windows does, so both spellings of the placeholder
    // find this variable before the program's own value is considered.
    const auto env = [](const QString &name) -> std::optional<QString> {
        if (name.compare("PARTNO", Qt::CaseInsensitive) == 0)
            return QString("from-env");
        return std::nullopt;
    };
    // A variable named like a placeholder takes its place.
    EXPECT_EQ(QuickStart::Build("http://x/%PARTNO%", v, env).Link, "http://x/from-env");
    EXPECT_EQ(QuickStart::Build("http://x/%partno%", v, env).Link, "http://x/from-env");
    EXPECT_EQ(build("http://x/%PARTNO%").Link, "http://x/%PARTNO%");
}

TEST_F(QuickStartTest, ProgramGetsEachValueAsOneArgument)
{
    const QString tool = program("tool");
    // Blanks, quotes and shell operators in a value must neither split it nor be interpreted. The
    // type code arrives as one argument, and the quoted "--x=%edit1%" shrinks to --x= because
    // edit1 is empty.
    v.type = "A B;\"C\" && rm -rf";
    const auto c = build(tool + " %partno% %type% \"--x=%edit1%\"");
    EXPECT_EQ(c.kind, Kind::Shell);
    EXPECT_TRUE(run(c));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, tool);
    EXPECT_EQ(launcher.starts[0].arguments,
              (QStringList{"1234567", "A B;\"C\" && rm -rf", "--x="}));
}

TEST_F(QuickStartTest, IdentCodeToolStartsAsAProcess)
{
    // The value contains a blank but must reach the tool as a single argument, although the
    // template has no quotes around %edit1%.
    v.edit1 = "DSBC 32";
    const auto c = build(R"(C:\Tools\IdentCodeTool.exe %edit1%)");
    EXPECT_EQ(c.kind, Kind::Process);
    run(c);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, R"(C:\Tools\IdentCodeTool.exe)");
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{"DSBC 32"});
}

TEST_F(QuickStartTest, BranchIsDecidedOnTheTemplate)
{
    // The value looks like a web link and also names the tool, yet neither counts: the kind is
    // chosen from the template before values go in. Inserted data therefore cannot move a command
    // to another branch.
    v.edit1 = "http://elsewhere.test/IdentCodeTool";
    EXPECT_EQ(build("%edit1%").kind, Kind::Shell);
    EXPECT_EQ(build("Http://x.test/").kind, Kind::Shell); // "http" exactly so
    EXPECT_EQ(build("").kind, Kind::None);
    EXPECT_EQ(build("   ").kind, Kind::None);
}

TEST_F(QuickStartTest, ShellOpensWebAddressesAndDocuments)
{
    QDir(dir.path()).mkpath("docs");
    QFile doc(dir.filePath("docs/Manual.pdf"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    v.exeDir = dir.path();
    // The template uses backslashes while the file was made with forward slashes, so the
    // separators have to be converted before the document is found.
    EXPECT_TRUE(run(build(R"(%exedir%\docs\Manual.pdf)")));
    EXPECT_TRUE(run(build("Http://x.test/a")));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(doc.fileName()));
    EXPECT_EQ(opened[1].host(), "x.test");
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(browsed.empty());
}

TEST_F(QuickStartTest, ShellDropsWhatItMayNotOpen)
{
    const QString tool = program("tool");
    // This program exists and is executable, so the first two refusals come from where its name
    // was written, not from a missing file.
    v.edit1 = tool; // a program named by inserted data
    v.exeDir = dir.path();
    EXPECT_FALSE(run(build("%edit1% x")));
    EXPECT_FALSE(run(build("%edit1%")));
    EXPECT_FALSE(run(build(dir.filePath("missing") + " x")));
    EXPECT_FALSE(run(build("javascript:alert(1)")));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(opened.empty());
    // The template's own program, written with %exedir%, starts.
    EXPECT_TRUE(run(build("%exedir%/tool %edit2%")));
    ASSERT_EQ(launcher.starts.size(), 1u);
    // The empty value of %edit2% is kept as an empty argument, so the positions of later arguments
    // would not shift.
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{""});
}

} // namespace
