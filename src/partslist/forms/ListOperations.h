#pragma once

#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class TMainForm;
class TPartListForm;
class TPartsListFormDeleteAllItems;
class TPartsLists;

// The parts-list window's commands that change the rows of a list: copy to a list, delete
// the selection or whole lists, multiply, move (also while a button is held), sort by a
// column, consolidate, round up to packaging units, fit the columns, and the context menu's
// captions with the number of selected rows. The decisions are ListOps'; this class takes
// the rows and the selection out of the current list and puts the outcome back. Every
// command does nothing while a run holds the rows.
class TListOperations
{
public:
    TListOperations(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm);
    ~TListOperations();

    void CopySelectedItems(int targetList);
    void DeleteSelected();
    void DeleteLists();
    void Multiply(const QAction &entry);
    void MoveFirst();
    void MoveUp();
    void MoveDown();
    void MoveLast();
    // A move button pressed (direction 1 up, 0 down): one step now, one per timer tick
    // until it is released.
    void StartRepeat(int direction);
    void RepeatStep();
    void StopRepeat();
    void ColumnClicked(int list, int column);
    void Consolidate();
    void RoundUp();
    void AutoFit();
    void PopupCaptions();

    TPartsListFormDeleteAllItems &DeleteListsDialog();

private:
    enum class Move { Up, Down, First, Last };
    void move(Move how);
    // Program text n of the language, or the English text where there is no main window.
    QString text(int n, const char *english) const;
    // Whether the commands may change rows now; a running inline edit is written first.
    bool mayChange() const;

    TPartListForm &m_form;
    TPartsLists &m_lists;
    QPointer<TMainForm> m_mainForm;
    std::unique_ptr<TPartsListFormDeleteAllItems> m_ownDialog;
};
