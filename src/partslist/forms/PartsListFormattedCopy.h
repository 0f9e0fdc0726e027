#pragma once

#include "partslist/FormattedListExporter.h"

#include <vector>

class TExportForm;
class TMainForm;
class TPartListForm;

// The formatted copy of the current parts list. The export dialog is set up for the copy
// (captions, the options offered, its width), and the button the user leaves it with chooses
// where the result goes: the clipboard, a new document or a new mail. The list's rows become
// an HTML table and the same rows as tab-separated text, which the clipboard always receives;
// a document or mail then gets the HTML.
class TPartsListFormattedCopy
{
public:
    explicit TPartsListFormattedCopy(TPartListForm &window) : m_window(window) {}

    // The whole copy; nothing when the current list is empty or the dialog was closed
    // without one of its three buttons.
    void Run(TMainForm &mainForm, TExportForm &dialog);

    // The dialog as the copy shows it, for a list of `rows` rows of which `selected` are
    // selected.
    static void PrepareDialog(const TMainForm &mainForm, TExportForm &dialog, int rows,
                              int selected);
    // The dialog's choices for the exporter.
    static TListExportOptions Options(const TExportForm &dialog);

private:
    TListExportCaptions Captions(const TMainForm &mainForm) const;

    TPartListForm &m_window;
};
