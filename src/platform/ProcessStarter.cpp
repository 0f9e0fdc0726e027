/*
 * Starts a program detached through QProcess, and for a restart does so only after the save has
 * succeeded.
 */
#include "platform/ProcessStarter.h"

#include <QProcess>

bool TProcessStarter::StartDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString RestartAfterSave(const std::function<QString()> &save, IProcessStarter &starter,
                         const QString &program)
{
    // A null `save` counts as a save without error.
    if (const QString error = save ? save() : QString(); !error.isEmpty())
        return error;
    if (!starter.StartDetached(program, {}))
        return QStringLiteral("Cannot start ") + program;
    return {};
}
