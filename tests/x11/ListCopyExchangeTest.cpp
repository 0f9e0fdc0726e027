// The formatted copy of a parts list under a real X server, read by another program: xclip
// takes the HTML and the text from the clipboard, Python's HTML parser reads the table.
#include "core/ClipboardPort.h"
#include "partslist/forms/ListExportsFixture.h"
#include "support/OtherReader.h"
#include "support/X11Display.h"

#include <QAction>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace listexports;

namespace {

// Skips instead of failing when the machine has no X server, no xclip or no python3, since the
// test needs all three. The base class is set up only after those checks, because GTEST_SKIP
// returns from SetUp at once.
class ListCopyExchange : public ListExportsWindow
{
protected:
    void SetUp() override
    {
        if (!X11Display::Running())
            GTEST_SKIP() << X11Display::SkipReason().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed";
        if (!OtherReader::HavePython())
            GTEST_SKIP() << "python3 is not installed";
        ListExportsWindow::SetUp();
        // Gives the form the system clipboard port through a hook that is only stored here, so it
        // has to be in place before a test calls startWith.
        beforeCreate = [](TMainForm &f) {
            f.Clipboard().FClipboardPort = std::make_shared<TSystemClipboard>();
        };
    }

    // What another program reads from the clipboard (the window answers meanwhile).
    static QByteArray xclipRead(const QString &target)
    {
        // The test program itself owns the clipboard, so it must keep handling events while xclip
        // asks for the data. QTest::qWait does that in steps of 10 ms; a blocking waitForFinished
        // would leave the request unanswered. After five seconds the loop gives up and returns
        // whatever xclip has written so far, and an xclip that did not start gives an empty array.
        QProcess p;
        p.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o", "-t", target});
        if (!p.waitForStarted(5000))
            return {};
        QElapsedTimer waited;
        waited.start();
        while (p.state() != QProcess::NotRunning && waited.elapsed() < 5000)
            QTest::qWait(10);
        return p.readAllStandardOutput();
    }
};

// The table's rows and cells as Python's HTML parser reads them, and what follows the table.
const char *const kTableReader = R"(
import json, sys
from html.parser import HTMLParser
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.depth, self.rows, self.row, self.after = 0, 0, [], None, []
        self.closed = False
    def handle_starttag(self, tag, attrs):
        if tag == 'table':
            self.tables += 1
            self.depth += 1
        elif self.depth and tag == 'tr':
            self.row = []
        elif self.depth and tag in ('td', 'th') and self.row is not None:
            self.row.append('')
        elif self.closed and tag == 'a':
            self.after.append(dict(attrs).get('href', ''))
    def handle_endtag(self, tag):
        if tag == 'table':
            self.depth -= 1
        elif tag == 'html':
            self.closed = True
        elif tag == 'tr' and self.row is not None:
            self.rows.append(self.row)
            self.row = None
    def handle_data(self, data):
        if self.row:
            self.row[-1] += data
r = Reader()
r.feed(sys.stdin.buffer.read().decode('utf-8'))
r.close()
print(json.dumps({'tables': r.tables, 'rows': r.rows, 'after': r.after}))
)";

TEST_F(ListCopyExchange, AnotherProgramReadsTheCopiedList)
{
    TMainForm &f = startWith({"8076", "8077"});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    list(1).AppendRow(listRow("2", "8076", "TYPE-8076", "Valve <b>&"));
    list(1).AppendRow(listRow("1", "8077", "TYPE-8077", "Cylinder"));
    list(1).AppendRow(listRow("5", "9999", "OTHER", "Not in the catalogue"));

    // The answer to the export dialog is arranged before the action is triggered, and answersDue
    // at 0 shows that it was used.
    answer("ButtonExportOK");
    PartListForm->PartsListCopyAll->trigger();
    ASSERT_EQ(answersDue, 0);

    const QByteArray text = xclipRead(QStringLiteral("UTF8_STRING"));
    const QList<QByteArray> lines = text.split('\n');
    // Splitting at the newlines gives five pieces: the heading, the three parts and the empty
    // piece after the last newline. That empty piece is why the loop checks only the first four
    // for the tab and carriage return.
    ASSERT_EQ(lines.size(), 5) << text.constData();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].endsWith("\t\r")) << i << " " << lines[i].constData();
    EXPECT_TRUE(lines[1].contains("\tValve <b>&\t"));

    const QByteArray html = xclipRead(QStringLiteral("text/html"));
    QString error;
    const auto parsed = OtherReader::RunPython(QString::fromLatin1(kTableReader), {}, html, error);
    ASSERT_TRUE(parsed) << error.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(*parsed).object();
    EXPECT_EQ(read["tables"].toInt(), 1);
    const QJsonArray rows = read["rows"].toArray();
    ASSERT_EQ(rows.size(), 4) << html.constData();
    for (const QJsonValue &row : rows)
        EXPECT_EQ(row.toArray().size(), 7); // the small photo, the symbol and five columns
    // Row 0 is the heading, so row 1 is part 8076. Had its description gone into the HTML
    // unescaped, the parser would have taken the b as a tag and the cell would have lost it.
    EXPECT_EQ(rows[1].toArray()[5].toString(), "Valve <b>&");
    EXPECT_EQ(rows[3].toArray()[3].toString(), "9999");
    // The basket link after the closing html tag.
    const QJsonArray after = read["after"].toArray();
    ASSERT_EQ(after.size(), 2);
    // The first list row, part 8076 with quantity 2, must come out as m_1 and q_1.
    EXPECT_TRUE(after[1].toString().contains("/addtobasket/wrap?&m_1=8076&q_1=2"));
}

} // namespace
