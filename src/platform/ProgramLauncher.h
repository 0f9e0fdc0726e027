#pragma once

#include <QString>
#include <QStringList>

// Starting another program: its file and an argument list, never a shell command line. The
// program runs on its own; nothing waits for it. Tests put a recording stand-in in its place.
class IProgramLauncher
{
public:
    virtual ~IProgramLauncher() = default;
    // False when the program could not be started (missing, not executable).
    virtual bool Start(const QString &program, const QStringList &arguments,
                       const QString &workingFolder = QString()) = 0;
};

class TDetachedProgramLauncher : public IProgramLauncher
{
public:
    bool Start(const QString &program, const QStringList &arguments,
               const QString &workingFolder = QString()) override;
};
