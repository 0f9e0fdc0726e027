// The list stream: its bytes written out by hand from the format, a round trip of every
// field, and streams that must be refused whole.
#include "partslist/ListStream.h"

#include "partslist/ColorText.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The four bytes of a signed 32-bit number, lowest byte first, as the stream holds its counts,
// lengths and widths. Negative values come out in two's complement, so le32(-1) is FF FF FF FF,
// which the broken-stream cases use as a length. The array has its four bytes before the
// conversion because qToLittleEndian writes into memory that must already exist.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A text as the stream holds it: its length, then its bytes without a terminator. The length
// counts UTF-8 bytes, not characters, so "ä" is written with length 2. An empty text is four zero
// bytes and nothing more.
QByteArray str(const QByteArray &utf8)
{
    return le32(static_cast<qint32>(utf8.size())) + utf8;
}

// Widths 10 to 29, a different one for each column, so that a swapped or shifted column shows in a
// comparison. They lie inside the permitted range and must therefore come back from Decode
// unchanged.
ListStream::Widths someWidths()
{
    ListStream::Widths w{};
    for (int c = 0; c < 20; ++c)
        w[static_cast<size_t>(c)] = 10 + c;
    return w;
}

// The closing block of a stream: 20 widths of four bytes, 80 bytes together. No count stands
// before them, so a reader has to know the number.
QByteArray widthBytes(const ListStream::Widths &w)
{
    QByteArray b;
    for (int v : w)
        b += le32(v);
    return b;
}

// A row that also fills fields the stream leaves out, so a test can tell a dropped field from one
// that was empty all along. Encoded it takes 88 bytes, from the caption's length to the last
// letter of the colour text.
TPartsListRow sampleRow()
{
    TPartsListRow r;
    r.Caption = "2";
    const char *const subs[] = {"100", "AB-1", "Valve", "AB-1", "", "50", "note"};
    for (int s = 0; s < 7; ++s)
        r.SubItems[static_cast<size_t>(s)] = QString::fromLatin1(subs[s]);
    r.SubItems[SubItem::DelTime] = "next week"; // not stored
    r.SubItems[SubItem::AddInfo(1)] = "info";   // not stored
    r.SubItems[SubItem::CustPartNo] = "C-7";
    r.SubItems[SubItem::PU] = "10";
    r.SubItems[SubItem::RowNo] = "9"; // renumbered on reading
    // Link, flag and colour, in the order in which the stream holds them. White is written as
    // "clWhite", seven bytes, and BrokenStreamsAreRefusedWhole relies on that length to find the
    // colour text.
    r.Links = {"", 0, 0x00FFFFFF};
    return r;
}

} // namespace

TEST(ListStream, EmptyListIsTheCountAndTwentyWidths)
{
    // Four bytes of count and 80 of widths make the 84 checked below. Encode writes the widths
    // even without rows, although Decode passes them over in that case, as
    // NoRowsLeavesTheWidthsAlone shows.
    const QByteArray expected = le32(0) + widthBytes(someWidths());
    const QByteArray bytes = ListStream::Encode({}, someWidths());
    EXPECT_EQ(bytes.size(), 84);
    EXPECT_EQ(bytes, expected);
}

TEST(ListStream, OneRowByteForByte)
{
    // Row block: caption, sub-item count, sub-items 0..6, 10, 11, Link, flag, colour text.
    const QByteArray expected = le32(1) + str("2") + le32(20) + str("100") + str("AB-1") +
                                str("Valve") + str("AB-1") + str("") + str("50") + str("note") +
                                str("C-7") + str("10") + str("") + QByteArray(1, '\0') +
                                str("clWhite") + widthBytes(someWidths());
    // The sub-item count says 20 although only nine sub-item texts follow it, so it can't serve a
    // reader as the number of texts to read. The delivery date, the information column and the row
    // number of the sample leave no trace in the bytes.
    const QByteArray bytes = ListStream::Encode({sampleRow()}, someWidths());
    EXPECT_EQ(bytes, expected);
    // The example of the format: N = 1, the caption "2", 20 sub-items.
    EXPECT_EQ(bytes.left(13).toHex(' '), "01 00 00 00 01 00 00 00 32 14 00 00 00");
}

TEST(ListStream, RoundTripKeepsTextsRecordsAndEveryColourForm)
{
    // One colour for each way a colour can be written. The text form is checked elsewhere; here
    // the number has to survive the way to text and back.
    const std::uint32_t colours[] = {
        0x00FFFFFF, // identifier
        0x00F7FFF0, // "$" and eight digits
        0xFF00000F, // system colour (clBtnFace)
        0x1FFFFFFF, // clNone
        0x00000000, // clBlack
        0x00123456,
    };
    std::vector<TPartsListRow> rows;
    for (std::uint32_t c : colours) {
        TPartsListRow r = sampleRow();
        r.Caption = QStringLiteral("abc"); // quantities are kept as text
        // Characters of one to four UTF-8 bytes in one text. The last one is a surrogate pair, two
        // units in the QString but a single four-byte sequence in the stream.
        r.SubItems[SubItem::Designation] = QStringLiteral("Zylinder ä ö ü ß – 圧力 ✓ 😀");
        r.SubItems[SubItem::Remarks] = QStringLiteral("A|B\u27A1C");
        r.Links = {QStringLiteral("https://example.com/doc?ä=1"), 1, c};
        rows.push_back(r);
    }
    const ListStream::Content back = ListStream::Decode(ListStream::Encode(rows, someWidths()));
    // An assertion rather than an expectation, because the loop below indexes the decoded rows by
    // the position of the originals.
    ASSERT_EQ(back.Rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TPartsListRow &r = back.Rows[i];
        EXPECT_EQ(r.Caption, "abc");
        for (int s : {0, 1, 2, 3, 4, 5, 6, SubItem::CustPartNo, SubItem::PU})
            EXPECT_EQ(r.SubItems[static_cast<size_t>(s)], rows[i].SubItems[static_cast<size_t>(s)]);
        // Not stored: delivery date, information columns; the rows are numbered anew.
        EXPECT_EQ(r.SubItems[SubItem::DelTime], "");
        EXPECT_EQ(r.SubItems[static_cast<size_t>(SubItem::AddInfo(1))], "");
        // The sample holds "9" here, yet the first row comes back as "1" and the second as "2":
        // the number follows from the position in the stream.
        EXPECT_EQ(r.SubItems[SubItem::RowNo], QString::number(i + 1));
        EXPECT_EQ(r.Links, rows[i].Links);
    }
    // The widths are optional in the result, so their presence must be certain before they are
    // dereferenced.
    ASSERT_TRUE(back.ColumnWidths);
    EXPECT_EQ(*back.ColumnWidths, someWidths());
}

TEST(ListStream, EveryTextIsItsUtf8AndEveryColourItsText)
{
    // Texts of every kind side by side, and more colours than rows usually share.
    const QString texts[] = {
        QString(), QStringLiteral("A"), QStringLiteral("Zylinder \u00E4\u00DF"),
        QStringLiteral("\u5727\u529B"), QStringLiteral("\U0001F600 x"),
        QString(QChar(0xD800)) + QStringLiteral("lone"), QStringLiteral("DSBC-32-100-PPVA-N3"),
        // Far longer than a row usually takes: the block grows mid-way.
        QString(3000, QChar(0x00E4))};
    // Eight texts over 13 rows: the remainder makes the choice start again at row 8.
    const size_t kinds = std::size(texts);
    std::vector<TPartsListRow> rows;
    // The count must match the number of passes of the loop below, since it is written before the
    // rows exist.
    QByteArray expected = le32(13);
    for (int i = 0; i < 13; ++i) {
        TPartsListRow r = sampleRow();
        // The offsets 0, 3 and 5 put different texts side by side in one row. Row 3, for instance,
        // has text 3 as caption, text 6 as designation and, since 8 % 8 is 0, the empty text as
        // link.
        r.Caption = texts[size_t(i) % kinds];
        r.SubItems[SubItem::Designation] = texts[size_t(i + 3) % kinds];
        r.Links.Link = texts[size_t(i + 5) % kinds];
        // Odd rows share white. Even rows each get a colour of their own, from 0 in row 0 and
        // 0x00020000 in row 2 to 0x000C0000 in row 12, so repeated and new colours alternate.
        r.Links.RowColor = i % 2 ? 0x00FFFFFF : 0x00010000 * std::uint32_t(i);
        if (i == 12) {
            // Half a pair at the end of one text and the other half at the start of the
            // next: each is a text of its own, not one character.
            r.Caption = QStringLiteral("a") + QChar(0xD83D);
            r.SubItems[0] = QChar(0xDE00) + QStringLiteral("b");
        }
        rows.push_back(r);
        // The expected bytes are taken from the finished row, after the special case of row 12, so
        // both sides see the same texts. A lone surrogate must be encoded just as toUtf8 does it
        // for that text by itself.
        expected += str(r.Caption.toUtf8()) + le32(20);
        for (int s : {0, 1, 2, 3, 4, 5, 6, SubItem::CustPartNo, SubItem::PU})
            expected += str(r.SubItems[static_cast<size_t>(s)].toUtf8());
        expected += str(r.Links.Link.toUtf8()) + QByteArray(1, '\0') +
                    str(ColorText::ToText(r.Links.RowColor).toLatin1());
    }
    expected += widthBytes(someWidths());
    EXPECT_EQ(ListStream::Encode(rows, someWidths()), expected);
}

// Short texts of every length, ASCII alone or with one other unit at the start, the middle or
// the end: each is written as its UTF-8.
TEST(ListStream, TextsOfEveryShortLengthAreTheirUtf8)
{
    std::vector<TPartsListRow> rows;
    // Holds only the row blocks at first. The count goes in front after the loops, when the number
    // of rows is known.
    QByteArray expected;
    for (int n = 0; n <= 40; ++n) {
        // The units stand at the borders of the encoding: U+0080 is the first beyond ASCII, U+00FF
        // the last of Latin-1, U+0100 the first after it, and U+5727 takes three bytes. The zero
        // unit means that the text stays plain ASCII.
        for (const char16_t other : {u'\0', u'\u0080', u'\u00FF', u'\u0100', u'\u5727'}) {
            // With n = 0 the last place is -1, which is why the replacement below asks for n > 0.
            // With n = 1 the three places coincide.
            for (const int at : {0, n / 2, n - 1}) {
                QString text;
                for (int i = 0; i < n; ++i)
                    text += QChar(u'!' + i % 90);
                if (other && n > 0)
                    text[at] = QChar(other);
                TPartsListRow r;
                r.Caption = text;
                rows.push_back(r);
                expected += str(text.toUtf8()) + le32(20);
                // Ten empty texts: the nine stored sub-items and the link.
                for (int s = 0; s < 10; ++s)
                    expected += str("");
                expected +=
                    QByteArray(1, '\0') + str(ColorText::ToText(r.Links.RowColor).toLatin1());
            }
        }
    }
    expected = le32(qint32(rows.size())) + expected + widthBytes(someWidths());
    EXPECT_EQ(ListStream::Encode(rows, someWidths()), expected);
}

TEST(ListStream, ColourTexts)
{
    // Writing prefers an identifier and otherwise gives "$" with eight digits, leading zeros
    // included.
    const struct
    {
        std::uint32_t value;
        const char *text;
    } written[] = {{0x00F7FFF0, "$00F7FFF0"}, {0x00FFFFFF, "clWhite"},   {0x00C0C0C0, "clSilver"},
                   {0xFF00000F, "clBtnFace"}, {0x20000000, "clDefault"}, {0xFF00001E, "clMenuBar"},
                   {0xFF000019, "$FF000019"}}; // index 25 has no identifier
    for (const auto &w : written)
        EXPECT_EQ(ColorText::ToText(w.value), QString::fromLatin1(w.text)) << w.text;

    // Reading takes more forms than writing produces: identifiers in any case, decimal numbers and
    // short hexadecimal ones. "$1FFFFFFFF" has nine digits and exceeds 32 bits, so it yields no
    // value instead of a truncated one.
    const struct
    {
        const char *text;
        std::optional<std::uint32_t> value;
    } read[] = {{"$00F7FFF0", 0x00F7FFF0},  {"clWhite", 0x00FFFFFF},     {"CLWHITE", 0x00FFFFFF},
                {"clwhite", 0x00FFFFFF},    {"16777215", 0x00FFFFFF},    {"$ff", 0x000000FF},
                {"clBtnFace", 0xFF00000F},  {"", std::nullopt},          {"white", std::nullopt},
                {"clWhite2", std::nullopt}, {"$1FFFFFFFF", std::nullopt}};
    for (const auto &r : read)
        EXPECT_EQ(ColorText::FromText(QString::fromLatin1(r.text)), r.value) << r.text;
}

TEST(ListStream, NoRowsLeavesTheWidthsAlone)
{
    // The lowest 32-bit number is written as a difference because 2147483648 doesn't fit an int,
    // and the list needs elements of one type.
    for (qint32 n : {0, -1, -2147483647 - 1}) {
        // Valid widths follow the count, yet the result has none. A count of zero or below is an
        // empty list, not an error, and the caller can tell that there are no widths to apply.
        const ListStream::Content c = ListStream::Decode(le32(n) + widthBytes(someWidths()));
        EXPECT_TRUE(c.Rows.empty());
        EXPECT_FALSE(c.ColumnWidths) << n;
    }
}

TEST(ListStream, WidthsAreHeldToASaneRange)
{
    ListStream::Widths w = someWidths();
    w[0] = -5;
    w[1] = 1'000'000;
    // The row is needed, since Decode gives no widths for an empty list. The test sees only the
    // result of both steps: -5 becomes 0, a million becomes the maximum, and 12 stays.
    const ListStream::Content c = ListStream::Decode(ListStream::Encode({sampleRow()}, w));
    ASSERT_TRUE(c.ColumnWidths);
    EXPECT_EQ((*c.ColumnWidths)[0], 0);
    EXPECT_EQ((*c.ColumnWidths)[1], ListStream::kMaxColumnWidth);
    EXPECT_EQ((*c.ColumnWidths)[2], 12);
}

TEST(ListStream, BrokenStreamsAreRefusedWhole)
{
    const QByteArray good = ListStream::Encode({sampleRow(), sampleRow()}, someWidths());
    // Both rows are equal, so half of what remains without the count and the 80 width bytes is one
    // row: (260 - 84) / 2 = 88, and the first row ends at 92.
    const qsizetype firstRowEnd = 4 + (good.size() - 4 - 80) / 2;
    // Where the first row's caption length and its colour text ("clWhite") stand.
    const qsizetype caption = 4;
    // The seven letters of "clWhite" end the row, so they start at 92 - 7 = 85.
    const qsizetype colour = firstRowEnd - 7;
    // Overwrites as many bytes as it is given, so the stream keeps its size and everything behind
    // the patch stays in place. Each case thus breaks just one thing.
    const auto patched = [&](qsizetype at, const QByteArray &bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    // "clWhitf" keeps the length of the text it replaces, so only the name is wrong. With a count
    // of 3 the bytes of the widths stand where a third row is expected. The huge count must end in
    // EListStreamError too; a failed allocation would be a different exception and fail the test.
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"empty stream", QByteArray()},
        {"ends inside the count", good.left(3)},
        {"ends inside the first row", good.left(caption + 6)},
        {"ends inside the second row", good.left(firstRowEnd + 10)},
        {"ends inside the widths", good.left(good.size() - 1)},
        {"length past the end", patched(caption, le32(good.size()))},
        {"negative length", patched(caption, le32(-1))},
        {"unknown colour text", patched(colour, QByteArray("clWhitf"))},
        {"count larger than the rows", patched(0, le32(3))},
        {"huge count, few bytes", le32(0x7FFFFFFF) + good.mid(4, 30)},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ListStream::Decode(c.bytes), EListStreamError) << c.why;
    // The unpatched stream decodes, so the failures above come from the changes and not from the
    // stream they start with.
    EXPECT_NO_THROW(ListStream::Decode(good));
}
