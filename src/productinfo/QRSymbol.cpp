/*
 * Builds a QR Code symbol from text in byte mode at error-correction level H. PrepareText makes
 * the bytes and SelectVersion finds a version for them; Encode then lays out the function
 * patterns, pads the data, adds error correction, places the bits and masks them. These steps work
 * on one Matrix whose codes carry both colour and role, and their order matters: data goes only
 * into modules the patterns left free, and the reserved modules get their values only once a mask
 * is applied.
 */
#include "productinfo/QRSymbol.h"

#include "productinfo/QRTables.h"

#include <algorithm>
#include <cstdlib>

namespace QRSymbol {
namespace {

// Width of the count field after the mode bits. Capacity and EncodeData both take it from here, so
// a text that the one accepts fits in the other.
int CountBits(int version)
{
    return version <= 9 ? 8 : 16;
}

void Fill(Matrix &matrix, int column, int row, int width, int height, quint8 code)
{
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            matrix.Set(c, r, code);
}

// Concentric square rings around (cx, cy): `codeAt(distance)` gives each ring's code.
template <typename F> void Rings(Matrix &matrix, int cx, int cy, int radius, F codeAt)
{
    // The larger of the two offsets is the ring number, so radius 3 covers a 7 x 7 square with
    // ring 0 as its centre.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            matrix.Set(cx + dx, cy + dy, codeAt(std::max(std::abs(dx), std::abs(dy))));
}

quint8 FunctionCode(bool dark)
{
    return dark ? DarkFunction : LightFunction;
}

// Inverts the data modules (codes 0 and 1) where the mask's condition holds; function
// and reserved modules stay.
template <typename Condition> void MaskDataModules(Matrix &matrix, Condition condition)
{
    const int n = matrix.Size;
    quint8 *module = matrix.Modules.data();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j, ++module) {
            // isData is 1 for codes 0 and 1 and 0 for higher ones, so the XOR flips only the
            // colour bit of data modules. Running the same mask twice would undo it.
            const quint8 isData = *module <= DarkData;
            *module ^= isData & quint8(condition(i, j));
        }
    }
}

// The eight data masks; i is the row, j the column.
void MaskData(Matrix &matrix, int mask)
{
    switch (mask) {
    case 0:
        return MaskDataModules(matrix, [](int i, int j) { return (i + j) % 2 == 0; });
    case 1:
        return MaskDataModules(matrix, [](int i, int) { return i % 2 == 0; });
    case 2:
        return MaskDataModules(matrix, [](int, int j) { return j % 3 == 0; });
    case 3:
        return MaskDataModules(matrix, [](int i, int j) { return (i + j) % 3 == 0; });
    case 4:
        return MaskDataModules(matrix, [](int i, int j) { return (i / 2 + j / 3) % 2 == 0; });
    case 5:
        return MaskDataModules(matrix, [](int i, int j) { return (i * j) % 2 + (i * j) % 3 == 0; });
    case 6:
        return MaskDataModules(matrix,
                               [](int i, int j) { return ((i * j) % 2 + (i * j) % 3) % 2 == 0; });
    default:
        return MaskDataModules(matrix,
                               [](int i, int j) { return ((i + j) % 2 + (i * j) % 3) % 2 == 0; });
    }
}

void WriteFormatInformation(Matrix &matrix, int mask)
{
    const int n = matrix.Size;
    const int bits = QRTables::FormatBits(mask);
    auto bit = [bits](int i) { return FunctionCode((bits >> i) & 1); };
    // Around the top left finder: down column 8, then leftwards along row 8, skipping
    // the timing pattern.
    for (int i = 0; i <= 5; ++i)
        matrix.Set(8, i, bit(i));
    matrix.Set(8, 7, bit(6));
    matrix.Set(8, 8, bit(7));
    matrix.Set(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        matrix.Set(14 - i, 8, bit(i));
    // The copy split between the other two finders.
    for (int i = 0; i < 8; ++i)
        matrix.Set(n - 1 - i, 8, bit(i));
    // Starts at row n - 7, because row n - 8 of this column holds the fixed dark module set by
    // PlaceFunctionPatterns.
    for (int i = 8; i < 15; ++i)
        matrix.Set(8, n - 15 + i, bit(i));
}

void WriteVersionInformation(Matrix &matrix, int version)
{
    if (version < 7)
        return;
    const int n = matrix.Size;
    const int bits = QRTables::VersionBits(version);
    for (int i = 0; i < 18; ++i) {
        const quint8 code = FunctionCode((bits >> i) & 1);
        // The 18 bits fill a block of 3 by 6 modules, three to a row. In version 7, n is 45, so
        // bit 4 goes to column 35, row 1, and mirrored to column 1, row 35.
        const int a = n - 11 + i % 3;
        const int b = i / 3;
        matrix.Set(a, b, code); // left of the top right finder
        matrix.Set(b, a, code); // above the bottom left finder
    }
}

// Runs of five or more (N1) and finder-like patterns with four light modules on one
// side (N3) along one row or column of 0/1 values. Written without data-dependent
// branches in the per-module loop: the eight masks' matrices defeat branch prediction.
int LinePenalty(const quint8 *line, int n)
{
    int score = 0;
    int run = 1;
    for (int i = 1; i < n; ++i) {
        const int same = line[i] == line[i - 1];
        score += ((1 - same) & int(run >= 5)) * (run - 2); // a run of 5 + k ends: 3 + k
        run = run * same + 1;
    }
    // A run that reaches the end of the line meets no change in the loop, so it is counted here: 7
    // equal modules at the end add 5.
    if (run >= 5)
        score += run - 2;

    auto light4 = [line](int from) {
        return (line[from] | line[from + 1] | line[from + 2] | line[from + 3]) == 0;
    };
    unsigned window = 0;
    for (int i = 0; i < n; ++i) {
        window = ((window << 1) | line[i]) & 0x7F;
        if (window == 0b1011101 && i >= 6) { // dark:light:dark:light:dark 1:1:3:1:1
            const int start = i - 6;
            // The four light modules must lie within the line; the margin outside the symbol
            // doesn't count. Light on both sides still scores 40 once.
            const bool before = start >= 4 && light4(start - 4);
            const bool after = i + 4 < n && light4(i + 1);
            score += (before || after) ? 40 : 0;
        }
    }
    return score;
}

} // namespace

// Trims blanks and control characters at both ends but keeps them inside the text. Each remaining
// UTF-16 unit gives exactly one byte, its low one, so the byte count equals the trimmed length.
QByteArray PrepareText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && s.at(last - 1).unicode() <= 0x20)
        --last;
    QByteArray bytes(last - first, Qt::Uninitialized);
    for (qsizetype i = first; i < last; ++i)
        bytes[i - first] = char(s.at(i).unicode() & 0xFF);
    return bytes;
}

// The 8 bits besides the count are the mode and the terminator, 4 each. Version 1 has 9 data
// codewords, so (72 - 8 - 8) / 8 = 7 bytes fit.
int Capacity(int version)
{
    return (8 * QRTables::DataCodewords(version) - CountBits(version) - 8) / 8;
}

int SelectVersion(qsizetype length)
{
    if (length <= 0)
        return 0;
    // Capacity grows with the version, so the first fit is the smallest: 7 bytes give version 1, 8
    // bytes version 2.
    for (int v = QRTables::MinVersion; v <= QRTables::MaxVersion; ++v)
        if (length <= Capacity(v))
            return v;
    return 0;
}

// Later patterns overwrite earlier ones, so the order counts: the timing lines replace two
// reserved modules, and the finder areas cover the ends of the timing lines.
Matrix PlaceFunctionPatterns(int version)
{
    const int n = QRTables::ModuleCount(version);
    Matrix m(n);

    // Keeps the places of the format information out of PlaceDataBits' reach; the values depend on
    // the mask and are written by ApplyMask.
    for (int i = 0; i < 8; ++i) {
        m.Set(8, i, Reserved);
        m.Set(i, 8, Reserved);
        m.Set(8, n - 1 - i, Reserved);
        m.Set(n - 1 - i, 8, Reserved);
    }
    m.Set(8, 8, Reserved);
    if (version >= 7) {
        Fill(m, n - 11, 0, 3, 6, Reserved);
        Fill(m, 0, n - 11, 6, 3, Reserved);
    }

    for (int i = 0; i < n; ++i) {
        m.Set(i, 6, FunctionCode(i % 2 == 0));
        m.Set(6, i, FunctionCode(i % 2 == 0));
    }

    const auto positions = QRTables::AlignmentPositions(version);
    if (!positions.empty()) {
        const int first = positions.front();
        const int last = positions.back();
        for (int cy : positions) {
            for (int cx : positions) {
                // Three of the four corner combinations would collide with finders. Version 2 has
                // the positions 6 and 18, so only the pattern at (18, 18) is drawn.
                const bool nearFinder = (cx == first && cy == first) ||
                                        (cx == first && cy == last) || (cx == last && cy == first);
                if (nearFinder)
                    continue;
                Rings(m, cx, cy, 2, [](int d) { return FunctionCode(d != 1); });
            }
        }
    }

    // Each light 8 x 8 area leaves a one-module separator on the finder's inner sides once the 7 x
    // 7 rings are drawn over it.
    Fill(m, 0, 0, 8, 8, LightFunction);
    Fill(m, n - 8, 0, 8, 8, LightFunction);
    Fill(m, 0, n - 8, 8, 8, LightFunction);
    auto finder = [](int d) { return FunctionCode(d != 2); };
    Rings(m, 3, 3, 3, finder);
    Rings(m, n - 4, 3, 3, finder);
    Rings(m, 3, n - 4, 3, finder);

    m.Set(8, n - 8, DarkFunction);
    return m;
}

QByteArray EncodeData(const QByteArray &bytes, int version)
{
    const int capacity = QRTables::DataCodewords(version);
    const int countBits = CountBits(version);
    Q_ASSERT(8 * bytes.size() + countBits + 8 <= 8 * capacity);

    QByteArray out(capacity, '\0');
    int pos = 0;
    // Appends the value with its highest bit first. The buffer starts as zeros, so only set bits
    // are written and a zero value just moves the position on.
    auto put = [&out, &pos](int value, int bits) {
        for (int i = bits - 1; i >= 0; --i, ++pos)
            if ((value >> i) & 1)
                out[pos >> 3] = char(out[pos >> 3] | (0x80 >> (pos & 7)));
    };
    // One byte 0x41 in version 1 gives 0100, 00000001, 01000001 and 0000, which is 40 14 10 in
    // hex; six pad bytes, EC and 11 in turn, fill the 9 codewords.
    put(0b0100, 4);
    put(int(bytes.size()), countBits);
    for (char b : bytes)
        put(quint8(b), 8);
    put(0, 4);

    // Mode, count and terminator add up to whole bytes, so the pads start on one.
    for (int i = pos / 8, k = 0; i < capacity; ++i, ++k)
        out[i] = char(k % 2 == 0 ? 0xEC : 0x11);
    return out;
}

QByteArray AddErrorCorrection(const QByteArray &data, int version)
{
    const QRTables::BlockLayout &layout = QRTables::LevelHBlocks(version);
    Q_ASSERT(data.size() == layout.DataCodewords());
    const int ec = layout.EcPerBlock;

    struct Block
    {
        int Start;
        int Length;
        std::vector<quint8> Ec;
    };
    std::vector<Block> blocks;
    blocks.reserve(layout.Blocks());
    int start = 0;
    for (int b = 0; b < layout.Blocks(); ++b) {
        const int length = b < layout.Group1Blocks ? layout.Group1Data : layout.Group2Data;
        Block block{start, length, std::vector<quint8>(ec, 0)};
        QRTables::ReedSolomonRemainder(reinterpret_cast<const quint8 *>(data.constData()) + start,
                                       length, ec, block.Ec.data());
        blocks.push_back(std::move(block));
        start += length;
    }

    QByteArray out;
    out.reserve(layout.TotalCodewords());
    // Codewords are interleaved by taking one from each block in turn. With blocks of 11 and 12
    // data codewords, the last round skips the shorter ones.
    const int longest = std::max(layout.Group1Data, layout.Group2Data);
    for (int i = 0; i < longest; ++i)
        for (const Block &block : blocks)
            if (i < block.Length)
                out.append(data[block.Start + i]);
    for (int i = 0; i < ec; ++i)
        for (const Block &block : blocks)
            out.append(char(block.Ec[i]));
    return out;
}

void PlaceDataBits(Matrix &matrix, const QByteArray &codewords)
{
    const int n = matrix.Size;
    const qsizetype totalBits = codewords.size() * 8;
    qsizetype bit = 0;
    for (int right = n - 1; right >= 1; right -= 2) {
        // Column 6 is the vertical timing line. Stepping over it shifts the remaining pairs to 5,
        // 3 and 1, and the test below still alternates the direction.
        if (right == 6)
            right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < n; ++step) {
            const int row = upward ? n - 1 - step : step;
            for (int column = right; column >= right - 1; --column) {
                // A placed light bit has the same code as a free module. That works because each
                // module is visited once, but a second call on the same matrix would write over
                // those light bits.
                if (matrix.At(column, row) != FreeOrLight)
                    continue;
                // Modules left over after the last codeword stay light and are masked like data.
                if (bit >= totalBits)
                    return;
                const bool dark = (quint8(codewords[bit >> 3]) >> (7 - (bit & 7))) & 1;
                matrix.Set(column, row, dark ? DarkData : FreeOrLight);
                ++bit;
            }
        }
    }
}

// Expects an unmasked matrix with its data in place. Until this has run, the reserved modules hold
// no colour of their own, so the symbol can't be scored or drawn.
void ApplyMask(Matrix &matrix, int version, int mask)
{
    MaskData(matrix, mask);
    WriteFormatInformation(matrix, mask);
    WriteVersionInformation(matrix, version);
}

int PenaltyScore(const Matrix &matrix)
{
    const int n = matrix.Size;
    const size_t total = size_t(n) * n;
    std::vector<quint8> rows(total);
    std::vector<quint8> columns(total);
    for (size_t i = 0; i < total; ++i)
        rows[i] = matrix.Modules[i] & 1;
    // The transposed copy lets LinePenalty read a column as one contiguous line.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            columns[size_t(c) * n + r] = rows[size_t(r) * n + c];

    int score = 0;
    for (int i = 0; i < n; ++i) {
        score += LinePenalty(&rows[size_t(i) * n], n);
        score += LinePenalty(&columns[size_t(i) * n], n);
    }
    int blocks = 0;
    for (int r = 0; r + 1 < n; ++r) {
        const quint8 *a = &rows[size_t(r) * n];
        const quint8 *b = a + n;
        // The 2 x 2 squares overlap, so a uniform 3 x 3 area counts as four of them and costs 12.
        for (int c = 0; c + 1 < n; ++c)
            blocks += ((a[c] ^ a[c + 1]) | (a[c] ^ b[c]) | (a[c] ^ b[c + 1])) == 0;
    }
    score += 3 * blocks;
    int dark = 0;
    for (quint8 d : rows)
        dark += d;
    // Adds 10 for each full 5 percent by which the dark share differs from half. With 250 dark
    // modules of 441, |5000 - 4410| / 441 is 1, so 10 is added.
    score += 10 * (std::abs(20 * dark - 10 * int(total)) / int(total));
    return score;
}

int ApplyBestMask(Matrix &matrix, int version)
{
    int bestMask = 0;
    int bestScore = 0;
    Matrix best;
    for (int mask = 0; mask < 8; ++mask) {
        Matrix trial = matrix;
        ApplyMask(trial, version, mask);
        const int score = PenaltyScore(trial);
        // Mask 0 sets the first score to beat; after that only a strictly lower score wins, so a
        // tie keeps the lower mask number.
        if (mask == 0 || score < bestScore) {
            bestMask = mask;
            bestScore = score;
            best = std::move(trial);
        }
    }
    matrix = std::move(best);
    return bestMask;
}

Symbol Encode(const QByteArray &bytes, int version, int mask)
{
    Symbol symbol;
    // Refused input returns the default symbol, which GenerateQR recognises by Version 0. The size
    // test also upholds what EncodeData only asserts.
    if (version < QRTables::MinVersion || version > QRTables::MaxVersion || bytes.isEmpty() ||
        bytes.size() > Capacity(version))
        return symbol;
    symbol.Modules = PlaceFunctionPatterns(version);
    PlaceDataBits(symbol.Modules, AddErrorCorrection(EncodeData(bytes, version), version));
    // A mask outside 0 to 7 asks for the one with the lowest penalty.
    if (mask >= 0 && mask < 8) {
        ApplyMask(symbol.Modules, version, mask);
        symbol.Mask = mask;
    } else {
        symbol.Mask = ApplyBestMask(symbol.Modules, version);
    }
    symbol.Version = version;
    return symbol;
}

} // namespace QRSymbol
