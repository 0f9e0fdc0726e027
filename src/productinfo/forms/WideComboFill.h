#pragma once

#include <QStringList>

class QComboBox;
class TSearchKeyBoxModel;
class TSearchKeyTable;

// Fills a box that takes its width from its widest item (the box's default size policy):
// the widest item is found on worker threads, and the box measures that one alone for its
// size, where it would measure every item on the window's thread. Its size and items end
// up as those of a plain addItems.
void FillWideComboBox(QComboBox *box, const QStringList &items);
// The same for the customer-number box: the box shows the keys through the model, which
// it takes as its own model.
void FillWideComboBox(QComboBox *box, TSearchKeyBoxModel *model, const TSearchKeyTable &keys);
