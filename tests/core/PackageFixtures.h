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
