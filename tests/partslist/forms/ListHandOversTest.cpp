// The hand-overs of the parts-list window as a user reaches them: the XML list to a stand-in
// circuit-drawing program, the EPLAN part list, the CAD basket job against a fake web
// catalogue, the CAD comparison of two rows, and the compare and projects links.
#include "ListOutputsFixture.h"
#include "core/Deployment.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainWindowTools.h"
#include "fakes/FakeHttpServer.h"
#include "partslist/forms/PartsListToolHandOvers.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "support/OtherReader.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QUrlQuery>

namespace {

using namespace PartsListColumn;

// Adds to the shared window fixture a machine-wide registry root inside the test folder, a real
// program that can be started, and helpers that watch the hand-over files.
class ListHandOvers : public ListOutputsWindow
{
protected:
    // The base comes first, as it provides the folder. With the root moved there, the search for
    // installed tools sees what the test put in place and not what this computer has.
    void SetUp() override
    {
        ListOutputsWindow::SetUp();
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
    }
    void TearDown() override
    {
        // The window is taken down while the root and the overrides still hold, so nothing it does
        // on closing reaches the computer's own settings.
        ListOutputsWindow::TearDown();
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
        Deployment::clearOverrides();
    }
    // A program that records its arguments and keeps a copy of the file it is given.
    QString standInProgram()
    {
        const QString program = tempFile("sorvane.sh");
        QFile script(program);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncp \"$1\" \"$0.copy\"\nprintf '%s\\n' \"$#\" \"$@\" > "
                     "\"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n");
        // The script is closed before it is made executable and started; Linux refuses to run a
        // file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    static QByteArray waitFor(const QString &path)
    {
        // The program runs on its own, so the test looks for its file every 20 ms for at most 20
        // seconds. The wait may end without a file, which is why the caller checks what it got.
        const QDeadlineTimer deadline(20000);
        while (!QFile::exists(path) && !deadline.hasExpired())
            QThread::msleep(20);
        return read(path);
    }
    static QStringList handOverFiles()
    {
        // Sees only files named like the hand-overs, so that a list taken before and one taken
        // after a failed run show whether something was left behind.
        return QDir(SystemInfo::PrivateTempFolder())
            .entryList({QStringLiteral("tmp*.tmp")}, QDir::Files);
    }
    // Gives a copy, so that a state taken before a call can be compared with the list after it.
    static std::vector<TPartsListRow> rows() { return list().Rows(); }
};

TEST_F(ListHandOvers, SchematicProgramGetsTheWholeListAsOneArgument)
{
    recordStarts = false; // the window starts the configured program itself
    // The program writes .args under another name and renames it as its last step. Once that file
    // exists it is complete, and so is the .copy made before it.
    const QString program = standInProgram();
    {
        // The path is written and flushed before the window starts, since the start reads it and
        // shows the menu entry checked below only if the program is known.
        TRegistry reg(RegistryRoot::CurrentUser);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Varko\\Sorvane\\"), true));
        reg.WriteString(QStringLiteral("ExePath"), program);
        reg.Flush();
    }
    start();
    ASSERT_TRUE(PartListForm->PartsListAddToSorvane->isVisible());
    // Quotes, angle brackets, an ampersand and a tab are all characters that XML has to escape in
    // an attribute.
    fill({MakeRow({{Quantity, "1"},
                   {PartNo, "1001"},
                   {Type, "DSBC \"32\""},
                   {ID1, "AB-32-0100-CD"},
                   {Remarks, "Tom & Jerry <1>"}}),
          MakeRow({{Quantity, "2"}, {PartNo, "1002"}, {Type, "T"}, {CustPartNo, "C\t7"}}),
          MakeRow({{Quantity, "3"}, {PartNo, "1003"}, {ID2, "Z"}})});
    PartListForm->SetListName(1, "Machine \"A\"");
    // A single selected row must not narrow the hand-over: the XML has to hold all three.
    select({2});

    QTest::keyClick(PartListForm->ListView(1), Qt::Key_F, Qt::ControlModifier);
    const QByteArray args = waitFor(program + ".args");
    const QList<QByteArray> lines = args.split('\n');
    // The first line is the number of arguments and the second the path. Fewer lines mean that the
    // program did not run in time.
    ASSERT_GE(lines.size(), 2) << args.toStdString();
    EXPECT_EQ(lines[0], "1");
    const QString handed = QString::fromUtf8(lines[1]);
    EXPECT_EQ(QFileInfo(handed).absolutePath(),
              QDir(SystemInfo::PrivateTempFolder()).absolutePath());
    EXPECT_TRUE(QFileInfo(handed).fileName().startsWith("tmp"));
    // A successful start says nothing to the user.
    EXPECT_TRUE(messages.isEmpty());

    // What the program received has been checked by now; reading the XML needs a parser other than
    // the one under test.
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    const auto out = OtherReader::RunPython(QStringLiteral(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.tag, root.get('creator'), root.get('name'))
for item in root:
    print(item.tag, sorted(item.attrib.items()))
    for a in item:
        print(' ', a.tag, a.get('name'), repr(a.get('value')))
)"),
                                            {program + ".copy"}, {}, error);
    // Python read the copy made by the script and not the file handed over, so the result does not
    // depend on how long that file is kept.
    ASSERT_TRUE(out) << error.toStdString();
    // Empty fields give no attribute, except type, which is written even when empty. The stroke
    // comes out of AB-32-0100-CD as 100, without its leading zero. The tab in C\t7 survives only
    // if it is written as a character reference, since a parser turns a raw tab in an attribute
    // into a blank.
    EXPECT_EQ(out->toStdString(),
              "parts-list Pardex Machine \"A\"\n"
              "item [('id1', 'AB-32-0100-CD'), ('part-no', '1001'), ('quantity', '1'), "
              "('type', 'DSBC \"32\"'), ('x-stroke', '100')]\n"
              "  attrib Remarks 'Tom & Jerry <1>'\n"
              "item [('cust-part-no', 'C\\t7'), ('part-no', '1002'), ('quantity', '2'), "
              "('type', 'T')]\n"
              "  attrib Remarks ''\n"
              "item [('id2', 'Z'), ('part-no', '1003'), ('quantity', '3'), ('type', '')]\n"
              "  attrib Remarks ''\n");
}

TEST_F(ListHandOvers, AProgramThatCannotStartIsToldAndTheListStays)
{
    recordStarts = false;
    TMainForm &f = start();
    // The file exists but has no permission to run, which fails at another point than a path that
    // leads nowhere. Both must end in the same message.
    const QString plain = tempFile("not-executable");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    fill({MakeRow({{Quantity, "1"}, {PartNo, "1001"}})});
    // Kept for the comparison at the end: none of the four failed starts may change a row.
    const std::vector<TPartsListRow> before = rows();

    for (const QString &configured : {tempFile("missing.exe"), plain}) {
        messages.clear();
        f.LocalTools().FSorvaneChosenExe = configured;
        PartListForm->Add2SorvaneClick();
        ASSERT_EQ(messages.size(), 1) << configured.toStdString();
        EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
        EXPECT_EQ(messages[0].title, "Error");
        EXPECT_EQ(messages[0].text, "Couldn't start Sorvane");

        // Cleared between the two tools, so that the single message below is the one for
        // CADBasket.
        messages.clear();
        f.LocalTools().FCadBasketExe = configured;
        PartListForm->CADBasketClick();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, "Couldn't start CADBasket.exe");
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(ListHandOvers, EditionMenuAndEplanPartList)
{
    TMainForm &f = start();
    // The starts are only recorded in this test, so neither program has to exist.
    f.LocalTools().FSorvaneExe = "/opt/sorvane/starter";
    f.LocalTools().FSorvaneProExe = "/opt/sorvane/pro";
    std::vector<std::tuple<QString, QString, bool>> eplan;
    // The call to the data portal is replaced by a recorder before any menu entry runs; the token
    // prompt and the program itself are left to the next test.
    PartListForm->ToolHandOvers().RunEplanDataPortal = [&eplan](const QString &method,
                                                                const QString &parts, bool folder) {
        eplan.emplace_back(method, parts, folder);
    };

    // An empty list starts nothing, but hands an empty part list to EPLAN.
    item("Sorvane5Starter1")->trigger();
    EXPECT_TRUE(launcher->starts.empty());
    item("MenuItemEPLANBasketPL")->trigger();

    fill({MakeRow({{PartNo, "1001"}}), MakeRow({{PartNo, "1002"}})});
    item("Sorvane5Professional1")->trigger();
    item("Sorvane5Starter1")->trigger();
    // Only the two starts with rows count; the one tried on the empty list must not be among them.
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(launcher->starts[0].program, "/opt/sorvane/pro");
    EXPECT_EQ(launcher->starts[1].program, "/opt/sorvane/starter");
    // Picking an edition also makes it the chosen program. The starter edition was picked last, so
    // it is the one that stays.
    EXPECT_EQ(f.LocalTools().FSorvaneChosenExe, "/opt/sorvane/starter");
    for (const auto &start : launcher->starts)
        EXPECT_EQ(start.arguments.size(), 1);

    item("MenuItemEPLANBasketPL")->trigger();
    item("MenuItemEPLANDXFPL")->trigger();
    using Call = std::tuple<QString, QString, bool>;
    // Each part number is followed by a semicolon, the last one too, and an empty list gives an
    // empty text. The flag is set for the drawing download alone.
    EXPECT_EQ(eplan, (std::vector<Call>{{"AddToBasket", "", false},
                                        {"AddToBasket", "1001;1002;", false},
                                        {"GetDXF", "1001;1002;", true}}));
}

TEST_F(ListHandOvers, EplanEntriesReachTheInstalledDataPortal)
{
    const QString programFolder = tempFile("program");
    ASSERT_TRUE(QDir().mkpath(programFolder + "/EplanDataPortal"));
    // An empty file is enough, as only its presence is looked for and the start itself is
    // recorded. It has to be there before the window starts, because the menu entries depend on
    // it.
    QFile portal(programFolder + "/EplanDataPortal/EplanDataPortalAPI.exe");
    ASSERT_TRUE(portal.open(QIODevice::WriteOnly));
    portal.close();
    // Back to the test program's own folder after, not to the folder shared by every test run.
    const auto restore =
        qScopeGuard([saved = SystemInfo::ProgramFolder()] { SystemInfo::SetProgramFolder(saved); });
    // The guard has read the old folder by now, so it has to stand above this line. It also puts
    // the folder back when an assertion leaves the test early.
    SystemInfo::SetProgramFolder(programFolder);
    ASSERT_TRUE(QDir().mkpath(tempFile("dxf")));
    Deployment::setOverride("EplanDxfFolder", tempFile("dxf"));
    start();
    // The entries follow the main window's, which the installed portal shows.
    ASSERT_TRUE(item("MenuItemEPLANDXFPL")->isVisible());
    ASSERT_TRUE(item("MenuItemEPLANBasketPL")->isVisible());
    EXPECT_NE(PartListForm->BtnCADBasket->menu(), nullptr);

    fill({MakeRow({{PartNo, "1001"}}), MakeRow({{PartNo, "1002"}})});
    // The queue of dialog answers also serves the prompt for the token, whose input must be
    // masked.
    FileDialogs::QueueAnswer(QStringLiteral("pat-1"));
    item("MenuItemEPLANDXFPL")->trigger();
    EXPECT_TRUE(FileDialogs::LastRequest().masked);
    // The token entered once is offered again for the basket.
    FileDialogs::QueueAnswer(QStringLiteral("pat-1"));
    item("MenuItemEPLANBasketPL")->trigger();
    ASSERT_EQ(launcher->starts.size(), 2u);
    for (const auto &s : launcher->starts)
        EXPECT_EQ(s.program, portal.fileName());
    // Every value is handed over with a hyphen in front of it, the token and the list of parts
    // included, while the names of the parameters begin with slashes.
    EXPECT_EQ(launcher->starts[0].arguments,
              (QStringList{"//Token", "-pat-1", "/Methode", "-GetDXF", "/Parts", "-1001;1002;"}));
    EXPECT_EQ(
        launcher->starts[1].arguments,
        (QStringList{"//Token", "-pat-1", "/Methode", "-AddToBasket", "/Parts", "-1001;1002;"}));
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, "pat-1");
    // Only the DXF download opens its folder.
    EXPECT_EQ(opener->opened, QStringList{QUrl::fromLocalFile(tempFile("dxf")).toString()});
}

TEST_F(ListHandOvers, CadBasketJobAgainstTheWebCatalogue)
{
    fakes::FakeHttpServer server;
    // Builds one answer of the fake catalogue, always as XML, so that the cases below differ only
    // in status and body.
    const auto reply = [](int status, std::string body) {
        fakes::FakeAnswer a;
        a.status = status;
        a.body = std::move(body);
        a.contentType = "text/xml";
        return a;
    };
    // Wraps the parameters in the document the catalogue sends, with its namespace and nesting, so
    // the window has to find them where they really stand.
    const auto answer = [](const std::string &parameters) {
        return "<Wemtal:Document xmlns:Wemtal=\"urn:w\"><Wemtal:ApplicationParameter>"
               "<WemtalDocument><CADParameters>" +
               parameters +
               "</CADParameters><CADIsConfigured>1</CADIsConfigured></WemtalDocument>"
               "</Wemtal:ApplicationParameter></Wemtal:Document>";
    };
    Deployment::setOverride("CadQueryAccount", "ABCDEFG");
    TMainForm &f = start(); // the user agent is known from here on
    server.expect("GET", "/cat/xvuq/xvuq.asp")
        .header("User-Agent", UserAgentText.toStdString())
        .replyWith([answer, reply](const fakes::ReceivedRequest &r) {
            const QUrlQuery query(QUrl(QString::fromStdString(r.target)));
            // The account has to arrive in both fields. With either one missing the catalogue
            // refuses, and the configured article would be absent from the job.
            if (query.queryItemValue("xU") != "ABCDEFG" || query.queryItemValue("xP") != "ABCDEFG")
                return reply(403, "no");
            // The ampersand is escaped twice: reading the XML turns the text into p=1&#x26;q=2,
            // and only a second decoding gives the p=1&q=2 expected in the job.
            if (query.queryItemValue("IDCODE1") == "F-OK")
                return reply(200, answer("p=1&amp;#x26;q=2"));
            return reply(404, "not configured");
        });
    // From here on the web queries go to the fake server. The address is changed after the start
    // and before the first job.
    f.Language().FWebBase = server.url("/");
    f.LocalTools().FCadBasketExe = "/opt/cad/cadbasket.exe";
    // This row needs no answer from the catalogue: its CA line is made from AddInfo2. The query
    // matters for the rows whose ID1 begins with F-.
    fill({MakeRow({{PartNo, "1001"},
                   {ID1, "DSBC"},
                   {Type, "DSBC-32"},
                   {Stroke, "50"},
                   {AddInfo2, "c9"}}),
          MakeRow({{PartNo, "1002"}, {ID1, "F-OK"}, {ID2, "Y"}, {Type, "AB | CD"}}),
          MakeRow({{PartNo, "1002"}, {ID1, "F-404"}}), // left out
          MakeRow({{PartNo, "999999"}})});             // not in the result list

    PartListForm->MNUCAD->trigger();
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, "/opt/cad/cadbasket.exe");
    const QStringList arguments = launcher->starts[0].arguments;
    // The job is one argument whose first 5 characters are "-job="; the rest is the path of the
    // file read below.
    ASSERT_EQ(arguments.size(), 1);
    ASSERT_TRUE(arguments[0].startsWith("-job="));
    // Four rows give two blocks. Each lists the same fields in the same order, and a field without
    // a value keeps its line.
    EXPECT_EQ(read(arguments[0].mid(5)),
              "FILETYPE=CADBasket_Tool_ASCII_File\r\n"
              "START:\r\nPN:=1001\r\nO1:=DSBC\r\nO2:=\r\nFA:=DSBC-32\r\nTB:=DSBC-32\r\nXH:=50\r\n"
              "CA:=customer_number_cns=c9\r\nEND:\r\n"
              "START:\r\nPN:=1002\r\nO1:=F-OK\r\nO2:=Y\r\nFA:=AB | CD\r\nTB:=AB | CD\r\nXH:=\r\n"
              "CA:=p=1&q=2\r\nEND:\r\n");
    EXPECT_TRUE(server.allExpectationsMet());
    // The article refused with 404 is left out without a word to the user.
    EXPECT_TRUE(messages.isEmpty());

    // Without an answer: a message that does not show the query, no job, no start.
    server.stop();
    // Taken before the failing run, so that the comparison at the end shows whether it left a job
    // file behind.
    const QStringList files = handOverFiles();
    PartListForm->CADBasketClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    // The query carries the account, so an error text that quoted the address would show it to the
    // user.
    EXPECT_FALSE(messages[0].text.contains("ABCDEFG")) << messages[0].text.toStdString();
    EXPECT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(handOverFiles(), files);
}

TEST_F(ListHandOvers, CadComparisonOfTheSelectedRows)
{
    TMainForm &f = start();
    f.LocalTools().FCadAssistantPath = "/opt/cad/assistantredirector.exe";
    f.LocalTools().FCadCompareScript = "/opt/cad/compare.vbb";
    // The rows cover each kind the comparison tells apart: plain articles (1001, 1004), a
    // configurable one (1002), one of variable length (1003) and two part numbers that are not
    // whole numbers.
    fill({MakeRow({{PartNo, "1001"}}), MakeRow({{PartNo, "1004"}}), MakeRow({{PartNo, "1002"}}),
          MakeRow({{PartNo, "1003"}}), MakeRow({{PartNo, "AB-1"}}), MakeRow({{PartNo, "CD-2"}})});
    const struct
    {
        std::initializer_list<int> selected;
        QStringList titles; // of the notes shown, in order
        QString a, b;       // empty: nothing started
    } cases[] = {
        {{0, 1, 4, 3}, {"Please note"}, "1001", "1003"}, // first and last whole numbers
        {{0, 1}, {}, "1001", "1004"},
        {{0, 2}, {"Compare configurable products"}, "", ""},
        {{4, 5}, {}, "", ""}, // no whole numbers
        {{1}, {}, "", ""},
    };
    for (const auto &c : cases) {
        messages.clear();
        // Starts of the case before must not count, above all for the cases that expect none.
        launcher->starts.clear();
        select(c.selected);
        PartListForm->BtnCADComparePL->click();
        QStringList titles;
        for (const auto &m : messages)
            titles << m.title;
        EXPECT_EQ(titles, c.titles) << c.a.toStdString();
        // Nothing may start here. The case ends at this point because there are no arguments to
        // look at.
        if (c.a.isEmpty()) {
            EXPECT_TRUE(launcher->starts.empty());
            continue;
        }
        ASSERT_EQ(launcher->starts.size(), 1u);
        // The program is not the configured one: pdatamgr.exe is taken from the folder in which
        // the configured redirector lies.
        EXPECT_EQ(launcher->starts[0].program, "/opt/cad/pdatamgr.exe");
        EXPECT_EQ(launcher->starts[0].arguments,
                  (QStringList{"-script", "/opt/cad/compare.vbb", "-TNR1", c.a, "-TNR2", c.b}));
    }
    // The note of an article of variable length names both part numbers.
    select({0, 3});
    messages.clear();
    PartListForm->BtnCADComparePL->click();
    ASSERT_EQ(messages.size(), 1);
    // The comparison still starts for an article of variable length; the note only tells the user
    // which two numbers it concerns.
    EXPECT_TRUE(messages[0].text.endsWith("\r\n1001/1003"));
}

TEST_F(ListHandOvers, CompareLinksOfTheSelectedRows)
{
    TMainForm &f = start();
    // Base address, locale segment and analytics parameter are given fixed values, so that the
    // whole link can be compared as text.
    f.Language().FWebBase = "https://shop.example/";
    f.Language().FLocaleSegment = "gb/en";
    f.User().FAnalyticsParam = "&vkacid=K1";
    fill({MakeRow({{PartNo, "1003"}, {Type, "T3"}, {ID1, "AB 1"}, {ID2, "X"}}),
          MakeRow({{PartNo, "1001"}, {Type, "T1"}, {ID1, "MID"}}),
          MakeRow({{PartNo, "AB-1"}, {Type, "T"}}), // no whole number
          MakeRow({{PartNo, "1002"}}),              // no type
          MakeRow({{PartNo, "1004"}, {Type, "T4"}, {ID1, "CD"}, {ID2, "Y"}})});
    // Only rows with a whole part number and a type count, so AB-1 and the row without a type are
    // missing. The numbers follow the list and not the order of selection, which is mixed on
    // purpose below.
    const QString link =
        "https://shop.example/gb/en/article-comparison?articles=1003,1001,1004&vkacid=K1";
    for (const char *copy : {"CopyProductCompareLink", "CopyLinkSPCCompare"})
        EXPECT_EQ(item(copy)->text(), f.Language().GetProgramString(212));

    select({4, 2, 0, 1, 3});
    PartListForm->BtnPartslistCompare->click();
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened[0], link);
    item("CopyProductCompareLink")->trigger();
    EXPECT_EQ(clipboard->writes.last(), link + "\r\n");
    item("MenuItemProductCompare")->trigger();
    // The ampersand in the caption only marks the shortcut letter and must not reach the copied
    // text.
    const QString caption = PartListForm->PartsListCompare->text().remove(u'&');
    EXPECT_TRUE(clipboard->writes.last().contains(caption + " 1003,1001,1004 --> " + link))
        << clipboard->writes.last().toStdString();

    // No rows that count: the hint, and nothing opened or copied.
    select({2, 3});
    // Counted before the three commands, so that each of them can be shown to leave the clipboard
    // alone.
    const qsizetype writes = clipboard->writes.size();
    for (const std::function<void()> &action : std::initializer_list<std::function<void()>>{
             [] { PartListForm->BtnPartslistCompare->click(); },
             [] { item("CopyProductCompareLink")->trigger(); },
             [] { item("EDProductCompare")->trigger(); }}) {
        // Each command has to give the hint once, so the one before is removed.
        messages.clear();
        action();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].title, "Hint");
        EXPECT_EQ(messages[0].text, "Please select multiple lines with CTRL click or SHIFT click.");
    }
    // Still the one page opened at the beginning.
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(clipboard->writes.size(), writes);

    // Spare parts: the first selected row is the target, the last the original.
    select({0, 1, 4});
    // The middle row plays no part: the search holds ID1 and ID2 of the first row, then those of
    // the last, parted by bars. The blank in "AB 1" becomes %20.
    PartListForm->BtnSPCCompare->click();
    const QString spare = PartListForm->LabelSPCCompare->Link();
    EXPECT_EQ(spare, "https://shop.example/spc/en_gb/SparePartsCatalogue/"
                     "?search=AB%201|X|CD|Y&vkacid=K1");
    ASSERT_EQ(opener->opened.size(), 2);
    // Compared as addresses and not as text, since the opened form may write characters such as
    // the bar in another encoding.
    EXPECT_EQ(QUrl(opener->opened[1]), QUrl(spare));
    item("CopyLinkSPCCompare")->trigger();
    EXPECT_EQ(clipboard->writes.last(), spare + "\r\n");
    item("MenuItemSPCCompare")->trigger();
    const QString copied = clipboard->writes.last();
    EXPECT_TRUE(copied.contains("\r\nTarget product: AB 1    X\r\nOriginal product: CD    Y\r\n"))
        << copied.toStdString();
    // The line breaks of the formatted version must not appear in the plain text.
    EXPECT_FALSE(copied.contains("<br>"));
}

TEST_F(ListHandOvers, ProjectsLinkDecodesToTheRows)
{
    TMainForm &f = start();
    f.Language().FWebBase = "https://shop.example/";
    // The rows try the selection and the encoding: one has no part number and is left out, one has
    // brackets in its ID1, and one has quotes, a backslash, a tab and an umlaut. The quantity "x"
    // is passed on as it is.
    fill({MakeRow({{Quantity, "5"}, {PartNo, "1001"}}),
          MakeRow({{Quantity, "2"}, {PartNo, "1002"}, {ID1, "A[1]"}, {ID2, "B"}}),
          MakeRow({{Quantity, "9"}}), // no part number
          MakeRow({{Quantity, "x"}, {PartNo, "1003"}, {ID1, "Ü \"q\" \\ \t"}})});
    const QToolButton *button = PartListForm->BtnAdd2MyProjects;
    EXPECT_TRUE(!button->text().isEmpty() || !button->icon().isNull());
    PartListForm->BtnAdd2MyProjects->click();
    ASSERT_EQ(opener->opened.size(), 1);
    const QString prefix = "https://shop.example/my-account/pardex-import/";
    ASSERT_TRUE(opener->opened[0].startsWith(prefix));
    const QString payload = opener->opened[0].mid(prefix.size());
    // The payload is part of the path, so it uses the URL alphabet of Base64 and goes without
    // padding, line breaks and percent signs.
    for (const QChar c : {u'+', u'/', u'=', u'\n', u'%'})
        EXPECT_FALSE(payload.contains(c)) << payload.toStdString();

    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    // The script adds the missing padding first: a length of 10 needs two equals signs, as -10 % 4
    // is 2. The rows are joined by commas without a surrounding bracket, so it adds the brackets
    // before reading them as JSON.
    const auto out = OtherReader::RunPython(QStringLiteral(R"(
import base64, gzip, json, sys
data = sys.argv[1]
text = gzip.decompress(base64.urlsafe_b64decode(data + '=' * (-len(data) % 4))).decode('utf-8')
for row in json.loads('[' + text + ']'):
    print(json.dumps(list(row.items()), ensure_ascii=False))
)"),
                                            {payload}, {}, error);
    ASSERT_TRUE(out) << error.toStdString();
    // The names are printed in the order in which they were sent, so that order is checked too.
    // orderCode1 is always sent, even when empty, orderCode2 only with a value, and A[1] loses its
    // brackets.
    EXPECT_EQ(QString::fromUtf8(*out).toStdString(),
              "[[\"quantity\", \"5\"], [\"partNumber\", \"1001\"], [\"orderCode1\", \"\"]]\n"
              "[[\"quantity\", \"2\"], [\"partNumber\", \"1002\"], [\"orderCode1\", \"A1\"], "
              "[\"orderCode2\", \"B\"]]\n"
              "[[\"quantity\", \"x\"], [\"partNumber\", \"1003\"], "
              "[\"orderCode1\", \"Ü \\\"q\\\" \\\\ \\t\"]]\n");

    // An empty list opens the address with the encoding of an empty payload.
    list().Clear();
    PartListForm->BtnAdd2MyProjects->click();
    ASSERT_EQ(opener->opened.size(), 2);
    // Compressing an empty text still gives the header and trailer of gzip, so the address is
    // longer than its prefix.
    EXPECT_GT(opener->opened[1].size(), prefix.size());
}

} // namespace
