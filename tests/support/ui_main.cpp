/*
 * Runs the Google tests under a plain QApplication; platform, locale and private folders are set
 * up first, because the application object reads its platform on construction.
 */
#include "support/PrivateFolders.h"
#include "support/QuietVersionChecks.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const PrivateFolders folders;
    QApplication app(argc, argv);
    QuietVersionChecks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
