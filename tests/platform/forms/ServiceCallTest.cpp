#include "platform/forms/ServiceCall.h"

#include "fakes/FakeHttpServer.h"
#include "platform/Exceptions.h"
#include "services/HttpClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

// Waits on a worker until `done`, or long past when it should have been.
template <typename Done> void waitUntil(Done done)
{
    for (int i = 0; i < 3000 && !done(); ++i)
        std::this_thread::sleep_for(10ms);
}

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
    std::atomic<int> ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &context, [&] { ++ticks; });
    timer.start();
    // The call lasts until the timer has fired a few times.
    ServiceCall::Run([&] { waitUntil([&] { return ticks >= 3; }); });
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

// A request to a server that never answers, as a window would make it.
HttpResponse askServerThatNeverAnswers(const fakes::FakeHttpServer &server)
{
    HttpRequest request;
    request.method = "GET";
    request.url = server.url("/slow");
    return ServiceCall::Run([request] { return HttpClient::send(request); });
}

// Esc leaves a call that would otherwise wait for the whole time-out; the key goes no
// further.
TEST(ServiceCall, EscAbandonsTheCall)
{
    fakes::FakeHttpServer server;
    server.expect("GET", "/slow").neverReply();
    QLineEdit window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Esc once the request has reached the server.
    QTimer asked;
    asked.setInterval(10);
    QObject::connect(&asked, &QTimer::timeout, [&] {
        if (!server.received().empty()) {
            asked.stop();
            QTest::keyClick(&window, Qt::Key_Escape);
        }
    });
    asked.start();
    EXPECT_THROW(askServerThatNeverAnswers(server), ECallAbandoned);
    EXPECT_FALSE(ServiceCall::Busy());
    ASSERT_EQ(server.received().size(), 1u);
    // The next call is not abandoned by the Esc before.
    EXPECT_EQ(ServiceCall::Run([] { return 7; }), 7);
}

// Keys and clicks wait while the call runs and then reach their widgets in their order.
TEST(ServiceCall, InputWaitsForTheCallAndComesInOrder)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    button->move(0, 40);
    int clicks = 0;
    QString textAtClick;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        textAtClick = edit->text();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    const QObject scope;
    QString seenDuringTheCall = QStringLiteral("not looked");
    QTimer::singleShot(50, &scope, [&] {
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("c"));
    });
    std::atomic<bool> looked = false;
    QTimer::singleShot(150, &scope, [&] {
        seenDuringTheCall = edit->text();
        looked = true;
    });
    // The call lasts until the window has been looked at.
    ServiceCall::Run([&] { waitUntil([&] { return looked.load(); }); });
    EXPECT_EQ(seenDuringTheCall, QString());
    EXPECT_EQ(clicks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), u"abc");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(textAtClick, u"ab");
}

// A window closed while the call waits stays open until the call has given up, then closes.
TEST(ServiceCall, AWindowsCloseAbandonsTheCallThenCloses)
{
    fakes::FakeHttpServer server;
    server.expect("GET", "/slow").neverReply();
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QObject scope;
    QTimer::singleShot(100, &scope, [&] { window.close(); });
    EXPECT_THROW(askServerThatNeverAnswers(server), ECallAbandoned);
    EXPECT_TRUE(window.isVisible()); // the code after the call still has its window
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
