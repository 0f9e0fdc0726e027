/*
 * Keeps the title as a dynamic property of the application object, so without that object setting
 * does nothing and reading gives an empty string.
 */
#include "platform/forms/ApplicationTitle.h"

#include <QCoreApplication>
#include <QVariant>

namespace {
const char *const kProperty = "ApplicationTitle";
}

void SetApplicationTitle(const QString &title)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kProperty, title);
}

QString ApplicationTitle()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app ? app->property(kProperty).toString() : QString();
}
