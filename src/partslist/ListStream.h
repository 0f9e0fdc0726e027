#pragma once

#include "partslist/PartsListRow.h"
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>
#include <vector>

// A list stream that cannot be decoded; the message says where it broke.
class EListStreamError : public Exception
{
public:
    using Exception::Exception;
};

// The binary form of one parts list, as the list files (".PRX") and the settings values
// "PartsListStream<n>" hold it. Integers are 4 bytes little-endian, strings an integer
// byte count and that many bytes of UTF-8:
//
//     row count N
//     N rows:  caption, sub-item count (20), sub-items 0..6, 10, 11,
//              Link, NonCatalogue (1 byte), RowColor as colour text
//     widths of columns 0..19
//
// The delivery date, the information columns and the row number are not stored.
namespace ListStream {

constexpr int kStoredWidths = 20;
using Widths = std::array<int, kStoredWidths>;

// Widths read from a stream are held to this range.
constexpr int kMaxColumnWidth = 4000;

struct Content
{
    // Sub-items 7, 8, 9 and 12..18 are empty, sub-item 19 is the row's 1-based position.
    std::vector<TPartsListRow> Rows;
    // Absent when the stream holds no rows: the list keeps its widths then.
    std::optional<Widths> ColumnWidths;
};

QByteArray Encode(const std::vector<TPartsListRow> &rows, const Widths &widths);

// Decodes the whole stream before anything is replaced. Raises EListStreamError when it
// ends early, a length is negative or runs past the end, or a colour text is unknown.
Content Decode(QByteArrayView data);

} // namespace ListStream
