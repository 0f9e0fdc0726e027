/*
 * Builds the changes for one menu at a time, keyed by component name: Text takes captions, Tag the
 * bare text behind an item, Visible whether it shows. Each builder starts from an empty set and
 * keeps nothing between calls, so it has to run again whenever the shown article or selection
 * changes. Where the number of items varies, the whole group is first entered as hidden and the
 * used ones are then entered again as visible, which relies on the later entry replacing the
 * earlier. ShownTypeText and EditID2IfVisible supply the type text for the description, type code
 * and part number menus.
 */
#include "productinfo/CopyMenus.h"

#include "core/KV_Str.h"
#include "core/SearchText.h"

#include <QUrl>

namespace CopyMenus {

namespace {

QString quoted(const QString &copy, const QString &text)
{
    return copy + QStringLiteral(": '") + text + u'\'';
}

// A copy item: its caption shows the text, its Tag holds what the click copies.
void copyItem(TPanelChanges &c, const QString &name, const QString &copy, const QString &text)
{
    // Only the caption gets the copy word and quotes: "Copy" and "4711" show as Copy: '4711',
    // while the Tag stays 4711.
    c.Text.insert(name, quoted(copy, text));
    c.Tag.insert(name, text);
}

// An item that shows one of the products a description names; the Tag is its search.
void showItem(TPanelChanges &c, const QString &name, const QString &text)
{
    c.Text.insert(name, QStringLiteral("Show Varko Product: '") + text + u'\'');
    c.Tag.insert(name, text);
}

} // namespace

QString ShownTypeText(const TShownTexts &s)
{
    // The order is the precedence: the button's caption wins over both ID fields, and these win
    // over the length comparison.
    if (s.QuenlotVisible)
        return s.QuenlotCaption;
    if (s.EditID2Visible)
        return s.EditID1 + u' ' + s.EditID2;
    // Only lengths are compared, and on a tie the type code is taken.
    return s.EditID1.size() > s.TypeCode.size() ? s.EditID1 : s.TypeCode;
}

QString EditID2IfVisible(const TShownTexts &s, const QString &separator)
{
    // The separator comes and goes with the field, so callers can append the result without
    // leaving a stray blank.
    return s.EditID2Visible ? separator + s.EditID2 : QString();
}

TPanelChanges DescriptionMenu(const TShownTexts &s)
{
    TPanelChanges c;
    const QString &d = s.Description;
    // Hidden first, so that fields of an earlier, longer description do not stay in the menu.
    for (int k = 2; k <= 5; ++k)
        c.Visible.insert(QStringLiteral("CopyROZ%1").arg(k), false);
    if (d.contains(u'|')) {
        showItem(c, QStringLiteral("CopyDescriptionToClipboard"), KV_Str::GetField(d, u'|', 1));
        for (int k = 2; k <= 5; ++k) {
            const QString field = KV_Str::GetField(d, u'|', static_cast<std::uint8_t>(k));
            // Skips the gap instead of ending the loop, as later fields may be filled:
            // "Pump||Valve" leaves CopyROZ2 hidden and shows CopyROZ3 with "Valve".
            if (field.isEmpty())
                continue;
            const QString name = QStringLiteral("CopyROZ%1").arg(k);
            c.Visible.insert(name, true);
            showItem(c, name, field);
        }
    } else {
        copyItem(c, QStringLiteral("CopyDescriptionToClipboard"), s.Copy, d);
    }
    const QString t = ShownTypeText(s);
    const QString e2 = EditID2IfVisible(s);
    // Double blanks set the parts apart: "Pump", "AB1" and part number "77" give "Pump  AB1  77"
    // while EditID2 is hidden.
    copyItem(c, QStringLiteral("CopyDescrAndPartNoAndTypeToClipboard"), s.Copy,
             d + QStringLiteral("  ") + t + e2 + QStringLiteral("  ") + s.PartNo);
    copyItem(c, QStringLiteral("CopyDescrAndTypeAndPartNoToClipboard"), s.Copy,
             d + QStringLiteral("  ") + s.PartNo + u' ' + t + e2);
    return c;
}

TPanelChanges TypeCodeMenu(const TShownTexts &s)
{
    TPanelChanges c;
    const QString t = ShownTypeText(s);
    const QString e2 = EditID2IfVisible(s);
    copyItem(c, QStringLiteral("CopyTypeCodeToClipboard"), s.Copy, t);
    // Keep this list in step with the one CopyActions::ForItem uses for the same item.
    copyItem(c, QStringLiteral("CopyTypeCodeShortToClipboard"), s.Copy,
             SearchText::StringReplaceList(t, {QStringLiteral("-"), QStringLiteral("/"),
                                               QStringLiteral(" "), QStringLiteral(".")}));
    copyItem(c, QStringLiteral("CopyTypeAndPartNoToClipboard"), s.Copy,
             t + QStringLiteral("  ") + e2 + s.PartNo);
    copyItem(c, QStringLiteral("CopyTypeAndPartNoAndRestToClipboard"), s.Copy,
             t + QStringLiteral("  ") + e2 + s.PartNo + u' ' + s.Description);
    return c;
}

TPanelChanges PartNoMenu(const TShownTexts &s)
{
    TPanelChanges c;
    // Both longer items below share this text, so they differ only in the description at the end:
    // "77 AB1" and "77 AB1 Pump".
    const QString te2 = ShownTypeText(s) + EditID2IfVisible(s);
    copyItem(c, QStringLiteral("CopyPartNoToClipboard"), s.Copy, s.PartNo);
    copyItem(c, QStringLiteral("CopyPartNoandTypeToClipboard"), s.Copy, s.PartNo + u' ' + te2);
    copyItem(c, QStringLiteral("CopyPartNoandTypeAndRestToClipboard"), s.Copy,
             s.PartNo + u' ' + te2 + u' ' + s.Description);
    return c;
}

TPanelChanges AddInfoMenu(const QString &copy, int k, const QString &label,
                          bool info4ShowsAlternatives)
{
    TPanelChanges c;
    // The empty result leaves the captions and Tags of the alternatives' items alone.
    if (k == 4 && info4ShowsAlternatives)
        return c;
    // Column 1's item carries no number; these names have to match the ones CopyActions::ForItem
    // looks up.
    const QString item = k == 1 ? QStringLiteral("MenuItemCopyAddInfo")
                                : QStringLiteral("MenuItemCopyAddInfo%1").arg(k);
    copyItem(c, item, copy, label);
    if (k == 4) {
        // Items of an earlier article's alternatives must not linger.
        c.Visible.insert(item, true);
        for (const char *name : {"CopySub", "Trenner1", "Trenner2", "MNUAlternativesCompare",
                                 "MNUAlternativesCompareCOPY"})
            c.Visible.insert(QString::fromLatin1(name), false);
        // The CAD items count from 1 but the copy items from 2, because MenuItemCopyAddInfo4, made
        // visible above, also serves as the first alternative's copy item.
        for (int n = 1; n <= 4; ++n) {
            c.Visible.insert(QStringLiteral("MNUAlternativesCAD%1").arg(n), false);
            if (n > 1)
                c.Visible.insert(QStringLiteral("MenuItemCopyAlternative%1").arg(n), false);
        }
    }
    return c;
}

TPanelChanges QuickDataSheetMenu(const QString &copy, const QList<QPair<QString, QString>> &rows)
{
    TPanelChanges c;
    // All five are hidden first, so a shorter datasheet does not leave rows of the previous one
    // behind.
    for (int k = 1; k <= 5; ++k)
        c.Visible.insert(QStringLiteral("CopyQuickDataSheet%1").arg(k), false);
    c.Visible.insert(QStringLiteral("CopyQuickDataSheetAll"), false);
    // Rows after the fifth get no item of their own but are still part of the all-rows item.
    for (qsizetype i = 0; i < rows.size() && i < 5; ++i) {
        const QString name = QStringLiteral("CopyQuickDataSheet%1").arg(i + 1);
        c.Visible.insert(name, true);
        const QString row = rows[i].first + QStringLiteral(" : ") + rows[i].second;
        c.Text.insert(name,
                      copy + u' ' + QString::number(i + 1) + QStringLiteral(": '") + row + u'\'');
        c.Tag.insert(name, row);
    }
    // With a single row this item would only repeat the first one, so it stays hidden.
    if (rows.size() > 1) {
        c.Visible.insert(QStringLiteral("CopyQuickDataSheetAll"), true);
        // The caption gives the range instead of the text: seven rows show as "Copy 1..7".
        c.Text.insert(QStringLiteral("CopyQuickDataSheetAll"),
                      copy + QStringLiteral(" 1..") + QString::number(rows.size()));
        QStringList all;
        for (const auto &[name, value] : rows)
            all << name + QStringLiteral(" : ") + value;
        // CR LF stands only between the rows, with none after the last.
        c.Tag.insert(QStringLiteral("CopyQuickDataSheetAll"), all.join(QStringLiteral("\r\n")));
    }
    return c;
}

TPanelChanges PictureLinkMenus(const QString &focusedButtonCode)
{
    TPanelChanges c;
    const bool shown = focusedButtonCode != QLatin1String("A");
    for (const char *name : {"CopyItemDrawingLink", "CopyLinkPhoto", "Copy_SymbolPhoto"})
        c.Visible.insert(QString::fromLatin1(name), shown);
    return c;
}

TPanelChanges ToolsMenu(const QString &typeCode, const QString &secondToolName)
{
    TPanelChanges c;
    // Both captions end in the same part: "AB-12-C" gives "AB".
    const QString p = KV_Str::GetField(typeCode, u'-', 1);
    c.Text.insert(QStringLiteral("MenuItemKvirdPlus"), QStringLiteral("KVIRD+ ->") + p);
    c.Text.insert(QStringLiteral("MenuItemAnR"), secondToolName + QStringLiteral(" ->") + p);
    return c;
}

TPanelChanges DetailsMenu(const TDetailsMenuState &s)
{
    TPanelChanges c;
    // Limits the items that act on the selected rows: 99 rows still pass, 100 do not, and an empty
    // selection passes too.
    const bool few = s.SelectedRows < 100;
    // Most items below need the tool bar to be visible; DMCompare and MnuCADBasket are the reverse
    // and show only while it is hidden.
    const bool bar = s.ToolBarMainVisible;
    const auto set = [&c](const char *name, bool visible) {
        c.Visible.insert(QString::fromLatin1(name), visible);
    };
    set("DMSorvane", s.Add2SorvaneEnabled && few);
    set("DMAdd2Basket", s.Add2BasketEnabled && few && !s.DealerImageVisible);
    set("DMCopy", s.CopyAllEnabled);
    set("DMCAD", s.DocumentationEnabled && bar);
    set("DMPDM", s.CadEnabled && bar);
    set("MNU_EPlan", bar);
    set("DMDocumenation", s.DocumentationEnabled && bar);
    set("DMDatasheet", s.DataSheetEnabled && bar);
    set("DMManual", s.UserManualEnabled && bar);
    set("DMSpareparts", s.SparePartsEnabled && bar);
    set("DMAccessories", s.AccessoriesEnabled && bar);
    set("DMCompare", !bar && few);
    set("MnuCADBasket", s.CadMultiItemVisible && !bar);
    for (int n = 1; n <= 10; ++n)
        c.Visible.insert(QStringLiteral("DMAdd2Partslist%1").arg(n), few);
    return c;
}

QString AlternativesCompareLink(const QString &webBase, const QString &localeSegment,
                                const QString &partNo, const QString &alternatives,
                                const QString &analyticsParam)
{
    // Encoding keeps a comma inside a part number from reading as the separator between articles:
    // "12,5" becomes "12%2C5". The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
    const auto encoded = [](const QString &s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s));
    };
    QString link =
        webBase + localeSegment + QStringLiteral("/article-comparison?articles=") + encoded(partNo);
    // Only the odd fields are read, and empty ones are skipped so that no double comma arises:
    // "A1" with alternatives "B2;x;;y;C3" gives articles=A1,B2,C3.
    for (std::uint8_t n : {1, 3, 5, 7}) {
        const QString field = KV_Str::GetField(alternatives, u';', n);
        if (!field.isEmpty())
            link += u',' + encoded(field);
    }
    // Appended as it is, without encoding, so the parameter has to bring its own leading "&".
    return link + analyticsParam;
}

} // namespace CopyMenus
