/*
 * Reads the customer's key file into a sorted key table with its display settings, and turns keys
 * into the texts and rectangles of a list box. ReadSearchKeyFile has the key lines split in the
 * file's own text while they are being sorted, then hands that text to the table together with the
 * places of the fields. The item functions join a key's fields with " | ", and SearchKeyItemLayout
 * splits such an item at the "|" again. BuildSearchKeyLine goes the other way, from typed fields
 * to a key line.
 */
#include "productinfo/SearchKeyFile.h"

#include "core/KV_Str.h"
#include "core/ListFilters.h"
#include "core/ProductListColumns.h"
#include "platform/IniFile.h"
#include "productinfo/CollatedOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

TAddSearchKey ParseSearchKeyLine(const QString &line)
{
    TSearchKeyTable table;
    table.AppendLine(line);
    return table[0].ToRecord();
}

QString SearchKeyItem(const TSearchKey &key)
{
    QString item;
    SearchKeyItemInto(key, item);
    return item;
}

void SearchKeyItemInto(const TSearchKey &key, QString &item)
{
    const QStringView cust = key.Field(SearchKeyField::CustomerPartNo);
    const QStringView id1 = key.Field(SearchKeyField::ID1);
    const QStringView id2 = key.Field(SearchKeyField::ID2);
    // The room of an earlier item is kept (reserve makes a new block even for as much room as
    // there is).
    if (!item.isEmpty())
        item.resize(0);
    // Two separators of three characters each make the 6: the most an item can need, so the
    // appends below never have to grow it.
    const qsizetype room = cust.size() + id1.size() + id2.size() + 6;
    if (item.capacity() < room)
        item.reserve(room);
    item.append(cust);
    // The separator before ID1 is written even for an empty ID1 when there is an ID2, so that ID2
    // stays the third field: "C1", "" and "X" give "C1 |  | X".
    if (!id1.isEmpty() || !id2.isEmpty())
        item.append(QLatin1String(" | ")).append(id1);
    if (!id2.isEmpty())
        item.append(QLatin1String(" | ")).append(id2);
}

QString SearchKeyItem(const TAddSearchKey &key)
{
    const TSearchKeyTable table({key});
    return SearchKeyItem(table[0]);
}

QStringList SearchKeyItems(const TSearchKeyTable &keys)
{
    QStringList items;
    items.reserve(keys.size());
    for (const TSearchKey &key : keys)
        items.append(SearchKeyItem(key));
    return items;
}

void SortSearchKeyLines(QStringList &lines)
{
    const std::vector<qsizetype> order =
        CollatedOrder(lines.size(), [&lines](qsizetype i) { return lines.at(i); });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const qsizetype i : order)
        sorted.append(lines.at(i));
    lines = std::move(sorted);
}

TSearchKeyFile ReadSearchKeyFile(const QString &folder, const QStringList &listing,
                                 const QDate &today, QStringList &problems)
{
    TSearchKeyFile f;
    if (listing.isEmpty())
        return f;
    const QString path = QDir(folder).filePath(listing.first());
    // A listed name that is no file gives the same result as an empty listing: the defaults, with
    // Loaded false and no FileName.
    if (!QFileInfo(path).isFile())
        return f;
    f.FileName = listing.first();
    // The key lines stay where they lie in the file's text, which becomes the key table's
    // block: they are split there, on the workers that sort them.
    QString text = CustomerFiles::ReadText(path);
    TMemIniFile ini;
    // The spans count characters from the start of text, so until the table takes it over its
    // characters may change but must not move.
    QList<TTextSpan> lines = ini.SetTextApart(text, QStringLiteral("Additional_SearchKey"));
    f.Expiry = CustomerFiles::CheckExpiration(ini, f.FileName, folder, today);
    f.Loaded = true;
    // The defaults from here on repeat the initial values in TSearchKeyFile; a change to one
    // belongs in both.
    f.Description =
        ini.ReadString(kSettings, QStringLiteral("AdditionalSearchDescription"), QString());
    f.ShowFastType = ini.ReadBool(kSettings, QStringLiteral("ShowFastType"), false);
    f.ShowInTree = ini.ReadBool(kSettings, QStringLiteral("ShowInTree"), true);
    f.Documentation = ini.ReadString(kSettings, QStringLiteral("Documentation"), QString());
    f.Color = CustomerFiles::ReadColor(ini, kSettings, QStringLiteral("Color"), 0x0000FFFF,
                                       f.FileName, problems);
    f.BackColor = CustomerFiles::ReadColor(ini, kSettings, QStringLiteral("BackColor"), 0x00CEFFFF,
                                           f.FileName, problems);
    f.ColumnWidth1 = ini.ReadInteger(kSettings, QStringLiteral("ColumnWidth1"), 150);
    f.ColumnWidth2 = ini.ReadInteger(kSettings, QStringLiteral("ColumnWidth2"), 250);

    // A line without "=" is no key; leaving it out before the sort keeps the others' order.
    QChar *block = text.data();
    lines.removeIf([block](const TTextSpan &l) {
        return !QStringView(block + l.Start, l.Length).contains(u'=');
    });
    // A line is split right after its sort key is made (the "|"s of its tenth field may then
    // become ";" in the text), in the file's order while it is still in the cache; placing the
    // sorted keys then only gathers the places, with the hashes of their part numbers for the
    // key index.
    const qsizetype n = lines.size();
    // These two go by line in the file, places and PartNoHashes by sorted place. All have their
    // full size before the sort starts, because the pieces write straight into them without a lock
    // and count on ranges that do not overlap.
    std::vector<TSearchKeyTable::TPlaces> lineKeys(static_cast<size_t>(n));
    std::vector<std::uint32_t> lineHashes(static_cast<size_t>(n));
    QList<TSearchKeyTable::TPlaces> places(n);
    TSearchKeyTable::TPlaces *placed = places.data();
    f.PartNoHashes.resize(static_cast<size_t>(n));
    std::uint32_t *placedHashes = f.PartNoHashes.data();
    // With ShowFastType: the part numbers of the keys with an ID2 of each piece, by its start.
    std::map<qsizetype, QStringList> twoLine;
    QMutex twoLineLock;
    CollatedOrder(
        n,
        [&](qsizetype i) {
            const TTextSpan &l = lines.at(i);
            return QString::fromRawData(block + l.Start, l.Length);
        },
        [&](qsizetype from, qsizetype to, const qsizetype *texts) {
            QStringList partNos;
            for (qsizetype k = from; k < to; ++k) {
                const size_t line = static_cast<size_t>(texts[k - from]);
                const TSearchKeyTable::TPlaces &key = lineKeys[line];
                placed[k] = key;
                placedHashes[k] = lineHashes[line];
                if (f.ShowFastType && TSearchKeyTable::Place(key, SearchKeyField::ID2).second > 0) {
                    const auto [start, length] =
                        TSearchKeyTable::Place(key, SearchKeyField::PartNo);
                    partNos.append(QString(block + start, length));
                }
            }
            const QMutexLocker locked(&twoLineLock);
            // Pieces may finish in any order; kept by their start, they come out of the map in
            // sorted order.
            twoLine[from] = std::move(partNos);
        },
        [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i) {
                const TTextSpan &l = lines.at(i);
                const TSearchKeyTable::TPlaces key =
                    TSearchKeyTable::SplitLineInPlace(block, l.Start, l.Length);
                const auto [start, length] = TSearchKeyTable::Place(key, SearchKeyField::PartNo);
                lineKeys[static_cast<size_t>(i)] = key;
                lineHashes[static_cast<size_t>(i)] =
                    TSearchKeyIndex::PartNoHash(QStringView(block + start, length));
            }
        });
    // The sort must be finished here, as its pieces write through block and placed. The places
    // count from the start of the text, so they fit the moved text as well.
    f.Keys = TSearchKeyTable(std::move(text), std::move(places));
    for (auto &[from, partNos] : twoLine)
        f.TwoLinePartNos.append(std::move(partNos));
    return f;
}

// A refused character would end its field too early when the line is read: "=" ends the customer
// part number, ";" one of the next nine fields. LastField needs no check because
// BuildSearchKeyLine rewrites its ";".
bool SearchKeyFieldAccepts(TSearchKeyField field, const QString &text)
{
    switch (field) {
    case TSearchKeyField::CustomerPartNo:
        return !text.contains(u'=');
    case TSearchKeyField::Field:
        return !text.contains(u';');
    case TSearchKeyField::LastField:
        return true;
    }
    return true;
}

// Ten fields are joined by nine ";", with none at the end: "C1", "P", eight empty texts and "a;b"
// give "C1=P;;;;;;;;;a|b". The other texts go in as they are, so they must have been checked
// before.
QString BuildSearchKeyLine(const QString &custPartNo, const QString &partNo, const QString &id1,
                           const QString &id2, const QString &docLink, const QString &photoPath,
                           const QString &symbolPath, const QString &addInfo1,
                           const QString &addInfo2, const QString &addInfo3,
                           const QString &addInfo4)
{
    QString last = addInfo4;
    last.replace(u';', u'|');
    return custPartNo + u'=' +
           QStringList{partNo,     id1,      id2,      docLink,  photoPath,
                       symbolPath, addInfo1, addInfo2, addInfo3, last}
               .join(u';');
}

// width12 is the sum of the first two widths, not the second width. For an item at x 0 with width1
// 150 and width12 400, the columns cover 2 to 147, 152 to 397 and 402 to 1997 (QRect counts its
// corner points as inside, hence right - 1), and the lines stand at 148 and 398.
TSearchKeyItemLayout SearchKeyItemLayout(const QRect &item, const QString &text, int width1,
                                         int width12)
{
    TSearchKeyItemLayout l;
    const int borders[] = {0, width1, width12, 2000};
    const QStringList fields = text.split(u'|');
    for (size_t j = 0; j < 3; ++j) {
        const int left = item.left() + borders[j] + 2;
        const int right = item.left() + borders[j + 1] - 2;
        l.Columns[j] = QRect(QPoint(left, item.top()), QPoint(right - 1, item.bottom()));
        l.Texts[j] = static_cast<qsizetype>(j) < fields.size() ? fields[static_cast<qsizetype>(j)]
                                                               : QString();
    }
    l.Lines = {item.left() + width1 - 2, item.left() + width12 - 2};
    return l;
}
