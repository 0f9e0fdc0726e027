#include "productinfo/SearchKeyFile.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "platform/IniFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {
const QString kSettings = QStringLiteral("Settings");
// Lines per run of the sort.
constexpr qsizetype kSortRun = 4096;
} // namespace

TAddSearchKey ParseSearchKeyLine(const QString &line)
{
    TSearchKeyTable table;
    table.AppendLine(line);
    return table[0].ToRecord();
}

QString SearchKeyItem(const TSearchKey &key)
{
    const QStringView cust = key.Field(SearchKeyField::CustomerPartNo);
    const QStringView id1 = key.Field(SearchKeyField::ID1);
    const QStringView id2 = key.Field(SearchKeyField::ID2);
    QString item;
    item.reserve(cust.size() + id1.size() + id2.size() + 6);
    item.append(cust);
    if (!id1.isEmpty() || !id2.isEmpty())
        item.append(QLatin1String(" | ")).append(id1);
    if (!id2.isEmpty())
        item.append(QLatin1String(" | ")).append(id2);
    return item;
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
    // One sort key per line, made once: comparing two keys is a byte comparison, where
    // collating two texts costs far more and a sort does it n log n times. Long lists are cut
    // into runs whose keys are made and sorted on worker threads (each with a collator of its
    // own), then merged run by run; a merge takes the earlier run's line first, so that lines
    // equal without regard to case keep their order.
    const qsizetype n = lines.size();
    QList<qsizetype> runs;
    for (qsizetype start = 0; start < n; start += kSortRun)
        runs.append(start);
    std::vector<std::vector<QCollatorSortKey>> keys(static_cast<size_t>(runs.size()));
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&keys](qsizetype line) -> const QCollatorSortKey & {
        return keys[static_cast<size_t>(line / kSortRun)][static_cast<size_t>(line % kSortRun)];
    };
    const auto less = [&key](qsizetype a, qsizetype b) { return key(a).compare(key(b)) < 0; };
    const auto sortRun = [&](qsizetype start) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const qsizetype end = std::min(start + kSortRun, n);
        std::vector<QCollatorSortKey> &own = keys[static_cast<size_t>(start / kSortRun)];
        own.reserve(static_cast<size_t>(end - start));
        for (qsizetype i = start; i < end; ++i)
            own.push_back(collator.sortKey(lines.at(i)));
        std::stable_sort(order.begin() + start, order.begin() + end, less);
    };
    if (runs.size() <= 1) {
        for (const qsizetype start : std::as_const(runs))
            sortRun(start);
    } else {
        QtConcurrent::blockingMap(runs, sortRun);
    }
    std::vector<qsizetype> merged(order.size());
    for (qsizetype width = kSortRun; width < n; width *= 2) {
        QList<qsizetype> pairs;
        for (qsizetype start = 0; start < n; start += 2 * width)
            pairs.append(start);
        QtConcurrent::blockingMap(pairs, [&](qsizetype start) {
            const auto first = order.begin() + start;
            const auto middle = order.begin() + std::min(start + width, n);
            const auto last = order.begin() + std::min(start + 2 * width, n);
            std::merge(first, middle, middle, last, merged.begin() + start, less);
        });
        order.swap(merged);
    }
    QStringList sorted;
    sorted.reserve(n);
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
    if (!QFileInfo(path).isFile())
        return f;
    f.FileName = listing.first();
    const QString keySection = QStringLiteral("Additional_SearchKey");
    const TMemIniFile ini = CustomerFiles::ReadIni(path, keySection);
    f.Expiry = CustomerFiles::CheckExpiration(ini, f.FileName, folder, today);
    f.Loaded = true;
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

    QStringList lines = ini.ReadSectionValues(keySection);
    SortSearchKeyLines(lines);
    qsizetype characters = 0;
    for (const QString &line : std::as_const(lines))
        characters += line.size();
    f.Keys.Reserve(lines.size(), characters);
    for (const QString &line : std::as_const(lines)) {
        if (!line.contains(u'='))
            continue;
        f.Keys.AppendLine(line);
        const TSearchKey key = f.Keys[f.Keys.size() - 1];
        if (f.ShowFastType && !key.Field(SearchKeyField::ID2).isEmpty())
            f.TwoLinePartNos.append(key.Text(SearchKeyField::PartNo));
    }
    return f;
}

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
