// The plain outputs of the parts-list window as a user reaches them: the shop's CSV file and
// the SAP import text through their save dialogs, the ERP layouts of the copy button's
// menu, and the clipboard exchange with the Wemtal basket through its instruction dialog.
#include "ListOutputsFixture.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductListView.h"
#include "core/forms/SearchSection.h"
#include "partslist/forms/PartsListCommands.h"
#include "services/forms/BasketTransfer.h"
#include "support/OtherReader.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

namespace {

using namespace PartsListColumn;

// Adds to the shared window fixture what the language and clipboard tests need: switching the
// language as the combo box does, and reading which product the main window has focused.
class ListFilesAndClipboard : public ListOutputsWindow
{
protected:
    void selectLanguage(const QString &prefix)
    {
        const int entry = form->LanguageCB->findText(prefix, Qt::MatchStartsWith);
        // findText() gives -1 when no entry starts with the prefix. The assertion leaves only this
        // helper, so the calling test goes on with the old language and has to notice that itself.
        ASSERT_GE(entry, 0);
        form->LanguageCB->setCurrentIndex(entry);
        form->Language().LanguageCB_Change(form->LanguageCB);
    }
    QString focusedPartNo() const
    {
        const TProductNode *n = form->Search().FocusedProductNode();
        // No focused product reads as an empty part number, so the tests can compare with ""
        // instead of handling a null node.
        return n ? n->Data.PartNo : QString();
    }
};

// The fields are chosen for what the outputs do to them: the comma in ID1 becomes a dot in the CSV
// file, and the name in brackets becomes a column of its own in the SAP text.
const TPartsListRow kValve = MakeRow({{Quantity, "2"},
                                      {PartNo, "1001"},
                                      {Type, "DSBC-32-50"},
                                      {Designation, "Valve [ACME]"},
                                      {ID1, "a,b"},
                                      {CustPartNo, "C-7"},
                                      {Stroke, "50"}});

TEST_F(ListFilesAndClipboard, VarkoFormatOfThreeRowsReadByAnotherProgram)
{
    start();
    // A quantity that is no number is part of the list on purpose: it has to reach the file as it
    // stands and not be turned into 0 or dropped.
    fill({kValve, MakeRow({{Quantity, "1"}, {PartNo, "1002"}, {ID2, "X,2"}}),
          MakeRow({{Quantity, "many"}, {PartNo, "1003"}})});
    PartListForm->SetListName(1, "Machine A");
    select({1}); // the selection plays no part
    // Without its caption the button shows its tile.
    const QToolButton *button = PartListForm->ButtonSaveVarkoFormat;
    EXPECT_TRUE(!button->text().isEmpty() || !button->icon().isNull());

    FileDialogs::QueueAnswer(tempFile("shop")); // the dialog adds the extension
    PartListForm->ButtonSaveVarkoFormat->click();
    const FileDialogs::Request asked = FileDialogs::LastRequest();
    EXPECT_EQ(asked.filter, "Varko List Format (*.csv)");
    EXPECT_EQ(asked.defaultSuffix, "csv");
    EXPECT_EQ(asked.proposedName, "Machine A");
    // A successful save makes the folder of the chosen file the new export folder, with a slash at
    // its end.
    EXPECT_EQ(form->PartsLists().ExportPath(), dir.path() + u'/');

    const QByteArray file = read(tempFile("shop.csv"));
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    // A header and three rows give four line ends. The same count for the bare line feed shows
    // that none stands without its carriage return.
    EXPECT_EQ(file.count("\r\n"), 4);
    EXPECT_EQ(file.count('\n'), 4);
    EXPECT_TRUE(file.endsWith("\r\n"));
    // The lines also stay in the basket's memo, one entry for each line of the file.
    EXPECT_EQ(form->Basket().HTMLMemo.size(), 4);

    // Without Python the test ends as skipped, so the checks on the raw bytes stand before this
    // point and run on every machine.
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    const auto out = OtherReader::RunPython(QStringLiteral(R"(
import csv, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    for row in csv.reader(f):
        print('|'.join(row))
)"),
                                            {tempFile("shop.csv")}, {}, error);
    ASSERT_TRUE(out) << error.toStdString();
    // Positions count in tens, missing fields stay as empty columns, and "many" passes unchanged.
    // The fourth caption is empty in English, and the last one ends with a blank.
    EXPECT_EQ(out->toStdString(), "Position Number|Part no.|Quantity||ID1|ID2|Stroke length \n"
                                  "10|1001|2|C-7|a.b||50\n"
                                  "20|1002|1|||X|2|\n"
                                  "30|1003|many||||\n");
}

TEST_F(ListFilesAndClipboard, VarkoFormatWithoutRowsOrDialogAndAfterALanguageSwitch)
{
    start();
    // The SAP import text is for internal users only.
    EXPECT_TRUE(PartListForm->SAPXLS_Export->isHidden());
    EXPECT_FALSE(PartListForm->PartsListExportToSap->isVisible());
    // No rows: no dialog.
    FileDialogs::QueueAnswer(tempFile("never.csv"));
    // Neither command may ask for a file while the list is empty. If one did, it would take the
    // queued answer and never.csv would appear.
    PartListForm->ButtonSaveVarkoFormat->click();
    PartListForm->SAPXLS_ExportClick();
    EXPECT_FALSE(QFile::exists(tempFile("never.csv")));
    // The answer was not used up; left in the queue it would serve the next dialog in place of the
    // cancellation.
    FileDialogs::ClearAnswers();

    // A cancelled dialog writes nothing and keeps the export folder.
    fill({kValve});
    form->PartsLists().SetExportPath(tempFile("kept/"));
    FileDialogs::QueueAnswer(std::nullopt);
    PartListForm->ButtonSaveVarkoFormat->click();
    // The folder kept from before is offered by the dialog and must survive its cancellation.
    EXPECT_EQ(FileDialogs::LastRequest().folder, tempFile("kept/"));
    EXPECT_EQ(form->PartsLists().ExportPath(), tempFile("kept/"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(".csv"), QStringList());

    // The header's captions follow the language; its fixed texts do not.
    selectLanguage("DE – Deutsch DE");
    const TPartsListModel &m = list();
    FileDialogs::QueueAnswer(tempFile("de.csv"));
    PartListForm->ButtonSaveVarkoFormat->click();
    // The first piece before a carriage return is the header line. Its first 3 bytes are the UTF-8
    // mark, which the comparison below skips.
    const QByteArray header = read(tempFile("de.csv")).split('\r').first();
    const auto caption = [&m](int c) { return m.headerData(c, Qt::Horizontal).toString(); };
    // Guards the comparison that follows: if the language had not changed, English captions would
    // match English captions and prove nothing.
    EXPECT_NE(caption(PartNo), "Part no.");
    EXPECT_EQ(QString::fromUtf8(header.mid(3)), "Position Number," + caption(PartNo) + ',' +
                                                    caption(Quantity) + ',' + caption(CustPartNo) +
                                                    ",ID1,ID2," + caption(Stroke));
}

TEST_F(ListFilesAndClipboard, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft)
{
    start();
    fill({kValve});
    // A known export folder is set first, since a failed save must not move it to the folder of
    // the file that could not be written.
    form->PartsLists().SetExportPath(tempFile("kept/"));
    // A plain file standing where a folder is needed stops every user, the super-user included, so
    // this target works on any machine.
    QFile blocker(tempFile("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList targets = {tempFile("plain-file/list.csv")}; // its folder cannot be made
    const QString readOnly = tempFile("read-only");
    QDir().mkpath(readOnly);
    QFile old(readOnly + "/list.csv");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Only the folder loses its write permission; the file in it stays writable. An error
    // therefore shows that a save needs a new file in the folder and does not overwrite the old
    // one in place.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() != 0) // the super-user writes into read-only folders all the same
        targets << readOnly + "/list.csv";

    for (const QString &target : targets) {
        for (QToolButton *button :
             {PartListForm->ButtonSaveVarkoFormat, PartListForm->SAPXLS_Export}) {
            // Each button has to report once for each target, so the messages of the run before
            // are removed.
            messages.clear();
            FileDialogs::QueueAnswer(target);
            button->click();
            ASSERT_EQ(messages.size(), 1) << target.toStdString();
            EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
            EXPECT_TRUE(messages[0].text.contains(target)) << messages[0].text.toStdString();
            EXPECT_EQ(form->PartsLists().ExportPath(), tempFile("kept/"));
        }
    }
    EXPECT_EQ(read(readOnly + "/list.csv"), "old");
    // The old list is the only file in the folder, so no half-written or temporary file stays
    // beside it.
    EXPECT_EQ(QDir(readOnly).entryList(QDir::Files), QStringList{"list.csv"});
    // The permission is given back so that the temporary folder can be emptied and removed after
    // the test.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ListFilesAndClipboard, SapImportTextForInternalUsers)
{
    // The user becomes internal in the hook that runs during the start, because the visibility of
    // the SAP commands is settled there; setting the flag later would not show them by itself.
    beforeActivate = [](TMainForm &f) { f.User().FInternalUser = true; };
    start();
    EXPECT_FALSE(PartListForm->SAPXLS_Export->isHidden());
    EXPECT_TRUE(PartListForm->PartsListExportToSap->isVisible());

    // The designation tries the character set of the file: ü and € have a single byte in
    // Windows-1252, FC and 80, while the Japanese character has none and becomes a question mark.
    fill({kValve,
          MakeRow({{Quantity, "3"}, {PartNo, "2001"}, {Type, "T"}, {Designation, "Grün € 日"}})});
    PartListForm->SetListName(1, "Machine A");
    FileDialogs::QueueAnswer(tempFile("sap"));
    // Ctrl+S of the list runs the menu entry.
    QTest::keyClick(PartListForm->ListView(1), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, "Machine A");
    EXPECT_EQ(FileDialogs::LastRequest().filter, "Varko SAP Import File (*.xls)");
    // The name in brackets, ACME, fills the fifth column; a designation without brackets gets
    // Varko. Designation and type are joined by a blank, and a missing stroke is written as 0.
    EXPECT_EQ(read(tempFile("sap.xls")),
              QByteArray("17\t0\t10\t1001\tACME\tValve [ACME] DSBC-32-50\t0\t2\tPCE\t0\t\t"
                         "X\tX\t50\r\n"
                         "17\t0\t20\t2001\tVarko\tGr\xFCn \x80 ? T\t0\t3\tPCE\t0\t\t\tX\t0\r\n"));
    EXPECT_EQ(form->PartsLists().ExportPath(), dir.path() + u'/');
}

TEST_F(ListFilesAndClipboard, ErpLayoutsFromTheCopyButtonsMenu)
{
    beforeActivate = [](TMainForm &f) { f.User().FInternalUser = true; };
    start();
    fill({kValve, MakeRow({{Quantity, "4"}, {PartNo, "1002"}, {Type, "T-2"}, {ID1, "T-2"}})});
    // One row is selected, yet all three layouts must carry both.
    select({1});

    QAction *sap = item("PartListCopyForSAP");
    QAction *osp = item("PartListCopyForOSP");
    QAction *star = item("PartListCopyForSAPStar");
    // Stops here if a name is not found, since the pointers are used right after.
    ASSERT_TRUE(sap && osp && star);
    EXPECT_EQ(sap->text(), "SAP-Copy: Part no.<TAB>Quantity");
    EXPECT_EQ(osp->text(), "OSP-Copy: Part no.<, >Quantity");
    EXPECT_TRUE(star->isVisible());
    EXPECT_TRUE(PartListForm->PopupMenuCopySpecial->actions().contains(star));

    sap->trigger();
    osp->trigger();
    star->trigger();
    // The copies stand in the order of the triggers. In the last layout the row with an ID1 of its
    // own shows =* and its IDs on the right, while the row whose ID1 equals its type shows its
    // part number and no ID columns.
    EXPECT_EQ(clipboard->writes,
              (QStringList{"1001\t2\r\n1002\t4\r\n", "1001, 2\r\n1002, 4\r\n",
                           "Item\tPart no.\tQuantity\t\tLine\tPart no.\tQuantity\tID1\tID2\r\n"
                           "10\t=*\t2\t\t1\t1001\t2\ta,b\t\r\n"
                           "20\t1002\t4\t\t2\t1002\t4\r\n"}));

    // Others see neither the prefixes nor the internal layout.
    form->User().FInternalUser = false;
    // Changing the flag alters no menu entry by itself; the texts and the visibility are worked
    // out anew by this call.
    form->PartsListCommands().ApplyPartsListTexts();
    EXPECT_EQ(sap->text(), "Copy: Part no.<TAB>Quantity");
    EXPECT_FALSE(star->isVisible());
    list().Clear();
    sap->trigger();
    EXPECT_EQ(clipboard->writes.size(), 3); // an empty list copies nothing
}

TEST_F(ListFilesAndClipboard, OwnCopiesAreNotSearchedByTheClipboardMonitor)
{
    start();
    // A row whose copies read as its part number alone once blanks are dropped.
    fill({MakeRow({{PartNo, "538935"}})});
    const std::vector<std::pair<const char *, std::function<void()>>> copies = {
        {"SAP layout", [] { item("PartListCopyForSAP")->trigger(); }},
        {"Wemtal export", [] { PartListForm->ExportToWemtalClick(); }},
    };
    for (const auto &[name, copy] : copies) {
        // The focus is taken away first, so a product found in the previous pass cannot be
        // mistaken for a search started by this copy.
        form->ProductList->setCurrentIndex(QModelIndex());
        TWemtalImportExport::QueueAnswer(true);
        copy();
        // The monitor needs time to react. Without the wait, an empty focus would also be seen
        // when a search was still to come.
        settle();
        EXPECT_EQ(focusedPartNo(), "") << name;
        // The same text copied by another program is searched.
        clipboard->Copy(clipboard->writes.last());
        settle();
        EXPECT_EQ(focusedPartNo(), "538935") << name;
    }
}

TEST_F(ListFilesAndClipboard, ExportThenImportThroughTheInstructionDialog)
{
    // Set in the hook before activation, as the two buttons checked below are shown only with the
    // Wemtal server installed.
    beforeActivate = [](TMainForm &f) { f.LocalTools().FWemtalServerInstalled = true; };
    TMainForm &f = start();
    EXPECT_FALSE(PartListForm->Export_To_Wemtal->isHidden());
    EXPECT_FALSE(PartListForm->Import_From_Wemtal->isHidden());
    EXPECT_EQ(PartListForm->Export_To_Wemtal->toolTip(), "Transfer parts list to Wemtal basket");
    EXPECT_EQ(PartListForm->Import_From_Wemtal->toolTip(), "Insert items from Wemtal basket");
    TWemtalImportExport &dialog = *WemtalImportExport;
    EXPECT_EQ(dialog.GroupBoxWemtal->title(), "Please do the following in your Wemtal basket:");

    fill({MakeRow({{Quantity, "2"}, {PartNo, "1001"}, {ID1, "DSBC-32-50"}, {AddInfo2, "i2"}}),
          MakeRow({{Quantity, "3"}, {PartNo, "1002"}, {ID1, "AB-1"}, {ID2, "CD"}})});
    TWemtalImportExport::QueueAnswer(true);
    PartListForm->Export_To_Wemtal->click();
    // No header is written. The columns are part number, quantity, an empty one, AddInfo2, another
    // empty one, ID1 and ID2, and both empty columns have to stay in place.
    EXPECT_EQ(clipboard->writes.last(), "1001\t2\t\ti2\tDSBC-32-50\t\r\n1002\t3\t\t\tAB-1\tCD\r\n");
    EXPECT_EQ(dialog.windowTitle(), "Transfer parts list to Wemtal basket");
    EXPECT_EQ(dialog.Label_TextEins->text(), "Open menu: Choose action...");
    // The same dialog serves both directions: the export hides its third step, and the import
    // further down has to show it again.
    EXPECT_TRUE(dialog.Label_Drei->isHidden());

    // What the basket copies back: a header, then its items.
    list().Clear();
    clipboard->Copy("Part\tQty\t\t\tID1\tID2\r\n"
                    "1001\t5\t\t\tDSBC-32-50\t\r\n"
                    "\r\n"
                    "\t9\t\t\tno part number\t\r\n"
                    "1003\t1\t\t\tXL-40-0100-A\tZ\r\n"
                    "1003\t1\t\t\tXL-40-A\t\r\n"
                    "999999\t7\t\t\tUNKNOWN-1\tU2\r\n");
    TWemtalImportExport::QueueAnswer(true);
    PartListForm->Import_From_Wemtal->click();
    EXPECT_EQ(dialog.windowTitle(), "Insert items from Wemtal basket");
    EXPECT_FALSE(dialog.Label_Drei->isHidden());
    EXPECT_EQ(dialog.Label_TextDrei->text(),
              "and choose: Copy selected items and place on clipboard [Ctrl+C]");
    // Of the six lines after the header, the blank one and the one without a part number are
    // dropped, which leaves 4 rows.
    ASSERT_EQ(list().Count(), 4);
    const TPartsListRow &plain = list().Row(0);
    EXPECT_EQ(plain.SubItems[SubItem::Designation], "Description 1001");
    EXPECT_EQ(plain.Caption, "5");
    EXPECT_EQ(plain.Links.RowColor, 0x00FFFFFFu);
    // An article of variable length keeps a stroke that is a number, and no ID2.
    EXPECT_EQ(list().Row(1).SubItems[SubItem::Stroke], "0100");
    EXPECT_EQ(list().Row(1).SubItems[SubItem::ID2], "");
    EXPECT_EQ(list().Row(1).Links.RowColor, 0x00F0F7FFu);
    // In XL-40-0100-A the stroke is the number between the second and third hyphen, kept as text
    // with its leading zero. XL-40-A has a letter in that place, so the field stays empty.
    EXPECT_EQ(list().Row(2).SubItems[SubItem::Stroke], "");
    // An article the catalogue does not know is kept: it shows its ID1 as the type, keeps its ID2,
    // and is marked by a grey row and the NonCatalogue flag.
    const TPartsListRow &unknown = list().Row(3);
    EXPECT_EQ(unknown.SubItems[SubItem::PartNo], "999999");
    EXPECT_EQ(unknown.SubItems[SubItem::Type], "UNKNOWN-1");
    EXPECT_EQ(unknown.SubItems[SubItem::ID2], "U2");
    EXPECT_EQ(unknown.Links.RowColor, 0x00C0C0C0u);
    EXPECT_EQ(unknown.Links.NonCatalogue, 1);
    // Rows are numbered as they enter the list, so the lines dropped on the way leave no gap.
    EXPECT_EQ(unknown.SubItems[SubItem::RowNo], "4");
    EXPECT_EQ(f.EditID2->text(), "U2"); // the fields keep the last line's values
    EXPECT_TRUE(messages.isEmpty());

    // An export read back loses its first row, which the import takes for a header; a
    // closed dialog reads nothing.
    TWemtalImportExport::QueueAnswer(true);
    PartListForm->Export_To_Wemtal->click();
    TWemtalImportExport::QueueAnswer(false);
    PartListForm->Import_From_Wemtal->click();
    EXPECT_EQ(list().Count(), 4);
    TWemtalImportExport::QueueAnswer(true);
    PartListForm->Import_From_Wemtal->click();
    // The export wrote 4 lines without a header. The import skips the first and adds 3 to the 4
    // rows already there, so row 4 is the second exported line.
    ASSERT_EQ(list().Count(), 7);
    EXPECT_EQ(list().Row(4).SubItems[SubItem::PartNo], "1003");
}

TEST_F(ListFilesAndClipboard, InstructionDialogAnswersByItsButton)
{
    start();
    TWemtalImportExport &dialog = *WemtalImportExport;
    dialog.PrepareImport();
    for (const bool ok : {true, false}) {
        // The timer is set before Run(), which blocks, and fires in the dialog's own event loop.
        // The captured references are still valid then, because the callback runs inside this
        // pass.
        QTimer::singleShot(0, &dialog, [&] {
            if (ok)
                QTest::mouseClick(dialog.ButtonOK, Qt::LeftButton);
            else
                dialog.close();
        });
        EXPECT_EQ(dialog.Run(PartListForm), ok);
        EXPECT_GE(dialog.width(), 455);
        EXPECT_GE(dialog.height(), 182);
    }
}

TEST_F(ListFilesAndClipboard, HugeOrBinaryClipboardInsertsNothing)
{
    start();
    // The same line serves as header and as item, so the number of rows is the number of lines
    // less one.
    const QString line = QStringLiteral("1001\t1\t\t\tDSBC\t\r\n");
    const struct
    {
        const char *what;
        QString text;
        bool isText;
    } cases[] = {
        {"10 MB of lines", line.repeated(10 * 1024 * 1024 / line.size()), true},
        {"10 MB without a line break", QString(10 * 1024 * 1024, u'x'), true},
        {"200 lines", line.repeated(200), true},
        {"a header alone", line, true},
        {"a picture", QString(), false},
    };
    // The list is not cleared between the cases, so it has to be at 0 after each of them. The 200
    // lines are refused as a whole; they are not cut down to the number that would be accepted.
    for (const auto &c : cases) {
        clipboard->Copy(c.text, c.isText);
        TWemtalImportExport::QueueAnswer(true);
        PartListForm->ImportFromWemtalClick();
        EXPECT_EQ(list().Count(), 0) << c.what;
    }
    // 199 lines are the most that are read: 198 rows.
    clipboard->Copy(line.repeated(199));
    TWemtalImportExport::QueueAnswer(true);
    PartListForm->ImportFromWemtalClick();
    EXPECT_EQ(list().Count(), 198);
}

} // namespace
