/*
 * Decides which document an article's button opens and where saved copies go. The two Plan
 * functions open nothing themselves: they extract from a local package where one serves, and
 * otherwise hand back a link or ask for the media assets, all in a TDocumentPlan that the caller
 * carries out. The media asset and Save functions write files, by download or by copying an
 * extracted one. Nothing is remembered here between calls; the last download folder is the
 * caller's own string, changed through a reference.
 */
#include "productinfo/ArticleDocuments.h"

#include "core/DataPackages.h"
#include "core/TextHelpers.h"
#include "platform/SafeSave.h"
#include "services/PdhMediaAssets.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The link is opened in either case; without setsCarrier the plan leaves CarrierLink empty and the
// label as it is.
TDocumentPlan openLink(const QString &link, bool setsCarrier)
{
    TDocumentPlan plan;
    plan.SetsCarrier = setsCarrier;
    if (setsCarrier)
        plan.CarrierLink = link;
    plan.Opens.append({TDocumentOpen::How::Browser, link});
    return plan;
}

// For example "AB1", "X", "Motor" and "english" give "AB1 X Motor EN.pdf" before the name is made
// valid.
QString saveName(const QString &partNo, const QString &second, const QString &description,
                 const QString &programText4)
{
    return TextHelpers::MakeValidFileName(partNo + u' ' + second + u' ' + description + u' ' +
                                          programText4.left(2).toUpper() + QStringLiteral(".pdf"));
}

// The file streamed over the target through the one checked save.
QString copyFile(const QString &from, const QString &to)
{
    // Opened before the save begins, so a source that cannot be read leaves the target untouched.
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    return SafeSave::Write(to, [&source](QIODevice &target) {
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        for (;;) {
            // Zero is the end of the file and a negative count a read error; a short write also
            // counts as failure, so a partial copy is not reported as done.
            const qint64 n = source.read(chunk.data(), chunk.size());
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            if (target.write(chunk.constData(), n) != n)
                return false;
        }
    });
}

} // namespace

TDocumentPlan PlanDataSheet(const TDataPackages &packages, const TDocumentArticle &article,
                            const QString &currentLink, const QString &shopLink,
                            const QString &publicLink)
{
    // The kind is settled before the package is looked at, so additional and outdated products
    // open their link even when a local data sheet exists.
    if (article.Kind == u"A")
        return openLink(currentLink, false);
    if (article.Kind == u"O")
        return openLink(publicLink, true);
    if (packages.Datasheets.available()) {
        const QString path = packages.ExtractArchiveDocument(
            TDataPackages::DocumentKind::Datasheet, TDatasheetPackage::MemberName(article.PartNo));
        // An empty path means nothing was extracted, and the shop link below takes over.
        if (!path.isEmpty()) {
            TDocumentPlan plan;
            plan.Opens.append({TDocumentOpen::How::Shell, path});
            plan.ActivateViewer = article.PartNo;
            return plan;
        }
    }
    return openLink(shopLink, true);
}

TDocumentPlan PlanDocumentation(const TDataPackages &packages, const TDocumentArticle &article,
                                const QString &currentLink, const QString &searchSpLink,
                                const QString &publicLink)
{
    // Tested before the outdated kind: an outdated article whose label already holds the search
    // link opens that link, not the public page.
    if (currentLink == searchSpLink || article.Kind == u"A")
        return openLink(currentLink, false);
    if (article.Kind == u"O")
        return openLink(publicLink, true);
    TDocumentPlan plan;
    const TCatalogPackage &catalog = packages.Catalog;
    if (!catalog.available()) {
        plan.MediaAssets = true;
        return plan;
    }
    // The index found among the part numbers is used for the PDF list as well, so the two lists
    // must stay in step. A negative index means the part number is not there.
    const int line = FindByHalving(catalog.FCatalogPartNos(), article.PartNo);
    if (line < 0) {
        plan.NoLocalPdfWarning = true;
        plan.MediaAssets = true;
        return plan;
    }
    // The PDF list may be shorter than the part numbers; the plan is then empty, with neither
    // warning nor media assets.
    if (line >= catalog.FCatalogPdfList().Count())
        return plan;
    const QString documentLine = catalog.FCatalogPdfList()[line];
    try {
        const QStringList names = CatalogDocumentNames(documentLine);
        for (const QString &name : names) {
            const QString path = packages.ExtractArchiveDocument(
                TDataPackages::DocumentKind::Catalog, name + QStringLiteral(".pdf"));
            // A lone document without a path only brings its viewer to the front. With two names,
            // a missing one is skipped and the other still opens.
            if (names.size() == 1 && path.isEmpty()) {
                plan.ActivateViewer = documentLine;
                return plan;
            }
            if (!path.isEmpty()) // an empty link opens nothing
                plan.Opens.append({TDocumentOpen::How::Shell, path});
        }
    } catch (const std::exception &) {
        // A document that cannot be written again is usually still open in its viewer; what
        // was extracted before still opens.
        plan.ActivateViewer = documentLine;
    }
    return plan;
}

QString MediaAssetFileName(const QString &assetFileName)
{
    // Without a separator both searches give -1, so the cut keeps the whole name. In
    // "docs\a/b.pdf" the later separator is at 6, which leaves "b.pdf".
    const qsizetype cut =
        std::max(assetFileName.lastIndexOf(u'/'), assetFileName.lastIndexOf(u'\\'));
    const QString name = TextHelpers::MakeValidFileName(assetFileName.mid(cut + 1));
    // Checked after the name was made valid, since that step may change it; the dot names would
    // mean a folder instead of a file in it.
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return name;
}

QString UniqueFilePath(const QString &folder, const QString &name)
{
    QString base = folder;
    if (!base.endsWith(u'/'))
        base += u'/';
    if (!QFileInfo::exists(base + name))
        return base + name;
    // Only the last dot counts, and not a leading one: "a.tar.gz" becomes "a.tar (1).gz", while
    // ".profile" becomes ".profile (1)".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = base + stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QList<TMediaAssetOpen> OpenMediaAssetDocuments(const TPdhMediaAssets &assets, bool showInBrowser,
                                               const QString &downloadsFolder,
                                               const TDownloadOptions &options)
{
    QList<TMediaAssetOpen> opens;
    for (auto it = assets.Assets.rbegin(); it != assets.Assets.rend(); ++it) {
        const TPdhMediaAsset &asset = **it;
        // Each asset yields one entry, failed or not, so one failure does not keep the others from
        // opening.
        TMediaAssetOpen open;
        open.FinalLink = asset.Url;
        if (showInBrowser) {
            open.Target = asset.Url;
        } else if (const QString name = MediaAssetFileName(asset.FileName); name.isEmpty()) {
            open.Error = QStringLiteral("Not a file name: ") + asset.FileName;
        } else {
            // Asked for just before its own download, so that an asset sharing its name with one
            // already saved in this loop gets a numbered name.
            const QString path = UniqueFilePath(downloadsFolder, name);
            const TDownloadResult download = DownloadFile(asset.Url, path, options);
            if (download.Ok) {
                open.Target = path;
                open.IsFile = true;
            } else {
                open.Error = download.Error;
            }
        }
        opens.append(open);
    }
    return opens;
}

QString DataSheetSaveName(const QString &partNo, const QString &id1, const QString &description,
                          const QString &programText4)
{
    return saveName(partNo, id1, description, programText4);
}

QString RelDataSheetSaveName(const QString &partNo, const QString &typeCode,
                             const QString &description, const QString &programText4)
{
    return saveName(partNo, typeCode, description, programText4);
}

QString FolderOfFile(const QString &fileName)
{
    // Works on the path text, so the file need not exist yet: "/home/u/a.pdf" gives "/home/u".
    return QFileInfo(fileName).absolutePath();
}

QString SaveDataSheet(const TDataPackages &packages, const TDataSheetSave &save,
                      QString &lastDownloadFolder, const TDownloadOptions &options)
{
    // An outdated article bypasses the package and leaves the last download folder alone.
    if (save.Outdated)
        return DownloadFile(save.PublicLink, save.ChosenFile, options).Error;
    // An available package settles the matter: the shop is not asked, and the last download folder
    // stays unchanged.
    if (packages.Datasheets.available()) {
        try {
            const QString path = packages.ExtractArchiveDocument(
                TDataPackages::DocumentKind::Datasheet, TDatasheetPackage::MemberName(save.PartNo));
            if (!path.isEmpty())
                copyFile(path, save.ChosenFile);
        } catch (const std::exception &) {
        }
        return {};
    }
    // Set before the download, so the folder is kept even when the download fails.
    lastDownloadFolder = FolderOfFile(save.ChosenFile);
    return DownloadFile(save.ShopLink, save.ChosenFile, options).Error;
}

QString SaveRelDataSheet(const QString &pdfLink, const QString &chosenFile,
                         QString &lastDownloadFolder, const TDownloadOptions &options)
{
    // Here too the folder is recorded whatever the download returns.
    lastDownloadFolder = FolderOfFile(chosenFile);
    return DownloadFile(pdfLink, chosenFile, options).Error;
}
