#pragma once

#include <QObject>
#include <memory>

class IClipboardPort;
class QTimer;
class TMainForm;

// The main window's clipboard monitoring: every change of the clipboard reaches the handler
// (WMClipboardUpdate) after the code that caused it has returned, as a posted message
// would; what another program copied is searched and shown, and the chosen clipboard actions
// run at most once a second (the trigger timer re-arms them).
class TClipboardMonitor : public QObject
{
    Q_OBJECT

public:
    explicit TClipboardMonitor(TMainForm &form);

    // The changes of the port reach the handler from now on (once; later calls keep the first
    // port).
    void Listen(std::shared_ptr<IClipboardPort> port);
    bool Listening() const { return m_port != nullptr; }
    // TimerTriggerClipboard: 1000 ms, disabled until a clipboard hit starts it.
    QTimer *TimerTriggerClipboard;

    // The one entry of every clipboard change.
    void ClipboardChanged();
    // Each tick allows the clipboard actions to run again; the timer keeps running.
    void TimerTriggerClipboardTimer();
    // The handler of a clipboard change (another program's copy or our own write).
    void WMClipboardUpdate();
    void StartWindowFlash();
    void StopWindowFlash();

    // Whether the clipboard actions may run (cleared by a run, set by the timer's tick).
    bool FClipboardTriggerArmed = true;
    // Set while the program writes the clipboard.
    bool FWritingClipboard = false;
    // The next change is the program's own: it is skipped, and the flag cleared.
    bool FIgnoreClipboardUpdate = false;

private:
    TMainForm &m_form;
    std::shared_ptr<IClipboardPort> m_port;
};
