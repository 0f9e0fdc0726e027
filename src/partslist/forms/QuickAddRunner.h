#pragma once

#include <QPointer>
#include <memory>

class TMainForm;
class TPartListForm;
class TPartsLists;
class TQuickAddForm;

// QuickAdd of the parts-list window: the dialog opened with the clipboard's text, then one
// run over its lines into the current list, with the progress panel and its cancel button.
// During the run the rows are held (no command changes rows or lists), the main window's
// clipboard monitoring is suspended and the hourglass shows; all three end on every path,
// also when the run fails or the user gives up a web request. Rows added before a cancel
// stay. The dialog is the program's (QuickAddForm, made when first needed), else one of its
// own.
class TQuickAddRunner
{
public:
    TQuickAddRunner(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm);
    ~TQuickAddRunner();

    void QuickAdd();
    TQuickAddForm &Dialog();

private:
    // Opening: captions, place and the clipboard's text; true when the user pressed Add.
    bool open(TQuickAddForm &dialog);
    void run(TQuickAddForm &dialog);

    TPartListForm &m_form;
    TPartsLists &m_lists;
    QPointer<TMainForm> m_mainForm;
    std::unique_ptr<TQuickAddForm> m_ownDialog;
};
