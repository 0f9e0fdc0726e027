#pragma once

#include <QString>
#include <QStringList>

// Who runs the program, as the start finds it: an internal user gets the internal
// functions; the two key numbers open the customer files; the analytics id is that of the
// language entry chosen at the start.
struct TUserIdentity
{
    bool FInternalUser = false;
    int FDomainKey = 0;
    int FUserKey = 0;
    QString FUserName;
    QString FAnalyticsId;
    QString FAnalyticsQuery; // "?vkacid=" + the id
    QString FAnalyticsParam; // "&vkacid=" + the id
};

// What the start sets for the whole run: the folders, the command line, and the state that
// the search, the quick datasheet and the clipboard actions share.
struct TStartValues
{
    QString FTempFolder;
    QString FLocalDataFolder;
    // The command line without the program name (tests set their own before FormCreate).
    QStringList FCommandLineArguments;
    // A web service failed in this run: the order-id look-ups and the quick datasheet do not
    // ask again.
    bool FWebServicesFailed = false;
    // Nothing was searched nor clicked in the result list yet.
    bool FSearchFieldUntouched = true;
};
