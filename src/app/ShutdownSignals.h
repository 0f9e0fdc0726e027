#pragma once

#include <QObject>
#include <functional>

class QGuiApplication;
class QSocketNotifier;

// Ends the program in order when the system asks it to: SIGTERM, SIGHUP and SIGINT, the
// end of the desktop session and a quit of the application save at once what the close
// would save, abandon the web requests that wait (ServiceCall), end the event loops and
// close the main window as a user's close does. A second signal ends the program at once.
//
// The signal handler only writes the signal's number to a pipe; the work runs in the event
// loop when the pipe becomes readable.
class TShutdownWatcher : public QObject
{
    Q_OBJECT

public:
    // `closeMainWindow` closes the main window as the user does; it runs once per run.
    // `saveAtOnce` saves what the close would, while a request may still be in flight; it
    // runs once, first.
    TShutdownWatcher(QGuiApplication &app, std::function<void()> closeMainWindow,
                     std::function<void()> saveAtOnce = {}, QObject *parent = nullptr);
    // Restores the handlers that were there before.
    ~TShutdownWatcher() override;

    // Ends the event loops; the main window then closes (once).
    void ShutDown();

private:
    void signalArrived();
    void closeOnce();

    std::function<void()> m_closeMainWindow;
    std::function<void()> m_saveAtOnce;
    bool m_saved = false;
    QSocketNotifier *m_notifier = nullptr;
    bool m_closed = false;
};
