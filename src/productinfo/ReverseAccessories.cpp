/*
 * Finds the articles that have a given part number as an accessory and builds the texts for the
 * result. The link table first yields the ids of the groups listing the part; the product rows are
 * then checked for links to these ids, and matches are collected up to a limit. The caption
 * functions take only the number of entries, from which they also tell whether the limit was
 * reached.
 */
#include "productinfo/ReverseAccessories.h"

#include "core/ProductRows.h"
#include "platform/HashedStringList.h"

#include <QSet>

namespace ReverseAccessories {

namespace {

// The value of a link id field ("12", blanks around it allowed); -1 when it is none.
int linkId(QStringView field)
{
    bool ok = false;
    const int id = field.trimmed().toInt(&ok);
    // Negative numbers are refused as well, so a result other than -1 can serve as an index.
    return ok && id >= 0 ? id : -1;
}

} // namespace

std::vector<int> GroupsListing(const THashedStringList &linkTable, QStringView partNo)
{
    std::vector<int> ids;
    for (int line = 1; line < linkTable.Count(); ++line) {
        const QStringView text = linkTable.View(line);
        qsizetype start = text.indexOf(u',');
        if (start < 0)
            continue;
        while (start >= 0) {
            const qsizetype end = text.indexOf(u',', start + 1);
            // `start` stands on the comma before the field, so the first field is never compared.
            // In "g,100,200" the commas at 1 and 5 give sliced(2, 3), which is "100". The
            // comparison is exact: case and blanks count.
            const QStringView field =
                text.sliced(start + 1, (end < 0 ? text.size() : end) - start - 1);
            if (field == partNo) {
                ids.push_back(line - 1);
                // One hit is enough; leaving here keeps each id single and the list strictly
                // ascending.
                break;
            }
            start = end;
        }
    }
    return ids;
}

TResult BuildIsAccessoryOfTree(const THashedStringList &linkTable, const TProductRowStore &rows,
                               const QString &partNo)
{
    TResult result;
    const std::vector<int> ids = GroupsListing(linkTable, partNo);
    if (ids.empty())
        return result;
    result.ListReplaced = true;

    // The ids ascend, so the last is the largest: ids 2 and 5 need six flags.
    std::vector<bool> wanted(static_cast<size_t>(ids.back()) + 1, false);
    for (const int id : ids)
        wanted[static_cast<size_t>(id)] = true;
    const auto linksToWanted = [&wanted](QStringView links) {
        for (const QStringView field : links.tokenize(u',')) {
            const int id = linkId(field);
            // Rows may link to ids above the largest wanted one, which lie outside the flags.
            if (id >= 0 && static_cast<size_t>(id) < wanted.size() &&
                wanted[static_cast<size_t>(id)])
                return true;
        }
        return false;
    };

    QSet<QString> listed;
    rows.ForEach([&](const TProductNode *node) {
        const TProductData &row = node->Data;
        if (row.IsGroupRow || row.AccLinkIds.isEmpty() || !linksToWanted(row.AccLinkIds))
            return true;
        // The folded key serves only to spot duplicates; the entry keeps the spelling of the first
        // matching row.
        const QString key = row.PartNo.toCaseFolded();
        if (!listed.contains(key)) {
            listed.insert(key);
            result.Entries.push_back({row.PartNo, row.TypeCode, row.Description});
        }
        // False ends the walk, right after the entry that fills the list.
        return result.Entries.size() < static_cast<size_t>(kMaxEntries);
    });
    return result;
}

QString CountText(int entries)
{
    // The list stops at 500, so a full one can't tell exactly 500 from more: 499 gives "  [499]",
    // 500 gives "  [>500]".
    if (entries < kMaxEntries)
        return QStringLiteral("  [") + QString::number(entries) + u']';
    return QStringLiteral("  [>500]");
}

TCaptions Captions(const QString &partNo, const QString &typeCode, const QString &description,
                   const QString &hint, int entries)
{
    const QString count = CountText(entries);
    // The window caption includes the description; the headline leaves it out.
    return {partNo + u' ' + typeCode + u' ' + description + u' ' + hint + count,
            u' ' + partNo + QStringLiteral(" - ") + typeCode + u' ' + hint + count};
}

QString NotAccessoryText(const QString &partNo, const QString &typeCode, const QString &description,
                         const QString &notAccessory)
{
    return partNo + QStringLiteral(" - ") + typeCode + QStringLiteral(" - ") + description +
           QStringLiteral("\r\n\r\n") + notAccessory;
}

} // namespace ReverseAccessories
