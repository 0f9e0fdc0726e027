#include "platform/IniFile.h"

#include "platform/Exceptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TMemIniFile, WriteBackKeepsValuesRaw)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Customer.txt"));
    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("Filter"), QStringLiteral("Text"),
                    QStringLiteral("a,b\\c%20;d"));
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("filter"), QStringLiteral("TEXT"), {}),
              QStringLiteral("a,b\\c%20;d"));
}

// What would not read back as written is refused, and the file's content stays as it was.
TEST(TMemIniFile, RefusesWhatWouldNotReadBack)
{
    const struct
    {
        const char *section, *key, *value;
    } cases[] = {
        {"Filter", "Text", "first\nInjected=1"},
        {"Filter", "Text", "first\rsecond"},
        {"Filter", "Two\nLines", "x"},
        {"Filter\n[Other]", "Text", "x"},
        {"Filter", "Key=Part", "x"},
        {"Filter", ";Comment", "x"},
        {"Filter", "[Section]", "x"},
    };
    for (const auto &c : cases) {
        TMemIniFile ini;
        ini.SetText(QStringLiteral("[Filter]\r\nText=old\r\n"));
        const QString before = ini.Text();
        EXPECT_THROW(ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     QString::fromUtf8(c.value)),
                     EFileError)
            << c.section << " / " << c.key << " / " << c.value;
        EXPECT_EQ(ini.Text(), before);
    }
}

// A section read as lines alone keeps every line as read (both parts of a section named
// twice, lines without "="), while the other sections still answer by key.
TEST(TMemIniFile, LinesOnlySection)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[Settings]\r\nColor=clRed\r\n[List]\r\nb=2\r\n; note\r\n"
                               "plain\r\n[Other]\r\nx=1\r\n[list]\r\n a = 1 \r\n"),
                QStringLiteral("LIST"));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("List")),
              (QStringList{"b=2", "plain", "a = 1"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("settings"), QStringLiteral("color"), {}),
              QStringLiteral("clRed"));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("X")));
}

} // namespace
