#pragma once

#include <QString>

// Decisions and texts of the local CAD start (the shown article opened in the local
// part-data manager) that need no window.
namespace LocalCadStart {

// Lenient: the check asks for the items XML even on error, and a failed check does not
// stop the start (Shift+click on the CAD button). Strict: every other way of starting it.
enum class Mode { Lenient, Strict };

// The request marker of a drill template.
inline const QString kDrillMarker = QStringLiteral("&Drilltemp=1");

// Whether the article's configuration is checked before the hand-over: kinds "F", "T"
// and "KZU".
bool NeedsConfigurationCheck(const QString &buttonCode);

// The part number as the component takes it; raises EConvertError for a text that is not
// a whole number.
int PartNumber(const QString &text);

// The X length with a decimal point, whatever the user's decimal separator; raises
// EConvertError for a text that is not a number.
double XLength(const QString &text);

// The part-data manager's language: the last two characters of the locale segment,
// upper-cased.
QString Language(const QString &localeSegment);

// The script folder's settings file whose absence means outdated CAD data.
QString ApiIniPath(const QString &cadDataDir);

// The messages, with the two folders where they name them.
QString DataUpdateMessage(const QString &cadDataDir, const QString &cadInstallDir);
QString OrderIdNotice(const QString &orderId);
QString InvalidCodeMessage(const QString &id1, const QString &id2IfVisible);
QString NoCadMessage(const QString &partNo, const QString &cadDataDir,
                     const QString &cadInstallDir);
QString NeedsUpdateMessage(const QString &cadDataDir, const QString &cadInstallDir);

} // namespace LocalCadStart
