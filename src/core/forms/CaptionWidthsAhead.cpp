/*
 * Measures caption widths on a pool thread so that they are ready when the captions are drawn.
 * Start queues Run, which fills private batches and merges them under the mutex; TakeFor stops
 * that work and moves out what has been published so far. The result may therefore be incomplete,
 * and a caption missing from it has not been measured. Index 0 holds upright captions and index 1
 * italic ones.
 */
#include "core/forms/CaptionWidthsAhead.h"

#include "platform/WorkPool.h"

#include <QFontMetrics>
#include <QThreadPool>

namespace {

constexpr int kAheadBatch = 16;

QFont fontFromKey(const QString &key)
{
    QFont font;
    font.fromString(key);
    return font;
}

} // namespace

int TCaptionWidthsAhead::Measure(const QFont &font, bool italic, const QString &caption)
{
    QFont measured = font;
    measured.setBold(true);
    measured.setItalic(italic);
    return QFontMetrics(measured).horizontalAdvance(caption);
}

std::shared_ptr<TCaptionWidthsAhead>
TCaptionWidthsAhead::Start(const QFont &font, std::function<QList<TShownCaption>()> captions)
{
    auto ahead = std::make_shared<TCaptionWidthsAhead>();
    // The font travels as text and the worker builds its own QFont from it, so no font object is
    // shared between the threads.
    ahead->m_fontKey = font.toString();
    ahead->m_captions = std::move(captions);
    // The captured shared pointer keeps the object alive until Run ends, even if the caller drops
    // its own.
    WorkPool::Instance()->start([ahead] { ahead->Run(); });
    return ahead;
}

void TCaptionWidthsAhead::Run()
{
    if (m_stop.load(std::memory_order_relaxed) || !m_captions)
        return;
    const QList<TShownCaption> captions = m_captions();
    const QFont font = fontFromKey(m_fontKey);
    TWidths batch[2];
    const auto publish = [&] {
        const std::lock_guard lock(m_mutex);
        for (int k = 0; k < 2; ++k) {
            m_widths[k].insert(batch[k]);
            batch[k].clear();
        }
    };
    int inBatch = 0;
    for (const TShownCaption &c : captions) {
        if (m_stop.load(std::memory_order_relaxed))
            return;
        TWidths &widths = batch[c.Italic ? 1 : 0];
        if (!widths.contains(c.Caption))
            widths.insert(c.Caption, Measure(font, c.Italic, c.Caption));
        // Merging once per 16 captions keeps locking rare. Repeated captions count too, and a stop
        // loses at most the 15 of the unfinished batch.
        if (++inBatch == kAheadBatch) {
            publish();
            inBatch = 0;
        }
    }
    publish();
}

bool TCaptionWidthsAhead::TakeFor(const QFont &font, TWidths (&widths)[2])
{
    // The font rebuilt from its description must ask for the same face as the one in use.
    if (!(fontFromKey(m_fontKey) == font))
        return false;
    // Set before taking the lock, so that the worker stops at its next caption. On a font mismatch
    // this is not reached, and the worker carries on.
    m_stop = true;
    const std::lock_guard lock(m_mutex);
    for (int k = 0; k < 2; ++k)
        widths[k] = std::move(m_widths[k]);
    return true;
}
