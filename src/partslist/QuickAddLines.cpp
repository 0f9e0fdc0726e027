/*
 * Decides which columns pasted lines carry and cuts a line into them. The layout is the shared
 * state: ApplyMemoChange and PresetColumns change it, and the other functions that take it only
 * read it. ReadLine walks the columns by its own switch while the example functions go through
 * columnsOf, so a change of column order has to be made in both.
 */
#include "partslist/QuickAddLines.h"

#include "core/KV_Str.h"
#include "core/SearchText.h"
#include "partslist/PartsListColumns.h"

#include <QRegularExpression>

namespace QuickAdd {

namespace {

using Kind = TQuickAddLayout::Kind;

// The example's columns: quantities, part numbers and type codes of four sample articles,
// the fourth with an order code as its second type entry.
const char16_t *const kSampleQuantities[4] = {u"1", u"5", u"1", u"2"};
const char16_t *const kSamplePartNos[4] = {u"10000", u"1002498", u"1002500", u"1002304"};
const char16_t *const kSampleTypes[4] = {u"KZB-100-25-PPV", u"EAS-80-2500-8P-GV",
                                         u"EAS-80-600-20P-KF-E2", u"EAS-63-200-16P-ZL"};
const char16_t kSampleOrderCode[] = u"C1234567";

// The boxes that stand for the quantity, part-number and type columns of the layout (the
// customer-part-number layout shows the second layout's).
struct Columns
{
    bool quantity, partNo, type;
    bool quantityFirst;
};

// Any layout but the first ends up with the second layout's boxes, including the
// customer-part-number one. Callers that must tell those two apart have to test Layout themselves.
Columns columnsOf(const TQuickAddLayout &l)
{
    if (l.Layout == Kind::QuantityFirst)
        return {l.QA_No, l.QA_PartNo, l.QA_Type, true};
    return {l.QA_No2, l.QA_PartNo2, l.QA_Type2, false};
}

} // namespace

void ApplyMemoChange(TQuickAddLayout &layout, const QStringList &lines)
{
    // The order of the two loops decides the result: the ";" loop runs last and overrides a TAB.
    // If neither character occurs, the present separator stays.
    for (const QString &line : lines) {
        if (line.contains(u'\t')) {
            layout.TabSeparator = true;
            break;
        }
    }
    for (const QString &line : lines) {
        if (line.contains(u';')) {
            layout.TabSeparator = false;
            break;
        }
    }
    // This tests against the separator chosen just above. Boxes are only unchecked from here on: a
    // first line "10000" clears quantity and type but leaves the part-number box as it was, and
    // "KZB-100-25-PPV" clears quantity and part number.
    if (lines.isEmpty() || lines.first().contains(layout.Separator()))
        return;
    if (IsInteger(lines.first())) {
        layout.QA_No = layout.QA_No2 = false;
        layout.QA_Type = layout.QA_Type2 = false;
    } else {
        layout.QA_No = layout.QA_No2 = false;
        layout.QA_PartNo = layout.QA_PartNo2 = false;
    }
}

void PresetColumns(TQuickAddLayout &layout, int action)
{
    bool partNo = false;
    bool type = false;
    switch (action) {
    case 18:
        partNo = true;
        break;
    case 19:
        type = true;
        break;
    case 20:
        partNo = type = true;
        break;
    default:
        return;
    }
    // Both layouts get the same boxes, so switching between them keeps the preset.
    layout.QA_PartNo = layout.QA_PartNo2 = partNo;
    layout.QA_Type = layout.QA_Type2 = type;
    layout.QA_No = layout.QA_No2 = false;
}

bool AddEnabled(const TQuickAddLayout &layout)
{
    // This has to come before columnsOf, which would answer with the second layout's boxes.
    if (layout.Layout == Kind::CustomerPartNo)
        return true;
    const Columns c = columnsOf(layout);
    return c.partNo || c.type;
}

TExampleLabels ExampleLabels(const TQuickAddLayout &layout)
{
    const Columns c = columnsOf(layout);
    // The first mark belongs to the leading column alone, while the second also needs the type
    // column. With quantity off and part number and type on in the quantity-first layout, the
    // first mark is hidden and the second shown, which matches the single separator in
    // ExampleLines.
    const bool first = c.quantityFirst ? c.quantity : c.partNo;
    const bool second = c.quantityFirst ? c.partNo : c.quantity;
    return {c.quantityFirst, c.quantity, c.partNo, c.type, first, second && c.type};
}

TExampleColumns ExampleColumns()
{
    TExampleColumns c;
    for (int i = 0; i < 4; ++i) {
        c.Quantities << QString::fromUtf16(kSampleQuantities[i]);
        c.PartNos << QString::fromUtf16(kSamplePartNos[i]);
        c.Types << QString::fromUtf16(kSampleTypes[i]);
    }
    c.OrderCode = QString::fromUtf16(kSampleOrderCode);
    return c;
}

QStringList ExampleLines(const TQuickAddLayout &layout)
{
    const Columns c = columnsOf(layout);
    const QString sep = layout.Separator();
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        // Each separator is attached to the column before it, so a line without the type column
        // ends in one, as in "1;10000;".
        const QString quantity = QString::fromUtf16(kSampleQuantities[i]) + sep;
        const QString partNo = QString::fromUtf16(kSamplePartNos[i]) + sep;
        QString line;
        if (c.quantityFirst) {
            if (c.quantity)
                line += quantity;
            if (c.partNo)
                line += partNo;
        } else {
            if (c.partNo)
                line += partNo;
            if (c.quantity)
                line += quantity;
        }
        if (c.type) {
            line += QString::fromUtf16(kSampleTypes[i]);
            // The fourth line shows a type code followed by an order code:
            // "2;1002304;EAS-63-200-16P-ZL;C1234567" with all columns on.
            if (i == 3)
                line += sep + QString::fromUtf16(kSampleOrderCode);
        }
        lines << line;
    }
    return lines;
}

std::optional<QString> LargeRunNote(int lineCount)
{
    // A run of 1000 lines gets no note, one of 1001 does.
    if (lineCount <= 1000)
        return std::nullopt;
    return QStringLiteral("You are about to add ") + QString::number(lineCount) +
           QStringLiteral(" items to the parts list.\r\n\r\nNote: Due to limitations of Excel, "
                          "only 1000 lines can be exported to Excel.");
}

QStringList MemoLines(const QString &text)
{
    // "\r\n" must stand first among the alternatives, or each such break would count as two and
    // add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Empty text splits into one empty string, which is removed below, so it gives no lines. Just
    // one trailing entry is dropped: "a\n\n" still gives "a" and an empty line.
    QStringList lines = text.split(breaks);
    // A final line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ReadQuantity(const QString &token)
{
    // White space goes first, so "1 000" is read as "1000". After that "12.5" is cut to "12",
    // "3,0" to "3", and "abc" has nothing to cut and becomes "1".
    QString q = KV_Str::RemoveWhiteSpace(token);
    if (q.isEmpty() || IsInteger(q))
        return q;
    const qsizetype point = q.indexOf(u'.');
    if (point >= 0)
        q.truncate(point);
    if (IsInteger(q))
        return q;
    const qsizetype comma = q.indexOf(u',');
    if (comma >= 0)
        q.truncate(comma);
    return IsInteger(q) ? q : QStringLiteral("1");
}

TLine ReadLine(const QString &line, const TQuickAddLayout &layout)
{
    TLine out;
    const QString sep = layout.Separator();
    // Tokens count from 1, and each column that is read moves this counter on, so the order of the
    // calls below is the column order. With quantity off, the part number is token 1, ID1 token 2
    // and ID2 token 3.
    int column = 1;
    const auto token = [&](int n) { return KV_Str::GetToken(line, sep, n); };
    const auto readQuantity = [&] { out.Quantity = ReadQuantity(token(column++)); };
    const auto readPartNo = [&] {
        out.PartNo = SearchText::TrimLeadingZeros(KV_Str::RemoveWhiteSpace(token(column++)));
        out.PartNoRead = true;
    };

    bool typeColumn = false;
    switch (layout.Layout) {
    case Kind::CustomerPartNo:
        if (layout.QC_No)
            readQuantity();
        // Unlike the other part number, this one is taken exactly as it stands, with its white
        // space and leading zeros.
        out.CustomerPartNo = token(column);
        out.CustomerPartNoRead = true;
        return out;
    case Kind::QuantityFirst:
        if (layout.QA_No)
            readQuantity();
        if (layout.QA_PartNo)
            readPartNo();
        typeColumn = layout.QA_Type;
        break;
    case Kind::PartNoFirst:
        if (layout.QA_PartNo2)
            readPartNo();
        if (layout.QA_No2)
            readQuantity();
        typeColumn = layout.QA_Type2;
        break;
    }
    // TypeRead stays false here, which lets a caller tell a column that was not read from one that
    // was empty.
    if (!typeColumn)
        return out;
    out.TypeRead = true;
    out.ID1 = token(column).trimmed();
    out.ID2 = token(column + 1).trimmed();
    // A split replaces the ID2 taken from the next token: "A|B" gives "A" and "B". ID2 is taken
    // first because the following statement overwrites the text both come from. The ";" pass
    // matters with the TAB separator, since otherwise the line has already been split at ";".
    for (QChar mark : {QChar(u'|'), QChar(u';')}) {
        if (out.ID1.contains(mark)) {
            out.ID2 = KV_Str::GetField(out.ID1, mark, 2);
            out.ID1 = KV_Str::GetField(out.ID1, mark, 1);
        }
    }
    return out;
}

} // namespace QuickAdd
