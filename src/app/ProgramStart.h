#pragma once

#include <functional>

// The main program block: unit initialisations, the application, the splash window, the
// twelve windows in their order, and the message loop. Ends the process with the exit code
// (0 after the main window's close, 1 when the start failed).
int RunProgram(int argc, char **argv);

// Initialisations of the program's own units, in link order.
void InitializeUnits();

class TMainForm;

// The main window's creation (FormCreate) as the start runs it, with the window shown on the
// way: the window is mapped before the slower half, and looks once activated as one created
// and then shown.
void CreateAndShowMainWindow(TMainForm &mainWindow);

// The program ends with its main window: when it has closed, the message loop ends, whatever
// other windows are still open (the parts list on its own, a dialog without owner).
void EndWithMainWindow(TMainForm &mainWindow);

// Runs a step of the start-up. An exception from it is shown as the default handler does,
// after the splash has gone, and false is returned: the program cannot go on.
bool RunStartStep(const std::function<void()> &step);
