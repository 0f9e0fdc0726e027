#pragma once

#include <QString>
#include <functional>

class QProcess;

// Runs work in a forked child process, as another instance of the program or a process
// under limits would. The work returns what went wrong (empty when all was as expected);
// the parent gets that text, or one saying how the child ended when it did not return.
QString RunInChild(const std::function<QString()> &work);

// As RunInChild, but a child of root first hands `folder` (and all in it) to an unprivileged
// user and becomes that user, so that file modes count as they do for the program's users.
QString RunInChildAsUser(const QString &folder, const std::function<QString()> &work);

// A server or helper that the test starts ends when the test process does, also when the
// test is killed before its clean-up (a time-out, a signal), instead of running on alone.
// Call before start().
void EndWithThisProcess(QProcess &process);
