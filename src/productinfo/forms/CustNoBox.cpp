/*
 * Sizes a combo box over a large key list by measuring one key instead of each of them. SetKeys
 * installs the model and may bring a measure still running elsewhere; the size hints ask widest(),
 * which caches the index until the keys, the font or the style change, and then let the base class
 * measure that row alone.
 */
#include "productinfo/forms/CustNoBox.h"

#include "productinfo/SearchKeyFile.h"
#include "productinfo/forms/SearchKeyBoxModel.h"
#include "productinfo/forms/WideComboFill.h"

#include <QEvent>
#include <QListView>

// The model is owned by the box but installed only by the first SetKeys; until then the size hints
// are those of a plain box.
TCustNoBox::TCustNoBox(QWidget *parent) : QComboBox(parent), m_model(new TSearchKeyBoxModel(this))
{
    // Every key's line is as high as the others: the list lays out its items without asking
    // each for its size.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
}

void TCustNoBox::SetKeys(const TSearchKeyTable &keys, const QFont &measuredWith,
                         std::shared_future<qsizetype> widest)
{
    m_widestKnown = false;
    m_measuredWith = measuredWith;
    m_measuredWidest = std::move(widest);
    // An index taken from an earlier measure belongs to the old keys and must not be used for the
    // new ones.
    m_measuredIndex = -1;
    m_model->SetKeys(keys);
    if (model() != m_model)
        setModel(m_model);
}

qsizetype TCustNoBox::widest() const
{
    if (model() != m_model)
        return -1;
    if (!m_widestKnown) {
        const TSearchKeyTable &keys = m_model->Keys();
        // An index found for another font could name a key that is not the widest in this one, so
        // it counts only while the fonts are equal.
        const bool measuredFits =
            font() == m_measuredWith && MeasuresWidestOnWorkers(this, keys.size());
        // The measure's result is kept, and what it holds let go.
        if (m_measuredWidest.valid() && measuredFits) {
            // Waits for a measure still running. The index is kept apart from the cache: if the
            // font changes and later changes back, it is used again without a new measure.
            m_measuredIndex = m_measuredWidest.get();
            m_measuredWidest = {};
        }
        const qsizetype measured = measuredFits ? m_measuredIndex : -1;
        // Minus one or an index beyond the keys falls back to measuring here.
        if (measured >= 0 && measured < keys.size())
            m_widest = measured;
        else
            m_widest = WidestComboItem(this, keys.size(),
                                       [&keys](qsizetype i) { return SearchKeyItem(keys[i]); });
        m_widestKnown = true;
    }
    return m_widest;
}

QSize TCustNoBox::sizeHint() const
{
    const qsizetype w = widest();
    if (w < 0)
        return QComboBox::sizeHint();
    // Lives until the return value is computed, so the base class sees the narrowed model and
    // later callers the full one.
    const TSearchKeyBoxModel::TMeasureOnly only(*m_model, w);
    return QComboBox::sizeHint();
}

QSize TCustNoBox::minimumSizeHint() const
{
    const qsizetype w = widest();
    if (w < 0)
        return QComboBox::minimumSizeHint();
    const TSearchKeyBoxModel::TMeasureOnly only(*m_model, w);
    return QComboBox::minimumSizeHint();
}

void TCustNoBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // Only the cached answer is dropped; widest() checks anew whether the measured index fits.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_widestKnown = false;
}
