// The search history of the main window: recording shown articles, the history menu,
// showing an entry again, deleting, and the history between runs.
#include "MainFormFixture.h"
#include "core/ProductListModel.h"
#include "core/forms/PopupForm.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitPopupMenu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

class SearchHistoryWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    // Gives a window whose result list holds just three known rows and whose history is empty, so
    // that the entries and counts in the tests come from lookAt() alone.
    TMainForm &startWithRows()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        TProductListModel &model = *form->FProductListModel;
        // The rows are replaced between BeginRebuild and EndRebuild, which bracket the change for
        // the model.
        model.BeginRebuild();
        model.Rows().Clear();
        for (const auto &[partNo, typeCode] :
             {std::pair{"100", "AB-1"}, std::pair{"101", "CD-1"}, std::pair{"102", "EF-2"}}) {
            TProductData d;
            d.PartNo = partNo;
            d.TypeCode = typeCode;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        form->History().FHistory.clear();
        form->History().MnuDeleteHistoryClick();
        return *form;
    }
    // Typed and shown; the timer then ticks once.
    void lookAt(const QString &text)
    {
        form->EditID1->setText(text);
        // A failed ASSERT leaves only this helper: the tick is then skipped, but the calling test
        // goes on.
        ASSERT_TRUE(form->Search().SearchProduct(text, true, true));
        // Called directly, so the test need not wait for the timer's interval.
        form->History().TimerHistoryTimer();
    }
    QStringList menu() const
    {
        QStringList out;
        for (const QAction *a : form->History().PopupMenuHistory->actions())
            out << a->text();
        return out;
    }
};

} // namespace

TEST_F(SearchHistoryWindow, ShownArticlesAreListedNewestFirstAndShownAgain)
{
    TMainForm &f = startWithRows();
    lookAt("100");
    EXPECT_FALSE(f.History().TimerHistory->isActive()); // recorded: the timer stops
    lookAt("CD-1");
    lookAt("102");
    lookAt("102"); // the same again adds nothing
    // Four looks give three entries, as the repeated "102" is dropped.
    ASSERT_EQ(f.History().FHistory.size(), 3);
    const QStringList lines = menu();
    ASSERT_EQ(lines.size(), 3);
    const QString stamp = f.History().FHistory[0].TimeStamp;
    EXPECT_EQ(stamp.size(), 5);
    EXPECT_EQ(lines[0], "[" + f.History().FHistory[2].TimeStamp + "]   102\tEF-2");
    EXPECT_EQ(lines[1], "[" + f.History().FHistory[1].TimeStamp + "]   101\tCD-1");
    EXPECT_EQ(lines[2], "[" + stamp + "]   100\tAB-1");

    // Opening the menu holds the recording back; the list window shows every entry.
    f.History().ButtonHistory->click();
    EXPECT_TRUE(f.History().FHistoryTimerRearm);
    TPopupForm *list = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TPopupForm *>(w); p && p->isVisible())
            list = p;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List->count(), 3);
    list->close();
    f.EditID1->setText("100");
    f.Search().SearchProduct("100", false, true);
    // Set by hand after the search, because a search can clear the flag. "100" differs from the
    // newest entry "102", so the size staying at 3 shows that the tick was held back and not that
    // a repeat was dropped.
    f.History().FHistoryTimerRearm = true;
    f.History().TimerHistoryTimer();
    EXPECT_EQ(f.History().FHistory.size(), 3);
    EXPECT_TRUE(f.History().TimerHistory->isActive());

    // Choosing the oldest entry shows it again with its input.
    f.History().HistoryItemClick(f.History().PopupMenuHistory->actions()[2]);
    EXPECT_FALSE(f.History().FHistoryTimerRearm);
    EXPECT_EQ(f.LabelPartNo->text(), "100");
    // The field ends up with the row's type code, although "100" was typed when the entry was
    // recorded.
    EXPECT_EQ(f.EditID1->text(), "AB-1");
    EXPECT_EQ(f.ProductList->selectionModel()->selectedRows().size(), 1);
}

TEST_F(SearchHistoryWindow, HistoryComesBackAfterARestartAndSurvivesADelete)
{
    startWithRows();
    lookAt("100");
    lookAt("101");
    // Kept as plain strings, so they can be compared after this window is closed.
    const QStringList lines = menu();
    close();

    TMainForm &g = start();
    // The lines contain the time stamps, so these have to come back unchanged as well.
    EXPECT_EQ(menu(), lines);
    ASSERT_EQ(g.History().FHistory.size(), 2);
    EXPECT_EQ(g.History().FHistory[0].PartNo, "100");
    // Empties the list and the menu of this run; the start at the end finds both stored entries
    // again.
    g.History().MnuDeleteHistory->trigger();
    EXPECT_TRUE(g.History().FHistory.isEmpty());
    EXPECT_TRUE(menu().isEmpty());
    EXPECT_TRUE(g.History().TimerHistory->isActive());
    close();

    // Nothing new was recorded: the stored entries stay.
    start();
    EXPECT_EQ(menu(), lines);
}
