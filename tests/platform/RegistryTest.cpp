/*
 * Exercises the settings store through its two interfaces, TRegistry for typed raw values and
 * TRegistryIniFile for reads with defaults and a save by UpdateFile. The fixture points the
 * current-user root at a temporary folder, where the key becomes an ini file. Tests write through
 * one object, often call RegistryConfig::reset to make the next object read the file again, and
 * then look at the values or at the file itself. Damage, concurrent saves and file permissions are
 * covered as well, and StrToIntDef is tested on its own without a store.
 */
#include "platform/Registry.h"

#include "platform/IniFile.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The root folder is a setting shared by the whole process, so a test sets it before it opens a
// key and the teardown clears it again.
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
        // Runs while dir still exists, since members are destroyed after TearDown; the store no
        // longer points at the folder when that is deleted.
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }

    // The leading "Software" has no folder of its own: this key is stored in Varko/Pardex.ini
    // below the root.
    static constexpr auto kKey = "Software\\Varko\\Pardex";
    QTemporaryDir dir;
};

TEST_F(RegistryTest, ReaderRules)
{
    {
        // Values go in through the raw interface, which fixes their types: text for the first
        // four, an integer for IntDword and bytes for Blob. The reads below then show which
        // conversions the ini interface makes.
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
    // The same value with the opposite default: the result follows the caller's default and is not
    // a fixed false.
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("BoolYes"), true));
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("Missing"), true));
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("IntAsText"), 0), 42);
    // A dollar sign marks hexadecimal, so $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("IntHex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("intdword"), 0), -7); // names without case
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("Blob"), 5), 5);      // other type: default
    // Conversion goes one way: text that holds a number reads as an integer, but an integer does
    // not read as text.
    EXPECT_EQ(ini.ReadString({}, QStringLiteral("IntDword"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.ReadBinaryStream({}, QStringLiteral("BLOB")), QByteArray("\x01\x02", 2));
    EXPECT_EQ(ini.ReadDate({}, QStringLiteral("Blob"), 1.5), 1.5); // not 8 bytes
}

TEST_F(RegistryTest, WriterKeepsTypesAndSurvivesARestart)
{
    // Names and texts that a line of the file could mistake for something else: a comment,
    // a section, blanks the reader trims, control characters.
    const QStringList awkward = {QStringLiteral(";comment"),    QStringLiteral("#hash"),
                                 QStringLiteral(" lead"),       QStringLiteral("trail "),
                                 QStringLiteral("[section]"),   QStringLiteral("tab\tend\t"),
                                 QStringLiteral("ctl\x01\x7f"), QStringLiteral("\\s\\u0041")};
    {
        // The block ends this object's life before the reset, so what is read afterwards comes
        // from the saved file.
        TRegistryIniFile ini(QString::fromLatin1(kKey));
        ini.WriteBool({}, QStringLiteral("Flag"), true);
        ini.WriteInteger({}, QStringLiteral("Width"), 720);
        // The value holds the separator, a backslash, a line break, brackets, a semicolon and a
        // letter outside ASCII; it must come back unchanged although the file is made of lines.
        ini.WriteString({}, QStringLiteral("Text"), QStringLiteral("a=b\\c\r\nd [e]; \u00e4"));
        ini.WriteString({}, QStringLiteral("Odd=Name"), QStringLiteral("x"));
        for (const QString &name : awkward)
            ini.WriteString({}, name, name);
        ini.WriteDate({}, QStringLiteral("LastUpdateChecked"), 45000.25);
        // The length is given because the first byte is zero; without it the array would end there
        // and be empty.
        ini.WriteBinaryStream({}, QStringLiteral("List1"), QByteArray("\0\xff", 2));
        ini.UpdateFile();
    }
    RegistryConfig::reset(); // as a new start
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKeyReadOnly(QString::fromLatin1(kKey)));
    // A bool is kept as the text "1", while WriteInteger on a new name keeps an integer.
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Flag")), RegDataType::String);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Flag")), QStringLiteral("1"));
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Width")), RegDataType::Integer);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Text")), QStringLiteral("a=b\\c\r\nd [e]; \u00e4"));
    // The equals sign belongs to the name and must not split it, and the lookup ignores case.
    EXPECT_EQ(raw.ReadString(QStringLiteral("odd=name")), QStringLiteral("x"));
    // Six names are written one by one and eight come from the list, so 14 must be found. A name
    // taken for a comment or a section would lower the count.
    EXPECT_EQ(raw.GetValueNames().size(), 6 + awkward.size());
    for (const QString &name : awkward)
        EXPECT_EQ(raw.ReadString(name), name) << name.toStdString();
    EXPECT_DOUBLE_EQ(raw.ReadDate(QStringLiteral("LastUpdateChecked")), 45000.25);
    EXPECT_EQ(raw.ReadBinaryData(QStringLiteral("List1")), QByteArray("\0\xff", 2));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Varko/Pardex.ini")));
}

TEST_F(RegistryTest, IntegerOverAnExistingTextStaysText)
{
    // WriteInteger keeps the type a value already has: over the text "12" it stores the text "14".
    // On a new name it would store an integer, as Width does in the test above.
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    ini.WriteString({}, QStringLiteral("Zoom"), QStringLiteral("12"));
    ini.WriteInteger({}, QStringLiteral("Zoom"), 14);
    // The second object sees the new value although UpdateFile was not called.
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey(QString::fromLatin1(kKey), false));
    EXPECT_EQ(raw.GetDataType(QStringLiteral("Zoom")), RegDataType::String);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Zoom")), QStringLiteral("14"));
}

TEST_F(RegistryTest, SubkeysAreSectionsOfTheProductFile)
{
    TRegistry reg;
    // The second argument says whether a missing key may be created: with false the open fails,
    // with true the same path succeeds.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Varko\\CAD\\3.1"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Varko\\CAD\\3.1"), true));
    reg.WriteString(QStringLiteral("InstallDir"), QStringLiteral("/opt/cad"));
    // A TRegistry has no update call here; once the key is closed, its values must be found again
    // after the reset.
    reg.CloseKey();
    RegistryConfig::reset();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("software\\varko\\cad\\3.1")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Varko\\CAD\\3.1")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("InstallDir")), QStringLiteral("/opt/cad"));
    // The key was opened read-only above, so a write throws instead of being dropped silently.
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
    // The write itself raises nothing, since the value is just held in memory; the folder is
    // needed at the save, and that is where the error appears.
    ini.WriteInteger({}, QStringLiteral("A"), 1);
    EXPECT_THROW(ini.UpdateFile(), ERegistryException);
}

TEST_F(RegistryTest, ValuesWrittenByHandReadByTheReadersRules)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Varko")));
    QFile f(dir.filePath(QStringLiteral("Varko/Pardex.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes what an editor may leave behind: blanks around names and values, one line ending in CR
    // LF among LF lines, and both comment signs. Values without a type prefix are text; "dword:
    // 14" is a decimal integer even with the blank after the colon.
    f.write("; written by hand\n"
            "Browser=2\n"
            "  MaxPhotoWidth = 400  \r\n"
            "Matchcode =1\n"
            "# another comment\n"
            "LastPartNo= 12345\n"
            "ZoomFactor = dword: 14\n"
            "Export_Path = /home/user/My Exports\n");
    f.close();
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    // None of these loose spellings may count as damage, or the user's own file would be moved
    // aside.
    EXPECT_FALSE(ini.LoadDamage().Found());
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("Browser"), 0), 2);
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("MaxPhotoWidth"), 300), 400);
    EXPECT_TRUE(ini.ReadBool({}, QStringLiteral("Matchcode"), false));
    // The blank after the equals sign is trimmed, while the blank inside "My Exports" further down
    // is kept.
    EXPECT_EQ(ini.ReadString({}, QStringLiteral("LastPartNo"), {}), QStringLiteral("12345"));
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("ZoomFactor"), 12), 14);
    EXPECT_EQ(ini.ReadString({}, QStringLiteral("Export_Path"), {}),
              QStringLiteral("/home/user/My Exports"));
    // Written back by the program, the text value stays text.
    ini.WriteInteger({}, QStringLiteral("Browser"), 3);
    ini.UpdateFile();
    RegistryConfig::reset();
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKeyReadOnly(QString::fromLatin1(kKey)));
    EXPECT_EQ(raw.ReadString(QStringLiteral("Browser")), QStringLiteral("3"));
    // The typed line was not touched in this run, yet the rewrite must keep it an integer.
    EXPECT_EQ(raw.ReadInteger(QStringLiteral("ZoomFactor")), 14);
}

// A store that exists but cannot be read is moved aside under a name that says so, the key
// starts empty, and what the run saves never replaces it.
TEST_F(RegistryTest, AnUnreadableStoreIsKeptAsideAndReported)
{
    QByteArray randomBytes(4096, Qt::Uninitialized);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator noise(17);
    // The range is counted in 32-bit words: 4096 bytes are 1024 of them.
    noise.fillRange(reinterpret_cast<quint32 *>(randomBytes.data()), randomBytes.size() / 4);
    // Each case is a file that must be refused as a whole, by its content or by its mode. The
    // write-only one is well formed and fails just because it cannot be opened for reading. In the
    // last two one bad line is enough, even after a good one.
    const struct
    {
        const char *what;
        QByteArray bytes;
        QFile::Permissions mode;
    } cases[] = {
        {"random bytes", randomBytes, QFile::ReadOwner | QFile::WriteOwner},
        {"write-only (0200)", "Width=dword:720\nGUID=sz:0012ABCD\n", QFile::WriteOwner},
        {"a line that is no value", "Width=dword:720\nthis is not a setting\n",
         QFile::ReadOwner | QFile::WriteOwner},
        {"a typed value that does not read", "Width=dword:seven\n",
         QFile::ReadOwner | QFile::WriteOwner},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A root of its own for each case keeps the count of files moved aside at one. It replaces
        // the fixture's root, and TearDown still clears the setting at the end.
        QTemporaryDir root;
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, root.path());
        const QString folder = root.filePath(QStringLiteral("Varko"));
        const QString path = folder + QStringLiteral("/Pardex.ini");
        QDir().mkpath(folder);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // The mode is set after the content is written and the file is closed, so it does not get
        // in the way of preparing the case.
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));

        // As a user of the program (root reads a file of any mode).
        const QString failure = RunInChildAsUser(root.path(), [&]() -> QString {
            // The child reports by returning a text, because a failed expectation inside it would
            // not reach the parent's test result. An empty text means that it passed.
            TRegistryIniFile ini(QString::fromLatin1(kKey));
            const RegistryDamage damage = ini.LoadDamage();
            if (!damage.Found() || damage.keptAs.isEmpty())
                return QStringLiteral("not reported as damaged or not kept aside");
            if (!damage.keptAs.startsWith(path + QStringLiteral(".damaged-")))
                return QStringLiteral("kept as ") + damage.keptAs;
            // Two of the files hold a valid Width of 720. Getting the default 1 shows that nothing
            // is salvaged from a refused file.
            if (ini.ReadInteger({}, QStringLiteral("Width"), 1) != 1)
                return QStringLiteral("not started from the defaults");
            // This save must create a new Pardex.ini and leave the file moved aside as it is; the
            // parent checks both below.
            ini.WriteString({}, QStringLiteral("GUID"), QStringLiteral("00FFFFFF"));
            ini.UpdateFile();
            return QString();
        });
        EXPECT_EQ(failure, QString());
        const QStringList aside =
            QDir(folder).entryList({QStringLiteral("Pardex.ini.damaged-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder + u'/' + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte, so the user can still recover the settings by hand.
        EXPECT_EQ(kept.readAll(), c.bytes);
        EXPECT_TRUE(QFile::exists(path)); // the new store beside it
    }
}

// Two instances of the program on one store: each save writes over the file only what that
// instance changed since it read it, so neither loses the other's values; a value both
// changed gets the later save, which names it.
TEST_F(RegistryTest, TwoInstancesKeepEachOthersChanges)
{
    const QString key = QString::fromLatin1(kKey);
    {
        // Sets the common starting point that both instances read: "old", "empty", 12 and "x".
        TRegistryIniFile first(key);
        first.WriteString({}, QStringLiteral("LastID1"), QStringLiteral("old"));
        first.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "empty");
        first.WriteInteger({}, QStringLiteral("ZoomFactor"), 12);
        first.WriteString({}, QStringLiteral("Gone"), QStringLiteral("x"));
        first.UpdateFile();
    }
    // Without this reset the next object could share what is already loaded in this process
    // instead of reading the file.
    RegistryConfig::reset();
    TRegistryIniFile a(key);
    RegistryConfig::reset(); // B reads the file on its own, as another process does
    TRegistryIniFile b(key);

    // A adds a row and a search; B changes the zoom and removes a value, and writes back
    // everything else as it read it, as a close does.
    a.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "one row");
    a.WriteString({}, QStringLiteral("LastID1"), QStringLiteral("DSBC-32"));
    // UpdateFile returns the names of values that another instance had changed as well; an empty
    // list means no clash.
    EXPECT_EQ(a.UpdateFile(), QStringList());
    // Writing a value equal to the one read is no change. B read "empty" and writes "empty", so
    // A's "one row" in the file must stay.
    b.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "empty");
    b.WriteString({}, QStringLiteral("LastID1"), QStringLiteral("old"));
    b.WriteInteger({}, QStringLiteral("ZoomFactor"), 16);
    // A removal counts as a change of B's and has to reach the file too, or the value would come
    // back from there.
    b.DeleteKey({}, QStringLiteral("Gone"));
    EXPECT_EQ(b.UpdateFile(), QStringList());
    // A second save of B (at a signal, then at the close) still leaves A's values alone.
    b.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "empty");
    EXPECT_EQ(b.UpdateFile(), QStringList());

    // The file is read afresh, so the checks see the merged result and not the memory of A or B.
    RegistryConfig::reset();
    {
        const TRegistryIniFile next(key);
        EXPECT_EQ(next.ReadBinaryStream({}, QStringLiteral("PartsListStream1")), "one row");
        EXPECT_EQ(next.ReadString({}, QStringLiteral("LastID1"), {}), QStringLiteral("DSBC-32"));
        EXPECT_EQ(next.ReadInteger({}, QStringLiteral("ZoomFactor"), 0), 16);
        EXPECT_FALSE(next.ValueExists({}, QStringLiteral("Gone")));
    }

    // Both change the same list: the later save wins and names it.
    a.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "two rows");
    a.UpdateFile();
    // B's value now differs from the one it read, and the file holds A's "two rows". Both sides
    // have changed, so B's save wins and reports the name.
    b.WriteBinaryStream({}, QStringLiteral("PartsListStream1"), "B's rows");
    EXPECT_EQ(b.UpdateFile(), QStringList{QStringLiteral("PartsListStream1")});
    RegistryConfig::reset();
    EXPECT_EQ(TRegistryIniFile(key).ReadBinaryStream({}, QStringLiteral("PartsListStream1")),
              "B's rows");
}

TEST_F(RegistryTest, TheStoreAndItsFolderArePrivate)
{
    const QString folder = dir.filePath(QStringLiteral("Varko"));
    // A folder left open by an earlier version is closed at the next save.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mode 0705: others may list and enter the folder, which the save has to take away although
    // the folder was there before.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther);
    TRegistryIniFile ini(QString::fromLatin1(kKey));
    ini.WriteString({}, QStringLiteral("EPlanPAT"), QStringLiteral("secret"));
    ini.UpdateFile();
    // Covers the rights of group and others; a mask of the mode with it must leave nothing.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & others, QFile::Permissions());
    // The owner's execute right is added to the mask, as the ini file must not be executable,
    // whereas the folder needs that right to be entered.
    EXPECT_EQ(QFile::permissions(ini.FileName()) & (others | QFile::ExeOwner),
              QFile::Permissions());
}

// Blanks are accepted before a number but not after it. Decimal text must fit a signed 32-bit int,
// so 2147483648 gives the default. Hexadecimal may use all 32 bits, so $FFFFFFFF is -1, and the
// 33-bit $100000000 gives the default.
TEST(StrToIntDef, DelphiNumberRules)
{
    constexpr int kDefault = 999; // no case of a number reads as it
    struct Case
    {
        const char16_t *text;
        int expected;
    } cases[] = {
        {u"42", 42},
        {u" 42", 42},
        {u"42 ", kDefault},
        {u"-5", -5},
        {u"+5", 5},
        {u"$ff", 255},
        {u"0x10", 16},
        {u"", kDefault},
        {u"1.5", kDefault},
        {u"yes", kDefault},
        {u"2147483647", 2147483647},
        {u"2147483648", kDefault},
        {u"-2147483648", -2147483647 - 1},
        {u"$FFFFFFFF", -1 /* bit pattern of -1 */},
        {u"$7FFFFFFF", 2147483647},
        {u"$100000000", kDefault},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf16(c.text), kDefault), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
