#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class THashedStringList;

// The encoders through which texts go into links, HTML, file names and the clipboard's
// HTML form. Pure functions; the main window's methods of the same names forward here.
namespace TextHelpers {

// Every "%exedir%" (any case) replaced by the program folder, given without a trailing
// separator.
QString ExpandExeDir(const QString &path, const QString &exeDir);

// The text without the characters \ / : * ? " < > | & # $ [ ] (removed, not replaced).
QString MakeValidFileName(const QString &text);

// & < > " ' escaped; the text is read up to its first NUL.
QString EscapeHtml(const QString &text);

// One escape per UTF-16 code unit: letters, digits and - . _ ~ stay, everything else is
// "%" and the unit's value in upper-case hexadecimal with at least two digits.
QString UrlEncode(const QString &text);

// Every UTF-8 byte of the text as "%" and two upper-case hexadecimal digits.
QString PercentEncodeUtf8(const QString &text);

// Letters, digits and ! ' ( ) * - . _ ~ of the UTF-8 form.
bool IsUrlUnreservedChar(unsigned char byte);

// Form-style UTF-8 encoding: unreserved bytes stay, a blank becomes "+", every other byte
// "%" and two upper-case hexadecimal digits.
QByteArray UrlEncodeUtf8(const QString &text);

// The clipboard's "HTML Format" data around a UTF-8 fragment: a 105-byte header of byte
// offsets, then the document with the fragment between its markers.
QByteArray BuildCFHtml(const QByteArray &fragment);

// A delimited text split into its values, as a string list's delimited text is read (double
// quotes group a value, a doubled quote inside stands for one, an unclosed one runs to the
// end; a trailing delimiter adds an empty value; the text ends at a NUL). Strict: only the
// delimiter separates. Otherwise blanks and controls separate too and are skipped around
// the values (the "comma text" form).
QStringList SplitDelimitedText(QStringView text, QChar delimiter, bool strict);

// The values after the first ";" of the first line that begins with key + ";" (letter case
// counts), read as comma text; empty when no line begins so.
QStringList GetKeyedCommaList(const THashedStringList &lines, const QString &key);

} // namespace TextHelpers
