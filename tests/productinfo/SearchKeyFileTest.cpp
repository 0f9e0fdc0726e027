#include "productinfo/SearchKeyFile.h"

#include "CustomerFixtures.h"
#include "core/ListFilters.h"
#include "core/ProductListColumns.h"
#include "platform/IniFile.h"

#include <QCollator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace F = SearchKeyField;

TEST(SearchKeyFile, KeyLines)
{
    const struct
    {
        const char *line;
        const char *fields[11]; // customer part number, then fields 1..10
        const char *item;
    } cases[] = {
        {"ABC-1=10000;ID-1;ID-2;doc.pdf;p.png;s.png;a;b;c;d|e",
         {"ABC-1", "10000", "ID-1", "ID-2", "doc.pdf", "p.png", "s.png", "a", "b", "c", "d;e"},
         "ABC-1 | ID-1 | ID-2"},
        // Only a part number: no ident codes, the item is the key alone.
        {"K2=1002304", {"K2", "1002304", "", "", "", "", "", "", "", "", ""}, "K2"},
        {"K3=77;ID|1;;;;;x|y;",
         {"K3", "77", "ID|1", "", "", "", "", "x|y", "", "", ""},
         "K3 | ID|1"},
        {"K4=", {"K4", "", "", "", "", "", "", "", "", "", ""}, "K4"},
        {"=9;A", {"", "9", "A", "", "", "", "", "", "", "", ""}, " | A"},
        // The first "=" ends the customer part number, which may hold a ";".
        {"A;B=1=2;X=Y", {"A;B", "1=2", "X=Y", "", "", "", "", "", "", "", ""}, "A;B | X=Y"},
        {"no key line", {"", "", "", "", "", "", "", "", "", "", ""}, ""},
        {"K5=1;", {"K5", "1", "", "", "", "", "", "", "", "", ""}, "K5"},
        // Past the tenth field the line is left out.
        {"K6=1;2;3;4;5;6;7;8;9;10;11",
         {"K6", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         "K6 | 2 | 3"},
    };
    for (const auto &c : cases) {
        const TAddSearchKey key = ParseSearchKeyLine(QString::fromLatin1(c.line));
        for (size_t i = 0; i < 11; ++i)
            EXPECT_EQ(key.Fields[i], QString::fromLatin1(c.fields[i])) << c.line << " " << i;
        EXPECT_EQ(SearchKeyItem(key), QString::fromLatin1(c.item)) << c.line;
    }
}

TEST(SearchKeyFile, ReadsTheFirstFile)
{
    TCustomerFolderFixture f;
    f.Write(QStringLiteral("AdditionalSearchkey.txt"),
            QStringLiteral("[Settings]\nAdditionalSearchDescription=Our no.\nShowFastType=1\n"
                           "ShowInTree=0\nDocumentation=Manual\nColor=clRed\nBackColor=oops\n"
                           "ColumnWidth1=100\n[Additional_SearchKey]\nbeta=1002304;D1;D2\n"
                           "Alpha=10000\nno key line\nAlpha2=9;X1\n"));
    f.Write(QStringLiteral("AdditionalSearchkey2.txt"),
            QStringLiteral("[Additional_SearchKey]\nZZZ=77\n"));
    QStringList problems;
    const TSearchKeyFile s = ReadSearchKeyFile(
        f.Folder(),
        CustomerFiles::ListDataFolderFiles(f.Folder(), QStringLiteral("AdditionalSearchkey*.txt")),
        QDate(2026, 1, 1), problems);
    ASSERT_TRUE(s.Loaded);
    EXPECT_EQ(s.Description, QStringLiteral("Our no."));
    EXPECT_TRUE(s.ShowFastType);
    EXPECT_FALSE(s.ShowInTree);
    EXPECT_EQ(s.Documentation, QStringLiteral("Manual"));
    EXPECT_EQ(s.Color, 0x0000FFu);
    EXPECT_EQ(s.BackColor, 0x00CEFFFFu); // unreadable: the default, and a note of it
    EXPECT_EQ(problems.size(), 1);
    EXPECT_EQ(s.ColumnWidth1, 100);
    EXPECT_EQ(s.ColumnWidth2, 250);
    // Sorted without regard to case: a small b after a capital A.
    EXPECT_EQ(SearchKeyItems(s.Keys), (QStringList{"Alpha", "Alpha2 | X1", "beta | D1 | D2"}));
    EXPECT_EQ(s.Keys[2].Field(F::PartNo), QStringLiteral("1002304"));
    EXPECT_EQ(s.TwoLinePartNos, QStringList{QStringLiteral("1002304")});
}

TEST(SearchKeyFile, WrittenLineReadsBack)
{
    // A ";" in the tenth field goes out as "|" and reads back as ";".
    const QString line = BuildSearchKeyLine(
        QStringLiteral("C-1"), QStringLiteral("10000"), QStringLiteral("ID1"), QString(),
        QStringLiteral("%exedir%\\doc.pdf"), QString(), QString(), QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x;y"));
    EXPECT_EQ(line, QStringLiteral("C-1=10000;ID1;;%exedir%\\doc.pdf;;;a;b;c;x|y"));
    const TAddSearchKey key = ParseSearchKeyLine(line);
    EXPECT_EQ(key.Fields[F::FirstAddText + 3], QStringLiteral("x;y"));
    EXPECT_EQ(key.Fields[F::DocLink], QStringLiteral("%exedir%\\doc.pdf"));

    EXPECT_FALSE(SearchKeyFieldAccepts(TSearchKeyField::CustomerPartNo, QStringLiteral("A=B")));
    EXPECT_TRUE(SearchKeyFieldAccepts(TSearchKeyField::CustomerPartNo, QStringLiteral("A;B")));
    EXPECT_FALSE(SearchKeyFieldAccepts(TSearchKeyField::Field, QStringLiteral("a;b")));
    EXPECT_TRUE(SearchKeyFieldAccepts(TSearchKeyField::LastField, QStringLiteral("a;b")));
}

TEST(SearchKeyFile, BoxItemColumns)
{
    const TSearchKeyItemLayout l = SearchKeyItemLayout(
        QRect(10, 40, 600, 18), QStringLiteral("ABC-1 | ID-1 | ID-2"), 100, 200);
    EXPECT_EQ(l.Texts[0], QStringLiteral("ABC-1 "));
    EXPECT_EQ(l.Texts[1], QStringLiteral(" ID-1 "));
    EXPECT_EQ(l.Texts[2], QStringLiteral(" ID-2"));
    // With both widths 100 the third column starts 200 pixels from the item's left edge.
    EXPECT_EQ(l.Columns[0].left(), 12);
    EXPECT_EQ(l.Columns[0].right(), 10 + 100 - 2 - 1);
    EXPECT_EQ(l.Columns[2].left(), 10 + 200 + 2);
    EXPECT_EQ(l.Lines, (std::array<int, 2>{108, 208}));
    EXPECT_EQ(SearchKeyItemLayout(QRect(0, 0, 10, 10), QStringLiteral("K2"), 150, 400).Texts[1],
              QString());
}

// The sort keys order the lines as comparing the texts with the collator does, and lines
// equal without regard to case keep their order, also across the runs a long list is sorted
// in.
TEST(SearchKeyFile, SortMatchesTheCollator)
{
    const QStringList pieces = {"a",  "A",  "b", "B-1", "b_2", "10", "9",  "\u00e4", "Z",
                                "zz", " x", "x", "-",   "=",   "a=", "A=", "\u00df", "ss"};
    QStringList lines;
    for (int i = 0; i < 9000; ++i)
        lines.append(pieces[i % pieces.size()] + pieces[(i * 7) % pieces.size()] +
                     QString::number(i % 5));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList expected = lines;
    std::stable_sort(expected.begin(), expected.end(), [&](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    SortSearchKeyLines(lines);
    EXPECT_EQ(lines, expected);
}

// A long file read in pieces on the worker threads gives the keys that reading every line of it
// as an ini file, sorting the key lines and splitting each does: blanks, comments, lines
// without "=", line ends of every kind, a second key section, keys equal but for case (they
// keep their order across the runs of the sort) and a "|" in the tenth field.
TEST(SearchKeyFile, LongFileReadsAsEachLineSplitAlone)
{
    const QStringList shapes = {"  Key-%1 = %2;ID-%1;ID2-%1;;;;;;;a|b  ",
                                "key-%1=1",
                                "; comment=%1",
                                "",
                                "no key line %1",
                                "\t",
                                "KEY-%1=1",
                                "\u00c4\u00dfer-%1=%2;x|y;;;;;;;;;|",
                                "=%1;no customer number",
                                "k%1=%2;1;2;3;4;5;6;7;8;9;10;11;12",
                                "Key-%1=1;;ID2-%2",
                                "kEy-%3=1",
                                "KeY-%3=1"};
    const QStringList ends = {"\r\n", "\n", "\r"};
    QString text = QStringLiteral("[Settings]\r\nShowFastType=1\r\n[Additional_SearchKey]\r\n");
    for (int i = 0; i < 30000; ++i) {
        if (i == 15000)
            text += QStringLiteral("[Other]\nx=1\n [ additional_searchkey ] \n");
        text += QString(shapes[(i * 7) % shapes.size()])
                    .replace(QStringLiteral("%1"), QString::number((i * 37) % 3000))
                    .replace(QStringLiteral("%2"), QString::number(i))
                    .replace(QStringLiteral("%3"), QString::number(i % 200)) +
                ends[i % 3];
    }
    TCustomerFolderFixture folder;
    folder.WriteBytes(QStringLiteral("AdditionalSearchkey.txt"),
                      TextCodec::encode(text, TextCodec::Encoding::Utf8));
    QStringList problems;
    const TSearchKeyFile s = ReadSearchKeyFile(folder.Folder(), {"AdditionalSearchkey.txt"},
                                               QDate(2026, 1, 1), problems);

    TMemIniFile ini;
    ini.SetText(text);
    QStringList lines = ini.ReadSectionValues(QStringLiteral("Additional_SearchKey"));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    for (const QString &line : std::as_const(lines))
        keyed.emplace_back(collator.sortKey(line), line);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    TSearchKeyTable expected;
    QStringList twoLine;
    for (const auto &[key, line] : keyed) {
        if (!line.contains(u'='))
            continue;
        expected.AppendLine(line);
        if (!expected[expected.size() - 1].Field(F::ID2).isEmpty())
            twoLine.append(expected[expected.size() - 1].Text(F::PartNo));
    }

    ASSERT_GT(expected.size(), 4 * 4096); // runs of the sort
    ASSERT_EQ(s.Keys.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k) {
        for (int field = 0; field < 11; ++field)
            ASSERT_EQ(s.Keys.Field(k, field), expected.Field(k, field)) << k << " " << field;
    }
    EXPECT_EQ(s.TwoLinePartNos, twoLine);
    ASSERT_EQ(s.PartNoHashes.size(), size_t(s.Keys.size()));
    for (qsizetype k = 0; k < s.Keys.size(); ++k)
        ASSERT_EQ(s.PartNoHashes[size_t(k)],
                  TSearchKeyIndex::PartNoHash(s.Keys.Field(k, F::PartNo)))
            << k;
}

} // namespace
