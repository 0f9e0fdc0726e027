/*
 * Makes one temporary folder tree per test program and points the XDG variables and the program
 * folder at it. The environment carries the root on to child processes, which then reuse the tree
 * instead of making one.
 */
#include "support/PrivateFolders.h"

#include "platform/SystemInfo.h"

#include <QDir>

namespace {
const char kMarker[] = "PARDEX_TEST_FOLDERS";
}

PrivateFolders::PrivateFolders()
{
    QByteArray root = qgetenv(kMarker);
    if (root.isEmpty()) {
        // Only the process that makes the folder holds m_dir, so a child that ends does not delete
        // the tree under its parent.
        m_dir.emplace();
        if (!m_dir->isValid())
            qFatal("no temporary folder for the test program's own folders");
        root = QFile::encodeName(m_dir->path());
        qputenv(kMarker, root);
        const struct
        {
            const char *variable;
            const char *folder;
        } folders[] = {{"XDG_CONFIG_HOME", "config"},
                       {"XDG_DATA_HOME", "data"},
                       {"XDG_CACHE_HOME", "cache"},
                       {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto &f : folders) {
            const QString path = m_dir->filePath(QString::fromLatin1(f.folder));
            QDir().mkpath(path);
            // Owner-only access is what the XDG rules demand of the runtime folder.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(f.variable, QFile::encodeName(path));
        }
        QDir().mkpath(m_dir->filePath(QStringLiteral("program")));
    }
    SystemInfo::SetProgramFolder(QFile::decodeName(root) + QStringLiteral("/program"));
}
