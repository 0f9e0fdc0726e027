#pragma once

#include <QByteArray>
#include <QString>

// Text files as the original's string lists read them: the byte-order mark picks the
// encoding (UTF-8, UTF-16 LE or BE); without a mark the Windows 8-bit code page applies.
namespace TextCodec {
enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

Encoding detect(const QByteArray &bytes);
QString decode(const QByteArray &bytes);
// Writes the text with the mark of its encoding (none for Ansi).
QByteArray encode(const QString &text, Encoding encoding);
// As encode, for a file written back in the encoding it was read with: a text that the
// 8-bit code page cannot hold goes out as UTF-8 with its mark instead of losing characters.
QByteArray encodeKeeping(const QString &text, Encoding encoding);
// Whether the 8-bit code page holds every character of the text.
bool fitsAnsi(QStringView text);
} // namespace TextCodec
