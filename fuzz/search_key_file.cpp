// A customer's AdditionalSearchkey.txt, read as the first activation reads it: keys, their
// box items in sorted order, the two-line part numbers.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "productinfo/SearchKeyFile.h"

#include <QCollator>
#include <QDate>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The keys as reading every line of the file as an ini file, sorting the key lines and
// splitting each gives them.
TSearchKeyTable keysLineByLine(const QByteArray &bytes)
{
    TMemIniFile ini;
    ini.LoadFromData(bytes);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    for (const QString &line : ini.ReadSectionValues(QStringLiteral("Additional_SearchKey")))
        keyed.emplace_back(collator.sortKey(line), line);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    TSearchKeyTable keys;
    for (const auto &[key, line] : keyed) {
        if (line.contains(u'='))
            keys.AppendLine(line);
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    Fuzz::WriteFile(QStringLiteral("keys/AdditionalSearchkey.txt"), bytes);
    QStringList problems;
    try {
        const TSearchKeyFile f = ReadSearchKeyFile(Fuzz::Folder() + QStringLiteral("/keys"),
                                                   {QStringLiteral("AdditionalSearchkey.txt")},
                                                   QDate(2025, 1, 1), problems);
        Fuzz::Check(SearchKeyItems(f.Keys).size() == f.Keys.size(), "one box item per key");
        const TSearchKeyTable lineByLine = keysLineByLine(bytes);
        Fuzz::Check(lineByLine.size() == f.Keys.size(), "the keys of the lines");
        for (qsizetype k = 0; k < f.Keys.size(); ++k) {
            for (int field = 0; field < 11; ++field)
                Fuzz::Check(f.Keys.Field(k, field) == lineByLine.Field(k, field),
                            "each key as its line alone gives it");
        }
        for (const TSearchKey key : f.Keys) {
            Fuzz::Check(!key.Field(0).contains(u'='), "the customer part number ends at \"=\"");
            for (int field = 1; field < 10; ++field)
                Fuzz::Check(!key.Field(field).contains(u';'), "the fields end at \";\"");
        }
    } catch (const EConvertError &) {
        // an expiry date that is no date
    }
    return 0;
}
