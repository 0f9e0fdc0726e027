#pragma once

#include <QString>
#include <QStringView>
#include <vector>

class THashedStringList;
class TProductRowStore;

// The reverse question of the accessory data: of which articles is the shown article an
// accessory? One pass over the accessory link table finds the groups that list it, one pass
// over the result list's rows (hidden ones too) the articles that link to those groups.
namespace ReverseAccessories {

// The list stops growing at this many entries.
inline constexpr int kMaxEntries = 500;

struct TEntry
{
    QString PartNo;
    QString TypeCode;
    QString Description;
    bool operator==(const TEntry &) const = default;
};

// The link ids (line number - 1; line 0 is the header) of the groups whose accessories,
// the comma fields from the second on, include the part number; ascending.
std::vector<int> GroupsListing(const THashedStringList &linkTable, QStringView partNo);

struct TResult
{
    // False when no group lists the part number: the window keeps what it shows.
    bool ListReplaced = false;
    // The articles that link to one of the groups, in list order, each part number once
    // (compared without regard to case); group rows and rows without links are passed over.
    // The walk stops once kMaxEntries are listed.
    std::vector<TEntry> Entries;
};
TResult BuildIsAccessoryOfTree(const THashedStringList &linkTable, const TProductRowStore &rows,
                               const QString &partNo);

// "  [n]" below kMaxEntries, else "  [>500]".
QString CountText(int entries);

// The window's caption and its headline for a search that found entries; `hint` is the
// button's hint ("is Accessory of..").
struct TCaptions
{
    QString Window;
    QString Headline;
};
TCaptions Captions(const QString &partNo, const QString &typeCode, const QString &description,
                   const QString &hint, int entries);

// The message when the article is no accessory; `notAccessory` is program text 279.
QString NotAccessoryText(const QString &partNo, const QString &typeCode, const QString &description,
                         const QString &notAccessory);

} // namespace ReverseAccessories
