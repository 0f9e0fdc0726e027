/*
 * Shows the progress panel over the parts-list window for as long as a long run lasts. The
 * constructor blocks the starting button and row changes and clears the cancel flag, and the
 * destructor undoes the blocking, so the object's scope is the run. In between, the run reports
 * and checks for Cancel through Hooks and waits through Pause.
 */
#include "partslist/forms/PartsListRunPanel.h"

#include "partslist/forms/UnitPartsList.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr QSize kLeastPanelSize(300, 110);
} // namespace

TListRunPanel::TListRunPanel(TPartListForm &form, const QString &header, const QString &counter,
                             QToolButton *button, bool waitCursor)
    : m_form(form), m_button(button), m_waitCursor(waitCursor)
{
    if (m_button)
        m_button->setEnabled(false);
    form.QuickAddInProgessHeader->setText(header);
    form.QuickAddinProgressNoOfItemsProcessed->setText(counter);
    // A long header wraps; the panel grows to show it whole.
    form.QuickAddInProgessHeader->setWordWrap(true);
    QWidget *panel = form.PanelQuickAddInProgress;
    panel->adjustSize();
    // Each dimension is raised on its own: 250 by 140 becomes 300 by 140.
    panel->resize(panel->size().expandedTo(kLeastPanelSize));
    panel->move((form.width() - panel->width()) / 2, (form.height() - panel->height()) / 2);
    panel->show();
    panel->raise();
    // A Cancel left from an earlier run would otherwise stop this one at its first check.
    form.FCancel = false;
    // The commands that change rows or lists do nothing meanwhile (RowChangeLock.h).
    m_hold = std::make_unique<TRowChangeGuard::Hold>(form.RowGuard());
    if (m_waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

TListRunPanel::~TListRunPanel()
{
    // Override cursors form a stack, so this is done only if the constructor pushed one.
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_hold.reset();
    m_form.PanelQuickAddInProgress->hide();
    if (m_button)
        m_button->setEnabled(true);
}

bool TListRunPanel::Cancelled() const
{
    return m_form.FCancel;
}

// The callbacks point to this panel and must not be used after it is destroyed.
TRunHooks TListRunPanel::Hooks() const
{
    TRunHooks hooks;
    hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
    hooks.Cancelled = [this] { return Cancelled(); };
    hooks.ShowCounter = [this](const QString &counter) {
        m_form.QuickAddinProgressNoOfItemsProcessed->setText(counter);
    };
    return hooks;
}

void TListRunPanel::Pause(int milliseconds) const
{
    if (milliseconds <= 0 || Cancelled())
        return;
    // A local event loop keeps the window responsive while waiting; the timer or Cancel ends it,
    // whichever comes first.
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    // Queued, so the click's directly connected slots run before the loop is told to quit.
    QObject::connect(m_form.ButtonCancel, &QPushButton::clicked, &wait, &QEventLoop::quit,
                     Qt::QueuedConnection);
    wait.exec();
}
