#pragma once

#include <QStringList>
#include <QStringView>

// A command line written the Windows way split into the program and its arguments, as
// Windows programs read their own command lines: blanks and tabs separate; double quotes
// group (and are removed); inside quotes "" is one quote; backslashes are literal unless
// they stand before a quote (2n backslashes and a quote: n backslashes, the quote groups;
// 2n + 1: n backslashes and a literal quote). The program, the first element, ends at the
// next quote when it starts with one, else at the first blank or tab, and knows no escapes.
namespace CommandLineArgs {

QStringList Split(QStringView commandLine);

} // namespace CommandLineArgs
