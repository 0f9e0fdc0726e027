#include "platform/forms/ServiceCall.h"

#include "platform/Exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Records whether it was painted while a call was waiting.
class PaintProbe : public QWidget
{
public:
    std::atomic<int> paintsWhileBusy = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (ServiceCall::Busy())
            ++paintsWhileBusy;
    }
};

TEST(ServiceCall, RunsOnAnotherThreadAndHandsBackTheResult)
{
    QThread *const ui = QThread::currentThread();
    QThread *ranOn = nullptr;
    const QString answer = ServiceCall::Run([&] {
        ranOn = QThread::currentThread();
        return QStringLiteral("answer");
    });
    EXPECT_EQ(answer, u"answer");
    EXPECT_NE(ranOn, ui);
    EXPECT_FALSE(ServiceCall::Busy());

    bool ran = false;
    ServiceCall::Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(ServiceCall, RethrowsWhatTheCallThrewOnTheCallingThread)
{
    try {
        ServiceCall::Run([]() -> int { throw EFileError(QStringLiteral("disk gone")); });
        FAIL() << "nothing thrown";
    } catch (const EFileError &e) {
        EXPECT_EQ(e.Message(), u"disk gone");
    }
    EXPECT_THROW(ServiceCall::Run([] { throw std::runtime_error("library"); }), std::runtime_error);
    // Not even a std::exception.
    EXPECT_THROW(ServiceCall::Run([] { throw 42; }), int);
    EXPECT_FALSE(ServiceCall::Busy());
}

TEST(ServiceCall, WindowsRepaintWhileTheCallWaits)
{
    PaintProbe window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    window.update();
    // The call lasts until the window has painted, or long past when it should have.
    ServiceCall::Run([&window] {
        for (int i = 0; i < 3000 && window.paintsWhileBusy == 0; ++i)
            std::this_thread::sleep_for(10ms);
    });
    EXPECT_GE(window.paintsWhileBusy, 1);
}

TEST(ServiceCall, DeferredHandlersRunOnceAfterTheCall)
{
    QObject context;
    int runs = 0;
    bool ranWhileBusy = false;
    const std::function<void()> handler = ServiceCall::DeferWhileBusy(&context, [&] {
        ++runs;
        ranWhileBusy = ranWhileBusy || ServiceCall::Busy();
    });

    handler(); // no call: at once
    EXPECT_EQ(runs, 1);

    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &context, handler);
    timer.start();
    ServiceCall::Run([] { std::this_thread::sleep_for(300ms); });
    timer.stop();
    // The caller's own code after the call still runs before any deferred handler.
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2); // once, however often the timer fired
    EXPECT_FALSE(ranWhileBusy);

    // A handler deferred again by a second call that follows at once waits for that one.
    ServiceCall::Run([&] {
        QMetaObject::invokeMethod(&context, handler, Qt::QueuedConnection);
        std::this_thread::sleep_for(50ms);
    });
    ServiceCall::Run([] { std::this_thread::sleep_for(50ms); });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(ranWhileBusy);
}

TEST(ServiceCall, DeferredRunIsDroppedWithItsContext)
{
    int runs = 0;
    auto context = std::make_unique<QObject>();
    const std::function<void()> handler =
        ServiceCall::DeferWhileBusy(context.get(), [&] { ++runs; });
    QPointer<QObject> alive(context.get());
    ServiceCall::Run([&] {
        QMetaObject::invokeMethod(alive.data(), handler, Qt::QueuedConnection);
        std::this_thread::sleep_for(50ms);
    });
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

} // namespace
