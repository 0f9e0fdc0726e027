// Hand-overs of list rows to local tools: the EPLAN part list, the CAD comparison of two
// rows, and starting a tool with its file.
#include "partslist/ToolHandOver.h"

#include "fakes/RecordingProgramLauncher.h"
#include "partslist/RowFixtures.h"
#include "partslist/SchematicXml.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;
using Action = ToolHandOver::TCadCompare::Action;

// A file that cannot be opened reads as empty, so the comparisons with expected content fail
// instead of crashing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ToolHandOver, EplanPartsEachFollowedBySemicolon)
{
    // The last part number has its semicolon too, and an empty list gives an empty text.
    EXPECT_EQ(ToolHandOver::EplanParts({MakeRow({{PartNo, "1001"}}), MakeRow({{PartNo, "1002"}})}),
              "1001;1002;");
    EXPECT_EQ(ToolHandOver::EplanParts({}), "");
}

TEST(ToolHandOver, CadCompareOfTheSelectedRows)
{
    const std::vector<TPartsListRow> rows{MakeRow({{PartNo, "1001"}}), MakeRow({{PartNo, "ABC"}}),
                                          MakeRow({{PartNo, "1002"}}), MakeRow({{PartNo, "2001"}}),
                                          MakeRow({{PartNo, "3001"}}), MakeRow({{PartNo, "1.5"}})};
    // The kind comes from a function, so the comparison needs no catalogue here: 2001 is of kind
    // F, 3001 of kind X, and the other numbers have none.
    const auto kind = [](const QString &partNo) -> QString {
        return partNo == "2001" ? "F" : partNo == "3001" ? "X" : "";
    };
    // Selected rows whose part number is not a whole number are left out before the rest are
    // counted, so 1001, ABC and 1.5 leave one article and no comparison. Of three usable rows the
    // first and the last are taken. Kind F gives only a hint, kind X a hint and the comparison.
    const struct
    {
        std::vector<bool> selected;
        Action action;
        QString a, b;
        const char *why;
    } cases[] = {
        {{1, 0, 1, 1, 0, 0}, Action::ConfigurableHint, "1001", "2001", "first and last of three"},
        {{1, 0, 1, 0, 0, 0}, Action::Compare, "1001", "1002", "two plain articles"},
        {{0, 0, 1, 0, 1, 0}, Action::StrokeHintAndCompare, "1002", "3001", "an X article"},
        {{1, 1, 0, 0, 0, 1}, Action::None, "", "", "the other two are no whole numbers"},
        {{0, 1, 0, 0, 0, 1}, Action::None, "", "", "no whole number at all"},
        {{0, 0, 0, 0, 0, 0}, Action::None, "", "", "nothing selected"},
    };
    for (const auto &c : cases) {
        const ToolHandOver::TCadCompare r = ToolHandOver::CadCompare(rows, c.selected, kind);
        EXPECT_EQ(r.action, c.action) << c.why;
        // Without an action the two part numbers mean nothing and are not checked.
        if (c.action != Action::None) {
            EXPECT_EQ(r.A, c.a) << c.why;
            EXPECT_EQ(r.B, c.b) << c.why;
        }
    }
}

TEST(ToolHandOver, ToolsGetTheirFileAsOneArgument)
{
    QTemporaryDir dir;
    // This launcher only records the program and its arguments, so neither path has to exist.
    fakes::RecordingProgramLauncher launcher;
    const auto sorvane =
        ToolHandOver::StartSchematicTool(dir.path(), "<xml/>", "/opt/sorvane", launcher);
    EXPECT_TRUE(sorvane.Started);
    const auto basket = ToolHandOver::StartCadBasket(dir.path(), "job", "/opt/basket", launcher);
    EXPECT_TRUE(basket.Started);
    ASSERT_EQ(launcher.starts.size(), 2u);
    EXPECT_EQ(launcher.starts[0].program, "/opt/sorvane");
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{sorvane.File});
    // The basket takes the file behind -job= in the same argument, while the drawing program gets
    // the bare path.
    EXPECT_EQ(launcher.starts[1].arguments, QStringList{"-job=" + basket.File});
    EXPECT_TRUE(sorvane.File.startsWith(dir.path() + "/tmp"));
    // Both files lie in the same folder, so they need names of their own; otherwise the second
    // hand-over would overwrite the first.
    EXPECT_NE(sorvane.File, basket.File);
    // The files must still be there after the call returns, because a detached program reads its
    // file later.
    EXPECT_EQ(readFile(sorvane.File), "<xml/>");
    EXPECT_EQ(readFile(basket.File), "job");
}

TEST(ToolHandOver, FailuresGiveTheirMessages)
{
    QTemporaryDir dir;
    // The real launcher is used here, so the failures come from the system and not from a fake.
    TDetachedProgramLauncher launcher;
    const QString missing = dir.filePath("missing");
    // A newly created file has no execute permission, which makes it a program that exists but
    // cannot start. The empty path in the loop is the third way to fail.
    QFile notExecutable(dir.filePath("plain"));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    for (const QString &program : {missing, notExecutable.fileName(), QString()}) {
        EXPECT_EQ(ToolHandOver::StartSchematicTool(dir.path(), "x", program, launcher).Message,
                  "Couldn't start Sorvane");
        EXPECT_EQ(ToolHandOver::StartCadBasket(dir.path(), "x", program, launcher).Message,
                  "Couldn't start CADBasket.exe");
    }

    // A folder that is not there: no file, nothing started.
    fakes::RecordingProgramLauncher recorder;
    // Writing the file comes first. When that fails the launcher is not called, and File stays
    // empty so that a caller cannot take it for a written file.
    const auto r =
        ToolHandOver::StartSchematicTool(dir.filePath("none/deeper"), "x", "p", recorder);
    EXPECT_FALSE(r.Started);
    EXPECT_TRUE(r.File.isEmpty());
    EXPECT_FALSE(r.Message.isEmpty());
    EXPECT_EQ(ToolHandOver::StartCadBasket(dir.filePath("none/deeper"), "x", "p", recorder).Message,
              "Couldn't start CADBasket.exe");
    EXPECT_TRUE(recorder.starts.empty());
}

// A stand-in circuit-drawing program records its arguments and keeps a copy of its file.
TEST(ToolHandOver, StandInProgramReceivesACompleteFile)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("sorvane.sh");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The arguments are written to a .tmp file and then renamed, so the .args file is complete as
    // soon as it exists. The copy is made before that, so waiting for .args covers both. The first
    // line written is the number of arguments.
    script.write("#!/bin/sh\ncp \"$1\" \"$0.copy\"\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\"\n"
                 "mv \"$0.tmp\" \"$0.args\"\n");
    // The script must be closed before it is started: Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const std::vector<TPartsListRow> rows{MakeRow({{Quantity, "1"}, {PartNo, "1001"}}),
                                          MakeRow({{Quantity, "2"}, {PartNo, "1002"}})};
    const QByteArray xml =
        SchematicXml::File(SchematicXml::ListDocument("L", rows, SchematicXml::TListColumns()));
    TDetachedProgramLauncher launcher;
    const auto r = ToolHandOver::StartSchematicTool(dir.path(), xml, program, launcher);
    ASSERT_TRUE(r.Started) << r.Message.toStdString();

    // The program runs detached and reports nothing back, so the test polls for its output. After
    // 20 seconds it goes on, and the missing file then fails the comparison.
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(program + ".args") && !deadline.hasExpired())
        QThread::msleep(20);
    // The leading 1 shows that the path arrived as a single argument.
    EXPECT_EQ(readFile(program + ".args"), "1\n" + r.File.toUtf8() + "\n");
    EXPECT_EQ(readFile(program + ".copy"), xml);
}

} // namespace
