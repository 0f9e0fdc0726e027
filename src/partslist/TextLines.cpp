/*
 * Joins lines with CR LF in one place, so that the two encoders differ only in how they turn the
 * joined text into bytes.
 */
#include "partslist/TextLines.h"

#include "platform/Windows1252.h"

namespace TextLines {

QString JoinCrLf(const QStringList &lines)
{
    // Two more per line for its CR LF, so that the text is allocated once.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

QByteArray Utf8WithBom(const QStringList &lines)
{
    return QByteArray("\xEF\xBB\xBF") + JoinCrLf(lines).toUtf8();
}

QByteArray Windows1252(const QStringList &lines)
{
    return Windows1252::encode(JoinCrLf(lines));
}

} // namespace TextLines
