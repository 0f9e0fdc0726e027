#include "app/PardexApplication.h"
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

} // namespace
