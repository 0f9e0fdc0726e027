#pragma once

#include <QString>
#include <functional>

class QFont;

// From this many texts on, measuring them on worker threads pays for starting the threads.
constexpr qsizetype kWidestTextOnWorkersFrom = 2000;

// A copy of the font that shares nothing with it, for another thread: copies of one font
// share its engine, and a thread that finds another thread's engine there drops it and loads
// its own, so threads measuring with copies of one font load their engines again and again.
QFont OwnFont(const QFont &font);

// Of count texts, the one whose bounding box in the font is widest, as a combo box measures
// its items; of equally wide ones the first. Texts of Latin letters, digits and signs are
// reckoned from their glyphs' advances, kerning and ink, which every pair seen and a sample
// of the texts must measure alike; otherwise, and for other texts, they are measured. On at
// most `threads` threads of a pool of its own: each thread makes its own font engine, and the
// pool's threads end (with their font caches) before it returns. -1 for no texts.
qsizetype WidestText(const QFont &font, qsizetype count,
                     const std::function<QString(qsizetype)> &text, int threads);
// The same with text i written into a string that holds an earlier text of the same thread:
// texts made for the measure only then take no memory of their own each.
using TTextInto = std::function<void(qsizetype i, QString &into)>;
qsizetype WidestText(const QFont &font, qsizetype count, const TTextInto &text, int threads);
