/*
 * Starts a program detached through QProcess, refusing an empty program name before anything is
 * tried.
 */
#include "platform/ProgramLauncher.h"

#include <QProcess>

bool TDetachedProgramLauncher::Start(const QString &program, const QStringList &arguments,
                                     const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}
