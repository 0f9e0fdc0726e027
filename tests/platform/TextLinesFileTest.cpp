#include "platform/TextLinesFile.h"

#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file edited line by line goes back in its own encoding, mark and line breaks.
TEST(TTextLinesFile, WritesBackAsItCame)
{
    const struct
    {
        QByteArray in;
        QByteArray out; // after appending the line "\u00E9"
    } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n\xE9\r\n"}, // 8-bit code page
        {"a\nb", "a\nb\n\xE9\n"},             // LF, no final break
        {"\xEF\xBB\xBF"
         "a\r\n",
         "\xEF\xBB\xBF"
         "a\r\n\xC3\xA9\r\n"}, // UTF-8 with its mark
        {QByteArray("\xFF\xFE"
                    "a\0\n\0",
                    6),
         QByteArray("\xFF\xFE"
                    "a\0\n\0\xE9\0\n\0",
                    10)},
        {"", "\xE9\r\n"},
        // Only the first mark is one: a second U+FEFF is text and goes back with it.
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\r\n\xC3\xA9\r\n"},
    };
    for (const auto &c : cases) {
        TTextLinesFile f = TTextLinesFile::FromData(c.in);
        f.Lines.append(QStringLiteral("\u00E9"));
        EXPECT_EQ(f.Data(), c.out) << c.in.toHex().constData();
    }
    // A character that the code page cannot hold: the file becomes UTF-8 rather than lose it.
    TTextLinesFile ansi = TTextLinesFile::FromData("a\r\n");
    ansi.Lines.append(QStringLiteral("\u4E2D"));
    EXPECT_EQ(ansi.Data(), QByteArray("\xEF\xBB\xBF"
                                      "a\r\n\xE4\xB8\xAD\r\n"));
}

TEST(TTextLinesFile, SaveKeepsTheAccessRights)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shared.txt"));
    writeAll(path, "x\r\n");
    const auto rights = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                        QFile::WriteGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, rights));
    TTextLinesFile f = TTextLinesFile::Load(path);
    f.Lines.append(QStringLiteral("y"));
    f.Save(path);
    EXPECT_EQ(readAll(path), QByteArray("x\r\ny\r\n"));
    const QFile::Permissions ownerGroupOther(0x7077); // not the flags of the running user
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, rights & ownerGroupOther);
    EXPECT_THROW(TTextLinesFile::Load(dir.filePath(QStringLiteral("missing.txt"))), EFileError);
}

// Keys are found without regard to case; of two lines of one key the later one counts.
TEST(TMemIniFile, KeysWithoutCase)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[S]\nKey=1\nOther=x\nKEY=2\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("key"), {}), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("S")), (QStringList{"Key", "Other"}));
    ini.DeleteKey(QStringLiteral("S"), QStringLiteral("kEy"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("S"), QStringLiteral("key")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("OTHER"), {}),
              QStringLiteral("x"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("new"), 0), 3);
}

TEST(TMemIniFile, UpdateKeepsTheEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Customer.txt"));
    writeAll(path, "[Settings]\r\nText=caf\xE9\r\n");
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("settings"), QStringLiteral("text"), {}),
              QStringLiteral("caf\u00E9"));
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("More"), QStringLiteral("\u00FC"));
    ini.UpdateFile();
    EXPECT_EQ(readAll(path), QByteArray("[Settings]\r\nText=caf\xE9\r\nMore=\xFC\r\n\r\n"));
}

} // namespace
