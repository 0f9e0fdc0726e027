/*
 * Fetches the documents and pictures for the rows of the current parts list into one folder.
 * BindMenu numbers the menu entries, and Run turns such a number into the kinds wanted, asks for
 * the folder, tests it and has a plan of files made. The plan is then worked through one file at a
 * time on the progress panel, each item copied from a package or loaded from the web as its source
 * says. Errors are collected by file name, so one failed file does not end the run, and they are
 * reported after the panel has gone.
 */
#include "partslist/forms/PartsListMassDownload.h"

#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/MassDownload.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListRunPanel.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/PictureSources.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/Download.h"
#include "services/HttpClient.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryFile>
#include <QToolButton>
#include <QUrl>

namespace {

// The entries of PopupMenuMassDownload in the order of their tags 1..7.
constexpr const char *kEntries[] = {
    "MassDownloadDataSheet", "MassDownloadRelDataSheet", "MassDownloadData_and_RelDataSheet",
    "DownloadPhoto",         "DownloadLineDrawing",      "DownloadSymbol",
    "MassDownload_Images"};

// A function-local static, created at first use and shared by all instances; it stays empty until
// SetPauser fills it.
TPartsListMassDownload::Pauser &pauser()
{
    static TPartsListMassDownload::Pauser p;
    return p;
}

// Why a new file cannot be made in the folder; empty when it can.
QString unwritable(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.pardex-XXXXXX"));
    return probe.open() ? QString() : probe.errorString();
}

// The document of the data-sheet package copied over the file; empty when it is not there
// or was copied, else why not.
QString copyFromPackage(const TMainForm &m, const QString &entry, const QString &path)
{
    const QString extracted = m.Language().FPackages.ExtractArchiveDocument(
        TDataPackages::DocumentKind::Datasheet, entry);
    // A document the package does not yield counts as no failure, so the run goes on without
    // naming it.
    if (extracted.isEmpty())
        return QString();
    QFile source(extracted);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    return SafeSave::Write(path, source.readAll());
}

} // namespace

TPartsListMassDownload::TPartsListMassDownload(TPartListForm &form) : m_form(form) {}

// Meant to be called once: each call adds another connection, and a second one would start two
// runs per click. The connections end with the form, and this object has to live as long as they
// do.
void TPartsListMassDownload::BindMenu()
{
    int tag = 0;
    for (const char *name : kEntries) {
        // Counted before the lookup, so an entry missing from the menu does not shift the later
        // ones: "DownloadPhoto" has tag 4 in any case.
        ++tag;
        QAction *entry =
            m_form.PopupMenuMassDownload->findChild<QAction *>(QString::fromLatin1(name));
        if (!entry)
            continue;
        entry->setData(tag);
        QObject::connect(entry, &QAction::triggered, &m_form, [this, entry] { Run(entry); });
    }
}

void TPartsListMassDownload::SetPauser(Pauser p)
{
    pauser() = std::move(p);
}

void TPartsListMassDownload::Run(const QAction *entry)
{
    const int list = m_form.CurrentList();
    const TPartsListModel &model = *m_form.Model(list);
    if (!MainForm || model.Count() == 0)
        return;
    TMainForm &m = *MainForm;
    // Without an entry the quick action's own menu entry stands in and supplies tag and title. The
    // array starts at 0 and the tags at 1, hence the subtraction.
    if (!entry)
        entry = m_form.PopupMenuMassDownload->findChild<QAction *>(
            QString::fromLatin1(kEntries[MassDownload::kQuickActionTag - 1]));
    // If the menu does not have that entry either, the constant tag and the button's tooltip take
    // its place.
    const int tag = entry ? entry->data().toInt() : MassDownload::kQuickActionTag;
    const unsigned kinds = MassDownload::KindsOfTag(tag);
    const QString title = entry ? entry->text() : m_form.DownloadAllDatasheets->toolTip();
    if (kinds == 0)
        return;

    FileDialogs::Request request;
    request.kind = FileDialogs::Request::Kind::Folder;
    request.title = title;
    const std::optional<QString> chosen = FileDialogs::GetExistingFolder(&m_form, request);
    if (!chosen)
        return;
    const QString folder = QDir::cleanPath(*chosen);
    // Tested before anything is planned or fetched, so an unusable folder gives one message
    // instead of one failure per file.
    if (const QString why = unwritable(folder); !why.isEmpty()) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error, title,
                             QStringLiteral("Nothing was downloaded: the folder %1 cannot be "
                                            "written to (%2).")
                                 .arg(QDir::toNativeSeparators(folder), why));
        return;
    }

    MassDownload::TContext context;
    // The first two characters in capitals: a program string starting with "en" gives "EN".
    context.LanguageCode = m.Language().GetProgramString(4).left(2).toUpper();
    context.DataSheetPackageOpen = m.Language().FPackages.Datasheets.available();
    context.PicturePackageOpen = m.Language().FPackages.Pictures.available();
    context.ShopBase = m.Language().FWebBase;
    // The callbacks below let the plan ask the main window for links and names. They hold the main
    // form by reference and serve only the Plan call in this method.
    context.DataSheetLink = [&m](const QString &partNo, const QString &) {
        return m.Detail().BuildDataSheetLink(partNo, m.Detail().IsOutdatedProduct(partNo),
                                             m.Language().FLocaleSegment);
    };
    context.RelDataSheetLink = [&m](const QString &partNo, const QString &) {
        return m.Detail().BuildRelDataSheetLink(partNo, true, m.Language().FLocaleSegment);
    };
    context.PictureName = [&m](const QString &partNo) {
        return m.PartsListCommands().GetPICForPartNo(partNo);
    };
    context.DrawingName = [&m](const QString &partNo) {
        return m.PartsListCommands().GetSIGForPartNo(partNo);
    };
    context.SymbolName = [&m](const QString &partNo) {
        return m.PartsListCommands().GetSYMForPartNo(partNo);
    };
    const std::vector<MassDownload::TItem> plan = MassDownload::Plan(model.Rows(), kinds, context);

    TDownloadOptions options;
    options.UserAgent = UserAgentText;
    options.RequireBody = true;
    // Takes over the size limit that a default HttpRequest carries, so downloads and other
    // requests share one bound.
    options.MaxBytes = HttpRequest().maxAnswerBytes;
    options.TotalTimeoutSeconds =
        Deployment::intValue(QStringLiteral("HttpTotalTimeoutSeconds"), 60);

    QStringList failures;
    {
        // The surrounding block ends the panel before the failure message is shown, so the window
        // is usable again by then.
        const TListRunPanel panel(m_form, title, QStringLiteral("0/%1").arg(plan.size()),
                                  m_form.DownloadAllDatasheets, false);
        const TRunHooks hooks = panel.Hooks();
        const int total = static_cast<int>(plan.size());
        for (int k = 0; k < total; ++k) {
            // Lets a waiting click on Cancel take effect before the next file is begun; a file
            // already being fetched is finished first.
            hooks.processEvents();
            if (hooks.cancelled())
                break;
            hooks.showCounter(k + 1, total);
            const MassDownload::TItem &item = plan[static_cast<size_t>(k)];
            const QString path = folder + u'/' + item.FileName;
            QString failure;
            try {
                // Lives only inside the try block, so the pause after a web download runs without
                // it.
                const TWaitCursor wait;
                switch (item.From) {
                case MassDownload::TItem::Source::DataSheetPackage:
                    failure = copyFromPackage(m, item.ArchiveEntry, path);
                    break;
                case MassDownload::TItem::Source::PicturePackage: {
                    // Only the kind "sym" is read from the symbols, everything else from the
                    // pictures. A null picture leaves the failure text empty and no file is
                    // written.
                    const QImage picture = m.Language().FPackages.Pictures.LoadArchivePicture(
                        item.PictureKind == u"sym" ? TPicturePackage::Kind::Symbol
                                                   : TPicturePackage::Kind::Picture,
                        item.PartNo);
                    if (!picture.isNull())
                        failure = SavePicture(picture, path);
                    break;
                }
                case MassDownload::TItem::Source::Web: {
                    const TDownloadResult result =
                        ServiceCall::Run([url = item.Url, path, options] {
                            return DownloadFile(url, path, options);
                        });
                    // "download failed: " and the status line or the reason.
                    if (!result.Ok)
                        failure = result.Error.section(QStringLiteral(": "), 1, -1);
                    break;
                }
                }
            } catch (const Exception &e) {
                failure = e.Message();
            }
            if (!failure.isEmpty())
                failures << item.FileName + QStringLiteral(": ") + failure;
            // Follows failed web downloads as well as successful ones; files from the packages
            // need no pause between them.
            if (item.From == MassDownload::TItem::Source::Web) {
                if (pauser())
                    pauser()(item.PauseMs);
                else
                    panel.Pause(item.PauseMs);
            }
        }
    }

    if (!failures.isEmpty())
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, title,
                             MassDownload::FailureMessage(failures));
    if (m.Clipboard().FLinkOpener)
        m.Clipboard().FLinkOpener->OpenUrl(QUrl::fromLocalFile(folder));
}
