#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

TFontConfigWarmUp::TFontConfigWarmUp()
{
    try {
        // Fontconfig sets up its configuration once per process, guarded by itself: the
        // font database's own call then finds it made.
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the font database reads them itself.
    }
}

TFontConfigWarmUp::~TFontConfigWarmUp()
{
    Wait();
}

void TFontConfigWarmUp::Wait()
{
    if (FThread.joinable())
        FThread.join();
}
