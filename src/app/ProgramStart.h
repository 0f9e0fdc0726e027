#pragma once

// The main program block: unit initialisations, the application, the splash window, the
// twelve windows in their order, and the message loop. Returns the exit code.
int RunProgram(int argc, char **argv);

// Initialisations of the program's own units, in link order.
void InitializeUnits();
