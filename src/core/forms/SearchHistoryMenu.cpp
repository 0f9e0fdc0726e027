// The search history of the main window: recording a shown article, the history menu,
// showing an entry again and deleting the history.
#include "core/forms/SearchHistoryMenu.h"

#include "core/SearchHistory.h"
#include "core/SearchHistorySettings.h"
#include "core/SettingsStore.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitPopupMenu.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The time an article must stay shown to be recorded.
constexpr int kHistoryInterval = 3000;
} // namespace

// Only the form reference is bound here. The widget pointers stay null until CreateComponents has
// run, and FormCreate, LoadHistory and the click handlers use them unchecked, so CreateComponents
// has to come first.
TSearchHistoryMenu::TSearchHistoryMenu(TMainForm &form) : m_form(form) {}

void TSearchHistoryMenu::CreateComponents()
{
    PopupMenuHistory = NewNamed<TPopupMenu>(&m_form, "PopupMenuHistory");
    TimerHistory = new QTimer(&m_form);
    TimerHistory->setObjectName(QStringLiteral("TimerHistory"));
    TimerHistory->setInterval(kHistoryInterval);
    // The timer is repeating and is not started here. A tick that decides to wait simply leaves it
    // running and is asked again 3000 ms later.
    connect(TimerHistory, &QTimer::timeout, this,
            ServiceCall::DeferWhileBusy(this, [this] { TimerHistoryTimer(); }));

    ButtonHistory = NewNamed<QToolButton>(m_form.ToolBarMain, "ButtonHistory");
    ButtonHistory->setText(QStringLiteral("History"));
    ButtonHistory->setAccessibleName(QStringLiteral("History"));
    ButtonHistory->setAutoRaise(true);
    // The button goes in front of the first action of the tool bar. On an empty bar value(0) gives
    // null, and insertWidget then appends.
    m_form.ToolBarMain->insertWidget(m_form.ToolBarMain->actions().value(0), ButtonHistory);
    connect(ButtonHistory, &QToolButton::clicked, this, [this] { ButtonHistoryClick(); });

    PopupMenuDeleteHistory = NewNamed<QMenu>(&m_form, "PopupMenuDeleteHistory");
    MnuDeleteHistory = PopupMenuDeleteHistory->addAction(QStringLiteral("Delete History"));
    MnuDeleteHistory->setObjectName(QStringLiteral("MnuDeleteHistory"));
    connect(MnuDeleteHistory, &QAction::triggered, this, [this] { MnuDeleteHistoryClick(); });
    ButtonHistory->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the button's own coordinates, while popup wants screen coordinates,
    // hence the mapping.
    connect(ButtonHistory, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenuDeleteHistory->popup(ButtonHistory->mapToGlobal(p));
    });
}

// Both a recorded article and a loaded entry come through here, so FHistory and the menu grow
// together, one action per entry. FHistory keeps the oldest entry first.
void TSearchHistoryMenu::AddHistoryItem(const QString &partNo, const QString &typeText,
                                        const QString &id1, const QString &id2,
                                        const QString &timeStamp)
{
    FHistory.append(
        SearchHistory::MakeItem(partNo, typeText, id1, id2, timeStamp, QTime::currentTime()));
    auto *item = new TMenuItem(PopupMenuHistory);
    // The lambda holds the bare action pointer. The connection ends when the action is deleted, so
    // it cannot fire with a stale one.
    connect(item, &QAction::triggered, this, [this, item] { HistoryItemClick(item); });
    PopupMenuHistory->addAction(item);
    // Newest first: row j shows entry count - 1 - j.
    const QList<QAction *> items = PopupMenuHistory->actions();
    const qsizetype count = FHistory.size();
    // The new action stands last in the menu but the newest entry belongs on top, so all rows are
    // relabelled. With three entries row 0 gets entry 2, row 1 entry 1 and row 2 entry 0. The
    // index stored as data is what HistoryItemClick reads back.
    for (qsizetype j = 0; j < items.size() && j < count; ++j) {
        const qsizetype entry = count - 1 - j;
        items[j]->setText(SearchHistory::MenuCaption(FHistory[entry]));
        items[j]->setData(static_cast<int>(entry));
    }
}

void TSearchHistoryMenu::TimerHistoryTimer()
{
    SearchHistory::TShownArticle shown;
    shown.PartNo = m_form.LabelPartNo->text();
    shown.TypeCode = m_form.LabelTypeCode->text();
    shown.EditID1 = m_form.EditID1->text();
    shown.EditID2 = m_form.EditID2->text();
    // isHidden tells whether the field itself was hidden; isVisible would also be false while the
    // whole window is not shown.
    shown.EditID2Visible = !m_form.EditID2->isHidden();
    const SearchHistory::TTick tick =
        SearchHistory::Tick(FHistoryTimerRearm, shown, FLastHistoryPartNo, FLastHistoryID1);
    switch (tick.What) {
    case SearchHistory::TTick::Restart:
        RestartHistoryTimer();
        return;
    case SearchHistory::TTick::Wait:
        return;
    case SearchHistory::TTick::Record:
        // The pair is remembered before the entry is added, and the next tick hands it to
        // SearchHistory::Tick as the last recorded article.
        FLastHistoryPartNo = shown.PartNo;
        FLastHistoryID1 = shown.EditID1;
        AddHistoryItem(tick.Entry.PartNo, tick.Entry.TypeText, tick.Entry.ID1, tick.Entry.ID2,
                       QString());
        TimerHistory->stop();
        return;
    }
}

// The full interval counts from the latest call: with articles shown at 0 and 2000 ms, the tick
// comes at 5000 ms and sees only the second.
void TSearchHistoryMenu::RestartHistoryTimer()
{
    TimerHistory->stop();
    TimerHistory->start();
}

void TSearchHistoryMenu::ForgetLastHistoryEntry()
{
    FLastHistoryPartNo.clear();
    FLastHistoryID1.clear();
}

void TSearchHistoryMenu::ButtonHistoryClick()
{
    const QPoint corner = ButtonHistory->mapToGlobal(QPoint(0, ButtonHistory->height()));
    PopupMenuHistory->Popup(corner.x(), corner.y());
    FHistoryTimerRearm = true;
}

// Shows an entry again by its ident codes. Setting the field texts starts no search by itself,
// since searches hang on key events, so the search is called explicitly.
void TSearchHistoryMenu::HistoryItemClick(QAction *item)
{
    FHistoryTimerRearm = false;
    m_form.Filters().ResetTreeFilter(false);
    const int index = item->data().toInt();
    if (index < 0 || index >= FHistory.size())
        return;
    // A copy, so that the entry stays usable if FHistory changes while the search runs.
    const THistoryItem entry = FHistory[index];
    m_form.EditID1->setText(entry.ID1);
    m_form.EditID2->setText(entry.ID2);
    // The first attempt asks for details and keeps the input; only when it finds no row are both
    // codes looked up as ident codes.
    if (!m_form.Search().SearchProduct(entry.ID1, true, true))
        m_form.Search().SearchByIDCode(entry.ID1 + u';' + entry.ID2);
    QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    // Whatever the search left selected is reduced to the focused row, so exactly one row or none
    // is selected before the multi-selection panel is hidden.
    selection->clearSelection();
    const QModelIndex focused = m_form.ProductList->currentIndex();
    if (focused.isValid())
        selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_form.ResultList().HideMultiSelectPanel();
}

void TSearchHistoryMenu::MnuDeleteHistoryClick()
{
    TimerHistory->stop();
    FHistory.clear();
    // actions() returns a list of its own, so removing and deleting inside the loop does not
    // disturb the iteration.
    for (QAction *a : PopupMenuHistory->actions()) {
        PopupMenuHistory->removeAction(a);
        delete a;
    }
    TimerHistory->start();
}

void TSearchHistoryMenu::FormCreate()
{
    PopupMenuHistory->PopupStyle = TPopupMenu::ListWindow;
    PopupMenuHistory->MaxRows = 30;
    PopupMenuHistory->OwnerWindow = &m_form;
    FHistoryTimerRearm = false;
    FHistory.clear();
}

void TSearchHistoryMenu::LoadHistory()
{
    SettingsStore &values = *m_form.Persistence().FSettingsValues;
    const int maxItems = Settings->SpinEditMaxHistoryItems->value();
    // Entries are added in the order Load returns them, so the last one ends up on top of the
    // menu.
    for (const THistoryItem &item : SearchHistorySettings::Load(values, maxItems))
        AddHistoryItem(item.PartNo, item.TypeText, item.ID1, item.ID2, item.TimeStamp);
    values.MarkRestored(SettingsCatalogue::ReadAt::History);
}

void TSearchHistoryMenu::SaveHistory()
{
    SettingsStore &values = *m_form.Persistence().FSettingsValues;
    // Nothing is written unless LoadHistory has marked the history as restored. A run that ends
    // before loading would otherwise replace the stored history with an empty list.
    if (values.Restored(SettingsCatalogue::ReadAt::History))
        SearchHistorySettings::Save(values, FHistory, Settings->SpinEditMaxHistoryItems->value());
}
