#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// The one way the program writes a file of its own: through a temporary file in the target's
// folder that replaces the target only when every byte was written, flushed and committed.
// On any failure the old file stays as it was, byte for byte.
namespace SafeSave {

enum class Privacy {
    Shared,  // the umask's mode, as any document the user saves
    Private, // 0600, its folder created 0700: files holding tokens, history or customer data
};

// Creates a folder and the missing folders above it; Private makes each of them 0700.
// Returns an empty text, or why the folder is not there.
QString MakeFolder(const QString &folder, Privacy privacy = Privacy::Shared);

// Writes `data` to `path`; creates the folder when missing. Returns an empty text on
// success, else why the file was not written (the old one is untouched).
QString Write(const QString &path, const QByteArray &data, Privacy privacy = Privacy::Shared);

// As Write, for content that is streamed: `writer` fills the device and returns false to
// abandon the save (nothing is replaced). A writer that throws abandons it too, and the
// exception goes on to the caller.
QString Write(const QString &path, const std::function<bool(QIODevice &)> &writer,
              Privacy privacy = Privacy::Shared);

// As Write, raising EFileError with the reason.
void WriteOrThrow(const QString &path, const QByteArray &data, Privacy privacy = Privacy::Shared);
void WriteOrThrow(const QString &path, const std::function<bool(QIODevice &)> &writer,
                  Privacy privacy = Privacy::Shared);

} // namespace SafeSave
