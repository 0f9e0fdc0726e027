/*
 * Resolves the name of a menu item of the article panel to a link, and to the data an action on
 * that link needs. Constant tables map item names to a Source, and Take turns the Source into an
 * address: it reads a kept one from TPanelLinks, or has LinkBuilders or WebLinks build one and
 * writes it back into the panel. FormattedCall combines table row, link and caption; FillBuffers
 * writes the clipboard lines from values its caller passes in. The panel is the shared state, so
 * its contents depend on which sources were taken before.
 */
#include "productinfo/LinkActions.h"

#include "core/ClipboardBuffers.h"
#include "core/TextHelpers.h"
#include "partslist/CompareLinks.h"

namespace LinkActions {

namespace {

// Marks the comparison's row in FormattedActions and is also its program-text number, so
// FormattedCall can recognise the one caption that takes the part numbers as well.
constexpr int kCompareCaption = 47;

// Returns a copy of the first row whose Item equals the name, case included. The copy's text
// pointer stays valid because the tables hold string literals.
template <typename Row> std::optional<Row> rowOf(const std::vector<Row> &rows, QStringView name)
{
    for (const Row &row : rows) {
        if (name == QLatin1String(row.Item))
            return row;
    }
    return std::nullopt;
}

struct TQRRow
{
    const char *Item;
    Source source;
};

// A parent item sets the QR code itself, so no row here is KeepQRText. Spare parts take the
// address already in the panel instead of building one.
const std::vector<TQRRow> &qrParents()
{
    static const std::vector<TQRRow> rows = {
        {"QRCodeDataSheetMain", Source::DataSheet},
        {"QRCodeRelDataSheetMain", Source::RelDataSheet},
        {"QRUserManualMain", Source::Manual},
        {"QRCodeSparePartsMain", Source::SparePartsLabel},
        {"QRAccessoriesMain", Source::Accessories},
        {"QRDocumentationMain", Source::Documentation},
        {"QRCADMain", Source::Cad},
        {"QRCompareMultiMain", Source::CompareSearch},
    };
    return rows;
}

// The comparison's drawn item keeps its parent's "/search/specific" address, like the
// reliability data sheet's.
const std::vector<TQRRow> &qrItems()
{
    static const std::vector<TQRRow> rows = {
        {"QRCodeDataSheet", Source::DataSheet},
        {"MenuItem24", Source::KeepQRText},
        {"QRUserManual", Source::Manual},
        {"QRSpareParts", Source::SparePartsLabel},
        {"QRAccessories", Source::Accessories},
        {"QRDocumentation", Source::Documentation},
        {"QRCAD", Source::Cad},
        {"QRCompareMulti", Source::KeepQRText},
    };
    return rows;
}

// An empty result means the item is not in the table. That differs from KeepQRText, which is a
// known item whose QR text must be left alone.
std::optional<Source> qrSource(const std::vector<TQRRow> &rows, QStringView item)
{
    if (const std::optional<TQRRow> row = rowOf(rows, item))
        return row->source;
    return std::nullopt;
}

} // namespace

// The server address must come without a trailing slash, as DownloadServerAddress returns it,
// because the path begins with one.
QString SymbolDxfAddress(const QString &downloadServer, const QString &symbolName)
{
    return downloadServer + QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/DXF/") +
           TextHelpers::UrlEncode(symbolName) + QStringLiteral(".dxf");
}

TTakenLink Take(Source source, const TLinkContext &context, TPanelLinks &panel, bool forceShop)
{
    // Both basket targets use the shop's basket, so the forced shop gives the same link.
    Q_UNUSED(forceShop);
    // Updates the panel field and names the label the window has to set, so that both agree
    // afterwards. Sources returned without this helper leave StoredInto empty.
    const auto stored = [](QString &field, const QString &link, const char *label) {
        field = link;
        return TTakenLink{link, QString::fromLatin1(label)};
    };
    switch (source) {
    case Source::PictureLink:
        return {panel.PictureLink, {}};
    case Source::PhotoHiResLink:
        return {panel.PhotoHiResLink, {}};
    case Source::SymbolLink:
        return {panel.SymbolLink, {}};
    // Without a SymbolName callback the name is empty. An exception from the callback leaves Take
    // with the panel unchanged.
    case Source::SymbolDxf:
        return {SymbolDxfAddress(panel.DownloadServer,
                                 panel.SymbolName ? panel.SymbolName(panel.PartNo) : QString()),
                {}};
    case Source::Documentation:
        return {panel.Documentation, {}};
    case Source::Manual:
        return {panel.Manual, {}};
    case Source::RelDataSheet:
        return {panel.RelDataSheet, {}};
    case Source::Accessories:
        return {panel.Accessories, {}};
    case Source::Cad:
        return {panel.Cad, {}};
    // Reads the field that Source::SpareParts stores into but does not rebuild it, so changed ID
    // codes show here after the next SpareParts use.
    case Source::SparePartsLabel:
        return {panel.SpareParts, {}};
    case Source::DataSheet: {
        // A missing callback counts as not outdated. The flag becomes the builder's publicPage
        // argument: outdated articles lead to the download server, others to the shop.
        const bool outdated = panel.IsOutdated && panel.IsOutdated(panel.PartNo);
        return stored(
            panel.DataSheet,
            LinkBuilders::BuildDataSheetLink(context, panel.PartNo, outdated, panel.Country),
            "LnkLabelDatasheet");
    }
    case Source::SpareParts:
        return stored(panel.SpareParts,
                      LinkBuilders::BuildSparePartsLink(context, panel.PartNo, panel.ID1,
                                                        panel.Country, panel.ID2),
                      "LnkLabelSpareParts");
    case Source::Basket:
        return stored(panel.Basket,
                      LinkBuilders::BuildAdd2BasketLink(context, panel.PartNo, panel.ID1,
                                                        panel.Quantity, panel.XLength, panel.ID2),
                      "LabelAdd2OnlineBasket");
    case Source::Compare:
        return stored(panel.Compare, WebLinks::ProductCompareLink(panel.Web, panel.SelectedPartNos),
                      "LnkLabelCompareMulti");
    // Shares field and label with Source::Compare although the address differs; whichever was
    // taken last decides what the panel holds.
    case Source::CompareSearch:
        return stored(panel.Compare, WebLinks::SearchSpecificLink(panel.Web, panel.SelectedPartNos),
                      "LnkLabelCompareMulti");
    case Source::Search:
        return {panel.Search, {}};
    case Source::OnlineSearch:
        return {panel.OnlineSearch, {}};
    // Gives neither link nor label. The caller has to keep the QR text the parent item set rather
    // than replace it with this empty result.
    case Source::KeepQRText:
        break;
    }
    return {};
}

const std::vector<TBareCopy> &BareCopies()
{
    static const std::vector<TBareCopy> rows = {
        {"CopyItemDrawingLink", Source::PictureLink},
        {"CopyLinkPhoto", Source::PhotoHiResLink},
        {"Copy_SymbolPhoto", Source::SymbolLink},
        {"Copy_SymbolDXF", Source::SymbolDxf},
        {"CopyLinkDocumentation", Source::Documentation},
        {"CopyLinkManual", Source::Manual},
        {"CopyLinkRelDataSheet", Source::RelDataSheet},
        {"CopyLinkAccessories", Source::Accessories},
        {"CopyLinkCAD", Source::Cad},
        {"CopyLinkDataSheet", Source::DataSheet},
        {"CopyLinkSpareParts", Source::SpareParts},
        {"CopyLinkAdd2Basket", Source::Basket, true},
        {"CopyLinkProductCompare", Source::Compare},
    };
    return rows;
}

std::optional<TBareCopy> BareCopyOf(QStringView item)
{
    return rowOf(BareCopies(), item);
}

// CaptionText is looked up as it stands except in two rows: 0 takes the caption passed to
// FormattedCall, and kCompareCaption adds the part numbers. Case counts in the names, including
// the capital U in PopUpMenu_RelDataSheet.
const std::vector<TFormatted> &FormattedActions()
{
    static const std::vector<TFormatted> rows = {
        {"PopupMenu_Documentation", 17, Source::Documentation, true},
        {"PopupMenu_UserManual", 29, Source::Manual, true},
        {"PopupMenu_DataSheet", 18, Source::DataSheet, false},
        {"PopUpMenu_RelDataSheet", 216, Source::RelDataSheet, true},
        {"PopupMenu_Spareparts", 24, Source::SpareParts, true},
        {"PopupMenu_Accessories", 19, Source::Accessories, true},
        {"PopupMenu_CAD", 20, Source::Cad, true},
        {"PopupMenu_Add2Basket", 25, Source::Basket, true},
        {"PopupMenuSearch", 27, Source::Search, true},
        {"PopupMenuSearchForOnline", 0, Source::OnlineSearch, true},
        {"PopupMenu_ProductCompare", kCompareCaption, Source::Compare, false},
    };
    return rows;
}

// Needs its own loop because rowOf reads a member called Item, while these rows call it Menu.
std::optional<TFormatted> FormattedOf(QStringView menu)
{
    for (const TFormatted &row : FormattedActions()) {
        if (menu == QLatin1String(row.Menu))
            return row;
    }
    return std::nullopt;
}

// Codes without a case, such as 5 and 6, do nothing. A code added to the Browser group also needs
// a name in BrowserNameOf, or its message would lack one.
Action ActionOf(int code)
{
    switch (code) {
    case 0:
        return Action::Copy;
    case 1:
        return Action::CopyAndMail;
    case 2:
    case 3:
    case 4:
    case 7:
        return Action::Browser;
    case 8:
        return Action::BareLink;
    default:
        return Action::Nothing;
    }
}

QString BrowserNameOf(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("Firefox");
    case 3:
        return QStringLiteral("Chrome");
    case 4:
    case 7:
        return QStringLiteral("Edge");
    default:
        return QString();
    }
}

std::optional<TFormattedCall> FormattedCall(QStringView menu, int code, const TLinkContext &context,
                                            TPanelLinks &panel, const ProgramTextSource &text,
                                            const QString &onlineSearchCaption)
{
    // An unknown menu returns before Take runs, so the panel stays unchanged. For a known menu the
    // link is taken whatever the code is; the code is passed on without being checked.
    const std::optional<TFormatted> row = FormattedOf(menu);
    if (!row)
        return std::nullopt;
    TFormattedCall call;
    call.Header = row->Header;
    call.Code = code;
    // A basket link of the formatted actions follows the settings' basket target.
    call.Link = Take(row->source, context, panel, false);
    // Zero is no text number and must not reach text(). Without a text source the caption is
    // empty, though the comparison still passes its part numbers to ProductCompareCaption.
    if (row->CaptionText == 0)
        call.Caption = onlineSearchCaption;
    else if (row->CaptionText == kCompareCaption)
        call.Caption = CompareLinks::ProductCompareCaption(text ? text(kCompareCaption) : QString(),
                                                           panel.SelectedPartNos);
    else
        call.Caption = text ? text(row->CaptionText) : QString();
    return call;
}

void FillBuffers(TProductInfoBuilder &builder, const TProductInfoPanel &panel,
                 const QString &languageLine, const QString &caption, const QString &link,
                 const QString &extra, bool withHeader)
{
    // Has to come first so that the buffers start with the font tag; the heading, if wanted, then
    // precedes the three lines.
    builder.Buffers().Reset(ClipboardBuffers::LinkFontTag().constData());
    if (withHeader)
        builder.PrepareHeaderForClipboard(panel);
    builder.AddLinkLine(languageLine, {}, {});
    builder.AddLinkLine(caption, link.toUtf8(), {});
    builder.AddLinkLine(extra, {}, {});
}

std::optional<Source> QRParentSource(QStringView item)
{
    return qrSource(qrParents(), item);
}

std::optional<Source> QRItemSource(QStringView item)
{
    return qrSource(qrItems(), item);
}

} // namespace LinkActions
