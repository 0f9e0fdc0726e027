/*
 * Reads the switches by searching the whole argument list once for each known name, so order and
 * repeats do not matter and unknown arguments are ignored.
 */
#include "core/CommandLine.h"

bool FindCmdLineSwitch(const QStringList &arguments, const QString &name)
{
    for (const QString &a : arguments) {
        // The size test keeps a lone "-" or an empty argument from being indexed or matched.
        if (a.size() > 1 && (a[0] == u'-' || a[0] == u'/') &&
            QStringView(a).sliced(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CommandLineSwitches CommandLineSwitches::Parse(const QStringList &arguments)
{
    CommandLineSwitches s;
    s.hasArguments = !arguments.isEmpty();
    if (!s.hasArguments)
        return s;
    s.noInternal = FindCmdLineSwitch(arguments, QStringLiteral("S"));
    s.skipAllInfoFiles = FindCmdLineSwitch(arguments, QStringLiteral("N"));
    for (int k = 1; k <= 9; ++k)
        s.skipInfoFile[k] = FindCmdLineSwitch(arguments, QString::number(k));
    return s;
}
