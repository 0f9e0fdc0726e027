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

} // namespace
