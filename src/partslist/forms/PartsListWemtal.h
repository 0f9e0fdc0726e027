#pragma once

class TPartListForm;

// The parts-list window's clipboard exchange with the basket of the data-exchange
// application: the current list copied as exchange lines, and lines copied there inserted
// into the current list, each completed from the catalogue. The instruction dialog
// TWemtalImportExport tells the user what to do in the other program.
class TPartsListWemtal
{
public:
    explicit TPartsListWemtal(TPartListForm &form) : m_form(form) {}

    void ExportToWemtalClick();
    void ImportFromWemtalClick();

private:
    TPartListForm &m_form;
};
