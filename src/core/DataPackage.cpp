/*
 * Reads members of a zip archive into memory, line lists or files. An object owns one libzip
 * handle from open to close, and the readers share FindEntry for the look-up and readMemberInto
 * for the checks and the loop, differing only in the sink that receives the pieces. Extraction
 * first turns the member's name into a plain file name directly inside the target folder and
 * refuses names that do not fit. A missing member is an exception for the readers but an empty
 * result for extraction.
 */
#include "core/DataPackage.h"

#include "core/Deployment.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string_view>
#include <utility>
#include <zip.h>

const char *const kPackagePasswordPlaceholder = "sampl";

QString PackagePassword()
{
    return Deployment::value(QStringLiteral("PackagePassword"),
                             QString::fromLatin1(kPackagePasswordPlaceholder));
}

namespace {

// Serves a failed zip_open, which leaves no archive to ask for its error. The text is copied
// before zip_error_fini frees what it may point to.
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

// The characters of an ordinary file name: letters and digits of any script and the
// punctuation that names of documents use; no separators, wildcards, quotes or controls.
bool isFileNameCharacter(QChar c)
{
    // Marks are let in so that a letter followed by a combining accent passes.
    if (c.isLetterOrNumber() || c.isMark())
        return true;
    constexpr std::string_view punctuation = " !#$%&'()+,-.;=@[]^_`{}~";
    // The range test comes first because the cast keeps only the low byte: U+2021 would otherwise
    // become 0x21 and pass as "!".
    return c.unicode() < 0x80 && punctuation.find(char(c.unicode())) != std::string_view::npos;
}

// Enough for any file system's name length.
constexpr qsizetype kMaxFileNameBytes = 255;

bool isPlainFileName(const QString &name)
{
    // The limit counts UTF-8 bytes, not characters: 128 Cyrillic letters make 256 bytes and are
    // refused.
    if (name.isEmpty() || name.toUtf8().size() > kMaxFileNameBytes)
        return false;
    // This shuts out "." and "..", hidden names and names that start like an option, such as "-x".
    const QChar first = name.front();
    if (!first.isLetterOrNumber() && first != u'_')
        return false;
    if (name.back() == u'.' || name.back() == u' ')
        return false;
    return std::all_of(name.cbegin(), name.cend(), isFileNameCharacter);
}

} // namespace

TDataPackage::~TDataPackage()
{
    close();
}

// The source is left with a null handle, so only one of the two objects discards the archive.
TDataPackage::TDataPackage(TDataPackage &&other) noexcept
    : m_zip(std::exchange(other.m_zip, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error))
{
}

TDataPackage &TDataPackage::operator=(TDataPackage &&other) noexcept
{
    // Without this test a self-assignment would discard the very archive it is meant to keep.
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
    // The password is only stored here; a wrong one shows when an encrypted member is read. The
    // error text has to be fetched before close() discards the archive that holds it.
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
        // Discarding frees the archive without writing anything back. The path and error text
        // stay, so open can still report why it failed after closing.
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
    // When names differ only in case, "Data.txt" and "data.txt" say, the exact spelling wins.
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
        // Entries without a readable name are left out, so a position in the list need not be the
        // entry's index in the archive.
        if (const char *n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0))
            names.append(QString::fromUtf8(n));
    }
    return names;
}

// Hands the member to the sink in pieces of at most 64 KiB. With startOnly it stops quietly at
// maxSize bytes; otherwise a member larger than maxSize is an error. A failure can come after some
// pieces were delivered, so callers discard what they have collected when this throws.
template <typename Sink>
void TDataPackage::readMemberInto(const QString &name, qint64 maxSize, bool startOnly,
                                  Sink &&sink) const
{
    const QString package = QFileInfo(m_path).fileName();
    // A closed package also ends here, as FindEntry gives -1 for it, so m_zip is not null below.
    const std::int64_t index = FindEntry(name);
    if (index < 0)
        throw EPackageError(QStringLiteral("Member not found in file: %1: %2").arg(package, name));
    const auto readError = [&](const QString &why) {
        return EPackageError(QStringLiteral("Cannot read %1 from %2: %3").arg(name, package, why));
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw readError(QString::fromUtf8(zip_strerror(m_zip)));
    // libzip leaks the member it opens and then refuses, so what it cannot decode is not
    // opened at all.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(stat.encryption_method, 0))
        throw readError(QStringLiteral("its encryption is not supported"));
    if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
        !zip_compression_method_supported(stat.comp_method, 0))
        throw readError(QStringLiteral("its compression is not supported"));
    const auto tooLarge = [&] {
        return readError(QStringLiteral("it holds more than %1 bytes").arg(maxSize));
    };
    // A declared size over the limit is refused before anything is unpacked. A read of the start
    // skips this, since it may take the beginning of a larger member.
    if (!startOnly && (stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxSize))
        throw tooLarge();

    MemberFile member;
    member.file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!member.file)
        throw readError(QString::fromUtf8(zip_strerror(m_zip)));
    std::array<char, 64 * 1024> buffer;
    qint64 total = 0;
    for (;;) {
        zip_uint64_t want = buffer.size();
        // For a start of 100000 bytes and full reads, the first asks for 65536, the second for
        // 34464, and then nothing is left to want.
        if (startOnly)
            want = std::min<zip_uint64_t>(want, zip_uint64_t(maxSize - total));
        if (want == 0)
            break;
        const zip_int64_t n = zip_fread(member.file, buffer.data(), want);
        if (n < 0)
            throw readError(QString::fromUtf8(zip_file_strerror(member.file)));
        if (n == 0)
            break;
        // Counted before the sink is called, so the piece that crosses the limit is not delivered;
        // a member of exactly maxSize bytes passes.
        total += n;
        // The directory's size is not trusted either.
        if (total > maxSize)
            throw tooLarge();
        sink(buffer.data(), static_cast<qsizetype>(n));
    }
}

QByteArray TDataPackage::readMember(const QString &name, qint64 maxSize) const
{
    try {
        QByteArray bytes;
        readMemberInto(name, maxSize, false,
                       [&bytes](const char *data, qsizetype size) { bytes.append(data, size); });
        return bytes;
    } catch (const std::bad_alloc &) {
        throw EPackageError(QStringLiteral("Not enough memory to read %1 from %2")
                                .arg(name, QFileInfo(m_path).fileName()));
    }
}

QByteArray TDataPackage::readMemberStart(const QString &name, qint64 maxBytes) const
{
    QByteArray bytes;
    readMemberInto(name, maxBytes, true,
                   [&bytes](const char *data, qsizetype size) { bytes.append(data, size); });
    return bytes;
}

THashedStringList TDataPackage::readLines(const QString &name) const
{
    // Outside the try block, because readMember already turns its own lack of memory into an
    // EPackageError.
    const QByteArray bytes = readMember(name);
    try {
        THashedStringList lines;
        lines.LoadFromData(bytes);
        return lines;
    } catch (const std::bad_alloc &) {
        throw EPackageError(QStringLiteral("Not enough memory to read %1 from %2")
                                .arg(name, QFileInfo(m_path).fileName()));
    }
}

QString TDataPackage::extractMember(const QString &name, const QString &folder,
                                    const QString &suffix) const
{
    // Looked up before the folder is checked, so a missing member gives an empty path even when no
    // folder is set.
    if (FindEntry(name) < 0)
        return QString();
    if (folder.isEmpty())
        throw EFileError(QStringLiteral("No folder to extract %1 into").arg(name));
    const QString fileName = SafeExtractFileName(name, suffix);
    if (fileName.isEmpty()) {
        throw EPackageError(QStringLiteral("Unsafe member name in file: %1: %2")
                                .arg(QFileInfo(m_path).fileName(), name));
    }
    const QString target = ExtractTargetPath(folder, fileName);
    if (target.isEmpty()) {
        throw EPackageError(QStringLiteral("Unsafe member name in file: %1: %2")
                                .arg(QFileInfo(m_path).fileName(), name));
    }
    // No limit is needed for memory here: each piece goes straight to the file, and only the 64
    // KiB buffer is held.
    constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
    SafeSave::WriteOrThrow(target, [&](QIODevice &file) {
        readMemberInto(name, unbounded, false, [&](const char *data, qsizetype size) {
            if (file.write(data, size) != size)
                throw EFileError(
                    QStringLiteral("Cannot write %1: %2").arg(target, file.errorString()));
        });
        // Read and write failures leave as exceptions, so this is reached only when the whole
        // member has been written.
        return true;
    });
    return target;
}

// The suffix goes before the last dot: "list.old.csv" with "_2" becomes "list.old_2.csv", and
// "list" becomes "list_2". A name holding a path is refused, not shortened.
QString SafeExtractFileName(const QString &memberName, const QString &suffix)
{
    if (!isPlainFileName(memberName) ||
        !std::all_of(suffix.cbegin(), suffix.cend(), isFileNameCharacter))
        return QString();
    QString fileName = memberName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        fileName.append(suffix);
    else
        fileName.insert(dot, suffix);
    // Checked again because the suffix can push the name over the length limit or leave a dot or
    // blank at its end.
    return isPlainFileName(fileName) ? fileName : QString();
}

QString ExtractTargetPath(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || !isPlainFileName(fileName))
        return QString();
    // Joined as text: QDir::filePath would keep a name that Qt reads as absolute (":x").
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(base + u'/' + fileName);
    // The cleaned target has to lie directly in the folder; a base starting with ":" is a Qt
    // resource path, not a folder on disk.
    if (base.startsWith(u':') || QFileInfo(target).path() != base)
        return QString();
    return target;
}

QString ExtractArchiveEntryToFile(const TDataPackage *archive, const QString &memberName,
                                  const QString &suffix, const QString &folder)
{
    // An empty result stands for no open archive, no name or no such member; other failures still
    // come as exceptions from extractMember.
    if (!archive || !archive->isOpen() || memberName.isEmpty())
        return QString();
    return archive->extractMember(memberName, folder, suffix);
}
