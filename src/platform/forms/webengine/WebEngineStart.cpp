#include "platform/forms/webengine/WebEngineStart.h"

#include "platform/forms/EmbeddedBrowser.h"
#include "platform/forms/webengine/WebEngineBrowser.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <unistd.h>

void WebEngineStart::Prepare()
{
    // Read by the engine when its first object is made.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags.trimmed() + " --disable-gpu").trimmed());
    // The engine's report of its start-up switches is for its own developers.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The engine's pages are drawn with the windows' shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    EmbeddedBrowser::SetMaker([](QWidget *parent, const TBrowserOptions &options) {
        return new TWebEngineBrowser(parent, options);
    });
}
