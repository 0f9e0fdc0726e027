/*
 * Builds a ZIP archive with libzip: the constructor opens it, the add methods queue members, and
 * commit() has libzip read the queued data and write the file. Each add method wraps its bytes in
 * a libzip source and hands it to addSource(), which gives it to the archive and sets the
 * encryption. Because the data is read only at commit(), a source's memory must live until then.
 * m_zip is null after a failed open and after commit(), and adding or committing then returns
 * false.
 */
#include "core/PackageWriter.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <zip.h>

TPackageWriter::TPackageWriter(const QString &path, const QString &password)
    : m_password(password.toUtf8())
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        // With no archive to ask, the error text has to come from the bare code, through a
        // temporary error object.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
    }
}

TPackageWriter::~TPackageWriter()
{
    // An archive that was never committed is dropped without writing anything; after commit() the
    // handle is already null.
    if (m_zip)
        zip_discard(m_zip);
}

bool TPackageWriter::addMember(const QString &name, const QByteArray &bytes, bool encrypt)
{
    if (!m_zip)
        return false;
    // libzip reads the data at commit(); it owns this copy and frees it. An empty buffer it
    // would not free, so an empty member gets none.
    void *copy = nullptr;
    if (!bytes.isEmpty()) {
        copy = std::malloc(static_cast<size_t>(bytes.size()));
        if (!copy)
            return false;
        std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    zip_source_t *source =
        zip_source_buffer(m_zip, copy, static_cast<zip_uint64_t>(bytes.size()), copy ? 1 : 0);
    if (!source) {
        // No source took the copy over, so it is still ours; for an empty member this frees null,
        // which does nothing.
        std::free(copy);
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    return addSource(name, source, encrypt);
}

namespace {

// A member's bytes made as libzip reads them: the pattern repeated up to the size.
struct RepeatedBytes
{
    QByteArray pattern;
    zip_uint64_t size = 0;
    // Bytes delivered since the last open. It never passes size, so size - offset cannot wrap
    // below zero.
    zip_uint64_t offset = 0;
    time_t mtime = 0;
    zip_error_t error;
};

// libzip calls this once per command with the same state. A result of -1 makes it ask for the
// details with ZIP_SOURCE_ERROR.
zip_int64_t readRepeated(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *s = static_cast<RepeatedBytes *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Opening rewinds, so the source can be read again from the start.
        s->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(length, s->size - s->offset);
        auto *out = static_cast<char *>(data);
        const auto p = static_cast<zip_uint64_t>(s->pattern.size());
        for (zip_uint64_t done = 0; done < n;) {
            // The pattern goes on where the last read stopped. With a pattern of 3 bytes, offset 4
            // and n 5, the first piece is 2 bytes from position 1, the second 3 bytes from
            // position 0. The pattern must not be empty, or this would divide by zero;
            // addRepeatedMember() turns that away.
            const zip_uint64_t at = (s->offset + done) % p;
            const zip_uint64_t piece = std::min(p - at, n - done);
            std::memcpy(out + done, s->pattern.constData() + at, piece);
            done += piece;
        }
        s->offset += n;
        // At the end n is 0, which tells libzip that there is no more data.
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = s->size;
        // The member's time feeds the password check byte (see addMember).
        st->mtime = s->mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        // libzip sends this command when it is done with the source, so the state belongs to the
        // source once that is made.
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Open, read, close, stat, error and free.
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

bool TPackageWriter::addRepeatedMember(const QString &name, const QByteArray &pattern, qint64 size,
                                       bool encrypt)
{
    if (!m_zip || pattern.isEmpty() || size < 0)
        return false;
    auto *state =
        new RepeatedBytes{pattern, static_cast<zip_uint64_t>(size), 0, std::time(nullptr), {}};
    zip_error_init(&state->error);
    zip_source_t *source = zip_source_function(m_zip, readRepeated, state);
    // Without a source the free command never comes, so the state is deleted here.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    if (!addSource(name, source, encrypt))
        return false;
    // Fast compression: the pattern compresses well at any level.
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
    return index >= 0 && zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index),
                                                  ZIP_CM_DEFLATE, 1) == 0;
}

bool TPackageWriter::addSource(const QString &name, zip_source_t *source, bool encrypt)
{
    const zip_int64_t index =
        zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes the source over only when the add succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    if (encrypt && zip_file_set_encryption(m_zip, static_cast<zip_uint64_t>(index),
                                           ZIP_EM_TRAD_PKWARE, m_password.constData()) != 0) {
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    return true;
}

bool TPackageWriter::commit()
{
    if (!m_zip)
        return false;
    if (zip_close(m_zip) != 0) {
        // A failed zip_close() leaves the archive open, so the message is read first and the
        // handle discarded after it. A successful one frees the handle itself.
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    m_zip = nullptr;
    return true;
}
