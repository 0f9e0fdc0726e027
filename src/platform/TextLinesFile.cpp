/*
 * Splits a text into lines and remembers its encoding and line break, from which Data puts the
 * bytes together again for Save.
 */
#include "platform/TextLinesFile.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"

#include <QFile>
#include <QRegularExpression>

TTextLinesFile TTextLinesFile::Load(const QString &path)
{
    return FromData(BoundedRead::FileOrThrow(path));
}

TTextLinesFile TTextLinesFile::FromData(const QByteArray &bytes)
{
    TTextLinesFile file;
    file.Encoding = TextCodec::detect(bytes);
    const QString text = TextCodec::decode(bytes);
    file.Lines = SplitTextLines(text);
    // The first break found stands for the whole file: "a\r\nb\n" is written back with "\r\n"
    // throughout. A text without a break keeps the default "\r\n".
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0) {
        if (text[end] == u'\n')
            file.LineBreak = QStringLiteral("\n");
        else if (end + 1 < text.size() && text[end + 1] == u'\n')
            file.LineBreak = QStringLiteral("\r\n");
        else
            file.LineBreak = QStringLiteral("\r");
    }
    return file;
}

QByteArray TTextLinesFile::Data() const
{
    QString text;
    // The last line gets a break too, even if the file read had none there.
    for (const QString &line : Lines)
        text += line + LineBreak;
    return TextCodec::encodeKeeping(text, Encoding);
}

void TTextLinesFile::Save(const QString &path, SafeSave::Privacy privacy) const
{
    // The save file takes over the access rights of the file it replaces.
    SafeSave::WriteOrThrow(path, Data(), privacy);
}
