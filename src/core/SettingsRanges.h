#pragma once

#include <QList>
#include <QString>

// The sane range of every integer setting that has one, in one table beside the settings
// catalogue. A stored value outside it (edited by hand, or from a larger screen) is
// brought into it when it is read, so the corrected value is what the program uses and
// what the close saves.
namespace SettingsRanges {

// The room the desktop offers: the largest available width and height of its screens.
// Zero means unknown; sizes then have no upper bound.
struct Screen
{
    int width = 0;
    int height = 0;
};

enum class Limit {
    Fixed,        // `max` as given
    ScreenWidth,  // the screen's available width
    ScreenHeight, // the screen's available height
};

enum class Outside {
    Clamp,   // the nearest value in range
    Default, // the reader's default
};

struct Range
{
    QString name;
    int min = 0;
    int max = 0;
    Limit limit = Limit::Fixed;
    Outside outside = Outside::Clamp;
};

const QList<Range> &All();
// The range of a value name (compared without case); null when it has none.
const Range *Find(QStringView name);
// The value brought into the range of `name`; `def` is the reader's default.
int Apply(QStringView name, int value, int def, const Screen &screen);

} // namespace SettingsRanges
