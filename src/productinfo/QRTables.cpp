/*
 * Answers the encoder's questions about level H: block layouts and alignment centres are looked up
 * by version in constant arrays, while format and version bits are computed by polynomial division
 * on each call. The Reed-Solomon part works on logarithm tables for GF(256). These are built on
 * first use, the generator polynomials are derived from them, and neither changes afterwards, so
 * the functions need no setup call and no fixed order.
 */
#include "productinfo/QRTables.h"

#include <algorithm>
#include <array>
#include <vector>

namespace QRTables {
namespace {

// Level H, versions 1 to 40: error-correction codewords per block, then
// (blocks, data codewords) of the two groups.
constexpr std::array<BlockLayout, MaxVersion> LevelH = {{
    {17, 1, 9, 0, 0},     {28, 1, 16, 0, 0},    {22, 2, 13, 0, 0},    {16, 4, 9, 0, 0},
    {22, 2, 11, 2, 12},   {28, 4, 15, 0, 0},    {26, 4, 13, 1, 14},   {26, 4, 14, 2, 15},
    {24, 4, 12, 4, 13},   {28, 6, 15, 2, 16},   {24, 3, 12, 8, 13},   {28, 7, 14, 4, 15},
    {22, 12, 11, 4, 12},  {24, 11, 12, 5, 13},  {24, 11, 12, 7, 13},  {30, 3, 15, 13, 16},
    {28, 2, 14, 17, 15},  {28, 2, 14, 19, 15},  {26, 9, 13, 16, 14},  {28, 15, 15, 10, 16},
    {30, 19, 16, 6, 17},  {24, 34, 13, 0, 0},   {30, 16, 15, 14, 16}, {30, 30, 16, 2, 17},
    {30, 22, 15, 13, 16}, {30, 33, 16, 4, 17},  {30, 12, 15, 28, 16}, {30, 11, 15, 31, 16},
    {30, 19, 15, 26, 16}, {30, 23, 15, 25, 16}, {30, 23, 15, 28, 16}, {30, 19, 15, 35, 16},
    {30, 11, 15, 46, 16}, {30, 59, 16, 1, 17},  {30, 22, 15, 41, 16}, {30, 2, 15, 64, 16},
    {30, 24, 15, 46, 16}, {30, 42, 15, 32, 16}, {30, 10, 15, 67, 16}, {30, 20, 15, 61, 16},
}};

// Alignment-pattern centre coordinates, versions 1 to 40 (unused entries are 0).
constexpr std::array<std::array<int, 7>, MaxVersion> Alignment = {{
    {},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
}};

// Gives how many entries of an alignment row are real: version 7 yields 7 / 7 + 2 = 3 and version
// 40 yields 7, the full row width. Version 1 needs its own case, as the formula would give 2.
constexpr int AlignmentCount(int version)
{
    return version == 1 ? 0 : version / 7 + 2;
}

// Powers of 2 and their logarithms, which turn a field multiplication into an addition. Zero has
// no logarithm: Log[0] merely stays 0, so code must test for zero before it looks one up.
struct GaloisField
{
    // Two logarithms add up to at most 254 + 254 = 508, so 512 entries cover every sum.
    std::array<quint8, 512> Exp{};
    std::array<int, 256> Log{};

    GaloisField()
    {
        int x = 1;
        // The powers of 2 pass through all 255 nonzero bytes once before they repeat, so this loop
        // fills every Log entry except Log[0].
        for (int i = 0; i < 255; ++i) {
            Exp[i] = quint8(x);
            Log[x] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        // A doubled table spares the modulo in the multiplication.
        for (int i = 255; i < 512; ++i)
            Exp[i] = Exp[i - 255];
    }
};

const GaloisField &Field()
{
    // Built on the first call, so the Generators constructor can rely on it whatever the order of
    // static initialisation.
    static const GaloisField field;
    return field;
}

// Product of (x - a^i) for i = 0 .. degree-1, for every degree level H uses and more.
constexpr int MaxEcDegree = 30;

struct Generators
{
    // Indexed directly by degree; entry 0 stays empty.
    std::array<std::vector<quint8>, MaxEcDegree + 1> Poly;
    std::array<std::vector<int>, MaxEcDegree + 1> PolyLog; // logarithms, all nonzero

    Generators()
    {
        const GaloisField &gf = Field();
        for (int degree = 1; degree <= MaxEcDegree; ++degree) {
            // Coefficients from the highest power down, including the leading 1.
            std::vector<quint8> g{1};
            // Each pass multiplies g by (x - a^i); subtraction is XOR here. For degree 2, {1}
            // becomes {1, 1} and then {1, 3, 2}: the middle term is 1 XOR 2.
            for (int i = 0; i < degree; ++i) {
                std::vector<quint8> next(g.size() + 1, 0);
                for (size_t j = 0; j < g.size(); ++j) {
                    next[j] ^= g[j];
                    if (g[j] != 0)
                        next[j + 1] ^= gf.Exp[gf.Log[g[j]] + i];
                }
                g = std::move(next);
            }
            // Dropping the leading 1 leaves exactly `degree` coefficients, the count
            // ReedSolomonRemainder walks through.
            Poly[degree].assign(g.begin() + 1, g.end());
            for (quint8 c : Poly[degree])
                PolyLog[degree].push_back(gf.Log[c]);
        }
    }
};

const Generators &AllGenerators()
{
    static const Generators generators;
    return generators;
}

} // namespace

const BlockLayout &LevelHBlocks(int version)
{
    // The assertion is compiled out of release builds, so callers must keep the version in range
    // themselves.
    Q_ASSERT(version >= MinVersion && version <= MaxVersion);
    return LevelH[version - 1];
}

int DataCodewords(int version)
{
    // Version 5, for example, has 2 * 11 + 2 * 12 = 46.
    return LevelHBlocks(version).DataCodewords();
}

std::span<const int> AlignmentPositions(int version)
{
    Q_ASSERT(version >= MinVersion && version <= MaxVersion);
    // The span ends at the real count, so callers don't see the zeros that fill up the row. It
    // views a constant table and stays valid.
    return std::span<const int>(Alignment[version - 1].data(), AlignmentCount(version));
}

int FormatBits(int mask)
{
    Q_ASSERT(mask >= 0 && mask < 8);
    // Level H is 10 in the two level bits; BCH(15,5) with generator 0x537.
    const int data = (0b10 << 3) | mask;
    int rem = data;
    // Each step shifts in one zero bit; when bit 9 was set, the XOR with the generator clears the
    // bit 10 that results. Mask 0 starts with 16, ends with remainder 0x29B and gives 0x429B XOR
    // 0x5412 = 0x1689.
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | (rem & 0x3FF)) ^ 0x5412;
}

int VersionBits(int version)
{
    Q_ASSERT(version >= 7 && version <= MaxVersion);
    // BCH(18,6) with generator 0x1F25.
    int rem = version;
    // The same division with a 12-bit remainder, but without a final XOR pattern: version 7 gives
    // 0x07C94.
    for (int i = 0; i < 12; ++i)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (version << 12) | (rem & 0xFFF);
}

std::span<const quint8> GeneratorPolynomial(int degree)
{
    Q_ASSERT(degree >= 1 && degree <= MaxEcDegree);
    return AllGenerators().Poly[degree];
}

// Long division kept in a register of `degree` bytes, which the caller provides and whose old
// content is overwritten. The single byte 1 with degree 2 leaves 3, 2, the generator's own
// coefficients.
void ReedSolomonRemainder(const quint8 *data, int length, int degree, quint8 *remainder)
{
    Q_ASSERT(degree >= 1 && degree <= MaxEcDegree);
    const GaloisField &gf = Field();
    const int *generator = AllGenerators().PolyLog[degree].data();
    std::fill_n(remainder, degree, 0);
    for (int i = 0; i < length; ++i) {
        const quint8 factor = data[i] ^ remainder[0];
        // The register moves one place left, which multiplies it by x. The copy runs forwards, so
        // the overlap does no harm.
        std::copy(remainder + 1, remainder + degree, remainder);
        remainder[degree - 1] = 0;
        // A zero factor has nothing to subtract and no logarithm; the shift above must still have
        // taken place.
        if (factor == 0)
            continue;
        const int logFactor = gf.Log[factor];
        for (int k = 0; k < degree; ++k)
            remainder[k] ^= gf.Exp[generator[k] + logFactor];
    }
}

quint8 GfMultiply(quint8 a, quint8 b)
{
    if (a == 0 || b == 0)
        return 0;
    const GaloisField &gf = Field();
    // Multiplying powers adds their exponents: 0x80 times 2 is Exp[7 + 1] = 0x1D.
    return gf.Exp[gf.Log[a] + gf.Log[b]];
}

} // namespace QRTables
