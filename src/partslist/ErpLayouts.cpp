/*
 * Formats parts-list rows as tab- or comma-separated lines for ERP systems. Each layout walks all
 * rows in order and returns finished lines without line ends; SapImportFile alone goes on to
 * bytes, by passing the lines of SapImportLines to the text encoder. The quantity comes from a
 * row's Caption, the other row values from its SubItems.
 */
#include "partslist/ErpLayouts.h"

#include "partslist/TextLines.h"

namespace ErpLayouts {

namespace {

// Does no range check; callers pass the SubItem constants.
const QString &at(const TPartsListRow &row, int subItem)
{
    return row.SubItems[static_cast<size_t>(subItem)];
}

} // namespace

QStringList QuickLines(const std::vector<TPartsListRow> &rows, int tag)
{
    const QString separator = tag == 1 ? QStringLiteral("\t") : QStringLiteral(", ");
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const TPartsListRow &row : rows)
        lines << at(row, SubItem::PartNo) + separator + row.Caption;
    return lines;
}

QStringList SapStarLines(const std::vector<TPartsListRow> &rows, const QString &partNoTitle,
                         const QString &quantityHint)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()) + 1);
    lines << QStringList{QStringLiteral("Item"), partNoTitle, quantityHint, QString(),
                         QStringLiteral("Line"), partNoTitle, quantityHint, QStringLiteral("ID1"),
                         QStringLiteral("ID2")}
                 .join(u'\t');
    int line = 0;
    for (const TPartsListRow &row : rows) {
        ++line;
        const QString position = QString::number(line * 10);
        const QString &partNo = at(row, SubItem::PartNo);
        // A type equal to ID1, or both empty, gives the short form of seven fields; other rows get
        // nine, matching the header. The second row starts with 20 and has line number 2.
        if (at(row, SubItem::Type) == at(row, SubItem::ID1))
            lines
                << QStringList{position, partNo,     row.Caption, QString(), QString::number(line),
                               partNo,   row.Caption}
                       .join(u'\t');
        else
            lines << QStringList{position,    QStringLiteral("=*"),  row.Caption,
                                 QString(),   QString::number(line), partNo,
                                 row.Caption, at(row, SubItem::ID1), at(row, SubItem::ID2)}
                         .join(u'\t');
    }
    return lines;
}

QString SapVendor(const QString &designation)
{
    const qsizetype open = designation.indexOf(u'[');
    if (open < 0)
        return QStringLiteral("Varko");
    // Searching from open + 1 finds a second bracket if there is one. In "X [A][B]" the brackets
    // are at 2 and 5, so two characters, "A]", are cut out and the result is "A". A length of -1
    // takes the rest of the text.
    const qsizetype next = designation.indexOf(u'[', open + 1);
    QString vendor = designation.mid(open + 1, next < 0 ? -1 : next - open - 1);
    if (vendor.endsWith(u']'))
        vendor.chop(1);
    return vendor;
}

QStringList SapImportLines(const std::vector<TPartsListRow> &rows)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    int position = 0;
    for (const TPartsListRow &row : rows) {
        position += 10;
        const QString &stroke = at(row, SubItem::Stroke);
        const QString &id2 = at(row, SubItem::ID2);
        const QString &designation = at(row, SubItem::Designation);
        // The order and number of the fields are the format, so an empty value still needs its
        // place. The last three depend on the stroke and ID2: with stroke 100 and no ID2 they are
        // X, X, 100; with ID1 A1, no stroke and no ID2 they are A1, X, 0.
        lines << QStringList{QStringLiteral("17"),
                             QStringLiteral("0"),
                             QString::number(position),
                             at(row, SubItem::PartNo),
                             SapVendor(designation),
                             designation + u' ' + at(row, SubItem::Type),
                             QStringLiteral("0"),
                             row.Caption,
                             QStringLiteral("PCE"),
                             QStringLiteral("0"),
                             QString(),
                             stroke.isEmpty() ? at(row, SubItem::ID1) : QStringLiteral("X"),
                             id2.isEmpty() ? QStringLiteral("X") : id2,
                             stroke.isEmpty() ? QStringLiteral("0") : stroke}
                     .join(u'\t');
    }
    return lines;
}

QByteArray SapImportFile(const std::vector<TPartsListRow> &rows)
{
    return TextLines::Windows1252(SapImportLines(rows));
}

} // namespace ErpLayouts
