#pragma once

#include <QString>

// Paths that come from the Windows world ("Configurator\camos", "CAD\software\start.env")
// name their folders in any letter case and with backslashes; the file system here
// compares names exactly. These helpers find the entry that is meant.
namespace PathCase {

// The existing path below `base` whose components equal those of `relative` without
// regard to case ("\" and "/" both separate components; an exact match wins over others).
// When some component does not exist, the path as written (with "/" separators) is
// returned, so a caller's existence test then fails as it should.
QString Resolve(const QString &base, const QString &relative);

// Whether Resolve finds a file, respectively a folder.
bool FileExists(const QString &base, const QString &relative);
bool FolderExists(const QString &base, const QString &relative);

// A path written with backslashes as this system writes it.
QString FromWindowsSeparators(const QString &path);

} // namespace PathCase
