/*
 * Runs the Google tests inside the program's own application object, offscreen unless the
 * environment names another platform.
 */
#include "app/PardexApplication.h"
#include "support/ChildModes.h"
#include "support/PrivateFolders.h"
#include "support/QuietVersionChecks.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const PrivateFolders folders;
    TPardexApplication app(argc, argv);
    QuietVersionChecks();
    // Zero or more is an exit code and ends the process before any test starts.
    if (const int rc = RunChildModeIfAsked(); rc >= 0)
        return rc;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
