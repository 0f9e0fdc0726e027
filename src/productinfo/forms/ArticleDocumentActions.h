#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class TLnkLabel;
class TMainForm;
class TPdhMediaAssets;
struct TDocumentPlan;

// The documents behind the article panel's buttons: the data sheet, the reliability data
// sheet, the documentation and the user manual, opened from the language's data packages or
// from the web; the media assets of the product-data service shown in the browser or saved
// into the Downloads folder; and the two commands that save a data sheet as a file the user
// chooses. What opens is decided by the logic of ArticleDocuments.h.
class TArticleDocumentActions : public QObject
{
public:
    explicit TArticleDocumentActions(TMainForm &form);
    ~TArticleDocumentActions() override;

    // The buttons' clicks, the download items of the data-sheet menus and the PDF option's
    // menu (once the article panel exists).
    void CreateComponents();

    void BtnDataSheetClick();
    void BtnRelDataSheetClick();
    void BtnDocumentationClick();
    void BtnUserClick();
    // The article's media assets, each opened, the last first.
    void OpenMediaAssetDocuments(const QString &partNo);
    void DownloadDatasheetClick();
    void DownloadRelDatasheetClick();
    void MNUShowPDFInBrowserClick();
    void MNUShowPDFInDownloadsFolderClick();

    // The initial folder of the save dialogs; empty at the start, not stored.
    QString FLastDownloadFolder;
    // Where media assets are saved (the user's Downloads folder; tests give their own).
    QString DownloadsFolder;

    QMenu *ShowPDFIn = nullptr;
    QAction *MNUShowPDFInBrowser = nullptr;
    QAction *MNUShowPDFInDownloadsFolder = nullptr;
    QAction *DownloadDatasheet = nullptr;
    QAction *DownloadRelDatasheet = nullptr;

private:
    TLnkLabel *label(const char *name) const;
    // Opens what a plan says, in its order; the carrier takes its new link first.
    void carryOut(const TDocumentPlan &plan, TLnkLabel *carrier, const QString &partNo);
    // A file shown by the desktop through the local-file link.
    void openLocalFile(const QString &path);
    // The save dialog of both commands; empty when cancelled.
    QString chooseFile(const QString &proposedName, const QString &title);

    TMainForm &m_form;
    // The last request's assets, held until the next request.
    std::shared_ptr<TPdhMediaAssets> m_mediaAssets;
};
