#include "app/PardexApplication.h"

#include "app/Splash.h"
#include "core/forms/FormRefs.h"
#include "platform/CallAbort.h"
#include "platform/Exceptions.h"

#include <QMessageBox>

namespace {
void showInMessageBox(const QString &message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          message);
}

void (*g_presenter)(const QString &) = showInMessageBox;
} // namespace

TPardexApplication::TPardexApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TPardexApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ECallAbandoned &) {
        // A web request the user (or the program's end) gave up: nothing to tell.
    } catch (const EResNotFound &e) {
        // A catalogue table that the program lacks: it cannot go on.
        ShowException(e.Message());
        QCoreApplication::exit(EXIT_FAILURE);
    } catch (const Exception &e) {
        ShowException(e.Message());
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    }
    return false;
}

void TPardexApplication::ShowException(const QString &message)
{
    // The splash stays on top of every window: it goes first, or the message would stand
    // behind it out of reach.
    if (SplashScreen)
        SplashScreen->hide();
    g_presenter(message);
}

void TPardexApplication::SetExceptionPresenter(void (*presenter)(const QString &))
{
    g_presenter = presenter ? presenter : showInMessageBox;
}
