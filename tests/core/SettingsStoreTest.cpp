/*
 * Checks the settings layer from its table of names and defaults up to what ends up in the
 * registry file. Values go in through the store, or past it with a TRegistry, then reopen() drops
 * the objects that hold them and a new store reads them back. The fixture moves the current user's
 * root into a temporary folder, so a test finds no values but its own. The tests without the
 * fixture walk the catalogue and the range table and check that their entries agree with each
 * other.
 */
#include "core/SettingsStore.h"

#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/SearchHistorySettings.h"
#include "core/SettingsCatalogue.h"
#include "core/VersionCheckSchedule.h"
#include "platform/Registry.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using namespace SettingsCatalogue;

// The store's ini file and the raw helpers both open this key. If they named different ones,
// planted values would not reach the store.
const QString kKey = QStringLiteral("Software\\Varko\\Pardex");

// A settings key of its own in a temporary folder.
class SettingsStoreTest : public ::testing::Test
{
protected:
    // The root must point at the folder before reopen() builds the ini file. A failed ASSERT_TRUE
    // here makes the test framework skip the test body, so nothing is written to another place.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        reopen();
    }
    // The store was constructed on *ini and therefore goes first. The root is a process-wide
    // setting and is set again once both objects are gone.
    void TearDown() override
    {
        store.reset();
        ini.reset();
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }
    // As at a new start: whatever was committed is read from the file again.
    void reopen()
    {
        // Both objects go before RegistryConfig::reset(), so no store or ini file from the earlier
        // start is in use while the shared state is dropped. The new pair is built in the opposite
        // order because the store needs the ini file.
        store.reset();
        ini.reset();
        RegistryConfig::reset();
        ini = std::make_unique<TRegistryIniFile>(kKey);
        store = std::make_unique<SettingsStore>(*ini);
    }
    // Plants a text past the store, so the catalogue's checks on name and type do not apply. The
    // callers reopen afterwards to have a new store read it.
    void raw(const QString &name, const QString &text)
    {
        TRegistry r;
        r.OpenKey(kKey, true);
        r.WriteString(name, text);
    }
    // Like raw(), but the value is stored as a number. The reader treats the two types
    // differently, so a test must be able to choose.
    void rawInteger(const QString &name, int value)
    {
        TRegistry r;
        r.OpenKey(kKey, true);
        r.WriteInteger(name, value);
    }
    // Tells how a value is stored, which the store's readers hide: ReadInteger accepts 300 as a
    // number and as text alike.
    RegDataType storedType(const QString &name)
    {
        TRegistry r;
        r.OpenKeyReadOnly(kKey);
        return r.GetDataType(name);
    }

    // Declared first and so destroyed last: the folder outlives the objects that keep their file
    // in it.
    QTemporaryDir dir;
    std::unique_ptr<TRegistryIniFile> ini;
    std::unique_ptr<SettingsStore> store;
};

// Names are compared in lower case because Find ignores case: two entries that differ in case
// alone would answer to the same name.
TEST(SettingsCatalogue, OneEntryPerNameWithADefaultOfItsKind)
{
    QSet<QString> names;
    for (const Entry &e : All()) {
        EXPECT_FALSE(names.contains(e.name.toLower())) << e.name.toStdString();
        names.insert(e.name.toLower());
        // Comparing addresses shows that the look-up ends at this very entry and not at another
        // one that also matches the name.
        EXPECT_EQ(Find(e.name), &e) << e.name.toStdString();
        // A computed default depends on the run, so the table must hold none for it. The type
        // check below would have nothing to compare.
        if (e.computed != Computed::No) {
            EXPECT_FALSE(e.defaultValue.isValid()) << e.name.toStdString();
            continue;
        }
        // Indexed by the number of the entry's kind, so the order here must follow the enumerators
        // of Kind. A new or moved kind needs the same change in this list.
        const QMetaType::Type expected[] = {QMetaType::Int, QMetaType::Bool, QMetaType::QString,
                                            QMetaType::Double, QMetaType::QByteArray};
        EXPECT_EQ(e.defaultValue.typeId(), expected[static_cast<int>(e.kind)])
            << e.name.toStdString();
        if (e.targetKind == TargetKind::Control) {
            EXPECT_FALSE(e.TargetComponent().isEmpty()) << e.name.toStdString();
        }
    }
}

TEST(SettingsCatalogue, LookUpWithoutCaseAndByHistoryNumber)
{
    // The name used in the code and the stored one can differ in case: OutdatedProducts is kept as
    // OutDatedProducts.
    EXPECT_EQ(Find(u"outdatedproducts")->storedName, QStringLiteral("OutDatedProducts"));
    // History names end in an underscore and take a number, so 17 and the bare prefix lead to one
    // entry. In histid2_0 the 2 belongs to the name and 0 is the number.
    EXPECT_EQ(Find(u"HistPARTNO_17"), Find(u"HistPARTNO_"));
    EXPECT_EQ(Find(u"histid2_0")->name, QStringLiteral("HistID2_"));
    EXPECT_EQ(Find(u"ColPos15"), nullptr); // only the list's 15 columns
    EXPECT_EQ(Find(u"MulitSelect26"), nullptr);
    EXPECT_EQ(Find(u"NoSuchValue"), nullptr);
    EXPECT_EQ(Find(u"3ColW20")->defaultValue.toInt(), 25);
    // The slot is not the number in the name: width 9 has slot 5.
    EXPECT_EQ(Find(u"ColWidth9")->slot, 5);
}

// The registry's reader rules, through the catalogue's defaults.
TEST_F(SettingsStoreTest, ReaderRules)
{
    raw(QStringLiteral("Matchcode"), QStringLiteral("2"));      // any non-zero number
    raw(QStringLiteral("LiveIDSearch"), QStringLiteral("yes")); // not a number: default True
    raw(QStringLiteral("StayOnTopNew"), QStringLiteral("0"));
    rawInteger(QStringLiteral("ButtonsWithText"), 5);             // a double word
    raw(QStringLiteral("MaxPhotoWidth"), QStringLiteral("300"));  // an integer stored as text
    raw(QStringLiteral("Browser"), QStringLiteral("firefox"));    // default 0
    raw(QStringLiteral("maxhistoryitems"), QStringLiteral("12")); // names without case
    rawInteger(QStringLiteral("LastID1"), 7);                     // not a text: default
    reopen();
    EXPECT_TRUE(store->ReadBool(QStringLiteral("Matchcode")));
    EXPECT_TRUE(store->ReadBool(QStringLiteral("LiveIDSearch")));
    EXPECT_FALSE(store->ReadBool(QStringLiteral("StayOnTopNew")));
    EXPECT_TRUE(store->ReadBool(QStringLiteral("ButtonsWithText")));
    EXPECT_EQ(store->ReadInteger(QStringLiteral("MaxPhotoWidth")), 300);
    EXPECT_EQ(store->ReadInteger(QStringLiteral("Browser")), 0);
    EXPECT_EQ(store->ReadInteger(QStringLiteral("MaxHistoryItems")), 12);
    EXPECT_EQ(store->ReadString(QStringLiteral("LastID1")), QString());
    // Nothing was planted for GUID, LastUpdateChecked and PartsListStream4, so these reads show
    // the catalogue's own defaults. OutdatedProducts has none there and returns what the caller
    // passes.
    EXPECT_EQ(store->ReadString(QStringLiteral("GUID")), QStringLiteral("X"));
    EXPECT_EQ(store->ReadDate(QStringLiteral("LastUpdateChecked")), 0.0);
    EXPECT_TRUE(store->ReadStream(QStringLiteral("PartsListStream4")).isEmpty());
    EXPECT_TRUE(store->ReadBool(QStringLiteral("OutdatedProducts"), true)); // computed default
}

// A value that exists keeps its stored type, while a new one gets the type of its kind: integers
// become numbers, booleans text, and dates binary data. Types are checked after the reopen, so
// they are those of the file.
TEST_F(SettingsStoreTest, WriterKeepsTheRegistryTypes)
{
    raw(QStringLiteral("MaxPhotoWidth"), QStringLiteral("300"));
    reopen();
    store->WriteInteger(QStringLiteral("MaxPhotoWidth"), 310); // stays text
    store->WriteInteger(QStringLiteral("MaxHistoryItems"), 0);
    store->WriteBool(QStringLiteral("OutdatedProducts"), true);
    store->WriteDate(QStringLiteral("LastUpdateChecked"), 46000.0);
    // The length is given because the first byte is zero. Without it QByteArray would stop there
    // and the stream would be empty.
    store->WriteStream(QStringLiteral("PartsListStream1"), QByteArray("\x00\x01", 2));
    store->Commit();
    reopen();
    EXPECT_EQ(storedType(QStringLiteral("MaxPhotoWidth")), RegDataType::String);
    EXPECT_EQ(store->ReadInteger(QStringLiteral("MaxPhotoWidth")), 310);
    EXPECT_EQ(storedType(QStringLiteral("MaxHistoryItems")), RegDataType::Integer);
    EXPECT_EQ(storedType(QStringLiteral("OutDatedProducts")), RegDataType::String);
    // The default passed is the opposite of the written value, so true can come from the stored
    // value alone.
    EXPECT_TRUE(store->ReadBool(QStringLiteral("OutdatedProducts"), false));
    EXPECT_EQ(storedType(QStringLiteral("LastUpdateChecked")), RegDataType::Binary);
    EXPECT_EQ(store->ReadDate(QStringLiteral("LastUpdateChecked")), 46000.0);
    EXPECT_EQ(store->ReadStream(QStringLiteral("PartsListStream1")), QByteArray("\x00\x01", 2));
}

// A misspelt name or a wrong type is a mistake in the calling code, so the store throws instead of
// quietly returning a default. Writing is checked like reading: ZoomFactor is an integer and
// refuses a text.
TEST_F(SettingsStoreTest, NamesAndTypesOutsideTheCatalogueAreRefused)
{
    EXPECT_THROW(store->ReadBool(QStringLiteral("Matchcod")), std::logic_error);
    EXPECT_THROW(store->ReadInteger(QStringLiteral("Matchcode")), std::logic_error);
    EXPECT_THROW(store->WriteString(QStringLiteral("ZoomFactor"), QStringLiteral("1")),
                 std::logic_error);
    // A default that depends on the run must be given.
    EXPECT_THROW(store->ReadInteger(QStringLiteral("ProductRange")), std::logic_error);
    EXPECT_THROW(store->Read(*Find(u"PanelSubTop")), std::logic_error);
}

// At close a group is written back if it was restored before. This keeps a session that never
// loaded a group from replacing its stored values with empty ones. Reading one member is enough:
// LastID2 releases LastID1 as well, while ColPos0 belongs to another group and stays held back.
TEST_F(SettingsStoreTest, ReadingAValueMarksItsGroupRestored)
{
    EXPECT_FALSE(store->Restored(ReadAt::LastSearch));
    EXPECT_FALSE(store->WrittenAtClose(*Find(u"LastID1")));
    EXPECT_TRUE(store->WrittenAtClose(*Find(u"ExePath"))); // read by nobody
    store->ReadString(QStringLiteral("LastID2"));
    EXPECT_TRUE(store->WrittenAtClose(*Find(u"LastID1")));
    EXPECT_FALSE(store->WrittenAtClose(*Find(u"ColPos0")));

    store->ReadInteger(QStringLiteral("ColWidth6")); // information column 2
    EXPECT_TRUE(store->WrittenAtClose(*Find(u"ColWidth6")));
    // Widths 5 and 6 are named alike but belong to different groups, so reading one does not
    // release the other.
    EXPECT_FALSE(store->WrittenAtClose(*Find(u"ColWidth5")));

    store->ReadString(QStringLiteral("GUID"));
    EXPECT_FALSE(store->WrittenAtClose(*Find(u"GUID"))); // written where it is read
    // Marks a whole group without reading a value through the store, after which its members may
    // be written at close.
    store->MarkRestored(ReadAt::History);
    EXPECT_TRUE(store->WrittenAtClose(*Find(u"HistID1_")));
}

TEST_F(SettingsStoreTest, TokenIsStoredEncryptedAndReadBack)
{
    const QString phrase = QStringLiteral("Pass-9chr");
    const QString token = QStringLiteral("pat_0123456789abcdef");
    EplanToken::Write(*store, token, phrase);
    store->Commit();
    reopen();
    // The stored text is looked at directly first: it must not show the token, and decrypting it
    // with the phrase must give the token back. EplanToken::Read then has to reach the same result
    // by itself.
    const QString stored = store->ReadString(QStringLiteral("EPlanPAT"));
    EXPECT_FALSE(stored.contains(token));
    EXPECT_EQ(AES128::DecryptString(stored, phrase), token);
    EXPECT_EQ(EplanToken::Read(*store, phrase), token);

    // Another pass phrase or a damaged value: no token, and no error.
    EXPECT_EQ(EplanToken::Read(*store, QStringLiteral("Other-9ch")), QString());
    // The asterisk is no Base64 character, so this text fails at decoding, before a pass phrase
    // matters.
    raw(QStringLiteral("EPlanPAT"), QStringLiteral("not*base64"));
    reopen();
    EXPECT_EQ(EplanToken::Read(*store, phrase), QString());

    // An empty token leaves the stored value.
    EplanToken::Write(*store, QString(), phrase);
    // The damaged text planted above is still there, so the empty write replaced nothing.
    EXPECT_EQ(store->ReadString(QStringLiteral("EPlanPAT")), QStringLiteral("not*base64"));
}

// Builds an entry whose fields all carry its number, so a mixed-up field or position shows. Entry
// 7 has part number 500007, ID2-7 and time 10:07. Even numbers leave ID2 empty, which covers
// storing an empty field too.
THistoryItem entry(int i)
{
    THistoryItem h;
    h.PartNo = QString::number(500000 + i);
    h.TypeText = QStringLiteral("TYPE-%1").arg(i);
    h.ID1 = QStringLiteral("ID1-%1").arg(i);
    h.ID2 = i % 2 ? QStringLiteral("ID2-%1").arg(i) : QString();
    h.TimeStamp = QStringLiteral("10:%1").arg(i, 2, 10, QLatin1Char('0'));
    return h;
}

TEST_F(SettingsStoreTest, HistoryKeepsTheNewestEntriesOldestFirst)
{
    QList<THistoryItem> history;
    for (int i = 1; i <= 25; ++i)
        history.append(entry(i));
    // Of 25 entries with a limit of 10 the last ten stay, numbers 16 to 25. The first one loaded
    // is therefore entry 16 and the tenth entry 25.
    SearchHistorySettings::Save(*store, history, 10);
    store->Commit();
    reopen();
    const QList<THistoryItem> loaded = SearchHistorySettings::Load(*store, 10);
    ASSERT_EQ(loaded.size(), 10);
    for (int n = 0; n < 10; ++n) {
        const THistoryItem expected = entry(16 + n);
        EXPECT_EQ(loaded[n].PartNo, expected.PartNo);
        EXPECT_EQ(loaded[n].TypeText, expected.TypeText);
        EXPECT_EQ(loaded[n].ID1, expected.ID1);
        EXPECT_EQ(loaded[n].ID2, expected.ID2);
        EXPECT_EQ(loaded[n].TimeStamp, expected.TimeStamp);
    }
    // Stored numbers start at 0, so ten entries fill 0 to 9 and number 10 would be an eleventh.
    EXPECT_FALSE(ini->ValueExists(QString(), QStringLiteral("HistPARTNO_10")));
}

TEST_F(SettingsStoreTest, HistoryOfLengthZeroWritesNothingAndKeepsWhatWasStored)
{
    SearchHistorySettings::Save(*store, {entry(1), entry(2), entry(3)}, 3);
    store->Commit();
    reopen();
    // A limit of zero turns the history off without deleting it: entry 7 is not stored, and the
    // three older entries come back once the limit is 3 again.
    SearchHistorySettings::Save(*store, {entry(7)}, 0);
    EXPECT_TRUE(SearchHistorySettings::Load(*store, 0).isEmpty());
    store->Commit();
    reopen();
    EXPECT_EQ(SearchHistorySettings::Load(*store, 3).size(), 3);

    // A shorter history overwrites the first numbers only; an "X" number is passed over.
    SearchHistorySettings::Save(*store, {entry(8), THistoryItem{}}, 3);
    // Number 0 now holds entry 8, number 1 the blank item and number 2 still entry 3 from the
    // first save. Loading skips the blank one and returns entries 8 and 3.
    const QList<THistoryItem> loaded = SearchHistorySettings::Load(*store, 3);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].PartNo, entry(8).PartNo);
    EXPECT_EQ(loaded[1].PartNo, entry(3).PartNo);
}

TEST_F(SettingsStoreTest, VersionCheckIsDueAfterMoreThanTwoDays)
{
    const QDate today(2026, 3, 10);
    // A Delphi date counts days, with the time of day as the fraction. One second is therefore
    // 1/86400, which is enough to push a difference of two days over the limit.
    const double midnight = ToDelphiDate(QDateTime(today, QTime(0, 0)));
    const struct
    {
        double stored;
        bool due;
    } cases[] = {
        {0.0, true},                          // never checked
        {midnight - 2.0, false},              // exactly two days
        {midnight - 2.0 - 1.0 / 86400, true}, // two days and a second
        {midnight - 3.0, true},
        {midnight, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionCheckSchedule::Due(c.stored, today), c.due) << c.stored;

    // A due check stores today's date at once, so the next activation does not check.
    EXPECT_TRUE(VersionCheckSchedule::ClaimIfDue(*store, today));
    // No Commit() comes before this, so the claimed date has to reach the file without one.
    // Counted from it, two days later is not yet due and three days later is.
    reopen();
    EXPECT_EQ(store->ReadDate(QStringLiteral("LastUpdateChecked")), midnight);
    EXPECT_FALSE(VersionCheckSchedule::ClaimIfDue(*store, today.addDays(2)));
    EXPECT_TRUE(VersionCheckSchedule::ClaimIfDue(*store, today.addDays(3)));
}

// Values out of their sane range are brought into it as they are read.
TEST_F(SettingsStoreTest, ValuesAreBroughtIntoTheirRange)
{
    // Most values out of range go to the nearest bound: a width of 99999 becomes the screen's
    // 1600, and 500 history items become 99. TreeWidth and Browser fall back to a fixed value
    // instead: 1000 is kept, but 1001 gives 250 and not 1000.
    const struct
    {
        const char *name;
        int stored, expected;
    } cases[] = {
        {"WindowWidth", 99999, 1600},
        {"WindowWidth", 50, 200},
        {"WindowWidth", 900, 900},
        {"WindowHeight", -5, 150},
        {"WindowHeight", 1001, 1000},
        {"PanelPartsListHeight", 3000, 1000},
        {"ColWidth2", 5000, 1600},
        {"Window3DPreviewWidth", 30, 50},
        {"TreeWidth", 1001, 250},
        {"TreeWidth", 1000, 1000},
        {"TreeWidth", -1, 250},
        {"Browser", 7, 0},
        {"Browser", 4, 4},
        {"ZoomFactor", 40, 18},
        {"ZoomFactor", 0, 6},
        {"MaxHistoryItems", 500, 99},
        {"MaxHistoryItems", -3, 0},
        {"MaxPhotoWidth", 100, 150},
        {"ColPos3", 30, 14},
        {"SortExp7", 20, 7},
        {"TabIndex", -1, 0},
        {"F1L", 4242, 4242}, // no range
    };
    // Planted once and read after the loop. It stays in the file while the loop reopens the store.
    rawInteger(QStringLiteral("OverwriteLanguageIndex"), 67);
    for (const auto &c : cases) { // one at a time: several cases share a name
        rawInteger(QString::fromLatin1(c.name), c.stored);
        reopen();
        // Has to follow reopen(), which builds a new store that does not know the screen size
        // given to the one before.
        store->SetScreen({1600, 1000});
        // The window's size has no default of its own: its reader gives one.
        const QString name = QString::fromLatin1(c.name);
        // The 720 satisfies the rule that a computed default must be passed. A value is stored in
        // each case, and no case expects 720, so a default returned by mistake would fail.
        const int read = Find(name)->computed == Computed::No ? store->ReadInteger(name)
                                                              : store->ReadInteger(name, 720);
        EXPECT_EQ(read, c.expected) << c.name << " " << c.stored;
    }
    // An index outside the box gives the reader's default, here the locale's entry.
    EXPECT_EQ(store->ReadInteger(QStringLiteral("OverwriteLanguageIndex"), 10), 10);
    // Without a known screen a size has no upper bound.
    store->SetScreen({});
    rawInteger(QStringLiteral("WindowWidth"), 99999);
    reopen();
    // The same 99999 that was cut to 1600 in the table comes back whole. The 720 is not used
    // because a value is stored.
    EXPECT_EQ(store->ReadInteger(QStringLiteral("WindowWidth"), 720), 99999);
}

// Ranges are tied to settings by name alone, so a misspelt name would leave a setting without its
// limits. Where the default is fixed, applying the range must not change it.
TEST(SettingsRanges, EveryRangeBelongsToAnIntegerSetting)
{
    for (const SettingsRanges::Range &r : SettingsRanges::All()) {
        const Entry *e = Find(r.name);
        // Must stop the test here, because the entry is used through this pointer in the next
        // lines.
        ASSERT_NE(e, nullptr) << r.name.toStdString();
        EXPECT_EQ(e->kind, Kind::Integer) << r.name.toStdString();
        if (e->computed == Computed::No) { // the default itself is in range
            EXPECT_EQ(SettingsRanges::Apply(r.name, e->defaultValue.toInt(), -1, {1600, 1000}),
                      e->defaultValue.toInt())
                << r.name.toStdString();
        }
    }
}

} // namespace
