#pragma once

#include "core/InfoEntries.h"
#include "core/Records.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/CustomerScrambling.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The customer's additional-information columns (AdditionalInformation*.txt, or a table the
// program carries) and its per-article messages (AdditionalMessage*.txt).

// One information column k (1..9) as its file sets it up.
struct TInfoColumnFile
{
    bool Loaded = false; // a file or a built-in table was found and its head read
    QString FileName;    // empty for a built-in table
    QString Description;
    QString EmptyValue;
    int ColumnPosition = 0;
    std::uint32_t Color = 0x00FFFFFF; // white: no colour
    bool AllowEdit = false;
    bool AlignLeft = false;
    bool ShowAlternatives = false; // read for columns 4 and 5
    // The filter panel: -1 hidden (key missing or no number), 0 left as it is, 1 shown.
    int ShowFilter = -1;
    bool NotShowOnClipboard = false;
    TScrambleMarkers Markers;
    TInfoEntries Entries;
    // Line i is the part number of entry i (TInfoEntries::KeyIndex).
    THashedStringList Keys;

    std::optional<CustomerFiles::TExpiryNotice> Expiry;
    // What stopped the loading; the entries read before it stay.
    QString Error;
};

// Where column k comes from: a built-in table "ADDITIONALINFORMATION<k>", else the first name
// of the listing ("AdditionalInformation*.txt") beginning with "AdditionalInformation<k>"; for
// column 1 also AdditionalInformation.txt, else the first name beginning with
// "AdditionalInformation.". Empty when there is none.
struct TInfoColumnSource
{
    QString ResourcePath; // a built-in table
    QString FileName;     // a file of the customer folder
    bool Empty() const { return ResourcePath.isEmpty() && FileName.isEmpty(); }
};
TInfoColumnSource ChooseInfoColumnSource(int k, const QString &folder, const QStringList &listing);

TInfoColumnFile ReadInfoColumn(int k, const QString &folder, const QStringList &listing,
                               const TScrambleKeys &keys, const QDate &today,
                               QStringList &problems);
// The same from the file's bytes (the fuzz target and the built-in tables read this way).
TInfoColumnFile ReadInfoColumnData(int k, const QByteArray &bytes, const QString &fileName,
                                   const QString &folder, const TScrambleKeys &keys,
                                   const QDate &today, QStringList &problems);

// The messages (first listed "AdditionalMessage*.txt"). The texts are never scrambled.
struct TMessageFile
{
    bool Loaded = false;
    QString FileName;
    QString DocumentLink;
    TInfoEntries Entries;
    THashedStringList Keys; // line i: the part number of entry i
    std::optional<CustomerFiles::TExpiryNotice> Expiry;
};
// Raises EConvertError for an expiry date that is no date.
TMessageFile ReadMessageFile(const QString &folder, const QStringList &listing, const QDate &today);

// One message line: the part number before "=", the text up to the first ";" of the rest and
// the link after it.
TAddInfo ParseMessageLine(const QString &line);
