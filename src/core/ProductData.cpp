/*
 * Manages the one heap block behind a row's optional texts; a null block means that nothing is
 * set. Set texts are packed at the front in the order of their Mask bits, so a text's place is the
 * number of set bits below its own. own() opens a place for a new text and reserve() moves
 * everything to a new block, so a reference to a text does not outlast setting another one.
 */
#include "core/ProductData.h"

static_assert(sizeof(TRowExtras) == sizeof(void *));

TRowExtras::TRowExtras(const TRowExtras &other)
{
    if (!other.m_block)
        return;
    const int count = std::popcount(static_cast<unsigned>(other.m_block->Mask));
    // The copy gets room for just the set texts, without the spare places.
    reserve(count);
    m_block->Mask = other.m_block->Mask;
    m_block->DocLink = other.m_block->DocLink;
    for (int i = 0; i < count; ++i)
        texts(m_block)[i] = texts(other.m_block)[i];
}

TRowExtras &TRowExtras::operator=(const TRowExtras &other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this object unchanged; the old
        // block goes with the temporary.
        TRowExtras copy(other);
        std::swap(m_block, copy.m_block);
    }
    return *this;
}

TRowExtras::~TRowExtras()
{
    release(m_block);
}

const QString &TRowExtras::none()
{
    static const QString empty;
    return empty;
}

const QByteArray &TRowExtras::DocLink() const
{
    static const QByteArray empty;
    return m_block ? m_block->DocLink : empty;
}

void TRowExtras::SetDocLink(QByteArray link)
{
    if (!m_block && link.isEmpty())
        return;
    // The link lives in the header and needs no text place, so a block of capacity 0 is enough.
    if (!m_block)
        reserve(0);
    m_block->DocLink = std::move(link);
}

QString &TRowExtras::own(size_t k)
{
    if (has(k))
        return texts(m_block)[place(m_block, k)];
    const int count = m_block ? std::popcount(static_cast<unsigned>(m_block->Mask)) : 0;
    if (!m_block || count == m_block->Capacity)
        reserve(count + 1);
    QString *t = texts(m_block);
    // With texts 2 and 5 set, adding text 4 gives place 1, and text 5 moves from place 1 to 2.
    const int at = place(m_block, k);
    // Slot count is made and empty: the texts after the new one move up by one.
    for (int i = count; i > at; --i)
        t[i] = std::move(t[i - 1]);
    t[at] = QString();
    m_block->Mask = static_cast<std::uint16_t>(m_block->Mask | (1u << k));
    return t[at];
}

void TRowExtras::SetTexts(std::array<QString, 10> texts)
{
    int wanted = m_block ? std::popcount(static_cast<unsigned>(m_block->Mask)) : 0;
    // Counts only texts that need a new place; one already set keeps its place even when the new
    // text is empty.
    for (size_t k = 0; k < texts.size(); ++k)
        wanted += !texts[k].isEmpty() && !has(k) ? 1 : 0;
    if (wanted > (m_block ? int(m_block->Capacity) : 0))
        reserve(wanted);
    for (size_t k = 0; k < texts.size(); ++k)
        SetText(k, std::move(texts[k]));
}

// The capacity must not be below the number of set texts, as Mask is taken over whole.
void TRowExtras::reserve(int capacity)
{
    void *memory = ::operator new(sizeof(Header) + sizeof(QString) * size_t(capacity));
    auto *block = new (memory) Header;
    block->Capacity = static_cast<std::uint16_t>(capacity);
    QString *t = reinterpret_cast<QString *>(block + 1);
    const int kept = m_block ? std::popcount(static_cast<unsigned>(m_block->Mask)) : 0;
    // Every place gets a constructed string, spare ones too, because release() destroys all
    // Capacity of them.
    for (int i = 0; i < capacity; ++i)
        new (t + i) QString(i < kept ? std::move(texts(m_block)[i]) : QString());
    if (m_block) {
        block->Mask = m_block->Mask;
        block->DocLink = std::move(m_block->DocLink);
    }
    release(std::exchange(m_block, block));
}

void TRowExtras::release(Header *block)
{
    if (!block)
        return;
    QString *t = texts(block);
    for (int i = 0; i < block->Capacity; ++i)
        t[i].~QString();
    block->~Header();
    ::operator delete(block);
}
