#pragma once

#include <thread>

// Fontconfig's configuration and font caches, read on another core while the application
// object is made: the splash's first text would wait for them on the window's thread.
// Wait() returns once they are read; the font database then finds them ready.
class TFontConfigWarmUp
{
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp &) = delete;
    TFontConfigWarmUp &operator=(const TFontConfigWarmUp &) = delete;
    void Wait();

private:
    std::thread FThread;
};
