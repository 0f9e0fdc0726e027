// The CAD and EPLAN actions of the main window as a user reaches them: rows selected in the
// result list, the multi-select bar's buttons and menu, the CAD button's menu; the programs
// are recording stand-ins, or a script of the test that writes down what it received.
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainWindowTools.h"
#include "platform/SystemInfo.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ShownFlag.h"
#include "productinfo/PanelCadActions.h"
#include "productinfo/forms/ArticleActionsFixture.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ArticleCadWindow : public ArticleActionsFixture
{
protected:
    TMainForm &startWithAllRows()
    {
        TMainForm &f = ArticleActionsFixture::startWithAllRows();
        f.LocalTools().FCadAssistantPath =
            QStringLiteral("/opt/pdm/software/bin/x86/64/assistantredirector.exe");
        f.LocalTools().FCadCompareScript =
            QStringLiteral("/opt/pdm/23d-libs/varko/script/vuq/compare.vbb");
        return f;
    }
};

} // namespace

TEST_F(ArticleCadWindow, CompareButtonWithTheSelectedRows)
{
    TMainForm &f = startWithAllRows();
    const auto plain = articles("", 3);
    const auto stroke = articles("X", 1);
    const auto ident = articles("F", 1);
    const struct
    {
        const char *why;
        std::vector<const TProductNode *> rows;
        QStringList titles;
        bool started;
    } cases[] = {
        {"one row", {plain[0]}, {}, false},
        {"three rows", {plain[0], plain[1], plain[2]}, {}, false},
        {"two plain articles", {plain[0], plain[1]}, {}, true},
        {"a length article and a plain one", {stroke[0], plain[0]}, {"Please note"}, true},
        {"an ident-code article", {ident[0], plain[0]}, {"Compare configurable products"}, false},
    };
    for (const auto &c : cases) {
        messages.clear();
        launcher->starts.clear();
        select(c.rows);
        f.BtnCADCompare->click();
        EXPECT_EQ(titles(), c.titles) << c.why;
        if (!c.started) {
            EXPECT_TRUE(launcher->starts.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(launcher->starts.size(), 1u) << c.why;
        // The selection in list order, whichever row was clicked first.
        const std::vector<const TProductNode *> ordered = inListOrder(c.rows);
        EXPECT_EQ(launcher->starts[0].program, "/opt/pdm/software/bin/x86/64/pdatamgr.exe");
        EXPECT_EQ(launcher->starts[0].arguments,
                  (QStringList{"-script", f.LocalTools().FCadCompareScript, "-TNR1",
                               ordered[0]->Data.PartNo, "-TNR2", ordered[1]->Data.PartNo}))
            << c.why;
    }
    // The stroke box names the length article's type code.
    select({stroke[0], plain[0]});
    messages.clear();
    f.BtnCADCompare->click();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0].text,
              "Please edit stroke in PARTdataManager for \r\n" + stroke[0]->Data.TypeCode);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Information);

    // A part-data manager that cannot be started says so; the parts list's call is the same.
    launcher->succeed = false;
    messages.clear();
    f.CadActions().RunCADCompare("1", "2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].text,
              "Couldn't start pdatamgr.exe /opt/pdm/software/bin/x86/64/pdatamgr.exe");
}

// The CAD basket tool is a script of the test: it receives its arguments from a real start,
// and the job file it is pointed to is read back.
TEST_F(ArticleCadWindow, CadBasketJobReachesTheTool)
{
    QTemporaryDir tools;
    const QString record = tools.filePath("arguments.txt");
    const QString script = tools.filePath("cadbasket.exe");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                "mv \"$0.tmp\" '" +
                record.toUtf8() + "'\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    }
    beforeCreate = [](TMainForm &) {}; // the program is really started
    TMainForm &f = startWithAllRows();
    f.LocalTools().FCadBasketExe = script;
    // Shown as the start shows it for a CAD basket tool found.
    ShownFlag::Set(f.CadActions().BtnCADMulti, true);
    ASSERT_TRUE(f.CadActions().BtnCADMulti->isEnabled());
    const auto plain = articles("", 2);
    const auto ident = articles("F", 1);
    const auto stroke = articles("X", 1);

    const auto runAndRead = [&](const std::vector<const TProductNode *> &rows) {
        QFile::remove(record);
        select(rows);
        f.CadActions().BtnCADMulti->click();
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(record) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile args(record);
        EXPECT_TRUE(args.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.value(0).startsWith("-job=")) << lines.value(0).toStdString();
        QFile job(lines.value(0).mid(5));
        EXPECT_TRUE(job.open(QIODevice::ReadOnly)) << lines.value(0).toStdString();
        return job.readAll();
    };

    const QByteArray mixed = runAndRead({ident[0], plain[0], stroke[0], plain[1]});
    QByteArray expected = "FILETYPE=CADBasket_Tool_ASCII_File\r\n";
    for (const TProductNode *n : inListOrder({plain[0], stroke[0], plain[1]}))
        expected += "START:\r\nPN:=" + n->Data.PartNo.toUtf8() +
                    "\r\nO1:=\r\nO2:=\r\nFA:=" + n->Data.TypeCode.toUtf8() +
                    "\r\nTB:=" + n->Data.TypeCode.toUtf8() + "\r\nXH:=\r\nCA:=\r\nEND:\r\n";
    EXPECT_EQ(mixed, expected);
    // No row qualifies: the header line alone is handed over.
    EXPECT_EQ(runAndRead({ident[0]}), "FILETYPE=CADBasket_Tool_ASCII_File\r\n");
    EXPECT_TRUE(messages.isEmpty());

    // A tool that is not there: the message, nothing else.
    f.LocalTools().FCadBasketExe = tools.filePath("missing.exe");
    f.CadActions().BtnCADMulti->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].text, "Couldn't start CADBasket.exe");
}

TEST_F(ArticleCadWindow, EplanDxfOfTwoRowsThenTheFolder)
{
    // The data-portal program in a program folder of this test's own.
    QTemporaryDir programFolder;
    ASSERT_TRUE(QDir().mkpath(programFolder.filePath("EplanDataPortal")));
    QFile portal(programFolder.filePath("EplanDataPortal/EplanDataPortalAPI.exe"));
    ASSERT_TRUE(portal.open(QIODevice::WriteOnly));
    portal.close();
    // Back to the test program's own folder after, not to the folder shared by every test run.
    const auto restore =
        qScopeGuard([saved = SystemInfo::ProgramFolder()] { SystemInfo::SetProgramFolder(saved); });
    SystemInfo::SetProgramFolder(programFolder.path());
    Deployment::setOverride("EplanDxfFolder", dir.path());
    TMainForm &f = startWithAllRows();
    ASSERT_TRUE(f.CadActions().MenuItemEPLANDXF->isVisible());
    const auto plain = articles("", 2);

    // Cancelling the token box ends the action.
    select({plain[0], plain[1]});
    FileDialogs::QueueAnswer(std::nullopt);
    f.CadActions().MenuItemEPLANDXF->trigger();
    EXPECT_TRUE(launcher->starts.empty());
    EXPECT_TRUE(opener->opened.isEmpty());

    FileDialogs::QueueAnswer(QStringLiteral("pat-1234"));
    f.CadActions().MenuItemEPLANDXF->trigger();
    const FileDialogs::Request asked = FileDialogs::LastRequest();
    EXPECT_EQ(asked.title, "EPLAN Personal Access Token (PAT)");
    EXPECT_EQ(asked.prompt, "EPLAN Personal Access Token (PAT)");
    EXPECT_TRUE(asked.masked);
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, portal.fileName());
    const std::vector<const TProductNode *> ordered = inListOrder({plain[0], plain[1]});
    EXPECT_EQ(launcher->starts[0].arguments,
              (QStringList{"//Token", "-pat-1234", "/Methode", "-GetDXF", "/Parts",
                           "-" + ordered[0]->Data.PartNo + ";" + ordered[1]->Data.PartNo + ";"}));
    EXPECT_EQ(opener->opened, QStringList{QUrl::fromLocalFile(dir.path()).toString()});

    // The basket of the shown article: the token entered last is offered again, and no
    // folder is opened.
    opener->opened.clear();
    select({plain[0]});
    FileDialogs::QueueAnswer(QStringLiteral("pat-1234"));
    f.CadActions().EPLANBasket->trigger();
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, "pat-1234");
    ASSERT_EQ(launcher->starts.size(), 2u);
    EXPECT_EQ(
        launcher->starts[1].arguments.mid(2),
        (QStringList{"/Methode", "-AddToBasket", "/Parts", "-" + plain[0]->Data.PartNo + ";"}));
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // The token is kept encrypted: the settings file never holds it in the clear, and the
    // next start has it again.
    close();
    EXPECT_FALSE(fileContents().contains("pat-1234"));
    TMainForm &again = create();
    EXPECT_EQ(again.LocalTools().FEplanAccessToken, "pat-1234");
}

TEST_F(ArticleCadWindow, InternalUsersCadPageAndThePublicLinkKept)
{
    TMainForm &f = startWithAllRows();
    const auto plain = articles("", 1);
    select(plain);
    for (const bool internal : {false, true}) {
        opener->opened.clear();
        f.User().FInternalUser = internal;
        f.findChild<QAction *>("MenuItemCADOnline")->trigger();
        const QString publicLink = f.Detail().BuildCADLink(
            f.LabelPartNo->text(), f.EditID1->text(), false, f.Edit_X->text(), f.EditID2->text());
        const QString internalLink = f.Detail().BuildCADLink(
            f.LabelPartNo->text(), f.EditID1->text(), true, f.Edit_X->text(), f.EditID2->text());
        ASSERT_NE(publicLink, internalLink);
        ASSERT_EQ(opener->opened.size(), 1) << internal;
        EXPECT_EQ(QUrl(opener->opened[0]), QUrl(internal ? internalLink : publicLink));
        EXPECT_EQ(f.findChild<TLnkLabel *>("LnkLabelCAD")->Link(), publicLink);
    }
}

TEST_F(ArticleCadWindow, BringToFrontAfterTheLocalCadStartRunsOnce)
{
    TMainForm &f = startWithAllRows();
    QTimer *timer = f.CadActions().TimerBringToFrontAfterLocalCAD;
    EXPECT_EQ(timer->interval(), 2000);
    f.showMinimized();
    timer->start();
    f.CadActions().TimerBringToFrontAfterLocalCADTimer();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(f.isMinimized());
}
