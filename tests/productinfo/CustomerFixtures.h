#pragma once

// A customer folder in a temporary directory for the customer-file tests.
#include "platform/TextCodec.h"
#include "productinfo/CustomerScrambling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TCustomerFolderFixture
{
public:
    QString Folder() const { return m_dir.path() + u'/'; }
    QString Path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Writes the text with CR LF line breaks, in the 8-bit code page unless told otherwise.
    QString Write(const QString &name, const QString &text,
                  TextCodec::Encoding encoding = TextCodec::Encoding::Ansi) const
    {
        QString crlf = text;
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        return WriteBytes(name, TextCodec::encode(crlf, encoding));
    }
    QString WriteBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
        return Path(name);
    }
    QByteArray Read(const QString &name) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
};

// The keys of a user who is no internal user, in a build without dealer branding.
inline TScrambleKeys TestKeys(int userId = 1234, int domainId = 5678)
{
    TScrambleKeys k;
    k.UserId = static_cast<std::uint16_t>(userId);
    k.DomainId = static_cast<std::uint16_t>(domainId);
    k.Internal = 0x5A17;
    k.Everybody = 0x2C4D;
    return k;
}
