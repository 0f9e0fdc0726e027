#pragma once

#include <QColor>
#include <cstdint>

// Colours as the catalogue's customer files and the window's colour constants write them:
// $00BBGGRR, blue in the high byte and red in the low byte.
constexpr QColor ColorFromTColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
