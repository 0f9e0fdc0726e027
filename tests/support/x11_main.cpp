// The tests of tests/x11 run on a private X server (the real xcb platform); without Xvfb
// they fall back to the offscreen platform and skip themselves.
#include "app/PardexApplication.h"
#include "support/PrivateFolders.h"
#include "support/QuietVersionChecks.h"
#include "support/X11Display.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QString reason;
    if (X11Display::Start(reason))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const PrivateFolders folders;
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
