#pragma once

#include <QString>
#include <memory>

class TMainForm;
class TOpInstrDocuments;

// The main window's side of the operating-instructions window: which documents of the
// operating-instructions package belong to the shown article, what the window lists of
// them, and opening one or the online manual. The article's documents are known while the
// window is shown for it.
class TMainFormOpInstr
{
public:
    explicit TMainFormOpInstr(TMainForm &form);
    ~TMainFormOpInstr();
    TMainFormOpInstr(const TMainFormOpInstr &) = delete;
    TMainFormOpInstr &operator=(const TMainFormOpInstr &) = delete;

    // The window for the shown article, or, when the package has nothing for it, the offer
    // of the online manual. Nothing it raises reaches the user.
    void ButtonOpInstrLocalClick();
    // The window's language box: a "<language> [<count>]" item per language, the first
    // selected.
    void FillOpInstrLanguages();
    // The window's list: the documents in exactly that language, the first selected.
    void ListOpInstrDocuments(const QString &languageCode);
    // Show PDF for an entry of the list (-1: none selected): extracted into the private
    // temporary folder and handed to the desktop through the local-file link.
    void ShowDocument(int entry);
    // The article's online manual (the user-manual link), with the hourglass.
    void ShowOnline();

private:
    TMainForm &m_form;
    // FOpInstrPartDocIds and FOpInstrListFileIds of the article shown in the window.
    std::unique_ptr<TOpInstrDocuments> m_documents;
};
