#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

class TEditableListView;
class TMainForm;
class TPartListForm;
class TPartsListEditForm;
class TPartsLists;

// The parts-list window's row editing: the inline editor started from the context menu, and
// the row editor dialog that a double click opens, with its stepping through the rows, the
// fill from the catalogue and the configurator run again. The dialog is the program's
// (PartsListEditForm, made when first needed), else one of its own.
class TRowEditing
{
public:
    TRowEditing(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm);
    ~TRowEditing();

    // "Edit" of the context menu: the cell where the menu was opened, when a row is selected.
    void EditAtMenuPoint();
    // A double click: the row editor for the selected row, focused by the clicked column.
    void Open();
    // The editor's fields into the selected row.
    void Apply();
    // "<" and ">": nothing at the first (last) row; otherwise the fields go into the row and
    // the editor moves on.
    void Step(bool forward);
    void EditNeighbourRow(bool forward);
    void FillRowFromCatalogue(const QString &text);
    void ConfigureAgain();
    // The column under the point (viewport coordinates), -1 when no row is there.
    static int SubItemAt(const TEditableListView &list, const QPoint &point);

    TPartsListEditForm &Dialog();

private:
    // The current list's view and its selected row (-1 when none).
    TEditableListView &view() const;
    int selectedRow() const;
    // Fields, configure-again button, get-data buttons and focus for the selected row.
    void showRow(int row);
    void makeRoomWhenIntegrated();

    TPartListForm &m_form;
    TPartsLists &m_lists;
    QPointer<TMainForm> m_mainForm;
    QPointer<TPartsListEditForm> m_dialog;
    std::unique_ptr<TPartsListEditForm> m_ownDialog;
};
