#include "support/PrivateFolders.h"

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Logic tests need no windows, but images and the clipboard want a GUI application.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const PrivateFolders folders;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
