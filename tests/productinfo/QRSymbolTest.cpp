#include "productinfo/QRSymbol.h"

#include "productinfo/QRTables.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace QRSymbol;

TEST(QRSymbol, PrepareText)
{
    const struct
    {
        QString Text;
        QByteArray Bytes;
    } cases[] = {
        {"A\r\nB", "A\nB"},
        {QString(" \t\r\n x y \r\n\x01"), "x y"},          // everything up to U+0020 trimmed
        {"a\rb\n\nc", "a\rb\n\nc"},                        // lone CR and LF kept inside
        {"a\r\r\nb", "a\r\nb"},                            // the pair, not the first CR
        {QString::fromUtf8("€"), "\xAC"},                  // low byte of U+20AC
        {QString::fromUtf8("\u00A0x\u00A0"), "\xA0x\xA0"}, // U+00A0 is above the blank
        {"  \r\n ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrepareText(c.Text).toHex(), c.Bytes.toHex()) << c.Text.toStdString();
}

TEST(QRSymbol, SelectVersionAtTheCapacityEdges)
{
    EXPECT_EQ(SelectVersion(0), 0);
    EXPECT_EQ(SelectVersion(1), 1);
    EXPECT_EQ(SelectVersion(7), 1);
    EXPECT_EQ(SelectVersion(8), 2);
    EXPECT_EQ(SelectVersion(461), 23);
    EXPECT_EQ(SelectVersion(462), 24);
    EXPECT_EQ(SelectVersion(511), 24);
    EXPECT_EQ(SelectVersion(1273), 40);
    EXPECT_EQ(SelectVersion(1274), 0);
    for (int v = 1; v <= 40; ++v) {
        EXPECT_EQ(SelectVersion(Capacity(v)), v);
        EXPECT_EQ(SelectVersion(Capacity(v) + 1), v < 40 ? v + 1 : 0);
    }
}

TEST(QRSymbol, EncodeDataLaysOutModeCountBytesAndPads)
{
    // 0100, count 1 in 8 bits, 'A', terminator, then pads to 9 codewords.
    EXPECT_EQ(EncodeData("A", 1).toHex(), QByteArray("401410ec11ec11ec11"));
    // From version 10 the count takes 16 bits.
    EXPECT_EQ(EncodeData("AB", 10).left(7).toHex(), QByteArray("4000241420ec11"));
    EXPECT_EQ(EncodeData("AB", 10).size(), QRTables::DataCodewords(10));
    // A full version 1 leaves no room for pads.
    EXPECT_EQ(EncodeData("1234567", 1).toHex(), QByteArray("407313233343536370"));
}

TEST(QRSymbol, DataBitsRunInTheZigzagAndLeaveTheRemainderLight)
{
    // Version 1: the first codeword fills the bottom right 2 x 4 modules upwards.
    Matrix m = PlaceFunctionPatterns(1);
    PlaceDataBits(m, QByteArray("\xB4", 1) + QByteArray(25, '\0')); // 10110100
    const bool expected[8] = {1, 0, 1, 1, 0, 1, 0, 0};
    const int cells[8][2] = {{20, 20}, {19, 20}, {20, 19}, {19, 19},
                             {20, 18}, {19, 18}, {20, 17}, {19, 17}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m.IsDark(cells[i][0], cells[i][1]), expected[i]) << "bit " << i;

    // Version 2 has 7 remainder modules: with all-dark codewords only they stay light.
    Matrix v2 = PlaceFunctionPatterns(2);
    PlaceDataBits(v2, QByteArray(QRTables::LevelHBlocks(2).TotalCodewords(), '\xFF'));
    EXPECT_EQ(std::count(v2.Modules.begin(), v2.Modules.end(), DarkData), 44 * 8);
    EXPECT_EQ(std::count(v2.Modules.begin(), v2.Modules.end(), FreeOrLight), 7);
    for (int row = 0; row < v2.Size; ++row)
        EXPECT_NE(v2.At(6, row), DarkData) << "column 6 carries no data";
}

namespace {

Matrix FromRows(const std::vector<const char *> &rows)
{
    Matrix m(int(rows.size()));
    for (int r = 0; r < m.Size; ++r)
        for (int c = 0; c < m.Size; ++c)
            m.Set(c, r, rows[r][c] == '1' ? DarkData : FreeOrLight);
    return m;
}

// An 11 x 11 checkerboard (no runs, no 2 x 2 blocks, about half dark) with one line
// replaced.
Matrix Checkerboard(const char *row0, bool transposed = false)
{
    Matrix m(11);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) {
            const bool dark = r == 0 ? row0[c] == '1' : (r + c) % 2 == 1;
            m.Set(transposed ? r : c, transposed ? c : r, dark ? DarkData : FreeOrLight);
        }
    return m;
}

} // namespace

TEST(QRSymbol, PenaltyRules)
{
    // All light 5 x 5: ten runs of 5 (3 each), 16 blocks of 2 x 2 (3 each), and 0 %
    // dark: ten steps of 5 % from the middle (10 each).
    EXPECT_EQ(PenaltyScore(FromRows({"00000", "00000", "00000", "00000", "00000"})), 30 + 48 + 100);
    // A run of 7 scores 3 + 2; the rest is a checkerboard.
    EXPECT_EQ(PenaltyScore(FromRows(
                  {"1111111", "1010101", "0101010", "1010101", "0101010", "1010101", "0101010"})),
              5 + 10); // 28 of 49 dark: 57 %
    // The finder-like 1011101 with four light modules before or after it, in a row or
    // in a column; without the light four inside the symbol it does not count.
    EXPECT_EQ(PenaltyScore(Checkerboard("00001011101")), 40);
    EXPECT_EQ(PenaltyScore(Checkerboard("10111010000")), 40);
    EXPECT_EQ(PenaltyScore(Checkerboard("00001011101", true)), 40);
    EXPECT_EQ(PenaltyScore(Checkerboard("01011101010")), 0);
}

// The kept mask scores lowest of the eight, the lower number winning a tie, and the
// finished matrix holds no reserved module any more.
TEST(QRSymbol, BestMaskHasTheLowestPenalty)
{
    for (int length : {1, 7, 30, 150, 600}) {
        const QByteArray bytes(length, char('0' + length % 10));
        const int version = SelectVersion(length);
        const Symbol best = Encode(bytes, version);
        ASSERT_EQ(best.Version, version);
        EXPECT_EQ(std::count(best.Modules.Modules.begin(), best.Modules.Modules.end(), Reserved),
                  0);
        const int bestScore = PenaltyScore(best.Modules);
        for (int mask = 0; mask < 8; ++mask) {
            const int score = PenaltyScore(Encode(bytes, version, mask).Modules);
            if (mask < best.Mask) {
                EXPECT_GT(score, bestScore) << length << " bytes, mask " << mask;
            } else {
                EXPECT_GE(score, bestScore) << length << " bytes, mask " << mask;
            }
        }
    }
}

TEST(QRSymbol, EncodeRefusesWhatTheVersionCannotHold)
{
    EXPECT_EQ(Encode("", 1).Version, 0);
    EXPECT_EQ(Encode(QByteArray(8, 'x'), 1).Version, 0);
    EXPECT_EQ(Encode("x", 41).Version, 0);
    EXPECT_EQ(Encode("x", 5).Modules.Size, 37); // a larger version than needed is fine
}
