#pragma once

#include <QtGlobal>
#include <span>

// The tables of the QR Code standard (ISO/IEC 18004) that the encoder needs, all for
// error-correction level H, the only level the program writes.
namespace QRTables {

constexpr int MinVersion = 1;
constexpr int MaxVersion = 40;

// Blocks of one version: the first group's blocks, then the second group's, whose
// blocks carry one data codeword more. Every block has the same number of
// error-correction codewords.
struct BlockLayout
{
    int EcPerBlock;
    int Group1Blocks;
    int Group1Data;
    int Group2Blocks;
    int Group2Data;

    int Blocks() const { return Group1Blocks + Group2Blocks; }
    int DataCodewords() const { return Group1Blocks * Group1Data + Group2Blocks * Group2Data; }
    int TotalCodewords() const { return DataCodewords() + Blocks() * EcPerBlock; }
};

// Module count along one side: 21 for version 1, 177 for version 40.
constexpr int ModuleCount(int version)
{
    return 4 * version + 17;
}

// Level H block structure of a version (1 to 40).
const BlockLayout &LevelHBlocks(int version);

// Data capacity of a version in codewords.
int DataCodewords(int version);

// Row and column coordinates of the alignment-pattern centres; empty for version 1.
std::span<const int> AlignmentPositions(int version);

// The 15 format-information bits of level H with the given mask (0 to 7), masked with
// the standard's pattern; bit 14 is the most significant.
int FormatBits(int mask);

// The 18 version-information bits (versions 7 to 40); bit 17 is the most significant.
int VersionBits(int version);

// Generator polynomial of a Reed-Solomon code with `degree` error-correction codewords,
// coefficients from the highest power down, the leading 1 left out.
std::span<const quint8> GeneratorPolynomial(int degree);

// The `degree` error-correction codewords of a block: the remainder of the data
// polynomial times x^degree divided by the generator polynomial.
void ReedSolomonRemainder(const quint8 *data, int length, int degree, quint8 *remainder);

// Multiplication in GF(256) with the field polynomial x^8 + x^4 + x^3 + x^2 + 1.
quint8 GfMultiply(quint8 a, quint8 b);

} // namespace QRTables
