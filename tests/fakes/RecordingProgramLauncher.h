/*
 * Starts no process: each Start call is stored in call order with its program, arguments and
 * folder, and the caller gets back the preset flag, so a start answered with false is recorded
 * too.
 */
#pragma once

#include "platform/ProgramLauncher.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace fakes {

// Records every program start and answers with `succeed`.
class RecordingProgramLauncher : public IProgramLauncher
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool Start(const QString &program, const QStringList &arguments,
               const QString &workingFolder = QString()) override
    {
        starts.push_back({program, arguments, workingFolder});
        return succeed;
    }

    bool succeed = true;
    std::vector<Call> starts;
};

} // namespace fakes
