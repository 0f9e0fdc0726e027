/*
 * Runs a Python script given as text and returns its standard output, or none with a reason in
 * `error`. HavePython and RunPython share one lookup, so both mean the same interpreter.
 */
#include "support/OtherReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace OtherReader {

namespace {
// The system's Python first: Debian's python3-* modules belong to it.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(system).isExecutable())
        return system;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}
} // namespace

bool HavePython()
{
    return !python().isEmpty();
}

std::optional<QByteArray> RunPython(const QString &script, const QStringList &arguments,
                                    const QByteArray &input, QString &error)
{
    QProcess process;
    // The script sees the arguments from sys.argv[1] on. An empty program path fails to start and
    // is reported just below.
    process.start(python(), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForStarted(30000)) {
        error = process.errorString();
        return std::nullopt;
    }
    process.write(input);
    // A script that reads its standard input to the end would wait forever without this.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Collects the killed process before the QProcess object is destroyed.
        process.waitForFinished();
        error = QStringLiteral("python3 did not end");
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace OtherReader
