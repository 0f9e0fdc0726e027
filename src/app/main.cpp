#include "app/ProgramStart.h"
#include "platform/StartupHeap.h"
#include "platform/forms/WebEngineStart.h"

#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv)
{
    StartupHeap::Begin();
    // Without TZ the C library reads /etc/localtime again at every local-time conversion
    // (thousands of them when a package's directory is read); naming it once gives the same
    // zone.
    if (!std::getenv("TZ") && access("/etc/localtime", R_OK) == 0)
        setenv("TZ", ":/etc/localtime", 0);
    WebEngineStart::Prepare();
    return RunProgram(argc, argv);
}
