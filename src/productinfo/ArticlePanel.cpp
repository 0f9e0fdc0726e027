/*
 * Turns one focused result row and the window's state into a set of named property changes,
 * without touching a widget. BuildArticlePanelView copies the ID fields into the view, then either
 * fills it for an empty panel or works through the row: customer key, base links, rules of the
 * row's kind, colours, further links, information columns, captions. Later steps read what earlier
 * ones left in the view and overwrite entries made under the same name, so the order of the steps
 * is part of the result. AlternativesChanges contributes a nested set for information column 4,
 * while BuildSearchLink and ShippingDateCaption work from their own inputs alone.
 */
#include "productinfo/ArticlePanel.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/SearchText.h"
#include "core/TextHelpers.h"
#include "platform/Windows1252.h"

using namespace LinkBuilders;
namespace C = ArticlePanelColors;

namespace {

// Starts with "&" because it is appended after "?text=" has opened the query. The outdated-product
// link has no query before this part and therefore spells the same parameters with a leading "?".
const QString kDownloadsTab =
    QStringLiteral("&tab=DOWNLOADS&supportPortalTab=technical_documentation");
const QString kLabelAddInfo = QStringLiteral("Label_Add_Info");
const QString kHelper = QStringLiteral("_Helper");
constexpr int kFirstGroupNode = kAdditionalProductsNodeBase - 1; // node 9000 is group 1

QString infoLabel(int i)
{
    return kLabelAddInfo + QString::number(i);
}

// An unset source gives an empty string, so captions can be put together without testing for it at
// each call.
QString text(const ProgramTextSource &source, int number)
{
    return source ? source(number) : QString();
}

// Maps a tree node to its group by subtracting 8999: node 9000 gives 1 and node 9008 gives 9, the
// last slot. Slot 0 is not used, so a result of 0 or less counts as no group, as does 10 or more.
// The pointer refers into the caller's array and must not outlive it.
const TAdditionalProductsGroup *groupOf(const TAdditionalProductsGroups &groups, int nodeId)
{
    const int g = nodeId - kFirstGroupNode;
    return g >= 1 && g < static_cast<int>(groups.size()) ? &groups[static_cast<size_t>(g)]
                                                         : nullptr;
}

QString onlineSearchLink(const TArticlePanelInput &in, const QString &editID1)
{
    return in.Links.ShopBase + in.Links.Country + QStringLiteral("/search?text=") +
           QString::fromLatin1(TextHelpers::UrlEncodeUtf8(editID1)) + kDownloadsTab +
           in.Links.AndSuffix;
}

// Records the wanted state under each widget name. A second entry for a name replaces the first,
// which lets the callers hide a whole set and then show single members of it again.
void setVisible(TPanelChanges &c, std::initializer_list<const char *> names, bool visible)
{
    for (const char *n : names)
        c.Visible.insert(QLatin1String(n), visible);
}

void setEnabled(TPanelChanges &c, std::initializer_list<const char *> names, bool enabled)
{
    for (const char *n : names)
        c.Enabled.insert(QLatin1String(n), enabled);
}

// The actions of an article of the catalogue.
void enableActions(const TArticlePanelInput &in, const TProductData &row, TPanelChanges &c)
{
    setEnabled(c,
               {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnCopyAll", "ButtonAdd2Sorvane",
                "BtnAdd2Basket", "BtnSpareParts", "BtnUserManual"},
               true);
    setVisible(c, {"BtnDeliveryDate", "ToolBarMain"}, true);
    c.Visible.insert(QStringLiteral("BtnFiori"), in.InternalUser);
    c.Visible.insert(QStringLiteral("LabelSearchSP"), false);
    // Without a HasRelDataSheet callback the tool bar is hidden, because the test for the callback
    // comes before the call.
    c.Visible.insert(QStringLiteral("ToolBarRelDataSheet"),
                     in.Links.HasRelDataSheet && in.Links.HasRelDataSheet(row.PartNo));
}

// The texts after the input fields' hint and the search field's text.
QString rightButtonHint(const QString &head, const QString &editID1, const QString &editID2,
                        bool id2Visible)
{
    QString hint = head + QStringLiteral("\n\r") + editID1;
    if (id2Visible)
        hint += QStringLiteral("\n\r") + editID2;
    return hint;
}

// Counterpart of the row branch in BuildArticlePanelView: it has to reset what a previous article
// may have left on the window, so a widget newly shown for a row usually needs an entry here too.
// The search for the typed text takes the place of the article's actions, and v.Caption stays
// unset.
void emptyPanel(const TArticlePanelInput &in, TArticlePanelView &v)
{
    TPanelChanges &c = v.Changes;
    // The key box is reset only while its panel is shown; customerKey is not called on this path.
    v.CustNoReset = in.SearchKeyPanelVisible;
    setEnabled(c,
               {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnCopyAll", "ButtonAdd2Sorvane",
                "BtnAdd2Basket", "BtnSpareParts", "BtnUserManual"},
               false);
    setVisible(c,
               {"BtnDeliveryDate", "BtnFiori", "ToolBarRelDataSheet", "ToolBarMain",
                "QuickDatasheet", "BtnConfigure", "BtnQuenlot", "BtnCheckConfiguration",
                "BtnGetConfigOverview", "BtnGetConfigDatasheet", "LabelStar", "LnkLabelFilter9",
                "LabelStar3", "Panel_XLength", "PanelOutdatedProducts"},
               false);
    c.Visible.insert(QStringLiteral("LabelSearchSP"), true);
    // Only the image and the visibility are reset. The button's caption stays as it came in with
    // in.Links.Quenlot.
    v.Quenlot.ImageIndex = -1;
    v.Quenlot.Visible = false;
    for (const char *n : {"Label_Add_Message", "LabelDESCRIPTION", "LabelTypeCode", "LabelPartNo"})
        c.Text.insert(QLatin1String(n), QString());
    for (const char *n : {"PanelSingleSelect", "EditID1", "EditID2"})
        c.Colour.insert(QLatin1String(n), C::Pale);
    v.EditID2Visible = true;
    v.ClearPictures = true;
    // Slot 0 is unused, and columns not in use get no entries, so their labels keep their present
    // state. Columns 5 to 9 turn white and 1 to 4 take the pale colour of the panel, the same
    // split as in the row branch.
    for (int i = 1; i <= 9; ++i) {
        if (!in.InfoColumns[static_cast<size_t>(i)].InUse)
            continue;
        c.Text.insert(infoLabel(i), QString());
        c.Text.insert(infoLabel(i) + kHelper, QString());
        c.Colour.insert(infoLabel(i), i > 4 ? C::White : C::Pale);
    }
    const QString caption =
        in.LabelSearchForCaption + QStringLiteral(" >") + in.EditID1 + QStringLiteral("< Online");
    c.Text.insert(QStringLiteral("LabelSearchSP"), caption);
    c.Link.insert(QStringLiteral("LabelSearchSP"), onlineSearchLink(in, in.EditID1));
    c.Text.insert(QStringLiteral("CopyOnlineSearchFor"),
                  caption + QStringLiteral(" -> ") + text(in.Text, 28));
    c.Text.insert(QStringLiteral("OutlookOnlineSearchFor"),
                  caption + QStringLiteral(" -> Outlook"));
    c.Text.insert(QStringLiteral("FFOnlineSearchFor"), caption + QStringLiteral(" -> Firefox"));
    c.Text.insert(QStringLiteral("CHOnlineSearchFor"), caption + QStringLiteral(" -> Chrome"));
    c.Text.insert(QStringLiteral("IEOnlineSearchFor"),
                  caption + QStringLiteral(" -> Internet Explorer"));
    // Both ID fields go into the hint because EditID2 is set visible on this path; the row branch
    // passes the real visibility instead.
    c.Hint.insert(QStringLiteral("RightButton"),
                  rightButtonHint(in.EditID1TextHint + QStringLiteral(" (Support Portal):"),
                                  in.EditID1, in.EditID2, true));
}

// The customer key of the row; the ID fields may change with it.
void customerKey(const TArticlePanelInput &in, const TProductData &row, QString &partNoCaption,
                 TArticlePanelView &v)
{
    using namespace SearchKeyField;
    int selected = in.CustNoIndex;
    if (!in.KeepCustomerKey) {
        v.CustNoReset = true;
        selected = -1;
    }
    // The empty table stands in when no keys were supplied, so the loop simply finds nothing. It
    // is declared as a local because the reference on the next line may be bound to it until the
    // function ends.
    const TSearchKeyTable none;
    const TSearchKeyTable &keys = in.SearchKeys ? *in.SearchKeys : none;
    const bool identKind =
        row.ButtonCode == u"T" || row.ButtonCode == u"F" || row.ButtonCode == u"X";
    bool taken = false;
    for (int i = 0; i < keys.size() && !taken; ++i) {
        const auto key = [&keys, i](int field) { return keys.Field(i, field); };
        if (key(PartNo) != row.PartNo)
            continue;
        // For the kinds "T", "F" and "X" an equal part number is not enough: the key's ID1 must
        // equal the ID field, and its ID2 as well unless that is empty. A key with ID1 "A1" and an
        // empty ID2 fits the fields "A1" and "B2", while a key with ID2 "B3" does not.
        if (identKind) {
            // This happens before the ID fields are compared, so the caption follows the column's
            // text even when this key is then passed over.
            if (in.PartNoColumnText)
                partNoCaption = in.PartNoColumnText(row);
            if (key(ID1) != v.EditID1 || (!key(ID2).isEmpty() && key(ID2) != v.EditID2))
                continue;
            // Only a key without an ID2 may replace the caption by the customer's part number, and
            // only while fast types are shown. It comes after the column's text and so wins over
            // it.
            if (key(ID2).isEmpty() && in.ShowFastType)
                partNoCaption = key(CustomerPartNo).toString();
        }
        taken = true;
        v.CustNoColour = in.CustNoLegendColor;
        if (!in.KeepCustomerKey) {
            v.CustNoSelect = i;
            selected = i;
        }
        // Without a selected entry there is no key to take the length from: it stays.
        if (!identKind && selected >= 0 && selected < keys.size())
            v.EditX = SearchText::GetStrokeFromTypeCode(keys[selected].Text(ID1));
    }
    // The user's key was to be kept but no key fits this row, so the ID fields would still
    // describe another article. They fall back to the row's own type code, with the second ID and
    // the length emptied.
    if (!taken && in.KeepCustomerKey) {
        v.EditID1 = row.TypeCode;
        v.EditID2.clear();
        v.EditX.clear();
    }
}

// The banner of an outdated or additional product, sized by the window.
void banner(TPanelChanges &c, const QString &caption, const QColor &back, const QColor &font)
{
    c.Visible.insert(QStringLiteral("PanelOutdatedProducts"), true);
    c.Text.insert(QStringLiteral("PanelOutdatedProducts"), caption);
    c.Colour.insert(QStringLiteral("PanelOutdatedProducts"), back);
    c.TextColour.insert(QStringLiteral("PanelOutdatedProducts"), font);
}

} // namespace

QString GetDisplayPartNo(const QString &partNo, int treeNodeId,
                         const TAdditionalProductsGroups &groups)
{
    if (!partNo.startsWith(u'-'))
        return partNo;
    const TAdditionalProductsGroup *group = groupOf(groups, treeNodeId);
    return group ? group->Description : QString();
}

// The backslash is tried only when there is no slash at all: "a/b.pdf" gives "b.pdf", and "a/b\c"
// gives "b\c". A text ending in its separator gives an empty string.
QString ExtractUrlFileName(const QString &text)
{
    qsizetype at = text.lastIndexOf(u'/');
    if (at < 0)
        at = text.lastIndexOf(u'\\');
    return at < 0 ? text : text.mid(at + 1);
}

TArticlePanelView BuildArticlePanelView(const TArticlePanelInput &in)
{
    TArticlePanelView v;
    TPanelChanges &c = v.Changes;
    // The view starts from the fields as they stand, so whatever no later rule changes goes back
    // to the window unaltered.
    v.EditID1 = in.EditID1;
    v.EditID2 = in.EditID2;
    v.EditX = in.EditX;
    v.Quenlot = in.Links.Quenlot;
    // This default is what the empty panel keeps; the row branch replaces it according to the
    // row's accessory links.
    c.Enabled.insert(QStringLiteral("BtnAccessories"), false);

    if (!in.Row) {
        emptyPanel(in, v);
    } else {
        const TProductData &row = *in.Row;
        const QString &kind = row.ButtonCode;
        // A copy, because EditID1 and Quenlot are updated in it while the input stays constant.
        // The country reference points into this copy, so links must not go out of scope or be
        // given another country while it is in use.
        TLinkContext links = in.Links;
        const QString &country = links.Country;

        QString partNoCaption = GetDisplayPartNo(row.PartNo, row.TreeNodeIds[1], in.Groups);
        if (in.SearchKeyPanelVisible)
            customerKey(in, row, partNoCaption, v);

        c.Text.insert(QStringLiteral("EditNo"), row.PackingUnit);
        c.Colour.insert(QStringLiteral("EditNo"), row.PackingUnit == u"1" ? C::White : C::Pale);
        c.TextColour.insert(QStringLiteral("EditNo"), Qt::black);
        c.Enabled.insert(QStringLiteral("BtnAccessories"), !row.AccLinkIds.isEmpty());
        QString typeCaption = row.TypeCode;
        c.Text.insert(QStringLiteral("LabelDESCRIPTION"), row.Description);
        QColor panel = C::PanelDefault;

        // A missing callback means a one-line code. The flag is settled here, before the kinds are
        // handled, because the manual link of kind "F" leaves out EditID2 when the field is
        // hidden.
        v.EditID2Visible = in.IsTwoLineIdCode && in.IsTwoLineIdCode(row.PartNo);
        c.Colour.insert(QStringLiteral("EditID1"), C::White);
        c.Colour.insert(QStringLiteral("EditID2"), C::White);
        // Everything that only some kinds show is hidden first, and the branches below then switch
        // on what they need. Moving this after them would hide the banner, the length panel and
        // the configuration buttons again.
        setVisible(c,
                   {"BtnConfigure", "BtnCheckConfiguration", "BtnGetConfigOverview",
                    "BtnGetConfigDatasheet", "Panel_XLength", "LabelStar", "LnkLabelFilter9",
                    "PanelOutdatedProducts"},
                   false);
        bool labelStar = false;
        bool configure = false;

        // Taken from the view and not from the input, as customerKey may have replaced the ID by
        // the row's type code.
        links.EditID1 = v.EditID1;
        const bool outdated = kind == u"O";
        // These four links are the defaults for all kinds. Kind "O" later replaces the data sheet
        // link, "A" the data sheet link and, where the row has values, those of documentation and
        // manual, and "F" the manual link.
        c.Link.insert(QStringLiteral("LnkLabelDocumentation"),
                      BuildDocumentationLink(links, row.PartNo, country, outdated));
        c.Link.insert(QStringLiteral("LnkLabelDatasheet"),
                      BuildDataSheetLink(links, row.PartNo, outdated, country));
        c.Link.insert(QStringLiteral("LnkLabelRelDatasheet"),
                      BuildRelDataSheetLink(links, row.PartNo, false, country));
        c.Link.insert(QStringLiteral("LnkLabelManual"),
                      BuildUserManualLink(links, row.PartNo, QString(), country, QString()));

        if (outdated) {
            banner(c, QStringLiteral("      ") + text(in.Text, 176) + QStringLiteral("      "),
                   C::Red, C::Pale);
            c.Link.insert(
                QStringLiteral("LabelSearchSP"),
                links.ShopBase + country + QStringLiteral("/a/") +
                    TextHelpers::UrlEncode(row.PartNo) +
                    QStringLiteral("?tab=DOWNLOADS&supportPortalTab=technical_documentation") +
                    links.AndSuffix);
            setVisible(c,
                       {"LabelSearchSP", "QuickDatasheet", "BtnDeliveryDate", "BtnFiori",
                        "ToolBarRelDataSheet"},
                       false);
            setEnabled(c,
                       {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "ButtonAdd2Sorvane",
                        "BtnSpareParts", "BtnUserManual"},
                       true);
            c.Link.insert(QStringLiteral("LnkLabelDatasheet"),
                          links.DownloadServer +
                              QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/") +
                              row.PartNo + QStringLiteral(".html"));
            // Copying everything is switched off for an outdated product, and the basket is open
            // to internal users only; both differ from what enableActions would set.
            c.Enabled.insert(QStringLiteral("BtnCopyAll"), false);
            c.Enabled.insert(QStringLiteral("BtnAdd2Basket"), in.InternalUser);
            c.Visible.insert(QStringLiteral("ToolBarMain"), true);
            c.Enabled.insert(QStringLiteral("MenuItemCADOnline"), in.EplanBasketVisible);
            setEnabled(c, {"BtnCompareMulti", "BtnCADCompare"}, false);
        } else if (kind == u"A") {
            const TAdditionalProductsGroup *group = groupOf(in.Groups, row.TreeNodeIds[1]);
            // A node outside the groups yields a default group with an empty description and
            // invalid colours, so the lines below need no null test.
            const TAdditionalProductsGroup g = group ? *group : TAdditionalProductsGroup();
            c.Enabled.insert(QStringLiteral("BtnAccessories"), false);
            panel = g.Font;
            c.Visible.insert(QStringLiteral("QuickDatasheet"), false);
            banner(c, QStringLiteral("      ") + g.Description + QStringLiteral("      "), g.Back,
                   g.Font);
            c.Text.insert(QStringLiteral("LabelSearchSP"), QString());
            const bool dataSheet = !row.DataSheetLink().isEmpty();
            c.Enabled.insert(QStringLiteral("BtnDataSheet"), dataSheet);
            // The row's link is stored even when it is empty, so the default link built above does
            // not survive. Documentation and manual behave differently: without a value the
            // default link stays and only the button is disabled.
            c.Link.insert(QStringLiteral("LnkLabelDatasheet"), row.DataSheetLink());
            const QString documentation = Windows1252::decode(row.DocLink());
            const bool hasDocumentation = !documentation.isEmpty();
            c.Enabled.insert(QStringLiteral("BtnDocumentation"), hasDocumentation);
            if (hasDocumentation)
                c.Link.insert(QStringLiteral("LnkLabelDocumentation"), documentation);
            c.Enabled.insert(QStringLiteral("BtnUserManual"), !row.SymbolName.isEmpty());
            if (!row.SymbolName.isEmpty())
                c.Link.insert(QStringLiteral("LnkLabelManual"), row.SymbolName);
            // With a picture name the banner shows the file part of it instead of the group's
            // description, so "docs/list.pdf" reads "list.pdf". This must follow the call of
            // banner, which has already written the description under the same name.
            if (!row.PictureName.isEmpty()) {
                c.Link.insert(QStringLiteral("LabelSearchSP"), row.PictureName);
                c.Text.insert(QStringLiteral("PanelOutdatedProducts"),
                              ExtractUrlFileName(row.PictureName));
            } else {
                c.Link.insert(QStringLiteral("LabelSearchSP"), onlineSearchLink(in, v.EditID1));
            }
            c.Visible.insert(QStringLiteral("BtnDeliveryDate"), false);
            c.Visible.insert(QStringLiteral("BtnFiori"), hasDocumentation && in.InternalUser);
            c.Visible.insert(QStringLiteral("LabelSearchSP"), false);
            setEnabled(c, {"BtnCAD", "BtnCopyAll"}, false);
            c.Enabled.insert(QStringLiteral("ButtonAdd2Sorvane"), true);
            c.Enabled.insert(QStringLiteral("BtnAdd2Basket"), in.InternalUser);
            c.Visible.insert(QStringLiteral("ToolBarRelDataSheet"), false);
            c.Enabled.insert(QStringLiteral("BtnSpareParts"), false);
            c.Visible.insert(QStringLiteral("ToolBarMain"), true);
        } else if (kind == u"F") {
            panel = C::IdentCodeArticle;
            configure = true;
            setVisible(c,
                       {"BtnConfigure", "BtnCheckConfiguration", "BtnGetConfigOverview",
                        "BtnGetConfigDatasheet"},
                       true);
            v.ResetConfigureState = true;
            v.LayoutConfigureButtons = true;
            enableActions(in, row, c);
            c.Visible.insert(QStringLiteral("QuickDatasheet"), !in.OfflineDown);
            // Built again because the default had no ID codes, whereas a configured article needs
            // its first code and, if that field is visible, the second.
            c.Link.insert(QStringLiteral("LnkLabelManual"),
                          BuildUserManualLink(links, row.PartNo, v.EditID1, country,
                                              v.EditID2Visible ? v.EditID2 : QString()));
        } else if (kind == u"X") {
            panel = C::LengthArticle;
            c.Text.insert(QStringLiteral("Label_X"), text(in.Text, 11));
            c.Visible.insert(QStringLiteral("Panel_XLength"), true);
            // The length field is put into the type code first and then read back from the result,
            // so caption and EditX agree. The CAD and basket links and the alternatives further
            // down use this EditX and depend on it being settled here.
            typeCaption = SearchText::InsertXLength(row.TypeCode, v.EditX);
            v.EditX = SearchText::GetStrokeFromTypeCode(typeCaption);
            v.CheckXLength = true;
            enableActions(in, row, c);
            c.Visible.insert(QStringLiteral("QuickDatasheet"), !in.OfflineDown);
        } else {
            setEnabled(c, {"MenuItemCADOnline", "BtnCompareMulti", "BtnCADCompare"}, true);
            enableActions(in, row, c);
            c.Visible.insert(QStringLiteral("QuickDatasheet"), !in.OfflineDown);
        }

        // Comes after the kinds so that range "A" overrides the panel colour of each of them. The
        // information columns and PanelSingleSelect read the colour only later.
        if (row.RangeCode == u"A") {
            panel = C::QuickDelivery;
            labelStar = true;
        }
        c.Visible.insert(QStringLiteral("LabelStar"), labelStar);

        // The app-portal button: its own caption goes, a configuration code stays.
        TQuenlotButton &q = v.Quenlot;
        // The incoming caption tells the cases apart. "Quenlot" left by the previous article is
        // cleared, so the image becomes -1 and the button is hidden unless this part number
        // qualifies too. Another caption survives with its image index, so a button that was
        // showing a code stays visible, unless the part number qualifies and the caption becomes
        // "Quenlot".
        if (q.Caption == u"Quenlot")
            q.Caption.clear();
        if (q.Caption.isEmpty())
            q.ImageIndex = -1;
        if (in.IsQuenlotPartNo && in.IsQuenlotPartNo(row.PartNo)) {
            q.ImageIndex = 0;
            q.Caption = QStringLiteral("Quenlot");
        }
        q.Visible = q.ImageIndex >= 0;
        c.Visible.insert(QStringLiteral("LabelStar2"), labelStar);
        // Without a filter 9 hint the label keeps the hidden state entered above.
        if (in.Filter9ShowHint)
            c.Visible.insert(QStringLiteral("LnkLabelFilter9"), row.InFilterList[9]);
        // Hidden for kind "F" even in range "A", since configure is true only there.
        c.Visible.insert(QStringLiteral("LabelStar3"), labelStar && !configure);
        v.LoadPictures = true;

        // The builders below see the button as just decided, while the links built before this
        // point used the incoming one.
        links.Quenlot = q;
        links.EditID1 = v.EditID1;
        c.Link.insert(QStringLiteral("LnkLabelEPLAN"), BuildEplanLink(links, row.PartNo));
        c.Link.insert(QStringLiteral("LnkLabelAccessories"),
                      BuildAccessoriesLink(links, row.PartNo, country));
        c.Link.insert(QStringLiteral("LabelPhoto"), BuildPhotoLink(links, row.PartNo));
        c.Link.insert(QStringLiteral("LabelDrawing"), BuildDrawingLink(links, row.PartNo));
        c.Link.insert(QStringLiteral("LabelSymbol"), BuildSymbolLink(links, row.PartNo));
        // Spare parts and basket receive the displayed part number, which customerKey may have
        // exchanged for the customer's; the CAD link and the picture links receive the row's own
        // number.
        c.Link.insert(QStringLiteral("LnkLabelSpareParts"),
                      BuildSparePartsLink(links, partNoCaption, v.EditID1, country, v.EditID2));
        c.Link.insert(QStringLiteral("LnkLabelCAD"),
                      BuildCADLink(links, row.PartNo, v.EditID1, false, v.EditX, v.EditID2));
        c.Link.insert(QStringLiteral("LabelAdd2OnlineBasket"),
                      BuildAdd2BasketLink(links, partNoCaption, v.EditID1, row.PackingUnit, v.EditX,
                                          v.EditID2));
        v.CategoryLinkBase = links.ShopBase + country + QStringLiteral("/c/-id_pim");
        if (in.MessagesLoaded)
            c.Text.insert(QStringLiteral("Label_Add_Message"), in.Message);
        // AlternativesChanges carries false for the same name, so this entry has to be made before
        // the merge in the loop below.
        c.Visible.insert(QStringLiteral("CopyA4O"), true);

        c.Text.insert(QStringLiteral("LabelPartNo"), partNoCaption);
        c.Text.insert(QStringLiteral("LabelTypeCode"), typeCaption);
        c.Colour.insert(QStringLiteral("PanelSingleSelect"), panel);

        std::array<QString, 5> infoCaptions; // 1..4, for the window caption
        for (int i = 1; i <= 9; ++i) {
            const TInfoColumnSetup &column = in.InfoColumns[static_cast<size_t>(i)];
            if (!column.InUse)
                continue;
            const QString &value = row.AddInfo[static_cast<size_t>(i)];
            // A column is highlighted only if it has a colour other than white and the row's value
            // differs from the column's empty value. With the empty value "0", a value of "5"
            // takes the column's colour, while "0" takes the panel colour in columns 1 to 4 and
            // white in 5 to 9.
            const bool marked = column.Color != C::White && value != column.EmptyValue;
            c.Colour.insert(infoLabel(i), marked ? column.Color : i > 4 ? C::White : panel);
            c.Text.insert(infoLabel(i) + kHelper, value);
            const QString caption = value + u' ' + column.Description;
            c.Text.insert(infoLabel(i), caption);
            if (i <= 4)
                infoCaptions[static_cast<size_t>(i)] = caption;
            // Reached only when column 4 is in use. The plain caption is entered first and the
            // alternatives are merged over it; if they bring no label text, as with an empty first
            // part number, the window caption keeps the plain one.
            if (i == 4 && in.Info4ShowAlternatives) {
                TAlternativesInput alternatives;
                alternatives.Helper = value;
                alternatives.XLengthVisible = kind == u"X";
                alternatives.EditX = v.EditX;
                alternatives.Description = column.Description;
                alternatives.TypeCodeCaption = typeCaption;
                alternatives.LinkSearchCaption = in.LinkSearchCaption;
                alternatives.Text = in.Text;
                const TPanelChanges changes = AlternativesChanges(alternatives);
                c.Merge(changes);
                infoCaptions[4] = changes.Text.value(infoLabel(4), caption);
            }
        }

        // Unused columns leave empty strings in infoCaptions, which still add their two blanks.
        // The first four columns alone take part, in contrast to the labels, which go up to nine.
        QString caption = partNoCaption + QStringLiteral(" - ") + typeCaption +
                          QStringLiteral("  ") + row.Description;
        for (size_t i = 1; i <= 4; ++i)
            caption += QStringLiteral("  ") + infoCaptions[i];
        v.Caption = caption + in.TitleSuffix;
        v.CheckOLS = !in.InternalUser;

        // Uses the view's ID fields, so the hint and the menu texts made from it name the IDs
        // after customerKey has had its say.
        const QString hint = rightButtonHint(in.EditID1TextHint + QStringLiteral(" (") +
                                                 in.RBOLSCaption + QStringLiteral("):"),
                                             v.EditID1, v.EditID2, v.EditID2Visible);
        c.Hint.insert(QStringLiteral("RightButton"), hint);
        c.Text.insert(QStringLiteral("CopySearch"),
                      hint + QStringLiteral(" -> ") + text(in.Text, 28));
        c.Text.insert(QStringLiteral("OutlookSearch"), hint + QStringLiteral(" -> Outlook"));
        c.Text.insert(QStringLiteral("IESearch"), hint + QStringLiteral(" -> Internet Explorer"));
        c.Text.insert(QStringLiteral("FFSearch"), hint + QStringLiteral(" -> Firefox"));
        c.Text.insert(QStringLiteral("CHSearch"), hint + QStringLiteral(" -> Chrome"));
        c.Text.insert(QStringLiteral("EDSearch"), hint + QStringLiteral(" -> Edge"));
    }

    // Common end.
    if (in.InternalUser) {
        // Runs for both branches. With the IDs "A" and "B" the first text ends in 'A|B' if the
        // second field is visible and in 'A' if not.
        const QString copy = text(in.Text, 28);
        c.Text.insert(QStringLiteral("CopyID1MatchCode"),
                      copy + QStringLiteral(": '") + v.EditID1 +
                          (v.EditID2Visible ? u'|' + v.EditID2 : QString()) + u'\'');
        c.Text.insert(QStringLiteral("ID1CopyCode"), copy + QStringLiteral(": '") + v.EditID1 +
                                                         QStringLiteral("' ") + v.EditID2 + u'\'');
    }
    c.Visible.insert(QStringLiteral("ImageKVIRD"), in.InternalUser);
    return v;
}

TPanelChanges AlternativesChanges(const TAlternativesInput &in)
{
    TPanelChanges c;
    const QString label = infoLabel(4);
    c.Visible.insert(QStringLiteral("CopyA4O"), false);
    setVisible(c, {"MNUAlternativesCompare", "MNUAlternativesCompareCOPY", "Trenner1", "Trenner2"},
               true);
    c.TextColour.insert(label, C::Red);
    c.Underline.insert(label, true);

    std::array<QString, 5> p;
    std::array<QString, 5> t;
    // Pair k sits in fields 2k-1 and 2k: for "123;AB;456;CD", k = 1 reads "123" and "AB", k = 2
    // reads "456" and "CD", and the other pairs stay empty. Slot 0 of both arrays is unused. With
    // a length panel the length is put into each type code here, so all texts below already
    // contain it.
    for (size_t k = 1; k <= 4; ++k) {
        p[k] = KV_Str::GetField(in.Helper, u';', static_cast<std::uint8_t>(2 * k - 1));
        t[k] = KV_Str::GetField(in.Helper, u';', static_cast<std::uint8_t>(2 * k));
        if (in.XLengthVisible)
            t[k] = SearchText::InsertXLength(t[k], in.EditX);
    }
    // The first part number decides whether there are alternatives at all. When it is empty the
    // label is hidden and the numbered menu items get no entries; the caller relies on the missing
    // label text to fall back to its own caption.
    if (p[1].isEmpty()) {
        c.Visible.insert(label, false);
        return c;
    }
    const QString &d = in.Description;
    c.Visible.insert(label, true);
    // One alternative gives "D: T1"; a second one rebuilds the caption with numbers on two lines,
    // "D 1: T1" and "D 2: T2". The third and fourth are appended to whatever stands by then,
    // without a new line.
    QString caption = d + QStringLiteral(": ") + t[1];
    if (!p[2].isEmpty())
        caption = d + QStringLiteral(" 1: ") + t[1] + QStringLiteral("\r\n") + d +
                  QStringLiteral(" 2: ") + t[2];
    if (!p[3].isEmpty())
        caption += QStringLiteral(" 3:") + t[3];
    if (!p[4].isEmpty())
        caption += QStringLiteral(" 4:") + t[4];
    c.Text.insert(label, caption);

    const QString copy = text(in.Text, 28);
    for (size_t k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        const bool shown = !p[k].isEmpty();
        // The first copy item has a name of its own; the numbered pattern starts at 2.
        const QString copyItem = k == 1 ? QStringLiteral("MenuItemCopyAddInfo4")
                                        : QStringLiteral("MenuItemCopyAlternative") + n;
        c.Hint.insert(copyItem, t[k]);
        c.Text.insert(copyItem, d + u' ' + n + QStringLiteral(": ") + t[k]);
        c.Visible.insert(copyItem, shown);

        // The part number stays text: a tag number would drop leading zeros.
        const QString pn = QStringLiteral("MenuItemCopyPNAlternative") + n;
        c.Tag.insert(pn, p[k]);
        c.Text.insert(pn, copy + QStringLiteral(": '") + p[k] + u'\'');
        c.Visible.insert(pn, shown);

        const QString all = QStringLiteral("MenuItemCopyAllAlternative") + n;
        c.Hint.insert(all, p[k] + u' ' + t[k]);
        c.Text.insert(all, copy + QStringLiteral(": '") + p[k] + u' ' + t[k] + u'\'');
        c.Visible.insert(all, shown);

        const QString cad = QStringLiteral("MNUAlternativesCAD") + n;
        const QString versus =
            k == 1 ? QStringLiteral(" \U0001F504\uFE0F") : QStringLiteral(" \U0001F504 ");
        c.Text.insert(cad, text(in.Text, 20) + QStringLiteral(":  ") + in.TypeCodeCaption + versus +
                               t[k]);
        // The tag is the field position of the part number in the helper text, that is 1, 3, 5 or
        // 7, matching the index used to fill p[k]. It is a number here, unlike the text tag of the
        // part-number items.
        c.Tag.insert(cad, static_cast<int>(2 * k - 1));
        c.Visible.insert(cad, shown);
    }
    const QString compare = text(in.Text, 18) + u' ' + text(in.Text, 208);
    c.Hint.insert(QStringLiteral("MNUAlternativesCAD1"), text(in.Text, 208));
    c.Text.insert(QStringLiteral("MNUAlternativesCompare"), compare);
    c.Text.insert(QStringLiteral("MNUAlternativesCompareCOPY"),
                  in.LinkSearchCaption + QStringLiteral(" >") + compare);
    return c;
}

QString ShippingDateCaption(bool custNoBoxVisible, const QString &custNoText,
                            const ProgramTextSource &source)
{
    // A visible but empty customer number box is treated like a hidden one.
    if (custNoBoxVisible && !custNoText.isEmpty())
        return text(source, 117) + QStringLiteral("  \U0001F4B2") + custNoText +
               QStringLiteral("  ");
    return text(source, 117) + QStringLiteral(" [") + text(source, 202) + u']';
}

std::optional<QString> BuildSearchLink(const TSearchLinkInput &in)
{
    // A missing row is tested first, so IsGroupRow is read only from a row that exists.
    if (!in.Row || in.Row->IsGroupRow)
        return std::nullopt;
    const TProductData &row = *in.Row;
    const QString &kind = row.ButtonCode;
    if (kind == u"A" || kind == u"O")
        return row.PictureName.isEmpty() ? in.SearchSPLink : row.PictureName;

    // The search text is found by a chain of rules in which a later one overwrites an earlier one,
    // so their order is their priority. It starts as the displayed part number, and if it still
    // equals that at the end the link leads straight to the article page instead of the search.
    QString s = in.PartNoCaption;
    // With match codes, an ID that differs from the type code only in its separators still counts
    // as the article itself; without them the two must be identical.
    if (in.MatchCode) {
        if (SearchText::RemoveTypeCodeSeparators(in.EditID1) !=
            SearchText::RemoveTypeCodeSeparators(row.TypeCode))
            s = in.EditID1;
    } else if (in.EditID1 != row.TypeCode) {
        s = in.EditID1;
    }
    if (in.EditID2Visible && !in.EditID2.isEmpty())
        s = KV_Str::RemoveWhiteSpace(in.EditID1 + u'|' + in.EditID2);
    if (in.XLengthVisible)
        s = SearchText::InsertXLength(row.TypeCode, in.EditX);
    // A kind "T" article is searched by its displayed type code, whatever the ID fields
    // contributed above. The next rule does the same for a selected search key, except for kind
    // "F", whose ID codes have to survive.
    if (kind == u"T")
        s = in.TypeCodeCaption;
    if (in.SearchKeySelected && kind != u"F")
        s = in.TypeCodeCaption;
    // An ID of fewer than seven characters is not used as an ident code. Six characters on kind
    // "F" therefore lead to the plain article page, while seven can reach the configurator link
    // below.
    if (kind == u"F" && in.EditID1.size() < 7)
        s = in.PartNoCaption;

    QString link;
    // The configurator link is made from the ID fields directly and ignores the search text found
    // above. It needs an ID that is neither the type code nor the part number; otherwise there is
    // nothing to preset, and the article page or the search is used.
    if ((kind == u"F" || in.XLengthVisible) && in.EditID1 != row.TypeCode &&
        in.EditID1 != row.PartNo && in.EditID1.size() >= 7) {
        link = in.Base + QStringLiteral("/a/") + row.PartNo + QStringLiteral("?identCode1=") +
               TextHelpers::UrlEncode(in.EditID1);
        if (in.EditID2Visible)
            link += QStringLiteral("&identCode2=") + TextHelpers::UrlEncode(in.EditID2);
        link += QStringLiteral("&autoShowConfigurator=true") + in.AndSuffix;
    } else if (s == in.PartNoCaption) {
        link = in.Base + QStringLiteral("/a/") + in.PartNoCaption + u'/' + in.QuerySuffix;
    } else {
        link = in.Base + QStringLiteral("/search?text=") + TextHelpers::UrlEncode(s) + in.AndSuffix;
    }
    // Replaces whichever link was chosen above, so for this kind a visible app-portal button
    // outranks the ID fields and the search text.
    if (kind == u"KZU" && in.Quenlot.Visible)
        link = in.Base + QStringLiteral("/a/") + row.PartNo + QStringLiteral("?identCode1=") +
               in.Quenlot.Caption;
    return link;
}
