#include "app/PardexApplication.h"
#include "app/ProgramStart.h"
#include "app/Splash.h"
#include "core/forms/FormRefs.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList g_shown;
void record(const QString &message)
{
    g_shown.append(message);
}

class Thrower : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw Exception(QStringLiteral("Cannot read the list file."));
        if (e->type() == QEvent::User + 1)
            throw std::runtime_error("plain failure");
        if (e->type() == QEvent::User + 2)
            throw EResNotFound(QStringLiteral("Resource TYPE_ not found"));
        return QObject::event(e);
    }
};

TEST(Application, AnExceptionInTheEventLoopIsShownAndTheProgramGoesOn)
{
    TPardexApplication::SetExceptionPresenter(record);
    g_shown.clear();
    Thrower target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    bool laterEventRan = false;
    QTimer::singleShot(0, [&] {
        laterEventRan = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    TPardexApplication::SetExceptionPresenter(nullptr);
    EXPECT_EQ(g_shown, (QStringList{"Cannot read the list file.", "plain failure"}));
    EXPECT_TRUE(laterEventRan);
}

// What was shown, and whether the splash was still on screen over it.
struct Shown
{
    QString message;
    bool splashVisible;
};
QList<Shown> g_shownOverSplash;
void recordOverSplash(const QString &message)
{
    g_shownOverSplash.append({message, SplashScreen && SplashScreen->isVisible()});
}

class StartUpErrors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_shownOverSplash.clear();
        TPardexApplication::SetExceptionPresenter(recordOverSplash);
        SplashScreen = new TSplashScreen;
        SplashScreen->show();
    }
    void TearDown() override
    {
        TPardexApplication::SetExceptionPresenter(nullptr);
        delete SplashScreen;
        SplashScreen = nullptr;
    }
};

// An error while the windows are created: the splash goes first, the message names the
// table, and the start ends (the caller then frees the windows and returns).
TEST_F(StartUpErrors, AnErrorAtCreationIsShownAfterTheSplashAndEndsTheStart)
{
    EXPECT_FALSE(
        RunStartStep([] { throw EResNotFound(QStringLiteral("Resource TYPE_ not found")); }));
    EXPECT_TRUE(RunStartStep([] {}));
    ASSERT_EQ(g_shownOverSplash.size(), 1);
    EXPECT_EQ(g_shownOverSplash[0].message, QStringLiteral("Resource TYPE_ not found"));
    EXPECT_FALSE(g_shownOverSplash[0].splashVisible);
}

// At the first activation (in the event loop): any error is shown over no splash; a
// missing table then ends the program with a failure code instead of an abort.
TEST_F(StartUpErrors, AMissingTableInTheEventLoopEndsTheProgramCleanly)
{
    Thrower target;
    QCoreApplication::postEvent(&target, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QCoreApplication::postEvent(&target, new QEvent(static_cast<QEvent::Type>(QEvent::User + 2)));
    // Bound to the target, so that it cannot end a later test's event loop.
    QTimer::singleShot(5000, &target, [] { QCoreApplication::exit(99); }); // never needed
    EXPECT_EQ(QCoreApplication::exec(), EXIT_FAILURE);
    ASSERT_EQ(g_shownOverSplash.size(), 2);
    EXPECT_EQ(g_shownOverSplash[1].message, QStringLiteral("Resource TYPE_ not found"));
    EXPECT_FALSE(g_shownOverSplash[0].splashVisible);
    EXPECT_FALSE(g_shownOverSplash[1].splashVisible);
}

} // namespace
