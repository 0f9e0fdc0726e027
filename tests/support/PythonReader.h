#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files the program writes for other programs are read back in tests by readers that are not
// ours: Python's standard library. The script gets the arguments; stdout and stderr come back.
struct TPythonRun
{
    bool Found = false; // python3 is installed
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

TPythonRun RunPython(const QString &script, const QStringList &arguments = {},
                     const QByteArray &input = {});
