/*
 * Asks the user for a file, a folder or a line of text through modal Qt dialogs. Each call copies
 * its request, sets its own kind in the copy and records it; then a queued answer, if there is
 * one, is returned in place of a dialog. The queue and the last request sit in one shared object
 * without locking, so calls belong on the user-interface thread.
 */
#include "platform/forms/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>

namespace FileDialogs {

namespace {

struct Queue
{
    // An entry without a value is a cancelled dialog; an empty list means that the real dialog
    // opens.
    QList<std::optional<QString>> answers;
    Request last;
};

Queue &queue()
{
    static Queue q;
    return q;
}

// A queued answer, when there is one.
bool takeQueued(const Request &request, std::optional<QString> &answer)
{
    // Recorded before the queue is looked at, so LastRequest also knows the requests that open a
    // real dialog.
    queue().last = request;
    if (queue().answers.isEmpty())
        return false;
    answer = queue().answers.takeFirst();
    return true;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    // With the suffix "txt", "report" becomes "report.txt", while "report.doc" and "v1.2" stay as
    // they are: whatever follows the last dot counts as an extension.
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}

std::optional<QString> runFileDialog(QWidget *parent, const Request &request)
{
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    const bool save = request.kind == Request::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> GetOpenFileName(QWidget *parent, const Request &request)
{
    Request r = request;
    r.kind = Request::Kind::Open;
    std::optional<QString> answer;
    if (takeQueued(r, answer))
        return answer;
    return runFileDialog(parent, r);
}

std::optional<QString> GetSaveFileName(QWidget *parent, const Request &request)
{
    Request r = request;
    r.kind = Request::Kind::Save;
    std::optional<QString> answer;
    // A cancelled answer must stay without a value; only a real name gets the suffix.
    if (takeQueued(r, answer))
        return answer ? std::optional<QString>(withSuffix(*answer, r.defaultSuffix)) : answer;
    return runFileDialog(parent, r);
}

std::optional<QString> GetExistingFolder(QWidget *parent, const Request &request)
{
    Request r = request;
    r.kind = Request::Kind::Folder;
    std::optional<QString> answer;
    if (takeQueued(r, answer))
        return answer;
    QFileDialog dialog(parent, r.title, r.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!r.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, r.acceptLabel);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> GetText(QWidget *parent, const Request &request)
{
    Request r = request;
    r.kind = Request::Kind::Text;
    std::optional<QString> answer;
    if (takeQueued(r, answer))
        return answer;
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(r.title);
    dialog.setLabelText(r.prompt);
    dialog.setTextValue(r.proposedName);
    // The title bar shows the whole title (a list's name in it, for one): the box is at least
    // as wide as the title and the bar's buttons.
    // (The box's layout sets its least size, so the field is what widens it.)
    constexpr int kTitleBarButtons = 120;
    // A title 300 pixels wide gives a field of at least 420.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(r.title) + kTitleBarButtons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting an empty field returns an empty string, which callers can tell from a cancel.
    return dialog.textValue();
}

void QueueAnswer(std::optional<QString> answer)
{
    queue().answers.append(std::move(answer));
}

void ClearAnswers()
{
    // The last request is kept; only the unused answers go.
    queue().answers.clear();
}

Request LastRequest()
{
    return queue().last;
}

} // namespace FileDialogs
