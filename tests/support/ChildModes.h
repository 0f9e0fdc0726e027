#pragma once

// Test programs that start themselves again as a child process (a fresh start of the
// program under another platform or environment): the child's work is registered by name
// and chosen with the environment variable PARDEX_TEST_CHILD.
using ChildMain = int (*)();

// Registers a child's work; returns true so that it can initialise a static.
bool RegisterChildMode(const char *name, ChildMain main);

// When PARDEX_TEST_CHILD names a registered work, runs it and returns its exit code;
// otherwise -1. Called by the test mains once the application object exists.
int RunChildModeIfAsked();
