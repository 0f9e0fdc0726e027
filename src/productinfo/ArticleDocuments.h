#pragma once

#include "services/Download.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TDataPackages;
class TPdhMediaAssets;

// The documents behind the article panel's buttons: which local package entry or web page
// opens, the media assets saved into the Downloads folder, and the data sheets saved as a
// file the user chose. The window opens what these decide.

// One thing to open, in order.
struct TDocumentOpen
{
    enum class How {
        Browser, // the URL opener (links to the chosen browser, files to the desktop)
        Shell,   // an extracted file, through LnkLabelLocalFile
    };
    How Via = How::Browser;
    QString Target;
};

struct TDocumentPlan
{
    // The carrier link label's new link (LnkLabelDatasheet or LnkLabelDocumentation).
    bool SetsCarrier = false;
    QString CarrierLink;
    QList<TDocumentOpen> Opens;
    // After the opens: a viewer window titled this + ".pdf" is brought to the front.
    QString ActivateViewer;
    // Shown first: "No local PDF found. Lets try online" (caption "No PDF", warning icon).
    bool NoLocalPdfWarning = false;
    // Then the media assets of the part number are asked for and opened.
    bool MediaAssets = false;
};

inline const char *const kNoLocalPdfText = "No local PDF found. Lets try online";
inline const char *const kNoLocalPdfCaption = "No PDF";

struct TDocumentArticle
{
    QString PartNo;
    QString Kind; // the row's ButtonCode: "A" additional product, "O" outdated, ...
};

// The data-sheet button. currentLink is LnkLabelDatasheet's link (an additional product's
// own); shopLink and publicLink the data-sheet links of the part number. The data sheet of
// the open package is extracted into the packages' private temporary folder as part number +
// datasheet code + ".pdf". Raises when an extraction cannot be written.
TDocumentPlan PlanDataSheet(const TDataPackages &packages, const TDocumentArticle &article,
                            const QString &currentLink, const QString &shopLink,
                            const QString &publicLink);

// The documentation button. currentLink is LnkLabelDocumentation's link, searchSpLink that
// of LabelSearchSP; publicLink the public documentation page. One or two catalogue documents
// of the open package; without the package the media assets, and without the part number in
// it the warning first.
TDocumentPlan PlanDocumentation(const TDataPackages &packages, const TDocumentArticle &article,
                                const QString &currentLink, const QString &searchSpLink,
                                const QString &publicLink);

// The name a media asset is saved under: its base name (after the last "/" or "\") made
// valid; empty (refused) when that is empty, "." or "..".
QString MediaAssetFileName(const QString &assetFileName);
// folder + name, or, when that exists, the name with " (1)", " (2)" ... before its extension.
QString UniqueFilePath(const QString &folder, const QString &name);

// What OpenMediaAssetDocuments opens for one asset.
struct TMediaAssetOpen
{
    QString Target; // the web address, or the saved file; empty when nothing opens
    bool IsFile = false;
    QString Error;     // why nothing opens (a refused name, a failed download)
    QString FinalLink; // LnkLabelDocumentation afterwards: the asset's web address
};

// Every asset, the last first: its web address when showInBrowser, else the asset saved
// into the Downloads folder under a name of its own.
QList<TMediaAssetOpen> OpenMediaAssetDocuments(const TPdhMediaAssets &assets, bool showInBrowser,
                                               const QString &downloadsFolder,
                                               const TDownloadOptions &options = {});

// The file names the save dialogs propose: part number, ident code 1 (or type code),
// description and the upper-cased first two characters of program text 4, made valid.
QString DataSheetSaveName(const QString &partNo, const QString &id1, const QString &description,
                          const QString &programText4);
QString RelDataSheetSaveName(const QString &partNo, const QString &typeCode,
                             const QString &description, const QString &programText4);

// The folder part of a chosen file, the save dialogs' next initial folder.
QString FolderOfFile(const QString &fileName);

struct TDataSheetSave
{
    bool Outdated = false; // the article is phased out: the public page is saved
    QString PartNo;
    QString ShopLink;
    QString PublicLink;
    QString ChosenFile;
};

// "Download data sheet" after the user chose a file: the public page of an outdated article,
// else the open package's data sheet copied over the file (its failures are not reported),
// else the shop's data sheet, which also makes the file's folder the last download folder.
// Returns the download's error, empty otherwise.
QString SaveDataSheet(const TDataPackages &packages, const TDataSheetSave &save,
                      QString &lastDownloadFolder, const TDownloadOptions &options = {});
// "Download reliability data sheet": the last download folder := the file's folder, then
// the PDF form of the link is saved into the file.
QString SaveRelDataSheet(const QString &pdfLink, const QString &chosenFile,
                         QString &lastDownloadFolder, const TDownloadOptions &options = {});
