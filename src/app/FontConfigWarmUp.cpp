#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

TFontConfigWarmUp::TFontConfigWarmUp()
{
    try {
        // Fontconfig sets up its configuration once per process, guarded by itself: the
        // font database's own call then finds it made.
        FThread = std::thread([] {
            FcInit();
            // The first substitution of a pattern by the configuration's rules sets up what
            // they need once per process (a few ms); the font database's first look-up on
            // the window's thread then finds it done. The pattern is thrown away.
            if (FcPattern *pattern = FcPatternCreate()) {
                FcPatternAddString(pattern, FC_FAMILY,
                                   reinterpret_cast<const FcChar8 *>("sans-serif"));
                FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                FcPatternDestroy(pattern);
            }
        });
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
