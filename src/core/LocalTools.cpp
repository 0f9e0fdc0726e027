/*
 * Looks for companion programs through registry values and through known places below the program
 * folder. Each detection starts from an empty result struct and fills in what it finds; a key that
 * will not open only means that nothing is registered there. The part-data manager is the one tool
 * that may also be written back: when no usable registration exists but a known file lies below
 * the program folder, the folder is registered for the current user and the rest of the detection
 * goes on from it.
 */
#include "core/LocalTools.h"

#include "core/PackageDate.h"
#include "platform/IniFile.h"
#include "platform/PathCase.h"
#include "platform/Registry.h"

#include <QFileInfo>

namespace LocalTools {

namespace {

const QString kCadKey = QStringLiteral("Software\\Varko\\CAD");

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A string value of an open key, empty when it is missing or not a string.
QString stringValue(const TRegistry &reg, const QString &name)
{
    // The type is asked before reading, so ReadString is reached only for a value known to be a
    // string.
    if (!reg.ValueExists(name) || reg.GetDataType(name) != RegDataType::String)
        return QString();
    return reg.ReadString(name);
}

// The assistant below an installation folder, by the forms tried.
QString assistantIn(const QString &installDir, bool try32)
{
    // An empty folder ends the search here, before a relative path could be resolved against
    // nothing.
    if (installDir.isEmpty())
        return QString();
    // The 32-bit program wins when both exist. The 64-bit path is returned only when it is a file,
    // so a non-empty result means the assistant was found.
    if (try32) {
        const QString x32 = PathCase::Resolve(
            installDir, QStringLiteral("software\\bin\\x86\\32\\assistantredirector.exe"));
        if (isFile(x32))
            return x32;
    }
    const QString x64 = PathCase::Resolve(
        installDir, QStringLiteral("software\\bin\\x86\\64\\assistantredirector.exe"));
    return isFile(x64) ? x64 : QString();
}

// One registry attempt: Version, then InstallDir of the key named by it.
bool registeredManager(RegistryRoot root, TPartDataManager &m)
{
    TRegistry reg(root);
    if (!reg.OpenKeyReadOnly(kCadKey))
        return false;
    const QString version = stringValue(reg, QStringLiteral("Version"));
    // The key is closed so that the same object can open the version's own key next.
    reg.CloseKey();
    if (version.isEmpty())
        return false;
    // Up to here m is untouched, so a version whose key cannot be opened looks to the caller like
    // no registration at all.
    if (!reg.OpenKeyReadOnly(kCadKey + u'\\' + version))
        return false;
    // Version and InstallDir are set before the assistant is looked for. When the result is then
    // false, a filled Version tells the caller that a registration exists but its program does
    // not.
    m.Version = version;
    m.InstallDir = PathCase::FromWindowsSeparators(stringValue(reg, QStringLiteral("InstallDir")));
    m.AssistantPath = assistantIn(m.InstallDir, true);
    return !m.AssistantPath.isEmpty();
}

// Stores the two values that registeredManager reads, under the current user's root. Each write
// depends on its own key opening, so one can be stored without the other.
void registerManager(const QString &version, const QString &installDir)
{
    try {
        TRegistry reg(RegistryRoot::CurrentUser);
        if (reg.OpenKey(kCadKey, true))
            reg.WriteString(QStringLiteral("Version"), version);
        if (reg.OpenKey(kCadKey + u'\\' + version, true))
            reg.WriteString(QStringLiteral("InstallDir"), installDir);
        reg.Flush();
    } catch (const ERegistryException &) {
        // Not registered: this run uses the folder all the same.
    }
}

} // namespace

TOfflineConfigurator DetectOfflineConfigurator(const QString &programFolder)
{
    TOfflineConfigurator c;
    c.Present = PathCase::FolderExists(programFolder, QStringLiteral("Configurator")) &&
                PathCase::FolderExists(programFolder, QStringLiteral("Configurator\\camos"));
    // Date stays null on this path, so Present has to be checked before Date is used.
    if (!c.Present)
        return c;
    c.Date = QDate(2025, 7, 1);
    const QString versionFile =
        PathCase::Resolve(programFolder, QStringLiteral("Configurator\\Version.txt"));
    // Years up to 1899 are refused as well: a file holding "1899-12-30", the zero date of the
    // packages, keeps the default.
    if (isFile(versionFile)) {
        // A file without a readable date keeps the default.
        if (const std::optional<QDateTime> date = ReadVersionFileDate(versionFile);
            date && date->date().isValid() && date->date().year() > 1899)
            c.Date = date->date();
    }
    return c;
}

TSchematicTool DetectSchematicTool()
{
    TSchematicTool t;
    const QString key = QStringLiteral("Software\\Varko\\Sorvane\\");
    // The machine's key is read even after a hit for the current user, because the two editions
    // are searched separately and one may still be open.
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        TRegistry reg(root);
        if (!reg.OpenKeyReadOnly(key))
            continue;
        // Does nothing once the edition is found, so the first existing file wins. The path is
        // stored before it is checked: with found still false, exe may name a file that does not
        // exist, and a later value replaces it.
        const auto tryEdition = [&reg](const char *value, QString &exe, bool &found) {
            if (found || !reg.ValueExists(QString::fromLatin1(value)))
                return;
            exe = PathCase::FromWindowsSeparators(stringValue(reg, QString::fromLatin1(value)));
            found = isFile(exe);
        };
        // All four values of one root are tried before the next root. A demo registered for the
        // current user therefore wins over a full edition registered for the machine.
        tryEdition("ExePathP", t.ProExe, t.ProFound);
        tryEdition("ExePath", t.Exe, t.Found);
        tryEdition("ExePathPDemo", t.ProExe, t.ProFound);
        tryEdition("ExePathDemo", t.Exe, t.Found);
    }
    return t;
}

bool DetectWemtalServer()
{
    // The current user's key is the only one read here; the machine's key is not tried.
    TRegistry reg(RegistryRoot::CurrentUser);
    if (!reg.OpenKeyReadOnly(QStringLiteral("Software\\Varko\\Wemtal\\App")))
        return false;
    const QString bin = stringValue(reg, QStringLiteral("BinDirectory"));
    return !bin.isEmpty() && PathCase::FileExists(bin, QStringLiteral("WemtalServer.exe"));
}

TPartDataManager DetectPartDataManager(const QString &programFolder)
{
    TPartDataManager m;
    // This system has one registry view: the machine's key stands for both of its views.
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        // A fresh struct for each root keeps values of a failed attempt from mixing with those of
        // the next one.
        TPartDataManager attempt;
        if (registeredManager(root, attempt)) {
            m = attempt;
            break;
        }
        // AssistantPath is left empty here, which is what makes the search in the program folder
        // run below. If that finds nothing either, the kept Version and InstallDir are returned
        // without an assistant.
        if (!attempt.Version.isEmpty()) {
            // A registration without its program: its folder is kept, as the last one read.
            m.Version = attempt.Version;
            m.InstallDir = attempt.InstallDir;
        }
    }

    if (m.AssistantPath.isEmpty()) {
        // The version is inferred from which file exists. start.env is checked first, so a folder
        // holding both files counts as "2025".
        QString version;
        if (PathCase::FileExists(programFolder, QStringLiteral("CAD\\software\\start.env")))
            version = QStringLiteral("2025");
        else if (PathCase::FileExists(
                     programFolder,
                     QStringLiteral(
                         "CAD\\data\\23d-libs\\varko\\script\\vuq\\Varko.PartDataMgr.Api.ini")))
            version = QStringLiteral("2022");
        if (!version.isEmpty()) {
            const QString installDir = PathCase::Resolve(programFolder, QStringLiteral("CAD"));
            registerManager(version, installDir);
            // These replace the values kept from a registration whose program was missing.
            m.Version = version;
            m.InstallDir = installDir;
            m.AssistantPath = PathCase::Resolve(
                installDir, QStringLiteral("software\\bin\\x86\\64\\assistantredirector.exe"));
        }
    }
    // Without an assistant the data folder, basket and script stay empty, and start.env is not
    // read.
    if (m.AssistantPath.isEmpty())
        return m;

    const TMemIniFile env(PathCase::Resolve(m.InstallDir, QStringLiteral("Software\\start.env")));
    m.DataDir = PathCase::FromWindowsSeparators(
        env.ReadString(QStringLiteral("ENVIRONS"), QStringLiteral("CADENAS_DATA"), QString()));
    // A value that still contains a $CADENAS variable is not expanded but replaced as a whole:
    // "$CADENAS/x" becomes the Data folder below InstallDir.
    if (m.DataDir.contains(QLatin1String("$CADENAS")))
        m.DataDir = PathCase::Resolve(m.InstallDir, QStringLiteral("Data"));
    const QString scripts = QStringLiteral("23d-libs\\varko\\script\\vuq\\");
    // A version that is no number counts as a new one: no CAD basket.
    bool numeric = false;
    // toInt gives 0 for text that is no number, and 0 would pass the test below 2023; the flag
    // prevents that. "2022" can have a basket, while "2025" and "V12" cannot.
    const int version = m.Version.toInt(&numeric);
    if (!m.DataDir.isEmpty()) {
        const QString basket =
            PathCase::Resolve(m.DataDir, scripts + QStringLiteral("cadbasket.exe"));
        if (isFile(basket) && numeric && version < 2023)
            m.BasketExe = basket;
        // The path is stored even when the script is missing, so CompareScriptExists is what tells
        // whether it can be used.
        m.CompareScript = PathCase::Resolve(m.DataDir, scripts + QStringLiteral("compare.vbb"));
        m.CompareScriptExists = isFile(m.CompareScript);
    }
    return m;
}

} // namespace LocalTools
