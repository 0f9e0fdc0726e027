/*
 * Writes the selected products as an HTML table and, in the same pass, as text with a tab after
 * each field. Quick data is loaded first because its feature names fix the number of columns in
 * the header. Header and rows then test the same ticks in the same order, so a new column has to
 * be added at the same position in both. While rows are written, a bit set collects the markers
 * that occur, and the legend after the table explains just those.
 */
#include "productinfo/ProductTableExport.h"

#include "core/TextHelpers.h"
#include "partslist/ColorText.h"

#include <bitset>

namespace {

constexpr char kCellStyle[] = "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px "
                              "solid";
const QString kWhite = QStringLiteral("#FFFFFF");

// The markers of the legend, in its order: [S], [1] to [8], [X], [C], [V], [T].
enum Marker { Star = 0, Group1 = 1, Outdated = 9, Configurable, XStroke, FastType, MarkerCount };

// Ties a product's button code to the marker bit, the cell text and the background colour.
struct KindMarker
{
    const char *kind;
    Marker marker;
    const char *text;
    const char *colour;
};

// Code and text must not be confused: button code "X" shows [V], while [X] stands for code "O".
// Code "A" is absent because its text and colour depend on the group number, which MarkerCell
// works out.
constexpr KindMarker kKindMarkers[] = {
    {"O", Outdated, "[X]", "#D00019"},
    {"F", Configurable, "[C]", "#00963C"},
    {"X", XStroke, "[V]", "#FF9600"},
    {"T", FastType, "[T]", "#FFEBF3"},
};

// Writes single cells and the legend; the caller opens and closes the table rows around them. It
// keeps references to the caller's objects, so it must not outlive the export call.
class TableWriter
{
public:
    TableWriter(TExportBuffers out, const TProductExportContext &context,
                const TProductTableInput &input, const TProductInfoPanel &panel)
        : m_out(out), m_context(context), m_input(input), m_panel(panel),
          m_id2(panel.EditID2Shown ? panel.EditID2 : QString())
    {
    }

    // With withText false the heading appears in the HTML only, as for the picture columns, whose
    // cells write no text either.
    void HeaderCell(const QString &text, bool withText)
    {
        m_out.Markup("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;"
                     "text-align: left; border-left:1px solid;border-right:1px solid;"
                     "border-bottom:2px solid;\" width=\"50%\"><b>");
        m_out.HtmlText(text);
        m_out.Markup("</b> </th>");
        if (withText)
            Field(text);
    }

    // The colour takes effect only without a link: a linked cell has no background attribute, so
    // the kWhite passed for part number and type matters just when their link is empty.
    void TableCell(const QString &text, const QString &link, const QString &colour)
    {
        if (!link.isEmpty()) {
            m_out.Markup("<td style=\"");
            m_out.Markup(kCellStyle);
            m_out.Markup("\">");
            const bool anchor =
                m_out.OpenAnchor(link, "<a style=\"color: #0091DC;\" href=\"", "\">");
            m_out.HtmlText(text);
            m_out.CloseAnchor(anchor);
            m_out.Markup("</td>");
        } else {
            m_out.Markup("<td bgcolor=\"");
            m_out.HtmlAttribute(colour);
            m_out.Markup("\" style=\"");
            m_out.Markup(kCellStyle);
            m_out.Markup("\">");
            m_out.HtmlText(text);
            m_out.Markup("</td>");
        }
        Field(text);
    }

    // For a closed product only the spacer is written, so the cell has neither icon nor address;
    // otherwise the text side gets the address as a field of its own.
    void IconLink(const char *icon, const QString &link, bool close)
    {
        if (!close) {
            const bool anchor = m_out.OpenAnchor(link, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img src=\"");
            m_out.HtmlAttribute(QString(m_context.IconFolder + QLatin1String(icon)));
            m_out.Markup("\"/>");
            m_out.CloseAnchor(anchor);
            Field(link);
        }
        m_out.Markup("&nbsp;&nbsp;");
    }

    // An empty name still produces a cell, otherwise the columns to the right would shift left.
    // The small image links to the same address it is loaded from.
    void PictureCell(const QString &name)
    {
        m_out.Markup("<td valign=\"center\" style=\"");
        m_out.Markup(kCellStyle);
        m_out.Markup("\">");
        if (!name.isEmpty()) {
            const QString address = ProductPictureAddress(m_context.Links.ShopBase, name);
            const bool anchor = m_out.OpenAnchor(address, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img height=\"30\" src=\"");
            m_out.HtmlAttribute(address);
            m_out.Markup("\"/>");
            m_out.CloseAnchor(anchor);
        }
        m_out.Markup("</td>");
    }

    // The tab follows every field, the last one included, so a text line ends with a tab before
    // its line break.
    void Field(const QString &text)
    {
        m_out.Text(text);
        m_out.Text(u"\t");
    }

    // The links cell of a row.
    void LinksCell(const TProductData &d, const TMultiExportOptions &o)
    {
        // Only the part number comes from the row. The idents, length and quantity are those of
        // the panel and thus the same for all rows of one export.
        const TLinkContext &c = m_context.Links;
        const QString &partNo = d.PartNo;
        const QString &country = c.Country;
        const QString &id1 = m_panel.EditID1;
        const QString &id2 = m_panel.EditID2;
        const QString &x = m_panel.EditX;
        const bool outdated = d.ButtonCode == QLatin1String("O");
        // Products of code "O" or "A" get no links. As the builders are not called for them,
        // outdated is false whenever one of the lambdas below runs.
        const bool close = outdated || d.ButtonCode == QLatin1String("A");
        // The link is built only for rows that show it.
        const auto entry = [&](bool ticked, const char *icon, auto build) {
            // An unticked entry writes nothing at all, while a ticked one in a closed row still
            // leaves its spacer.
            if (ticked)
                IconLink(icon, close ? QString() : build(), close);
        };
        m_out.Markup("<td style=\"");
        m_out.Markup(kCellStyle);
        m_out.Markup("\">");
        entry(o.CB_Doku, "icon_doc.gif",
              [&] { return LinkBuilders::BuildDocumentationLink(c, partNo, country, outdated); });
        // Takes m_id2, which is empty while the second ident field is hidden; the CAD, spare parts
        // and basket links take EditID2 regardless of that.
        entry(o.CB_Manual, "icon_catalog.gif",
              [&] { return LinkBuilders::BuildUserManualLink(c, partNo, id1, country, m_id2); });
        entry(o.CB_DataSheet, "icon_file.gif",
              [&] { return LinkBuilders::BuildDataSheetLink(c, partNo, outdated, country); });
        // The look-up is an optional callback, so it is tested before being called. A row without
        // a related data sheet counts as unticked and gets no spacer.
        entry(o.CB_RelDataSheet && c.HasRelDataSheet && c.HasRelDataSheet(partNo),
              "icon_options.gif",
              [&] { return LinkBuilders::BuildRelDataSheetLink(c, partNo, true, country); });
        entry(o.CB_Acc, "icon_accessories.gif",
              [&] { return LinkBuilders::BuildAccessoriesLink(c, partNo, country); });
        entry(o.CB_CAD, "icon_cad.gif",
              [&] { return LinkBuilders::BuildCADLink(c, partNo, id1, false, x, id2); });
        entry(o.CB_EPLAN, "icon_link_external.gif",
              [&] { return LinkBuilders::BuildEplanLink(c, partNo); });
        entry(o.CB_Spare, "icon_tool.gif",
              [&] { return LinkBuilders::BuildSparePartsLink(c, partNo, id1, country, id2); });
        entry(o.CB_Add2Basket, "icon_cart.gif", [&] {
            return LinkBuilders::BuildAdd2BasketLink(c, partNo, id1, m_panel.EditNo, x, id2);
        });
        m_out.Markup("</td>");
    }

    // The colour column's cell; notes the marker for the legend.
    void MarkerCell(const TProductData &d, std::bitset<MarkerCount> &seen)
    {
        // The group follows from the tree node: the base node plus 2 gives g = 3, hence the text
        // [3], marker bit 3 and the colour of Groups[3]. A node outside groups 1 to 8 falls
        // through to the loop, which has no entry for "A", and ends as an empty white cell.
        if (d.ButtonCode == QLatin1String("A")) {
            const int g = d.TreeNodeIds[1] - kAdditionalProductsNodeBase + 1;
            if (g >= 1 && g <= 8) {
                seen.set(static_cast<size_t>(Group1 + g - 1));
                TableCell(u'[' + QString::number(g) + u']', {},
                          ColorText::ToHtml(m_input.Groups[static_cast<size_t>(g)].Color,
                                            m_input.Palette));
                return;
            }
        }
        for (const KindMarker &m : kKindMarkers) {
            if (d.ButtonCode == QLatin1String(m.kind)) {
                seen.set(m.marker);
                TableCell(QLatin1String(m.text), {}, QLatin1String(m.colour));
                return;
            }
        }
        // Every path writes exactly one cell, which keeps the later columns aligned.
        TableCell({}, {}, kWhite);
    }

    // The order is fixed and does not follow the rows: if [C] occurs before [2] in the table, the
    // legend still lists [2] first.
    void Legend(const std::bitset<MarkerCount> &seen)
    {
        const auto line = [&](Marker m, const QString &caption) {
            if (seen.test(m))
                m_out.AddLinkLine(caption, {}, {}, m_context.IconFolder);
        };
        line(Star, QStringLiteral("[S]= ") + m_input.StandardCaption);
        // Groups 1 to 8 occupy bits 1 to 8, directly below Outdated at 9; another group would need
        // the enum renumbered.
        for (int g = 1; g <= 8; ++g)
            line(static_cast<Marker>(Group1 + g - 1),
                 u'[' + QString::number(g) + QStringLiteral("]= ") +
                     m_input.Groups[static_cast<size_t>(g)].Description);
        line(Outdated, QStringLiteral("[X]= ") + m_input.OutdatedCaption);
        line(Configurable, QStringLiteral("[C]= ") + m_input.ConfigurableCaption);
        line(XStroke, QStringLiteral("[V]= ") + m_input.XStrokeCaption);
        line(FastType, QStringLiteral("[T]= Fast Type"));
    }

private:
    // A copy of the caller's object. Both are written to in turn, so they have to refer to the
    // same underlying buffers.
    TExportBuffers m_out;
    const TProductExportContext &m_context;
    const TProductTableInput &m_input;
    const TProductInfoPanel &m_panel;
    QString m_id2; // ID2 when its field is shown, for the user-manual link
};

} // namespace

// Entries of selected may be null or group rows; both are skipped. quickData may be null too, in
// which case a ticked quick data option yields one column without name or values.
void ExportProductTable(TExportBuffers out, const std::vector<const TProductData *> &selected,
                        const TMultiExportOptions &o, const TProductExportContext &context,
                        const TProductTableInput &input, const TProductInfoPanel &panel,
                        IQuickDataSource *quickData)
{
    const TLinkContext &links = context.Links;
    const TProductExportCaptions &captions = context.Captions;
    const auto written = [](const TProductData *d) { return d && !d->IsGroupRow; };

    TQuickDataTable quick;
    if (o.CB_QuickData && quickData) {
        // Pairs are stored under the position in selected plus one, the same number the row loop
        // uses to read them back. Skipped entries leave gaps.
        for (size_t i = 0; i < selected.size(); ++i) {
            if (written(selected[i]))
                quick.PutPairs(static_cast<int>(i + 1), quickData->Load(selected[i]->PartNo));
        }
    }
    // Without any feature name the grid still has its first column, unnamed.
    const qsizetype quickColumns = std::max<qsizetype>(1, quick.Names().size());
    // Must name the same ticks as LinksCell, because all links share one column: a tick missing
    // here would suppress its link when ticked alone.
    const bool linksWanted = o.CB_Doku || o.CB_Manual || o.CB_DataSheet || o.CB_RelDataSheet ||
                             o.CB_Acc || o.CB_CAD || o.CB_Spare || o.CB_EPLAN || o.CB_Add2Basket;
    // Shared by header and rows so that both show the same columns. Empty values keep their cell
    // here, unlike in the single article's table, where the row is dropped.
    const auto infoShown = [&](size_t k) { return o.CB_AddInfoMulit[k] && context.Info[k].Loaded; };

    // Has to come before the first cell, since it starts the buffers with the table head that the
    // header cells go into.
    out.Reset("<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
              "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;"
              "border-bottom:2px solid; color:#000000;font-family: "
              "Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><thead><tr>");
    TableWriter w(out, context, input, panel);
    if (o.CBWithLineNumbers)
        w.HeaderCell({}, false);
    if (o.CB_Star)
        w.HeaderCell(QStringLiteral("\u23F1 "), false);
    if (o.CB_ColourCodes)
        w.HeaderCell({}, false);
    if (o.CB_Drawing)
        w.HeaderCell(captions.Photo, false);
    if (o.CB_Symbol)
        w.HeaderCell(captions.Symbol, false);
    if (o.CB_PartNo)
        w.HeaderCell(captions.PartNoHeader, true);
    if (o.CB_Type)
        w.HeaderCell(captions.TypeHeader, true);
    if (o.CB_Description)
        w.HeaderCell(captions.DescriptionHeader, true);
    if (o.CB_PackagingUnit)
        w.HeaderCell(captions.PackagingUnitHeader, true);
    for (size_t k = 1; k <= 9; ++k) {
        if (infoShown(k))
            w.HeaderCell(context.Info[k].Description, true);
    }
    if (linksWanted)
        w.HeaderCell(captions.Links, true);
    if (o.CB_QuickData) {
        // value(i) gives an empty string past the end of the list, which serves the single unnamed
        // column.
        for (qsizetype i = 0; i < quickColumns; ++i)
            w.HeaderCell(quick.Names().value(i), true);
    }
    out.Text(u"\r\n");
    out.Markup("</tr></thead><tbody>");

    std::bitset<MarkerCount> seen;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (!written(selected[i]))
            continue;
        const TProductData &d = *selected[i];
        // Counts skipped entries as well: a product, a group row and a product give the line
        // numbers 1 and 3.
        const int r = static_cast<int>(i + 1);
        // For code "A" the PictureName field itself is the link. Other products link to the shop's
        // search with the part number encoded for use in an address.
        const QString link = d.ButtonCode == QLatin1String("A")
                                 ? d.PictureName
                                 : links.ShopBase + links.Country +
                                       QStringLiteral("/search?text=") +
                                       TextHelpers::UrlEncode(d.PartNo) + links.AndSuffix;
        out.Markup("<tr>");
        if (o.CBWithLineNumbers)
            w.TableCell(QString::number(r), {}, kWhite);
        if (o.CB_Star) {
            // This tests the range code, not the button code, so one row can carry [S] and a
            // colour marker at the same time.
            if (d.RangeCode == QLatin1String("A")) {
                seen.set(Star);
                w.TableCell(QStringLiteral("[S]"), {}, QStringLiteral("#0091DC"));
            } else {
                w.TableCell({}, {}, kWhite);
            }
        }
        if (o.CB_ColourCodes)
            w.MarkerCell(d, seen);
        if (o.CB_Drawing)
            w.PictureCell(d.PictureName);
        if (o.CB_Symbol)
            w.PictureCell(d.SymbolName);
        // The displayed text depends on the column settings, while the link is built from the
        // plain part number.
        if (o.CB_PartNo)
            w.TableCell(GetPartNoColumnText(d, input.Columns), link, kWhite);
        if (o.CB_Type)
            w.TableCell(d.TypeCode, link, kWhite);
        if (o.CB_Description)
            w.TableCell(d.Description, {}, kWhite);
        if (o.CB_PackagingUnit)
            w.TableCell(d.PackingUnit, {}, kWhite);
        for (size_t k = 1; k <= 9; ++k) {
            if (infoShown(k))
                w.TableCell(d.AddInfo[k], {}, kWhite);
        }
        if (linksWanted)
            w.LinksCell(d, o);
        if (o.CB_QuickData) {
            for (qsizetype c = 0; c < quickColumns; ++c)
                w.TableCell(quick.Value(r, static_cast<int>(c)), {}, kWhite);
        }
        out.Markup("</tr>");
        out.Text(u"\r\n");
    }
    out.Markup("</tbody></table>");
    // Can only run after the loop, when the markers of all rows have been collected.
    w.Legend(seen);
}
