#pragma once

#include <QObject>

// Held while a run over a list (QuickAdd, delivery dates, configuration check) works through
// its rows: the run processes the window's events once per row, and nothing else may add,
// remove or move rows or switch lists meanwhile, or the run's list and row indexes would no
// longer be the ones it counts on. Every command that changes rows or lists asks Busy()
// first; the windows disable their controls of such commands while BusyChanged says so.
//
//     const TRowChangeGuard::Hold hold(lists.RowGuard());
//
// A close of the program during a run asks the run to stop (RequestStop) and waits for it.
class TRowChangeGuard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool Busy() const { return m_holds > 0; }

    // The guard held for the lifetime of the object; holds may nest.
    class Hold
    {
    public:
        explicit Hold(TRowChangeGuard &guard);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        TRowChangeGuard &m_guard;
    };

    // Asks the run that holds the guard to end at its next row; nothing while none does.
    void RequestStop();

signals:
    void BusyChanged(bool busy);
    void StopRequested();

private:
    int m_holds = 0;
};
