#include "productinfo/forms/WideComboFill.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QList>
#include <QtConcurrent/QtConcurrentMap>
#include <functional>

namespace {

// Below this the box measures its items as fast as the threads would start.
constexpr qsizetype kManyItems = 2000;
constexpr qsizetype kChunk = 1024;

struct TWidest
{
    int Width = -1;
    qsizetype Index = -1;
};

// The box's own measure of an item, the width of the text's bounding box, over all items on
// worker threads: the widest one's index.
qsizetype widestItem(const QFont &font, qsizetype count,
                     const std::function<QString(qsizetype)> &item)
{
    QList<qsizetype> chunks;
    for (qsizetype start = 0; start < count; start += kChunk)
        chunks.append(start);
    const TWidest widest = QtConcurrent::blockingMappedReduced<TWidest>(
        chunks,
        [count, font, &item](qsizetype start) {
            const QFontMetrics metrics(font);
            TWidest w;
            const qsizetype end = std::min(start + kChunk, count);
            for (qsizetype i = start; i < end; ++i) {
                const int width = metrics.boundingRect(item(i)).width();
                if (width > w.Width)
                    w = {width, i};
            }
            return w;
        },
        [](TWidest &result, const TWidest &w) {
            if (w.Width > result.Width)
                result = w;
        },
        QtConcurrent::ReduceOption::UnorderedReduce);
    return widest.Index;
}

bool measuresOnWorkers(const QComboBox *box, qsizetype count)
{
    return count >= kManyItems && box->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
}

} // namespace

void FillWideComboBox(QComboBox *box, const QStringList &items)
{
    if (!measuresOnWorkers(box, items.size())) {
        box->addItems(items);
        return;
    }
    const qsizetype widest =
        widestItem(box->font(), items.size(), [&items](qsizetype i) { return items[i]; });
    // The box keeps the size it measured first until its font or style changes; items added
    // later leave it as it is.
    box->addItem(items[widest]);
    box->sizeHint();
    box->minimumSizeHint();
    box->removeItem(0);
    box->addItems(items);
}

qsizetype WidestComboItem(const QComboBox *box, qsizetype count,
                          const std::function<QString(qsizetype)> &item)
{
    return measuresOnWorkers(box, count) ? widestItem(box->font(), count, item) : -1;
}
