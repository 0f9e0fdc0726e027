#pragma once

#include "partslist/PartsListRow.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// The link that hands a list to the projects area of the maker's customer portal: the rows
// as JSON, without brackets, gzip-compressed and base64url-encoded after the portal's import
// address. Nothing is sent; the browser carries the list in the link.
namespace ProjectsLink {

// A JSON string's content: '"', '\' and the controls below U+0020 escaped, everything else
// (non-ASCII included) as it is.
QString EscapeJson(QStringView text);

// The rows with a part number as one compact array of objects whose members come in this
// order: quantity, partNumber, orderCode1 (also when empty), orderCode2 (only when set).
QString BuildProjectsJson(const std::vector<TPartsListRow> &rows);

// The JSON without any "[" or "]": the objects joined by ",".
QString Payload(const QString &json);

// The UTF-8 bytes of the text in a gzip member (zlib's default level).
QByteArray GzipUtf8Text(const QString &text);

// Base64 with "-" and "_" for "+" and "/", without "=" and line breaks.
QString Base64UrlEncode(const QByteArray &bytes);

// GzipUtf8Text, then Base64UrlEncode.
QString EncodeProjectsPayload(const QString &payload);

// shop base + "my-account/pardex-import/" + the encoded payload of the rows.
QString Link(const QString &shopBase, const std::vector<TPartsListRow> &rows);

} // namespace ProjectsLink
