#pragma once

#include <QStringList>
#include <functional>

class QComboBox;

// Fills a box that takes its width from its widest item (the box's default size policy):
// the widest item is found on worker threads, and the box measures that one alone for its
// size, where it would measure every item on the window's thread. Its size and items end
// up as those of a plain addItems.
void FillWideComboBox(QComboBox *box, const QStringList &items);
// Whether a box that takes its width from its widest item finds that item among count on
// worker threads: from enough items on, and only for the box's default size policy.
bool MeasuresWidestOnWorkers(const QComboBox *box, qsizetype count);
// The item of count a box that takes its width from its widest item would find widest,
// measured on worker threads; -1 when there are too few items for the threads to pay, or the
// box does not take its width from its items.
qsizetype WidestComboItem(const QComboBox *box, qsizetype count,
                          const std::function<QString(qsizetype)> &item);
