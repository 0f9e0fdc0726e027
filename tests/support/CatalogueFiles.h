#pragma once

#include <QByteArray>
#include <QString>

// The table files that the build baked into the program (the generated sample or the real
// tables' folder), read from disk.
QByteArray CatalogueFileBytes(const QString &name);
