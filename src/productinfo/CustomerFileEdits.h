#pragma once

#include "productinfo/CustomerScrambling.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the search-key dialog writes back into the customer files. Each edit goes into its
// own section of the file, whatever follows that section; a section that is missing is added
// at the end. Files keep their encoding, byte-order mark and line breaks, and are replaced
// only once written completely.
namespace CustomerFileEdits {

struct TSectionRange
{
    qsizetype Header = -1; // the "[name]" line
    qsizetype End = -1;    // the next section's header, or the line count
};
// The section's lines (its header compared trimmed and without regard to case); of several
// sections of that name the first.
std::optional<TSectionRange> FindSection(const QStringList &lines, const QString &name);
// Inserts the line after the section's last line that is not blank.
void AppendToSection(QStringList &lines, const QString &section, const QString &line);

// The key line replaces the first line of section Additional_SearchKey that begins with the
// chosen key's customer part number and "="; without a chosen key, or when it has no line,
// the line is added to the section.
void SetSearchKeyLine(QStringList &lines, const QString &chosenCustPartNo, const QString &line);
// Adds the part number to section PartNumbers, or removes every line of it equal to it.
void SetFilterMembership(QStringList &lines, const QString &partNo, bool member);
// Every line of section Additional_Information whose part number is partNo becomes
// partNo "=" value; without one, such a line is added to the section.
void SetInfoText(QStringList &lines, const QString &partNo, const QString &value);

// The same on files; raise EFileError when a file cannot be read or written.
void WriteSearchKey(const QString &path, const QString &chosenCustPartNo, const QString &line);
void WriteFilterMembership(const QString &path, const QString &partNo, bool member);
// The text is scrambled again as the file's markers ask, so that it reads back as typed.
void WriteInfoText(const QString &path, const QString &partNo, const QString &text,
                   const TScrambleKeys &keys);

} // namespace CustomerFileEdits
