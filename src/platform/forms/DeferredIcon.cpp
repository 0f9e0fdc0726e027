/*
 * Puts off making an icon until a drawing or measuring call reaches its engine, which then passes
 * the call on to the icon made. Copies of an engine share one record, so the maker runs once for
 * them all. Pictures made ahead add a second layer: a pool thread and the first drawing compete to
 * make one QImage, and the deferred icon's maker takes the result and turns it into a pixmap.
 */
#include "platform/forms/DeferredIcon.h"

#include <QIconEngine>
#include <QPixmap>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct TMadeOnce
{
    std::function<QIcon()> make;
    QIcon made;
    bool neverNull = false;

    QIcon &get()
    {
        if (make) {
            made = make();
            // An empty `make` marks the icon as made; clearing it also frees what the function
            // captured.
            make = nullptr;
        }
        return made;
    }
};

class TDeferredIconEngine : public QIconEngine
{
public:
    explicit TDeferredIconEngine(std::shared_ptr<TMadeOnce> icon) : m_icon(std::move(icon)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Divides because QIcon multiplies the size by the ratio again: 32x32 at scale 2 asks for
        // 16x16 at ratio 2, which is 32 pixels a side.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return !m_icon->neverNull && icon().isNull(); }
    QString iconName() override { return icon().name(); }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    QIconEngine *clone() const override { return new TDeferredIconEngine(m_icon); }

    // A picture added to one copy is that copy's own.
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        detach().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        detach().addFile(fileName, size, mode, state);
    }

private:
    QIcon &icon() { return m_icon->get(); }
    QIcon &detach()
    {
        // Made before the record is split, so that the other copies share this result and the
        // maker is not run again.
        icon();
        if (m_icon.use_count() > 1)
            m_icon = std::make_shared<TMadeOnce>(TMadeOnce{nullptr, m_icon->made, false});
        return m_icon->made;
    }

    std::shared_ptr<TMadeOnce> m_icon;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make, bool neverNull)
{
    return QIcon(new TDeferredIconEngine(
        std::make_shared<TMadeOnce>(TMadeOnce{std::move(make), {}, neverNull})));
}

namespace {

// A picture that the background thread or the first drawing makes, whichever comes first.
class TPictureAhead
{
public:
    explicit TPictureAhead(std::function<QImage()> make) : m_make(std::move(make)) {}

    // Makes the picture unless another thread has begun it.
    void MakeUnlessBegun()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_begun)
                return;
            // Claimed under the lock but made outside it, so a second caller returns at once
            // instead of waiting here for the picture.
            m_begun = true;
        }
        QImage made = m_make();
        const std::lock_guard lock(m_mutex);
        m_made = std::move(made);
        m_make = nullptr;
        m_done = true;
        m_doneChanged.notify_all();
    }

    QImage Take()
    {
        MakeUnlessBegun();
        std::unique_lock lock(m_mutex);
        // Returns at once if the picture was made by this call or earlier; otherwise waits for the
        // thread that began it.
        m_doneChanged.wait(lock, [this] { return m_done; });
        return m_made;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    std::function<QImage()> m_make;
    QImage m_made;
    bool m_begun = false;
    bool m_done = false;
};

// One thread: the fallback fonts that symbol glyphs need are loaded once, in it.
QThreadPool *aheadThread()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

std::atomic<bool> g_madeAhead{false};

} // namespace

QIcon IconMadeAhead(std::function<QImage()> make)
{
    auto picture = std::make_shared<TPictureAhead>(std::move(make));
    if (g_madeAhead.load())
        aheadThread()->start([picture] { picture->MakeUnlessBegun(); });
    // The pixmap is made here, at the first drawing, because the pool thread may only handle a
    // QImage.
    return DeferredIcon([picture] { return QIcon(QPixmap::fromImage(picture->Take())); }, true);
}

void SetIconsMadeAhead(bool on)
{
    g_madeAhead.store(on);
    if (!on) {
        // Drops the pictures still queued; they are not marked as begun, so their first drawing
        // makes them.
        aheadThread()->clear();
        aheadThread()->waitForDone();
    }
}
