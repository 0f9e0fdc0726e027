// The list-file commands of the parts-list window: load, save and dropped files.
#include "core/KV_Str.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/BoundedRead.h"
#include "platform/SafeSave.h"
#include "platform/forms/FileDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kFilter = QStringLiteral("Pardex parts list files (*.PRX *.prx)");

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

void tellNotRead(QWidget *parent, const QString &path, const QString &why)
{
    MessageDialogs::Show(parent, MessageDialogs::Kind::Warning,
                         QApplication::applicationDisplayName(),
                         QStringLiteral("Cannot read parts list %1\n%2\nThe list was not changed.")
                             .arg(QDir::toNativeSeparators(path), why));
}

// The extension from the last dot, as it is written.
bool isListFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && QStringView(name).mid(dot) == u".PRX";
}

} // namespace

bool TPartListForm::LoadListFile(const QString &path, int list)
{
    if (!MainForm)
        return false;
    const WaitCursor wait;
    // The size is checked on what is read: a pipe or a device has none of its own.
    BoundedRead::Result read = BoundedRead::File(path);
    if (!read.ok()) {
        tellNotRead(this, path, read.message);
        return false;
    }
    QBuffer file(&read.bytes);
    file.open(QIODevice::ReadOnly);
    const QString error = MainForm->StreamReadListView(file, list);
    if (!error.isEmpty()) {
        tellNotRead(this, path, error);
        return false;
    }
    SetListName(list, KV_Str::ExtractFileNameWithoutExt(path));
    RefreshCaptions();
    return true;
}

void TPartListForm::ButtonLoadPLClick()
{
    FileDialogs::Request request;
    request.title = ButtonLoadPL->text();
    request.folder = MainForm ? MainForm->FLocalDataFolder : QString();
    request.filter = kFilter;
    const std::optional<QString> path = FileDialogs::GetOpenFileName(this, request);
    if (!path || !QFileInfo::exists(*path))
        return;
    LoadListFile(*path, CurrentList());
}

void TPartListForm::ButtonSavePLClick()
{
    if (!MainForm)
        return;
    const int list = CurrentList();
    FileDialogs::Request request;
    request.title = ButtonSavePL->text();
    request.folder = MainForm->FExportPath.isEmpty() ? QDir::homePath() : MainForm->FExportPath;
    request.filter = kFilter;
    request.defaultSuffix = QStringLiteral("PRX");
    request.proposedName = ListName(list);
    const std::optional<QString> path = FileDialogs::GetSaveFileName(this, request);
    if (!path)
        return;
    const WaitCursor wait;
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    MainForm->StreamWriteListView(bytes, list);
    const QString error = SafeSave::Write(*path, bytes.data());
    if (!error.isEmpty())
        MessageDialogs::Show(this, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(),
                             QStringLiteral("Cannot write parts list ") + error);
    MainForm->FExportPath = QFileInfo(*path).absolutePath() + u'/';
}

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
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPartListForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    DropFiles(paths);
}
