#pragma once

#include <QString>

// What the program asks of the desktop about the user, its folders and itself.
namespace SystemInfo {
// The login name from the password database; "Unknown" when there is none.
QString UserName();
// An environment variable, empty when unset.
QString EnvironmentVariable(const char *name);
// The user's local application-data folder, with a trailing "/".
QString LocalAppDataFolder();
// The user's Downloads folder, with a trailing "/".
QString DownloadsFolder();
// A private temporary folder of this user (mode 0700), with a trailing "/". Created when
// missing; an existing folder with other owner or wider rights is not used.
QString PrivateTempFolder();
// The executable's version: major, ".", minor with a leading zero below 10.
QString ExeVersionText();
// The folder of the executable, with a trailing "/", unless another was set.
QString ProgramFolder();
// Takes `folder` as the program folder from now on (a test run gives itself a folder of its
// own, so that files it puts there meet no other run); empty goes back to the executable's.
void SetProgramFolder(const QString &folder);
} // namespace SystemInfo
