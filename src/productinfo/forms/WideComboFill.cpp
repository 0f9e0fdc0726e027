#include "productinfo/forms/WideComboFill.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QList>
#include <QtConcurrent/QtConcurrentMap>

namespace {

// Below this the box measures its items as fast as the threads would start.
constexpr qsizetype kManyItems = 2000;
constexpr qsizetype kChunk = 1024;

struct TWidest
{
    int Width = -1;
    qsizetype Index = -1;
};

} // namespace

void FillWideComboBox(QComboBox *box, const QStringList &items)
{
    if (items.size() < kManyItems ||
        box->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow) {
        box->addItems(items);
        return;
    }
    QList<qsizetype> chunks;
    for (qsizetype start = 0; start < items.size(); start += kChunk)
        chunks.append(start);
    const QFont font = box->font();
    // The box's own measure of an item: the width of the text's bounding box.
    const TWidest widest = QtConcurrent::blockingMappedReduced<TWidest>(
        chunks,
        [&items, font](qsizetype start) {
            const QFontMetrics metrics(font);
            TWidest w;
            const qsizetype end = std::min(start + kChunk, items.size());
            for (qsizetype i = start; i < end; ++i) {
                const int width = metrics.boundingRect(items[i]).width();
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
    // The box keeps the size it measured first until its font or style changes; items added
    // later leave it as it is.
    box->addItem(items[widest.Index]);
    box->sizeHint();
    box->minimumSizeHint();
    box->removeItem(0);
    box->addItems(items);
}
