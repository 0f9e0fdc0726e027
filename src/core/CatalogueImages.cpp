/*
 * Packs named tables and blobs into one byte image and reads its directory back. Bake turns the
 * tables into list images, puts the blobs behind them and writes a header, a fixed-size directory
 * and then the data. Open checks mark, version and bounds and returns entries that point into the
 * caller's memory, which must outlive them. Both copy the structs as raw memory, so writer and
 * reader need the same byte order and struct layout.
 */
#include "core/CatalogueImages.h"

#include "platform/Exceptions.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'P', 'D', 'X', 'T', 'A', 'B', 'L', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kPage = 4096;

struct THeader
{
    char magic[8];
    std::uint32_t version;
    std::uint32_t count;
};

struct TDirEntry
{
    char name[56]; // Latin-1, zero-padded
    std::uint64_t offset;
    std::uint64_t size;
};

// Rounds up to a multiple of kPage, which must be a power of two for the mask to work: 1 gives
// 4096, 4096 stays 4096, 4097 gives 8192.
std::uint64_t pageUp(std::uint64_t n)
{
    return (n + kPage - 1) & ~(kPage - 1);
}

[[noreturn]] void damaged(const char *what)
{
    throw EStringListError(QStringLiteral("Damaged catalogue tables: %1").arg(QLatin1String(what)));
}

} // namespace

QByteArray CatalogueImages::Bake(const QList<TTable> &tables, const QList<TBlob> &blobs)
{
    QList<TBlob> entries;
    entries.reserve(tables.size() + blobs.size());
    for (const TTable &t : tables)
        entries.append({t.name, t.list.ToImage()});
    entries.append(blobs);
    QList<QByteArray> images;
    images.reserve(entries.size());
    THeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    h.count = std::uint32_t(entries.size());
    std::vector<TDirEntry> dir(size_t(entries.size()));
    // With three entries, header and directory take 16 + 3 * 72 = 232 bytes, so the first data
    // starts at 4096.
    std::uint64_t at = pageUp(sizeof h + dir.size() * sizeof(TDirEntry));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray name = entries[i].name.toLatin1();
        // At most 55 bytes fit, because Open needs a zero byte after the name.
        if (name.isEmpty() || size_t(name.size()) >= sizeof dir[0].name)
            throw EStringListError(QStringLiteral("Bad table name \"%1\"").arg(entries[i].name));
        std::memcpy(dir[size_t(i)].name, name.constData(), size_t(name.size()));
        images.append(entries[i].bytes);
        dir[size_t(i)].offset = at;
        dir[size_t(i)].size = std::uint64_t(images.back().size());
        // An empty entry takes no page, so the next one gets the same offset.
        at = pageUp(at + dir[size_t(i)].size);
    }
    QByteArray out(qsizetype(at), '\0');
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, dir.data(), dir.size() * sizeof(TDirEntry));
    for (size_t i = 0; i < dir.size(); ++i)
        std::memcpy(out.data() + dir[i].offset, images[qsizetype(i)].constData(), dir[i].size);
    return out;
}

QList<CatalogueImages::TEntry> CatalogueImages::Open(const void *data, size_t size)
{
    if (size < sizeof(THeader) || std::uintptr_t(data) % kPage != 0)
        damaged("too short or misaligned");
    THeader h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        damaged("not a file of tables");
    if (h.version != kVersion)
        damaged("unknown version");
    // Dividing the space left, instead of multiplying the count, cannot overflow.
    if (h.count > (size - sizeof h) / sizeof(TDirEntry))
        damaged("directory beyond the end");
    const auto *base = static_cast<const char *>(data);
    QList<TEntry> out;
    out.reserve(h.count);
    for (std::uint32_t i = 0; i < h.count; ++i) {
        TDirEntry e;
        std::memcpy(&e, base + sizeof h + i * sizeof(TDirEntry), sizeof e);
        // The offset is compared with the size first, so that the subtraction cannot wrap around.
        if (e.offset % kPage != 0 || e.offset > size || e.size > size - e.offset)
            damaged("table beyond the end");
        const size_t length = strnlen(e.name, sizeof e.name);
        if (length == sizeof e.name)
            damaged("bad table name");
        out.append(
            {QString::fromLatin1(e.name, qsizetype(length)), base + e.offset, size_t(e.size)});
    }
    return out;
}
