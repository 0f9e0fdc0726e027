#pragma once

#include "core/PackageWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using Members = std::vector<std::pair<QString, QByteArray>>;

// A folder of small packages written by the test itself.
class PackageFolder
{
public:
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    QString write(const QString &name, const Members &members,
                  const QString &password = PackagePassword()) const
    {
        const QString file = path(name);
        TPackageWriter writer(file, password);
        for (const auto &[member, bytes] : members)
            EXPECT_TRUE(writer.addMember(member, bytes)) << qPrintable(writer.errorString());
        EXPECT_TRUE(writer.commit()) << qPrintable(writer.errorString());
        return file;
    }

    QString subFolder(const QString &name) const
    {
        QDir(m_dir.path()).mkpath(name);
        return path(name);
    }

private:
    QTemporaryDir m_dir;
};

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Marks every member of the package as strongly encrypted (general-purpose flag bit 6 in
// its local and central headers), an encryption that libzip cannot decode.
inline void markStrongEncryption(const QString &package)
{
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto mark = [&bytes](const QByteArray &signature, qsizetype flagOffset) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 4))
            bytes[at + flagOffset] = char(bytes[at + flagOffset] | 0x40);
    };
    mark(QByteArrayLiteral("PK\x03\x04"), 6);
    mark(QByteArrayLiteral("PK\x01\x02"), 8);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A small JPEG picture, as the picture package holds them.
inline QByteArray jpeg(int w = 30, int h = 30)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
