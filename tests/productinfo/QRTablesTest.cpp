#include "productinfo/QRTables.h"

#include "productinfo/QRSymbol.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Modules left for data and error correction once the function patterns and the
// format and version information are taken off: counted from the pattern sizes, apart
// from the block table.
int RawDataModules(int v)
{
    const int n = 4 * v + 17;
    int modules = n * n - 3 * 64 - 2 * (n - 16) - 31; // finders, separators, timing, format
    if (v >= 2) {
        const int a = v / 7 + 2;
        modules -= 25 * (a * a - 3) - 10 * (a - 2); // alignment patterns off the timing lines
    }
    if (v >= 7)
        modules -= 36;
    return modules;
}

// Byte-mode capacities at level H as the standard tabulates them, versions 1 to 40.
constexpr int StandardByteCapacity[40] = {7,   14,  24,  34,  44,  58,   64,   84,   98,   119,
                                          137, 155, 177, 194, 220, 250,  280,  310,  338,  382,
                                          403, 439, 461, 511, 535, 593,  625,  658,  698,  742,
                                          790, 842, 898, 958, 983, 1051, 1093, 1139, 1219, 1273};

} // namespace

// Every version's blocks fill exactly the modules its symbol leaves for them, its data
// capacity matches the standard's byte capacity, and the second group's blocks are one
// data codeword longer.
TEST(QRTables, BlocksOfEveryVersionFillItsSymbol)
{
    for (int v = 1; v <= 40; ++v) {
        const QRTables::BlockLayout &b = QRTables::LevelHBlocks(v);
        EXPECT_EQ(b.TotalCodewords(), RawDataModules(v) / 8) << "version " << v;
        if (b.Group2Blocks > 0) {
            EXPECT_EQ(b.Group2Data, b.Group1Data + 1) << "version " << v;
        }
        EXPECT_EQ(QRSymbol::Capacity(v), StandardByteCapacity[v - 1]) << "version " << v;

        const QRSymbol::Matrix m = QRSymbol::PlaceFunctionPatterns(v);
        const auto free = std::count(m.Modules.begin(), m.Modules.end(), QRSymbol::FreeOrLight);
        const auto reserved = std::count(m.Modules.begin(), m.Modules.end(), QRSymbol::Reserved);
        EXPECT_EQ(free, RawDataModules(v)) << "version " << v;
        EXPECT_EQ(reserved, v >= 7 ? 30 + 36 : 30) << "version " << v;
    }
    // The example of a mixed layout: 30 blocks of 16 data codewords and 2 of 17.
    const QRTables::BlockLayout &v24 = QRTables::LevelHBlocks(24);
    EXPECT_EQ(v24.Group1Blocks, 30);
    EXPECT_EQ(v24.Group1Data + v24.EcPerBlock, 46);
    EXPECT_EQ(v24.Group2Blocks, 2);
    EXPECT_EQ(v24.Group2Data + v24.EcPerBlock, 47);
}

// The alignment table follows the standard's spacing rule: from 6 to n-7 in equal even
// steps counted from the far end (version 32 has its own step of 26).
TEST(QRTables, AlignmentPositionsFollowTheSpacingRule)
{
    EXPECT_TRUE(QRTables::AlignmentPositions(1).empty());
    for (int v = 2; v <= 40; ++v) {
        const int count = v / 7 + 2;
        const int step = v == 32 ? 26 : (v * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        std::vector<int> expected(count);
        expected[0] = 6;
        for (int i = count - 1, p = 4 * v + 17 - 7; i >= 1; --i, p -= step)
            expected[i] = p;
        const auto actual = QRTables::AlignmentPositions(v);
        EXPECT_EQ(std::vector<int>(actual.begin(), actual.end()), expected) << "version " << v;
    }
}

TEST(QRTables, FormatAndVersionInformation)
{
    // Level H, masks 0 to 7, as the standard lists them.
    const int format[8] = {0b001011010001001, 0b001001110111110, 0b001110011100111,
                           0b001100111010000, 0b000011101100010, 0b000001001010101,
                           0b000110100001100, 0b000100000111011};
    for (int mask = 0; mask < 8; ++mask)
        EXPECT_EQ(QRTables::FormatBits(mask), format[mask]) << "mask " << mask;
    EXPECT_EQ(QRTables::VersionBits(7), 0x07C94);
    EXPECT_EQ(QRTables::VersionBits(8), 0x085BC);
    EXPECT_EQ(QRTables::VersionBits(10), 0x0A4D3);
    EXPECT_EQ(QRTables::VersionBits(40), 0x28C69);
}

// Every block of every version is a Reed-Solomon codeword: all its syndromes vanish.
TEST(QRTables, ErrorCorrectionOfEveryVersionGivesCodewords)
{
    const auto g7 = QRTables::GeneratorPolynomial(7);
    EXPECT_EQ(std::vector<quint8>(g7.begin(), g7.end()),
              (std::vector<quint8>{127, 122, 154, 164, 11, 68, 117}));

    for (int v = 1; v <= 40; ++v) {
        const QRTables::BlockLayout &b = QRTables::LevelHBlocks(v);
        QByteArray data(b.DataCodewords(), '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 37 + v);
        const QByteArray all = QRSymbol::AddErrorCorrection(data, v);
        ASSERT_EQ(all.size(), b.TotalCodewords());

        // Take the interleaving apart again.
        std::vector<QByteArray> blocks(b.Blocks());
        qsizetype pos = 0;
        for (int i = 0; i < b.Group2Data || i < b.Group1Data; ++i)
            for (int k = 0; k < b.Blocks(); ++k)
                if (i < (k < b.Group1Blocks ? b.Group1Data : b.Group2Data))
                    blocks[k] += all[pos++];
        for (int i = 0; i < b.EcPerBlock; ++i)
            for (int k = 0; k < b.Blocks(); ++k)
                blocks[k] += all[pos++];

        QByteArray rejoined;
        for (int k = 0; k < b.Blocks(); ++k)
            rejoined += blocks[k].left(blocks[k].size() - b.EcPerBlock);
        EXPECT_TRUE(rejoined == data) << "version " << v;

        for (int k = 0; k < b.Blocks(); ++k) {
            quint8 alpha = 1; // a^i
            for (int i = 0; i < b.EcPerBlock; ++i) {
                quint8 syndrome = 0;
                for (char c : blocks[k])
                    syndrome = QRTables::GfMultiply(syndrome, alpha) ^ quint8(c);
                EXPECT_EQ(syndrome, 0) << "version " << v << " block " << k << " root " << i;
                alpha = QRTables::GfMultiply(alpha, 2);
            }
        }
    }
}
