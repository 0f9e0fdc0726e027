#pragma once

#include "core/ProductTreeBuild.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The tree's caption widths measured on a worker while the window is made, in a font of
// its own built from the tree font's description (a QFont is never shared across threads).
// The delegate takes what is done when it first measures in that font and measures the rest
// itself; nobody waits for the worker.
class TCaptionWidthsAhead
{
public:
    using TWidths = QHash<QString, int>;

    // The width the tree reserves for a caption: in the bold form of the font (room for a
    // highlighted match), italic where the node is drawn so.
    static int Measure(const QFont &font, bool italic, const QString &caption);

    // Starts measuring in the font on the pool the captions that the function (run there
    // too) gives.
    static std::shared_ptr<TCaptionWidthsAhead>
    Start(const QFont &font, std::function<QList<TShownCaption>()> captions);

    // The widths measured so far (upright, italic) when the font is the one they are measured
    // in, and stops the worker; false, with nothing taken, for another font.
    bool TakeFor(const QFont &font, TWidths (&widths)[2]);

    // Measures on the calling thread, as the worker does.
    void Run();

private:
    QString m_fontKey;
    std::function<QList<TShownCaption>()> m_captions;
    std::mutex m_mutex;
    TWidths m_widths[2];
    std::atomic<bool> m_stop = false;
};
