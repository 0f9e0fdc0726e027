#include "platform/HashedStringList.h"

#include "platform/Exceptions.h"
#include "platform/TextCodec.h"

#include <atomic>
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

} // namespace
