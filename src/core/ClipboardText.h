#pragma once

#include <QString>

// What the clipboard monitor makes of the text another program copied.
namespace ClipboardText {

// A text whose first TAB stands at position 1 to 5 is cut to what follows that TAB; then
// every character below U+0020 or above U+007F is dropped, except TAB, LF and CR.
QString CleanClipboardText(const QString &text);

// Whether the monitor looks at a text of this length: the clipboard's block of the text
// and its terminating NUL (two bytes each) must be more than 3 and less than 800 bytes,
// that is 1 to 398 UTF-16 code units.
bool IsWatchedLength(const QString &text);
// The longest text the monitor looks at; a longer one is not even read.
constexpr qsizetype kLongestWatched = 398;

// The entry searched for: the cleaned text without white space, blanks at the ends, "("
// and ")".
QString SearchEntry(const QString &text);

} // namespace ClipboardText
