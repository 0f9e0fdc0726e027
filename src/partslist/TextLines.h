#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lines of the files and clipboard texts that the parts list hands to other programs: each
// line, the last one too, ends with CR LF.
namespace TextLines {

QString JoinCrLf(const QStringList &lines);

// UTF-8 with a byte-order mark.
QByteArray Utf8WithBom(const QStringList &lines);

// The Windows 8-bit code page, without a byte-order mark; what it cannot hold becomes "?".
QByteArray Windows1252(const QStringList &lines);

} // namespace TextLines
