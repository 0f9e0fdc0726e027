#include "productinfo/SearchKeyFile.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "platform/IniFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

TAddSearchKey ParseSearchKeyLine(const QString &line)
{
    TAddSearchKey key;
    const qsizetype eq = line.indexOf(u'=');
    key.Fields[SearchKeyField::CustomerPartNo] = line.left(eq < 0 ? 0 : eq);
    QString value = eq < 0 ? QString() : line.mid(eq + 1);
    if (!value.endsWith(u';'))
        value += u';';
    const QStringList fields = value.split(u';');
    const auto field = [&](int n) { return n - 1 < fields.size() ? fields[n - 1] : QString(); };
    key.Fields[SearchKeyField::PartNo] = field(1);
    key.Fields[SearchKeyField::ID1] = field(2);
    key.Fields[SearchKeyField::ID2] = field(3);
    key.Fields[SearchKeyField::DocLink] = field(4);
    key.Fields[SearchKeyField::PicturePath] = field(5);
    key.Fields[SearchKeyField::SymbolPath] = field(6);
    for (int t = 0; t < 4; ++t)
        key.Fields[static_cast<size_t>(SearchKeyField::FirstAddText + t)] = field(7 + t);
    key.Fields[SearchKeyField::FirstAddText + 3].replace(u'|', u';');
    return key;
}

QString SearchKeyItem(const TAddSearchKey &key)
{
    const QString &cust = key.Fields[SearchKeyField::CustomerPartNo];
    const QString &id1 = key.Fields[SearchKeyField::ID1];
    const QString &id2 = key.Fields[SearchKeyField::ID2];
    if (!id2.isEmpty())
        return cust + QStringLiteral(" | ") + id1 + QStringLiteral(" | ") + id2;
    if (!id1.isEmpty())
        return cust + QStringLiteral(" | ") + id1;
    return cust;
}

void SortSearchKeyLines(QStringList &lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(), [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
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
    const TMemIniFile ini = CustomerFiles::ReadIni(path);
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

    QStringList lines = ini.ReadSectionValues(QStringLiteral("Additional_SearchKey"));
    SortSearchKeyLines(lines);
    for (const QString &line : lines) {
        if (!line.contains(u'='))
            continue;
        TAddSearchKey key = ParseSearchKeyLine(line);
        f.Items.append(SearchKeyItem(key));
        if (f.ShowFastType && !key.Fields[SearchKeyField::ID2].isEmpty())
            f.TwoLinePartNos.append(key.Fields[SearchKeyField::PartNo]);
        f.Keys.append(std::move(key));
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
