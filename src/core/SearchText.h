#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Text routines of the search: normalising entries and type codes, the product key, and
// the variable length (X length) of type-code templates.
namespace SearchText {

// Upper case code unit by code unit (the length never changes).
QString UpperSimple(const QString &text);

// Only 0..9, A..Z and a..z, in order.
QString KeepLettersAndDigits(const QString &text);
// "0" characters removed from the start, but never the last character.
QString TrimLeadingZeros(const QString &text);

// Whether the text converts completely to a signed 32-bit integer (sign and digits). The
// program's one rule for "a whole number": the search, customer numbers, quantities and
// lengths of the service requests and the basket all ask it.
bool IsWholeNumber(const QString &text);
// The value of a whole number (as IsWholeNumber decides), or nothing.
std::optional<std::int32_t> ToWholeNumber(const QString &text);
// Whether the text is a number with a decimal point (blanks around it allowed).
bool IsDecimalNumber(const QString &text);

// Each pattern in order replaced everywhere, without regard to case, by the replacement of
// the same index, or removed when there are fewer replacements.
QString StringReplaceList(const QString &s, const QStringList &patterns,
                          const QStringList &replacements = {});

enum ReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces the first (or every) occurrence; matches do not overlap; an empty pattern never
// matches.
QString StringReplaceEx(const QString &s, const QString &oldPattern, const QString &newPattern,
                        int flags);

// The five separators of a type code: "-", "/", " ", ".", ",".
const QStringList &TypeCodeSeparators();
QString RemoveTypeCodeSeparators(const QString &text);
// "-", " ", "." and "," (no "/"), as the quick add compares type codes.
QString RemoveTypeCodeSeparatorsNoSlash(const QString &text);

// 0 for a well-formed 11-character product key, -1 wrong length, -2 character outside the
// alphabet, -3 wrong check character. Blanks around it and lower case are accepted.
int CheckProductKey(const QString &text);

// Whether the text begins with the prefix, code unit by code unit; an empty prefix always
// matches.
bool StartsWith(const QString &prefix, const QString &text);

// The X length contained in a type code ("ABC-32-100-PPV" gives "100"), or empty.
QString GetStrokeFromTypeCode(const QString &typeCode);
// The type code with the length filled into its gap ("    ", "- -", "-…-") or appended
// after a final "-" or "X"; unchanged when the length is not a number with a decimal point.
QString InsertXLength(const QString &typeCode, const QString &xLength);

// Type-code families the separator-free passes leave alone; configuration that comes with
// the catalogue data (deployment values). Empty disables them.
struct TypeCodeExclusions
{
    QString fragment;       // an entry containing it skips the separator-free pass
    QStringList prefixes;   // entries beginning with one skip it too
    QString templatePrefix; // a letters-and-digits entry beginning with it ends the template pass

    bool excludesCompactPass(const QString &upperText) const;
    bool excludesPrefix(const QString &upperText) const;
    static TypeCodeExclusions FromDeployment();
};

} // namespace SearchText
