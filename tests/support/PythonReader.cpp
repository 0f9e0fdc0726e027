/*
 * Runs a Python script through the python3 found on the PATH and reports the outcome in one
 * struct. Found tells a missing interpreter from a failed run.
 */
#include "support/PythonReader.h"

#include <QProcess>
#include <QStandardPaths>

TPythonRun RunPython(const QString &script, const QStringList &arguments, const QByteArray &input)
{
    TPythonRun run;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (program.isEmpty())
        return run;
    run.Found = true;
    QProcess process;
    process.start(program, QStringList{QStringLiteral("-c"), script} + arguments);
    // From here on a failure leaves ExitCode at -1 and puts the reason in Err.
    if (!process.waitForStarted(30000)) {
        run.Err = "python3 did not start";
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.Err = "python3 did not finish";
        return run;
    }
    // After a crash exitCode() means nothing, so -1 stands for it; the output is still handed
    // back.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}
