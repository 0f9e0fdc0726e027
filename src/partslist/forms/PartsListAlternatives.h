#pragma once

class TPartListForm;

// The alternatives of the selected rows of the current list: for each selected row whose
// article names alternatives (additional-information column 4), the alternatives dialog
// shows them, and the row is replaced by the chosen one, or the chosen ones are inserted
// below it. The articles go through the main window's search, exchange and hand-over.
class TPartsListAlternatives
{
public:
    explicit TPartsListAlternatives(TPartListForm &form);

    // The whole action (BtnPartsListAlternatives). A row quantity that is no whole number
    // ends it with the conversion error, which reaches the caller.
    void Run();

private:
    TPartListForm &m_form;
};
