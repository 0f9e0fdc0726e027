// The main window's dialog keys (Tab between the search field and the result list, Esc for
// the enlarged pictures) and the hints of the parts-list buttons, which name the article,
// the list and the row they act on.
#include "core/HintTexts.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultListHandlers.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsListRow.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/EventHook.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

// Sees the keys of the main window's controls before the controls do, as the window's
// dialog-key handler sees them.
class TDialogKeys : public QObject
{
public:
    explicit TDialogKeys(TMainForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        const auto *w = static_cast<QWidget *>(watched);
        if (w->window() != &m_form)
            return false;
        return m_form.CMDialogKey(static_cast<QKeyEvent *>(event));
    }

private:
    TMainForm &m_form;
};

const QString kLineBreak = QStringLiteral("\n");

} // namespace

void TMainForm::InstallDialogKeys()
{
    qApp->installEventFilter(new TDialogKeys(*this));

    // The hints of the buttons that add to, insert into or replace in the current list.
    const auto hint = [this](QToolButton *button, std::function<QString()> text, bool keep) {
        if (!button)
            return;
        new TEventHook(button, [button, text, keep](QEvent *e) {
            if (e->type() != QEvent::ToolTip)
                return false;
            const QString shown = text();
            if (keep) {
                // The button's own hint becomes the text; it is shown as usual.
                button->setToolTip(shown);
                return false;
            }
            if (shown.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), shown, button);
            return true;
        });
    };
    const auto k = [](const QObject *button) { return button ? HelpKeyword(button) : QString(); };
    // A button of another concern, which may come later than this hint.
    const auto named = [this](const char *name) {
        return findChild<QObject *>(QString::fromLatin1(name));
    };
    const auto list = [this] {
        return PartListForm ? PartListForm->SmartTabs->TabCaption(PartListForm->CurrentList() - 1)
                            : QString();
    };
    const auto article = [this] {
        return LabelPartNo->text() + QStringLiteral("  ") + EditID1->text() + QStringLiteral("  ") +
               LabelDESCRIPTION->text();
    };
    // The selected row of the current list; none makes the hint empty.
    const auto row = [](QString &text) {
        if (!PartListForm)
            return false;
        const int n = PartListForm->CurrentList();
        const int r = PartListForm->ListView(n)->FirstSelectedRow();
        const TPartsListModel *m = PartListForm->Model(n);
        if (r < 0 || !m)
            return false;
        const auto cell = [m, r](int column) { return m->index(r, column).data().toString(); };
        text = cell(PartsListColumn::PartNo) + QStringLiteral("  ") + cell(PartsListColumn::ID1) +
               QStringLiteral("  ") + cell(PartsListColumn::Designation);
        return true;
    };
    const auto basketList = [this, k, list] {
        return kLineBreak + kLineBreak + k(BtnAdd2BasketMulti) + QStringLiteral(" >") + list() +
               u'<';
    };
    const auto selection = [this] {
        return HintTexts::SelectionHintText(ResultList().SelectedProducts());
    };

    hint(
        PartsListCommands().BtnAddToPartsList,
        [this, list, article] {
            return PartsListCommands().Label_AddToPartsList->text() + QStringLiteral(" >") +
                   list() + u'<' + kLineBreak + kLineBreak + article();
        },
        true);
    hint(
        BtnAddToPartsListMulti,
        [this, list, selection] {
            return PartsListCommands().Label_AddToPartsList->text() + QStringLiteral(" >") +
                   list() + u'<' + selection();
        },
        true);
    hint(
        PartsListCommands().BtnExchangeInPartslist,
        [this, k, row, article, basketList] {
            QString r;
            if (!row(r))
                return QString();
            return k(PartsListCommands().BtnExchangeInPartslist) + kLineBreak + r + kLineBreak +
                   k(PartsListCommands().BtnAddToPartsList) + kLineBreak + article() + basketList();
        },
        false);
    // Insert after or before: the article, then the row it goes next to.
    const auto insert = [this, k, named, row, article, basketList](const char *word) {
        return [this, k, named, row, article, basketList, word] {
            QString r;
            if (!row(r))
                return QString();
            return k(PartsListCommands().BtnInsertAfterInPartslist) + kLineBreak + article() +
                   kLineBreak + k(named(word)) + kLineBreak + r + basketList();
        };
    };
    const auto insertSelection = [this, k, named, row, selection, basketList](const char *word) {
        return [this, k, named, row, selection, basketList, word] {
            const QString s = selection();
            QString r;
            if (s.isEmpty() || !row(r))
                return QString();
            return k(PartsListCommands().BtnInsertAfterInPartslist) + s + kLineBreak +
                   k(named(word)) + kLineBreak + r + basketList();
        };
    };
    hint(PartsListCommands().BtnInsertAfterInPartslist, insert("BtnAdd2Basket"), false);
    hint(PartsListCommands().BtnInsertBeforeInPartslist, insert("ButtonWhatsNew"), false);
    hint(PartsListCommands().BtnInsertAfterInPartslistMulti, insertSelection("BtnAdd2Basket"),
         false);
    hint(PartsListCommands().BtnInsertBeforeInPartslistMulti, insertSelection("ButtonWhatsNew"),
         false);
}

bool TMainForm::CMDialogKey(QKeyEvent *event)
{
    // Return's dialog-key action is the quick actions' (RunReturnKeyAction, when no control
    // takes the key).
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!plain)
            return false;
        const QWidget *focus = QApplication::focusWidget();
        if (focus == EditID1) {
            ProductList->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (focus == ProductList) {
            EditID1->setFocus(Qt::TabFocusReason); // selects its text
            return true;
        }
        return false;
    }
    case Qt::Key_Escape:
        if (!Detail().PanelSymHiRes->isHidden())
            Detail().ImageSymClick();
        if (!Detail().PanelPhotoHiRes->isHidden())
            Detail().PanelPhotoHiResClick();
        return false;
    default:
        return false;
    }
}
