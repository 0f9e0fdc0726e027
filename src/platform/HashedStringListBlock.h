#pragma once

#include "platform/HashedStringList.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The lines of a list: one text in which every line is followed by one U+0000, and the start
// of every line with the end of the text last. The hash over the lines is built on the
// first look-up, by whichever thread comes first. A block over a baked image reads the
// text, the starts and the hash in place and never changes.
class THashedStringList::TBlock
{
public:
    TBlock() : ownStarts{0} {}
    // A copy to change: the text and offsets, and the hash when it is built.
    TBlock(const TBlock &other);
    TBlock &operator=(const TBlock &) = delete;
    // Takes the text and splits it in place: every line break (CR LF, CR or LF) becomes one
    // U+0000, and a last line without a break gets one.
    explicit TBlock(QString decoded);
    // Over arrays laid out as this class lays them out, which stay until the program ends.
    TBlock(const char16_t *text, std::uint32_t textUnits, std::span<const std::uint32_t> starts,
           std::span<const std::uint64_t> hash);

    int count() const { return int(starts().size()) - 1; }
    std::span<const std::uint32_t> starts() const
    {
        return fixedStarts.empty() ? std::span<const std::uint32_t>(ownStarts) : fixedStarts;
    }
    QStringView line(int i) const
    {
        const std::span<const std::uint32_t> s = starts();
        const std::uint32_t begin = s[size_t(i)];
        return QStringView(text.constData() + begin, qsizetype(s[size_t(i) + 1] - begin - 1));
    }
    bool inImage() const { return !fixedStarts.empty(); }

    void append(QStringView value);
    int indexOf(QStringView value) const;
    void prefetch(QStringView value) const;
    // The hash slots, built first when they are not yet.
    std::span<const std::uint64_t> hashView() const;
    size_t allocatedBytes() const;

    QString text;
    // The starts of a block of its own (one that is not over an image).
    std::vector<std::uint32_t> ownStarts;
    bool permanent = false;

private:
    void buildHash() const;
    void insert(std::uint32_t h, int i) const;

    std::span<const std::uint32_t> fixedStarts;
    std::span<const std::uint64_t> fixedSlots;
    // Open addressing over the lines: per slot the hash of the line's upper-case form (high
    // half) and the line + 1 (low half; 0 is a free slot). A later line of the same value
    // takes over its slot.
    mutable std::vector<std::uint64_t> hashSlots;
    mutable std::atomic<bool> built{false};
    mutable std::mutex mutex;
};
