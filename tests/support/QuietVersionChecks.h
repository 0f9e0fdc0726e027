#pragma once

// The main window starts the background version check at its first activation. Window tests
// make it a check that asks nobody and never answers, so that no test reaches the web base
// by chance; a test of the check puts the program's own query back for its run
// (VersionCheckThread::SetFactory({})) with the web base at a server of its own.
void QuietVersionChecks();
