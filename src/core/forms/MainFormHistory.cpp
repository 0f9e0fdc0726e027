// The search history of the main window: recording a shown article, the history menu,
// showing an entry again and deleting the history.
#include "core/SearchHistory.h"
#include "core/forms/MainForm.h"
#include "core/forms/UnitPopupMenu.h"
#include "platform/forms/NamedWidget.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Keeps the list of shown articles, FHistory, and mirrors it as actions in PopupMenuHistory, where
// each action carries the index of its entry as data. TimerHistoryTimer asks SearchHistory::Tick
// whether the article now on display is due, and AddHistoryItem then appends it and relabels the
// menu. A click on an action leads through that index back to the entry, whose ident codes are
// searched again. List and menu have to grow and be emptied together, because captions and clicks
// address the one through the other.
void TMainForm::CreateHistoryComponents()
{
    ButtonHistory = NewNamed<QToolButton>(ToolBarMain, "ButtonHistory");
    ButtonHistory->setText(QStringLiteral("History"));
    ButtonHistory->setAccessibleName(QStringLiteral("History"));
    ButtonHistory->setAutoRaise(true);
    // On an empty tool bar value(0) yields null, and insertWidget then appends; otherwise the
    // button goes in front of the first action.
    ToolBarMain->insertWidget(ToolBarMain->actions().value(0), ButtonHistory);
    connect(ButtonHistory, &QToolButton::clicked, this, [this] { ButtonHistoryClick(); });

    PopupMenuDeleteHistory = NewNamed<QMenu>(this, "PopupMenuDeleteHistory");
    MnuDeleteHistory = PopupMenuDeleteHistory->addAction(QStringLiteral("Delete History"));
    MnuDeleteHistory->setObjectName(QStringLiteral("MnuDeleteHistory"));
    connect(MnuDeleteHistory, &QAction::triggered, this, [this] { MnuDeleteHistoryClick(); });
    ButtonHistory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ButtonHistory, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenuDeleteHistory->popup(ButtonHistory->mapToGlobal(p));
    });
}

void TMainForm::AddHistoryItem(const QString &partNo, const QString &typeText, const QString &id1,
                               const QString &id2, const QString &timeStamp)
{
    FHistory.append(
        SearchHistory::MakeItem(partNo, typeText, id1, id2, timeStamp, QTime::currentTime()));
    auto *item = new TMenuItem(PopupMenuHistory);
    // The entry is looked up from the item's data at the time of the click, since each new entry
    // shifts which one a row stands for.
    connect(item, &QAction::triggered, this, [this, item] { HistoryItemClick(item); });
    PopupMenuHistory->addAction(item);
    // Newest first: row j shows entry count - 1 - j.
    const QList<QAction *> items = PopupMenuHistory->actions();
    // The new action sits at the end of the menu, so all rows are relabelled instead of moved:
    // with three entries, row 0 gets entry 2 and row 2 gets entry 0.
    const qsizetype count = FHistory.size();
    for (qsizetype j = 0; j < items.size() && j < count; ++j) {
        const qsizetype entry = count - 1 - j;
        items[j]->setText(SearchHistory::MenuCaption(FHistory[entry]));
        items[j]->setData(static_cast<int>(entry));
    }
}

void TMainForm::TimerHistoryTimer()
{
    SearchHistory::TShownArticle shown;
    shown.PartNo = LabelPartNo->text();
    shown.TypeCode = LabelTypeCode->text();
    shown.EditID1 = EditID1->text();
    shown.EditID2 = EditID2->text();
    shown.EditID2Visible = !EditID2->isHidden();
    const SearchHistory::TTick tick =
        SearchHistory::Tick(FHistoryTimerRearm, shown, FLastHistoryPartNo, FLastHistoryID1);
    switch (tick.What) {
    case SearchHistory::TTick::Restart:
        RestartHistoryTimer();
        return;
    case SearchHistory::TTick::Wait:
        return;
    case SearchHistory::TTick::Record:
        // Later ticks compare the article on display with these two texts.
        FLastHistoryPartNo = shown.PartNo;
        FLastHistoryID1 = shown.EditID1;
        AddHistoryItem(tick.Entry.PartNo, tick.Entry.TypeText, tick.Entry.ID1, tick.Entry.ID2,
                       QString());
        TimerHistory->stop();
        return;
    }
}

void TMainForm::ForgetLastHistoryEntry()
{
    FLastHistoryPartNo.clear();
    FLastHistoryID1.clear();
}

void TMainForm::ButtonHistoryClick()
{
    const QPoint corner = ButtonHistory->mapToGlobal(QPoint(0, ButtonHistory->height()));
    PopupMenuHistory->Popup(corner.x(), corner.y());
    FHistoryTimerRearm = true;
}

void TMainForm::HistoryItemClick(QAction *item)
{
    FHistoryTimerRearm = false;
    ResetTreeFilter(false);
    const int index = item->data().toInt();
    if (index < 0 || index >= FHistory.size())
        return;
    // A copy, so the searches below work on the same entry whatever happens to the list.
    const THistoryItem entry = FHistory[index];
    EditID1->setText(entry.ID1);
    EditID2->setText(entry.ID2);
    // The second search takes both codes in one text, so "123" and "45" become "123;45". It runs
    // only when the first finds nothing.
    if (!SearchProduct(entry.ID1, true, true))
        SearchByIDCode(entry.ID1 + u';' + entry.ID2);
    // Clearing the selection leaves the current index alone, so the row the search focused can be
    // selected as the only one.
    QItemSelectionModel *selection = ProductList->selectionModel();
    selection->clearSelection();
    const QModelIndex focused = ProductList->currentIndex();
    if (focused.isValid())
        selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    HideMultiSelectPanel();
}

void TMainForm::MnuDeleteHistoryClick()
{
    TimerHistory->stop();
    FHistory.clear();
    // actions() returns a list of its own, so removing from the menu does not disturb the loop.
    // Removing only detaches an action; the delete frees it.
    for (QAction *a : PopupMenuHistory->actions()) {
        PopupMenuHistory->removeAction(a);
        delete a;
    }
    TimerHistory->start();
}
