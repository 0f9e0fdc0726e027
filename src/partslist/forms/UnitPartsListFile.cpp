// The list-file commands of the parts-list window: load, save and dropped files.
#include "core/StartValues.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kFilter = QStringLiteral("Pardex parts list files (*.PRX *.prx)");

// The wording relies on LoadFile leaving the list as it was whenever it returns an error.
void tellNotRead(QWidget *parent, const QString &path, const QString &why)
{
    // The two-argument arg fills both places in one pass, so a path that itself contains %2 is not
    // altered.
    MessageDialogs::Show(parent, MessageDialogs::Kind::Warning,
                         QApplication::applicationDisplayName(),
                         QStringLiteral("Cannot read parts list %1\n%2\nThe list was not changed.")
                             .arg(QDir::toNativeSeparators(path), why));
}

// The extension from the last dot, as it is written.
bool isListFile(const QString &path)
{
    // Only the file name is searched, so a dot in a folder name does not count. For "a.b.PRX" the
    // last dot is at 3 and ".PRX" is compared; a name without a dot gives -1 and is refused.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && QStringView(name).mid(dot) == u".PRX";
}

} // namespace

// Returns true only after a load. False means either a busy list, where nothing is shown, or a
// read error, which the user has been told.
bool TPartListForm::LoadListFile(const QString &path, int list)
{
    if (RowsBusy())
        return false;
    const TWaitCursor wait;
    const QString error = m_partsLists.LoadFile(list, path);
    if (!error.isEmpty()) {
        tellNotRead(this, path, error);
        return false;
    }
    RefreshCaptions();
    return true;
}

void TPartListForm::ButtonLoadPLClick()
{
    if (RowsBusy())
        return;
    FileDialogs::Request request;
    request.title = ButtonLoadPL->text();
    request.folder = m_mainForm ? m_mainForm->Start().FLocalDataFolder : QString();
    request.filter = kFilter;
    const std::optional<QString> path = FileDialogs::GetOpenFileName(this, request);
    // A cancelled dialog and a path that does not exist both end the command without a message.
    if (!path || !QFileInfo::exists(*path))
        return;
    LoadListFile(*path, CurrentList());
}

void TPartListForm::ButtonSavePLClick()
{
    // Taken once before the dialog, so the proposed name and the saved rows belong to the same
    // list.
    const int list = CurrentList();
    FileDialogs::Request request;
    request.title = ButtonSavePL->text();
    request.folder =
        m_partsLists.ExportPath().isEmpty() ? QDir::homePath() : m_partsLists.ExportPath();
    request.filter = kFilter;
    request.defaultSuffix = QStringLiteral("PRX");
    request.proposedName = ListName(list);
    const std::optional<QString> path = FileDialogs::GetSaveFileName(this, request);
    if (!path)
        return;
    const TWaitCursor wait;
    const QString error = m_partsLists.SaveFile(list, *path);
    if (!error.isEmpty())
        MessageDialogs::Show(this, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(),
                             QStringLiteral("Cannot write parts list ") + error);
}

// Other files are skipped without ending the drop. With a.txt, b.PRX and c.PRX, a.txt is passed
// over, and if b.PRX fails, c.PRX is not tried.
void TPartListForm::DropFiles(const QStringList &paths)
{
    // A file that cannot be read ends the drop: the files after it are not read.
    for (const QString &path : paths) {
        if (isListFile(path) && !LoadListFile(path, CurrentList()))
            return;
    }
}

void TPartListForm::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here brings no drop event, so nothing can be dropped while the
    // rows are busy on entry.
    if (event->mimeData()->hasUrls() && !RowsBusy())
        event->acceptProposedAction();
}

void TPartListForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Web addresses are left out, as only local files have a path to load.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    DropFiles(paths);
}
