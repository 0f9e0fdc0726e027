#include "platform/forms/FrameCorner.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// The window manager frames a window within moments of its mapping; Qt tells of no change of
// the frame alone, so the frame is looked at a few times a second until it is there.
constexpr int kLookEveryMs = 20;
constexpr int kLooks = 150;

} // namespace

void FrameCorner::KeepUntilFramed(QWidget &window, QPoint corner)
{
    auto *timer = new QTimer(&window);
    timer->setInterval(kLookEveryMs);
    QPointer<QWidget> watched(&window);
    auto looks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watched, corner, looks] {
        QWidget *w = watched.data();
        if (!w || !w->isVisible() || ++*looks > kLooks) {
            timer->deleteLater();
            return;
        }
        if (w->frameGeometry() == w->geometry())
            return;
        // Framed: from now on a move places the frame, and later moves are the user's.
        timer->stop();
        timer->deleteLater();
        if (w->frameGeometry().topLeft() != corner)
            w->move(corner);
    });
    timer->start();
}
