#include "platform/HashedStringList.h"

#include "platform/Exceptions.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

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

// The lines of a list: one text in which every line is followed by one U+0000, and the start
// of every line with the end of the text last. The hash over the lines is built on the
// first look-up, by whichever thread comes first.
class THashedStringList::TBlock
{
public:
    TBlock() : starts{0} {}
    // A copy to change: the text and offsets, and the hash when it is built.
    TBlock(const TBlock &other) : text(other.text), starts(other.starts)
    {
        if (other.built.load(std::memory_order_acquire)) {
            hashSlots = other.hashSlots;
            built.store(true, std::memory_order_relaxed);
        }
    }
    TBlock &operator=(const TBlock &) = delete;

    // Takes the text and splits it in place: every line break (CR LF, CR or LF) becomes one
    // U+0000, and a last line without a break gets one.
    explicit TBlock(QString decoded) : text(std::move(decoded))
    {
        const qsizetype n = text.size();
        if (qsizetype(std::numeric_limits<std::uint32_t>::max()) <= n)
            throw EStringListError(QStringLiteral("Text too long for a string list"));
        starts.reserve(size_t(std::count(text.cbegin(), text.cend(), u'\n')) + 2);
        starts.push_back(0);
        char16_t *d = reinterpret_cast<char16_t *>(text.data());
        qsizetype out = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = d[i];
            if (c != u'\r' && c != u'\n') {
                d[out++] = c;
                continue;
            }
            d[out++] = 0;
            starts.push_back(std::uint32_t(out));
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
        }
        text.truncate(out);
        if (out > qsizetype(starts.back())) {
            text.append(QChar(0));
            starts.push_back(std::uint32_t(text.size()));
        }
        // Decoding sizes its result for the worst case: give back what the text does not use.
        if (text.capacity() > text.size() + text.size() / 4 + 64)
            text.squeeze();
        starts.shrink_to_fit();
    }

    int count() const { return int(starts.size()) - 1; }
    QStringView line(int i) const
    {
        const std::uint32_t begin = starts[size_t(i)];
        return QStringView(text.constData() + begin, qsizetype(starts[size_t(i) + 1] - begin - 1));
    }

    void append(QStringView value)
    {
        if (qsizetype(std::numeric_limits<std::uint32_t>::max()) - text.size() <= value.size())
            throw EStringListError(QStringLiteral("Text too long for a string list"));
        text.append(value);
        text.append(QChar(0));
        starts.push_back(std::uint32_t(text.size()));
        if (built.load(std::memory_order_relaxed)) {
            if (size_t(count()) * 3 > hashSlots.size() * 2)
                buildHash();
            else
                insert(upperHash(value), count() - 1);
        }
    }

    int indexOf(QStringView value) const
    {
        if (!built.load(std::memory_order_acquire)) {
            const std::lock_guard lock(mutex);
            if (!built.load(std::memory_order_relaxed)) {
                buildHash();
                built.store(true, std::memory_order_release);
            }
        }
        const std::uint32_t h = upperHash(value);
        const size_t mask = hashSlots.size() - 1;
        for (size_t pos = h & mask;; pos = (pos + 1) & mask) {
            const std::uint64_t s = hashSlots[pos];
            if (s == 0)
                return -1;
            const int i = int(std::uint32_t(s)) - 1;
            if (std::uint32_t(s >> 32) == h && sameUpper(line(i), value))
                return i;
        }
    }

    size_t allocatedBytes() const
    {
        return sizeof(TBlock) + size_t(text.capacity() + 1) * sizeof(QChar) +
               starts.capacity() * sizeof(std::uint32_t) +
               hashSlots.capacity() * sizeof(std::uint64_t);
    }

    QString text;
    std::vector<std::uint32_t> starts;
    bool permanent = false;

private:
    // Open addressing over the lines: per slot the hash of the line's upper-case form (high
    // half) and the line + 1 (low half; 0 is a free slot). A later line of the same value
    // takes over its slot.
    void buildHash() const
    {
        const size_t wanted = std::max<size_t>(16, size_t(count()) + size_t(count()) / 2 + 1);
        std::vector<std::uint64_t>(std::bit_ceil(wanted), 0).swap(hashSlots);
        for (int i = 0; i < count(); ++i)
            insert(upperHash(line(i)), i);
    }
    void insert(std::uint32_t h, int i) const
    {
        const size_t mask = hashSlots.size() - 1;
        const std::uint64_t entry = (std::uint64_t(h) << 32) | std::uint32_t(i + 1);
        for (size_t pos = h & mask;; pos = (pos + 1) & mask) {
            std::uint64_t &s = hashSlots[pos];
            if (s == 0 || (std::uint32_t(s >> 32) == h &&
                           sameUpper(line(int(std::uint32_t(s)) - 1), line(i)))) {
                s = entry;
                return;
            }
        }
    }

    mutable std::vector<std::uint64_t> hashSlots;
    mutable std::atomic<bool> built{false};
    mutable std::mutex mutex;
};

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
    block->starts.reserve(size_t(lines.size()) + 1);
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

THashedStringList::TBlock &THashedStringList::ownBlock()
{
    if (!m_block)
        m_block = std::make_shared<TBlock>();
    else if (m_block->permanent || m_block.use_count() > 1)
        m_block = std::make_shared<TBlock>(*m_block);
    return *m_block;
}

void THashedStringList::replaceLines(int first, int removed, const QString *inserted)
{
    auto block = std::make_shared<TBlock>();
    block->starts.clear();
    const int count = Count();
    if (m_block) {
        const QStringView head(m_block->text.constData(), m_block->starts[size_t(first)]);
        block->text.reserve(m_block->text.size() + (inserted ? inserted->size() + 1 : 0));
        block->text.append(head);
        block->starts.assign(m_block->starts.begin(), m_block->starts.begin() + first + 1);
    } else {
        block->starts.push_back(0);
    }
    if (inserted) {
        block->text.append(*inserted);
        block->text.append(QChar(0));
        block->starts.push_back(std::uint32_t(block->text.size()));
    }
    if (m_block && first + removed < count) {
        const std::uint32_t from = m_block->starts[size_t(first + removed)];
        const std::int64_t shift = std::int64_t(block->text.size()) - from;
        block->text.append(QStringView(m_block->text).sliced(from));
        for (size_t i = size_t(first + removed) + 1; i < m_block->starts.size(); ++i)
            block->starts.push_back(std::uint32_t(m_block->starts[i] + shift));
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

int THashedStringList::Add(const QString &value)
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
    out.reserve(m_block->text.size() + Count());
    for (int i = 0; i < Count(); ++i) {
        out += m_block->line(i);
        out += QLatin1String("\r\n");
    }
    return out;
}

void THashedStringList::SetText(QStringView text)
{
    m_block = std::make_shared<TBlock>(text.toString());
}

void THashedStringList::LoadFromData(const QByteArray &bytes)
{
    m_block = std::make_shared<TBlock>(TextCodec::decode(bytes));
}

void THashedStringList::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    LoadFromData(f.readAll());
}

THashedStringList THashedStringList::LoadPermanent(const QByteArray &bytes)
{
    auto block = std::make_shared<TBlock>(TextCodec::decode(bytes));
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
