// Where the main window stands: the work area it is kept in.
#include "core/WorkArea.h"
#include "core/forms/MainForm.h"

#include <QGuiApplication>
#include <QScreen>

QPoint TMainForm::WorkAreaPlace(const QRect &frame)
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return WorkArea::MoveInto(frame, WorkArea::ForWindow(frame, areas));
}

void TMainForm::MoveFormIntoWorkArea(QWidget *form)
{
    if (!form)
        form = this;
    const QRect frame = form->frameGeometry();
    const QPoint place = WorkAreaPlace(frame);
    if (place != frame.topLeft())
        form->move(place);
}
