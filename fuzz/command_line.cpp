// The program's command line: arguments separated by NUL bytes.
#include "FuzzSupport.h"
#include "core/CommandLine.h"

// Turns the input into an argument list, parses it and compares the resulting switches with that
// same list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments;
    // Empty input leaves the list empty, so hasArguments is then expected to be false.
    if (size > 0) {
        for (const QByteArray &a : Fuzz::Split(Fuzz::Bytes(data, size), '\0', 64))
            arguments.append(QString::fromLocal8Bit(a));
    }
    const CommandLineSwitches s = CommandLineSwitches::Parse(arguments);
    Fuzz::Check(s.hasArguments == !arguments.isEmpty(), "arguments seen");
    Fuzz::Check(!s.skipInfoFile[0], "no switch for file 0");
    Fuzz::Check(s.noInternal == FindCmdLineSwitch(arguments, QStringLiteral("s")),
                "switches without case");
    return 0;
}
