/*
 * Defines the program-wide strings, which stay empty until start-up code sets them.
 */
#include "core/ProgramGlobals.h"

QString ProgramFolder;
QString CustomerFolder;
QString UserAgentText;
