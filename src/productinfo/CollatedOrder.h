#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

// The order in which n texts sort as text without regard to case (QCollator of the system's
// language), texts that compare equal keeping their order: item k of the result is the index
// of the text that comes k-th. Each text's sort key is made once; long lists are cut into
// runs whose keys are made and sorted on worker threads, and the runs are merged on all of
// them at once, each thread taking the texts between two sampled ones.
//
// text(i) gives text i (QString::fromRawData of a place in a larger text is fine); it is not
// asked for again once keyed or placed is called for it. keyed(from, to), when given, is called
// on the workers for runs of texts that cover them once, as soon as texts from to to - 1 have
// their sort keys: what is done to the texts there is done in the order they are given, while
// they are still in the cache. placed(from, to, texts), when given, is called on the workers for
// pieces of the result that cover it once: texts[0] to texts[to - from - 1] are the indexes of
// the texts that come from-th to (to - 1)-th.
using TCollatedKeyed = std::function<void(qsizetype from, qsizetype to)>;
using TCollatedPlaced = std::function<void(qsizetype from, qsizetype to, const qsizetype *texts)>;
std::vector<qsizetype> CollatedOrder(qsizetype n, const std::function<QString(qsizetype)> &text,
                                     const TCollatedPlaced &placed = {},
                                     const TCollatedKeyed &keyed = {});
