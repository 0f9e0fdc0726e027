/*
 * Builds the language-dependent texts, hints and visibility of the parts-list window and its
 * dialogs as change sets keyed by control name. Each function reads its input, fills a fresh
 * TPanelChanges and returns it, with no state shared between calls. Each of them also calls the
 * input's Text function, so it must be set before any of them runs. The keys have to match the
 * names of the controls, as the changes are applied by name.
 */
#include "partslist/PartsListTexts.h"

namespace PartsListTexts {

TPanelChanges PartsListWindow(const TInput &in)
{
    TPanelChanges c;
    const auto text = [&c](const char *name, const QString &t) {
        c.Text.insert(QString::fromLatin1(name), t);
    };
    const QString ds = in.TextDatasheet;
    const QString rel = in.TextRelDatasheet;
    // One hint for both kinds of sheet, split over two lines by the CR LF in the first literal.
    c.Hint.insert(QStringLiteral("DownloadAllDatasheets"),
                  ds + QStringLiteral(" -> Download\r\n") + rel + QStringLiteral(" -> Download"));
    text("MassDownloadDataSheet", ds);
    text("MassDownloadRelDataSheet", rel);
    const QString jpg = QStringLiteral(" [jpg]");
    text("DownloadPhoto", in.Photo + jpg);
    text("DownloadLineDrawing", in.LineDrawing + jpg);
    text("DownloadSymbol", in.Symbol + jpg);
    text("MassDownload_Images",
         in.Photo + QStringLiteral(" + ") + in.LineDrawing + QStringLiteral(" + ") + in.Symbol);
    text("MassDownloadData_and_RelDataSheet", ds + QStringLiteral(" + ") + rel);

    const QString &k = in.TextCompare;
    text("MenuItemProductCompare", k + QStringLiteral(" -> ") + in.TextCopy);
    // Shared by the button hint, the copy entry and the per-target entries below, so these stay
    // worded alike.
    const QString m = in.SpareParts + QStringLiteral(": ") + in.CompareMulti;
    c.Hint.insert(QStringLiteral("BtnSPCCompare"), m);
    text("MenuItemSPCCompare", m + QStringLiteral(" -> ") + in.TextCopy);
    // The first string is the prefix of the control name, the second the target shown to the user.
    // "FF" gives FFProductCompare and FFSPCCompare, both ending in " -> Firefox".
    const std::pair<const char *, const char *> targets[] = {{"Outlook", "Outlook"},
                                                             {"FF", "Firefox"},
                                                             {"CH", "Chrome"},
                                                             {"IE", "Internet Explorer"},
                                                             {"ED", "Edge"}};
    for (const auto &[prefix, target] : targets) {
        const QString arrow = QStringLiteral(" -> ") + QString::fromLatin1(target);
        c.Text.insert(QString::fromLatin1(prefix) + QStringLiteral("ProductCompare"), k + arrow);
        c.Text.insert(QString::fromLatin1(prefix) + QStringLiteral("SPCCompare"), m + arrow);
    }
    text("CopyLinkSPCCompare", in.LinkSearch);
    text("CopyProductCompareLink", in.LinkSearch);
    c.Hint.insert(QStringLiteral("BtnCADComparePL"), in.Cad + u' ' + in.CadCompare);
    c.Hint.insert(QStringLiteral("Export_To_Wemtal"), in.Text(157));
    c.Hint.insert(QStringLiteral("Import_From_Wemtal"), in.Text(158));

    // Common part of the copy entries below; each appends its separator and the quantity caption,
    // so the entry shows the format of a copied line. With "Copy", "Part no." and "Quantity" the
    // first one reads "Copy: Part no.<TAB>Quantity", with "SAP-" in front for internal users.
    const QString columns = in.TextCopy + QStringLiteral(": ") + in.PartNoTitle;
    text("PartListCopyForSAP", (in.InternalUser ? QStringLiteral("SAP-") : QString()) + columns +
                                   QStringLiteral("<TAB>") + in.QuantityHint);
    text("PartListCopyForOSP", (in.InternalUser ? QStringLiteral("OSP-") : QString()) + columns +
                                   QStringLiteral("<, >") + in.QuantityHint);
    // Set in both cases, so that switching to a user who is not internal hides the entry again;
    // its text is needed only while it shows.
    c.Visible.insert(QStringLiteral("PartListCopyForSAPStar"), in.InternalUser);
    if (in.InternalUser)
        text("PartListCopyForSAPStar",
             QStringLiteral("SAP =* ") + columns + QStringLiteral("<TAB>") + in.QuantityHint);
    return c;
}

TPanelChanges WemtalDialog(const TInput &in)
{
    TPanelChanges c;
    c.Text.insert(QStringLiteral("GroupBoxWemtal"), in.Text(159));
    c.Text.insert(QStringLiteral("ButtonOK"), in.Text(42));
    return c;
}

TPanelChanges ExportDialog(const TInput &in)
{
    TPanelChanges c;
    const auto text = [&c](const char *name, const QString &t) {
        c.Text.insert(QString::fromLatin1(name), t);
    };
    // Ends with a blank because the captions are appended directly.
    const QString qr = QStringLiteral("QR-Code ");
    text("CB_AllLinks", in.LinkAccessories);
    text("CBQRCodeLinksWanted", qr + in.LinkAccessories);
    text("CBQRCodePartNoWanted", qr + in.PartNoTitle);
    text("CBQRCodeTypeWanted", qr + in.TypeTitle);
    text("CBTypeLink", in.LinkCad);
    text("CB_QuickData", in.LinkSpareParts);
    text("CBWithTableHeader", in.LinkDatasheet);
    text("CBBasketLink", in.Text(73));
    text("CBWithLineNumbers", in.Text(185));
    // The same caption serves two boxes, and the brackets tell them apart.
    text("CheckBoxAllChecked", u'[' + in.LinkCompareMulti + u']');
    text("CheckBoxSelectAll", in.LinkCompareMulti);
    text("LabelAddLangauge", in.Text(205) + u'*');
    // The order matters: entry i gets program text 237 + i, so CB_QuickData_SingleCell gets 237
    // and In_Row 242. A name added in between would shift the texts of those after it, and the
    // loop's bound of 6 must follow the length of the array.
    const char *const numbered[] = {"CB_QuickData_SingleCell",
                                    "GroupBoxSelAll4Export",
                                    "CheckBoxAllInOneTab",
                                    "LabelPartsListNames",
                                    "In_Column",
                                    "In_Row"};
    for (int i = 0; i < 6; ++i)
        text(numbered[i], in.Text(237 + i));
    return c;
}

TPanelChanges QuickAddDialog(const TInput &in)
{
    TPanelChanges c;
    const auto text = [&c](const char *name, const QString &t) {
        c.Text.insert(QString::fromLatin1(name), t);
    };
    text("ButtonAdd", in.Text(105));
    text("LabelHint", in.Text(104));
    text("LabelBeispiel", in.Text(115));
    text("QC_CustPartNo", in.SearchKeyDescription);
    text("GroupBoxSeparator", in.Text(203));
    // The separator names are shown in angle brackets; the tab's name is translated, while the
    // semicolon reads the same in every language.
    text("RBTAB", u'<' + in.Text(204) + u'>');
    text("RBSemicolon", QStringLiteral("<;>"));
    // The star on this box and the next refers to the hint label below, whose text starts with "*
    // ".
    text("AddRecomAcc", in.Text(217) + u'*');
    text("AddAllAcc", in.Text(218) + u'*');
    text("LabelHintAddRecAcc", QStringLiteral("* ") + in.Text(219));
    return c;
}

TPanelChanges SearchKeyDialog(const TInput &in)
{
    TPanelChanges c;
    // Fills LabelExample1 to LabelExample3 from the program text that also labels the quick-add
    // dialog's example. The number is put into the literal before the two are joined, so a percent
    // sign in the translated text is left alone.
    for (int k = 1; k <= 3; ++k)
        c.Text.insert(QStringLiteral("LabelExample%1").arg(k),
                      in.Text(115) + QStringLiteral(" %1:").arg(k));
    return c;
}

} // namespace PartsListTexts
