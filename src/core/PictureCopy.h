#pragma once

#include <QString>

// The local copy of the picture package: the program folder's Pictures.PIC is copied into
// the local data folder, and the local copy is the one opened.
namespace PictureCopy {

// Whether the file's last 22 bytes begin with the ZIP end-of-central-directory signature
// (so an archive with a comment fails). False for a missing file or one of under 22 bytes.
bool IsZipWithEndRecord(const QString &fileName);

// Copies the source over the target through a temporary file in the target's folder, so
// the target is either the old file or the complete copy. The copy keeps the source's
// modification time. Creates the target's folder when missing. No message on failure.
bool CopyFileSilently(const QString &source, const QString &target);

// Refreshes the local copy from the program folder's copy: copied when the local one is
// missing, has no end record, or is older. True when the local copy is usable afterwards;
// a failed copy makes it unusable for this run even when the old copy was fine.
bool RefreshLocalPictureCopy(const QString &programCopy, const QString &localCopy);

} // namespace PictureCopy
