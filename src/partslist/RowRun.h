#pragma once

#include <QString>
#include <functional>

// What a run over a list (QuickAdd, delivery dates, configuration check) asks of the window
// once per line or row: it processes the window's events, so that the window repaints and
// its cancel button can act, reads the cancel flag and shows the progress counter. Any hook
// may be empty.
struct TRunHooks
{
    std::function<void()> ProcessEvents;
    std::function<bool()> Cancelled;
    std::function<void(const QString &counter)> ShowCounter;

    void processEvents() const
    {
        if (ProcessEvents)
            ProcessEvents();
    }
    bool cancelled() const { return Cancelled && Cancelled(); }
    void showCounter(int n, int count) const
    {
        if (ShowCounter)
            ShowCounter(QString::number(n) + u'/' + QString::number(count));
    }
};
