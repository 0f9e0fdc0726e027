// Where the main window stands: its stored position, and the work area it is kept in.
#include "core/WorkArea.h"
#include "core/forms/MainForm.h"
#include "platform/forms/FrameCorner.h"

#include <QGuiApplication>
#include <QScreen>

void TMainForm::RestoreWindowPosition()
{
    // Read while the window is not yet shown: a window manager frames a window that asks
    // for a place after it was mapped by the frame's size, so it would creep at every start.
    // Stored and restored is the frame's top-left corner.
    RestoreSetting(QStringLiteral("WindowPositionLeft"));
    RestoreSetting(QStringLiteral("WindowPositionTop"));
    MoveFormIntoWorkArea();
    // Until the window is framed its frame is taken for the bare window: a window stored
    // off the screen would come back without room for its borders and title. Framed, it is
    // moved in again by its whole frame (a window that fits is not moved).
    FrameCorner::WhenFramed(*this, [this] { MoveFormIntoWorkArea(); });
}

void TMainForm::MoveFormIntoWorkArea(QWidget *form)
{
    if (!form)
        form = this;
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QRect frame = form->frameGeometry();
    const QPoint place = WorkArea::MoveInto(frame, WorkArea::ForWindow(frame, areas));
    if (place != frame.topLeft())
        form->move(place);
}
