#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Files for other programs are read back in the tests by readers that are not ours: a
// Python program given as text, the file's path or bytes on its standard input.
namespace OtherReader {

// Whether python3 can be started; a test skips when it cannot.
bool HavePython();

// What the script printed on its standard output, or none (and the reason in `error`)
// when it did not end with status 0 within 30 seconds.
std::optional<QByteArray> RunPython(const QString &script, const QStringList &arguments,
                                    const QByteArray &input, QString &error);

} // namespace OtherReader
