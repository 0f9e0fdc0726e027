#pragma once

#include "platform/Registry.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// Where a configurator window was, kept in the registry between runs: one value per field,
// each named after the window ("RIZudBrowser_MainFForm_wpNorPoL"). The window maps its
// geometry to and from this record; these rules decide what is stored and what a restore
// does.
struct TWindowPlacement
{
    int Length = 44;
    int Flags = 0;
    int ShowCmd = 1; // stored as 1 (normal) always: a window closed maximised reopens normal
    int MinPosX = 0, MinPosY = 0;
    int MaxPosX = 0, MaxPosY = 0;
    // The normal (restored) rectangle; right and bottom are exclusive.
    int NormalLeft = 0, NormalTop = 0, NormalRight = 0, NormalBottom = 0;
};

// The browser configurator's key and its window's name.
inline const QString kBrowserPlacementKey = QStringLiteral("\\Software\\Varko\\RIZudBrowser");
inline const QString kBrowserWindowName = QStringLiteral("RIZudBrowser_MainFForm");

// Writes the placement: "_wpLen" and "_wpFlags" as decimal texts, "_wpShowCmd" as "1",
// the positions and the normal rectangle as integers. False when the key cannot be opened
// (nothing is written); a file that cannot be written raises ERegistryException.
bool SaveWindowPlacement(RegistryRoot root, const QString &keyPath,
                         const TWindowPlacement &placement, const QString &name);

// The stored placement, when "_wpLen" holds a whole number. Texts that are missing or not
// whole numbers read as 0, integers that are missing or of another type as 0. None when the
// key cannot be opened.
std::optional<TWindowPlacement> ReadWindowPlacement(RegistryRoot root, const QString &keyPath,
                                                    const QString &name);

enum class TPlacementAction {
    Apply,  // give the window the stored placement (normal, not maximised)
    Centre, // never placed: centre it on the primary screen
    None,   // leave it as it is
};

// A stored placement is applied when its length is not 0; none stored centres the window
// when asked to.
TPlacementAction RestoreAction(const std::optional<TWindowPlacement> &stored, bool centreWhenNone);

// The top-left corner that centres a window of that size on a screen of that size.
QPoint CentredTopLeft(const QSize &screen, const QSize &window);
