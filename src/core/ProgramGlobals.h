#pragma once

#include <QString>

// Program-wide values set while the main window is created.
// The folder of the executable, with a trailing "/".
extern QString ProgramFolder;
// Where customer and dealer files are looked for: ProgramFolder unless
// AdditionalSettings.txt names an existing folder.
extern QString CustomerFolder;
// The user-agent text of the program's own web requests.
extern QString UserAgentText;
