// The parts lists' dialogs that the program makes when they are first needed start as those
// made with the windows at the start would be then: texts, lists, restored choices, and the
// captions of a language chosen before their first use.
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Starts the program in two ways, with the dialogs made at once or when first needed, and compares
// text dumps of them. The windows live in global pointers, so each start has to be closed by end()
// before another begins.
class DialogsOnFirstUse : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        // Runs before the base class cleans up. A test may have called end() already; the second
        // call finds only null pointers and does nothing harmful.
        end();
        MainFormFixture::TearDown();
    }

    // A start as the program's: the parts-list window after the main window, and the
    // dialogs with it or when first needed.
    TMainForm &startWith(bool onFirstUse)
    {
        create();
        // Built on the main window's parts lists, so the main window has to exist first.
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        if (!onFirstUse) {
            ExportForm = new TExportForm;
            QuickAddForm = new TQuickAddForm;
            WemtalImportExport = new TWemtalImportExport;
            PartsListEditForm = new TPartsListEditForm;
        }
        // Set before FormActivate, so that the rest of the start already runs in the chosen way.
        SetWindowsMadeOnFirstUse(onFirstUse);
        form->FormActivate();
        return *form;
    }
    void end()
    {
        // The switch is global and would otherwise carry over into the next start.
        SetWindowsMadeOnFirstUse(false);
        // The main window closes while the dialogs still exist. Once end() returns, a choice left
        // in one of them must be in the stored settings.
        if (form)
            form->close();
        // Dialogs that were never asked for are still null here, and deleting null does nothing.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 ExportForm, QuickAddForm, WemtalImportExport, PartsListEditForm, PartListForm})
            delete w;
        // Without the reset, the next start would take a deleted dialog for one already made.
        ExportForm = nullptr;
        QuickAddForm = nullptr;
        WemtalImportExport = nullptr;
        PartsListEditForm = nullptr;
        PartListForm = nullptr;
        // Released after PartListForm, which was constructed with this window's parts lists.
        form.reset();
        MainForm = nullptr;
    }
    void selectLanguage(const QString &prefix)
    {
        const int entry = form->LanguageCB->findText(prefix, Qt::MatchStartsWith);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(entry, 0);
        form->LanguageCB->setCurrentIndex(entry);
        // The handler is called directly rather than relying on a signal of the combo box.
        form->Language().LanguageCB_Change(form->LanguageCB);
    }

    // What a dialog shows and holds, control by control.
    static QStringList state(const QWidget *dialog)
    {
        // A dialog that was not made yields a line of its own, so it shows up as a difference
        // instead of a crash.
        if (!dialog)
            return {QStringLiteral("(none)")};
        QStringList out{dialog->objectName() + u' ' + dialog->windowTitle()};
        for (const QWidget *w : dialog->findChildren<QWidget *>()) {
            // isHidden() tells whether the control itself was hidden. isVisible() would be false
            // for every control of a dialog that is not on the screen.
            QString line = w->objectName() + u'|' + w->toolTip() + u'|' + w->accessibleName() +
                           u'|' + QString::number(w->isHidden()) + QString::number(w->isEnabled());
            if (const auto *b = qobject_cast<const QAbstractButton *>(w))
                line += u'|' + b->text() + QString::number(b->isChecked());
            else if (const auto *l = qobject_cast<const QLabel *>(w))
                line += u'|' + l->text();
            else if (const auto *g = qobject_cast<const QGroupBox *>(w))
                line += u'|' + g->title();
            else if (const auto *e = qobject_cast<const QLineEdit *>(w))
                line += u'|' + e->text();
            else if (const auto *c = qobject_cast<const QComboBox *>(w))
                line +=
                    u'|' + QString::number(c->currentIndex()) + u'/' + QString::number(c->count());
            if (const auto *list = qobject_cast<const QListWidget *>(w)) {
                // Order, tick, flags and the id under Qt::UserRole all enter the line, so a moved
                // or disabled entry is noticed as well.
                for (int i = 0; i < list->count(); ++i) {
                    const QListWidgetItem *item = list->item(i);
                    line += u'|' + item->text() + u'/' + QString::number(item->checkState()) +
                            u'/' + QString::number(item->flags()) + u'/' +
                            item->data(Qt::UserRole).toString();
                }
            }
            out << line;
        }
        return out;
    }

    // The dialogs of a start after `before`, made with the windows and when first needed.
    void expectTheSameBothWays(const std::function<void(TMainForm &)> &before)
    {
        // Indexed by onFirstUse: 0 holds the dialogs made with the windows, 1 those made when
        // first needed.
        QStringList made[2];
        for (const bool onFirstUse : {false, true}) {
            TMainForm &f = startWith(onFirstUse);
            if (onFirstUse) {
                // If the start had already made them, both passes would run the same way and the
                // comparison would show nothing.
                EXPECT_EQ(ExportForm, nullptr);
                EXPECT_EQ(QuickAddForm, nullptr);
            }
            // Runs before the commands below are asked for a dialog, so in the second pass its
            // effect must reach dialogs that do not exist yet.
            before(f);
            TPartsListCommands &c = f.PartsListCommands();
            // Its examples follow the separator's caption as it opens.
            c.QuickAddDialog()->RBChange();
            // The commands hand out the dialog and make it if it is missing; the edit dialog is
            // obtained through its global pointer instead.
            made[onFirstUse] = state(c.ExportDialog()) + state(c.QuickAddDialog()) +
                               state(c.WemtalDialog()) + state(OnFirstUse(PartsListEditForm));
            end();
        }
        // Four missing dialogs would give four equal "(none)" lines; the lower bound rules out
        // such an empty match.
        EXPECT_GT(made[0].size(), 40);
        // Asserted because the loop uses one index for both lists.
        ASSERT_EQ(made[1].size(), made[0].size());
        for (qsizetype i = 0; i < made[0].size(); ++i)
            EXPECT_EQ(made[1][i].toStdString(), made[0][i].toStdString());
    }
};

TEST_F(DialogsOnFirstUse, StartWithTheTextsListsAndChoicesOfTheStart)
{
    // Choices the start restores into the dialogs, one with a rule that clears another.
    storeInteger("FieldSeparatorTAB", 0);
    storeInteger("QuickAddRB1", 0);
    storeInteger("SortExp0", 3);
    storeInteger("SortExp3", 0);
    storeInteger("Exp2", 1);
    storeInteger("ExpL4", 1);
    // Both are stored as 1, although a click on either box in the export dialog unticks the other.
    // Whatever the restore leaves ticked has to be the same both ways.
    storeInteger("QuickData", 1);
    storeInteger("QuickDataSingleCell", 1);
    expectTheSameBothWays([](TMainForm &) {});
}

TEST_F(DialogsOnFirstUse, TakeTheCaptionsOfALanguageChosenBeforeTheirFirstUse)
{
    // In the first pass the language changes while the dialogs exist; in the second they are made
    // afterwards and must come up in German.
    expectTheSameBothWays(
        [this](TMainForm &) { selectLanguage(QStringLiteral("DE – Deutsch DE")); });
}

TEST_F(DialogsOnFirstUse, AChoiceLeftInADialogMadeLaterIsStoredAndOneNeverMadeKeepsTheStoredOne)
{
    storeInteger("FieldSeparatorTAB", 0);
    storeInteger("Exp2", 1);
    TMainForm &f = startWith(true);
    // The only dialog made in this start. Its tick has to turn the stored 0 into 1.
    f.PartsListCommands().QuickAddDialog()->RBTAB->setChecked(true);
    end();
    // Read after end(), because the choices have to be stored by the time the program has closed.
    const QByteArray stored = fileContents();
    EXPECT_TRUE(stored.contains("FieldSeparatorTAB=sz:1")) << stored.constData();
    // Nothing asked for the export dialog, so its stored 1 must survive instead of being replaced
    // by a default.
    EXPECT_TRUE(stored.contains("Exp2=dword:1")) << stored.constData();
}

} // namespace
