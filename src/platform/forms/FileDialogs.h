#pragma once

#include <QString>
#include <optional>

class QWidget;

// The open and save dialogs and the input box of the program's windows, behind one seam:
// a test queues the next answers, and the next dialog takes one instead of opening.
namespace FileDialogs {

struct Request
{
    enum class Kind { Open, Save, Text, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString folder;        // initial folder
    QString filter;        // "Description (*.EXT)"
    QString proposedName;  // file name or default text
    QString defaultSuffix; // added to a saved name without an extension
    QString prompt;        // input box
    QString acceptLabel;   // the OK button of a folder choice
    bool masked = false;   // input box: the text typed is not shown
};

// The chosen file (an existing one for Open), or nothing when cancelled.
std::optional<QString> GetOpenFileName(QWidget *parent, const Request &request);
// Asks before replacing an existing file.
std::optional<QString> GetSaveFileName(QWidget *parent, const Request &request);
// An existing folder, or nothing when cancelled.
std::optional<QString> GetExistingFolder(QWidget *parent, const Request &request);
// The answer of an input box, or nothing when cancelled.
std::optional<QString> GetText(QWidget *parent, const Request &request);

// The answers the next dialogs give in turn (nothing: cancelled) while the queue holds
// one; a saved name without an extension gets the default suffix as the dialog adds it.
void QueueAnswer(std::optional<QString> answer);
void ClearAnswers();
// The last request a dialog was asked (also a queued one).
Request LastRequest();

} // namespace FileDialogs
