#pragma once

#include <QIcon>
#include <QImage>
#include <functional>

// An icon that is made only when it is first drawn or measured, for pictures whose making
// (a theme look-up, decoding, text drawn with fallback fonts) a window's construction need
// not wait for. Copies share what is made. With `neverNull` (the made icon is never null)
// the question whether it is null, which buttons ask when they are laid out, makes nothing.
QIcon DeferredIcon(std::function<QIcon()> make, bool neverNull = false);

// An icon whose picture a background thread makes from its creation on, so that the window's
// first drawing finds it made; drawn before the thread came to it, it is made then, as a
// deferred icon is. `make` runs on either thread: it may paint a QImage, not touch a widget
// or a pixmap. Never null. Until the start switches the background thread on, the picture is
// made when first drawn.
QIcon IconMadeAhead(std::function<QImage()> make);

// Switches the background making of IconMadeAhead on or off. Off, it first waits for the
// pictures the thread has begun, so that none is made while the application object goes.
void SetIconsMadeAhead(bool on);
