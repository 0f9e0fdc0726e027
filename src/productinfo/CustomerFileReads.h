#pragma once

#include "core/ListFilters.h"
#include "productinfo/CustomerScrambling.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <future>

// The customer data files of the first activation, read side by side on worker threads;
// the window shows what they gave in its own order once all are read.
struct TCustomerFileReadInput
{
    QString Folder;
    QDate Today;
    TScrambleKeys Keys;
    bool ReadInfoColumns = true;
    std::array<bool, 10> SkipInfoColumn{}; // 1..9
    // With many keys, the widest item of the customer-number box in this font is found
    // once they are read and the font is given (WidestText, on as many threads), while the
    // window goes on; a promise of the font broken: no measure.
    bool MeasureSearchKeys = false;
    std::shared_future<QFont> SearchKeyBoxFont;
    int MeasureThreads = 4;

    // The same files read the same way (the font aside).
    bool ReadsAsThoughtOf(const TCustomerFileReadInput &other) const;
};

// A reader that raised: the file is left out and the message names why.
struct TCustomerFileFailure
{
    bool Failed = false;
    QString Message;
};

struct TCustomerFileReads
{
    TCustomerFileReadInput Input;
    // The files as they stood when the reads began (CustomerFileStamp).
    QStringList Stamp;

    QStringList SearchKeyListing;
    TSearchKeyFile SearchKeys;
    // The keys by part number, made for SearchKeys.Keys.
    TSearchKeyIndex SearchKeyIndex;
    TCustomerFileFailure SearchKeyFailure;
    QStringList SearchKeyProblems;
    // The key whose box item is widest in Input.SearchKeyBoxFont, found after the reads
    // have ended (-1: the font was not given); not valid: not measured.
    std::shared_future<qsizetype> WidestSearchKey;

    QStringList MessageListing;
    TMessageFile Messages;
    TCustomerFileFailure MessageFailure;

    // Column k was read (not skipped), with the problems its reader listed.
    std::array<bool, 10> InfoColumnRead{};
    std::array<TInfoColumnFile, 10> InfoColumns;
    std::array<QStringList, 10> InfoColumnProblems;
};

TCustomerFileReads ReadCustomerFiles(const TCustomerFileReadInput &input);

// The names, sizes and times of change of the folder's files that the reads look at: reads
// made earlier stand for new ones while the stamp is the same.
QStringList CustomerFileStamp(const QString &folder);
