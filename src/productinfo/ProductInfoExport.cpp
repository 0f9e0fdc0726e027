/*
 * Writes the complete information of one article twice in step, as HTML markup and as plain text.
 * PrepareHTML_and_TXTStrings runs the job: it resets the buffers, then adds pictures, heading,
 * name/value table and links in that order. The smaller methods only append, so a caller using
 * them alone decides what stands before and after their output. The context supplies the captions,
 * the icon folder and the condensed switch, which leaves out the logo, the row icons and the links
 * around pictures.
 */
#include "productinfo/ProductInfoExport.h"

#include "core/KV_Str.h"
#include "core/SearchText.h"

namespace {

constexpr char kTableCell[] =
    "<td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">";

QString compact(const QString &text)
{
    return KV_Str::RemoveWhiteSpace(text);
}

} // namespace

// The name goes in unchanged, so ABC gives an address ending in media/catalog/ABC_378x283-j.jpg.
// shopBase must end with its own slash. An empty name would still give an address, which is why
// callers test for it first.
QString ProductPictureAddress(const QString &shopBase, const QString &name)
{
    return shopBase + QStringLiteral("media/catalog/") + name + QStringLiteral("_378x283-j.jpg");
}

// The path brings its own leading slash, so the server comes without one. The trailing slash lets
// callers append a bare icon file name.
QString ProductIconFolder(const QString &downloadServer)
{
    return downloadServer + QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/icon/");
}

// The context is held by reference and must outlive the builder.
TProductInfoBuilder::TProductInfoBuilder(TExportBuffers buffers,
                                         const TProductExportContext &context)
    : m_out(buffers), m_context(context)
{
}

void TProductInfoBuilder::AddLinkLine(const QString &caption, const QByteArray &linkUtf8,
                                      const QString &icon)
{
    m_out.AddLinkLine(caption, linkUtf8, icon, m_context.IconFolder);
}

// The text side gets one line of the form "caption --> link". The flag from OpenAnchor goes back
// to CloseAnchor so that the end tag is paired with the start tag.
void TProductInfoBuilder::AddIconLinkRow(const QString &icon, const QString &caption,
                                         const QString &link)
{
    m_out.Markup("<tr>");
    // Both branches leave exactly one cell open for the caption. The full form first writes and
    // closes a separate icon cell with the same link.
    if (m_context.Condensed) {
        m_out.Markup("<td style=\"border: currentColor\">");
    } else {
        m_out.Markup("<td>");
        const bool anchor = m_out.OpenAnchor(link, "<a href=\"", "\" target=\"_blank\">");
        m_out.Markup("<img src=\"");
        m_out.HtmlAttribute(QString(m_context.IconFolder + icon));
        m_out.Markup("\"/>");
        m_out.CloseAnchor(anchor);
        m_out.Markup("</td><td>");
    }
    const bool anchor = m_out.OpenAnchor(link, "<a style=\"color: #0091DC;\" href=\"", "\">");
    m_out.HtmlText(caption);
    m_out.CloseAnchor(anchor);
    m_out.Markup("</td></tr>");
    m_out.TextLine(QString(caption + QLatin1String(" --> ") + link));
}

// Writes the row even when the value is empty; callers that want to leave such rows out test
// beforehand.
void TProductInfoBuilder::PrepareTableLine(const QString &name, const QString &value)
{
    m_out.Markup("<tr>");
    m_out.Markup(kTableCell);
    m_out.HtmlText(name);
    m_out.Markup("</td>");
    m_out.Markup(kTableCell);
    m_out.HtmlText(value);
    m_out.Markup("</td></tr>");
    m_out.TextLine(QString(name + QLatin1String(" : ") + value));
}

void TProductInfoBuilder::PrepareHeaderForClipboard(const TProductInfoPanel &panel)
{
    const QByteArray searchLink = panel.SearchLink.toUtf8();
    // The type code joins the description only when its first two characters differ from those of
    // EditID1. With type code AB12, an EditID1 of AB99 gives the description alone, XY99 adds AB12
    // without a link, and an empty EditID1 adds AB12 with the search link.
    if (panel.EditID1.left(2) != panel.TypeCode.left(2))
        AddLinkLine(panel.Description + u' ' + panel.TypeCode,
                    panel.EditID1.isEmpty() ? searchLink : QByteArray(), {});
    else
        AddLinkLine(panel.Description, {}, {});
    m_out.Text(u"\r\n");
    m_out.Markup("<b>");
    // The bold tags stand outside this condition, so they stay paired when no row has the focus.
    if (panel.HasFocusedRow) {
        if (panel.FocusedKind == QLatin1String("X")) {
            AddLinkLine(SearchText::InsertXLength(panel.TypeCode, panel.EditX), searchLink, {});
        } else if (panel.FocusedKind == QLatin1String("F")) {
            // EditID1 is preferred, but when it merely holds the part number the type code takes
            // its place, since the part number gets its own line below.
            AddLinkLine(compact(panel.EditID1 != panel.PartNo ? panel.EditID1 : panel.TypeCode),
                        searchLink, {});
            if (panel.EditID2Shown && !panel.EditID2.isEmpty())
                AddLinkLine(compact(panel.EditID2), searchLink, {});
        } else {
            AddLinkLine(compact(panel.TypeCode), searchLink, {});
        }
        AddLinkLine(panel.PartNo, {},
                    panel.StarShown ? QStringLiteral("icon_seg_s_blue.png") : QString());
    }
    m_out.Text(u"\r\n");
    m_out.Markup("</b><br>");
}

// The ticks for type and description are not read here: the heading is written whatever is ticked.
// The star, colour code and line number ticks have no effect either.
QString TProductInfoBuilder::PrepareHTML_and_TXTStrings(const TProductInfoPanel &panel,
                                                        const TMultiExportOptions &options,
                                                        const QString &picture,
                                                        const QString &symbol)
{
    const bool condensed = m_context.Condensed;
    const TLinkContext &links = m_context.Links;
    // Must run before anything is appended, as it starts the buffers anew. The table and row
    // opened here are closed after the logo, the body at the very end.
    m_out.Reset(condensed ? "<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>"
                          : "<body><br><table border=\"0\"><tr>");

    // Pictures, and the logo beside them.
    QString pictureLink = picture;
    if (!picture.isEmpty() && options.CB_Drawing) {
        pictureLink = ProductPictureAddress(links.ShopBase, picture);
        // Plain text cannot show the image, so it receives the address instead.
        m_out.TextLine(pictureLink);
        if (condensed) {
            m_out.Markup("<td style=\"border: currentColor\"><img height = \"100\" src=\"");
            m_out.HtmlAttribute(pictureLink);
            m_out.Markup("\"></td>");
        } else {
            m_out.Markup("<td>");
            const bool anchor =
                m_out.OpenAnchor(pictureLink, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img height = \"150\" src=\"");
            m_out.HtmlAttribute(pictureLink);
            m_out.Markup("\">");
            m_out.CloseAnchor(anchor);
            m_out.Markup("</td>");
        }
    }
    if (!symbol.isEmpty() && options.CB_Symbol) {
        const QString symbolLink = ProductPictureAddress(links.ShopBase, symbol);
        m_out.TextLine(symbolLink);
        if (condensed) {
            m_out.Markup("<td style=\"border: currentColor\"><img height = \"60\"  src=\"");
            m_out.HtmlAttribute(symbolLink);
            m_out.Markup("\"/></td>");
        } else {
            m_out.Markup("<td valign=\"bottom\">");
            const bool anchor = m_out.OpenAnchor(symbolLink, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img height = \"100\"  src=\"");
            m_out.HtmlAttribute(symbolLink);
            m_out.Markup("\"/>");
            m_out.CloseAnchor(anchor);
            m_out.Markup("</td>");
        }
    }
    if (!condensed) {
        m_out.Markup("<td valign=\"top\">");
        const bool anchor =
            m_out.OpenAnchor(pictureLink, "<a href=\"", "\" align=\"right\" target=\"_blank\">");
        m_out.Markup("<img src=\"");
        m_out.HtmlAttribute(QString(m_context.IconFolder + QLatin1String("logo.png")));
        m_out.Markup("\"/>");
        m_out.CloseAnchor(anchor);
        m_out.Markup("</td>");
    }
    // The font element opened here spans the heading and both tables and is closed together with
    // the body.
    m_out.Markup(
        "</tr></table><br><br><font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");

    PrepareHeaderForClipboard(panel);

    // The name/value table.
    m_out.Markup("<table cellpadding=\"1\" style=\"white-space:nowrap;border-collapse:collapse;"
                 "border-color:black;border-bottom:2px solid; color:#000000;font-family: "
                 "Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><tbody>");
    const TProductExportCaptions &captions = m_context.Captions;
    if (options.CB_PartNo)
        PrepareTableLine(captions.PartNoHeader, panel.PartNo);
    // The value is the quantity field of the panel, whereas the table export takes the packing
    // unit from the row's data.
    if (options.CB_PackagingUnit)
        PrepareTableLine(captions.PackagingUnitHeader, panel.EditNo);
    // Element 0 of these arrays is unused. A ticked column still gives no row when its value is
    // empty or its file was not loaded.
    for (size_t k = 1; k <= 9; ++k) {
        if (options.CB_AddInfoMulit[k] && !panel.InfoValues[k].isEmpty() &&
            m_context.Info[k].Loaded)
            PrepareTableLine(m_context.Info[k].Description, panel.InfoValues[k]);
    }
    // Depends on the panel's selection alone; no tick controls this row.
    if (panel.SearchKeySelected)
        PrepareTableLine(panel.SearchKeyDescription, panel.CustomerPartNo);
    if (options.CB_QuickData) {
        for (const TQuickDataPair &pair : panel.QuickData) {
            // A pair lacking either half is dropped, so no half-filled row appears.
            if (!pair.Name.isEmpty() && !pair.Value.isEmpty())
                PrepareTableLine(pair.Name, pair.Value);
        }
    }
    m_out.Markup("</tbody> </table><br>");
    m_out.TextLine(u"------------------------------------");

    // The links.
    m_out.Markup(condensed ? "<table style=\"border: currentColor\" width=\"100%\">"
                           : "<table border=\"0\">");
    QString dataSheetLink;
    if (options.CB_Doku)
        AddIconLinkRow(QStringLiteral("icon_doc.gif"), captions.Documentation, panel.Documentation);
    if (options.CB_Manual)
        AddIconLinkRow(QStringLiteral("icon_catalog.gif"), captions.Manual, panel.Manual);
    if (options.CB_DataSheet) {
        // Without a list of outdated products the article counts as current.
        const bool outdated = m_context.Outdated && m_context.Outdated->Contains(panel.PartNo);
        dataSheetLink =
            LinkBuilders::BuildDataSheetLink(links, panel.PartNo, outdated, links.Country);
        AddIconLinkRow(QStringLiteral("icon_file.gif"), captions.DataSheet, dataSheetLink);
    }
    if (options.CB_RelDataSheet && panel.RelDataSheetShown)
        AddIconLinkRow(QStringLiteral("icon_options.gif"), captions.RelDataSheet,
                       panel.RelDataSheet);
    if (options.CB_EPLAN)
        AddIconLinkRow(QStringLiteral("icon_link_external.gif"),
                       QStringLiteral("EPLAN Data Portal"), panel.Eplan);
    if (options.CB_Acc)
        AddIconLinkRow(QStringLiteral("icon_accessories.gif"), captions.Accessories,
                       panel.Accessories);
    if (options.CB_CAD)
        AddIconLinkRow(QStringLiteral("icon_cad.gif"), captions.CAD + QStringLiteral("/Eplan"),
                       panel.Cad);
    if (options.CB_Spare)
        AddIconLinkRow(QStringLiteral("icon_tool.gif"), captions.SpareParts, panel.SpareParts);
    // Unlike most links here, which the panel already holds, this one is built from the entered
    // idents, quantity and length.
    if (options.CB_Add2Basket && panel.Add2BasketShown)
        AddIconLinkRow(QStringLiteral("icon_cart.gif"), captions.Add2Basket,
                       LinkBuilders::BuildAdd2BasketLink(links, panel.PartNo, panel.EditID1,
                                                         panel.EditNo, panel.EditX, panel.EditID2));
    m_out.Markup("</table></Font></body>");
    return dataSheetLink;
}
