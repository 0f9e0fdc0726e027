/*
 * Keeps a list of text lines in one block: a single buffer with a zero after each line, a table of
 * line starts, and a hash table that is built at the first lookup. A list only points to its
 * block, so several lists can share one; Add copies a shared or permanent block before it writes,
 * while Put, Insert and Delete build a new one. IndexOf goes through the hash table and compares
 * upper-case forms, whereas the name lookups scan the lines. The text of a permanent block is not
 * changed or freed, so strings can point straight into it.
 */
#include "platform/HashedStringList.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/HashedStringListBlock.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

// A break is CR, LF or CR LF. "a\r\n\nb" gives a, an empty line and b; a break at the end of the
// text adds no empty line after it.
QStringList SplitTextLines(QStringView text)
{
    QStringList lines;
    const qsizetype n = text.size();
    const QChar *d = text.data();
    lines.reserve(text.count(u'\n') + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

namespace {

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

std::uint32_t finish(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

std::uint32_t hashUnits(QStringView text)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : text)
        h = (h ^ c.unicode()) * 16777619u;
    return finish(h);
}

// The hash of the text's upper-case form, as QString::toUpper makes it; ASCII texts (nearly
// all lines) without making that form.
std::uint32_t upperHash(QStringView text)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : text) {
        // Both ways must give the same hash for equal upper-case forms: U+0131 becomes the ASCII
        // letter I, so a text with it can match a plain one.
        if (c.unicode() >= 0x80)
            return hashUnits(text.toString().toUpper());
        h = (h ^ asciiUpper(c.unicode())) * 16777619u;
    }
    return finish(h);
}

// Whether the upper-case forms of the texts are equal. Up to the first character beyond ASCII
// both forms run unit for unit, so a difference there decides.
bool sameUpper(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n == b.size()) {
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t x = a[k].unicode();
            const char16_t y = b[k].unicode();
            if ((x | y) >= 0x80)
                return a.toString().toUpper() == b.toString().toUpper();
            if (asciiUpper(x) != asciiUpper(y))
                return false;
        }
        return true;
    }
    // Texts of different length can still match, as upper-casing may lengthen a text: U+00DF
    // becomes SS. Two pure ASCII texts cannot.
    const auto beyondAscii = [](QStringView t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x80; });
    };
    if (!beyondAscii(a) && !beyondAscii(b))
        return false;
    return a.toString().toUpper() == b.toString().toUpper();
}

[[noreturn]] void outOfBounds(int index)
{
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

// The permanent flag is not taken over, so the copy can be written to. A finished hash table is
// copied too, which spares the copy a rebuild.
THashedStringList::TBlock::TBlock(const TBlock &other)
    : text(other.text), ownStarts(other.starts().begin(), other.starts().end())
{
    if (other.inImage() || other.built.load(std::memory_order_acquire)) {
        const std::span<const std::uint64_t> s = other.hashView();
        hashSlots.assign(s.begin(), s.end());
        built.store(true, std::memory_order_relaxed);
    }
}

THashedStringList::TBlock::TBlock(QString decoded) : text(std::move(decoded))
{
    const qsizetype n = text.size();
    // Starts are 32-bit, and one unit must remain for the zero that may be added at the end.
    if (qsizetype(std::numeric_limits<std::uint32_t>::max()) <= n)
        throw EStringListError(QStringLiteral("Text too long for a string list"));
    ownStarts.reserve(size_t(std::count(text.cbegin(), text.cend(), u'\n')) + 2);
    ownStarts.push_back(0);
    char16_t *d = reinterpret_cast<char16_t *>(text.data());
    // The text is rewritten in place: `out` never passes `i`, since a break of one or two units
    // becomes a single zero. "a\r\nb" ends as a, 0, b, 0 with the starts 0, 2 and 4.
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c != u'\r' && c != u'\n') {
            d[out++] = c;
            continue;
        }
        d[out++] = 0;
        ownStarts.push_back(std::uint32_t(out));
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
    }
    text.truncate(out);
    if (out > qsizetype(ownStarts.back())) {
        text.append(QChar(0));
        ownStarts.push_back(std::uint32_t(text.size()));
    }
    // Decoding sizes its result for the worst case: give back what the text does not use.
    if (text.capacity() > text.size() + text.size() / 4 + 64)
        text.squeeze();
    ownStarts.shrink_to_fit();
}

// Copies nothing, so the three tables must outlive the block and the views into it. The number of
// slots must be a power of two, because lookups wrap with a bit mask.
THashedStringList::TBlock::TBlock(const char16_t *text, std::uint32_t textUnits,
                                  std::span<const std::uint32_t> starts,
                                  std::span<const std::uint64_t> hash)
    : text(QString::fromRawData(reinterpret_cast<const QChar *>(text), textUnits)), permanent(true),
      fixedStarts(starts), fixedSlots(hash)
{
    built.store(true, std::memory_order_relaxed);
}

void THashedStringList::TBlock::append(QStringView value)
{
    if (qsizetype(std::numeric_limits<std::uint32_t>::max()) - text.size() <= value.size())
        throw EStringListError(QStringLiteral("Text too long for a string list"));
    text.append(value);
    text.append(QChar(0));
    ownStarts.push_back(std::uint32_t(text.size()));
    if (built.load(std::memory_order_relaxed)) {
        // Rebuilds once the lines exceed two thirds of the slots: with 16 slots the eleventh line
        // leads to 32. The line must already be stored, as both ways may read it back from the
        // block.
        if (size_t(count()) * 3 > hashSlots.size() * 2)
            buildHash();
        else
            insert(upperHash(value), count() - 1);
    }
}

std::span<const std::uint64_t> THashedStringList::TBlock::hashView() const
{
    if (inImage())
        return fixedSlots;
    // Several threads may ask at once: one builds under the mutex, and the second check stops
    // those that waited from building again. The release store shows the finished slots to threads
    // that skip the lock.
    if (!built.load(std::memory_order_acquire)) {
        const std::lock_guard lock(mutex);
        if (!built.load(std::memory_order_relaxed)) {
            buildHash();
            built.store(true, std::memory_order_release);
        }
    }
    return hashSlots;
}

// Probes from the slot the hash points to until an empty one. In a table built by insert, the last
// of several equal lines is found: for the lines A and a the result is 1.
int THashedStringList::TBlock::indexOf(QStringView value) const
{
    const std::span<const std::uint64_t> s = hashView();
    const std::uint32_t h = upperHash(value);
    const size_t mask = s.size() - 1;
    for (size_t pos = h & mask, probes = 0; probes < s.size(); pos = (pos + 1) & mask, ++probes) {
        const std::uint64_t slot = s[pos];
        if (slot == 0)
            return -1;
        const int i = int(std::uint32_t(slot)) - 1;
        if (std::uint32_t(slot >> 32) == h && i < count() && sameUpper(line(i), value))
            return i;
    }
    return -1;
}

void THashedStringList::TBlock::prefetch(QStringView value) const
{
    const std::span<const std::uint64_t> s = hashView();
    if (!s.empty())
        __builtin_prefetch(&s[upperHash(value) & (s.size() - 1)]);
}

size_t THashedStringList::TBlock::allocatedBytes() const
{
    // A block over an image holds nothing on the heap but itself.
    if (inImage())
        return sizeof(TBlock);
    return sizeof(TBlock) + size_t(text.capacity() + 1) * sizeof(QChar) +
           ownStarts.capacity() * sizeof(std::uint32_t) +
           hashSlots.capacity() * sizeof(std::uint64_t);
}

void THashedStringList::TBlock::buildHash() const
{
    // At least a third of the slots stays empty: 100 lines ask for 151, rounded up to 256.
    const size_t wanted = std::max<size_t>(16, size_t(count()) + size_t(count()) / 2 + 1);
    std::vector<std::uint64_t>(std::bit_ceil(wanted), 0).swap(hashSlots);
    for (int i = 0; i < count(); ++i)
        insert(upperHash(line(i)), i);
}

void THashedStringList::TBlock::insert(std::uint32_t h, int i) const
{
    const size_t mask = hashSlots.size() - 1;
    // The high half is the hash, the low half the index plus one, so that zero can mean an empty
    // slot.
    const std::uint64_t entry = (std::uint64_t(h) << 32) | std::uint32_t(i + 1);
    // Ends only at a free slot or an equal line, so the table must never be full; append and
    // buildHash see to that.
    for (size_t pos = h & mask;; pos = (pos + 1) & mask) {
        std::uint64_t &s = hashSlots[pos];
        if (s == 0 ||
            (std::uint32_t(s >> 32) == h && sameUpper(line(int(std::uint32_t(s)) - 1), line(i)))) {
            s = entry;
            return;
        }
    }
}

namespace {

// Blocks of permanent lists: their lines may be held anywhere, so they stay until the end.
void keepUntilTheEnd(std::shared_ptr<THashedStringList::TBlock> block)
{
    static std::mutex mutex;
    static auto *kept = new std::vector<std::shared_ptr<THashedStringList::TBlock>>;
    const std::lock_guard lock(mutex);
    kept->push_back(std::move(block));
}

} // namespace

THashedStringList::THashedStringList(const QStringList &lines)
{
    auto block = std::make_shared<TBlock>();
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 1;
    block->text.reserve(size);
    block->ownStarts.reserve(size_t(lines.size()) + 1);
    for (const QString &l : lines)
        block->append(l);
    m_block = std::move(block);
}

int THashedStringList::Count() const
{
    return m_block ? m_block->count() : 0;
}

void THashedStringList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        outOfBounds(index);
}

// The view points into the block: do not use it after the list changes, unless another list or
// permanence keeps the block.
QStringView THashedStringList::View(int index) const
{
    checkIndex(index);
    return m_block->line(index);
}

QString THashedStringList::Strings(int index) const
{
    const QStringView line = View(index);
    if (m_block->permanent)
        return QString::fromRawData(line.data(), line.size());
    return line.toString();
}

QStringList THashedStringList::lines() const
{
    QStringList out;
    out.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        out.append(Strings(i));
    return out;
}

// Gives a block that this list alone may write to; copying first leaves the other lists as they
// were.
THashedStringList::TBlock &THashedStringList::ownBlock()
{
    if (!m_block)
        m_block = std::make_shared<TBlock>();
    else if (m_block->permanent || m_block.use_count() > 1)
        m_block = std::make_shared<TBlock>(*m_block);
    return *m_block;
}

// Builds a new block from the lines before `first`, the inserted line if any, and the lines after
// the removed ones; first + removed must not exceed the count. The hash table is not carried over,
// since later indexes may shift, and is built again at the next lookup.
void THashedStringList::replaceLines(int first, int removed, const QString *inserted)
{
    auto block = std::make_shared<TBlock>();
    block->ownStarts.clear();
    const int count = Count();
    if (m_block) {
        const std::span<const std::uint32_t> starts = m_block->starts();
        const QStringView head(m_block->text.constData(), starts[size_t(first)]);
        block->text.reserve(m_block->text.size() + (inserted ? inserted->size() + 1 : 0));
        block->text.append(head);
        block->ownStarts.assign(starts.begin(), starts.begin() + first + 1);
    } else {
        block->ownStarts.push_back(0);
    }
    if (inserted) {
        block->text.append(*inserted);
        block->text.append(QChar(0));
        block->ownStarts.push_back(std::uint32_t(block->text.size()));
    }
    if (m_block && first + removed < count) {
        const std::span<const std::uint32_t> starts = m_block->starts();
        const std::uint32_t from = starts[size_t(first + removed)];
        const std::int64_t shift = std::int64_t(block->text.size()) - from;
        block->text.append(QStringView(m_block->text).sliced(from));
        for (size_t i = size_t(first + removed) + 1; i < starts.size(); ++i)
            block->ownStarts.push_back(std::uint32_t(starts[i] + shift));
    }
    m_block = std::move(block);
}

void THashedStringList::Put(int index, const QString &value)
{
    checkIndex(index);
    replaceLines(index, 1, &value);
}

int THashedStringList::IndexOf(QStringView value) const
{
    return m_block ? m_block->indexOf(value) : -1;
}

void THashedStringList::PrefetchIndexOf(QStringView value) const
{
    if (m_block)
        m_block->prefetch(value);
}

int THashedStringList::Add(QStringView value)
{
    ownBlock().append(value);
    return Count() - 1;
}

void THashedStringList::Insert(int index, const QString &value)
{
    if (index < 0 || index > Count())
        outOfBounds(index);
    replaceLines(index, 0, &value);
}

void THashedStringList::Delete(int index)
{
    checkIndex(index);
    replaceLines(index, 1, nullptr);
}

void THashedStringList::Clear()
{
    m_block.reset();
}

// Returns the first match, unlike IndexOf, and skips lines without an equals sign.
int THashedStringList::IndexOfName(QStringView name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QStringView line = m_block->line(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString THashedStringList::Names(int index) const
{
    const QStringView line = View(index);
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 ? line.left(eq).toString() : QString();
}

QString THashedStringList::ValueFromIndex(int index) const
{
    const QStringView line = View(index);
    const qsizetype eq = line.indexOf(u'=');
    // Only the first equals sign divides: a=b=c gives b=c.
    return eq >= 0 ? line.mid(eq + 1).toString() : QString();
}

QString THashedStringList::Values(QStringView name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

QString THashedStringList::Text() const
{
    QString out;
    if (!m_block)
        return out;
    // The exact size: each stored zero becomes two units, so one more per line.
    out.reserve(m_block->text.size() + Count());
    for (int i = 0; i < Count(); ++i) {
        out += m_block->line(i);
        out += QLatin1String("\r\n");
    }
    return out;
}

void THashedStringList::SetText(QStringView text)
{
    // The constructor rewrites its text in place, so it gets a copy. If it throws, the old lines
    // stay.
    m_block = std::make_shared<TBlock>(text.toString());
}

void THashedStringList::LoadFromData(const QByteArray &bytes)
{
    m_block = std::make_shared<TBlock>(TextCodec::decode(bytes));
}

void THashedStringList::LoadFromFile(const QString &path)
{
    LoadFromData(BoundedRead::FileOrThrow(path));
}

THashedStringList THashedStringList::LoadPermanent(const QByteArray &bytes)
{
    auto block = std::make_shared<TBlock>(TextCodec::decode(bytes));
    // Flagged before a list can share it, so that ownBlock never writes to it. Each call keeps
    // another block until the process ends.
    block->permanent = true;
    keepUntilTheEnd(block);
    return THashedStringList(std::move(block));
}

bool THashedStringList::IsPermanent() const
{
    return m_block && m_block->permanent;
}

size_t THashedStringList::AllocatedBytes() const
{
    return m_block ? m_block->allocatedBytes() : 0;
}
