// The ten lists without a window: kept between runs in the settings, list files, and the
// long ident codes around a re-placement of the window.
#include "partslist/PartsLists.h"

#include "core/SettingsStore.h"
#include "partslist/PartsListModel.h"
#include "platform/Registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The settings key, relative to the user's root, which the fixture points to a temporary folder.
const QString kKey = QStringLiteral("Software\\Varko\\Pardex");

// A row with a value in the stored fields and in some that are not, so a test can see which
// survive. Most texts contain the part number, so a mix-up between rows is noticed.
TPartsListRow row(const QString &partNo, const QString &quantity = QStringLiteral("1"))
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::Type] = "T-" + partNo;
    r.SubItems[SubItem::Designation] = "Valve " + partNo;
    r.SubItems[SubItem::ID1] = "T-" + partNo;
    r.SubItems[SubItem::Remarks] = QStringLiteral("ä remark");
    r.SubItems[SubItem::CustPartNo] = "C-" + partNo;
    r.SubItems[SubItem::PU] = QStringLiteral("5");
    r.SubItems[SubItem::DelTime] = QStringLiteral("next week");   // not kept
    r.SubItems[SubItem::AddInfo(3)] = QStringLiteral("old info"); // looked up again
    r.SubItems[SubItem::RowNo] = QStringLiteral("7");             // renumbered
    r.Links = {QStringLiteral("https://example.invalid/") + partNo, 1, 0x00F7FFF0};
    return r;
}

// The lists of one run of the program over a settings key in a temporary folder.
class PartsLists : public ::testing::Test
{
protected:
    // The root is redirected before newRun opens the key; otherwise the tests would work on the
    // user's real settings.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        newRun();
    }
    // Taken down against the order of creation: the lists were given a pointer to the store, and
    // the store was built on the ini file. The root goes back to its default last, for the tests
    // that follow.
    void TearDown() override
    {
        lists.reset();
        store.reset();
        ini.reset();
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }
    // The next start: the store as the last run committed it, the lists empty.
    void newRun()
    {
        // There is no store on the first call, from SetUp. Later the commit has to come before the
        // objects are destroyed, so that the new run finds what the old one saved.
        if (store)
            store->Commit();
        lists.reset();
        store.reset();
        ini.reset();
        RegistryConfig::reset();
        ini = std::make_unique<TRegistryIniFile>(kKey);
        store = std::make_unique<SettingsStore>(*ini);
        lists = std::make_unique<TPartsLists>();
        lists->SetSettings(store.get());
        // Answers for information column 3 only, so the text "info 100" can come from this lookup
        // but not from the "old info" of the sample row.
        lists->SetAddInfoLookup(
            [](const QString &partNo, int k) { return k == 3 ? "info " + partNo : QString(); });
    }
    // Reads a list's stream through an ini file of its own, past the store. It therefore shows
    // what has reached the key, and a test calls newRun first to have it committed.
    QByteArray stored(int n) const
    {
        RegistryConfig::reset();
        return TRegistryIniFile(kKey).ReadBinaryStream(QString(),
                                                       QStringLiteral("PartsListStream%1").arg(n));
    }
    TPartsListModel &list(int n) const { return *lists->Model(n); }
    QString file(const QString &name) const { return dir.path() + u'/' + name; }

    QTemporaryDir dir;
    std::unique_ptr<TRegistryIniFile> ini;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TPartsLists> lists;
};

} // namespace

TEST_F(PartsLists, WhatTheCloseSavesTheNextStartRestores)
{
    // Needed even with nothing stored, because SaveAtClose keeps its hands off the stored lists
    // until they have been read.
    lists->RestoreAtStart(); // a first start: nothing stored
    list(1).AppendRow(row("100", "3"));
    list(1).AppendRow(row("101", "abc"));
    list(3).AppendRow(row("300"));
    lists->SetColumnWidth(1, PartsListColumn::Type, 222);
    lists->SetColumnWidth(1, PartsListColumn::RowNo, 40);
    lists->SetColumnWidth(2, PartsListColumn::Type, 333); // an empty list keeps no widths
    QList<int> large;
    // The callback reports long lists; these are short, so it must not be called.
    lists->SaveAtClose([&](int n, int) { large << n; });
    EXPECT_TRUE(large.isEmpty());

    newRun();
    // newRun made a new TPartsLists, so the spy has to be set after it and before the restore
    // whose signals it counts.
    QSignalSpy widths(lists.get(), &TPartsLists::ColumnWidthsChanged);
    lists->RestoreAtStart();
    ASSERT_EQ(list(1).Count(), 2);
    const TPartsListRow &first = list(1).Row(0);
    // Restoring doesn't apply the quantity rule: "abc" comes back as it was saved.
    EXPECT_EQ(list(1).Row(1).Caption, "abc");
    // Column 0 is the quantity and column c is sub-item c - 1, so 11 and 12 are the customer part
    // number and the packing unit. Columns that are not stored are checked separately below.
    for (int c : {0, 1, 2, 3, 4, 7, 11, 12})
        EXPECT_EQ(first.Column(c), row("100", "3").Column(c)) << "column " << c;
    EXPECT_EQ(first.Links, row("100").Links);
    EXPECT_EQ(first.SubItems[SubItem::DelTime], "");
    EXPECT_EQ(first.SubItems[SubItem::AddInfo(3)], "info 100");
    EXPECT_EQ(list(1).Row(1).SubItems[SubItem::RowNo], "2");
    EXPECT_EQ(list(3).Row(0).SubItems[SubItem::PartNo], "300");
    EXPECT_EQ(list(2).Count(), 0);
    EXPECT_EQ(lists->ColumnWidths(1)[PartsListColumn::Type], 222);
    EXPECT_EQ(lists->RowNoWidth(1), 40);
    // List 2 was empty at the close, so its 333 is gone and the width is 120 again.
    EXPECT_EQ(lists->ColumnWidths(2)[PartsListColumn::Type], 120);
    EXPECT_EQ(widths.size(), 2); // lists 1 and 3
}

TEST_F(PartsLists, AStoredListThatCannotBeDecodedIsLeftOut)
{
    lists->RestoreAtStart();
    list(1).AppendRow(row("100"));
    list(2).AppendRow(row("200"));
    lists->SaveAtClose();
    newRun();
    const QByteArray whole = stored(2);
    // The ten missing bytes belong to the widths at the end, so the row itself is still complete.
    // The list is left out nevertheless, and list 1 before it is not affected.
    ini->WriteBinaryStream(QString(), QStringLiteral("PartsListStream2"),
                           whole.left(whole.size() - 10));
    lists->RestoreAtStart();
    EXPECT_EQ(list(1).Count(), 1);
    EXPECT_EQ(list(2).Count(), 0);
}

TEST_F(PartsLists, ACloseWithoutTheRestoreKeepsTheStoredLists)
{
    lists->RestoreAtStart();
    list(2).AppendRow(row("200"));
    lists->SaveAtClose();
    newRun();
    const QByteArray kept = stored(2);
    ASSERT_FALSE(kept.isEmpty());

    // A start that ended before the lists were read.
    lists->SaveAtClose();
    // The second start commits whatever that close wrote. The lists were empty in memory, so a
    // save would have replaced the stored list 2.
    newRun();
    EXPECT_EQ(stored(2), kept);
}

TEST_F(PartsLists, TheCloseTellsOfListsThatSlowTheNextStart)
{
    lists->RestoreAtStart();
    // List 4 gets one row more than the limit and list 6 exactly the limit. Only the first is
    // reported, so the limit itself still counts as acceptable.
    for (int i = 0; i <= TPartsLists::kLargeList; ++i)
        list(4).AppendRow(row(QString::number(i)));
    for (int i = 0; i < TPartsLists::kLargeList; ++i)
        list(6).AppendRow(row(QString::number(i)));
    QList<std::pair<int, int>> told;
    lists->SaveAtClose([&](int n, int rows) { told.append({n, rows}); });
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{4, TPartsLists::kLargeList + 1}}));
    newRun();
    lists->RestoreAtStart();
    EXPECT_EQ(list(4).Count(), TPartsLists::kLargeList + 1); // written all the same
}

TEST_F(PartsLists, AListFileGoesOutAndBackUnderItsName)
{
    list(1).AppendRow(row("100", "2"));
    list(1).AppendRow(row("101"));
    lists->SetColumnWidth(1, PartsListColumn::Designation, 250);
    // An empty result means success; otherwise it is the message for the user.
    ASSERT_EQ(lists->SaveFile(1, file("Project.PRX")), "");
    // Saving remembers the folder, with a slash at the end.
    EXPECT_EQ(lists->ExportPath(), dir.path() + u'/');
    QFile written(file("Project.PRX"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is the bare stream, without a header or anything else around it.
    EXPECT_EQ(written.readAll(), lists->WriteStream(1));

    // Loading replaces this name with the file's, without folder and extension, and brings the
    // rows and the widths along.
    lists->SetName(4, QStringLiteral("Old"));
    ASSERT_EQ(lists->LoadFile(4, file("Project.PRX")), "");
    EXPECT_EQ(lists->Name(4), "Project");
    ASSERT_EQ(list(4).Count(), 2);
    EXPECT_EQ(list(4).Row(0).Caption, "2");
    EXPECT_EQ(list(4).Row(1).SubItems[SubItem::PartNo], "101");
    EXPECT_EQ(lists->ColumnWidths(4)[PartsListColumn::Designation], 250);

    // A file that cannot be written says why.
    QFile plain(file("plain"));
    // "plain" is a file, so nothing can be created beneath it and the save has to fail.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_NE(lists->SaveFile(1, file("plain/Project.PRX")), "");
}

TEST_F(PartsLists, AFileThatCannotBeReadChangesNothing)
{
    list(1).AppendRow(row("100"));
    ASSERT_EQ(lists->SaveFile(1, file("good.PRX")), "");
    QFile good(file("good.PRX"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    lists->SetName(2, QStringLiteral("Kept"));
    list(2).AppendRow(row("200"));
    // The last case is a count of 5 without any rows. Its length is passed explicitly because the
    // zero bytes would otherwise end the text after the first byte.
    const struct
    {
        const char *what;
        QByteArray content; // null: no such file
    } cases[] = {
        {"missing", QByteArray()},
        {"cut in a row", bytes.left(bytes.size() / 2)},
        {"more rows than bytes", QByteArray("\x05\0\0\0", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(QStringLiteral("broken.PRX"));
        // The cases share one path, so the file of the case before has to go; the first one needs
        // it to be absent.
        QFile::remove(path);
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block and so is complete before LoadFile opens
            // it.
            f.write(c.content);
        }
        EXPECT_NE(lists->LoadFile(2, path), "");
        // Name and rows must both be the old ones: a load that fails halfway may not leave a new
        // name or a cleared list.
        EXPECT_EQ(lists->Name(2), "Kept");
        ASSERT_EQ(list(2).Count(), 1);
        EXPECT_EQ(list(2).Row(0).SubItems[SubItem::PartNo], "200");
    }
}

TEST_F(PartsLists, LongIdentCodesAroundAReplacement)
{
    TPartsListRow r;
    // 300 characters are over the limit and 255, used for list 3 below, are not, so only the row
    // in list 2 is written out.
    r.SubItems[SubItem::ID1] = QString(300, u'a');
    r.SubItems[SubItem::ID2] = "b";
    list(2).AppendRow(TPartsListRow{});
    list(2).AppendRow(r);
    r.SubItems[SubItem::ID1] = QString(255, u'c');
    list(3).AppendRow(r);
    QStringList lines;
    lists->SaveLongIdCodes(lines);
    // List number, row index from 0, ID1 and ID2, separated by tabs. The blank row in front makes
    // the index 1, which tells it from a plain first row.
    ASSERT_EQ(lines, QStringList({"2\t1\t" + QString(300, u'a') + "\tb"}));

    // Stands for a window that came back with shortened codes. ID2 is emptied as well, since a
    // saved line must restore both, even if only ID1 was long.
    list(2).SetText(1, PartsListColumn::ID1, "cut");
    list(2).SetText(1, PartsListColumn::ID2, "");
    lists->RestoreLongIdCodes(lines);
    EXPECT_EQ(list(2).Row(1).SubItems[SubItem::ID1], QString(300, u'a'));
    EXPECT_EQ(list(2).Row(1).SubItems[SubItem::ID2], "b");
}
