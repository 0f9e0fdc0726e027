#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the application object, a private folder for the files a
// target writes, and the check that turns a broken property into a finding.
namespace Fuzz {

// The input as bytes, without a copy.
QByteArray Bytes(const uint8_t *data, size_t size);

// The folder of this process's files; the user's own settings are never touched (the
// config folder points here as well).
const QString &Folder();

// Writes the bytes into the folder under the name and returns the path.
QString WriteFile(const QString &name, const QByteArray &bytes);

// At most maxParts parts at each separator byte; the last part keeps the rest.
QList<QByteArray> Split(const QByteArray &bytes, char separator, int maxParts);

// Ends the run as a finding when the property does not hold.
void Check(bool holds, const char *property);

} // namespace Fuzz
