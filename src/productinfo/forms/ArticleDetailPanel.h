#pragma once

#include "productinfo/ArticlePanel.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/PictureSources.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class QWidget;
class TLnkLabel;
class TMainForm;
class TPictureFetcher;
class TProductNode;
struct TPanelChanges;

// The article detail panel of the main window: the focused row's pictures, texts, links and
// action buttons, the large photo and symbol floating over the window, and what it keeps
// between two articles. The links written here are what later clicks and copies read back.
class TArticleDetailPanel : public QObject
{
public:
    explicit TArticleDetailPanel(TMainForm &form);
    ~TArticleDetailPanel() override;

    void CreateComponents();
    // Brings the panel in line with the focused result row.
    void ShowArticleDetails(bool keepCustomerKey);

    void UpdateShippingDateCaption();
    void UpdateAlternatives();
    QString GetDisplayPartNo(const QString &partNo, int treeNodeId) const;
    void UpdateSearchLink();
    void LayoutXLengthPanel();
    void LayoutOutdatedPanel();
    // The link builders with the window's values.
    TLinkContext LinkContext() const;
    QString BuildDocumentationLink(const QString &partNo, const QString &country, bool publicPage);
    QString BuildUserManualLink(const QString &partNo, const QString &id1, const QString &country,
                                const QString &id2);
    QString BuildEplanLink(const QString &partNo);
    QString BuildDataSheetLink(const QString &partNo, bool publicPage, const QString &country);
    QString BuildRelDataSheetLink(const QString &partNo, bool asPdf, const QString &country);
    QString BuildAccessoriesLink(const QString &partNo, const QString &country);
    QString BuildCADLink(const QString &partNo, const QString &id1, bool internal,
                         const QString &xLength, const QString &id2);
    QString BuildPhotoLink(const QString &partNo);
    QString BuildSymbolLink(const QString &partNo);
    QString BuildDrawingLink(const QString &partNo);
    QString BuildSparePartsLink(const QString &partNo, const QString &id1, const QString &country,
                                const QString &id2);
    QString BuildAdd2BasketLink(const QString &partNo, const QString &id1, bool forceShop,
                                const QString &quantity, const QString &xLength,
                                const QString &id2);
    bool IsOutdatedProduct(const QString &partNo) const;
    bool IsIDCodeToolPartNo(const QString &partNo) const;
    // Pictures and symbols; with a target file the picture goes there and the shown one stays.
    void LoadPicture(const TProductData *row, const QString &targetFile);
    void LoadSymbol(const TProductData *row, const QString &targetFile);
    QImage LoadPictureHiRes(const TProductData *row, const QString &targetFile);
    void LoadSymbolHiRes(const QString &symbol, const QString &partNo);
    void ShowPhotoHiRes(bool force, bool withQuickDatasheet);
    QImage LoadArchivePictureEntry(const QString &entryName) const;
    QImage DownloadPicture(const QString &address) const;
    void CreatePictureFetcher();
    void PictureArrived();
    void LayoutPhotoHiResPanel();
    void LayoutSymbolHiResPanel();
    void Image_SI0Click();
    void ImageSymClick();
    void PanelPhotoHiResClick();
    void ImageAccPhotoClick();
    // For the panel: web pictures as they come (the fetcher); for a file: waiting for them.
    TPictureSources PictureSources(bool waitForDownloads = false) const;
    void ShowSmallPicture(const QImage &picture);
    void ShowSymbol(const QImage &picture);
    // What the panel's decisions read of the window, and its components by name.
    TArticlePanelInput ArticlePanelInput(const TProductData *row, bool keepCustomerKey);
    QObject *PanelComponent(const QString &name) const;
    void ApplyPanelChanges(const TPanelChanges &changes);

    // The media-server files of the article shown last.
    QString PictureLink;
    QString SymbolLink;
    QString PhotoHiResLink;
    // The product-family page of the language, set with the first article shown.
    QString FCategoryLinkBase;

    // The row the large photo was shown for last, by node and part number.
    const TProductNode *FLastPhotoNode = nullptr;
    QString FLastPhotoPartNo;
    // The phased-out part numbers, built from their table at the first question.
    mutable TOutdatedProducts FOutdatedProductSet;
    // Work picture on its way to a file, and the picture shown without a row.
    QImage ImageTemp;
    QImage NoConnection;
    // The pictures Image_SI0 and Image_Sym show, at their own size.
    QImage FSmallPicture;
    QImage FSymbolPicture;
    // Counts the small pictures shown, so that one replaced at once is not scaled first.
    unsigned FSmallPicturesShown = 0;
    // The small picture as last scaled, with what it was scaled from and to: a resize of its
    // place shows the picture again, often at the size it has just been scaled to.
    QPixmap FFittedPicture;
    qint64 FFittedFrom = 0;
    QSize FFittedTo;
    // While an article is shown, its place changes size more than once: the small picture is
    // scaled once, at the end, to the place it then has.
    int FSmallPictureHeld = 0;
    bool FSmallPicturePending = false;
    // The media server's pictures, fetched on workers; the panel shows them as they come.
    TPictureFetcher *FPictureFetcher = nullptr;
    bool FRefreshingPictures = false; // showing pictures that came, not a new article

    QWidget *PanelSingleSelect = nullptr;
    QLabel *Image_Sym = nullptr;
    QLabel *LabelStar = nullptr;
    QLabel *LabelStar2 = nullptr;
    QLabel *LabelStar3 = nullptr;
    QLabel *Label_X = nullptr;
    QToolButton *BtnConfigure = nullptr;
    std::array<QLabel *, 10> Label_Add_Info{};        // 1..9
    std::array<QLabel *, 10> Label_Add_Info_Helper{}; // 1..9, hidden: the raw values
    TLnkLabel *LabelSearchSP = nullptr;
    TLnkLabel *LabelSearch = nullptr;

    QToolButton *BtnDocumentation = nullptr;
    QToolButton *BtnDataSheet = nullptr;
    QToolButton *BtnAccessories = nullptr;
    QToolButton *BtnCAD = nullptr;
    QToolButton *BtnSpareParts = nullptr;
    QToolButton *BtnUserManual = nullptr;
    QToolButton *BtnCopyAll = nullptr;
    QToolButton *BtnAdd2Basket = nullptr;
    QToolButton *ButtonAdd2Sorvane = nullptr;
    QToolBar *ToolBarArticle = nullptr; // the buttons above, following ToolBarMain
    QWidget *ToolBar07 = nullptr;
    QToolButton *BtnDeliveryDate = nullptr;
    QToolButton *BtnFiori = nullptr;
    QWidget *ToolBarRelDataSheet = nullptr;

    // The large photo with the quick-datasheet labels under it, and the large symbol.
    QFrame *PanelPhotoHiRes = nullptr;
    QLabel *ImagePICHiRes = nullptr;
    std::array<QLabel *, 11> QuickDatasheetLabels{}; // Label1..Label10
    QFrame *PanelSymHiRes = nullptr;
    QLabel *ImageSymHiRes = nullptr;

    // Components of the panel by name, for the changes its decisions name; the others are
    // looked up in the window each time (they may come and go with other concerns).
    QHash<QString, QPointer<QObject>> FPanelComponents;

private:
    QString CustomerKeyFile(const TProductData &row, int field) const;

    TMainForm &m_form;
};
