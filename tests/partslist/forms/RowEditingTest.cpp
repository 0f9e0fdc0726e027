// Editing rows of a parts list: a cell in place, and a row in the row editor.
#include "partslist/forms/PartsListRowsFixture.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Drives the list view and the row editor with simulated mouse and key events and reads the
// outcome from the rows of list 1. Each test calls shownList() first, because it starts the
// program, fills the list and makes the window active. A cell edit is begun by a gesture, often
// through typeInto(), and ended by the test. The row editor is modal, so whileOpen() has to queue
// its actions before doubleClick() opens it, and doubleClick() returns only after the editor has
// closed.
class RowEditing : public PartsListRowsFixture
{
protected:
    // The window shown and active (focus changes need it), list 1 holding `count` rows:
    // quantity "3", part number "P<i>", remark "r<i>".
    TEditableListView &shownList(int count)
    {
        start();
        std::vector<TPartsListRow> rows;
        for (int i = 0; i < count; ++i) {
            TPartsListRow r = row("3", QStringLiteral("P%1").arg(i), QStringLiteral("ID%1").arg(i));
            r.SubItems[SubItem::Remarks] = QStringLiteral("r%1").arg(i);
            r.SubItems[SubItem::Stroke] = QStringLiteral("s%1").arg(i);
            rows.push_back(r);
        }
        fill(1, rows);
        // A window of its own (at a first start it lies inside the main window).
        Settings->PL_NONE->setChecked(true);
        form->ApplyPartsListPlacement();
        PartListForm->resize(900, 360);
        PartListForm->show();
        PartListForm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(PartListForm));
        return view(1);
    }
    // In viewport coordinates, which is what press() needs, as it clicks on the viewport and not
    // on the view.
    static QPoint cell(int r, int c) { return view(1).visualRect(list(1).index(r, c)).center(); }
    static void press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(view(1).viewport(), button, keys, at);
    }
    // Starts an edit of the cell by a middle-button press and types the text.
    static QLineEdit *typeInto(int r, int c, const QString &text)
    {
        press(Qt::MiddleButton, cell(r, c));
        // Null when the press started no edit; the caller has to check for it. Ending the edit is
        // left to the caller too.
        QLineEdit *editor = view(1).CellEditor();
        if (!editor)
            return nullptr;
        // Makes the keys replace the old text: typing 12 over 3 gives 12, not 312.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // Runs `act` on the row editor once it is open, then lets the test go on.
    static void whileOpen(std::function<void(TPartsListEditForm &)> act)
    {
        // The timer fires once an event loop runs, which is the dialog's own loop after the double
        // click. Called after doubleClick() instead, this would come too late, since that call
        // blocks while the dialog is open.
        QTimer::singleShot(0, [act] {
            auto *d = qobject_cast<TPartsListEditForm *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            act(*d);
            // If `act` left the dialog open, or stopped early at a failed assertion, its modal
            // loop would go on and the test would hang.
            if (d->isVisible())
                d->reject();
        });
    }
    static void doubleClick(int r, int c)
    {
        QTest::mouseDClick(view(1).viewport(), Qt::LeftButton, {}, cell(r, c));
    }
};

} // namespace

TEST_F(RowEditing, ACellEditIsWrittenThroughTheQuantityRuleOrDiscarded)
{
    // Sixty rows are more than the 360 pixel high window can show, so the scroll and wheel cases
    // really move the list.
    TEditableListView &v = shownList(60);
    const int quantity = PartsListColumn::Quantity;
    const int remarks = PartsListColumn::Remarks;
    struct Case
    {
        const char *why;
        int column;
        const char *typed;
        std::function<void()> end;
        // Checked in each case, also when another column was edited, because leaving any cell
        // applies the quantity rule to the row.
        const char *quantityAfter;
        const char *cellAfter;
    } cases[] = {
        {"Enter writes; no whole number becomes 1", quantity, "abc",
         [] { QTest::keyClick(view(1).CellEditor(), Qt::Key_Return); }, "1", "1"},
        {"a whole number stays", quantity, "12",
         [] { QTest::keyClick(view(1).CellEditor(), Qt::Key_Enter); }, "12", "12"},
        {"below 1 becomes 1; a click in the list keeps what was typed", quantity, "-3",
         [] { press(Qt::LeftButton, cell(5, 2)); }, "1", "1"},
        {"another cell re-checks the quantity (set to abc below)", remarks, "note",
         [] { QTest::keyClick(view(1).CellEditor(), Qt::Key_Tab); }, "1", "note"},
        {"Esc discards", quantity, "77",
         [] { QTest::keyClick(view(1).CellEditor(), Qt::Key_Escape); }, "3", "3"},
        {"a scroll discards", quantity, "77", [] { view(1).verticalScrollBar()->setValue(3); }, "3",
         "3"},
        {"the wheel discards", quantity, "77",
         [] {
             // An angle delta of -120 is one wheel step downwards.
             QWheelEvent wheel(QPointF(20, 20), view(1).viewport()->mapToGlobal(QPointF(20, 20)),
                               QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(view(1).viewport(), &wheel);
         },
         "3", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The scroll and wheel cases can leave the list moved, and the click on row 0 needs that
        // row in view.
        v.verticalScrollBar()->setValue(0);
        // The remarks case starts with the invalid quantity abc, which must turn into 1 although
        // only the remark is typed. The others start with 3, so a discarded 77 shows as 3 again.
        list(1).SetText(0, quantity, c.column == remarks ? "abc" : "3");
        list(1).SetText(0, remarks, "r0");
        ASSERT_TRUE(typeInto(0, c.column, c.typed));
        EXPECT_EQ(v.EditRow(), 0);
        EXPECT_EQ(v.EditColumn(), c.column);
        c.end();
        QCoreApplication::processEvents(); // Enter's write is queued
        EXPECT_FALSE(v.IsEditing());
        EXPECT_EQ(list(1).Row(0).Caption, c.quantityAfter);
        EXPECT_EQ(list(1).Row(0).Column(c.column), c.cellAfter);
    }
    // A scroll forgets the clicked point: the Ctrl key alone starts nothing then.
    EXPECT_EQ(v.ClickPoint(), QPoint(-1, -1));
}

TEST_F(RowEditing, GesturesThatStartAnEditAndOnesThatDoNot)
{
    TEditableListView &v = shownList(5);
    // The Ctrl key pressed and released alone edits the last clicked cell.
    press(Qt::LeftButton, cell(2, PartsListColumn::PartNo));
    QTest::keyClick(&v, Qt::Key_Control);
    ASSERT_TRUE(v.IsEditing());
    EXPECT_EQ(v.EditRow(), 2);
    EXPECT_EQ(v.EditColumn(), PartsListColumn::PartNo);
    EXPECT_EQ(v.CellEditor()->text(), "P2");
    EXPECT_EQ(QApplication::focusWidget(), v.CellEditor());
    QTest::keyClick(v.CellEditor(), Qt::Key_Escape);

    // Ctrl shortcuts and Ctrl clicks keep their meaning.
    QTest::keyClick(&v, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(v.IsEditing());
    EXPECT_EQ(v.SelectedCount(), 5);
    // The click falls between press and release, so the key was not used alone and its release
    // must not start an edit.
    QTest::keyPress(&v, Qt::Key_Control);
    press(Qt::LeftButton, cell(1, 2), Qt::ControlModifier);
    QTest::keyRelease(&v, Qt::Key_Control);
    EXPECT_FALSE(v.IsEditing());

    // "Edit" of the context menu edits where the menu was opened, with a row selected.
    v.selectionModel()->clearSelection();
    // The point passed here is remembered for the Edit action: the second trigger below opens the
    // remark of row 3, r3, with no further click.
    emit v.customContextMenuRequested(cell(3, PartsListColumn::Remarks));
    PartListForm->PopupMenuPartsList->hide();
    PartListForm->PartsListEdit->trigger();
    // The position is known but no row is selected, so the action does nothing.
    EXPECT_FALSE(v.IsEditing());
    selectRows(1, {3});
    PartListForm->PartsListEdit->trigger();
    ASSERT_TRUE(v.IsEditing());
    EXPECT_EQ(v.CellEditor()->text(), "r3");

    // Del while typing empties the editor and deletes no row.
    QTest::keyClick(v.CellEditor(), Qt::Key_Delete);
    EXPECT_TRUE(v.IsEditing());
    EXPECT_EQ(v.CellEditor()->text(), "");
    PartListForm->DeleteSelectedClick(); // the Cut button, too
    EXPECT_EQ(list(1).Count(), 5);
    QTest::keyClick(v.CellEditor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list(1).Row(3).SubItems[SubItem::Remarks], "");

    // No cell is edited while a run holds the rows.
    const TRowChangeGuard::Hold hold(PartListForm->RowGuard());
    press(Qt::MiddleButton, cell(1, 2));
    EXPECT_FALSE(v.IsEditing());
}

TEST_F(RowEditing, TheRowEditorOpensOnTheDoubleClickedField)
{
    shownList(3);
    const struct
    {
        int column;
        // A pointer to member, because it is applied to the dialog that the callback receives.
        QLineEdit *TPartsListEditForm::*field;
    } cases[] = {
        {PartsListColumn::Remarks, &TPartsListEditForm::EditRemarks},
        {PartsListColumn::Stroke, &TPartsListEditForm::EditTableLinePTN},
        {PartsListColumn::Quantity, &TPartsListEditForm::EditTableLineNo},
        {PartsListColumn::ID2, &TPartsListEditForm::EditTableLineID2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // The checks sit in the callback; without this flag a dialog that never opened would go
        // unnoticed.
        bool seen = false;
        whileOpen([&](TPartsListEditForm &d) {
            seen = true;
            QLineEdit *field = d.*c.field;
            EXPECT_EQ(d.focusWidget(), field);
            EXPECT_EQ(field->selectedText(), field->text());
            // Index 1 appears as row number 2, counted from 1, followed by the part number.
            EXPECT_EQ(d.windowTitle(), "#2# P1  ");
            EXPECT_EQ(d.size(), QSize(532, 211));
            EXPECT_FALSE(d.BtnGetDataForPartNo->isEnabled());
            EXPECT_FALSE(d.BtnGetDataForType->isEnabled());
            EXPECT_EQ(d.EditTableLineID1->text(), "ID1");
        });
        doubleClick(1, c.column);
        EXPECT_TRUE(seen);
    }

    // The editor's fields go into the row unchecked on OK.
    whileOpen([](TPartsListEditForm &d) {
        d.EditTableLineNo->setText("abc");
        d.EditTableLineDES->setText("typed");
        d.ButtonOK->click();
    });
    doubleClick(2, PartsListColumn::PartNo);
    // Typed into the cell itself, abc would have become 1; the row editor does not apply that
    // rule.
    EXPECT_EQ(list(1).Row(2).Caption, "abc");
    EXPECT_EQ(list(1).Row(2).SubItems[SubItem::Designation], "typed");
    EXPECT_EQ(list(1).Row(2).SubItems[SubItem::Stroke], "s2"); // not an editor field
}

// A step writes the fields into the row being left and then loads its neighbour. Without a
// neighbour nothing is written, but the typed text stays in the field: "first" survives the
// refused step to the left and is stored by the next step to the right.
TEST_F(RowEditing, SteppingStoresTheFieldsExceptAtTheEnds)
{
    shownList(3);
    whileOpen([](TPartsListEditForm &d) {
        d.EditRemarks->setText("first");
        d.ButtonLeft->click(); // no row before the first: nothing stored
        EXPECT_EQ(list(1).Row(0).SubItems[SubItem::Remarks], "r0");
        d.ButtonEditNextItem->click();
        EXPECT_EQ(list(1).Row(0).SubItems[SubItem::Remarks], "first");
        EXPECT_EQ(view(1).SelectedRows(), std::vector<int>{1});
        EXPECT_EQ(d.EditTableLinePTN->text(), "P1");
        EXPECT_EQ(d.windowTitle(), "P1  "); // no row number after a step
        EXPECT_EQ(d.focusWidget(), d.EditRemarks);
        d.ButtonEditNextItem->click();
        d.EditRemarks->setText("last");
        d.ButtonEditNextItem->click(); // no row after the last
        EXPECT_EQ(list(1).Row(2).SubItems[SubItem::Remarks], "r2");
        // "last" is still in the field after the refused step, so this step back stores it in row
        // 2.
        d.ButtonLeft->click();
        EXPECT_EQ(list(1).Row(2).SubItems[SubItem::Remarks], "last");
        EXPECT_EQ(d.EditTableLinePTN->text(), "P1");
    });
    doubleClick(0, PartsListColumn::Remarks);
}

TEST_F(RowEditing, FillingFromTheCatalogueAndConfiguringAgain)
{
    shownList(2);
    TMainForm &f = *form;
    // The configurator stands in here: it shows an article of its own.
    QObject::disconnect(f.Detail().BtnConfigure, &QToolButton::clicked, nullptr, nullptr);
    // With the button's other receivers disconnected, a click runs just this lambda. It puts the
    // result into the main window's ID edits and labels, from which the row editor takes its
    // fields further down.
    QObject::connect(f.Detail().BtnConfigure, &QToolButton::clicked, &f, [&f] {
        f.EditID1->setText("CONF-1");
        f.EditID2->setText("CONF-2");
        f.LabelPartNo->setText("555");
        f.LabelTypeCode->setText("CONF-TYPE");
    });
    f.Detail().BtnConfigure->show();
    whileOpen([](TPartsListEditForm &d) {
        EXPECT_FALSE(d.BtnConfigureAgain->isHidden());
        d.EditTableLinePTN->setText("101");
        ASSERT_TRUE(d.BtnGetDataForPartNo->isEnabled());
        d.BtnGetDataForPartNo->click();
        // Written at once, before OK.
        const TPartsListRow &r = list(1).Row(0);
        EXPECT_EQ(r.SubItems[SubItem::Type], "AB | CD");
        EXPECT_EQ(r.SubItems[SubItem::PU], "5");
        // Filling by part number clears the stroke s0 set by shownList(), whereas OK alone leaves
        // a row's stroke as it was.
        EXPECT_EQ(r.SubItems[SubItem::Stroke], "");
        EXPECT_EQ(r.Links.RowColor, 0x00F7FFF0u); // kind F
        EXPECT_EQ(d.EditTableLineID1->text(), "AB | CD");
        EXPECT_EQ(d.EditTableLineID2->text(), "");

        d.EditTableLineTYP->setText("NOTHING-LIKE-IT");
        d.BtnGetDataForType->click();
        // A type code that finds nothing empties the dialog's fields, the part number included.
        for (QLineEdit *e : {d.EditTableLinePTN, d.EditTableLineTYP, d.EditTableLineDES,
                             d.EditTableLineID1, d.EditTableLineID2})
            EXPECT_EQ(e->text(), "");
        EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "101"); // until confirmed

        d.BtnConfigureAgain->click();
        EXPECT_EQ(d.EditTableLinePTN->text(), "555");
        EXPECT_EQ(d.EditTableLineTYP->text(), "CONF-TYPE");
        EXPECT_EQ(d.EditTableLineID2->text(), "CONF-2");
        // Configuring again changes the fields only, unlike the fill by part number, which wrote
        // to the row at once; 555 arrives there with OK.
        EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "101");
        d.ButtonOK->click();
    });
    doubleClick(0, PartsListColumn::PartNo);
    EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "555");
    EXPECT_EQ(list(1).Row(0).SubItems[SubItem::ID1], "CONF-1");
}
