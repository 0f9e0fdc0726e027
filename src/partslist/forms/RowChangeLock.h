#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QWidget;
class TMainForm;
class TPartListForm;
class TRowChangeGuard;

// The controls of the parts-list window and of the main window whose commands change rows or
// lists, disabled while the lists' row guard is held. Afterwards it enables again what it
// disabled (a control that was disabled already stays as it is) and lets the parts-list
// window set its selection commands anew. The commands ask the guard as well, for their
// shortcuts and for callers without a control.
class TRowChangeLock : public QObject
{
    Q_OBJECT

public:
    TRowChangeLock(TRowChangeGuard &guard, TPartListForm &form, TMainForm *mainForm);

    void Add(QWidget *control);
    void Add(QAction *command);

private:
    void busyChanged(bool busy);

    TPartListForm &m_form;
    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<QPointer<QAction>> m_actions;
    std::vector<QPointer<QWidget>> m_disabledWidgets;
    std::vector<QPointer<QAction>> m_disabledActions;
};
