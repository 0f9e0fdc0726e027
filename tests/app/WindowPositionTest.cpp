// The main window's place over several starts on a real X server with a window manager,
// which frames the window: what an offscreen test cannot see.
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Registry.h"
#include "support/ChildModes.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>

// Points as "x,y" in the test's messages.
void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << p.x() << "," << p.y();
}

namespace {

const QString kKey = QStringLiteral("Software\\Varko\\Pardex");

// The child: one start of the main window over the store in PARDEX_TEST_ROOT, shown until
// the window manager has framed it, then closed as the user closes it. Prints where the
// window's client area stands on the screen, as the X server says.
int oneStart()
{
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser,
                                  qEnvironmentVariable("PARDEX_TEST_ROOT"));
    MessageDialogs::SetPresenter([](QWidget *, const MessageDialogs::Message &) {});
    TMainForm form;
    MainForm = &form;
    form.FormCreate();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    // Framed: the window manager has put its frame around the window.
    const QDeadlineTimer framed(3000);
    while (form.frameGeometry() == form.geometry() && !framed.hasExpired())
        QTest::qWait(20);
    QTest::qWait(150);
    const QPoint client = form.mapToGlobal(QPoint(0, 0));
    std::printf("PLACED %d %d\n", client.x(), client.y());
    std::fflush(stdout);
    form.close();
    MainForm = nullptr;
    return form.frameGeometry() == form.geometry() ? 4 : 0;
}
const bool registered = RegisterChildMode("window-start", oneStart);

// The child: one start as above; prints the window's frame and the screen's work area once
// the window manager has framed the window and it has come to rest.
int oneStartFrame()
{
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser,
                                  qEnvironmentVariable("PARDEX_TEST_ROOT"));
    MessageDialogs::SetPresenter([](QWidget *, const MessageDialogs::Message &) {});
    TMainForm form;
    MainForm = &form;
    form.FormCreate();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    const QDeadlineTimer framed(3000);
    while (form.frameGeometry() == form.geometry() && !framed.hasExpired())
        QTest::qWait(20);
    QRect last = form.frameGeometry();
    for (QDeadlineTimer rested(600), givenUp(8000);
         !rested.hasExpired() && !givenUp.hasExpired();) {
        QTest::qWait(20);
        if (form.frameGeometry() != last) {
            last = form.frameGeometry();
            rested.setRemainingTime(600);
        }
    }
    const QRect f = form.frameGeometry();
    const QRect a = form.screen()->availableGeometry();
    std::printf("FRAME %d %d %d %d %d %d %d %d\n", f.x(), f.y(), f.width(), f.height(), a.x(),
                a.y(), a.width(), a.height());
    std::fflush(stdout);
    form.close();
    MainForm = nullptr;
    return 0;
}
const bool registeredFrame = RegisterChildMode("window-frame", oneStartFrame);

// Waits until the window manager has framed the window and placed it.
bool waitFramed(QWidget &w)
{
    const QDeadlineTimer framed(3000);
    while (w.frameGeometry() == w.geometry() && !framed.hasExpired())
        QTest::qWait(20);
    QTest::qWait(300);
    return w.frameGeometry() != w.geometry();
}

// Waits until neither frame has changed for a while and no realignment of the parts-list
// window is pending: a loaded machine delivers the window manager's moves late.
void waitSettled(const TMainForm &main, const QWidget &list)
{
    const QDeadlineTimer givenUp(8000);
    QRect lastMain = main.frameGeometry();
    QRect lastList = list.frameGeometry();
    QDeadlineTimer rested(500);
    while (!givenUp.hasExpired()) {
        QTest::qWait(20);
        if (main.frameGeometry() != lastMain || list.frameGeometry() != lastList ||
            (main.MainLayout().TimerRealignPartsList &&
             main.MainLayout().TimerRealignPartsList->isActive())) {
            lastMain = main.frameGeometry();
            lastList = list.frameGeometry();
            rested.setRemainingTime(500);
        } else if (rested.hasExpired()) {
            return;
        }
    }
}

void printFrames(const char *what, const QWidget &main, const QWidget &list)
{
    const QRect m = main.frameGeometry();
    const QRect l = list.frameGeometry();
    std::printf("%s %d %d %d %d %d %d %d %d\n", what, m.x(), m.y(), m.width(), m.height(), l.x(),
                l.y(), l.width(), l.height());
    std::fflush(stdout);
}

// The child: the parts-list window docked at each edge of the main window in turn, then
// following the main window's moves while the main window is active, and not otherwise.
// Prints both frames as the X server has them after each step.
int docking()
{
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser,
                                  qEnvironmentVariable("PARDEX_TEST_ROOT"));
    MessageDialogs::SetPresenter([](QWidget *, const MessageDialogs::Message &) {});
    TPartsLists lists;
    int rc = 0;
    {
        TMainForm form(lists);
        MainForm = &form;
        PartListForm = new TPartListForm(lists, &form);
        form.FormCreate();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form) || !waitFramed(form))
            return 3;
        if (form.FirstActivation().FFirstActivationPending)
            form.FormActivate();
        Settings->PL_NONE->setChecked(true);
        form.ApplyPartsListPlacement(); // a window of its own, shown
        if (!QTest::qWaitForWindowExposed(PartListForm) || !waitFramed(*PartListForm))
            rc = 4;
        // The main window where the docked one fits on the screen beside it (the window
        // manager keeps windows on the screen).
        form.resize(720, 480);
        PartListForm->resize(PartListForm->minimumSizeHint().width(), 250);
        const struct
        {
            const char *name;
            QRadioButton *button;
            QPoint main;
        } placements[] = {{"LEFT", Settings->PL_LEFT, {850, 330}},
                          {"RIGHT", Settings->PL_RIGHT, {20, 330}},
                          {"TOP", Settings->PL_TOP, {850, 330}},
                          {"BOTTOM", Settings->PL_BOTTOM, {20, 20}}};
        for (const auto &p : placements) {
            Settings->PL_NONE->setChecked(true);
            form.move(p.main);
            waitSettled(form, *PartListForm);
            p.button->setChecked(true);
            form.ApplyPartsListPlacement();
            waitSettled(form, *PartListForm);
            printFrames(p.name, form, *PartListForm);
        }
        Settings->PL_NONE->setChecked(true);
        form.move(placements[0].main);
        waitSettled(form, *PartListForm);
        Settings->PL_LEFT->setChecked(true);
        form.ApplyPartsListPlacement();
        waitSettled(form, *PartListForm);
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            rc = 5;
        form.move(form.pos() + QPoint(40, 30));
        waitSettled(form, *PartListForm);
        printFrames("MOVED", form, *PartListForm);
        PartListForm->activateWindow();
        if (!QTest::qWaitForWindowActive(PartListForm))
            rc = 6;
        form.move(form.pos() + QPoint(40, 30));
        waitSettled(form, *PartListForm);
        printFrames("INACTIVE", form, *PartListForm);
        // Moved on its own, the docked window goes back beside the main window.
        PartListForm->move(PartListForm->pos() + QPoint(60, 90));
        waitSettled(form, *PartListForm);
        printFrames("OWNMOVE", form, *PartListForm);
        form.close();
        MainForm = nullptr;
    }
    delete PartListForm;
    PartListForm = nullptr;
    return rc;
}
const bool registeredDocking = RegisterChildMode("window-docking", docking);

// A child's program with the free-floating parts-list window: the main window over the
// store in PARDEX_TEST_ROOT with the windows it needs, shown; closed and freed at the end.
struct PartsListProgram
{
    PartsListProgram()
    {
        MainForm = &form;
        form.FormCreate();
        PartListForm = new TPartListForm(lists, &form);
        ExportForm = new TExportForm;
        QuickAddForm = new TQuickAddForm;
        form.show();
    }
    ~PartsListProgram()
    {
        form.close();
        delete QuickAddForm;
        delete ExportForm;
        delete PartListForm;
        QuickAddForm = nullptr;
        ExportForm = nullptr;
        PartListForm = nullptr;
        MainForm = nullptr;
    }
    // The store and the message boxes are set before the windows are made.
    static bool prepare()
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser,
                                      qEnvironmentVariable("PARDEX_TEST_ROOT"));
        MessageDialogs::SetPresenter([](QWidget *, const MessageDialogs::Message &) {});
        return true;
    }
    const bool prepared = prepare();
    TPartsLists lists;
    TMainForm form{lists};
};

// The child: one start with the free-floating parts-list window; prints where its client
// area stands once the window manager has framed it.
int onePartsListStart()
{
    PartsListProgram program;
    TMainForm &form = program.form;
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return !form.FirstActivation().FFirstActivationPending; }))
        return 3;
    if (!QTest::qWaitForWindowExposed(PartListForm))
        return 5;
    const QDeadlineTimer framed(3000);
    while (PartListForm->frameGeometry() == PartListForm->geometry() && !framed.hasExpired())
        QTest::qWait(20);
    waitSettled(form, *PartListForm); // a docked window's realignment after its framing
    const QPoint client = PartListForm->mapToGlobal(QPoint(0, 0));
    std::printf("PLACED %d %d\n", client.x(), client.y());
    printFrames("STARTED", form, *PartListForm);
    return 0;
}
const bool registeredPartsList = RegisterChildMode("parts-list-start", onePartsListStart);

// The child: the parts-list window shown by its button once the program has started, and the
// program closed as soon as the window manager has framed the window, before anything else
// comes.
int closedWhileFramed()
{
    PartsListProgram program;
    TMainForm &form = program.form;
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&] { return !form.FirstActivation().FFirstActivationPending; }) ||
        !waitFramed(form))
        return 3;
    if (!PartListForm->isHidden())
        return 4;
    form.PartsListCommands().ShowPartslist->click();
    bool framed = false;
    for (QDeadlineTimer givenUp(10000); !framed && !givenUp.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        framed = PartListForm->frameGeometry() != PartListForm->geometry();
    }
    return framed ? 0 : 5;
}
const bool registeredClosedWhileFramed =
    RegisterChildMode("parts-list-closed-while-framed", closedWhileFramed);

class WindowPosition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(dir.isValid());
        // The server picks a free display and writes its number to its output.
        EndWithThisProcess(server);
        server.start(xvfb,
                     {QStringLiteral("-displayfd"), QStringLiteral("1"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1600x1000x24")});
        ASSERT_TRUE(server.waitForStarted());
        const QDeadlineTimer started(10000);
        while (!server.canReadLine() && !started.hasExpired())
            server.waitForReadyRead(100);
        const QByteArray number = server.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty()) << "Xvfb did not start";
        display = QStringLiteral(":") + QString::fromLatin1(number);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        windowManager.setProcessEnvironment(env);
        // Started, the window manager runs its start-up command: from then on it frames
        // every window mapped.
        const QString ready = wmDir.filePath(QStringLiteral("started"));
        EndWithThisProcess(windowManager);
        windowManager.start(openbox,
                            {QStringLiteral("--startup"), QStringLiteral("touch '%1'").arg(ready)});
        ASSERT_TRUE(windowManager.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ready); }, 60000))
            << "openbox did not start";
    }
    void TearDown() override
    {
        for (QProcess *p : {&windowManager, &server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
        }
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }

    void storePosition(int left, int top)
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        TRegistryIniFile ini(kKey);
        ini.WriteInteger({}, QStringLiteral("WindowPositionLeft"), left);
        ini.WriteInteger({}, QStringLiteral("WindowPositionTop"), top);
        // A stored size, which a first start would fit to the screen.
        ini.WriteInteger({}, QStringLiteral("WindowWidth"), 720);
        ini.WriteInteger({}, QStringLiteral("WindowHeight"), 640);
        ini.UpdateFile();
    }
    QPoint storedPosition()
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        TRegistryIniFile ini(kKey);
        return {ini.ReadInteger({}, QStringLiteral("WindowPositionLeft"), -1),
                ini.ReadInteger({}, QStringLiteral("WindowPositionTop"), -1)};
    }

    // One start of the program in a child process; where its window stood.
    QPoint start(const QString &mode = QStringLiteral("window-start"))
    {
        for (const QByteArray &line : runChild(mode).split('\n')) {
            if (line.startsWith("PLACED ")) {
                const QList<QByteArray> xy = line.mid(7).split(' ');
                return {xy.value(0).toInt(), xy.value(1).toInt()};
            }
        }
        ADD_FAILURE() << "no position reported";
        return {};
    }

    // The frames of the main and the parts-list window that a child printed after a step.
    static std::pair<QRect, QRect> frames(const QByteArray &output, const char *step)
    {
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 9 && f[0] == step)
                return {QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()),
                        QRect(f[5].toInt(), f[6].toInt(), f[7].toInt(), f[8].toInt())};
        }
        ADD_FAILURE() << "no frames of " << step;
        return {};
    }

    // The program's work `mode` in a child process on the test's X server; its output.
    QByteArray runChild(const QString &mode)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARDEX_TEST_CHILD"), mode);
        env.insert(QStringLiteral("PARDEX_TEST_ROOT"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            ADD_FAILURE() << mode.toStdString() << " failed: " << child.exitCode() << " "
                          << child.readAllStandardError().toStdString();
            return {};
        }
        return child.readAllStandardOutput();
    }

    QTemporaryDir dir;
    QTemporaryDir wmDir;
    QProcess server;
    QProcess windowManager;
    QString display;
};

TEST_F(WindowPosition, TheWindowComesBackWhereItWasOverFiveStarts)
{
    storePosition(300, 200);
    const QPoint first = start();
    EXPECT_EQ(storedPosition(), QPoint(300, 200));
    // The client area lies inside the frame that starts at the stored corner.
    EXPECT_GE(first.x(), 300);
    EXPECT_GE(first.y(), 200);
    EXPECT_LT(first.y(), 200 + 60);
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(start(), first) << "start " << n;
        EXPECT_EQ(storedPosition(), QPoint(300, 200)) << "start " << n;
    }

    // A window stored outside every screen comes back onto it.
    storePosition(5000, 4000);
    const QPoint pulledIn = start();
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(pulledIn)) << pulledIn.x() << "," << pulledIn.y();
    const QPoint stored = storedPosition();
    EXPECT_LE(stored.x() + 720, 1600);
    EXPECT_LE(stored.y() + 640, 1000);
}

// A window stored far off the screen comes back whole, not just its corner.
TEST_F(WindowPosition, AWindowStoredFarOffTheScreenComesBackWhole)
{
    const QPoint storedCorners[] = {{300, 9000}, {9000, 300}, {-9000, -9000}, {300, 900}};
    for (const QPoint &corner : storedCorners) {
        storePosition(corner.x(), corner.y());
        const auto [frame, area] = frames(runChild(QStringLiteral("window-frame")), "FRAME");
        EXPECT_TRUE(area.contains(frame))
            << "stored at " << corner.x() << "," << corner.y() << ": frame " << frame.x() << ","
            << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

TEST_F(WindowPosition, PartsListWindowDocksAtEachEdgeAndStaysThere)
{
    storePosition(850, 330);
    const QByteArray output = runChild(QStringLiteral("window-docking"));
    // Frame to frame: beside the left or right edge at the same top, above or below it at the
    // same left.
    const auto [mainLeft, left] = frames(output, "LEFT");
    EXPECT_EQ(left.right() + 1, mainLeft.left());
    EXPECT_EQ(left.top(), mainLeft.top());
    const auto [mainRight, right] = frames(output, "RIGHT");
    EXPECT_EQ(right.left(), mainRight.right() + 1);
    EXPECT_EQ(right.top(), mainRight.top());
    const auto [mainTop, top] = frames(output, "TOP");
    EXPECT_EQ(top.left(), mainTop.left());
    EXPECT_EQ(top.bottom() + 1, mainTop.top());
    const auto [mainBottom, bottom] = frames(output, "BOTTOM");
    EXPECT_EQ(bottom.left(), mainBottom.left());
    EXPECT_EQ(bottom.top(), mainBottom.bottom() + 1);
    // The active main window drags it along; a main window that is not active moves alone;
    // the docked window moved on its own goes back to its place.
    const auto [moved, follows] = frames(output, "MOVED");
    EXPECT_EQ(moved.topLeft(), mainLeft.topLeft() + QPoint(40, 30));
    EXPECT_NE(follows.topLeft(), left.topLeft());
    EXPECT_EQ(follows.right() + 1, moved.left());
    EXPECT_EQ(follows.top(), moved.top());
    const auto [alone, stays] = frames(output, "INACTIVE");
    EXPECT_EQ(alone.topLeft(), moved.topLeft() + QPoint(40, 30));
    EXPECT_EQ(stays, follows);
    const auto [main, back] = frames(output, "OWNMOVE");
    EXPECT_EQ(back.right() + 1, main.left());
    EXPECT_EQ(back.top(), main.top());
}

TEST_F(WindowPosition, ADockedPartsListWindowStartsBesideTheMainWindow)
{
    storePosition(850, 330);
    {
        TRegistryIniFile ini(kKey);
        ini.WriteString({}, QStringLiteral("PL_LEFT"), QStringLiteral("1"));
        ini.WriteString({}, QStringLiteral("PL_INTEGRATED"), QStringLiteral("0"));
        ini.WriteString({}, QStringLiteral("Show_ClipBoard"), QStringLiteral("1"));
        ini.UpdateFile();
    }
    for (int n = 1; n <= 2; ++n) {
        const auto [main, list] = frames(runChild(QStringLiteral("parts-list-start")), "STARTED");
        EXPECT_EQ(list.right() + 1, main.left()) << "start " << n;
        EXPECT_EQ(list.top(), main.top()) << "start " << n;
    }
}

TEST_F(WindowPosition, TheFreeFloatingPartsListWindowComesBackWhereItWas)
{
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    {
        TRegistryIniFile ini(kKey);
        ini.WriteString({}, QStringLiteral("PL_NONE"), QStringLiteral("1"));
        ini.WriteString({}, QStringLiteral("PL_INTEGRATED"), QStringLiteral("0"));
        ini.WriteString({}, QStringLiteral("Show_ClipBoard"), QStringLiteral("1"));
        ini.WriteInteger({}, QStringLiteral("ClpBrdLeft"), 860);
        ini.WriteInteger({}, QStringLiteral("ClpBrdTop"), 140);
        ini.UpdateFile();
    }
    const auto stored = [this] {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        TRegistryIniFile ini(kKey);
        return QPoint(ini.ReadInteger({}, QStringLiteral("ClpBrdLeft"), -1),
                      ini.ReadInteger({}, QStringLiteral("ClpBrdTop"), -1));
    };
    const QPoint first = start(QStringLiteral("parts-list-start"));
    // The frame starts at the stored corner, the client area inside it.
    EXPECT_GE(first.x(), 860);
    EXPECT_GT(first.y(), 140);
    EXPECT_LT(first.y(), 140 + 60);
    EXPECT_EQ(stored(), QPoint(860, 140));
    for (int n = 2; n <= 3; ++n) {
        EXPECT_EQ(start(QStringLiteral("parts-list-start")), first) << "start " << n;
        EXPECT_EQ(stored(), QPoint(860, 140)) << "start " << n;
    }
}

// Closed while the window manager frames it, the window keeps the place of its frame.
TEST_F(WindowPosition, APartsListWindowClosedWhileItIsFramedKeepsItsPlace)
{
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    {
        TRegistryIniFile ini(kKey);
        ini.WriteString({}, QStringLiteral("PL_NONE"), QStringLiteral("1"));
        ini.WriteString({}, QStringLiteral("PL_INTEGRATED"), QStringLiteral("0"));
        ini.WriteInteger({}, QStringLiteral("ClpBrdLeft"), 860);
        ini.WriteInteger({}, QStringLiteral("ClpBrdTop"), 140);
        ini.UpdateFile();
    }
    // Over several starts, each beginning with the window hidden: a wrong corner would creep.
    for (int n = 1; n <= 3; ++n) {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        {
            TRegistryIniFile ini(kKey);
            ini.WriteString({}, QStringLiteral("Show_ClipBoard"), QStringLiteral("0"));
            ini.UpdateFile();
        }
        runChild(QStringLiteral("parts-list-closed-while-framed"));
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        TRegistryIniFile ini(kKey);
        EXPECT_EQ(QPoint(ini.ReadInteger({}, QStringLiteral("ClpBrdLeft"), -1),
                         ini.ReadInteger({}, QStringLiteral("ClpBrdTop"), -1)),
                  QPoint(860, 140))
            << "start " << n;
    }
}

} // namespace
