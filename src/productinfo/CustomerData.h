#pragma once

#include "core/InfoEntries.h"
#include "core/ListFilters.h"
#include "core/Records.h"
#include "platform/HashedStringList.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>

class QPalette;
struct TInfoColumnFile;
struct TMessageFile;
struct TSearchKeyFile;

// One additional-information column (1..9) as its customer file set it up.
struct TCustomerInfoColumn
{
    bool Shown = false;            // its file was read: the column is offered
    bool OnClipboard = false;      // its text goes into the copies of a selection
    QString FileName;              // the file of the customer folder; empty for a built-in table
    QString Description;           // the column's caption
    QString EmptyValue;            // the text of an article without an entry
    QColor Color;                  // invalid or white: no colour
    int Position = 0;              // the place the column is moved to; 0: where it stands
    bool AllowEdit = false;        // its texts can be changed in the search-key dialog
    bool ShowAlternatives = false; // columns 4 and 5: the texts are alternative part numbers
    // Entry i belongs to key i.
    TInfoEntries Entries;
    THashedStringList Keys;
};

// What the customer data files of the first activation gave, and the length limits of the
// articles: the messages, the search keys and the information columns.
class TCustomerData
{
public:
    TCustomerData() = default;
    // The key index points into the key list.
    TCustomerData(const TCustomerData &) = delete;
    TCustomerData &operator=(const TCustomerData &) = delete;

    // The lists start empty: messages, search keys, column entries and length limits.
    void ClearLists();

    // The search keys of a loaded search-key file; index: made for the file's keys before,
    // else made here.
    void SetSearchKeys(const TSearchKeyFile &file, TSearchKeyIndex index = {});
    // The key list alone, indexed by part number once for the per-row questions.
    void SetSearchKeyList(const QList<TAddSearchKey> &keys);
    void SetSearchKeyTable(TSearchKeyTable keys, TSearchKeyIndex index = {});
    // Key i belongs to item i of the customer-number box.
    const TSearchKeyTable &SearchKeys() const { return m_searchKeys; }
    const TSearchKeyIndex &SearchKeyIndex() const { return m_searchKeyIndex; }
    // The messages of a loaded message file.
    void SetMessages(const TMessageFile &file);
    // Column k as its reader left it: no entries; with a file found its name, and with the
    // file loaded its setup and entries (the colour painted in the palette).
    void SetInfoColumn(int k, const TInfoColumnFile &file, const QPalette &palette);

    // The text of information column k (1..9) for a part number: the entry's text, the
    // column's empty value without an entry, empty while the column is not shown. Slot 0 is
    // the message of the part number (empty without a message file).
    QString LookupAddInfo(const QString &partNo, int k) const;
    // Starts loading what LookupAddInfo(partNo, k) reads first, for every shown column k.
    void PrefetchAddInfo(QStringView partNo) const;
    // The link of the part number's message: its own, else the message file's document
    // link; empty without a message.
    QString MessageLink(const QString &partNo) const;

    // The caption of information column k (1..9); empty for any other k.
    QString InfoColumnCaption(int k) const;
    bool AnyInfoColumnShown() const;
    std::array<bool, 10> InfoColumnsShown() const;       // 1..9
    std::array<bool, 10> InfoColumnsOnClipboard() const; // 1..9

    // --- messages (AdditionalMessage*.txt) ---------------------------------------------------
    bool FMessagesLoaded = false;
    QString FMessageDocumentLink;
    // Entry i belongs to key i.
    TInfoEntries FMessages;
    THashedStringList FMessageKeys;

    // --- search keys (AdditionalSearchkey*.txt) ----------------------------------------------
    QString FSearchKeyFileName;
    QString FSearchKeyDescription;
    bool FShowFastType = false;

    // --- information columns (AdditionalInformation*.txt) ------------------------------------
    std::array<TCustomerInfoColumn, 10> FInfoColumns; // 1..9
    // The command line's switches that leave every information file, or file k, unread.
    bool FSkipAllInfoFiles = false;
    std::array<bool, 10> FSkipInfoFile{}; // 1..9

    // --- the articles' length limits (catalogue tables of the first activation) -------------
    QList<TXLengthInfo> FXLengthInfos;

private:
    // Changed only through SetSearchKeyTable, which renews the index.
    TSearchKeyTable m_searchKeys;
    TSearchKeyIndex m_searchKeyIndex;
};
