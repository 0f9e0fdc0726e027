#include "platform/Registry.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    }
    void TearDown() override
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }

    static constexpr auto kKey = "Software\\Varko\\Pardex";
    QTemporaryDir dir;
};

TEST_F(RegistryTest, ReaderRules)
{
    {
        TRegistry raw;
        ASSERT_TRUE(raw.OpenKey(QString::fromLatin1(kKey), true));
        raw.WriteString(QStringLiteral("BoolTwo"), QStringLiteral("2"));
        raw.WriteString(QStringLiteral("BoolYes"), QStringLiteral("yes"));
        raw.WriteString(QStringLiteral("IntAsText"), QStringLiteral("42"));
        raw.WriteString(QStringLiteral("IntHex"), QStringLiteral("$1F"));
        raw.WriteInteger(QStringLiteral("IntDword"), -7);
        raw.WriteBinaryData(QStringLiteral("Blob"), QByteArray("\x01\x02", 2));
    }
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("BoolTwo"), false));  // any non-zero number
    EXPECT_FALSE(ini.ReadBool({}, QStringLiteral("BoolYes"), false)); // non-numeric: default
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("BoolYes"), true));
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("Missing"), true));
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("IntAsText"), 0), 42);
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("IntHex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("intdword"), 0), -7); // names without case
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("Blob"), 5), 5);      // other type: default
    EXPECT_EQ(ini.ReadString({}, QStringLiteral("IntDword"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.ReadBinaryStream({}, QStringLiteral("BLOB")), QByteArray("\x01\x02", 2));
    EXPECT_EQ(ini.ReadDate({}, QStringLiteral("Blob"), 1.5), 1.5); // not 8 bytes
}

TEST_F(RegistryTest, WriterKeepsTypesAndSurvivesARestart)
{
    {
        TRegistryIniFile ini(QString::fromLatin1(kKey));
        ini.WriteBool({}, QStringLiteral("Flag"), true);
        ini.WriteInteger({}, QStringLiteral("Width"), 720);
        ini.WriteString({}, QStringLiteral("Text"), QStringLiteral("a=b\\c\r\nd [e]; \u00e4"));
        ini.WriteString({}, QStringLiteral("Odd=Name"), QStringLiteral("x"));
        ini.WriteDate({}, QStringLiteral("LastUpdateChecked"), 45000.25);
        ini.WriteBinaryStream({}, QStringLiteral("List1"), QByteArray("\0\xff", 2));
        ini.UpdateFile();
    }
    RegistryConfig::reset(); // as a new start
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKeyReadOnly(QString::fromLatin1(kKey)));
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Flag")), RegDataType::String);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Flag")), QStringLiteral("1"));
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Width")), RegDataType::Integer);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Text")), QStringLiteral("a=b\\c\r\nd [e]; \u00e4"));
    EXPECT_EQ(raw.ReadString(QStringLiteral("odd=name")), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(raw.ReadDate(QStringLiteral("LastUpdateChecked")), 45000.25);
    EXPECT_EQ(raw.ReadBinaryData(QStringLiteral("List1")), QByteArray("\0\xff", 2));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Varko/Pardex.ini")));
}

TEST_F(RegistryTest, IntegerOverAnExistingTextStaysText)
{
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    ini.WriteString({}, QStringLiteral("Zoom"), QStringLiteral("12"));
    ini.WriteInteger({}, QStringLiteral("Zoom"), 14);
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey(QString::fromLatin1(kKey), false));
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Zoom")), RegDataType::String);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Zoom")), QStringLiteral("14"));
}

TEST_F(RegistryTest, SubkeysAreSectionsOfTheProductFile)
{
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Varko\\CAD\\3.1"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Varko\\CAD\\3.1"), true));
    reg.WriteString(QStringLiteral("InstallDir"), QStringLiteral("/opt/cad"));
    reg.CloseKey();
    RegistryConfig::reset();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("software\\varko\\cad\\3.1")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Varko\\CAD\\3.1")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("InstallDir")), QStringLiteral("/opt/cad"));
    EXPECT_THROW(reg.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
    // A key name cannot leave the store's folder.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\..\\..\\etc"), true));
}

TEST_F(RegistryTest, AnUnwritableStoreReportsAtUpdate)
{
    QFile blocker(dir.path() + QStringLiteral("/Varko"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    ini.WriteInteger({}, QStringLiteral("A"), 1);
    EXPECT_THROW(ini.UpdateFile(), ERegistryException);
}

TEST(StrToIntDef, DelphiNumberRules)
{
    struct Case
    {
        const char16_t *text;
        int expected;
    } cases[] = {
        {u"42", 42},
        {u" 42", 42},
        {u"42 ", -1},
        {u"-5", -5},
        {u"+5", 5},
        {u"$ff", 255},
        {u"0x10", 16},
        {u"", -1},
        {u"1.5", -1},
        {u"yes", -1},
        {u"2147483647", 2147483647},
        {u"2147483648", -1},
        {u"-2147483648", -2147483647 - 1},
        {u"$FFFFFFFF", -1 /* bit pattern of -1 */},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf16(c.text), -1), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
