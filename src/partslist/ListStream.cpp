#include "partslist/ListStream.h"

#include "partslist/ColorText.h"

#include <QtEndian>
#include <algorithm>

namespace ListStream {

namespace {

// The sub-items a row block stores, in stream order.
constexpr int kStoredSubItems[] = {0, 1, 2, 3, 4, 5, 6, SubItem::CustPartNo, SubItem::PU};

// The smallest row block: nine empty strings and a caption, the count, Link, the flag and
// the colour text's length.
constexpr qsizetype kSmallestRow = 4 + 4 + 9 * 4 + 4 + 1 + 4;

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}
    void Integer(qint32 v)
    {
        const qint32 le = qToLittleEndian(v);
        m_out.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    void Byte(quint8 v) { m_out.append(static_cast<char>(v)); }
    void String(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        Integer(static_cast<qint32>(utf8.size()));
        m_out.append(utf8);
    }

private:
    QByteArray &m_out;
};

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
    QByteArray out;
    out.reserve(static_cast<qsizetype>(rows.size()) * 96 + 4 + 4 * kStoredWidths);
    Writer w(out);
    w.Integer(static_cast<qint32>(rows.size()));
    for (const TPartsListRow &row : rows) {
        w.String(row.Caption);
        w.Integer(SubItem::Count);
        for (int s : kStoredSubItems)
            w.String(row.SubItems[static_cast<size_t>(s)]);
        w.String(row.Links.Link);
        w.Byte(row.Links.NonCatalogue);
        w.String(ColorText::ToText(row.Links.RowColor));
    }
    for (int width : widths)
        w.Integer(width);
    return out;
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
