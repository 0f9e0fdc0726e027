#include "platform/HashedStringList.h"

#include "platform/Exceptions.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <utility>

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

const QString &THashedStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_lines[index];
}

void THashedStringList::Put(int index, const QString &value)
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_lines[index] = value;
    invalidate();
}

THashedStringList::LazyHash::LazyHash(const LazyHash &other)
{
    const std::lock_guard lock(other.m_mutex);
    m_hash = other.m_hash;
    m_built = other.m_built.load();
}

THashedStringList::LazyHash &THashedStringList::LazyHash::operator=(const LazyHash &other)
{
    if (this != &other) {
        const std::scoped_lock lock(m_mutex, other.m_mutex);
        m_hash = other.m_hash;
        m_built = other.m_built.load();
    }
    return *this;
}

THashedStringList::LazyHash::LazyHash(LazyHash &&other) noexcept
{
    m_hash = std::exchange(other.m_hash, {});
    m_built = other.m_built.exchange(false);
}

THashedStringList::LazyHash &THashedStringList::LazyHash::operator=(LazyHash &&other) noexcept
{
    if (this != &other) {
        m_hash = std::exchange(other.m_hash, {});
        m_built = other.m_built.exchange(false);
    }
    return *this;
}

const QHash<QString, int> &THashedStringList::LazyHash::get(const QStringList &lines) const
{
    if (!m_built.load(std::memory_order_acquire)) {
        const std::lock_guard lock(m_mutex);
        if (!m_built.load(std::memory_order_relaxed)) {
            QHash<QString, int> hash;
            hash.reserve(lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i)
                hash.insert(lines[i].toUpper(), int(i)); // later lines overwrite earlier ones
            m_hash = std::move(hash);
            m_built.store(true, std::memory_order_release);
        }
    }
    return m_hash;
}

void THashedStringList::LazyHash::reset()
{
    m_built = false;
    m_hash.clear();
}

int THashedStringList::IndexOf(QStringView value) const
{
    return m_hash.get(m_lines).value(value.toString().toUpper(), -1);
}

int THashedStringList::IndexOf(const QString &value) const
{
    return m_hash.get(m_lines).value(value.toUpper(), -1);
}

int THashedStringList::Add(const QString &value)
{
    m_lines.append(value);
    if (QHash<QString, int> *hash = m_hash.ifBuilt())
        hash->insert(value.toUpper(), Count() - 1);
    return Count() - 1;
}

void THashedStringList::Insert(int index, const QString &value)
{
    if (index < 0 || index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_lines.insert(index, value);
    invalidate();
}

void THashedStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    m_lines.removeAt(index);
    invalidate();
}

void THashedStringList::Clear()
{
    m_lines.clear();
    m_hash.reset();
}

int THashedStringList::IndexOfName(QStringView name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &line = m_lines[i];
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString THashedStringList::Names(int index) const
{
    const QString &line = Strings(index);
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 ? line.left(eq) : QString();
}

QString THashedStringList::ValueFromIndex(int index) const
{
    const QString &line = Strings(index);
    const qsizetype eq = line.indexOf(u'=');
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

QString THashedStringList::Values(QStringView name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

QString THashedStringList::Text() const
{
    QString out;
    qsizetype size = 0;
    for (const QString &l : m_lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString &l : m_lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

void THashedStringList::SetText(QStringView text)
{
    m_lines = SplitTextLines(text);
    invalidate();
}

void THashedStringList::LoadFromData(const QByteArray &bytes)
{
    SetText(TextCodec::decode(bytes));
}

void THashedStringList::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    LoadFromData(f.readAll());
}
