#include "productinfo/forms/WideComboFill.h"

#include "productinfo/WidestText.h"

#include <QComboBox>
#include <QThread>

void FillWideComboBox(QComboBox *box, const QStringList &items)
{
    if (!MeasuresWidestOnWorkers(box, items.size())) {
        box->addItems(items);
        return;
    }
    const qsizetype widest = WidestText(
        box->font(), items.size(), [&items](qsizetype i) { return items[i]; },
        QThread::idealThreadCount());
    // The box keeps the size it measured first until its font or style changes; items added
    // later leave it as it is.
    box->addItem(items[widest]);
    box->sizeHint();
    box->minimumSizeHint();
    box->removeItem(0);
    box->addItems(items);
}

bool MeasuresWidestOnWorkers(const QComboBox *box, qsizetype count)
{
    return count >= kWidestTextOnWorkersFrom &&
           box->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
}

qsizetype WidestComboItem(const QComboBox *box, qsizetype count,
                          const std::function<QString(qsizetype)> &item)
{
    return MeasuresWidestOnWorkers(box, count)
               ? WidestText(box->font(), count, item, QThread::idealThreadCount())
               : -1;
}
