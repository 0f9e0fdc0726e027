#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The QR Code symbol itself: byte mode, error-correction level H, versions 1 to 40.
// Turns prepared bytes into a module matrix; rendering is QRRender's job.
namespace QRSymbol {

// What one module of the matrix holds. The two dark codes are odd.
enum ModuleCode : quint8 {
    FreeOrLight = 0, // free, or a light data module once the data is placed
    DarkData = 1,
    LightFunction = 2,
    DarkFunction = 3,
    Reserved = 4, // format or version information waiting for its bit
};

struct Matrix
{
    int Size = 0;
    std::vector<quint8> Modules; // row by row

    explicit Matrix(int size = 0) : Size(size), Modules(size_t(size) * size, FreeOrLight) {}

    quint8 At(int column, int row) const { return Modules[size_t(row) * Size + column]; }
    void Set(int column, int row, quint8 code) { Modules[size_t(row) * Size + column] = code; }
    bool IsDark(int column, int row) const { return At(column, row) & 1; }
    bool IsEmpty() const { return Size == 0; }
};

// A finished symbol; Version 0 means there is none.
struct Symbol
{
    int Version = 0;
    int Mask = -1;
    Matrix Modules;
};

// The bytes a text is encoded as: CR LF becomes LF, characters up to U+0020 are cut
// from both ends, and every UTF-16 code unit gives its low byte.
QByteArray PrepareText(const QString &text);

// Smallest version whose level-H capacity holds `length` bytes; 0 for an empty text or
// one that no version holds.
int SelectVersion(qsizetype length);

// Longest byte count a version holds at level H.
int Capacity(int version);

// Finder, separator, timing and alignment patterns, the dark module and the reserved
// format- and version-information areas of a version.
Matrix PlaceFunctionPatterns(int version);

// Mode indicator, character count, the bytes, terminator and pad codewords, filling
// the version's data capacity. `bytes` must fit the version.
QByteArray EncodeData(const QByteArray &bytes, int version);

// The data codewords split into the version's blocks, each followed by its
// error-correction codewords, interleaved into the final codeword sequence.
QByteArray AddErrorCorrection(const QByteArray &data, int version);

// Places the codeword bits in the two-column zigzag over the free modules.
void PlaceDataBits(Matrix &matrix, const QByteArray &codewords);

// Applies data mask `mask` and writes the format and version information into the
// reserved modules.
void ApplyMask(Matrix &matrix, int version, int mask);

// The four penalty rules (N1 = 3, N2 = 3, N3 = 40, N4 = 10) over the whole symbol.
int PenaltyScore(const Matrix &matrix);

// Tries all eight masks and keeps the one with the lowest penalty (the lowest mask
// number among equal scores). Returns the mask chosen.
int ApplyBestMask(Matrix &matrix, int version);

// The whole symbol for the bytes at the given version (which must hold them); `mask`
// -1 picks the best mask, 0 to 7 forces one.
Symbol Encode(const QByteArray &bytes, int version, int mask = -1);

} // namespace QRSymbol
