#include "core/PackageWriter.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <zip.h>

TPackageWriter::TPackageWriter(const QString &path, const QString &password)
    : m_password(password.toUtf8())
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
    }
}

TPackageWriter::~TPackageWriter()
{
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
        std::free(copy);
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return false;
    }
    const zip_int64_t index =
        zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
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
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    m_zip = nullptr;
    return true;
}
