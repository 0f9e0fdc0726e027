#pragma once

#include <functional>

class QAction;
class TPartListForm;

// The mass download of the current list's documents and pictures into a folder the user
// picks: per row the kinds of the chosen entry of PopupMenuMassDownload, from the open data
// packages or the web. It runs on the window's progress panel (count, Cancel between files);
// a file that cannot be fetched is left out and named in one message at the end, and the
// folder is opened with the desktop's opener, also after Cancel.
class TPartsListMassDownload
{
public:
    explicit TPartsListMassDownload(TPartListForm &form);

    // Gives the menu's entries their tags (1..7) and binds them.
    void BindMenu();
    // The run for the entry's kinds; no entry (the main window's quick action): data sheets.
    void Run(const QAction *entry);

    // The wait after each web download; tests put their own in place (empty: the window
    // waits with its events processed).
    using Pauser = std::function<void(int milliseconds)>;
    static void SetPauser(Pauser pauser);

private:
    TPartListForm &m_form;
};
