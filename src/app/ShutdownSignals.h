#pragma once

#include <QObject>
#include <functional>

class QGuiApplication;
class QSocketNotifier;

// Ends the program in order when the system asks it to: SIGTERM, SIGHUP and SIGINT, the
// end of the desktop session and a quit of the application close the main window as a
// user's close does, so that everything is saved; then the event loops end. A second
// signal ends the program at once.
//
// The signal handler only writes the signal's number to a pipe; the work runs in the event
// loop when the pipe becomes readable.
class TShutdownWatcher : public QObject
{
    Q_OBJECT

public:
    // `closeMainWindow` closes the main window as the user does; it runs once per run.
    TShutdownWatcher(QGuiApplication &app, std::function<void()> closeMainWindow,
                     QObject *parent = nullptr);
    // Restores the handlers that were there before.
    ~TShutdownWatcher() override;

    // Ends the event loops; the main window then closes (once).
    void ShutDown();

private:
    void signalArrived();
    void closeOnce();

    std::function<void()> m_closeMainWindow;
    QSocketNotifier *m_notifier = nullptr;
    bool m_closed = false;
};
