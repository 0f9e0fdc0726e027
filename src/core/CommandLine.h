#pragma once

#include <QStringList>
#include <array>

// The switches of the command line: "-" or "/" followed by the letter, without case.
// "S" turns the internal functions off, "N" skips every additional-information file and
// "1".."9" skip that one file.
struct CommandLineSwitches
{
    bool hasArguments = false;
    bool noInternal = false;             // S
    bool skipAllInfoFiles = false;       // N
    std::array<bool, 10> skipInfoFile{}; // index 1..9

    static CommandLineSwitches Parse(const QStringList &arguments); // without the program name
};

// Whether one argument is the switch (the original's exact-match rule).
bool FindCmdLineSwitch(const QStringList &arguments, const QString &name);
