#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"
#include "platform/HashedStringListBlock.h"

#include <bit>
#include <cstring>

// An image: the header, then the line starts, the hash slots and the text, each array on a
// 64-byte boundary from the image's start, in the byte order of the machine that reads it.
namespace {

constexpr char kMagic[8] = {'P', 'D', 'X', 'L', 'I', 'N', 'E', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr size_t kAlign = 64;

struct TImageHeader
{
    char magic[8];
    std::uint32_t version;
    std::uint32_t count;        // lines
    std::uint32_t textUnits;    // UTF-16 units, each line followed by one U+0000
    std::uint32_t slotCount;    // a power of two
    std::uint64_t startsOffset; // count + 1 values
    std::uint64_t slotsOffset;
    std::uint64_t textOffset;
    std::uint64_t size; // the whole image
};
static_assert(sizeof(TImageHeader) == 56);

size_t alignUp(size_t n)
{
    return (n + kAlign - 1) & ~(kAlign - 1);
}

[[noreturn]] void damaged(const char *what)
{
    throw EStringListError(
        QStringLiteral("Damaged string list image: %1").arg(QLatin1String(what)));
}

// Whether an array of n elements of the size at the offset lies inside the image.
bool fits(std::uint64_t offset, std::uint64_t n, std::uint64_t elementSize, std::uint64_t size)
{
    return offset % kAlign == 0 && offset <= size && n <= (size - offset) / elementSize;
}

} // namespace

QByteArray THashedStringList::ToImage() const
{
    const TBlock empty;
    const TBlock &block = m_block ? *m_block : empty;
    const std::span<const std::uint32_t> starts = block.starts();
    const std::span<const std::uint64_t> hash = block.hashView();
    const QStringView text = QStringView(block.text).first(qsizetype(starts.back()));

    TImageHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.count = std::uint32_t(block.count());
    h.textUnits = std::uint32_t(text.size());
    h.slotCount = std::uint32_t(hash.size());
    h.startsOffset = alignUp(sizeof h);
    h.slotsOffset = alignUp(h.startsOffset + starts.size_bytes());
    h.textOffset = alignUp(h.slotsOffset + hash.size_bytes());
    h.size = alignUp(h.textOffset + size_t(text.size()) * sizeof(char16_t));

    QByteArray image(qsizetype(h.size), '\0');
    char *d = image.data();
    std::memcpy(d, &h, sizeof h);
    // An empty list has no hash and no text: memcpy takes no null source, even for 0 bytes.
    const auto put = [d](size_t offset, const void *from, size_t bytes) {
        if (bytes != 0)
            std::memcpy(d + offset, from, bytes);
    };
    put(h.startsOffset, starts.data(), starts.size_bytes());
    put(h.slotsOffset, hash.data(), hash.size_bytes());
    put(h.textOffset, text.data(), size_t(text.size()) * sizeof(char16_t));
    return image;
}

THashedStringList THashedStringList::FromImage(const void *image, size_t size)
{
    // Only the header and the ends of the starts are read here: the arrays stay untouched
    // until a look-up needs them.
    if (size < sizeof(TImageHeader) || std::uintptr_t(image) % alignof(std::uint64_t) != 0)
        damaged("too short or misaligned");
    TImageHeader h;
    std::memcpy(&h, image, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        damaged("not an image");
    if (h.version != kVersion)
        damaged("unknown version");
    if (h.size > size)
        damaged("truncated");
    if (!std::has_single_bit(h.slotCount) || h.slotCount <= h.count)
        damaged("bad hash size");
    if (!fits(h.startsOffset, std::uint64_t(h.count) + 1, sizeof(std::uint32_t), h.size) ||
        !fits(h.slotsOffset, h.slotCount, sizeof(std::uint64_t), h.size) ||
        !fits(h.textOffset, h.textUnits, sizeof(char16_t), h.size))
        damaged("arrays beyond its end");
    const auto *base = static_cast<const char *>(image);
    const std::span starts(reinterpret_cast<const std::uint32_t *>(base + h.startsOffset),
                           size_t(h.count) + 1);
    if (starts.front() != 0 || starts.back() != h.textUnits)
        damaged("line starts do not match the text");
    const std::span hash(reinterpret_cast<const std::uint64_t *>(base + h.slotsOffset),
                         size_t(h.slotCount));
    auto block = std::make_shared<TBlock>(reinterpret_cast<const char16_t *>(base + h.textOffset),
                                          h.textUnits, starts, hash);
    return THashedStringList(std::move(block));
}
