/*
 * Keeps a table of named entry points and runs the one named by PARDEX_TEST_CHILD, giving -1 when
 * none is asked for and 2 for an unknown name.
 */
#include "support/ChildModes.h"

#include <QByteArray>
#include <map>
#include <string>

namespace {
std::map<std::string, ChildMain> &modes()
{
    // Built on first use, so registration works even during static initialisation of another
    // source file.
    static std::map<std::string, ChildMain> m;
    return m;
}
} // namespace

bool RegisterChildMode(const char *name, ChildMain main)
{
    modes()[name] = main;
    return true;
}

int RunChildModeIfAsked()
{
    const QByteArray asked = qgetenv("PARDEX_TEST_CHILD");
    if (asked.isEmpty())
        return -1;
    const auto it = modes().find(asked.toStdString());
    return it == modes().end() ? 2 : it->second();
}
