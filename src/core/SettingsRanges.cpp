/*
 * Keeps the allowed range of integer settings in one table and brings a stored value into it. The
 * table and a hash from lower-case name to table position are built together on first use and only
 * read afterwards. Apply finds the row, takes the upper bound from it or from the screen, then
 * clamps or falls back to the caller's default.
 */
#include "core/SettingsRanges.h"

#include "core/LanguageChoice.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace SettingsRanges {
namespace {

QList<Range> build()
{
    constexpr auto W = Limit::ScreenWidth;
    constexpr auto H = Limit::ScreenHeight;
    constexpr auto F = Limit::Fixed;
    constexpr auto clamp = Outside::Clamp;
    constexpr auto byDefault = Outside::Default;
    const auto n = [](const char *prefix, int i) {
        return QString::fromLatin1(prefix) + QString::number(i);
    };
    QList<Range> r = {
        // Window and panel sizes fit the screen.
        {QStringLiteral("WindowWidth"), 200, 0, W, clamp},
        {QStringLiteral("WindowHeight"), 150, 0, H, clamp},
        {QStringLiteral("TreeWidth"), 0, 1000, F, byDefault}, // above 1000 reads as 250
        {QStringLiteral("PanelSubTop"), 0, 0, H, clamp},
        {QStringLiteral("PanelPartsListHeight"), 0, 0, H, clamp},
        {QStringLiteral("ClpBrdWidth"), 100, 0, W, clamp},
        {QStringLiteral("ClpBrdHeight"), 100, 0, H, clamp},
        {QStringLiteral("RevAccWindowWidth"), 100, 0, W, clamp},
        {QStringLiteral("RevAccWindowHeight"), 100, 0, H, clamp},
        {QStringLiteral("Window3DPreviewWidth"), 50, 0, W, clamp},
        {QStringLiteral("Window3DPreviewHeight"), 50, 0, H, clamp},
        // Indexes and counts.
        {QStringLiteral("OverwriteLanguageIndex"), 0, LanguageChoice::kLanguageCount - 1, F,
         byDefault},
        {QStringLiteral("Browser"), 0, 4, F, byDefault},
        {QStringLiteral("ZoomFactor"), 6, 18, F, clamp},
        {QStringLiteral("MaxHistoryItems"), 0, 99, F, clamp},
        {QStringLiteral("MaxPhotoWidth"), 150, 750, F, clamp},
        {QStringLiteral("TabIndex"), 0, 9, F, clamp},
    };
    for (int i = 0; i <= 13; ++i)
        r.append({n("ColWidth", i), 0, 0, W, clamp});
    for (int i = 0; i <= 14; ++i)
        r.append({n("ColPos", i), 0, 14, F, clamp});
    for (int i = 0; i <= 19; ++i)
        r.append({n("SortExp", i), 0, 19, F, byDefault});
    // Here the number comes first, 1ColW20 to 10ColW20, so the prefix helper does not fit.
    for (int i = 1; i <= 10; ++i)
        r.append({QString::number(i) + QStringLiteral("ColW20"), 0, 0, W, clamp});
    return r;
}

struct Index
{
    QList<Range> ranges = build();
    // Holds positions in `ranges`; if two rows shared a name, the later one would win.
    QHash<QString, qsizetype> byName;
    Index()
    {
        for (qsizetype i = 0; i < ranges.size(); ++i)
            byName.insert(ranges[i].name.toLower(), i);
    }
};

const Index &index()
{
    // Built once and kept until the program ends, so pointers from Find stay valid.
    static const Index i;
    return i;
}

} // namespace

const QList<Range> &All()
{
    return index().ranges;
}

const Range *Find(QStringView name)
{
    const Index &i = index();
    const auto it = i.byName.constFind(name.toString().toLower());
    return it == i.byName.constEnd() ? nullptr : &i.ranges[it.value()];
}

int Apply(QStringView name, int value, int def, const Screen &screen)
{
    const Range *r = Find(name);
    // A name without a row has no limits and passes unchanged.
    if (!r)
        return value;
    int max = r->max;
    if (r->limit == Limit::ScreenWidth)
        max = screen.width;
    else if (r->limit == Limit::ScreenHeight)
        max = screen.height;
    // Only screen limits are opened up here; a fixed maximum of 0 would stay 0.
    if (r->limit != Limit::Fixed && max <= 0)
        max = std::numeric_limits<int>::max(); // no screen known
    // std::clamp needs min <= max: on a screen 120 wide, WindowWidth with minimum 200 gets 200 as
    // its maximum.
    max = std::max(max, r->min);
    if (value >= r->min && value <= max)
        return value;
    // On a 1920 wide screen a WindowWidth of 3000 becomes 1920, while a TreeWidth of 1200 gives
    // `def`.
    return r->outside == Outside::Default ? def : std::clamp(value, r->min, max);
}

} // namespace SettingsRanges
