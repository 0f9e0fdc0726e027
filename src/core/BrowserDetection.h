#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Finds the installed web browsers the way the desktop finds a command: by executable
// name on PATH, then through the desktop entries in the XDG application folders. Linux
// keeps one installation per browser, so the 64-bit queries find the same program; they
// count as installed only for a 32-bit process on a 64-bit system (IsWow64).
namespace BrowserDetection {

// Where to look. The program uses FromEnvironment(); tests pass their own folders.
struct SearchPlaces
{
    QStringList executableFolders;  // PATH, in order; relative entries are ignored
    QStringList applicationFolders; // folders holding .desktop files, in order
    static SearchPlaces FromEnvironment();
};

// The browser paths, each looked up on its first query and remembered from then on: a
// browser installed later is seen after a restart.
class TBrowserLocator
{
public:
    explicit TBrowserLocator(SearchPlaces places, bool wow64);

    QString GetChromePath();
    QString GetChrome64Path();
    QString GetFirefoxPath();
    QString GetFirefox64Path();
    QString GetEdgePath();

    bool IsChromeInstalled();
    bool IsChrome64Installed();
    bool IsFirefoxInstalled();
    bool IsFirefox64Installed();
    bool IsEdgeInstalled();

private:
    enum Slot { Chrome, Chrome64, Firefox, Firefox64, Edge, SlotCount };
    QString cached(Slot slot);

    SearchPlaces m_places;
    bool m_wow64;
    std::array<QString, SlotCount> m_paths; // "x" until looked up
};

// The program-wide locator over the process environment.
TBrowserLocator &ProgramBrowsers();

QString GetChromePath();
QString GetChrome64Path();
QString GetFirefoxPath();
QString GetFirefox64Path();
QString GetEdgePath();
bool IsChromeInstalled();
bool IsChrome64Installed();
bool IsFirefoxInstalled();
bool IsFirefox64Installed();
bool IsEdgeInstalled();

// Whether this is a 32-bit x86 process on a 64-bit x86 system.
bool IsWow64();

// Whether the file is an ELF program (executable or position independent) for 32-bit x86
// or for x86-64. A file that cannot be read, or is too short, is neither.
bool IsExe32Bit(const QString &fileName);
bool IsExe64Bit(const QString &fileName);

// The program of a command line: the text between a leading quotation mark and the next
// one (no closing mark: everything after it), else the text before the first blank.
QString ExecutableFromCommand(const QString &command);

} // namespace BrowserDetection
