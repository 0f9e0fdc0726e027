// The parts-list window with the main window around it: collecting articles, the lists'
// captions, files, the settings between runs, selection, keys and the insert buttons.
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// One row of the result list, as start() copies it into a TProductData. The description is not
// held here; start() builds it from the part number, so article 101 becomes "Description 101", the
// text the look-up test expects.
struct Article
{
    QString partNo;
    QString typeCode;
    QString kind = {};
    QString packingUnit = QStringLiteral("1");
};

// Tests address these articles by position, through selectArticles and nodes, so a new entry
// belongs at the end. Packing units 5 and 2 come back as quantities when several articles are
// added at once, kinds F and X give their rows a colour, and the umlauts of 105 have to survive
// the store and the list file.
const std::vector<Article> kArticles = {
    {"100", "DSBC-32-50", "", "1"}, {"101", "AB | CD", "F", "5"}, {"102", "XL-    -A", "X", "2"},
    {"103", "KZU-1", "KZU", "1"},   {"104", "OLD-1", "O", "1"},   {"105", "ÄÖÜ-ß", "", "10"},
};

// Drives both windows together. A test calls start(), selects articles with selectArticles, runs a
// command and reads the outcome with list() and column(); restart() adds a save and a second start
// on the same store. The window under test is the global PartListForm, not a member of the
// fixture.
class PartsListWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        FileDialogs::ClearAnswers();
        // The parts-list window works on lists the main window handed it, so it goes before the
        // base class takes the main window down. Setting the pointer to null lets a test delete
        // the window itself: the delete here then does nothing.
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }

    // Both windows as the program creates them, the result list holding kArticles.
    TMainForm &start()
    {
        create();
        // create() has to come first, because the window is built on the main window's lists.
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        // The old pointers belong to rows that are gone. Filling nodes again in the order of
        // kArticles keeps nodes[r] and kArticles[r] the same article, which selectArticles relies
        // on.
        nodes.clear();
        for (const Article &a : kArticles) {
            TProductData d;
            d.PartNo = a.partNo;
            d.TypeCode = a.typeCode;
            d.ButtonCode = a.kind;
            d.PackingUnit = a.packingUnit;
            d.Description = "Description " + a.partNo;
            nodes.push_back(model.Rows().AddRoot(std::move(d)));
        }
        model.EndRebuild();
        return *form;
    }
    // Closes (the settings are saved) and starts both windows again.
    TMainForm &restart()
    {
        // Closing comes first, while both windows and their lists still exist to be saved.
        form->close();
        delete PartListForm;
        PartListForm = nullptr;
        form.reset();
        MainForm = nullptr;
        // References and node pointers from the earlier start are dead after this. A test that
        // goes on needs the returned reference, as the two-instance test takes it, or the helpers,
        // which look up the new window at each call.
        return start();
    }

    // Selects these result rows (by position in kArticles), nothing else.
    void selectArticles(std::initializer_list<int> rows)
    {
        QItemSelectionModel *s = form->ProductList->selectionModel();
        // Select only adds to a selection, so without this clearing the rows of an earlier call
        // would be collected again by the next command.
        s->clearSelection();
        for (int r : rows) {
            const QModelIndex i =
                form->FProductListModel->IndexFromNode(nodes[static_cast<size_t>(r)]);
            s->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Lists count from 1, the tabs of SmartTabs from 0: the caption of list 1 is tabText(0), that
    // of list 3 is tabText(2).
    static TPartsListModel &list(int n) { return *PartListForm->Model(n); }
    // The text of one column, top to bottom, so one comparison checks content, order and number of
    // rows. The tests read column 0 as quantity, 1 as part number, 2 as type and 3 as designation.
    static QStringList column(int n, int c)
    {
        QStringList out;
        for (const TPartsListRow &r : list(n).Rows())
            out << r.Column(c);
        return out;
    }
    QString tempFile(const QString &name) const { return dir.path() + u'/' + name; }

    std::vector<TProductNode *> nodes;
};

} // namespace

TEST_F(PartsListWindow, CollectRenameAndFindEverythingAgainAfterARestart)
{
    TMainForm &f = start();
    // The typed quantity goes with the single add button. The button for several articles takes
    // each packing unit instead, hence the expected quantities 3, 5 and 2.
    f.PartsListCommands().EditNo->setText("3");
    selectArticles({0});
    f.PartsListCommands().BtnAddToPartsList->click();
    selectArticles({1, 2});
    f.BtnAddToPartsListMulti->click();
    selectArticles({5});
    // This entry adds to list 3 directly, whichever list is current; list 3 becomes current only
    // further down.
    f.PartsListCommands().DMAdd2Partslist[3]->trigger();
    // The answer has to wait in the queue before the menu entry asks for the new name, since
    // nobody is there to type it.
    FileDialogs::QueueAnswer(QStringLiteral("Machine A"));
    PartListForm->SmartTabs->BuildContextMenu(0)->actions().first()->trigger();
    PartListForm->SetCurrentList(3);

    EXPECT_EQ(PartListForm->SmartTabs->tabText(0), "Machine A[3]");
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, "Parts list 1");
    EXPECT_EQ(FileDialogs::LastRequest().prompt, "New Name");
    // The caption of list 1 stands in several menus of both windows. A rename has to reach each of
    // them, with the row count behind the name.
    for (QAction *a : {f.PartsListCommands().PL[1], f.PartsListCommands().DMAdd2Partslist[1],
                       f.PartsListCommands().DelAllPL[1], PartListForm->CopyToListEntries[1]})
        EXPECT_EQ(a->text(), "Machine A[3]");
    EXPECT_EQ(f.PartsListCommands().PL[2]->text(), "Parts list 2[0]");
    EXPECT_EQ(f.PartsListCommands().ShowPartslist->text(), "Parts list 3[1]");
    EXPECT_EQ(f.PartsListCommands().BtnAddToPartsList->text(), "Parts list 3");
    EXPECT_EQ(PartListForm->windowTitle(),
              f.PartsListCommands().Label_PartsList->text() + " - Parts list 3[1]");

    const QStringList quantities = column(1, 0);
    const QStringList types = column(1, 2);
    // Copies of the link records, because restart() destroys the lists they come from.
    std::vector<TOnlineLinks> records;
    for (const TPartsListRow &r : list(1).Rows())
        records.push_back(r.Links);
    EXPECT_EQ(quantities, QStringList({"3", "5", "2"}));
    EXPECT_EQ(records[1].RowColor, 0x00F7FFF0u); // kind F
    EXPECT_EQ(records[2].RowColor, 0x00F0F7FFu); // kind X

    restart();
    EXPECT_EQ(PartListForm->ListName(1), "Machine A");
    EXPECT_EQ(PartListForm->ListName(2), "Parts list 2");
    EXPECT_EQ(PartListForm->CurrentList(), 3);
    EXPECT_EQ(column(1, 0), quantities);
    EXPECT_EQ(column(1, 2), types);
    // A missing or additional row would already show in the column comparisons above; this loop
    // compares only the record behind each row.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(list(1).Row(static_cast<int>(i)).Links, records[i]);
    EXPECT_EQ(column(3, 2), QStringList({"ÄÖÜ-ß"}));
    // Column 20 holds the running number of the row, counted from 1.
    EXPECT_EQ(column(1, 20), QStringList({"1", "2", "3"}));
    EXPECT_EQ(PartListForm->SmartTabs->tabText(0), "Machine A[3]");
}

// Another instance of the program on the same store, seen from its store: it read every
// value at its start and writes them all back at its close, with its own changes.
class OtherInstance
{
public:
    explicit OtherInstance(const QString &key)
    {
        RegistryConfig::reset(); // its own reading of the file, as another process has
        m_key.OpenKey(key, false);
        // The snapshot is taken once, here. What another instance saves later does not reach
        // m_values, so Close() writes old values back, and the store has to tell these from real
        // changes.
        for (const QString &name : m_key.GetValueNames())
            m_values.append({name, m_key.GetDataType(name), readValue(name)});
    }
    // Only remembered here; nothing reaches the store before Close().
    void Change(const QString &name, const QVariant &value) { m_changed.insert(name, value); }
    // Its close: every value as it read it, but those it changed.
    QStringList Close()
    {
        for (const Value &v : m_values)
            write(v.name, v.type, m_changed.value(v.name, v.value));
        // Adds the changed names the store did not have at the start; a name it had is written
        // twice with the same value. The type comes from the value: a byte array is stored as
        // binary, anything else as an integer, so Change() is for numbers and byte arrays.
        for (auto it = m_changed.begin(); it != m_changed.end(); ++it)
            write(it.key(),
                  it.value().typeId() == QMetaType::QByteArray ? RegDataType::Binary
                                                               : RegDataType::Integer,
                  it.value());
        return m_key.Flush();
    }

private:
    struct Value
    {
        QString name;
        RegDataType type;
        QVariant value;
    };
    QVariant readValue(const QString &name) const
    {
        // Integers and binary data keep their type; everything else is read as text. write() makes
        // the same split, so an untouched value goes back as the type it was read as.
        switch (m_key.GetDataType(name)) {
        case RegDataType::Integer:
            return m_key.ReadInteger(name);
        case RegDataType::Binary:
            return m_key.ReadBinaryData(name);
        default:
            return m_key.ReadString(name);
        }
    }
    void write(const QString &name, RegDataType type, const QVariant &value)
    {
        if (type == RegDataType::Integer)
            m_key.WriteInteger(name, value.toInt());
        else if (type == RegDataType::Binary)
            m_key.WriteBinaryData(name, value.toByteArray());
        else
            m_key.WriteString(name, value.toString());
    }
    TRegistry m_key;
    QList<Value> m_values;
    QMap<QString, QVariant> m_changed;
};

// Two instances on one store: A adds a row and a search and closes first, B changes the
// zoom and closes after; the next start has all three. A list both changed gets the later
// close, and that window says so.
TEST_F(PartsListWindow, TwoInstancesOnOneStoreKeepBothChanges)
{
    // The first run exists only to leave a saved store behind, so that both instances start from
    // values they have read.
    start();
    TMainForm &a = restart(); // A reads the store of an earlier run
    // B must read before A changes anything. Its snapshot then holds the old search text and the
    // empty list, which its later close writes back over A's newer values.
    OtherInstance b(key());   // B starts on the same store
    b.Change(QStringLiteral("ZoomFactor"), 16);

    selectArticles({0});
    a.PartsListCommands().BtnAddToPartsList->click();
    a.EditID1->setText(QStringLiteral("A-SEARCH"));
    form->close();
    EXPECT_EQ(b.Close(), QStringList());
    EXPECT_TRUE(messages.isEmpty());

    // Drops what this process holds in memory, so the checks below see what really went into the
    // file.
    RegistryConfig::reset();
    {
        const TRegistryIniFile next(key());
        EXPECT_EQ(next.ReadString({}, QStringLiteral("LastID1"), {}), u"A-SEARCH");
        EXPECT_EQ(next.ReadInteger({}, QStringLiteral("ZoomFactor"), 0), 16);
    }
    // The main window is closed already, so the windows are only taken down here; restart() would
    // call close() a second time.
    delete PartListForm;
    PartListForm = nullptr;
    form.reset();
    MainForm = nullptr;
    TMainForm &again = start();
    EXPECT_EQ(column(1, 1), QStringList{"100"});

    // Both change list 1: B saves first, A's later close wins and tells the user.
    OtherInstance b2(key());
    // Bytes no list would write, so the check at the end can tell B's value from whatever A saves.
    b2.Change(QStringLiteral("PartsListStream1"), QByteArray("not a list of A's"));
    EXPECT_EQ(b2.Close(), QStringList());
    // A has to change list 1 too. Only a value changed on both sides is a conflict that the user
    // is told about.
    selectArticles({1});
    again.PartsListCommands().BtnAddToPartsList->click();
    form->close();
    // Fatal on purpose: messages[0] is read right after.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("parts list 1")))
        << messages[0].text.toStdString();
    RegistryConfig::reset();
    // Shows only that B's bytes are gone; that A's list was saved properly is the matter of the
    // restart tests.
    EXPECT_NE(TRegistryIniFile(key()).ReadBinaryStream({}, QStringLiteral("PartsListStream1")),
              QByteArray("not a list of A's"));
    form.reset();
    MainForm = nullptr;
    delete PartListForm;
    PartListForm = nullptr;
}

TEST_F(PartsListWindow, SaveAFileAndLoadItIntoAnotherList)
{
    TMainForm &f = start();
    selectArticles({0, 1, 5});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    PartListForm->SetListName(1, "Project");
    // An unusual width, so that finding 222 in list 4 later proves that the file carries the
    // column widths.
    PartListForm->ListView(1)->setColumnWidth(PartsListColumn::Type, 222);

    FileDialogs::QueueAnswer(tempFile("Project")); // the dialog adds the extension
    PartListForm->ButtonSavePL->click();
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, "Project");
    EXPECT_EQ(FileDialogs::LastRequest().defaultSuffix, "PRX");
    ASSERT_TRUE(QFile::exists(tempFile("Project.PRX")));
    EXPECT_EQ(f.PartsLists().ExportPath(), dir.path() + u'/');

    // A file is loaded into the current list. List 1 stays as it is and serves as the reference
    // for the comparison.
    PartListForm->SetCurrentList(4);
    FileDialogs::QueueAnswer(tempFile("Project.PRX"));
    PartListForm->ButtonLoadPL->click();
    EXPECT_EQ(FileDialogs::LastRequest().folder, f.Start().FLocalDataFolder);
    // The delivery date (the panel's shipping-date caption at the hand-over) is not kept in
    // list files.
    for (int c = 0; c < PartsListColumn::Count; ++c) {
        if (c != PartsListColumn::DelTime) {
            EXPECT_EQ(column(4, c), column(1, c)) << "column " << c;
        }
    }
    EXPECT_EQ(PartListForm->ListName(4), "Project");
    EXPECT_EQ(PartListForm->ListView(4)->columnWidth(PartsListColumn::Type), 222);
    EXPECT_EQ(PartListForm->SmartTabs->tabText(3), "Project[3]");
    EXPECT_TRUE(messages.isEmpty());

    // A cancelled dialog and a missing file change nothing.
    FileDialogs::QueueAnswer(std::nullopt);
    PartListForm->ButtonLoadPL->click();
    FileDialogs::QueueAnswer(tempFile("missing.PRX"));
    PartListForm->ButtonLoadPL->click();
    EXPECT_EQ(list(4).Count(), 3);
    // A missing file chosen in the dialog is passed over in silence, unlike a missing file that is
    // dropped, which brings a message.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PartsListWindow, ABrokenFileLeavesTheListAsItWasAndSaysSo)
{
    TMainForm &f = start();
    selectArticles({0, 1});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    QFile good(tempFile("good.PRX"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(f.PartsLists().WriteStream(1));
    good.close();
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // A whole, valid list file, from which the broken ones below are made.
    const QByteArray bytes = good.readAll();

    // A name of its own makes it visible if a failed load renamed the list although its rows were
    // kept.
    PartListForm->SetListName(1, "Kept");
    const QStringList before = column(1, 1);
    // Two kinds of damage: a valid file cut in the middle, and four bytes with nothing behind
    // them. The explicit length is needed because a QByteArray built from the bare literal would
    // end at its first zero byte and hold one byte.
    for (const QByteArray &broken : {bytes.left(bytes.size() / 2), QByteArray("\x05\0\0\0", 4)}) {
        QFile file(tempFile("broken.PRX"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
        file.close();
        // Emptied for each file, so the count of 1 below belongs to this file alone.
        messages.clear();
        EXPECT_FALSE(PartListForm->LoadListFile(tempFile("broken.PRX"), 1));
        EXPECT_EQ(column(1, 1), before);
        EXPECT_EQ(PartListForm->ListName(1), "Kept");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.contains("broken.PRX"));
        EXPECT_TRUE(messages[0].text.contains("The list was not changed"));
    }

    // A pipe that never ends (it has no size of its own) is cut at the reading limit.
    const QString pipe = tempFile("endless.PRX");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> stop = false;
    // The writing end needs its own thread: opening a pipe for writing waits until somebody opens
    // it for reading, and that happens only inside LoadListFile below.
    std::thread writer([&] {
        // Once the loader closes its end, the next write raises SIGPIPE, which would end the whole
        // test program. With the signal blocked in this thread, write() just returns -1 and the
        // loop ends.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        // The stream begins as a valid list file and repeats it until the chunk has at least 1
        // MiB, so passing the 64 MiB limit takes few calls. The growing loop ends only because
        // bytes is not empty.
        QByteArray chunk = bytes;
        while (chunk.size() < 1024 * 1024)
            chunk += bytes;
        while (fd >= 0 && !stop && ::write(fd, chunk.constData(), chunk.size()) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    });
    messages.clear();
    EXPECT_FALSE(PartListForm->LoadListFile(pipe, 1));
    // Set before join(), so the writer leaves its loop even if no write has failed yet; the other
    // order could wait forever.
    stop = true;
    writer.join();
    EXPECT_EQ(column(1, 1), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains("larger than 64 MiB")) << messages[0].text.toStdString();
}

TEST_F(PartsListWindow, ABrokenStoredListIsSkippedAtStart)
{
    TMainForm &f = start();
    selectArticles({0, 1});
    // List 1 gets the same rows as list 2 and is left whole. It shows that one damaged list does
    // not cost the others.
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    f.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    form->close();
    delete PartListForm;
    PartListForm = nullptr;
    form.reset();
    MainForm = nullptr;
    {
        // Makes the reading below start from the file that the close has just written.
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        const QByteArray whole = ini.ReadBinaryStream(QString(), "PartsListStream2");
        // Without its last 10 bytes the stream of list 2 ends too early, as after an interrupted
        // write.
        ini.WriteBinaryStream(QString(), "PartsListStream2", whole.left(whole.size() - 10));
        // The damaged value has to be in the file before start() reads the store.
        ini.UpdateFile();
    }
    start();
    EXPECT_EQ(list(1).Count(), 2);
    EXPECT_EQ(list(2).Count(), 0);
    // At the start a damaged list just stays empty, with no message, while a broken list file
    // opened by the user is reported.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PartsListWindow, DroppedListFilesNeedTheUpperCaseExtension)
{
    TMainForm &f = start();
    selectArticles({0});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    selectArticles({1, 2});
    f.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    // The two files hold different articles, 100 in one and 101 and 102 in the other, so the rows
    // of list 3 tell which file was taken.
    for (const auto &[name, n] : {std::pair{"Project.PRX", 1}, std::pair{"project.prx", 2}}) {
        QFile file(tempFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.PartsLists().WriteStream(n));
    }
    PartListForm->SetCurrentList(3);
    PartListForm->DropFiles({tempFile("project.prx")});
    EXPECT_EQ(list(3).Count(), 0);
    EXPECT_EQ(PartListForm->ListName(3), "Parts list 3");
    // On the main window as on the parts-list window; the last list file wins.
    f.PartsListCommands().DropPartsListFiles(
        {tempFile("project.prx"), tempFile("Project.PRX"), tempFile("x.txt")});
    EXPECT_EQ(column(3, 1), QStringList({"100"}));
    // List 1 still had its default name when its stream was written, so "Project" comes from the
    // name of the dropped file.
    EXPECT_EQ(PartListForm->ListName(3), "Project");
    EXPECT_EQ(PartListForm->SmartTabs->tabText(2), "Project[1]");

    // A file that cannot be read keeps the list, says so and ends the drop.
    QFile broken(tempFile("Broken.PRX"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x05\0\0\0", 4);
    broken.close();
    messages.clear();
    f.PartsListCommands().DropPartsListFiles({tempFile("Broken.PRX"), tempFile("Project.PRX")});
    EXPECT_EQ(column(3, 1), QStringList({"100"}));
    EXPECT_EQ(PartListForm->ListName(3), "Project");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains("Broken.PRX"));
    // The wait cursor must be taken back on the failing path too, or it would stay over the whole
    // program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    f.PartsListCommands().DropPartsListFiles({tempFile("missing.PRX")});
    // A dropped file that does not exist is reported as well, which adds a second message to the
    // one above.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(list(3).Count(), 1);
}

TEST_F(PartsListWindow, CaptionsOfTheCurrentListAndNoneWhileRestoring)
{
    TMainForm &f = start();
    PartListForm->SetCurrentList(2);
    selectArticles({0, 1});
    f.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    // A caption is the list's name with its row count in brackets; the menu entries put their own
    // text before or after it.
    const QString tab = "Parts list 2[2]";
    EXPECT_EQ(PartListForm->PartsListExportToSap->text(), tab + " > Varko SAP Export - PS Module");
    EXPECT_EQ(PartListForm->PartsListAddToSorvane->text(), tab + " > Sorvane");
    EXPECT_EQ(PartListForm->PartsListCopyAll->text(), tab + " > " + f.Language().FTexts.FTextCopy);
    EXPECT_EQ(f.PartsListCommands().DelAllItemsPartsList->text(),
              f.PartsListCommands().DeleteAllEntriesInPartsList->title() + " > " + tab);
    // Selected rows before the slash, all rows behind it: two articles were added and none is
    // selected.
    EXPECT_EQ(PartListForm->LblNoOfItemsInPartslist->text(), "0/2 ");
    f.PartsListCommands().DelAllItemsPartsList->trigger(); // empties the current list
    EXPECT_EQ(list(2).Count(), 0);
    EXPECT_EQ(f.PartsListCommands().PL[2]->text(), "Parts list 2[0]");

    // While the lists are restored the captions wait for the one refresh at the end.
    f.PartsListCommands().FRestoringPartsLists = true;
    f.PartsListCommands().Add2PartsListNew(2, -1, false, false);
    // The list has two rows by now, yet the tab still shows the count from before the flag was
    // set.
    EXPECT_EQ(PartListForm->SmartTabs->tabText(1), "Parts list 2[0]");
    f.PartsListCommands().FRestoringPartsLists = false;
    // Clearing the flag alone refreshes nothing; whoever sets it has to make this call at the end.
    f.PartsListCommands().UpdatePartsListCaptions();
    EXPECT_EQ(PartListForm->SmartTabs->tabText(1), tab);
    EXPECT_EQ(f.PartsListCommands().ShowPartslist->text(), tab);
}

TEST_F(PartsListWindow, TheCurrentListFollowsTheTab)
{
    TMainForm &f = start();
    selectArticles({0, 1, 2, 3});
    // Three times four articles make the 12 rows counted below.
    for (int i = 0; i < 3; ++i)
        f.PartsListCommands().Add2PartsListNew(3, -1, false, false);
    f.PartsListCommands().PL1Click(3);
    // ListView() makes a view that does not exist yet, so this loop creates all ten and also
    // checks that a view made for a list in the background stays hidden.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(PartListForm->ListView(n)->isHidden(), n != 3) << n;
    TEditableListView *view = PartListForm->ListView(3);
    // Select without clearing adds each row, so the three rows stay selected together.
    for (int r : {2, 5, 7})
        view->selectionModel()->select(view->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Called directly, as a click in the list would, because the rows were selected in code.
    PartListForm->ListViewClick();
    EXPECT_EQ(PartListForm->LblNoOfItemsInPartslist->text(), "3/12 ");
    EXPECT_EQ(PartListForm->LblLineNo->text(), "3");
    EXPECT_FALSE(PartListForm->BtnPartslistCompare->isHidden());
    EXPECT_TRUE(f.PartsListCommands().ToolBar8->isHidden()); // more than one row selected
    EXPECT_EQ(PartListForm->windowTitle(),
              f.PartsListCommands().Label_PartsList->text() + " - Parts list 3[12]");

    // Emptying list 3 from the main window's menu.
    f.PartsListCommands().DelAllPL[3]->trigger();
    EXPECT_EQ(list(3).Count(), 0);
    EXPECT_EQ(f.PartsListCommands().ShowPartslist->text(), "Parts list 3[0]");
    // With its rows the list lost its selection, so there is nothing left to cut.
    EXPECT_FALSE(PartListForm->Cut->isEnabled());
}

// The controls before and after a list in the focus chain, and the order of the lists' views.
bool inAList(const QWidget *w)
{
    // Starts at the widget itself and climbs its parents, so a list's header and other inner
    // widgets count as part of the list. Null gives false.
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const TEditableListView *>(w))
            return true;
    }
    return false;
}

QWidget *neighbourControl(QWidget *view, bool next)
{
    QWidget *w = next ? view->nextInFocusChain() : view->previousInFocusChain();
    // Other lists and widgets that take no focus are passed over, so the neighbours of two lists
    // can be compared whichever views lie between them. The focus chain is a ring: if no other
    // control is found, the walk comes back to view and returns it.
    while (w && w != view && (inAList(w) || w->focusPolicy() == Qt::NoFocus))
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    return w;
}

QList<int> viewsInFocusOrder()
{
    QList<int> order;
    QWidget *w = PartListForm;
    // The window is both start and end of the ring. Testing at the bottom lets the walk leave it
    // once before meeting it again ends the loop.
    do {
        // The number of the list follows the first eight characters of the view's object name.
        if (auto *view = qobject_cast<TEditableListView *>(w))
            order << view->objectName().mid(8).toInt();
        w = w->nextInFocusChain();
    } while (w && w != PartListForm);
    return order;
}

TEST_F(PartsListWindow, AListFirstShownLaterIsLikeTheOneShownAtTheStart)
{
    TMainForm &f = start();
    // The zoom changes before the views of lists 7 and 3 exist. They missed that change and have
    // to take over its result when they are made.
    f.MainLayout().TrackBarZoom->setValue(15);
    // Rows put into a list whose view is not made yet are counted in its tab.
    TRowInsertions rows;
    TPartsListRow row;
    row.SubItems[SubItem::PartNo] = "100";
    rows.Add(0, row);
    list(7).InsertRows(std::move(rows));
    EXPECT_EQ(PartListForm->SmartTabs->tabText(6), "Parts list 7[1]");
    // Asks without creating: ListView(7) would make the view and spoil the test.
    EXPECT_EQ(PartListForm->ListViewIfMade(7), nullptr);

    TEditableListView *first = PartListForm->ListView(1);
    // List 7 is shown before list 3 on purpose. Were views simply put at the end of the focus
    // chain, the order would be 1, 7, 3 and not the expected 1, 3, 7.
    for (const int n : {7, 3}) {
        PartListForm->SmartTabs->setCurrentIndex(n - 1);
        TEditableListView *view = PartListForm->ListViewIfMade(n);
        ASSERT_NE(view, nullptr) << n;
        EXPECT_FALSE(view->isHidden()) << n;
        EXPECT_TRUE(first->isHidden()) << n;
        EXPECT_EQ(view->font(), first->font()) << n;
        EXPECT_EQ(view->horizontalHeader()->font(), first->horizontalHeader()->font()) << n;
        for (int c = 0; c < PartsListColumn::Count; ++c)
            EXPECT_EQ(view->columnWidth(c), first->columnWidth(c)) << n << ' ' << c;
        EXPECT_EQ(view->verticalHeader()->defaultSectionSize(),
                  first->verticalHeader()->defaultSectionSize());
        EXPECT_EQ(neighbourControl(view, true), neighbourControl(first, true)) << n;
        EXPECT_EQ(neighbourControl(view, false), neighbourControl(first, false)) << n;
    }
    EXPECT_EQ(viewsInFocusOrder(), QList<int>({1, 3, 7}));
    // The row went into the model before there was a view, and the view made later has to show it.
    EXPECT_EQ(PartListForm->ListView(7)->model()->rowCount(), 1);
}

TEST_F(PartsListWindow, AListShownAtTheStartAfterTheZoomIsLikeTheOthers)
{
    // The stored tab's view is made after the stored zoom was applied.
    storeInteger("ZoomFactor", 18);
    storeInteger("TabIndex", 3);
    start();
    TEditableListView *shown = PartListForm->ListViewIfMade(4);
    ASSERT_NE(shown, nullptr);
    TEditableListView *first = PartListForm->ListView(1);
    EXPECT_EQ(shown->font(), first->font());
    EXPECT_EQ(shown->horizontalHeader()->font(), first->horizontalHeader()->font());
    for (int c = 0; c < PartsListColumn::Count; ++c)
        EXPECT_EQ(shown->columnWidth(c), first->columnWidth(c)) << c;
}

TEST_F(PartsListWindow, SelectingARowShowsItsArticle)
{
    TMainForm &f = start();
    TPartsListRow byType;
    byType.SubItems[SubItem::PartNo] = "101";
    byType.SubItems[SubItem::Type] = "AB | CD";
    byType.SubItems[SubItem::ID1] = "AB";
    byType.SubItems[SubItem::Stroke] = "70";
    TPartsListRow unknown;
    unknown.SubItems[SubItem::PartNo] = "999";
    unknown.SubItems[SubItem::Type] = "NOTHING";
    unknown.SubItems[SubItem::ID1] = "NOTHING";
    list(1).AppendRow(byType);
    list(1).AppendRow(unknown);
    TEditableListView *view = PartListForm->ListView(1);

    // Selecting the row is enough to run the search: it finds the article in the result list and
    // fills the search fields from the row's ID1 and stroke.
    view->SelectRow(0);
    const TProductNode *shown = f.Search().FocusedProductNode();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Data.PartNo, "101");
    EXPECT_EQ(f.EditID1->text(), "AB");
    EXPECT_EQ(f.Edit_X->text(), "70");
    EXPECT_TRUE(PartListForm->Cut->isEnabled());
    EXPECT_FALSE(f.PartsListCommands().ToolBar8->isHidden());

    // Typed texts that differ from both rows. Selecting a row whose article is not found must
    // leave them alone.
    f.EditID1->setText("TYPED");
    f.Edit_X->setText("5");
    view->SelectRow(1);
    EXPECT_EQ(f.Edit_X->text(), "5");
    EXPECT_EQ(f.EditID1->text(), "TYPED");

    // An order id without ID2: shown on the app-portal button, searched by the part number.
    TPartsListRow configured;
    configured.SubItems[SubItem::PartNo] = "103";
    configured.SubItems[SubItem::ID1] = "C123456";
    list(1).AppendRow(configured);
    view->SelectRow(2);
    EXPECT_EQ(f.BtnQuenlot->text(), "C123456");
    ASSERT_TRUE(f.Search().FocusedProductNode());
    EXPECT_EQ(f.Search().FocusedProductNode()->Data.PartNo, "103");

    // Rows moved by the list's own commands do not show their articles.
    f.EditID1->setText("TYPED");
    // The flag holds for one selection only: SelectRow(0) finds it set, skips the search and
    // clears it. A command that moves rows has to set it again each time.
    PartListForm->FMoved = true;
    view->SelectRow(0);
    EXPECT_FALSE(PartListForm->FMoved);
    EXPECT_EQ(f.EditID1->text(), "TYPED");
}

TEST_F(PartsListWindow, KeysOfAList)
{
    TMainForm &f = start();
    selectArticles({0, 1, 2, 3, 4});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    TEditableListView *view = PartListForm->ListView(1);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(column(1, 1), QStringList({"100", "103", "104"}));
    // Rows 1 and 2 are gone and 103 has moved up to row 1, which is now selected, so the next key
    // press continues at the same place.
    EXPECT_EQ(view->SelectedRows(), std::vector<int>({1}));
    EXPECT_EQ(PartListForm->SmartTabs->tabText(0), "Parts list 1[3]");
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->SelectedCount(), 3);
}

TEST_F(PartsListWindow, InsertAndReplaceButtonsOfTheMainWindow)
{
    TMainForm &f = start();
    selectArticles({0, 3, 4});
    f.PartsListCommands().Add2PartsListNew(1, -1, false, false); // 100, 103, 104
    TEditableListView *view = PartListForm->ListView(1);
    // Row 1 is 103. Inserting before it puts 105 between 100 and 103.
    view->SelectRow(1);

    selectArticles({5});
    f.PartsListCommands().BtnInsertBeforeInPartslist->click();
    EXPECT_EQ(column(1, 1), QStringList({"100", "105", "103", "104"}));
    view->SelectRow(0);
    selectArticles({1, 2});
    f.PartsListCommands().BtnInsertAfterInPartslist->click(); // only for exactly one article
    EXPECT_EQ(list(1).Count(), 4);
    // The same two articles that the single button refused now go in behind row 0, in their order
    // in the result list.
    f.PartsListCommands().BtnInsertAfterInPartslistMulti->click();
    EXPECT_EQ(column(1, 1), QStringList({"100", "101", "102", "105", "103", "104"}));

    // Replacing the selected row by the article shown.
    view->SelectRow(4);
    selectArticles({2});
    // The replacement takes the article as shown in the main window, with the gap in its type code
    // filled in: 102 is "XL-    -A" in the result list, but XL-40-A here.
    f.LabelPartNo->setText("102");
    f.LabelTypeCode->setText("XL-40-A");
    f.LabelDESCRIPTION->setText("Shown");
    f.EditID1->setText("XL-40-A");
    f.EditID2->hide();
    // A copy taken before the click, since the click overwrites the field. The remark then keeps
    // the old code in front of the arrow and the new one behind it.
    const QString oldId1 = list(1).Row(4).SubItems[SubItem::ID1];
    f.PartsListCommands().BtnExchangeInPartslist->click();
    const TPartsListRow &r = list(1).Row(4);
    EXPECT_EQ(r.SubItems[SubItem::PartNo], "102");
    EXPECT_EQ(r.SubItems[SubItem::Designation], "Shown");
    EXPECT_EQ(r.SubItems[SubItem::Remarks], oldId1 + "\u27A1XL-40-A");

    // With nothing selected in the result list: the ident-code row is appended.
    f.ProductList->selectionModel()->clearSelection();
    f.EditID1->setText("R-77");
    f.PartsListCommands().BtnInsertAfterInPartslist->click();
    EXPECT_EQ(list(1).Count(), 6);
    f.PartsListCommands().BtnInsertBeforeInPartslist->click();
    EXPECT_EQ(list(1).Count(), 7);
    // Row 4 of the list is still selected, yet even the button for inserting before puts the
    // ident-code row at the very end.
    EXPECT_EQ(list(1).Row(6).SubItems[SubItem::PartNo], "R-77");
}

TEST_F(PartsListWindow, LookUpsAndDesignationsInTheCurrentLanguage)
{
    TMainForm &f = start();
    EXPECT_EQ(f.PartsListCommands().GetBNNForPartNo("101"), "Description 101");
    EXPECT_EQ(f.PartsListCommands().GetPUForPartNo("101"), "5");
    EXPECT_EQ(f.PartsListCommands().GetBTNForPartNo("101"), "F");
    EXPECT_TRUE(f.PartsListCommands().IsValidPartNo("101"));
    // An unknown article counts as packed singly, so quantities can still be worked out; its other
    // look-ups give empty texts.
    EXPECT_EQ(f.PartsListCommands().GetPUForPartNo("nope"), "1");
    for (const QString &empty : {f.PartsListCommands().GetBNNForPartNo("nope"),
                                 f.PartsListCommands().GetPICForPartNo("nope"),
                                 f.PartsListCommands().GetSYMForPartNo("nope"),
                                 f.PartsListCommands().GetBTNForPartNo("nope")})
        EXPECT_EQ(empty, "");
    EXPECT_FALSE(f.PartsListCommands().IsValidPartNo("nope"));

    // Each row starts with the designation "stored", which shows afterwards whether it was
    // rewritten.
    const auto row = [](const char *partNo, std::uint8_t nonCatalogue) {
        TPartsListRow r;
        r.SubItems[SubItem::PartNo] = partNo;
        r.SubItems[SubItem::Designation] = "stored";
        r.Links.NonCatalogue = nonCatalogue;
        return r;
    };
    list(2).AppendRow(row("101", 0));
    list(2).AppendRow(row("101", 1));
    list(2).AppendRow(row("gone", 0));
    f.PartsListCommands().RewritePartsListDesignations();
    // One row for each case: a known article gets its description, a row marked as not in the
    // catalogue keeps its text although 101 is known, and an article no longer found loses its
    // designation.
    EXPECT_EQ(column(2, 3), QStringList({"Description 101", "stored", ""}));
}

TEST_F(PartsListWindow, PlacementMenuChoosesThePlacement)
{
    start();
    auto *none = PartListForm->PopupMenuPartListAlignment->findChild<QAction *>("MNU_None");
    ASSERT_TRUE(none);
    // The menu holds no choice of its own: it checks the radio button in the settings window,
    // whose text it also shows.
    none->trigger();
    EXPECT_TRUE(Settings->PL_NONE->isChecked());
    EXPECT_EQ(none->text(), Settings->PL_NONE->text());
}

// The strip is measured and drawn as the strip with its former style sheet was, in every
// state a tab can be in.
TEST(SmartTabsLook, AsTheStripWithItsStyleSheet)
{
    // Windows of their own colours and font, as the parts-list window has.
    QWidget windows[2];
    for (QWidget &w : windows) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
        p.setColor(QPalette::WindowText, QColor(0x37, 0x37, 0x37));
        w.setPalette(p);
        w.setAutoFillBackground(true);
        QFont f = w.font();
        f.setFamilies({QStringLiteral("Liberation Sans")});
        f.setPixelSize(13);
        w.setFont(f);
    }
    TSmartTabs tabs(10, &windows[0]);
    // The reference: a plain QTabBar whose look comes from the style sheet below.
    QTabBar styled(&windows[1]);
    styled.setExpanding(false);
    styled.setUsesScrollButtons(true);
    styled.setDrawBase(false);
    styled.setStyleSheet(
        QStringLiteral("QTabBar::tab { color: #808080; padding: 3px 8px; }"
                       "QTabBar::tab:selected { background: #F3F3F3; color: #373737; }"
                       "QTabBar::tab:hover { color: #0080FF; }"));
    for (int i = 0; i < 10; ++i)
        styled.addTab(QString());
    for (int i = 0; i < 10; ++i) {
        // One name with umlauts and counts from 0 to 27 give captions of different widths, so the
        // measuring is tested along with the drawing.
        tabs.SetTabName(i, i == 4 ? QStringLiteral("Stückliste Ä")
                                  : QStringLiteral("Parts list %1").arg(i + 1));
        tabs.SetCountText(i, QString::number(i * 3));
    }
    tabs.RefreshCaptions();
    const QList<QTabBar *> bars{&tabs, &styled};
    // The reference gets the finished captions of the tested strip, so both always measure and
    // draw the same text.
    for (int i = 0; i < 10; ++i)
        styled.setTabText(i, tabs.TabCaption(i));
    const auto hover = [&](int index) {
        for (QTabBar *bar : bars) {
            const QPoint at = bar->tabRect(index).center();
            // The event is sent straight to each strip. The real mouse pointer stays where it is
            // and could be over only one of them anyway.
            QHoverEvent move(QEvent::HoverMove, at, bar->mapToGlobal(at), QPoint(-1, -1));
            QApplication::sendEvent(bar, &move);
        }
    };
    const auto each = [&](auto change) {
        for (QTabBar *bar : bars)
            change(bar);
    };
    // A named step that changes both strips. The steps build on each other: "disabled tab under
    // the mouse" needs tab 6 disabled by an earlier step, and "focus" first enables again what the
    // steps before it disabled. Moving or removing one changes what the later ones test.
    struct Case
    {
        const char *state;
        std::function<void()> apply;
    };
    const std::vector<Case> cases{
        {"first selected", [] {}},
        {"another selected", [&] { each([](QTabBar *b) { b->setCurrentIndex(2); }); }},
        {"under the mouse", [&] { hover(5); }},
        {"selected under the mouse", [&] { hover(2); }},
        {"disabled tab", [&] { each([](QTabBar *b) { b->setTabEnabled(6, false); }); }},
        {"disabled tab under the mouse", [&] { hover(6); }},
        {"disabled tab selected", [&] { each([](QTabBar *b) { b->setCurrentIndex(6); }); }},
        {"disabled strip", [&] { each([](QTabBar *b) { b->setEnabled(false); }); }},
        {"focus",
         [&] {
             each([](QTabBar *b) {
                 b->setEnabled(true);
                 b->setTabEnabled(6, true);
                 b->setFocus();
             });
         }},
        {"larger font",
         [&] {
             each([](QTabBar *b) {
                 QFont f = b->font();
                 f.setPixelSize(19);
                 b->setFont(f);
             });
         }},
        {"scroll buttons",
         [&] {
             each([](QTabBar *b) {
                 // Ten tabs do not fit into 300 pixels, so the scroll buttons appear, and choosing
                 // the last tab makes the strip scroll.
                 b->resize(300, b->height());
                 b->setCurrentIndex(9);
             });
         }},
    };
    for (QTabBar *bar : bars) {
        bar->resize(900, bar->sizeHint().height());
        bar->parentWidget()->resize(bar->size());
        // Both windows have to be shown before the first case, so that focus, hover and layout
        // take effect.
        bar->parentWidget()->show();
    }
    // Starts as a null image, so the first case passes the check for something new.
    QImage before;
    for (const Case &c : cases) {
        c.apply();
        QApplication::processEvents();
        const QImage drawn = styled.grab().toImage();
        // Guards the test itself: a step that leaves the picture unchanged would compare the same
        // state twice and prove nothing.
        EXPECT_NE(drawn, before) << c.state << " shows nothing new";
        before = drawn;
        // Size and tab positions are compared apart from the pixels, so a failure tells whether
        // the measuring or only the drawing went wrong.
        EXPECT_EQ(tabs.sizeHint(), styled.sizeHint()) << c.state;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(tabs.tabRect(i), styled.tabRect(i)) << c.state << " " << i;
        EXPECT_EQ(tabs.grab().toImage(), drawn) << c.state;
    }
}
