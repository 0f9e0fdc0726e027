#include "core/DataPackage.h"

#include "core/Deployment.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <utility>
#include <zip.h>

const char *const kPackagePasswordPlaceholder = "sampl";

QString PackagePassword()
{
    return Deployment::value(QStringLiteral("PackagePassword"),
                             QString::fromLatin1(kPackagePasswordPlaceholder));
}

namespace {

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Closes a member on every path out of a read.
struct MemberFile
{
    zip_file_t *file = nullptr;
    ~MemberFile()
    {
        if (file)
            zip_fclose(file);
    }
};

bool isPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

} // namespace

TDataPackage::~TDataPackage()
{
    close();
}

TDataPackage::TDataPackage(TDataPackage &&other) noexcept
    : m_zip(std::exchange(other.m_zip, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error))
{
}

TDataPackage &TDataPackage::operator=(TDataPackage &&other) noexcept
{
    if (this != &other) {
        close();
        m_zip = std::exchange(other.m_zip, nullptr);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool TDataPackage::open(const QString &path, const QString &password)
{
    close();
    m_path = path;
    m_error.clear();
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        m_error = zipErrorText(code);
        return false;
    }
    if (zip_set_default_password(m_zip, password.toUtf8().constData()) != 0) {
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        close();
        return false;
    }
    return true;
}

void TDataPackage::close()
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

std::int64_t TDataPackage::FindEntry(const QString &name) const
{
    if (!m_zip || name.isEmpty())
        return -1;
    const QByteArray utf8 = name.toUtf8();
    // The exact name is a hash look-up; only a miss pays for the scan without case.
    const zip_int64_t exact = zip_name_locate(m_zip, utf8.constData(), 0);
    if (exact >= 0)
        return exact;
    return zip_name_locate(m_zip, utf8.constData(), ZIP_FL_NOCASE);
}

QStringList TDataPackage::memberNames() const
{
    QStringList names;
    if (!m_zip)
        return names;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char *n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0))
            names.append(QString::fromUtf8(n));
    }
    return names;
}

template <typename Sink> void TDataPackage::readMemberInto(const QString &name, Sink &&sink) const
{
    const QString package = QFileInfo(m_path).fileName();
    const std::int64_t index = FindEntry(name);
    if (index < 0)
        throw EPackageError(QStringLiteral("Member not found in file: %1: %2").arg(package, name));
    MemberFile member;
    member.file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!member.file) {
        throw EPackageError(QStringLiteral("Cannot read %1 from %2: %3")
                                .arg(name, package, QString::fromUtf8(zip_strerror(m_zip))));
    }
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const zip_int64_t n = zip_fread(member.file, buffer.data(), buffer.size());
        if (n < 0) {
            throw EPackageError(
                QStringLiteral("Cannot read %1 from %2: %3")
                    .arg(name, package, QString::fromUtf8(zip_file_strerror(member.file))));
        }
        if (n == 0)
            break;
        sink(buffer.data(), static_cast<qsizetype>(n));
    }
}

QByteArray TDataPackage::readMember(const QString &name) const
{
    QByteArray bytes;
    readMemberInto(name, [&bytes](const char *data, qsizetype size) { bytes.append(data, size); });
    return bytes;
}

THashedStringList TDataPackage::readLines(const QString &name) const
{
    THashedStringList lines;
    lines.LoadFromData(readMember(name));
    return lines;
}

QString TDataPackage::extractMember(const QString &name, const QString &folder,
                                    const QString &suffix) const
{
    if (FindEntry(name) < 0)
        return QString();
    if (folder.isEmpty())
        throw EFileError(QStringLiteral("No folder to extract %1 into").arg(name));
    const QString fileName = SafeExtractFileName(name, suffix);
    if (fileName.isEmpty()) {
        throw EPackageError(QStringLiteral("Unsafe member name in file: %1: %2")
                                .arg(QFileInfo(m_path).fileName(), name));
    }
    const QString target = QDir(folder).filePath(fileName);
    SafeSave::WriteOrThrow(target, [&](QIODevice &file) {
        readMemberInto(name, [&](const char *data, qsizetype size) {
            if (file.write(data, size) != size)
                throw EFileError(
                    QStringLiteral("Cannot write %1: %2").arg(target, file.errorString()));
        });
        return true;
    });
    return target;
}

QString SafeExtractFileName(const QString &memberName, const QString &suffix)
{
    const auto hasControl = [](const QString &text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
    };
    if (memberName.isEmpty() || hasControl(memberName) || hasControl(suffix))
        return QString();
    if (isPathSeparator(memberName.front()))
        return QString();
    if (memberName.size() >= 2 && memberName[1] == u':' && memberName[0].isLetter())
        return QString();
    // Packages come from Windows, where "\" separates folders too.
    const QStringList parts = QString(memberName).replace(u'\\', u'/').split(u'/');
    if (parts.contains(QStringLiteral("..")) || parts.last().isEmpty())
        return QString();
    if (std::any_of(suffix.cbegin(), suffix.cend(), isPathSeparator))
        return QString();

    QString fileName = parts.last();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        fileName.append(suffix);
    else
        fileName.insert(dot, suffix);
    if (fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return QString();
    return fileName;
}

QString ExtractArchiveEntryToFile(const TDataPackage *archive, const QString &memberName,
                                  const QString &suffix, const QString &folder)
{
    if (!archive || !archive->isOpen() || memberName.isEmpty())
        return QString();
    return archive->extractMember(memberName, folder, suffix);
}
