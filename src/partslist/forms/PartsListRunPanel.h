#pragma once

#include "partslist/RowChangeGuard.h"
#include "partslist/RowRun.h"

#include <QPointer>
#include <QString>
#include <memory>

class QToolButton;
class TPartListForm;

// A run over the current list on the parts-list window's progress panel (delivery dates,
// configuration check, mass download). While the object lives the panel shows the run's
// header and counter, the cancel flag starts cleared, the run's button is disabled, the
// hourglass is shown when asked for, and the lists' row guard is held (the commands that
// change rows or lists do nothing), so that the rows the run counts on stay where they are
// while it processes events.
// Whichever way the run ends (its last row, Cancel, an error), the panel goes, the cursor
// comes back and the button is enabled again.
class TListRunPanel
{
public:
    TListRunPanel(TPartListForm &form, const QString &header, const QString &counter,
                  QToolButton *button, bool waitCursor);
    ~TListRunPanel();
    TListRunPanel(const TListRunPanel &) = delete;
    TListRunPanel &operator=(const TListRunPanel &) = delete;

    // What the run calls once per row: the window's events processed (it repaints and its
    // Cancel button acts), the cancel flag read, the counter shown.
    TRunHooks Hooks() const;
    bool Cancelled() const;
    // Waits with the window's events processed; Cancel ends the wait early.
    void Pause(int milliseconds) const;

private:
    TPartListForm &m_form;
    QPointer<QToolButton> m_button;
    bool m_waitCursor;
    std::unique_ptr<TRowChangeGuard::Hold> m_hold;
};
