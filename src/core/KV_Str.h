#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// Small string helpers for the ";", "," and "|" separated values of the catalogue tables,
// customer files and settings. Positions count UTF-16 code units; a missing token or field
// is an empty string, never an error.
namespace KV_Str {

// The text without white space (controls 9..13, blank, U+0085, U+00A0 and the Unicode
// space, line and paragraph separators from U+0100 on).
QString RemoveWhiteSpace(QStringView text);

// Cuts the first token off the text: the token is what stands before the first separator,
// the text keeps what follows it. Without a separator (or with an empty one) the token is
// the whole text and the text becomes empty.
void FetchToken(QString &text, QStringView separator, QString &token);

// The N-th token (from 1); empty for N < 1 and past the end.
QString GetToken(QString text, QStringView separator, std::int32_t n);

// The N-th field (from 1) at a single separator character; empty for N = 0 and past the end.
QString GetField(QStringView text, QChar separator, std::uint8_t n);

// Number of tokens; a trailing separator adds none, empty middle tokens count.
std::int32_t CountTokens(QStringView text, QStringView separator);

// The file name (after the last path delimiter or drive colon) without its extension.
QString ExtractFileNameWithoutExt(QStringView path);

// Every occurrence of the pattern replaced; text brought in by a replacement is not
// searched again. An empty pattern leaves the text unchanged.
QString ReplaceAll(QString text, QStringView pattern, QStringView replacement);

// Whether the text ends with the suffix; with ignoreCase only a..z are folded.
bool EndsWith(QStringView text, QStringView suffix, bool ignoreCase);

} // namespace KV_Str
