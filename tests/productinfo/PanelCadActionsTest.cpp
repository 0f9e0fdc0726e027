// The CAD and EPLAN hand-overs of the article panel: which messages and which program starts
// the selected rows give, with recording stand-ins for the programs and the window, and one
// stand-in program that records the arguments it really received.
#include "productinfo/PanelCadActions.h"

#include "fakes/RecordingProgramLauncher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace PanelCad;

namespace {

// Makes a row with just the fields the hand-overs look at here. The kind goes into ButtonCode; an
// empty kind is a plain article, and a group row is marked by its own flag instead.
TProductData row(const char *partNo, const char *typeCode, const char *kind = "",
                 bool group = false)
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.TypeCode = QString::fromLatin1(typeCode);
    d.ButtonCode = QString::fromLatin1(kind);
    d.IsGroupRow = group;
    return d;
}

// Plays the window: it keeps what it was asked to show or open, in order, and never blocks on a
// dialog.
class RecordingUi : public IEplanPortalUi
{
public:
    void ShowMessage(const TMessage &message) override { messages.push_back(message); }
    std::optional<QString> AskToken(const QString &current) override
    {
        askedWith << current;
        return answer;
    }
    void OpenFolder(const QString &folder) override { folders << folder; }
    void OpenLink(const QString &link) override { links << link; }

    // Empty by default, which AskToken returns as a cancelled dialog; a test that wants the action
    // to go on sets a token first.
    std::optional<QString> answer;
    std::vector<TMessage> messages;
    QStringList askedWith, folders, links;
};

// Makes missing parent folders as well and returns the path, so that a call can stand where the
// path is needed. The content rarely matters, as most callers just need the file to exist.
QString makeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
}

// One row for each kind the hand-overs tell apart. The tests select rows by pointer, so the rows
// are kept at namespace scope, where they outlive each selection.
const TProductData kPlainA = row("100", "AB-1");
const TProductData kPlainB = row("200", "AB-2");
// The run of blanks inside the type code has to survive unchanged into messages and job files.
const TProductData kStroke = row("300", "DSBC-32-    -PPVA", "X");
const TProductData kIdent = row("400", "VUVG-L14", "F");
const TProductData kAdditional = row("-9", "Own", "A");
const TProductData kGroup = row("G", "Group", "", true);

// The messages are compared with their order, and started tells whether exactly one program start
// is expected or none.
struct CompareCase
{
    const char *why;
    std::vector<const TProductData *> selected;
    std::vector<TMessage> messages;
    bool started;
};

TEST(PanelCad, CompareOfTheSelectedRows)
{
    const QString script = QStringLiteral("/pdm/23d-libs/varko/script/vuq/compare.vbb");
    // Only the folder of this path matters: the program to start is looked for beside it. Nothing
    // is created there by the test, so the expected name is the plain lower-case "pdatamgr.exe".
    const QString assistant = QStringLiteral("/pdm/software/bin/x86/64/assistantredirector.exe");
    // A length article gives a hint but does not stop the comparison, whereas a configurable row
    // ends it. With a length article first and an additional product second, both messages
    // therefore appear, and nothing is started.
    const CompareCase cases[] = {
        {"one row does nothing", {&kPlainA}, {}, false},
        {"three rows do nothing", {&kPlainA, &kPlainB, &kStroke}, {}, false},
        {"two plain articles are compared", {&kPlainA, &kPlainB}, {}, true},
        {"a length article first: the stroke box with its type code, then the comparison",
         {&kStroke, &kPlainA},
         {StrokeHintMessage(kStroke.TypeCode)},
         true},
        {"an ident-code article: the instructions, nothing started",
         {&kIdent, &kPlainA},
         {ConfigurableHintMessage()},
         false},
        {"a length article then an additional product: stroke box, instructions, no start",
         {&kStroke, &kAdditional},
         {StrokeHintMessage(kStroke.TypeCode), ConfigurableHintMessage()},
         false},
        {"a group row counts as configurable",
         {&kPlainA, &kGroup},
         {ConfigurableHintMessage()},
         false},
    };
    for (const CompareCase &c : cases) {
        fakes::RecordingProgramLauncher launcher;
        RecordingUi ui;
        CompareSelected(c.selected, launcher, ui, assistant, script);
        EXPECT_EQ(ui.messages, c.messages) << c.why;
        // Must stop the test on a mismatch, as the checks below read the first start.
        ASSERT_EQ(launcher.starts.size(), c.started ? 1u : 0u) << c.why;
        if (!c.started)
            continue;
        EXPECT_EQ(launcher.starts[0].program, u"/pdm/software/bin/x86/64/pdatamgr.exe") << c.why;
        // The part numbers follow the order of selection: the row selected first becomes -TNR1.
        EXPECT_EQ(launcher.starts[0].arguments,
                  QStringList({"-script", script, "-TNR1", c.selected[0]->PartNo, "-TNR2",
                               c.selected[1]->PartNo}))
            << c.why;
    }
    EXPECT_EQ(StrokeHintMessage("AB-1").Text,
              u"Please edit stroke in PARTdataManager for \r\nAB-1");
}

TEST(PanelCad, CompareProgramBesideTheAssistant)
{
    // Found in its folder whatever the letter case of either name.
    QTemporaryDir dir;
    // Neither name is written the way the program spells it, so on a file system that minds letter
    // case the file is found by a comparison that ignores case. The assistant itself is not
    // created, since its folder is enough.
    makeFile(dir.filePath("bin/PDataMgr.exe"));
    EXPECT_EQ(CompareProgram(dir.filePath("bin/AssistantRedirector.exe")),
              dir.filePath("bin/PDataMgr.exe"));
    // No part-data manager: the start fails with the message naming the empty program.
    fakes::RecordingProgramLauncher launcher;
    launcher.succeed = false;
    RecordingUi ui;
    EXPECT_FALSE(RunCADCompare(launcher, ui, QString(), "s", "1", "2"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].Caption, u"Error");
    // The blank at the end stands before the program path, which is empty here.
    EXPECT_EQ(ui.messages[0].Text, u"Couldn't start pdatamgr.exe ");
    EXPECT_EQ(ui.messages[0].icon, TMessage::Icon::Warning);
}

// Of the five selected rows just the plain and the length article reach the job, in the order of
// selection. The ident-code article, the additional product and the group row are left out without
// failing the start.
TEST(PanelCad, CadBasketJobOfMixedKinds)
{
    QTemporaryDir dir;
    fakes::RecordingProgramLauncher launcher;
    const ToolHandOver::TStart r =
        RunCadBasket({&kIdent, &kPlainA, &kAdditional, &kGroup, &kStroke}, "/tools/cadbasket.exe",
                     launcher, dir.path());
    ASSERT_TRUE(r.Started);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, u"/tools/cadbasket.exe");
    // The job file is passed by path in a single argument, so it must still exist when the program
    // reads it.
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{"-job=" + r.File});
    QFile job(r.File);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    // Each article has its own START and END block; the type code is written twice, and fields
    // without a value stay as empty lines. The file is read without text mode, so the CR LF line
    // ends are compared too.
    EXPECT_EQ(job.readAll(), "FILETYPE=CADBasket_Tool_ASCII_File\r\n"
                             "START:\r\nPN:=100\r\nO1:=\r\nO2:=\r\nFA:=AB-1\r\nTB:=AB-1\r\n"
                             "XH:=\r\nCA:=\r\nEND:\r\n"
                             "START:\r\nPN:=300\r\nO1:=\r\nO2:=\r\nFA:=DSBC-32-    -PPVA\r\n"
                             "TB:=DSBC-32-    -PPVA\r\nXH:=\r\nCA:=\r\nEND:\r\n");
}

class EplanPortal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Needs the slash at its end, because the paths below it are appended directly.
        setup.ProgramFolder = dir.path() + u'/';
        setup.DownloadServer = QStringLiteral("https://dl.test");
        setup.DxfFolder = QStringLiteral("/home/user/Downloads/");
    }
    // Puts a file of that name into the portal's folder. Its content is a dummy without execute
    // permission, which suffices as long as the launcher only records.
    QString install(const char *name)
    {
        return makeFile(dir.filePath(QStringLiteral("EplanDataPortal/") + QLatin1String(name)));
    }

    QTemporaryDir dir;
    TEplanSetup setup;
    fakes::RecordingProgramLauncher launcher;
    RecordingUi ui;
    // Passed by reference to the action, which replaces it by the token entered, so the tests can
    // check what is held afterwards.
    QString token = QStringLiteral("held");
};

TEST_F(EplanPortal, DxfOfTwoRowsThenTheFolder)
{
    const QString program = install("EplanDataPortalAPI.exe");
    ui.answer = QStringLiteral("new-token");
    // The group row is skipped, and each part number is followed by a semicolon: rows 100 and 200
    // give "100;200;".
    RunEplanDataPortal(setup, token, kMethodGetDxf, EplanParts({&kPlainA, &kGroup, &kPlainB}), true,
                       launcher, ui);
    // The dialog is offered the token held before the call, not the new one.
    EXPECT_EQ(ui.askedWith, QStringList{"held"});
    EXPECT_EQ(token, u"new-token");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, program);
    // Each value carries a leading hyphen as part of the argument, so "new-token" is passed as
    // "-new-token".
    EXPECT_EQ(launcher.starts[0].arguments,
              QStringList({"//Token", "-new-token", "/Methode", "-GetDXF", "/Parts", "-100;200;"}));
    EXPECT_EQ(ui.folders, QStringList{setup.DxfFolder});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EplanPortal, CancelFailureAndEarlierProgram)
{
    // Nothing installed: nothing happens.
    RunEplanDataPortal(setup, token, kMethodAddToBasket, "1;", false, launcher, ui);
    // The steps of this test build on each other: the program folder is empty here and gains one
    // program at a time, and the recordings carry over.
    EXPECT_TRUE(ui.askedWith.isEmpty() && ui.messages.empty() && ui.links.isEmpty());

    // The earlier program: the update message and its download folder, no token asked.
    install("EplanDataPortalExtern.exe");
    RunEplanDataPortal(setup, token, kMethodAddToBasket, "1;", false, launcher, ui);
    EXPECT_EQ(ui.messages, std::vector<TMessage>{EplanUpdateMessage()});
    EXPECT_EQ(ui.links,
              QStringList{"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/EPLAN/"});
    EXPECT_TRUE(ui.askedWith.isEmpty());
    // Cleared so that the count of messages at the end covers the later runs alone.
    ui.messages.clear();

    // The current one wins; cancelling the token ends the action and keeps the held token.
    install("EplanDataPortalAPI.exe");
    // No answer has been set yet, so AskToken returns nothing, which counts as cancelling.
    RunEplanDataPortal(setup, token, kMethodGetDxf, "1;", true, launcher, ui);
    EXPECT_EQ(token, u"held");
    EXPECT_TRUE(launcher.starts.empty() && ui.folders.isEmpty());

    // A start that fails says so without the token; the DXF folder still opens.
    ui.answer = QStringLiteral("secret-token");
    launcher.succeed = false;
    RunEplanDataPortal(setup, token, kMethodGetDxf, "1;", true, launcher, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], EplanStartFailedMessage());
    EXPECT_FALSE(ui.messages[0].Text.contains(u"secret"));
    // The one folder comes from this last run, as the cancelled one opened none.
    EXPECT_EQ(ui.folders.size(), 1);
}

// A stand-in data-portal program records what it received: a token with blanks and ";" stays
// one argument and adds none.
TEST_F(EplanPortal, StandInProgramReceivesTheArguments)
{
    const QString program = install("EplanDataPortalAPI.exe");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The first line written is the number of arguments, then one line for each. The output goes
    // to a temporary name and is renamed when complete, so that the waiting loop cannot see a file
    // half written.
    script.write(
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n");
    // Closing writes the buffered script to disk; it has to be complete before it is started.
    script.close();
    // The file was made without execute permission, and the system would refuse to start it.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TDetachedProgramLauncher real;
    ui.answer = QStringLiteral("a b;c \"d\"");
    RunEplanDataPortal(setup, token, kMethodAddToBasket, "100;200;", false, real, ui);
    ASSERT_TRUE(ui.messages.empty());

    // The program runs detached, so there is no end to wait for. The loop polls for its result
    // file and gives up after 20 seconds, after which the open below fails the test.
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(program + ".args") && !deadline.hasExpired())
        QThread::msleep(20);
    QFile args(program + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The count of six proves that the blanks, the semicolon and the quotes in the token have not
    // split it into further arguments.
    EXPECT_EQ(args.readAll(),
              "6\n//Token\n-a b;c \"d\"\n/Methode\n-AddToBasket\n/Parts\n-100;200;\n");
}

// The internal user's CAD button opens the internal service; the panel keeps the public link.
TEST(PanelCad, InternalUsersCadLink)
{
    const TProductData plain = row("100", "AB-1");
    // The shop base ends in a slash and the service address does not: the path of the internal
    // link brings its own. The suffix is appended to both links unchanged.
    TLinkContext c;
    c.ShopBase = QStringLiteral("https://shop.test/");
    c.Country = QStringLiteral("gb/en");
    c.AndSuffix = QStringLiteral("&vkacid=Q");
    c.CountryCode = QStringLiteral("en-gb_gb");
    c.InternalCadService = QStringLiteral("https://cad.intra");
    // Finds the one row by its part number and gives null for others. It captures the row by
    // reference, so the row has to outlive the context.
    c.FindRow = [&plain](const QString &p) { return p == plain.PartNo ? &plain : nullptr; };

    // The fourth argument marks the internal user. It changes Open alone; Keep is the public shop
    // link for both users, so for an external user the two are equal.
    const TCadLinks internal = CadButtonLinks(c, "100", "", true, "", "");
    EXPECT_EQ(internal.Open, u"https://cad.intra/eap/en-gb_gb/VUQ3CAD2Internal/start.do?PartNo=100"
                             "&IDCODE1=&IDCODE2=&vkacid=Q");
    EXPECT_EQ(internal.Keep, u"https://shop.test/gb/en/a/100?autoShowCad=true&vkacid=Q");
    const TCadLinks external = CadButtonLinks(c, "100", "", false, "", "");
    EXPECT_EQ(external.Open, external.Keep);
    EXPECT_EQ(external.Keep, internal.Keep);
}

} // namespace
