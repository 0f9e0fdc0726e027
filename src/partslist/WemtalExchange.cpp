/*
 * Converts between parts-list rows and the tab-separated lines of the clipboard exchange. On the
 * way out, ExportLines makes one line per row. On the way in, ReadImport cuts the text into
 * TImportLine values, and the caller turns each into a row with CatalogueRow or PlainRow,
 * depending on whether its article was found. The functions keep no state and do not touch the
 * clipboard or the list themselves.
 */
#include "partslist/WemtalExchange.h"

#include "core/SearchText.h"
#include "partslist/HandOver.h"

namespace WemtalExchange {

namespace {

// The line breaks of a pasted text: CR LF, LF or CR.
qsizetype nextBreak(QStringView text, qsizetype from, qsizetype &breakLength)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            breakLength = 1;
            return i;
        }
        if (c == u'\r') {
            // CR LF must count as one break of length 2; taken as two breaks it would add an empty
            // line after each line and use up the line limit too early.
            breakLength = i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
            return i;
        }
    }
    breakLength = 0;
    return -1;
}

// The lines of the text, at most `limit` of them (then one more marks that there are more).
std::vector<QStringView> splitLines(QStringView text, int limit)
{
    std::vector<QStringView> lines;
    qsizetype from = 0;
    // The "<=" lets in one line beyond the limit: with 199 the loop stops after the 200th, which
    // is enough for ReadImport to refuse the text. A final break leaves from at the end of the
    // text, so no empty line follows it.
    while (from < text.size() && static_cast<int>(lines.size()) <= limit) {
        qsizetype length = 0;
        const qsizetype end = nextBreak(text, from, length);
        if (end < 0) {
            lines.push_back(text.mid(from));
            break;
        }
        lines.push_back(text.mid(from, end - from));
        from = end + length;
    }
    return lines;
}

// Fields count from 1. For n = 2 in "1001", TAB, "5", TAB, "A", one tab is skipped, from becomes
// 5, the next tab is at 6 and the result is "5". The last field runs to the end of the line; a
// line with too few tabs gives an empty string.
QString field(QStringView line, int n)
{
    qsizetype from = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype tab = line.indexOf(u'\t', from);
        if (tab < 0)
            return QString();
        from = tab + 1;
    }
    const qsizetype tab = line.indexOf(u'\t', from);
    return line.mid(from, tab < 0 ? -1 : tab - from).toString();
}

} // namespace

QStringList ExportLines(const std::vector<TPartsListRow> &rows)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    // The empty third entry yields two tabs in a row, which keeps additional information 2 in
    // field 4. No header line is written.
    for (const TPartsListRow &row : rows)
        lines << QStringList{row.SubItems[SubItem::PartNo],
                             row.Caption,
                             QString(),
                             row.SubItems[static_cast<size_t>(SubItem::AddInfo(2))],
                             row.SubItems[SubItem::ID1],
                             row.SubItems[SubItem::ID2]}
                     .join(u'\t');
    return lines;
}

std::vector<TImportLine> ReadImport(QStringView text)
{
    const std::vector<QStringView> lines = splitLines(text, kMaxLines);
    const int count = static_cast<int>(lines.size());
    std::vector<TImportLine> result;
    // The header and empty lines count too. A text that is too long is refused as a whole, not cut
    // at the limit.
    if (count < kMinLines || count > kMaxLines)
        return result;
    for (int i = 1; i < count; ++i) {
        const QStringView line = lines[static_cast<size_t>(i)];
        // The views point into the caller's text; field copies each part, so the result may
        // outlive that text.
        TImportLine l{field(line, 1), field(line, 2), field(line, 5), field(line, 6)};
        if (l.PartNo.isEmpty())
            continue;
        result.push_back(std::move(l));
    }
    return result;
}

TPartsListRow CatalogueRow(const TImportLine &line, const TProductData &record,
                           const TShownArticle &shown, int position)
{
    TPartsListRow row;
    row.Caption = line.Quantity;
    row.SubItems[SubItem::PartNo] = record.PartNo;
    row.SubItems[SubItem::Type] = record.TypeCode;
    row.SubItems[SubItem::Designation] = record.Description;
    row.SubItems[SubItem::ID1] = line.ID1;
    // An "X" article takes its stroke from the window, and only when that is a number; the line's
    // ID2 is then left out. For other articles the ID2 box only decides whether ID2 is kept, while
    // the value still comes from the line.
    if (record.ButtonCode == u"X") {
        if (SearchText::IsDecimalNumber(shown.StrokeText))
            row.SubItems[SubItem::Stroke] = shown.StrokeText;
    } else if (shown.ID2Visible && !shown.ID2Text.isEmpty()) {
        row.SubItems[SubItem::ID2] = line.ID2;
    }
    row.Links = {QString(), 0, RowColorFor(record, TRowWriter::ClipboardImport, TRowColors())};
    row.SubItems[SubItem::DelTime] = shown.DeliveryDate;
    if (shown.AddInfo1Shown)
        row.SubItems[static_cast<size_t>(SubItem::AddInfo(1))] = record.AddInfo[1];
    if (shown.AddInfo2Shown)
        row.SubItems[static_cast<size_t>(SubItem::AddInfo(2))] = record.AddInfo[2];
    row.SubItems[SubItem::PU] = record.PackingUnit;
    // Unlike 1 and 2, which come from the record, these are copied from the labels as shown, empty
    // ones included.
    for (int k = 3; k <= 9; ++k)
        row.SubItems[static_cast<size_t>(SubItem::AddInfo(k))] =
            shown.AddInfoCaptions[static_cast<size_t>(k)];
    row.SubItems[SubItem::RowNo] = QString::number(position);
    return row;
}

TPartsListRow PlainRow(const TImportLine &line, int position)
{
    TPartsListRow row;
    row.Caption = line.Quantity;
    row.SubItems[SubItem::PartNo] = line.PartNo;
    // The line has no type field and there is no record to ask, so ID1 stands in this column as
    // well.
    row.SubItems[SubItem::Type] = line.ID1;
    row.SubItems[SubItem::ID1] = line.ID1;
    row.SubItems[SubItem::ID2] = line.ID2;
    row.Links = {QString(), 1, 0x00C0C0C0};
    row.SubItems[SubItem::RowNo] = QString::number(position);
    return row;
}

QString ImportStoppedMessage(int insertedRows, const QString &reason)
{
    // Both values go into one arg call, so a "%1" inside the reason is not replaced in turn.
    return QStringLiteral("The import stopped after %1 inserted rows:\r\n%2")
        .arg(QString::number(insertedRows), reason);
}

} // namespace WemtalExchange
