#include "partslist/ListStream.h"

#include "partslist/ColorText.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ListStream {

namespace {

// The sub-items a row block stores, in stream order.
constexpr int kStoredSubItems[] = {0, 1, 2, 3, 4, 5, 6, SubItem::CustPartNo, SubItem::PU};

// The smallest row block: nine empty strings and a caption, the count, Link, the flag and
// the colour text's length.
constexpr qsizetype kSmallestRow = 4 + 4 + 9 * 4 + 4 + 1 + 4;

// The bytes of the last few colours' texts: a list's rows take their colours from a few
// groups, so that a colour's text is made and encoded once per save, not once per row.
class ColourTexts
{
public:
    const QByteArray &Bytes(std::uint32_t colour)
    {
        for (size_t i = 0; i < m_used; ++i) {
            if (m_values[i] == colour)
                return m_bytes[i];
        }
        const size_t i = m_used < kKept ? m_used++ : m_next++ % kKept;
        m_values[i] = colour;
        m_bytes[i] = ColorText::ToText(colour).toUtf8();
        return m_bytes[i];
    }

private:
    static constexpr size_t kKept = 8;
    std::array<std::uint32_t, kKept> m_values{};
    std::array<QByteArray, kKept> m_bytes;
    size_t m_used = 0;
    size_t m_next = 0;
};

// The rows' texts lie apart in memory, and a save usually finds them out of the cache:
// the texts of a row a few ahead are asked for while one row is written.
constexpr size_t kTextsAhead = 4;

void fetchTexts(const TPartsListRow &row)
{
    __builtin_prefetch(row.Caption.constData());
    for (int s : kStoredSubItems)
        __builtin_prefetch(row.SubItems[static_cast<size_t>(s)].constData());
    __builtin_prefetch(row.Links.Link.constData());
}

// The row records further ahead, whose text places fetchTexts reads.
void fetchRow(const TPartsListRow &row)
{
    const char *const first = reinterpret_cast<const char *>(&row);
    for (size_t at = 0; at < sizeof row; at += 64)
        __builtin_prefetch(first + at);
}

// The most a row block can take: a UTF-16 code unit is at most three bytes of UTF-8. Only
// the texts' lengths are read, which the row holds itself.
qsizetype rowBound(const TPartsListRow &row, const QByteArray &colour)
{
    qsizetype units = row.Caption.size() + row.Links.Link.size();
    for (int s : kStoredSubItems)
        units += row.SubItems[static_cast<size_t>(s)].size();
    return kSmallestRow + 3 * units + colour.size();
}

// Writes the low byte of each of `n` code units to `out`; true when every unit is ASCII (the
// bytes are then the text's UTF-8). Most texts are a few units long: blocks of eight or four
// units are read, the last one overlapping the one before, never past the text's end.
bool narrowAscii(const char16_t *units, qsizetype n, char *out)
{
#if defined(__SSE2__)
    const auto ascii = [](__m128i any) {
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    };
    const auto load8 = [units](qsizetype i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
    };
    const auto store8 = [out](qsizetype i, __m128i v) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(v, v));
    };
    if (n >= 8) {
        __m128i any = _mm_setzero_si128();
        for (qsizetype i = 0; i + 8 <= n; i += 8) {
            const __m128i v = load8(i);
            any = _mm_or_si128(any, v);
            store8(i, v);
        }
        if (n % 8 != 0) {
            const __m128i v = load8(n - 8);
            any = _mm_or_si128(any, v);
            store8(n - 8, v);
        }
        return ascii(any);
    }
    if (n >= 4) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units + n - 4));
        const qint32 narrowA = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        const qint32 narrowB = _mm_cvtsi128_si32(_mm_packus_epi16(b, b));
        std::memcpy(out, &narrowA, 4);
        std::memcpy(out + n - 4, &narrowB, 4);
        // The upper half of each load is zero.
        return ascii(_mm_or_si128(a, b));
    }
#endif
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i) {
        any |= units[i];
        out[i] = static_cast<char>(units[i]);
    }
    return any < 0x80;
}

// Writes the UTF-8 of `n` code units to `out` as QString::toUtf8 does, a half of a surrogate
// pair without its other half as '?'; at most three bytes a unit. Returns the end.
char *encodeUtf8(const char16_t *units, qsizetype n, char *out)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t u = units[i];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t c = QChar::surrogateToUcs4(static_cast<char16_t>(u), units[++i]);
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

// The stream written as its fields are read, in one pass into one block that grows when a
// row needs more than is left. A text of ASCII alone (nearly all of them) is its UTF-8; any
// other is encoded again, straight into the block.
class Writer
{
public:
    explicit Writer(qsizetype expected) : m_out(expected, Qt::Uninitialized)
    {
        m_at = m_out.data();
        m_end = m_at + m_out.size();
    }

    void Reserve(qsizetype n)
    {
        if (m_end - m_at >= n)
            return;
        const qsizetype used = m_at - m_out.constData();
        m_out.resize(std::max(m_out.size() * 3 / 2, used + n));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    void Integer(qint32 v)
    {
        qToLittleEndian(v, m_at);
        m_at += 4;
    }
    void Byte(quint8 v) { *m_at++ = static_cast<char>(v); }
    void String(const QString &s)
    {
        char *length = m_at;
        char *out = m_at + 4;
        const qsizetype n = s.size();
        char *end = out + n;
        const char16_t *units = QStringView(s).utf16();
        if (!narrowAscii(units, n, out))
            end = encodeUtf8(units, n, out);
        qToLittleEndian(static_cast<qint32>(end - out), length);
        m_at = end;
    }
    // Bytes that are already UTF-8.
    void Utf8(const QByteArray &bytes)
    {
        Integer(static_cast<qint32>(bytes.size()));
        std::memcpy(m_at, bytes.constData(), static_cast<size_t>(bytes.size()));
        m_at += bytes.size();
    }
    QByteArray Take()
    {
        m_out.truncate(m_at - m_out.constData());
        return std::move(m_out);
    }

private:
    QByteArray m_out;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

// What a row block of the usual list takes: a guess that spares growing the block.
constexpr qsizetype kUsualRow = 160;

class Reader
{
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    qsizetype Remaining() const { return m_data.size() - m_pos; }

    qint32 Integer(const char *what)
    {
        need(4, what);
        const qint32 v = qFromLittleEndian<qint32>(m_data.data() + m_pos);
        m_pos += 4;
        return v;
    }
    quint8 Byte(const char *what)
    {
        need(1, what);
        return static_cast<quint8>(m_data[m_pos++]);
    }
    QString String(const char *what)
    {
        const qint32 length = Integer(what);
        if (length < 0)
            fail(QStringLiteral("negative length of %1").arg(QLatin1String(what)));
        if (length > Remaining())
            fail(QStringLiteral("%1 runs past the end").arg(QLatin1String(what)));
        const QString s = QString::fromUtf8(m_data.sliced(m_pos, length));
        m_pos += length;
        return s;
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw EListStreamError(QStringLiteral("%1 (at byte %2)").arg(why).arg(m_pos));
    }

private:
    void need(qsizetype n, const char *what) const
    {
        if (Remaining() < n)
            fail(QStringLiteral("the data ends inside %1").arg(QLatin1String(what)));
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray Encode(const std::vector<TPartsListRow> &rows, const Widths &widths)
{
    const qsizetype widthBytes = 4 * kStoredWidths;
    Writer w(4 + static_cast<qsizetype>(rows.size()) * kUsualRow + widthBytes);
    w.Integer(static_cast<qint32>(rows.size()));
    ColourTexts colours;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + 2 * kTextsAhead < rows.size())
            fetchRow(rows[i + 2 * kTextsAhead]);
        if (i + kTextsAhead < rows.size())
            fetchTexts(rows[i + kTextsAhead]);
        const TPartsListRow &row = rows[i];
        const QByteArray &colour = colours.Bytes(row.Links.RowColor);
        w.Reserve(rowBound(row, colour));
        w.String(row.Caption);
        w.Integer(SubItem::Count);
        for (int s : kStoredSubItems)
            w.String(row.SubItems[static_cast<size_t>(s)]);
        w.String(row.Links.Link);
        w.Byte(row.Links.NonCatalogue);
        w.Utf8(colour);
    }
    w.Reserve(widthBytes);
    for (int width : widths)
        w.Integer(width);
    return w.Take();
}

Content Decode(QByteArrayView data)
{
    Reader r(data);
    Content content;
    const qint32 count = r.Integer("the row count");
    if (count <= 0)
        return content;
    // The count is outside input: reserve no more than the data can hold.
    content.Rows.reserve(
        static_cast<size_t>(std::min<qsizetype>(count, r.Remaining() / kSmallestRow)));
    for (qint32 n = 0; n < count; ++n) {
        TPartsListRow row;
        row.Caption = r.String("a quantity");
        r.Integer("a sub-item count");
        for (int s : kStoredSubItems)
            row.SubItems[static_cast<size_t>(s)] = r.String("a column text");
        row.Links.Link = r.String("a link");
        row.Links.NonCatalogue = r.Byte("a row flag");
        const QString colour = r.String("a row colour");
        const std::optional<std::uint32_t> value = ColorText::FromText(colour);
        if (!value)
            r.fail(QStringLiteral("\"%1\" is not a colour").arg(colour.left(40)));
        row.Links.RowColor = *value;
        row.SubItems[SubItem::RowNo] = QString::number(n + 1);
        content.Rows.push_back(std::move(row));
    }
    Widths widths{};
    for (int &width : widths)
        width = std::clamp(r.Integer("the column widths"), 0, kMaxColumnWidth);
    content.ColumnWidths = widths;
    return content;
}

} // namespace ListStream
