#pragma once

#include "core/LanguageFields.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/ProductInfoExport.h"
#include "services/WebLinks.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

// The link menus of the article panel: which link each item takes, the bare copies, the
// formatted link actions (clipboard, mail, a browser), and the QR codes of the links.
// Links that depend on more than the panel's labels (data sheet, spare parts, basket,
// comparison) are built anew before every use and stored back into their label, so a copy,
// an action and a QR code always show the same address.
namespace LinkActions {

enum class Source {
    PictureLink,    // the kept address of the small picture
    PhotoHiResLink, // of the large photo
    SymbolLink,     // of the symbol picture
    SymbolDxf,      // the symbol's DXF file, named by the product-data service
    Documentation,  // the labels' links as they stand
    Manual,
    RelDataSheet,
    Accessories,
    Cad,
    DataSheet,       // built anew: the public page for a phased-out article
    SpareParts,      // built anew
    SparePartsLabel, // LnkLabelSpareParts as it stands
    Basket,          // built anew
    Compare,         // the article comparison of the selected rows
    CompareSearch,   // the shop's page of the selected rows ("/search/specific?article=")
    Search,          // LabelSearch once the window has updated it for the focused row
    OnlineSearch,    // LabelSearchSP
    KeepQRText,      // a drawn QR item that shows what its parent item set
};

// The panel as the link menus read it; the window fills it and takes back what a use
// stored (TTakenLink::StoredInto).
struct TPanelLinks
{
    QString PartNo;   // LabelPartNo
    QString ID1;      // EditID1
    QString ID2;      // EditID2
    QString XLength;  // Edit_X
    QString Quantity; // EditNo
    QString Country;  // the country path

    // The kept picture addresses.
    QString PictureLink, PhotoHiResLink, SymbolLink;
    // The Link values of the labels.
    QString Documentation, Manual, RelDataSheet, Accessories, Cad;
    QString DataSheet, SpareParts, Basket, Compare; // LnkLabelCompareMulti
    QString Search, OnlineSearch;                   // LabelSearch, LabelSearchSP

    // The part numbers of the selected result rows (WebLinks::SelectedPartNos).
    QString SelectedPartNos;
    TWebLinkParts Web;
    QString DownloadServer;

    std::function<bool(const QString &partNo)> IsOutdated;
    // The symbol name of a part number from the product-data service; its failure is
    // raised to the caller.
    std::function<QString(const QString &partNo)> SymbolName;
};

struct TTakenLink
{
    QString Link;
    QString StoredInto; // the label whose Link the window sets to Link; empty: none
};

// The link of a source as a menu item takes it; a link built anew is also stored into its
// label's field of `panel`. ForceShop is the basket's flag.
TTakenLink Take(Source source, const TLinkContext &context, TPanelLinks &panel,
                bool forceShop = false);

// The DXF file of a symbol name on the download server; an empty name still gives the
// folder + ".dxf".
QString SymbolDxfAddress(const QString &downloadServer, const QString &symbolName);

// --- bare copies ---------------------------------------------------------------------------

struct TBareCopy
{
    const char *Item;
    Source source;
    bool ForceShop = false;
};
const std::vector<TBareCopy> &BareCopies();
std::optional<TBareCopy> BareCopyOf(QStringView item);

// --- formatted link actions ----------------------------------------------------------------

struct TFormatted
{
    const char *Menu;
    // Program-text number; 0: the caption of LabelSearchSP. The comparison's caption (47)
    // is followed by a blank and the part numbers.
    int CaptionText;
    Source source;
    bool Header;
};
const std::vector<TFormatted> &FormattedActions();
std::optional<TFormatted> FormattedOf(QStringView menu);

// What a link-menu item's action code (its image index) does.
enum class Action { Copy, CopyAndMail, Browser, BareLink, Nothing };
Action ActionOf(int code);
// The browser's name in the message when it is not installed (codes 2, 3, 4 and 7).
QString BrowserNameOf(int code);

// A formatted action ready for the window's ExecuteLinkAction.
struct TFormattedCall
{
    QString Caption;
    TTakenLink Link;
    bool Header = false;
    int Code = 0;
};
std::optional<TFormattedCall> FormattedCall(QStringView menu, int code, const TLinkContext &context,
                                            TPanelLinks &panel, const ProgramTextSource &text,
                                            const QString &onlineSearchCaption);

// The two buffers of a link action: the opening font element, the article's heading when
// asked for, a line naming the language (program text 12 + ": " + the language box's text),
// the caption with the link, and the extra line.
void FillBuffers(TProductInfoBuilder &builder, const TProductInfoPanel &panel,
                 const QString &languageLine, const QString &caption, const QString &link,
                 const QString &extra, bool withHeader);

// --- QR codes ------------------------------------------------------------------------------

// The link a QR parent item (opening its submenu) puts into the QR component.
std::optional<Source> QRParentSource(QStringView item);
// The link a drawn QR item sets again when it is measured; KeepQRText for the items that
// show what their parent set.
std::optional<Source> QRItemSource(QStringView item);

} // namespace LinkActions
