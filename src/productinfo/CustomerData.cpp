/*
 * Keeps what the customer files supplied and answers questions about a part number from it.
 * Setters take over the readers' results; look-ups find the part number in a hashed key list and
 * use the position found to pick the entry with the same number. Key lists and entry lists
 * therefore have to be replaced together and in the same order. Column arrays are used from index
 * 1 to 9, while number 0 in LookupAddInfo means the messages.
 */
#include "productinfo/CustomerData.h"

#include "partslist/ColorText.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"

#include <algorithm>
#include <utility>

namespace {

// The part numbers of the entries, for the hashed look-up: those the reader made, unless
// they are not the entries'.
THashedStringList keyList(const TInfoEntries &entries, const THashedStringList &made)
{
    // Only the counts are compared, so a key list of equal length is taken as it is and has to be
    // in entry order.
    return made.Count() == entries.size() ? made : entries.KeyIndex();
}

} // namespace

void TCustomerData::ClearLists()
{
    // Only lists are emptied: FMessagesLoaded and the columns' Shown flags and setup stay, so a
    // shown column answers with its EmptyValue afterwards.
    FMessages.clear();
    FMessageKeys.Clear();
    for (size_t k = 1; k <= 9; ++k) {
        FInfoColumns[k].Keys.Clear();
        FInfoColumns[k].Entries.clear();
    }
    SetSearchKeyList({});
    FXLengthInfos.clear();
}

void TCustomerData::SetSearchKeys(const TSearchKeyFile &file, TSearchKeyIndex index)
{
    FSearchKeyFileName = file.FileName;
    FSearchKeyDescription = file.Description;
    FShowFastType = file.ShowFastType;
    SetSearchKeyTable(file.Keys, std::move(index));
}

void TCustomerData::SetSearchKeyList(const QList<TAddSearchKey> &keys)
{
    SetSearchKeyTable(TSearchKeyTable(keys));
}

void TCustomerData::SetSearchKeyTable(TSearchKeyTable keys, TSearchKeyIndex index)
{
    // The old index points into the old table, so it is dropped before that table is replaced. The
    // given index is kept only if MoveTo accepts the stored table; otherwise, as with the default
    // empty argument, one may be built here from the table.
    m_searchKeyIndex = TSearchKeyIndex();
    m_searchKeys = std::move(keys);
    m_searchKeyIndex =
        index.MoveTo(m_searchKeys) ? std::move(index) : TSearchKeyIndex(m_searchKeys);
}

void TCustomerData::SetMessages(const TMessageFile &file)
{
    FMessageDocumentLink = file.DocumentLink;
    // Set without looking at the file's state, so callers pass only a file that was loaded.
    FMessagesLoaded = true;
    FMessages = file.Entries;
    FMessageKeys = keyList(file.Entries, file.Keys);
}

void TCustomerData::SetInfoColumn(int k, const TInfoColumnFile &file, const QPalette &palette)
{
    if (k < 1 || k > 9)
        return;
    TCustomerInfoColumn &c = FInfoColumns[static_cast<size_t>(k)];
    // Old entries go before any return below, so a column whose file is missing or failed cannot
    // show stale texts. A failed file still leaves its name; the remaining setup changes only
    // after a successful load.
    c.Entries.clear();
    c.Keys.Clear();
    if (!file.Loaded && file.Error.isEmpty())
        return; // no file for the column
    c.FileName = file.FileName;
    if (!file.Loaded)
        return;
    c.Shown = true;
    c.OnClipboard = !file.NotShowOnClipboard;
    c.EmptyValue = file.EmptyValue;
    c.Position = file.ColumnPosition;
    // The colour is resolved with the palette given now; another palette needs another call.
    c.Color = ColorText::ToPaint(file.Color, palette);
    c.AllowEdit = file.AllowEdit;
    c.Description = file.Description;
    if (k == 4 || k == 5)
        c.ShowAlternatives = file.ShowAlternatives;
    c.Entries = file.Entries;
    c.Keys = keyList(file.Entries, file.Keys);
}

void TCustomerData::PrefetchAddInfo(QStringView partNo) const
{
    for (size_t k = 1; k <= 9; ++k) {
        // Hidden columns are skipped because LookupAddInfo returns for them before touching the
        // keys.
        if (FInfoColumns[k].Shown)
            FInfoColumns[k].Keys.PrefetchIndexOf(partNo);
    }
}

QString TCustomerData::LookupAddInfo(const QString &partNo, int k) const
{
    // Key list line i is the key of entry i of its entry list.
    if (k == 0) {
        if (!FMessagesLoaded)
            return QString();
        const int i = FMessageKeys.IndexOf(partNo);
        return i >= 0 && i < FMessages.size() ? FMessages.Text(i).toString() : QString();
    }
    if (k < 1 || k > 9)
        return QString();
    const TCustomerInfoColumn &c = FInfoColumns[static_cast<size_t>(k)];
    if (!c.Shown)
        return QString();
    const int i = c.Keys.IndexOf(partNo);
    // The empty value stands in for a missing entry only; an entry whose text is empty gives the
    // empty text.
    if (i < 0 || i >= c.Entries.size())
        return c.EmptyValue;
    return c.Entries.Text(i).toString();
}

QString TCustomerData::MessageLink(const QString &partNo) const
{
    if (!FMessagesLoaded)
        return QString();
    const int i = FMessageKeys.IndexOf(partNo);
    // Checked before the link, so a part number without a message does not get the document link.
    if (i < 0 || i >= FMessages.size())
        return QString();
    const QStringView own = FMessages.Link(i);
    return own.isEmpty() ? FMessageDocumentLink : own.toString();
}

QString TCustomerData::InfoColumnCaption(int k) const
{
    return k >= 1 && k <= 9 ? FInfoColumns[static_cast<size_t>(k)].Description : QString();
}

bool TCustomerData::AnyInfoColumnShown() const
{
    // Starts at the second element because slot 0 is no column.
    return std::any_of(FInfoColumns.begin() + 1, FInfoColumns.end(),
                       [](const TCustomerInfoColumn &c) { return c.Shown; });
}

std::array<bool, 10> TCustomerData::InfoColumnsShown() const
{
    std::array<bool, 10> shown{};
    for (size_t k = 1; k <= 9; ++k)
        shown[k] = FInfoColumns[k].Shown;
    return shown;
}

std::array<bool, 10> TCustomerData::InfoColumnsOnClipboard() const
{
    std::array<bool, 10> onClipboard{};
    for (size_t k = 1; k <= 9; ++k)
        onClipboard[k] = FInfoColumns[k].OnClipboard;
    return onClipboard;
}
