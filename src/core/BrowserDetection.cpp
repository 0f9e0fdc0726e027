/*
 * Finds browsers by trying known command names in the executable folders and then the programs
 * named by known desktop entries. A locator object remembers each path after its first query, and
 * the free functions at the end forward to one locator shared by the whole program. Separately, it
 * classifies program files as 32-bit or 64-bit x86 by reading their ELF header.
 */
#include "core/BrowserDetection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>

namespace BrowserDetection {
namespace {

// A browser by the names its packages install: commands first, then desktop entries.
struct BrowserNames
{
    // The order is the order of preference. The list also decides which file names are accepted
    // from a desktop entry, so a new desktop id helps only if its program is named here.
    QStringList commands;
    QStringList desktopIds;
};

const BrowserNames &chromeNames()
{
    static const BrowserNames names{
        {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser"},
        {"google-chrome.desktop", "chromium.desktop", "chromium-browser.desktop"}};
    return names;
}

const BrowserNames &firefoxNames()
{
    static const BrowserNames names{{"firefox", "firefox-esr"},
                                    {"firefox.desktop", "firefox-esr.desktop"}};
    return names;
}

const BrowserNames &edgeNames()
{
    static const BrowserNames names{{"microsoft-edge", "microsoft-edge-stable"},
                                    {"microsoft-edge.desktop"}};
    return names;
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The "Exec" value of a desktop entry's main group; empty when there is none.
QString desktopExec(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    // Other groups, such as those of desktop actions, may have an Exec key of their own, so only
    // lines under [Desktop Entry] count.
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // The key is compared whole, so "Exec = firefox %u" matches and "TryExec=firefox" does
        // not. The value comes back with its arguments, which the caller strips.
        if (inMainGroup && eq > 0 && QStringView(line).left(eq).trimmed() == u"Exec")
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

QString findBrowser(const BrowserNames &names, const SearchPlaces &places)
{
    QStringList folders;
    // Relative folders are dropped so that the result does not depend on the working directory.
    for (const QString &folder : places.executableFolders)
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    // An empty list would make Qt search the process PATH instead.
    const auto onPath = [&folders](const QString &command) {
        return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(command, folders);
    };

    // Command order outranks folder order: a chromium in the first folder loses to a google-chrome
    // in the last.
    for (const QString &command : names.commands)
        if (const QString path = onPath(command); !path.isEmpty())
            return path;

    // This step serves browsers installed outside the executable folders, whose entries give an
    // absolute path.
    for (const QString &id : names.desktopIds) {
        for (const QString &folder : places.applicationFolders) {
            const QString entry = QDir(folder).filePath(id);
            if (!QFileInfo::exists(entry))
                continue;
            // A missing or empty Exec gives an empty program, which the checks below turn down.
            QString program = ExecutableFromCommand(desktopExec(entry));
            if (!program.isEmpty() && !QDir::isAbsolutePath(program))
                program = onPath(program);
            // Only the browser itself: not a wrapper such as env or flatpak.
            if (!program.isEmpty() && names.commands.contains(QFileInfo(program).fileName()) &&
                isExecutableFile(program))
                return program;
            break; // the first folder holding the entry decides for it
        }
    }
    return {};
}

enum class ElfMachine { None, X86, X64 };

ElfMachine elfMachine(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ElfMachine::None;
    const QByteArray h = file.read(64);
    // The size test comes first because bytes up to index 19 are read below. The literal is split
    // since E and F are hexadecimal digits and would otherwise be taken into the \x escape.
    if (h.size() < 20 ||
        !h.startsWith("\x7F"
                      "ELF") ||
        h[5] != 1) // little-endian only
        return ElfMachine::None;
    // The casts to unsigned char keep bytes from 0x80 upwards from turning negative. The bytes 3E
    // 00 give 62.
    const auto u16 = [&h](int at) {
        return static_cast<unsigned>(static_cast<unsigned char>(h[at]) |
                                     (static_cast<unsigned char>(h[at + 1]) << 8));
    };
    const unsigned type = u16(16);
    if (type != 2 && type != 3) // executable or position-independent executable
        return ElfMachine::None;
    const unsigned machine = u16(18);
    // File class and machine must agree, and the file must hold at least the full header of its
    // class, 52 or 64 bytes. Machine 3 is 32-bit x86 and 62 is x86-64, so a 32-bit class file with
    // machine 62 counts as neither.
    if (h[4] == 1 && h.size() >= 52 && machine == 3)
        return ElfMachine::X86;
    if (h[4] == 2 && h.size() >= 64 && machine == 62)
        return ElfMachine::X64;
    return ElfMachine::None;
}

} // namespace

SearchPlaces SearchPlaces::FromEnvironment()
{
    SearchPlaces places;
    // Empty parts are skipped; an unset PATH gives an empty list, and then only desktop entries
    // with an absolute program can find a browser.
    places.executableFolders =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    places.applicationFolders =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    return places;
}

TBrowserLocator::TBrowserLocator(SearchPlaces places, bool wow64)
    : m_places(std::move(places)), m_wow64(wow64)
{
    // The mark cannot be an empty text, because empty is the remembered answer for "not found" and
    // would set off a new search on each query.
    m_paths.fill(QStringLiteral("x"));
}

QString TBrowserLocator::cached(Slot slot)
{
    // A reference, so that the assignment below fills the cache itself.
    QString &path = m_paths[slot];
    if (path == u"x") {
        // The 32-bit and 64-bit slots of a browser use the same names but are searched and
        // remembered separately.
        const BrowserNames &names = slot == Chrome || slot == Chrome64 ? chromeNames()
                                    : slot == Edge                     ? edgeNames()
                                                                       : firefoxNames();
        path = findBrowser(names, m_places);
    }
    return path;
}

QString TBrowserLocator::GetChromePath()
{
    return cached(Chrome);
}
QString TBrowserLocator::GetChrome64Path()
{
    return cached(Chrome64);
}
QString TBrowserLocator::GetFirefoxPath()
{
    return cached(Firefox);
}
QString TBrowserLocator::GetFirefox64Path()
{
    return cached(Firefox64);
}
QString TBrowserLocator::GetEdgePath()
{
    return cached(Edge);
}

bool TBrowserLocator::IsChromeInstalled()
{
    // The file is checked again on each call, so a Chrome removed after the lookup counts as not
    // installed. Firefox and Edge go by the remembered path alone.
    return QFileInfo::exists(GetChromePath());
}

bool TBrowserLocator::IsChrome64Installed()
{
    // The flag is tested first, which spares the search on systems where the answer is no anyway.
    return m_wow64 && QFileInfo::exists(GetChrome64Path());
}

bool TBrowserLocator::IsFirefoxInstalled()
{
    return !GetFirefoxPath().isEmpty();
}

bool TBrowserLocator::IsFirefox64Installed()
{
    return m_wow64 && !GetFirefox64Path().isEmpty();
}

bool TBrowserLocator::IsEdgeInstalled()
{
    return !GetEdgePath().isEmpty();
}

TBrowserLocator &ProgramBrowsers()
{
    // The environment is read on the first call; later changes to PATH have no effect on this
    // locator.
    static TBrowserLocator locator(SearchPlaces::FromEnvironment(), IsWow64());
    return locator;
}

// The free functions from here on share the remembered paths of ProgramBrowsers().
QString GetChromePath()
{
    return ProgramBrowsers().GetChromePath();
}
QString GetChrome64Path()
{
    return ProgramBrowsers().GetChrome64Path();
}
QString GetFirefoxPath()
{
    return ProgramBrowsers().GetFirefoxPath();
}
QString GetFirefox64Path()
{
    return ProgramBrowsers().GetFirefox64Path();
}
QString GetEdgePath()
{
    return ProgramBrowsers().GetEdgePath();
}
bool IsChromeInstalled()
{
    return ProgramBrowsers().IsChromeInstalled();
}
bool IsChrome64Installed()
{
    return ProgramBrowsers().IsChrome64Installed();
}
bool IsFirefoxInstalled()
{
    return ProgramBrowsers().IsFirefoxInstalled();
}
bool IsFirefox64Installed()
{
    return ProgramBrowsers().IsFirefox64Installed();
}
bool IsEdgeInstalled()
{
    return ProgramBrowsers().IsEdgeInstalled();
}

bool IsWow64()
{
    // The first value is fixed when Qt is built, the second is asked of the running system, so a
    // 64-bit build gives false.
    return QSysInfo::buildCpuArchitecture() == u"i386" &&
           QSysInfo::currentCpuArchitecture() == u"x86_64";
}

bool IsExe32Bit(const QString &fileName)
{
    return elfMachine(fileName) == ElfMachine::X86;
}

bool IsExe64Bit(const QString &fileName)
{
    return elfMachine(fileName) == ElfMachine::X64;
}

QString ExecutableFromCommand(const QString &command)
{
    const QString text = command.trimmed();
    if (text.startsWith(u'"')) {
        // "/opt/my app/firefox" in quotation marks followed by %u gives /opt/my app/firefox, blank
        // included. Backslashes are not treated as escapes.
        const qsizetype close = text.indexOf(u'"', 1);
        return close < 0 ? text.mid(1) : text.mid(1, close - 1);
    }
    // Only a space ends the program, not a tab.
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace BrowserDetection
