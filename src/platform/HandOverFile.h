#pragma once

#include <QByteArray>
#include <QString>

// Files handed to other programs on their command line: a new file of a unique name
// ("tmp" and six characters, ".tmp") in the user's private temporary folder, complete
// before its path is returned. The files stay for the program that reads them.
namespace HandOverFile {

// The path of the new file in `folder` (SystemInfo::PrivateTempFolder() for the program);
// empty and `error` set when it could not be written.
QString Write(const QString &folder, const QByteArray &data, QString &error);

} // namespace HandOverFile
