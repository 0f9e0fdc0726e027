#pragma once

#include "core/Records.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QTimer;
class QToolButton;
class TMainForm;
class TPopupMenu;

// The search history of the main window: the articles shown a while after the search
// rested, newest first in the history menu, shown again from there, and kept between runs.
class TSearchHistoryMenu : public QObject
{
public:
    explicit TSearchHistoryMenu(TMainForm &form);

    // The history button on the main tool bar, its menus and the recording timer.
    void CreateComponents();
    // The menu as a list window of 30 rows; no entries yet.
    void FormCreate();
    void LoadHistory();
    void SaveHistory();

    void AddHistoryItem(const QString &partNo, const QString &typeText, const QString &id1,
                        const QString &id2, const QString &timeStamp);
    // A new article shown: it is recorded once the timer has run out without another.
    void RestartHistoryTimer();
    void TimerHistoryTimer();
    void ForgetLastHistoryEntry();
    void ButtonHistoryClick();
    void HistoryItemClick(QAction *item);
    void MnuDeleteHistoryClick();

    QList<THistoryItem> FHistory;
    // Set while the menu is open: the next tick starts the timer again instead of recording.
    bool FHistoryTimerRearm = false;
    QTimer *TimerHistory = nullptr;
    TPopupMenu *PopupMenuHistory = nullptr;
    QToolButton *ButtonHistory = nullptr;
    // The history button's own context menu, with its one item.
    QMenu *PopupMenuDeleteHistory = nullptr;
    QAction *MnuDeleteHistory = nullptr;

private:
    TMainForm &m_form;
    // Part number and EditID1 text when the last entry was made.
    QString FLastHistoryPartNo;
    QString FLastHistoryID1;
};
