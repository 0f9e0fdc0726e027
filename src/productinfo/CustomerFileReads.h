#pragma once

#include "productinfo/CustomerScrambling.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The customer data files of the first activation, read side by side on worker threads;
// the window shows what they gave in its own order once all are read.
struct TCustomerFileReadInput
{
    QString Folder;
    QDate Today;
    TScrambleKeys Keys;
    bool ReadInfoColumns = true;
    std::array<bool, 10> SkipInfoColumn{}; // 1..9
};

// A reader that raised: the file is left out and the message names why.
struct TCustomerFileFailure
{
    bool Failed = false;
    QString Message;
};

struct TCustomerFileReads
{
    QStringList SearchKeyListing;
    TSearchKeyFile SearchKeys;
    TCustomerFileFailure SearchKeyFailure;
    QStringList SearchKeyProblems;

    QStringList MessageListing;
    TMessageFile Messages;
    TCustomerFileFailure MessageFailure;

    // Column k was read (not skipped), with the problems its reader listed.
    std::array<bool, 10> InfoColumnRead{};
    std::array<TInfoColumnFile, 10> InfoColumns;
    std::array<QStringList, 10> InfoColumnProblems;
};

TCustomerFileReads ReadCustomerFiles(const TCustomerFileReadInput &input);
