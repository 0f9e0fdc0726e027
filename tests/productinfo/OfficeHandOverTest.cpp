/*
 * Checks the hand-over of article data to a mail program or word processor on two levels. The
 * subject text and the choice between document and mail are tested with a recording fake, without
 * files. The desktop implementation then really writes files below a temporary folder and passes
 * their URLs to an opener that just records them, so the tests can read back what a desktop
 * program would have been given. The mail draft is parsed by a Python process where there is one;
 * failures are checked by the text of the exception they raise.
 */
#include "productinfo/OfficeHandOver.h"

#include "core/DesktopLinks.h"
#include "fakes/RecordingOfficeHandOver.h"
#include "support/OtherReader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A URL is recorded before the result is returned, so a refused opening counts as well. The
// Failures test relies on this when it expects one entry after one refused mail.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QList<QUrl> opened;
    // Result of each OpenUrl call; false plays a desktop that has no program for the file.
    bool opens = true;
};

// An article with five captions of which the flags of columns 1 and 2 alone are set here. Columns
// 3 and 4 carry a text on purpose: a subject built without asking InfoLoaded would show "not
// loaded".
THandOverDetails details(bool condensed)
{
    THandOverDetails d;
    d.Description = QStringLiteral("Cylinder");
    d.TypeCode = QStringLiteral("DSBC-32");
    d.PartNo = QStringLiteral("538935");
    d.Condensed = condensed;
    d.InfoLoaded[1] = d.InfoLoaded[2] = true;
    d.InfoCaptions = {QString(), QStringLiteral("Red"), QStringLiteral("5 kg"),
                      QStringLiteral("not loaded"), QStringLiteral("not loaded")};
    return d;
}

// Description, type code and part number are each followed by a blank, so an uncondensed subject
// ends in one, and the expected texts include it. An empty subject drops the colon along with the
// prefix.
TEST(OfficeHandOverTest, Subjects)
{
    const struct
    {
        const char *subject;
        bool addDetails;
        bool condensed;
        const char *expected;
    } cases[] = {
        {"Datasheet", true, false, "Datasheet: Cylinder DSBC-32 538935 "},
        {"", true, false, "Cylinder DSBC-32 538935 "},
        {"Datasheet", false, true, "Datasheet"}, // without details the text as given
        {"", false, false, ""},
        // Condensed: the captions of the loaded columns 1 and 2, a blank only after the first.
        {"", true, true, "Cylinder DSBC-32 538935 Red 5 kg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HandOverSubject(QString::fromUtf8(c.subject), c.addDetails, details(c.condensed)),
                  QString::fromUtf8(c.expected))
            << c.subject << c.addDetails << c.condensed;
}

// The hand-over gets the buffer it was given; a document no subject.
TEST(OfficeHandOverTest, PayloadAndTarget)
{
    fakes::RecordingOfficeHandOver office;
    // The two calls differ in the fourth argument, which picks the document (true) or the mail
    // (false); the third asks for the article details. Different HTML buffers make a mixed-up
    // buffer visible.
    ExportToWordOrOutlook(office, QStringLiteral("Datasheet"), true, true, details(false),
                          "<b>1</b>");
    ExportToWordOrOutlook(office, QStringLiteral("Datasheet"), true, false, details(false),
                          "<i>2</i>");
    // Has to stop the test on failure, since the lines below index both calls.
    ASSERT_EQ(office.calls.size(), 2u);
    EXPECT_TRUE(office.calls[0].Word);
    EXPECT_EQ(office.calls[0].Html, "<b>1</b>");
    EXPECT_FALSE(office.calls[1].Word);
    EXPECT_EQ(office.calls[1].Subject, QStringLiteral("Datasheet: Cylinder DSBC-32 538935 "));
    EXPECT_EQ(office.calls[1].Html, "<i>2</i>");
}

// The test framework makes a new fixture object for each test, so each one begins with an empty
// opener and a folder of its own, which QTemporaryDir removes together with its files.
class DesktopHandOverTest : public ::testing::Test
{
protected:
    // This subfolder is not created here: the hand-over has to make it before it can write.
    QString folder() const { return dir.path() + QStringLiteral("/Exports"); }
    QTemporaryDir dir;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// The draft as a mail program reads it: Python's email package parses the file the opener was
// handed.
TEST_F(DesktopHandOverTest, MailDraftReadByAnotherProgram)
{
    TDesktopOfficeHandOver office(folder(), opener);
    // Long enough to take several encoded words, with characters of two and three bytes.
    const QString subject = QStringLiteral("Datenblatt: Ventil \u00C4\u00D6\u00DC DSBC-32 "
                                           "\u65E5\u672C\u8A9E 538935 ") +
                            QString(40, u'\u00E9');
    // One copy is 53 bytes in UTF-8, so the body is 1060 bytes without a line break. It is
    // compared byte for byte below, so any wrapping or encoding for transport must be undone
    // completely by the reader.
    const QByteArray html = QStringLiteral("<table><tr><td>Ventil \u00E4 &amp; "
                                           "</td></tr></table><br>")
                                .toUtf8()
                                .repeated(20);
    office.NewMail(subject, html);
    ASSERT_EQ(opener->opened.size(), 1);
    const QString file = opener->opened[0].toLocalFile();
    EXPECT_EQ(file, office.LastFile());
    EXPECT_TRUE(file.endsWith(QStringLiteral(".eml")));
    EXPECT_EQ(QFileInfo(file).absolutePath(), folder());
    // Both bits must be clear, so that neither the group nor other users can read the draft.
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // The checks above need no Python and therefore come first; GTEST_SKIP leaves the test here.
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    // The default policy decodes the encoded words of the header, so the subject can be compared
    // with the original text. The body travels as hex because JSON cannot carry raw bytes, and
    // defects counts what the parser found malformed.
    const auto run = OtherReader::RunPython(QStringLiteral(R"(
import email, email.policy, json, sys
with open(sys.argv[1], 'rb') as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
print(json.dumps({'unsent': m['X-Unsent'], 'subject': str(m['Subject']),
                  'type': m.get_content_type(), 'charset': m.get_content_charset(),
                  'body': m.get_payload(decode=True).hex(), 'defects': len(m.defects)}))
)"),
                                            {file}, {}, error);
    ASSERT_TRUE(run) << error.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(*run).object();
    EXPECT_EQ(read[QStringLiteral("unsent")].toString(), QStringLiteral("1"));
    EXPECT_EQ(read[QStringLiteral("subject")].toString(), subject);
    EXPECT_EQ(read[QStringLiteral("type")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(read[QStringLiteral("charset")].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(read[QStringLiteral("body")].toString(), QString::fromLatin1(html.toHex()));
    EXPECT_EQ(read[QStringLiteral("defects")].toInt(), 0);
}

TEST_F(DesktopHandOverTest, DocumentFile)
{
    TDesktopOfficeHandOver office(folder(), opener);
    const QByteArray fragment = QStringLiteral("<b>\u00E4</b>").toUtf8();
    // The same content twice, so that different file names cannot come from different content.
    office.NewDocument(fragment);
    office.NewDocument(fragment);
    ASSERT_EQ(opener->opened.size(), 2);
    // Each hand-over has a file of its own, holding the clipboard's document, declared UTF-8.
    EXPECT_NE(opener->opened[0], opener->opened[1]);
    QFile file(opener->opened[1].toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral(".html")));
    EXPECT_EQ(file.readAll(),
              "<html><head><meta charset=\"utf-8\"></head><body><!--StartFragment-->" + fragment +
                  "<!--EndFragment--></body></html>");
}

TEST_F(DesktopHandOverTest, Failures)
{
    // Turns the outcome of a call into text. A call that does not throw gives "no exception",
    // which fails the comparisons below with a readable value; other exception types pass through
    // to the test framework.
    const auto message = [](auto &&call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("no exception");
    };
    // Nothing on the desktop opens the file.
    opener->opens = false;
    TDesktopOfficeHandOver office(folder(), opener);
    const QString notOpened = message([&] { office.NewMail(QStringLiteral("s"), "<b>"); });
    EXPECT_TRUE(notOpened.startsWith(QStringLiteral("Could not start Outlook or Word Task\r\n")))
        << notOpened.toStdString();
    // The file is written before the opener refuses it, so the message can name it.
    EXPECT_TRUE(notOpened.contains(office.LastFile())) << notOpened.toStdString();
    // The folder cannot be made: a file stands in its place.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A parent that is a plain file stops the creation of the folder for any user, which missing
    // permissions would not do for root.
    TDesktopOfficeHandOver blocked(blocker.fileName() + QStringLiteral("/Exports"), opener);
    const QString notWritten = message([&] { blocked.NewDocument("<b>"); });
    EXPECT_TRUE(notWritten.startsWith(QStringLiteral("Could not start Outlook or Word Task\r\n")))
        << notWritten.toStdString();
    // The fixed first line has 38 characters with its line end, so more than 40 means that a
    // reason follows it.
    EXPECT_GT(notWritten.size(), 40);
    // The one entry is the refused mail; the second hand-over failed before it reached the opener.
    EXPECT_EQ(opener->opened.size(), 1);
}

} // namespace
