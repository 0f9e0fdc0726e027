#pragma once

#include <QIcon>
#include <functional>

// An icon that is made only when it is first drawn or measured, for pictures whose making
// (a theme look-up, decoding, text drawn with fallback fonts) a window's construction need
// not wait for. Copies share what is made. With `neverNull` (the made icon is never null)
// the question whether it is null, which buttons ask when they are laid out, makes nothing.
QIcon DeferredIcon(std::function<QIcon()> make, bool neverNull = false);
