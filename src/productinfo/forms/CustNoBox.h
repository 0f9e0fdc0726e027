#pragma once

#include <QComboBox>

class TSearchKeyBoxModel;
class TSearchKeyTable;

// The customer-number box: it shows the search keys through a model of its own, without an
// item per key, and measures only the widest of them for its size (found on worker threads
// when the keys are set and again when its font or style changes), where a plain box would
// measure every item on the window's thread. Its size and items are those of a plain box
// filled with the keys' items.
class TCustNoBox : public QComboBox
{
public:
    explicit TCustNoBox(QWidget *parent = nullptr);

    void SetKeys(const TSearchKeyTable &keys);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void findWidest();

    TSearchKeyBoxModel *m_model;
    qsizetype m_widest = -1; // -1: the box measures its items itself
};
