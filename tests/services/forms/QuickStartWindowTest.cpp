// The quick-start buttons as a user reaches them: set up by AdditionalSettings.txt beside
// the program, filled with the shown article's values, carried out as a program, a web link
// or a document, and the program's close after the start.
#include "ToolLinksFixture.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/SearchSection.h"
#include "platform/SystemInfo.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/forms/WebLinkActions.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class QuickStartWindow : public ToolLinksWindow
{
protected:
    void SetUp() override
    {
        ToolLinksWindow::SetUp();
        folder = tools.path() + u'/';
        SystemInfo::SetProgramFolder(folder);
    }
    void TearDown() override
    {
        ToolLinksWindow::TearDown();
        SystemInfo::SetProgramFolder(saved);
    }
    void write(const QString &name, const QByteArray &content)
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    TMainForm &start()
    {
        return startWith({{"1234567", "ABC-12/3.4", ""}, {"8000000", "DSBC-32- -PPV", ""}});
    }
    // Button n with a template, as the settings file sets it up.
    QToolButton *button(int n, const QString &command, bool closeOnStart = false)
    {
        QToolButton *b = form->LocalTools().SpeedButtonAdd[static_cast<size_t>(n)];
        b->setText(command);
        b->setProperty("CloseOnStart", closeOnStart);
        return b;
    }

    QString folder;
    const QString saved = SystemInfo::ProgramFolder();
};

TEST_F(QuickStartWindow, ButtonOfTheSettingsFileStartsItsProgramWithTheShownArticle)
{
    recordStarts = false; // the program is started for real
    const QString standIn = program(
        "standin.sh",
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n");
    write("AdditionalSettings.txt", "[Settings]\r\nQuickStart1=" + standIn.toUtf8() +
                                        " %partno% %type%\r\nQuickStart1Description=Stand-in\r\n"
                                        "CloseOnStart1=0\r\n");
    QImage(16, 16, QImage::Format_RGB32).save(folder + "QuickStart1.bmp", "BMP");

    TMainForm &f = start();
    QToolButton *b = f.LocalTools().SpeedButtonAdd[1];
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(b->toolTip(), "Stand-in");
    ASSERT_TRUE(f.Search().SearchProduct("8000000", true));
    b->click();

    QFile args(standIn + ".args");
    const QDeadlineTimer deadline(20000);
    while (!args.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The type code's blanks stay inside its one argument.
    EXPECT_EQ(args.readAll(), "2\n8000000\nDSBC-32- -PPV\n");
}

TEST_F(QuickStartWindow, TemplatesGoToTheirProgramBrowserOrDocument)
{
    TMainForm &f = start();
    ASSERT_TRUE(f.Search().SearchProduct("1234567", true));
    write("Manual.pdf", "%PDF-1.4\n");
    const QString tool = program("tool.sh");
    const QString identTool = program("IdentCodeTool.sh");
    TLnkLabel *compare = f.WebLinks().LnkLabelCompareMulti;

    // A web link goes to the browser through the comparison label.
    button(1, "https://shop.example/a/%partno%?m=%matchcode%")->click();
    EXPECT_EQ(opener->opened, QStringList{"https://shop.example/a/1234567?m=ABC1234"});
    EXPECT_EQ(compare->Link(), "https://shop.example/a/1234567?m=ABC1234");

    // "Http" is no web link to the program: the desktop opens it, the label keeps its link.
    opener->opened.clear();
    button(2, "Http://shop.example/%typeshort%")->click();
    EXPECT_EQ(opener->opened, QStringList{"http://shop.example/ABC"});
    EXPECT_EQ(compare->Link(), "https://shop.example/a/1234567?m=ABC1234");

    // A document of the program folder opens with its program.
    opener->opened.clear();
    button(3, "%exedir%\\Manual.pdf")->click();
    EXPECT_EQ(opener->opened, QStringList{QUrl::fromLocalFile(folder + "Manual.pdf").toString()});

    // The ident-code tool starts as a process; a value with blanks and ";" is one argument.
    f.EditID1->setText("A B;C");
    button(4, identTool + " %edit1%")->click();
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, identTool);
    EXPECT_EQ(launcher->starts[0].arguments, QStringList{"A B;C"});

    // The window's values: the customer number's last word, the chosen search key, the
    // information column's text; a placeholder in capitals stays as written.
    f.FirstActivation().CBCustNo->setEditable(true);
    f.FirstActivation().CBCustNo->setEditText("SAMPLE COMPANY DE 123");
    f.FCustomerData->SetSearchKeyList({TAddSearchKey{{"K-1", "1234567"}}});
    f.CustomerFiles().CustNoCB->addItem("K-1");
    f.CustomerFiles().CustNoCB->setCurrentIndex(0);
    f.PanelAddSearchKey->show();
    f.FCustomerData->FInfoColumns[1].Shown = true;
    f.FCustomerData->FInfoColumns[1].EmptyValue = "no info";
    button(5, tool + " %customerno% %additionalsearchkey% %additionalinformation1% %PARTNO%")
        ->click();
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(launcher->starts[1].arguments, QStringList({"123", "K-1", "no info", "%PARTNO%"}));
    // Without the key panel there is no search key.
    f.PanelAddSearchKey->hide();
    button(5, tool + " [%additionalsearchkey%]")->click();
    ASSERT_EQ(launcher->starts.size(), 3u);
    EXPECT_EQ(launcher->starts[2].arguments, QStringList{"[]"});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(QuickStartWindow, CloseOnStartClosesAlsoAfterAFailedStart)
{
    TMainForm &f = start();
    QSignalSpy closed(&f, &TMainForm::Closed);
    f.show();
    button(6, "/no/such/program %partno%", true)->click();
    EXPECT_TRUE(launcher->starts.empty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(f.isHidden());
}

} // namespace
