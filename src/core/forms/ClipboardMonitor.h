#pragma once

#include <QObject>
#include <memory>

class IClipboardPort;
class QTimer;
class TMainForm;

// Watches the clipboard for the main window: every change reaches the window's handler
// (TMainForm::WMClipboardUpdate) after the code that caused it has returned, as a posted
// message would; and the trigger timer re-arms the clipboard actions once a second.
class TClipboardMonitor : public QObject
{
    Q_OBJECT

public:
    TClipboardMonitor(TMainForm &form, std::shared_ptr<IClipboardPort> port);

    IClipboardPort &Port() const { return *m_port; }
    // TimerTriggerClipboard: 1000 ms, disabled until a clipboard hit starts it.
    QTimer *TimerTriggerClipboard;

    // The one entry of every clipboard change.
    void ClipboardChanged();
    // Each tick allows the clipboard actions to run again; the timer keeps running.
    void TimerTriggerClipboardTimer();

private:
    TMainForm &m_form;
    std::shared_ptr<IClipboardPort> m_port;
};
