// The tests of tests/browser run the program's web engine on a private X server; the engine
// is started once per test program. Without Xvfb they skip themselves.
#include "app/PardexApplication.h"
#include "platform/forms/WebEngineStart.h"
#include "support/PrivateFolders.h"
#include "support/QuietVersionChecks.h"
#include "support/X11Display.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QString reason;
    qputenv("QT_QPA_PLATFORM", X11Display::Start(reason) ? "xcb" : "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const PrivateFolders folders;
    WebEngineStart::Prepare(QStringLiteral(PARDEX_WEBENGINE_MODULE));
    int result = 0;
    {
        TPardexApplication app(argc, argv);
        QuietVersionChecks();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    X11Display::Stop();
    return result;
}
