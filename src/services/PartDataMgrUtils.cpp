/*
 * Finds the installed CAD part-data manager and the script folder of its data, and can register an
 * installation the user picked. The search goes from the registry's version and folder values to
 * the "software" folder, on to its start.env, and from the data variable there to the script
 * folder; a step that finds nothing gives an empty string. Values of start.env pass through two
 * expansions, first "$" names from the same ini section, then "%" names from predefined values or
 * the environment. No state is kept here between calls.
 */
#include "services/PartDataMgrUtils.h"

#include "platform/IniFile.h"
#include "platform/PathCase.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>

namespace {

const QString kCadKeyPath = QStringLiteral("\\SOFTWARE\\Varko\\CAD");

// A path from an installation's values, as this system names it.
QString localPath(const QString &written)
{
    if (written.isEmpty())
        return QString();
    // Separators are converted first, because outside Windows cleanPath takes a backslash for an
    // ordinary character.
    return PathCase::Resolve(QString(), QDir::cleanPath(PathCase::FromWindowsSeparators(written)));
}

QString readString(const TRegistry &reg, const QString &name)
{
    // A missing value and one of another type both count as empty, so the callers need only one
    // test.
    if (!reg.ValueExists(name) || reg.GetDataType(name) != RegDataType::String)
        return QString();
    return reg.ReadString(name);
}

bool isNameChar(QChar c)
{
    // Plain ASCII ranges: an accented letter ends a name, which QChar::isLetterOrNumber would let
    // through.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// Appends the expansion to `out`, which stops growing at kMaxExpandedLength.
void expandDollar(QString &out, const QString &text, const TMemIniFile &ini, const QString &section,
                  int depth)
{
    // Depth 0 is the text itself, so values are expanded down to depth 16; one at depth 17 is
    // added unexpanded, which stops values that name each other.
    if (depth > kMaxDollarDepth) {
        out += text;
        return;
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    // All levels append to the same out, so the limit counts the whole result and not one level's
    // share.
    while (i < n && out.size() < kMaxExpandedLength) {
        if (text[i] != u'$') {
            out += text[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isNameChar(text[end]))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        if (name.isEmpty()) {
            out += u'$';
            ++i;
            continue;
        }
        const QString value = ini.ReadString(section, name, QString());
        if (value.isEmpty())
            out += u'$' + name;
        else
            expandDollar(out, value, ini, section, depth + 1);
        // The character that ended the name is taken as it stands.
        if (end < n) {
            // With A=x, "$A/b" gives "x/b" and "$A$B" gives "x$B", since the second "$" is copied
            // here and passed over.
            out += text[end];
            ++end;
        }
        i = end;
    }
    // A value added whole beyond the deepest level can overshoot the limit, so the cut comes last.
    out.truncate(kMaxExpandedLength);
}

} // namespace

bool IsWow64()
{
    // WordSize belongs to the build, currentCpuArchitecture to the running machine: a 32-bit build
    // on "x86_64" gives true, a 64-bit build gives false everywhere.
    return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture().contains(u"64");
}

QString FindPartDataMgrInRegistry(RegistryRoot root, RegistryView view, const QString &keyPath)
{
    // One store serves both views of a root here.
    Q_UNUSED(view);
    try {
        TRegistry reg(root);
        if (!reg.OpenKeyReadOnly(keyPath))
            return QString();
        const QString version = readString(reg, QStringLiteral("Version"));
        reg.CloseKey();
        if (version.isEmpty() || !reg.OpenKeyReadOnly(keyPath + u'\\' + version))
            return QString();
        const QString installDir = localPath(readString(reg, QStringLiteral("InstallDir")));
        if (installDir.isEmpty())
            return QString();
        const QString software = PathCase::Resolve(installDir, QStringLiteral("software"));
        if (PathCase::FileExists(software, QStringLiteral("start.env")) &&
            PathCase::FileExists(software, QStringLiteral("bin\\x86\\64\\assistantredirector.exe")))
            return software;
    } catch (const std::exception &) {
        // A store that cannot be read finds nothing.
    }
    return QString();
}

void FindPartDataMgr(QString &softwareFolder, QString &scriptFolder)
{
    FindPartDataMgr(softwareFolder, scriptFolder, IsWow64(),
                    [](RegistryRoot root, RegistryView view, const QString &key) {
                        return FindPartDataMgrInRegistry(root, view, key);
                    });
}

void FindPartDataMgr(QString &softwareFolder, QString &scriptFolder, bool isWow64,
                     const TPdmRegistryLookup &lookup)
{
    // Each look-up runs only while the folder is still empty, so a given folder is kept and the
    // first hit wins.
    if (softwareFolder.isEmpty() && isWow64)
        softwareFolder = lookup(RegistryRoot::LocalMachine, RegistryView::View64, kCadKeyPath);
    if (softwareFolder.isEmpty())
        softwareFolder = lookup(RegistryRoot::LocalMachine, RegistryView::View32, kCadKeyPath);
    if (softwareFolder.isEmpty())
        softwareFolder = lookup(RegistryRoot::CurrentUser, RegistryView::View32, kCadKeyPath);
    if (!softwareFolder.isEmpty() && scriptFolder.isEmpty())
        scriptFolder = ReadCadenasDataScriptFolder(softwareFolder);
}

QString ReadCadenasDataScriptFolder(const QString &softwareFolder)
{
    if (softwareFolder.isEmpty() ||
        !PathCase::FileExists(softwareFolder, QStringLiteral("start.env")))
        return QString();
    const QString env = PathCase::Resolve(softwareFolder, QStringLiteral("start.env"));
    const QString data = localPath(
        ReadStartEnvValue(env, QStringLiteral("ENVIRONS"), QStringLiteral("CADENAS_DATA")));
    if (data.isEmpty())
        return QString();
    const QString script = PathCase::Resolve(data, QStringLiteral("23d-libs\\varko\\script\\vuq"));
    return QFileInfo(script).isDir() ? script : QString();
}

QString ReadStartEnvValue(const QString &iniFile, const QString &section, const QString &name)
{
    const TMemIniFile ini(iniFile);
    const QString raw = ini.ReadString(section, name, QString());
    // The order matters: "%" names inside values brought in by "$" are expanded too, while a "$"
    // in a "%" value stays as it is.
    const QString dollars = ExpandDollarVariables(raw, ini, section);
    const TPercentValues predefined = {
        {QStringLiteral("DirOfThisFile"),
         QDir::toNativeSeparators(QFileInfo(iniFile).absolutePath())},
        {QStringLiteral("UserAppData"), GetEnvironmentValue(QStringLiteral("APPDATA"))}};
    return ExpandPercentVariables(dollars, predefined);
}

QString ExpandDollarVariables(const QString &text, const TMemIniFile &ini, const QString &section)
{
    QString out;
    out.reserve(std::min(text.size(), kMaxExpandedLength));
    expandDollar(out, text, ini, section, 0);
    return out;
}

QString ExpandPercentVariables(const QString &text, const TPercentValues &values)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'%') {
            out += text[i++];
            continue;
        }
        // "%%" puts close right after i, so the name is empty; "50%" finds no second sign and
        // keeps its tail.
        const qsizetype close = text.indexOf(u'%', i + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        const QString name = text.mid(i + 1, close - i - 1);
        i = close + 1;
        if (name.isEmpty()) {
            out += u'%';
            continue;
        }
        const QString upper = name.toUpper();
        QString value;
        for (const auto &[key, v] : values) {
            // The first matching entry wins; when its value is empty, the environment is asked
            // next.
            if (key.compare(upper, Qt::CaseInsensitive) == 0) {
                value = v;
                break;
            }
        }
        if (value.isEmpty())
            value = GetEnvironmentValue(upper);
        // The inserted value is not scanned again, so percent signs in it stay.
        out += value.isEmpty() ? u'%' + name + u'%' : value;
    }
    return out;
}

QString GetEnvironmentValue(const QString &name)
{
    return name.isEmpty() ? QString() : qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString InstallDirOfChosenFolder(const QString &folder)
{
    // Nine characters are the separator and "software": "D:\CAD\Software" becomes "D:\CAD". The
    // look-up appends "software" itself, so keeping it here would double the folder.
    const QString end = folder.right(9).toLower();
    if (end == u"\\software" || end == u"/software")
        return folder.left(folder.size() - 9);
    return folder;
}

bool RegisterPartDataMgrFolder(const QString &chosenFolder)
{
    const QString version = QStringLiteral("2025");
    const QString key = QStringLiteral("Software\\Varko\\CAD");
    try {
        TRegistry reg(RegistryRoot::CurrentUser);
        if (reg.OpenKey(key, true))
            reg.WriteString(QStringLiteral("Version"), version);
        if (reg.OpenKey(key + u'\\' + version, true))
            reg.WriteString(QStringLiteral("InstallDir"), InstallDirOfChosenFolder(chosenFolder));
        // The check below reads through a TRegistry of its own, so the values are flushed first.
        reg.Flush();
    } catch (const std::exception &) {
        // Not written: the check below tells.
    }
    // True needs the files as well as the values: a folder without start.env gives false even when
    // both values were written.
    return !FindPartDataMgrInRegistry(RegistryRoot::CurrentUser, RegistryView::View32, kCadKeyPath)
                .isEmpty();
}
