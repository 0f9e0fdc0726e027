#pragma once

#include <QComboBox>
#include <future>

class TSearchKeyBoxModel;
class TSearchKeyTable;

// The customer-number box: it shows the search keys through a model of its own, without an
// item per key, and measures only the widest of them for its size (found on worker threads
// when the size is first asked for after the keys, the font or the style changed), where a
// plain box would measure every item on the window's thread. Its size and items are those of a
// plain box filled with the keys' items.
class TCustNoBox : public QComboBox
{
public:
    explicit TCustNoBox(QWidget *parent = nullptr);

    // widest: the widest key for the font measuredWith, being found elsewhere (WidestText);
    // the box waits for it when it first needs its size, and takes it while it has that
    // font. Not valid, or -1: not known.
    void SetKeys(const TSearchKeyTable &keys, const QFont &measuredWith = QFont(),
                 std::shared_future<qsizetype> widest = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The widest key for the box's font and style; -1: the box measures its items itself.
    qsizetype widest() const;

    TSearchKeyBoxModel *m_model;
    mutable bool m_widestKnown = false;
    mutable qsizetype m_widest = -1;
    QFont m_measuredWith;
    mutable std::shared_future<qsizetype> m_measuredWidest;
    mutable qsizetype m_measuredIndex = -1;
};
