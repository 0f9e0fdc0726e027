#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QEvent;
class QWidget;
class TMainForm;
class TPartListForm;
class TRowChangeGuard;

// While the lists' row guard is held: the controls of the parts-list window and of the main
// window whose commands change rows or lists are disabled, and the ways in without a control
// are closed (function keys, keys other than moving about and double clicks in the lists,
// files dropped on either window). A close of the main window meanwhile stops the run at its
// next row and comes back once the run is over. Afterwards the lock enables again what it
// disabled (a control that was disabled already stays as it is) and lets the parts-list
// window set its selection commands anew. The commands ask the guard as well.
class TRowChangeLock : public QObject
{
    Q_OBJECT

public:
    TRowChangeLock(TRowChangeGuard &guard, TPartListForm &form, TMainForm *mainForm);

    void Add(QWidget *control);
    void Add(QAction *command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void busyChanged(bool busy);
    bool inLists(QObject *watched) const;
    bool inWindows(QObject *watched) const;

    TRowChangeGuard &m_guard;
    TPartListForm &m_form;
    QPointer<TMainForm> m_mainForm;
    bool m_closeAsked = false;
    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<QPointer<QAction>> m_actions;
    std::vector<QPointer<QWidget>> m_disabledWidgets;
    std::vector<QPointer<QAction>> m_disabledActions;
};
