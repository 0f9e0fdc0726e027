// The alternatives of selected list rows, through the real dialog and the main window's
// search and hand-over: what the dialog shows for a row, what each choice does to the list,
// and the messages when nothing is to be shown.
#include "ListActionsFixture.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "platform/Exceptions.h"
#include "productinfo/CustomerData.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace listactions;

namespace {

// Both marks include their two trailing blanks, which are part of the expected window title and
// remarks.
const QString kReplaceMark = QStringLiteral("\u2194  ");
const QString kInsertMark = QStringLiteral("\u21B3  ");

// Rows 100 and 103 name alternatives; 200 and 201 are the successors (packs of 5 and of 0).
const std::vector<Article> kArticles = {
    {"100", "OLD-100", "", "1", "200;NEW-200;201;NEW-201;;"},
    {"101", "PLAIN-101", "", "1"},
    {"103", "OLD-103", "", "1", "201;NEW-201"},
    {"200", "NEW-200", "", "5"},
    {"201", "NEW-201", "", "0"},
};

// Runs the real dialog without a user: startWithList() prepares three rows and the information
// columns, answer() queues what is done in the next dialog, and click() turns a button into that
// dialog's result.
class AlternativesWindow : public ListActionsWindow
{
protected:
    TMainForm &startWithList()
    {
        TMainForm &f = start(kArticles);
        // This description names the relation throughout: it appears in the dialog's title, in the
        // remarks of inserted rows and as the title of the message shown when no row is selected.
        f.FCustomerData->FInfoColumns[4].Description = "Successor";
        // Column 5's information is the difference text while its file shows alternatives.
        TCustomerInfoColumn &column5 = f.FCustomerData->FInfoColumns[5];
        column5.ShowAlternatives = true;
        column5.Shown = true;
        // Only 100 has a text here. For 103 the difference stays empty, and its remark ends
        // without the part in parentheses.
        column5.Keys.Add("100");
        column5.Entries.append({"100", "other mounting", QString()});
        // The tests select by these positions: 0 is 100 with quantity 7, 1 is 101 without
        // alternatives, 2 is 103 with quantity 3.
        fill({listRow("7", "100", "OLD-100"), listRow("2", "101", "PLAIN-101"),
              listRow("3", "103", "OLD-103")});
        return f;
    }
    // Queued answers are used in order, one for each dialog shown. The number an answer returns
    // stands for the dialog's result and decides how the walk through the selected rows goes on.
    static void answer(std::function<int(TFormAlternative &)> answerer)
    {
        TFormAlternative::QueueAnswer(std::move(answerer));
    }
    // Returns what the button's own handler left as the result, so the test follows the real
    // wiring of the button. The result is 0 while the dialog remains open.
    static int click(QAbstractButton *button)
    {
        button->click();
        return FormAlternative->result();
    }
};

TEST_F(AlternativesWindow, TheDialogOfARowAndInsertAll)
{
    startWithList();
    selectRows({0});
    // The checks sit inside the answer and would be passed over silently if no dialog appeared,
    // hence the flag asserted afterwards.
    bool shown = false;
    answer([&](TFormAlternative &d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "OLD-100" + kReplaceMark + "Successor");
        EXPECT_EQ(d.EditQuantity->text(), "7");
        EXPECT_EQ(d.LabelPartNo->text(), "100");
        // A six-field text with an empty sixth: two alternatives.
        EXPECT_FALSE(d.Areas[0].GroupBox->isHidden());
        EXPECT_FALSE(d.Areas[1].GroupBox->isHidden());
        EXPECT_TRUE(d.Areas[2].GroupBox->isHidden());
        EXPECT_FALSE(d.BtnAlternativeALLInsertBelow->isHidden());
        EXPECT_EQ(d.Areas[0].PartNo->text(), "200");
        EXPECT_EQ(d.Areas[0].Description->text(), "Description 200");
        // The quantity is rounded up to whole packs: 7 needs two packs of 5, which makes 10.
        EXPECT_EQ(d.Areas[0].Quantity->text(), "10") << "7 in packs of 5";
        EXPECT_EQ(d.Areas[1].Quantity->text(), "7") << "a pack of 0 counts as 1";
        EXPECT_EQ(d.Areas[0].Difference->text(), "other mounting");
        // This is the remark prepared for a replacement, which records the row that gives way.
        // Rows inserted below get a different one.
        EXPECT_EQ(d.EditAlternativeRemark->text(), "7x 100 OLD-100 (other mounting)");
        EXPECT_EQ(d.ButtonSkip->text(), "\u2BC8Skip");
        EXPECT_EQ(d.ButtonSkipAll->text(), "\u2BC8\u2BC8Skip All");
        EXPECT_EQ(d.Areas[0].Replace->toolTip(), "Replace\r\n100 OLD-100\r\nwith\r\n200 NEW-200");
        // Every control can be found by its name and is read out by one.
        for (QWidget *w : d.findChildren<QWidget *>()) {
            // Labels, group boxes and other plain widgets are passed over; only buttons and input
            // fields have to carry a name.
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w))
                continue;
            EXPECT_FALSE(w->objectName().isEmpty());
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            EXPECT_TRUE(a && !a->text(QAccessible::Name).isEmpty())
                << w->objectName().toStdString();
        }
        // The proposed 7 is overwritten, and the list must receive 12 rather than a newly computed
        // quantity.
        d.Areas[1].Quantity->setText("12"); // the user's own quantity
        return click(d.BtnAlternativeALLInsertBelow);
    });

    PartListForm->BtnPartsListAlternativesClick();

    ASSERT_TRUE(shown);
    // The alternatives follow their original row in the order of the article's text, and 100
    // itself stays.
    EXPECT_EQ(column(PartsListColumn::PartNo), QStringList({"100", "200", "201", "101", "103"}));
    EXPECT_EQ(column(PartsListColumn::Quantity), QStringList({"7", "10", "12", "2", "3"}));
    // An inserted row names the relation and the difference but not the original row, which stands
    // right above it.
    const QString remark = kInsertMark + "Successor (other mounting)";
    EXPECT_EQ(column(PartsListColumn::Remarks), QStringList({"", remark, remark, "", ""}));
    EXPECT_EQ(column(PartsListColumn::Type)[1], "NEW-200");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AlternativesWindow, ReplaceKeepsThePlaceAndInsertBelowTheLastRowAppends)
{
    startWithList();
    // Row 0 is replaced and row 2, the last one, gets a row below it, so one run covers both a
    // change in place and an append at the end.
    selectRows({0, 2});
    QStringList asked;
    answer([&](TFormAlternative &d) {
        asked << d.LabelPartNo->text();
        return click(d.Areas[0].Replace);
    });
    answer([&](TFormAlternative &d) {
        asked << d.LabelPartNo->text();
        EXPECT_TRUE(d.Areas[1].GroupBox->isHidden()) << "a single alternative";
        EXPECT_TRUE(d.BtnAlternativeALLInsertBelow->isHidden());
        EXPECT_EQ(d.Areas[0].Difference->text(), "") << "no column-5 text for 103";
        return click(d.Areas[0].InsertBelow);
    });

    PartListForm->BtnPartsListAlternativesClick();

    EXPECT_EQ(asked, QStringList({"100", "103"})) << "the inserted row is not visited";
    // 200 takes the place of 100 at the top, while 201 lands behind 103 as a new fourth row.
    EXPECT_EQ(column(PartsListColumn::PartNo), QStringList({"200", "101", "103", "201"}));
    // 7 became 10 by packs of 5. The 3 of row 103 passes to 201 unchanged, because its pack of 0
    // counts as 1.
    EXPECT_EQ(column(PartsListColumn::Quantity), QStringList({"10", "2", "3", "3"}));
    // After a replacement the old row is gone, so the remark keeps its quantity, part number, type
    // and difference. Row 103 is still there and its remark stays empty.
    EXPECT_EQ(column(PartsListColumn::Remarks),
              QStringList({kReplaceMark + "7x 100 OLD-100 (other mounting)", "", "",
                           kInsertMark + "Successor"}));
}

TEST_F(AlternativesWindow, SkipAllAndRowsWithoutAlternatives)
{
    startWithList();
    // A copy of the rows, taken before any dialog, for the comparison after the skips.
    const QList<std::vector<TPartsListRow>> before = {list().Rows()};

    // Skip All on the first of two rows: the second is not shown, no message follows.
    selectRows({0, 2});
    int shown = 0;
    answer([&](TFormAlternative &d) {
        ++shown;
        return click(d.ButtonSkipAll);
    });
    // This answer must stay unused; if a second dialog appeared, it would raise the count to 2.
    answer([&](TFormAlternative &) {
        ++shown;
        return 2;
    });
    PartListForm->BtnPartsListAlternativesClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.isEmpty());
    // The unused answer is still queued and would otherwise be taken by the first dialog of the
    // next part.
    TFormAlternative::ClearAnswers();

    // Skip goes on with the next row and changes nothing.
    int skipped = 0;
    // One answer for each of the two rows still selected, 100 and 103.
    for (int k = 0; k < 2; ++k)
        answer([&](TFormAlternative &d) {
            ++skipped;
            return click(d.ButtonSkip);
        });
    PartListForm->BtnPartsListAlternativesClick();
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(list().Rows(), before[0]);
    EXPECT_TRUE(messages.isEmpty());

    // Three selected rows without alternatives, then none selected.
    fill({listRow("1", "101", "PLAIN-101"), listRow("1", "101", "PLAIN-101"),
          listRow("1", "999", "UNKNOWN")});
    // 999 is not among the articles at all, yet it is counted: the message gives the number of
    // selected rows, not of known articles.
    selectRows({0, 1, 2});
    PartListForm->BtnPartsListAlternativesClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title, "No alternative found");
    EXPECT_EQ(messages[0].text, "3 line(s) selected.\r\n\r\nNo alternative found");
    selectRows({});
    // Clicked as a button this time, so the connection from the button to its handler is covered
    // too.
    PartListForm->BtnPartsListAlternatives->click();
    // The messages accumulate, so the new one is at index 1.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].title, "Successor");
    EXPECT_EQ(messages[1].text,
              "No line selected. Select multiple lines with CTRL-click or SHIFT-click.");
}

TEST_F(AlternativesWindow, CompareLinkAndAQuantityThatIsNoWholeNumber)
{
    TMainForm &f = startWithList();
    f.Language().FLocaleSegment = "gb/en";
    f.User().FAnalyticsParam = "&vkacid=test";
    selectRows({0});
    answer([](TFormAlternative &d) {
        // Comparing is no decision about the row: the result stays 0, and the dialog needs a
        // further click to finish.
        d.AlternativeDatasheetCompare->click();
        EXPECT_EQ(d.result(), 0) << "the dialog stays open";
        return click(d.ButtonSkip);
    });
    PartListForm->BtnPartsListAlternativesClick();
    // The row's own part number comes first and its alternatives follow in their order. The
    // language segment goes in front of the page, and the analytics parameter is appended as it
    // stands.
    const QString link =
        f.Language().FWebBase + "gb/en/article-comparison?articles=100,200,201&vkacid=test";
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened[0].toString(), link);
    EXPECT_EQ(PartListForm->LabelProductCompare->Link(), link);

    // "2.5" cannot be converted to a whole number. The exception leaves the click handler before a
    // dialog is shown, so the queued answer never runs.
    list().SetText(0, PartsListColumn::Quantity, "2.5");
    bool shown = false;
    answer([&](TFormAlternative &) {
        shown = true;
        return 2;
    });
    EXPECT_THROW(PartListForm->BtnPartsListAlternativesClick(), EConvertError);
    EXPECT_FALSE(shown);
}

} // namespace
