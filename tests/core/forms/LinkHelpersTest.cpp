// The main window's clipboard writers, URL opener and link actions, with stand-ins for the
// desktop's clipboard and link opener.
#include "MainFormFixture.h"
#include "core/DesktopLinks.h"
#include "core/TextHelpers.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toString());
        return true;
    }
    QString BrowserProgram(int action) override { return programs.value(action); }
    bool StartBrowser(const QString &program, const QString &link) override
    {
        started.append(program + u' ' + link);
        return true;
    }
    QHash<int, QString> programs;
    QStringList opened;
    QStringList started;
};

class LinkHelpers : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FLinkOpener = opener;
        };
    }
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(LinkHelpers, ClipboardWriters)
{
    TMainForm &f = create();
    f.Clipboard().CopyTextToClipboard(QStringLiteral("abc"), false);
    EXPECT_EQ(clipboard->writes.last(), "abc\r\n");
    EXPECT_FALSE(
        f.ClipboardMonitor().FIgnoreClipboardUpdate); // not marked: the monitor looks at it
    f.Clipboard().CopyTextToClipboard(QStringLiteral("abc"), true);
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    EXPECT_FALSE(f.ClipboardMonitor().FWritingClipboard); // only while writing

    // Text and HTML as one entry; an empty fragment writes the text alone.
    f.ClipboardMonitor().FIgnoreClipboardUpdate = false;
    f.Clipboard().CopyHTMLToClipboard(QStringLiteral("x\r\n"), QByteArray("<b>x</b>"));
    EXPECT_EQ(clipboard->writes.last(), "x\r\n");
    EXPECT_EQ(clipboard->html.last(), TextHelpers::BuildCFHtml("<b>x</b>"));
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    f.Clipboard().CopyHTMLToClipboard(QStringLiteral("y"), QByteArray());
    EXPECT_TRUE(clipboard->html.last().isEmpty());
}

TEST_F(LinkHelpers, OpenLinkInBrowser)
{
    TMainForm &f = create();
    opener->programs[3] = QStringLiteral("/usr/bin/chrome");
    const QString web = QStringLiteral("https://www.example.invalid/a?x=1");

    // The system default: through the desktop, as are links that do not begin with "http".
    f.Clipboard().OpenLinkInBrowser(web);
    Settings->CBBrowser->setCurrentIndex(2);
    f.Clipboard().OpenLinkInBrowser(QStringLiteral("HTTPS://WWW.EXAMPLE.INVALID/"));
    f.Clipboard().OpenLinkInBrowser(QStringLiteral("%exedir%/no-such-program"));
    EXPECT_EQ(opener->opened, QStringList({web, "https://www.example.invalid/"}));
    EXPECT_TRUE(opener->started.isEmpty());

    // Chrome chosen: the link is its one argument.
    f.Clipboard().OpenLinkInBrowser(web);
    EXPECT_EQ(opener->started, QStringList{"/usr/bin/chrome " + web});

    // A browser that is not installed is reported; nothing is opened.
    Settings->CBBrowser->setCurrentIndex(1);
    f.Clipboard().OpenLinkInBrowser(web);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].text, "Couldn't start Firefox - please change Browser.");
    Settings->CBBrowser->setCurrentIndex(4);
    f.Clipboard().OpenLinkInBrowser(web);
    EXPECT_EQ(messages.last().text, "Couldn't start Edge - please change Browser.");
    EXPECT_EQ(opener->started.size(), 1);
}

TEST_F(LinkHelpers, LinkActions)
{
    TMainForm &f = create();
    const QString link = QStringLiteral("https://www.example.invalid/d\u00E4?id=1");
    const QString language = f.Language().GetProgramString(12) + QStringLiteral(": ") +
                             f.LanguageCB->currentText() + QStringLiteral("\r\n");

    // Copy: the three lines as text and as HTML.
    f.Clipboard().ExecuteLinkAction(QStringLiteral("Datasheet"), link, QStringLiteral("Extra"), 0,
                                    false);
    ASSERT_EQ(clipboard->writes.size(), 1);
    EXPECT_EQ(clipboard->writes[0], language + "Datasheet --> " + link + "\r\nExtra\r\n");
    const QByteArray html = clipboard->html[0];
    EXPECT_TRUE(html.contains("<!--StartFragment--><font size=\"3\""));
    EXPECT_TRUE(html.contains(">Datasheet</a><br>Extra<br><!--EndFragment-->"));
    EXPECT_TRUE(html.contains(link.toUtf8()));

    // Codes 5 and 6 fill the buffers and do nothing else.
    for (int action : {5, 6}) {
        f.Clipboard().ExecuteLinkAction(QStringLiteral("Manual"), link, QString(), action, false);
        EXPECT_EQ(clipboard->writes.size(), 1);
        EXPECT_TRUE(f.Clipboard().FClipboardText.contains("Manual --> "));
    }
    // Code 8 copies the link alone, as the program's own.
    f.ClipboardMonitor().FIgnoreClipboardUpdate = false;
    f.Clipboard().ExecuteLinkAction(QStringLiteral("Manual"), link, QString(), 8, false);
    EXPECT_EQ(clipboard->writes.last(), link + "\r\n");
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
}

} // namespace
