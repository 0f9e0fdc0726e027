#include "platform/HashedStringList.h"

#include "platform/Exceptions.h"
#include "platform/TextCodec.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace {

TEST(HashedStringList, IndexOfIsCaseInsensitiveAndReturnsTheLastDuplicate)
{
    THashedStringList list(QStringList{QStringLiteral("type"), QStringLiteral("ABC-12"),
                                       QStringLiteral("abc-12-x"), QStringLiteral("Abc-12"),
                                       QStringLiteral("\u00e4bc")});
    EXPECT_EQ(list.IndexOf(u"abc-12"), 3); // last of the duplicated values
    EXPECT_EQ(list.IndexOf(u"ABC-12-X"), 2);
    EXPECT_EQ(list.IndexOf(u"\u00c4BC"), 4); // beyond ASCII too
    EXPECT_EQ(list.IndexOf(u"abc"), -1);     // whole values only
    EXPECT_EQ(list.IndexOf(u""), -1);
}

// The look-up agrees with comparing the values' upper-case forms (QString::toUpper) for
// characters whose forms differ in length or lie beyond ASCII, and with a NUL inside a line.
TEST(HashedStringList, IndexOfComparesUpperCaseForms)
{
    const QStringList values{QStringLiteral("stra\u00dfe"),
                             QStringLiteral("STRASSE"),
                             QStringLiteral("\ufb01le"),
                             QStringLiteral("FILE"),
                             QStringLiteral("\u0131n"),
                             QStringLiteral("IN"),
                             QStringLiteral("\u212a"),
                             QStringLiteral("k"),
                             QStringLiteral("\u03c3\u03c2"),
                             QStringLiteral("\u03a3\u03a3"),
                             QString(),
                             QStringLiteral("a\u0000b"),
                             QStringLiteral("A\u0000B"),
                             QStringLiteral("ab"),
                             QStringLiteral("\u00e4"),
                             QStringLiteral("\u00c4")};
    const THashedStringList list(values);
    for (const QString &value : values) {
        int expected = -1;
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].toUpper() == value.toUpper())
                expected = i;
        }
        EXPECT_EQ(list.IndexOf(value), expected) << value.toStdString();
    }
    EXPECT_EQ(list.IndexOf(u"strasse"), 1);
    EXPECT_EQ(list.IndexOf(u"K"), 7); // the Kelvin sign is upper case already
}

TEST(HashedStringList, ChangesKeepTheLookUpRight)
{
    THashedStringList list(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(list.IndexOf(u"b"), 1);
    list.Insert(0, QStringLiteral("x"));
    EXPECT_EQ(list.IndexOf(u"b"), 2);
    list.Add(QStringLiteral("B"));
    EXPECT_EQ(list.IndexOf(u"b"), 3);
    list.Delete(3);
    list.Put(0, QStringLiteral("b"));
    EXPECT_EQ(list.IndexOf(u"b"), 2);
    list.Clear();
    EXPECT_EQ(list.IndexOf(u"b"), -1);
}

// No caller builds the look-up before sharing a list: the threads that meet a fresh list
// build it among themselves.
TEST(HashedStringList, LookUpsFromSeveralThreadsAtOnce)
{
    QStringList lines;
    for (int i = 0; i < 40000; ++i)
        lines.append(QString::number(i * 7));
    constexpr int kThreads = 8;
    for (int round = 0; round < 5; ++round) {
        const THashedStringList list(lines);
        std::latch start(kThreads);
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int i = t; i < 40000; i += 97) {
                    if (list.IndexOf(QString::number(i * 7)) != i)
                        ++wrong;
                }
                const THashedStringList copy = list; // copies meet the same list
                if (copy.IndexOf(QStringLiteral("7")) != 1)
                    ++wrong;
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        EXPECT_EQ(wrong, 0);
    }

    // A list moved away leaves an empty one behind.
    THashedStringList from(QStringList{QStringLiteral("a")});
    EXPECT_EQ(from.IndexOf(u"a"), 0);
    const THashedStringList to = std::move(from);
    EXPECT_EQ(to.IndexOf(u"a"), 0);
    EXPECT_EQ(from.IndexOf(u"a"), -1); // NOLINT(bugprone-use-after-move)
}

TEST(HashedStringList, AddedLinesAreFoundAsTheHashGrows)
{
    THashedStringList list(QStringList{QStringLiteral("x")});
    EXPECT_EQ(list.IndexOf(u"x"), 0); // the hash is built: the additions go into it
    for (int i = 0; i < 3000; ++i)
        list.Add(QString::number(i % 1000));
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(list.IndexOf(QString::number(i)), 2001 + i);
    EXPECT_EQ(list.Count(), 3001);
}

// A permanent list hands out its lines without copying them, and they stay readable after
// every list over them has gone. A change makes the list a copy of its own.
TEST(HashedStringList, PermanentListsHandOutTheirTextWithoutCopies)
{
    QString kept;
    {
        THashedStringList list =
            THashedStringList::LoadPermanent(QByteArray("\xEF\xBB\xBFpartno\r\n10000\r\n"));
        EXPECT_TRUE(list.IsPermanent());
        EXPECT_EQ(list.Strings(1).constData(), list.Strings(1).constData());
        EXPECT_EQ(list.Strings(1).constData(), list.View(1).data());
        kept = list[1];
        const THashedStringList copy = list;
        list.Add(QStringLiteral("10001"));
        EXPECT_FALSE(list.IsPermanent());
        EXPECT_EQ(list.lines(), (QStringList{"partno", "10000", "10001"}));
        EXPECT_EQ(copy.lines(), (QStringList{"partno", "10000"}));
        EXPECT_EQ(copy.IndexOf(u"10001"), -1);
        EXPECT_EQ(kept.constData(), copy.View(1).data());
    }
    EXPECT_EQ(kept, QStringLiteral("10000"));
}

// Lines of other lists are copies: they outlive changes of their list and the list itself,
// and changing a copy of a list leaves the list as it was.
TEST(HashedStringList, OtherListsHandOutCopies)
{
    THashedStringList list;
    list.SetText(u"a\r\nb\r\nc");
    const QString b = list[1];
    THashedStringList copy = list;
    copy.Put(1, QStringLiteral("B2"));
    copy.Delete(0);
    copy.Insert(2, QStringLiteral("d"));
    EXPECT_EQ(copy.lines(), (QStringList{"B2", "c", "d"}));
    EXPECT_EQ(list.lines(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list.IndexOf(u"B2"), -1);
    EXPECT_EQ(copy.IndexOf(u"b2"), 0);
    list.Clear();
    EXPECT_EQ(b, QStringLiteral("b"));
}

TEST(HashedStringList, LineAccessOutsideTheListRaises)
{
    THashedStringList list(QStringList{QStringLiteral("a")});
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
}

TEST(HashedStringList, SplitsLinesAsTheTablesAreWritten)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},               // a final break makes no empty line
        {"a\r\n\r\n", {"a", ""}},       // but an empty last value stays
        {"a\r\n\r\nb", {"a", "", "b"}}, // empty lines are values
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
    };
    for (const auto &c : cases) {
        THashedStringList list;
        list.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(list.lines(), c.lines) << c.text;
    }
}

TEST(HashedStringList, DecodesByByteOrderMark)
{
    THashedStringList utf8;
    utf8.LoadFromData(QByteArray("\xEF\xBB\xBFpartnoAsString\r\n\xC3\xA4\r\n"));
    EXPECT_EQ(utf8.lines(), (QStringList{"partnoAsString", "\u00e4"}));

    const QString text = QStringLiteral("10000;ABC;Ventil \u00fc\u20ac\r\n");
    THashedStringList utf16;
    utf16.LoadFromData(TextCodec::encode(text, TextCodec::Encoding::Utf16LE));
    EXPECT_EQ(utf16.lines(), QStringList{QStringLiteral("10000;ABC;Ventil \u00fc\u20ac")});

    THashedStringList ansi; // no mark: the Windows code page
    ansi.LoadFromData(QByteArray("HM\r\n\x80\xE4"));
    EXPECT_EQ(ansi.lines(), (QStringList{"HM", "\u20ac\u00e4"}));
}

TEST(HashedStringList, NameValueLines)
{
    THashedStringList list(
        QStringList{QStringLiteral("Key=1"), QStringLiteral("other"), QStringLiteral("KEY2=a=b")});
    EXPECT_EQ(list.Values(u"key"), QStringLiteral("1"));
    EXPECT_EQ(list.Values(u"key2"), QStringLiteral("a=b"));
    EXPECT_EQ(list.Values(u"other"), QString());
    EXPECT_EQ(list.Names(2), QStringLiteral("KEY2"));
}

// The bytes in an 8-byte aligned buffer of their own, as the program file holds an image.
struct TImageCopy
{
    explicit TImageCopy(const QByteArray &bytes)
        : words((size_t(bytes.size()) + 7) / 8 + 1), size(size_t(bytes.size()))
    {
        std::memcpy(words.data(), bytes.constData(), size);
    }
    const void *data() const { return words.data(); }
    std::vector<std::uint64_t> words;
    size_t size;
};

// A list over an image gives what the list it was made of gives, reads its text in place, and
// a change of it (or of a copy) goes into a block of its own, leaving the image as it was.
TEST(HashedStringList, ListsOverAnImageReadInPlaceAndCopyOnChange)
{
    THashedStringList source;
    source.LoadFromData(QByteArray("\xEF\xBB\xBFtype\r\nABC-12\r\n\r\nabc-12\n\xC3\xA4"
                                   "bc\rlast"));
    const QByteArray bytes = source.ToImage();
    const TImageCopy image(bytes);
    THashedStringList list = THashedStringList::FromImage(image.data(), image.size);
    EXPECT_TRUE(list.IsPermanent());
    EXPECT_EQ(list.lines(), source.lines());
    for (const QString value : {"type", "abc-12", "ABC-12", "", "\u00c4BC", "LAST", "absent"})
        EXPECT_EQ(list.IndexOf(value), source.IndexOf(value)) << value.toStdString();
    EXPECT_EQ(list.IndexOf(u"abc-12"), 3);
    const auto *begin = static_cast<const char *>(image.data());
    const auto *line = reinterpret_cast<const char *>(list.Strings(5).constData());
    EXPECT_TRUE(line > begin && line < begin + image.size);

    THashedStringList copy = list;
    copy.Add(QStringLiteral("ABC-12"));
    copy.Put(0, QStringLiteral("TYPE2"));
    EXPECT_EQ(copy.IndexOf(u"abc-12"), 6);
    EXPECT_EQ(copy.IndexOf(u"type2"), 0);
    EXPECT_FALSE(copy.IsPermanent());
    list.Delete(1);
    EXPECT_EQ(list.IndexOf(u"abc-12"), 2);
    EXPECT_EQ(std::memcmp(image.data(), bytes.constData(), image.size), 0);
    EXPECT_EQ(THashedStringList::FromImage(image.data(), image.size).lines(), source.lines());

    const QByteArray none = THashedStringList().ToImage();
    const TImageCopy empty(none);
    const THashedStringList emptyList = THashedStringList::FromImage(empty.data(), empty.size);
    EXPECT_EQ(emptyList.Count(), 0);
    EXPECT_EQ(emptyList.IndexOf(u""), -1);
}

// A damaged image gives a clear error, never a list that reads beyond it.
TEST(HashedStringList, ADamagedImageIsRefused)
{
    const QByteArray good =
        THashedStringList(QStringList{QStringLiteral("a"), QStringLiteral("bc")}).ToImage();
    struct Case
    {
        const char *what;
        int at; // the 32-bit field to overwrite, or -1 to cut the image
        std::uint32_t value;
    };
    const Case cases[] = {
        {"mark", 0, 0x21212121},
        {"version", 8, 2},
        {"line count beyond the end", 12, 0x10000000},
        {"line count against the text", 12, 1},
        {"text beyond the end", 16, 0x10000000},
        {"hash size not a power of two", 20, 24},
        {"hash smaller than the lines", 20, 2},
        {"starts beyond the end", 24, 0x7fffffc0},
        {"misaligned text", 40, 0x41},
        {"cut", -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        if (c.at < 0)
            bad.chop(8);
        else
            std::memcpy(bad.data() + c.at, &c.value, sizeof c.value);
        const TImageCopy image(bad);
        EXPECT_THROW(THashedStringList::FromImage(image.data(), image.size), EStringListError);
    }
    const TImageCopy image(good);
    EXPECT_THROW(THashedStringList::FromImage(image.data(), 20), EStringListError);
    EXPECT_THROW(
        THashedStringList::FromImage(static_cast<const char *>(image.data()) + 4, image.size - 4),
        EStringListError);
}

} // namespace
