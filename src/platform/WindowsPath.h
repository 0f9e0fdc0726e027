#pragma once

#include <QString>

// Paths that customer files write the Windows way ("Pictures\12345678.png",
// "%exedir%\Doc\Manual.pdf" once expanded), found on a file system that tells case apart.
namespace WindowsPath {

// The entry of the folder that the name denotes: the name as written when it exists, else
// the first entry (in sorted order) that equals it without regard to case; empty when none.
QString FindEntry(const QString &folder, const QString &name);

// The local path: backslashes become slashes, a relative path is taken in the base folder,
// and each part that does not exist as written is matched without regard to case. Parts
// that match nothing stay as written. A web address ("scheme://...") and an empty text come
// back unchanged.
QString Resolve(const QString &path, const QString &baseFolder);

} // namespace WindowsPath
