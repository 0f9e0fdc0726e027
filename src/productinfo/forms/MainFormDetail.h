#pragma once

#include "productinfo/LinkBuilders.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class TLnkLabel;
class TPictureFetcher;
class TProductNode;

// The article detail panel of the main window: its components and what it keeps between
// two articles. The links written here are what later clicks and copies read back.
struct TArticleDetailState
{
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
};
