#pragma once

#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A text file edited line by line and written back as it came: in the encoding and with the
// byte-order mark it was read with, its lines ended as its first line was.
class TTextLinesFile
{
public:
    TTextLinesFile() = default;

    // Reads the file; raises EFileError when it cannot be read.
    static TTextLinesFile Load(const QString &path);
    static TTextLinesFile FromData(const QByteArray &bytes);

    QStringList Lines;
    TextCodec::Encoding Encoding = TextCodec::Encoding::Utf8;
    QString LineBreak = QStringLiteral("\r\n");

    // Every line followed by the line break, in the file's encoding (see
    // TextCodec::encodeKeeping for characters the 8-bit code page cannot hold).
    QByteArray Data() const;
    // Replaces the file through the checked save; raises EFileError. A file that exists
    // keeps its access rights.
    void Save(const QString &path, SafeSave::Privacy privacy = SafeSave::Privacy::Shared) const;
};
