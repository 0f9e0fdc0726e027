// Where the main window stands: the work area it is kept in.
#include "core/WorkArea.h"
#include "core/forms/MainForm.h"

#include <QGuiApplication>
#include <QScreen>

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
