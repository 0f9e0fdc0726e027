/*
 * Exports a parts list as an HTML table and as tab-separated text in one pass. Export first
 * settles what the whole table needs, namely the quick-data names, whether links are wanted and
 * how ID1 is shown, then writes the header, the rows and an optional basket link. ListWriter puts
 * cells into both buffers, while Export adds the row and table markup around them. Header and rows
 * test the same options in the same order, so a change to one part needs the same change in the
 * other.
 */
#include "partslist/FormattedListExporter.h"

#include "core/ExportBuffers.h"
#include "core/KV_Str.h"
#include "core/TextHelpers.h"
#include "partslist/ColorText.h"

namespace {

constexpr char kCellStyle[] =
    "white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid";
// The background of cells that carry no row colour, and of all cells when colour codes are off.
const QString kWhite = QStringLiteral("#FFFFFF");

struct LinkKind
{
    const char *icon;
    bool inLanguages; // repeated in every additional language's cell
};

// Indexed by ListLinkKind, as are the option flags and the switch in Export, so the order of the
// entries must follow those constants.
constexpr LinkKind kLinkKinds[ListLinkKind::Count] = {
    {"icon_doc.gif", true},         {"icon_catalog.gif", true},        {"icon_file.gif", true},
    {"icon_accessories.gif", true}, {"icon_cad.gif", false},           {"icon_image.gif", false},
    {"icon_options.gif", false},    {"icon_product.gif", false},       {"icon_tool.gif", true},
    {"icon_cart.gif", false},       {"icon_link_external.gif", false}, {"icon_file.gif", true},
};

// The information file (1..9) of an export column, 0 for the other columns.
int infoFileOf(int column)
{
    // The information columns form two separate runs, each with its own offset: AddInfo1 gives 1
    // and AddInfo3 gives 3. The end of the second run, RowNo, is excluded.
    if (column == PartsListColumn::AddInfo1 || column == PartsListColumn::AddInfo2)
        return column - PartsListColumn::AddInfo1 + 1;
    if (column >= PartsListColumn::AddInfo3 && column < PartsListColumn::RowNo)
        return column - PartsListColumn::AddInfo3 + 3;
    return 0;
}

// Whitespace goes first, since encoding would otherwise turn it into part of the code: "A B" must
// arrive as AB.
QString encodedCompact(const QString &code)
{
    return TextHelpers::UrlEncode(KV_Str::RemoveWhiteSpace(code));
}

// Writes single cells. Export uses its own TExportBuffers and this class's copy in turn, so both
// must write to the same two buffers.
class ListWriter
{
public:
    // The icon folder is kept by reference, so the string passed in must outlive the writer.
    ListWriter(TExportBuffers out, const QString &iconFolder) : m_out(out), m_iconFolder(iconFolder)
    {
    }

    void HeaderCell(const QString &caption, bool toText)
    {
        m_out.Markup("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;"
                     "text-align: left; border-left:1px solid;border-right:1px solid;"
                     "border-bottom:2px solid;\"><b>");
        m_out.HtmlText(caption);
        m_out.Markup("</b> </th>");
        if (toText)
            Field(caption);
    }

    void TableCell(const QString &value, const QString &link, const QString &colour)
    {
        m_out.Markup("<td bgcolor=\"");
        m_out.HtmlAttribute(colour);
        m_out.Markup("\" style=\"");
        m_out.Markup(kCellStyle);
        m_out.Markup("\">");
        // OpenAnchor reports whether it opened an anchor, and the closing tag is written only
        // then. An empty link is not even tried, and the value then stands as plain text.
        const bool anchor = !link.isEmpty() &&
                            m_out.OpenAnchor(link, "<a style=\"color: #0091DC;\" href=\"", "\">");
        m_out.HtmlText(value);
        if (anchor)
            m_out.Markup("</a>");
        m_out.Markup("</td>");
        // The text side gets the value alone; the link exists only in the HTML.
        Field(value);
    }

    void PictureCell(const QString &address)
    {
        m_out.Markup("<td align=\"center\" style=\"");
        m_out.Markup(kCellStyle);
        m_out.Markup("\">");
        // Without an address the cell stays empty but is still written, which keeps the HTML
        // columns in line. The text buffer gets nothing from this method.
        if (!address.isEmpty()) {
            const bool anchor = m_out.OpenAnchor(address, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img height=\"30\" src=\"");
            m_out.HtmlAttribute(address);
            m_out.Markup("\"/>");
            m_out.CloseAnchor(anchor);
        }
        m_out.Markup("</td>");
    }

    void IconLink(const char *icon, const QString &link)
    {
        if (!link.isEmpty()) {
            const bool anchor = m_out.OpenAnchor(link, "<a href=\"", "\" target=\"_blank\">");
            m_out.Markup("<img src=\"");
            m_out.HtmlAttribute(QString(m_iconFolder + QLatin1String(icon)));
            m_out.Markup("\"/>");
            m_out.CloseAnchor(anchor);
            // Text has no icon to click, so the address itself becomes the field.
            Field(link);
        }
        // Written for an empty link too, so that a kind without a link still leaves a gap in the
        // cell.
        m_out.Markup("&nbsp;&nbsp;");
    }

    void Field(const QString &text)
    {
        m_out.Text(text);
        m_out.Text(u"\t");
    }

private:
    TExportBuffers m_out;
    const QString &m_iconFolder;
};

} // namespace

// Builds the shop address of a product. The first filled value among stroke, ID2 and ID1 picks the
// form, so the order of the tests matters: a stroke hides ID2 and the configurator switch. A
// configurable part 123 with codes A and B gives
// /a/123?identCode1=A&identCode2=B&autoShowConfigurator=true after the country, then AndSuffix.
QString PrepareTypeSearch(const TLinkContext &c, const QString &partNo, const QString &id1,
                          const QString &id2, const QString &stroke, bool isConfigurable)
{
    const QString base = c.ShopBase + c.Country + QStringLiteral("/a/") + partNo;
    const QString configurator =
        isConfigurable ? QStringLiteral("&autoShowConfigurator=true") : QString();
    const QString identCode1 = QStringLiteral("?identCode1=") + TextHelpers::UrlEncode(id1);
    // Each later form overrides the earlier ones.
    if (!stroke.isEmpty())
        return base + identCode1 + c.AndSuffix;
    if (!id2.isEmpty())
        return base + identCode1 + QStringLiteral("&identCode2=") + TextHelpers::UrlEncode(id2) +
               configurator + c.AndSuffix;
    if (!id1.isEmpty())
        return base + identCode1 + configurator + c.AndSuffix;
    // No parameter comes before the suffix here, so this form takes QuerySuffix where the others
    // take AndSuffix.
    return base + u'/' + c.QuerySuffix;
}

QString ListColorToHtml(std::uint32_t color, bool colourCodes, const QPalette &palette)
{
    return colourCodes ? ColorText::ToHtml(color, palette) : kWhite;
}

// The quick-data source may be null; Export then leaves out the quick-data columns. The lookup is
// a reference and must exist.
FormattedListExporter::FormattedListExporter(const TListExportOptions &options,
                                             const TListExportCaptions &captions,
                                             const TListExportContext &context,
                                             const IListExportLookup &lookup,
                                             IQuickDataSource *quickData)
    : m_options(options), m_captions(captions), m_context(context), m_lookup(lookup),
      m_quickData(quickData)
{
}

TListExport FormattedListExporter::Export(const std::vector<TPartsListRow> &rows,
                                          const std::vector<bool> &selected) const
{
    const TListExportOptions &o = m_options;
    const TLinkContext &c = m_context.Links;
    // A row beyond the end of the flags counts as not selected.
    const auto isSelected = [&](size_t i) { return i < selected.size() && selected[i]; };
    const auto exported = [&](size_t i) { return !o.SelItemsOnly || isSelected(i); };

    TQuickDataTable quick;
    // Loaded for all exported rows before anything is written, because the header needs the
    // complete set of names. The key is the list row number from 1, which the row loop uses again
    // to fetch the values.
    if (o.QuickData && m_quickData) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (exported(i))
                quick.PutPairs(static_cast<int>(i + 1),
                               m_quickData->Load(rows[i].Column(PartsListColumn::PartNo)));
        }
    }
    const bool quickColumns = o.QuickData && !quick.Names().isEmpty();
    bool linksWanted = false;
    for (bool kind : o.Links)
        linksWanted = linksWanted || kind;

    // Whether ID1's cell shows ID2 too: when the item after it in the list is not checked.
    bool id1WithId2 = true;
    // The neighbour counts by its place in the user's order, whatever column it holds. ID1 as the
    // last item also shows both codes.
    for (qsizetype p = 0; p < o.Columns.size(); ++p) {
        if (o.Columns[p].Column == PartsListColumn::ID1)
            id1WithId2 = p + 1 >= o.Columns.size() || !o.Columns[p + 1].Checked;
    }

    // Declared before the buffers object, which is built on its two members and is used until the
    // end of the method.
    TListExport result;
    TExportBuffers out(result.TextBuffer, result.HtmlBuffer);
    ListWriter w(out, m_context.IconFolder);
    out.Reset("<html><head></head><body>");
    if (!o.WithTableHeader)
        out.Markup("<br>");
    out.Markup("<table cellspacing=\"0\" cellpadding=\"10\" border=\"0\" style=\"white-space:"
               "nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; "
               "color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\">");

    if (o.WithTableHeader) {
        out.Markup("<thead><tr>");
        if (o.WithLineNumbers)
            w.HeaderCell(QStringLiteral("#"), true);
        if (o.PhotoBig)
            w.HeaderCell(m_captions.Photo, false);
        if (o.PhotoSmall)
            w.HeaderCell(m_captions.Drawing, false);
        if (o.Symbol)
            w.HeaderCell(m_captions.Symbol, false);
        for (const TListExportColumn &col : o.Columns) {
            // The range test protects the captions array. The row loop repeats it, so a skipped
            // heading has no cells below it.
            if (col.Checked && col.Column >= 0 && col.Column < 20)
                w.HeaderCell(m_captions.Columns[static_cast<size_t>(col.Column)], true);
        }
        // One heading for the main language and one for each checked additional language, in the
        // order in which the rows write their link cells.
        if (linksWanted) {
            w.HeaderCell(m_captions.Links, true);
            for (const TListExportLanguage &language : o.Languages) {
                if (language.Checked)
                    w.HeaderCell(m_captions.Links + QStringLiteral(" [") + language.ItemText + u']',
                                 true);
            }
        }
        if (quickColumns) {
            for (const QString &name : quick.Names())
                w.HeaderCell(name, true);
        }
        out.Text(u"\r\n");
        out.Markup("</tr></thead>");
    }

    out.Markup("<tbody>");
    // Collects the parameters of all exported rows during the loop; the closing suffix is added
    // only after the last row.
    QString basket = c.ShopBase + QStringLiteral("ols/addtobasket/wrap?");
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!exported(i))
            continue;
        const TPartsListRow &row = rows[i];
        // The number in the list, not among the exported rows: with only rows 2 and 5 selected,
        // the cells show 2 and 5 and the basket parameters end in _2 and _5.
        const QString n = QString::number(i + 1);
        const QString &partNo = row.Column(PartsListColumn::PartNo);
        const QString &quantity = row.Column(PartsListColumn::Quantity);
        const QString &id1 = row.Column(PartsListColumn::ID1);
        const QString &id2 = row.Column(PartsListColumn::ID2);
        const QString &stroke = row.Column(PartsListColumn::Stroke);
        // Null for a part number the lookup does not find. Such a row is still exported, with an
        // empty kind, no picture names and no catalogue link.
        const TProductData *record = m_lookup.FindProductByPartNo(partNo);
        const QString kind = record ? record->ButtonCode : QString();
        ++result.Rows;

        basket += QStringLiteral("&m_") + n + u'=' + TextHelpers::UrlEncode(partNo) +
                  QStringLiteral("&q_") + n + u'=' + TextHelpers::UrlEncode(quantity);
        // Kind F adds the two codes and kind X the stroke; other rows order by part number and
        // quantity alone. Row 2 of kind F with codes "A B" and "C" adds &ic1_2=AB&ic2_2=C.
        if (kind == QLatin1String("F"))
            basket += QStringLiteral("&ic1_") + n + u'=' + encodedCompact(id1) +
                      QStringLiteral("&ic2_") + n + u'=' + encodedCompact(id2);
        else if (kind == QLatin1String("X"))
            basket += QStringLiteral("&xm_") + n + u'=' + TextHelpers::UrlEncode(stroke);

        out.Markup("<tr>");
        if (o.WithLineNumbers)
            w.TableCell(n, {}, kWhite);

        // Pictures: big photo, small photo, symbol.
        const QString picture = record ? record->PictureName : QString();
        const QString symbol = record ? record->SymbolName : QString();
        // A switched-off picture gets no cell at all, a missing one an empty cell. The size text
        // completes the file name, so a picture p1 in the small column is
        // media/catalog/p1_52x29-j.jpg below the shop base.
        const auto pictureColumn = [&](bool on, const QString &name, const char *size) {
            if (!on)
                return;
            const QString address = name.isEmpty() ? QString()
                                                   : c.ShopBase + QStringLiteral("media/catalog/") +
                                                         name + QLatin1String(size);
            if (o.AsLinks && !address.isEmpty())
                w.TableCell(address, address, kWhite);
            else
                w.PictureCell(address);
        };
        pictureColumn(o.PhotoBig, picture, "_378x283-j.jpg");
        pictureColumn(o.PhotoSmall, picture, "_52x29-j.jpg");
        pictureColumn(o.Symbol, symbol, "_378x283-j.jpg");

        QString typeLink;
        if (record)
            typeLink = PrepareTypeSearch(c, partNo, id1, id2, stroke, kind == QLatin1String("F"));
        // Comes second so that the row's own link replaces the catalogue address. With neither,
        // the link stays empty and the cells have no anchor.
        if (row.Links.NonCatalogue == 1)
            typeLink = row.Links.Link;

        // Used for the parts-list columns only; line numbers and quick data stay white.
        const QString colour =
            ListColorToHtml(row.Links.RowColor, o.ColourCodes, m_context.Palette);
        for (const TListExportColumn &col : o.Columns) {
            if (!col.Checked || col.Column < 0 || col.Column >= 20)
                continue;
            const int k = col.Column;
            const QString &value = row.Column(k);
            const int info = infoFileOf(k);
            // Must come before the other branches: while its information file is not loaded, a
            // column shows an empty cell, even if the row still holds a value.
            if (info && !m_context.InfoLoaded[static_cast<size_t>(info)]) {
                w.TableCell({}, {}, colour);
            } else if (info == 4 && m_context.Info4ShowAlternatives) {
                // The whole value is shown, but only one of its fields separated by semicolons
                // serves as the link.
                w.TableCell(value, value.isEmpty() ? QString() : KV_Str::GetField(value, u';', 1),
                            colour);
            } else if (k == PartsListColumn::Type || k == PartsListColumn::ID2) {
                w.TableCell(value, typeLink, colour);
            } else if (k == PartsListColumn::ID1) {
                // Shows "A1 | B2" when ID2 has no column of its own beside it; an empty ID2 leaves
                // no dangling separator.
                w.TableCell(id1WithId2 && !id2.isEmpty() ? id1 + QStringLiteral(" | ") + id2 : id1,
                            typeLink, colour);
            } else {
                w.TableCell(value, {}, colour);
            }
        }

        if (linksWanted) {
            // Looked up only when one of these two kinds is wanted, as no other link uses the
            // answer.
            const bool outdated =
                (o.Links[ListLinkKind::Documentation] || o.Links[ListLinkKind::DataSheet]) &&
                m_lookup.IsOutdatedProduct(partNo);
            // Gives the address of one link kind, or an empty text when there is none. Six kinds
            // pass the country to their builder; the other six would give the same address for
            // each language.
            const auto link = [&](int kindIndex, const QString &country) -> QString {
                using namespace LinkBuilders;
                switch (kindIndex) {
                case ListLinkKind::Documentation:
                    return BuildDocumentationLink(c, partNo, country, outdated);
                case ListLinkKind::Manual:
                    return BuildUserManualLink(c, partNo, id1, country, id2);
                case ListLinkKind::DataSheet:
                    return BuildDataSheetLink(c, partNo, outdated, country);
                case ListLinkKind::Accessories:
                    return BuildAccessoriesLink(c, partNo, country);
                case ListLinkKind::Cad:
                    return BuildCADLink(c, partNo, id1, false, stroke, id2);
                case ListLinkKind::Photo:
                    return BuildPhotoLink(c, partNo);
                case ListLinkKind::Symbol:
                    return BuildSymbolLink(c, partNo);
                case ListLinkKind::Drawing:
                    return BuildDrawingLink(c, partNo);
                case ListLinkKind::SpareParts:
                    return BuildSparePartsLink(c, partNo, id1, country, id2);
                case ListLinkKind::Add2Basket:
                    return BuildAdd2BasketLink(c, partNo, id1, quantity, stroke, id2);
                case ListLinkKind::Eplan:
                    return BuildEplanLink(c, partNo);
                default:
                    // The callable is tested before it is called, since it may not be set. This
                    // branch also takes a kind index that has no case of its own.
                    return c.HasRelDataSheet && c.HasRelDataSheet(partNo)
                               ? BuildRelDataSheetLink(c, partNo, false, country)
                               : QString();
                }
            };
            // Writes one cell holding the icons of all wanted kinds. In language cells the kinds
            // not marked inLanguages are left out, so they appear only once per row.
            const auto linksCell = [&](const QString &country, bool languageKindsOnly) {
                out.Markup("<td style=\"");
                out.Markup(kCellStyle);
                out.Markup("\">");
                for (int kindIndex = 0; kindIndex < ListLinkKind::Count; ++kindIndex) {
                    if (o.Links[static_cast<size_t>(kindIndex)] &&
                        (!languageKindsOnly || kLinkKinds[kindIndex].inLanguages))
                        w.IconLink(kLinkKinds[kindIndex].icon, link(kindIndex, country));
                }
                out.Markup("</td>");
            };
            // The main cell comes first with all wanted kinds; the checked languages follow, each
            // with its path in place of the country.
            linksCell(c.Country, false);
            for (const TListExportLanguage &language : o.Languages) {
                if (language.Checked)
                    linksCell(language.Path, true);
            }
        }

        if (quickColumns) {
            // The column index runs in the order of Names, as the header does.
            for (qsizetype q = 0; q < quick.Names().size(); ++q)
                w.TableCell(quick.Value(static_cast<int>(i + 1), static_cast<int>(q)), {}, kWhite);
        }
        out.Markup("</tr>");
        out.Text(u"\r\n");
    }

    out.Markup("</tbody></table></body></html><br>");
    if (o.BasketLink) {
        // The basket address is complete only now.
        const QString address = basket + c.AndSuffix;
        w.IconLink("icon_cart.gif", address);
        w.TableCell(m_captions.Add2Basket, address, kWhite);
    }

    // The subject is the number of selected rows, so three selected out of ten give "3"; flags
    // beyond the last row are not counted. An export of the whole list takes the tab's text
    // instead.
    if (o.SelItemsOnly) {
        int count = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            count += isSelected(i) ? 1 : 0;
        result.Subject = QString::number(count);
    } else {
        result.Subject = m_captions.TabText;
    }
    return result;
}
