#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <cstring>

// --- one key file -------------------------------------------------------------------

struct RegValue
{
    QString name;
    RegDataType type = RegDataType::Unknown;
    QString text;
    int integer = 0;
    QByteArray bytes;
};

struct RegSection
{
    QString name;
    QList<RegValue> values;
};

class RegistryFile
{
public:
    explicit RegistryFile(QString path) : m_path(std::move(path)) { load(); }

    RegSection *section(const QString &name, bool create)
    {
        for (RegSection &s : m_sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        if (!create)
            return nullptr;
        m_sections.append(RegSection{name, {}});
        m_dirty = true;
        return &m_sections.last();
    }

    bool hasSection(const QString &name) const
    {
        for (const RegSection &s : m_sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    void markDirty() { m_dirty = true; }
    bool dirty() const { return m_dirty; }
    const QString &path() const { return m_path; }

    void save()
    {
        if (!m_dirty)
            return;
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly) || f.write(serialise()) < 0 || !f.commit())
            throw ERegistryException(
                QStringLiteral("Failed to write settings to %1: %2").arg(m_path, f.errorString()));
        m_dirty = false;
    }

private:
    static QString escape(const QString &s, bool isName)
    {
        QString out;
        out.reserve(s.size());
        for (QChar c : s) {
            switch (c.unicode()) {
            case u'\\':
                out += QLatin1String("\\\\");
                break;
            case u'\n':
                out += QLatin1String("\\n");
                break;
            case u'\r':
                out += QLatin1String("\\r");
                break;
            case u'\t':
                out += QLatin1String("\\t");
                break;
            case 0:
                out += QLatin1String("\\0");
                break;
            case u'=':
                out += isName ? QLatin1String("\\=") : QLatin1String("=");
                break;
            case u'[':
                out += isName ? QLatin1String("\\[") : QLatin1String("[");
                break;
            case u']':
                out += isName ? QLatin1String("\\]") : QLatin1String("]");
                break;
            default:
                out += c;
            }
        }
        return out;
    }

    static QString unescape(QStringView s)
    {
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] != u'\\' || i + 1 >= s.size()) {
                out += s[i];
                continue;
            }
            const QChar n = s[++i];
            switch (n.unicode()) {
            case u'n':
                out += u'\n';
                break;
            case u'r':
                out += u'\r';
                break;
            case u't':
                out += u'\t';
                break;
            case u'0':
                out += QChar(0);
                break;
            default:
                out += n;
            }
        }
        return out;
    }

    // Position of the first '=' that is not escaped.
    static qsizetype nameEnd(QStringView line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\')
                ++i;
            else if (line[i] == u'=')
                return i;
        }
        return -1;
    }

    QByteArray serialise() const
    {
        QString out =
            QStringLiteral("; Pardex settings store: name=type:value, one value a line\n");
        for (const RegSection &s : m_sections) {
            if (!s.name.isEmpty() || &s != &m_sections.first())
                out += u'[' + escape(s.name, true) + QStringLiteral("]\n");
            for (const RegValue &v : s.values) {
                out += escape(v.name, true) + u'=';
                switch (v.type) {
                case RegDataType::String:
                    out += QStringLiteral("sz:") + escape(v.text, false);
                    break;
                case RegDataType::Integer:
                    out += QStringLiteral("dword:") + QString::number(v.integer);
                    break;
                case RegDataType::Binary:
                case RegDataType::Unknown:
                    out += QStringLiteral("binary:") + QString::fromLatin1(v.bytes.toHex());
                    break;
                }
                out += u'\n';
            }
        }
        return out.toUtf8();
    }

    void load()
    {
        m_sections.append(RegSection{QString(), {}});
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        RegSection *current = &m_sections.first();
        const QString text = QString::fromUtf8(f.readAll());
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']') && nameEnd(line) < 0) {
                current = section(unescape(line.mid(1, line.size() - 2)), true);
                continue;
            }
            const qsizetype eq = nameEnd(line);
            if (eq < 0)
                continue;
            RegValue v;
            v.name = unescape(line.left(eq));
            const QStringView rest = line.mid(eq + 1);
            if (rest.startsWith(u"sz:")) {
                v.type = RegDataType::String;
                v.text = unescape(rest.mid(3));
            } else if (rest.startsWith(u"dword:")) {
                bool ok = false;
                v.integer = rest.mid(6).toInt(&ok);
                v.type = ok ? RegDataType::Integer : RegDataType::Unknown;
            } else if (rest.startsWith(u"binary:")) {
                v.type = RegDataType::Binary;
                v.bytes = QByteArray::fromHex(rest.mid(7).toLatin1());
            } else {
                continue; // not ours: skip rather than guess
            }
            current->values.append(v);
        }
        m_dirty = false;
    }

    QString m_path;
    QList<RegSection> m_sections;
    bool m_dirty = false;
};

// --- key to file ----------------------------------------------------------------------

namespace {

struct RegistryState
{
    QString roots[2];
    QHash<QString, std::shared_ptr<RegistryFile>> files;
};

RegistryState &state()
{
    static RegistryState s;
    return s;
}

struct KeyLocation
{
    QString file;
    QString section;
};

// Key names are compared without case: an existing folder or file of another case is
// the same key.
QString existingEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

bool locate(RegistryRoot root, const QString &key, KeyLocation &loc)
{
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return false;
    for (const QString &p : parts) {
        if (p == QLatin1String(".") || p == QLatin1String("..") || p.contains(u'/'))
            return false;
    }
    const QString base = RegistryConfig::rootFolder(root);
    if (parts.size() == 1) {
        loc.file = base + u'/' + existingEntry(base, parts[0] + QStringLiteral(".ini"));
        loc.section.clear();
    } else {
        const QString company = existingEntry(base, parts[0]);
        const QString folder = base + u'/' + company;
        loc.file = folder + u'/' + existingEntry(folder, parts[1] + QStringLiteral(".ini"));
        loc.section = parts.mid(2).join(u'\\');
    }
    return true;
}

std::shared_ptr<RegistryFile> fileFor(const QString &path)
{
    auto &files = state().files;
    auto it = files.find(path);
    if (it != files.end())
        return it.value();
    auto f = std::make_shared<RegistryFile>(path);
    files.insert(path, f);
    return f;
}

RegValue *findValue(RegSection *s, const QString &name)
{
    if (!s)
        return nullptr;
    for (RegValue &v : s->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

} // namespace

QString RegistryConfig::rootFolder(RegistryRoot root)
{
    const int i = root == RegistryRoot::CurrentUser ? 0 : 1;
    if (!state().roots[i].isEmpty())
        return state().roots[i];
    if (root == RegistryRoot::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return dirs.size() > 1 ? dirs.last() : QStringLiteral("/etc/xdg");
}

void RegistryConfig::setRootFolder(RegistryRoot root, const QString &folder)
{
    state().roots[root == RegistryRoot::CurrentUser ? 0 : 1] = folder;
    state().files.clear();
}

void RegistryConfig::reset()
{
    state().files.clear();
}

// --- TRegistry --------------------------------------------------------------------------

TRegistry::TRegistry(RegistryRoot root) : m_root(root) {}

TRegistry::~TRegistry()
{
    try {
        CloseKey();
    } catch (...) {
        // a destructor cannot report; UpdateFile/Flush are the reporting paths
    }
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    CloseKey();
    KeyLocation loc;
    if (!locate(m_root, key, loc))
        return false;
    auto file = fileFor(loc.file);
    if (!file->section(loc.section, false)) {
        const bool fileExists = QFile::exists(loc.file);
        if (!canCreate && !(loc.section.isEmpty() && fileExists))
            return false;
        file->section(loc.section, true);
    }
    m_file = file;
    m_section = loc.section;
    m_key = key;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    if (!KeyExists(key))
        return false;
    const bool ok = OpenKey(key, false);
    m_readOnly = ok;
    return ok;
}

bool TRegistry::KeyExists(const QString &key) const
{
    KeyLocation loc;
    if (!locate(m_root, key, loc))
        return false;
    if (!QFile::exists(loc.file) && !state().files.contains(loc.file))
        return false;
    return fileFor(loc.file)->hasSection(loc.section);
}

void TRegistry::CloseKey()
{
    if (m_file && m_file->dirty())
        m_file->save();
    m_file.reset();
    m_key.clear();
    m_section.clear();
}

bool TRegistry::ValueExists(const QString &name) const
{
    return m_file && findValue(m_file->section(m_section, false), name);
}

RegDataType TRegistry::GetDataType(const QString &name) const
{
    const RegValue *v = m_file ? findValue(m_file->section(m_section, false), name) : nullptr;
    return v ? v->type : RegDataType::Unknown;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    if (RegSection *s = m_file ? m_file->section(m_section, false) : nullptr) {
        for (const RegValue &v : s->values)
            names.append(v.name);
    }
    return names;
}

bool TRegistry::DeleteValue(const QString &name)
{
    RegSection *s = m_file ? m_file->section(m_section, false) : nullptr;
    if (!s)
        return false;
    const auto removed = s->values.removeIf(
        [&](const RegValue &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (removed)
        m_file->markDirty();
    return removed > 0;
}

static const RegValue &typedValue(const std::shared_ptr<RegistryFile> &file, const QString &section,
                                  const QString &name, RegDataType type)
{
    const RegValue *v = file ? findValue(file->section(section, false), name) : nullptr;
    if (!v || v->type != type)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return *v;
}

QString TRegistry::ReadString(const QString &name) const
{
    // The registry gives an empty text for a missing string value.
    const RegValue *v = m_file ? findValue(m_file->section(m_section, false), name) : nullptr;
    if (!v)
        return QString();
    return typedValue(m_file, m_section, name, RegDataType::String).text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    return typedValue(m_file, m_section, name, RegDataType::Integer).integer;
}

QByteArray TRegistry::ReadBinaryData(const QString &name) const
{
    return typedValue(m_file, m_section, name, RegDataType::Binary).bytes;
}

double TRegistry::ReadDate(const QString &name) const
{
    const QByteArray b = ReadBinaryData(name);
    if (b.size() != static_cast<qsizetype>(sizeof(double)))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    double d;
    std::memcpy(&d, b.constData(), sizeof d);
    return d;
}

static RegValue &writableValue(const std::shared_ptr<RegistryFile> &file, const QString &section,
                               const QString &name, bool readOnly)
{
    if (!file || readOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    RegSection *s = file->section(section, true);
    RegValue *v = findValue(s, name);
    if (!v) {
        s->values.append(RegValue{name, RegDataType::Unknown, {}, 0, {}});
        v = &s->values.last();
    }
    file->markDirty();
    return *v;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    v = RegValue{v.name, RegDataType::String, value, 0, {}};
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    v = RegValue{v.name, RegDataType::Integer, {}, value, {}};
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    v = RegValue{v.name, RegDataType::Binary, {}, 0, value};
}

void TRegistry::WriteDate(const QString &name, double value)
{
    QByteArray b(sizeof value, Qt::Uninitialized);
    std::memcpy(b.data(), &value, sizeof value);
    WriteBinaryData(name, b);
}

void TRegistry::Flush()
{
    if (m_file)
        m_file->save();
}

// --- TRegistryIniFile -------------------------------------------------------------------

TRegistryIniFile::TRegistryIniFile(const QString &key, RegistryRoot root)
    : m_key(key), m_root(root), m_reg(root)
{
    m_reg.OpenKey(m_key, true);
}

TRegistryIniFile::~TRegistryIniFile() = default;

TRegistry &TRegistryIniFile::keyFor(const QString &section) const
{
    if (section.compare(m_openSection, Qt::CaseInsensitive) != 0 || m_reg.CurrentPath().isEmpty()) {
        m_reg.OpenKey(section.isEmpty() ? m_key : m_key + u'\\' + section, true);
        m_openSection = section;
    }
    return m_reg;
}

bool TRegistryIniFile::ValueExists(const QString &section, const QString &name) const
{
    return keyFor(section).ValueExists(name);
}

QString TRegistryIniFile::ReadString(const QString &section, const QString &name,
                                     const QString &def) const
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) != RegDataType::String)
        return def;
    return r.ReadString(name);
}

int TRegistryIniFile::ReadInteger(const QString &section, const QString &name, int def) const
{
    TRegistry &r = keyFor(section);
    switch (r.GetDataType(name)) {
    case RegDataType::String:
        return StrToIntDef(r.ReadString(name), def);
    case RegDataType::Integer:
        return r.ReadInteger(name);
    default:
        return def;
    }
}

bool TRegistryIniFile::ReadBool(const QString &section, const QString &name, bool def) const
{
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

double TRegistryIniFile::ReadDate(const QString &section, const QString &name, double def) const
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) != RegDataType::Binary)
        return def;
    try {
        return r.ReadDate(name);
    } catch (const ERegistryException &) {
        return def;
    }
}

QByteArray TRegistryIniFile::ReadBinaryStream(const QString &section, const QString &name) const
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) != RegDataType::Binary)
        return QByteArray();
    return r.ReadBinaryData(name);
}

void TRegistryIniFile::WriteString(const QString &section, const QString &name,
                                   const QString &value)
{
    keyFor(section).WriteString(name, value);
}

void TRegistryIniFile::WriteInteger(const QString &section, const QString &name, int value)
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) == RegDataType::String)
        r.WriteString(name, QString::number(value));
    else
        r.WriteInteger(name, value);
}

void TRegistryIniFile::WriteBool(const QString &section, const QString &name, bool value)
{
    keyFor(section).WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRegistryIniFile::WriteDate(const QString &section, const QString &name, double value)
{
    keyFor(section).WriteDate(name, value);
}

void TRegistryIniFile::WriteBinaryStream(const QString &section, const QString &name,
                                         const QByteArray &value)
{
    keyFor(section).WriteBinaryData(name, value);
}

void TRegistryIniFile::DeleteKey(const QString &section, const QString &name)
{
    keyFor(section).DeleteValue(name);
}

void TRegistryIniFile::UpdateFile()
{
    m_reg.Flush();
}

QString TRegistryIniFile::FileName() const
{
    KeyLocation loc;
    return locate(m_root, m_key, loc) ? loc.file : QString();
}

// --- dates --------------------------------------------------------------------------------

double ToDelphiDate(const QDateTime &dt)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return static_cast<double>(dt.date().toJulianDay() - epoch) +
           dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromDelphiDate(double days)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    const qint64 whole = static_cast<qint64>(std::floor(days));
    const int msecs =
        static_cast<int>(std::lround((days - static_cast<double>(whole)) * 86400000.0));
    return QDateTime(QDate::fromJulianDay(epoch + whole), QTime(0, 0)).addMSecs(msecs);
}
