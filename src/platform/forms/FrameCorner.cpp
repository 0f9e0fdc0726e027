#include "platform/forms/FrameCorner.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

// The window manager frames a window within moments of its mapping; Qt tells of no change of
// the frame alone, so the frame is looked at a few times a second until it is there. A busy
// machine can take seconds: a corner given up too early would be kept shifted by the frame.
constexpr int kLookEveryMs = 20;
constexpr int kLooksUntilShownAndFramed = 1500;
constexpr int kLooks = kLooksUntilShownAndFramed;

// The corner a window goes back to once framed, kept on the window until then.
constexpr char kPendingCorner[] = "pardexPendingFrameCorner";

} // namespace

void FrameCorner::KeepUntilFramed(QWidget &window, QPoint corner)
{
    // A child of the window: it goes with the window.
    auto *timer = new QTimer(&window);
    timer->setInterval(kLookEveryMs);
    window.setProperty(kPendingCorner, corner);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, w = &window, corner, looks = 0]() mutable {
                         const bool framed = w->frameGeometry() != w->geometry();
                         if (!framed && w->isVisible() && ++looks <= kLooks)
                             return;
                         timer->stop();
                         timer->deleteLater();
                         w->setProperty(kPendingCorner, QVariant());
                         // Framed: from now on a move places the frame, and later moves are
                         // the user's.
                         if (framed && w->isVisible() && w->frameGeometry().topLeft() != corner)
                             w->move(corner);
                     });
    timer->start();
}

void FrameCorner::WhenFramed(QWidget &window, std::function<void()> then)
{
    auto *timer = new QTimer(&window);
    timer->setInterval(kLookEveryMs);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, w = &window, then = std::move(then), looks = 0]() mutable {
                         const bool framed = w->isVisible() && w->frameGeometry() != w->geometry();
                         if (!framed && ++looks <= kLooksUntilShownAndFramed)
                             return;
                         timer->stop();
                         timer->deleteLater();
                         if (framed)
                             then();
                     });
    timer->start();
}

QPoint FrameCorner::Current(const QWidget &window)
{
    // Framed with its client area at the corner, the window manager placed it by that area;
    // it is moved back soon. Anywhere else it stands where it was put.
    const QVariant pending = window.property(kPendingCorner);
    const bool framed = window.frameGeometry() != window.geometry();
    if (pending.isValid() && framed && window.geometry().topLeft() == pending.toPoint())
        return pending.toPoint();
    return window.pos();
}
