#pragma once

#include <QApplication>

// The application object. An exception that reaches the event loop is shown in a message
// box with its text, under the application's title, and the program goes on; a missing
// catalogue table ends it after the message.
class TPardexApplication : public QApplication
{
    Q_OBJECT

public:
    TPardexApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message of an exception as the default handler does (the splash, which
    // stays on top, is hidden first).
    static void ShowException(const QString &message);
    // How the message is shown; tests replace it to record instead of showing a box.
    static void SetExceptionPresenter(void (*presenter)(const QString &message));
};
