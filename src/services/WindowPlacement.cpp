/*
 * Stores a window's placement as registry values, reads it back and decides what a restore does
 * with it. Saving and reading share one table of integer fields, so both use the same value names.
 * The readable length text marks a placement as stored: without it the reader returns nothing, and
 * the restore rule then centres the window or leaves it alone.
 */
#include "services/WindowPlacement.h"

namespace {

struct IntegerField
{
    const char *suffix;
    int TWindowPlacement::*field;
};

// Each entry ties a name suffix to a member of the record; a new integer field needs only a new
// entry here to be both saved and read.
const IntegerField kIntegers[] = {
    {"_wpMinPoX", &TWindowPlacement::MinPosX},    {"_wpMinPoY", &TWindowPlacement::MinPosY},
    {"_wpMaxPoX", &TWindowPlacement::MaxPosX},    {"_wpMaxPoY", &TWindowPlacement::MaxPosY},
    {"_wpNorPoL", &TWindowPlacement::NormalLeft}, {"_wpNorPoR", &TWindowPlacement::NormalRight},
    {"_wpNorPoT", &TWindowPlacement::NormalTop},  {"_wpNorPoB", &TWindowPlacement::NormalBottom},
};

// A text value, empty when missing or not a text; cut at its first NUL.
QString readText(const TRegistry &reg, const QString &name)
{
    // The type is checked first, so a value of another type reads as empty text.
    if (reg.GetDataType(name) != RegDataType::String)
        return QString();
    const QString text = reg.ReadString(name);
    const qsizetype nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

int readInteger(const TRegistry &reg, const QString &name)
{
    return reg.GetDataType(name) == RegDataType::Integer ? reg.ReadInteger(name) : 0;
}

} // namespace

bool SaveWindowPlacement(RegistryRoot root, const QString &keyPath,
                         const TWindowPlacement &placement, const QString &name)
{
    TRegistry reg(root);
    if (!reg.OpenKey(keyPath, true))
        return false;
    reg.WriteString(name + QStringLiteral("_wpLen"), QString::number(placement.Length));
    reg.WriteString(name + QStringLiteral("_wpFlags"), QString::number(placement.Flags));
    // The record's own ShowCmd is not used.
    reg.WriteString(name + QStringLiteral("_wpShowCmd"), QStringLiteral("1"));
    for (const IntegerField &f : kIntegers)
        reg.WriteInteger(name + QLatin1String(f.suffix), placement.*f.field);
    reg.Flush();
    reg.CloseKey();
    return true;
}

std::optional<TWindowPlacement> ReadWindowPlacement(RegistryRoot root, const QString &keyPath,
                                                    const QString &name)
{
    TRegistry reg(root);
    if (!reg.OpenKeyReadOnly(keyPath))
        return std::nullopt;
    bool stored = false;
    TWindowPlacement p;
    // The flag is false for empty or non-numeric text, which tells a missing placement from a
    // stored length of 0.
    p.Length = readText(reg, name + QStringLiteral("_wpLen")).toInt(&stored);
    if (!stored)
        return std::nullopt;
    p.Flags = readText(reg, name + QStringLiteral("_wpFlags")).toInt();
    p.ShowCmd = readText(reg, name + QStringLiteral("_wpShowCmd")).toInt();
    for (const IntegerField &f : kIntegers)
        p.*f.field = readInteger(reg, name + QLatin1String(f.suffix));
    return p;
}

TPlacementAction RestoreAction(const std::optional<TWindowPlacement> &stored, bool centreWhenNone)
{
    // A stored length of 0 leaves the window alone even when centring is asked for.
    if (stored)
        return stored->Length != 0 ? TPlacementAction::Apply : TPlacementAction::None;
    return centreWhenNone ? TPlacementAction::Centre : TPlacementAction::None;
}

QPoint CentredTopLeft(const QSize &screen, const QSize &window)
{
    // A window of 800 x 600 on a screen of 1920 x 1080 gives (560, 240). A window larger than the
    // screen gives negative coordinates, so it overhangs on both sides.
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}
