#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

class TDataPackage;

// The date 0 of the packages' date fields (30 December 1899), shown for a package whose
// "Version.txt" cannot be read.
QDateTime PackageDateZero();

// The date at the start of a "Version.txt": after an optional UTF-8 byte-order mark the
// text is read as UTF-8, line breaks are removed and the ends trimmed; characters 1-4 are
// the year, 6-7 the month, 9-10 the day (the separators are not checked). The date 0 when
// those are no numbers or no valid date.
QDateTime ParseVersionDate(const QByteArray &bytes);

// The date of the package's "Version.txt". Raises EPackageError "Version.txt not found in
// file: " + fileName when the member is missing; the date 0 when it cannot be read or parsed.
QDateTime GetPackageDate(const TDataPackage &archive, const QString &fileName);

// The date in a "Version.txt" file of its own (the offline configurator's): the text
// trimmed, then the same positions as above. Nothing when the file cannot be read or holds
// no date, so the caller chooses its default.
std::optional<QDateTime> ReadVersionFileDate(const QString &fileName);
