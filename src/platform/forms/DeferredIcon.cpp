#include "platform/forms/DeferredIcon.h"

#include <QIconEngine>
#include <memory>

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
