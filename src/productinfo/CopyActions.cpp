/*
 * Turns a clicked item's component name and a snapshot of the panel into the text to copy, paired
 * with a flag that tells the clipboard monitor to skip it. ForItem goes through its names in a
 * fixed sequence and the first match decides; items that have a quick-action code go through
 * ForCode, so a menu click and the code give the same text. No state is kept between calls. An
 * empty optional means there is nothing to copy, while a returned copy may still hold empty text.
 */
#include "productinfo/CopyActions.h"

#include "core/KV_Str.h"
#include "core/LinkTarget.h"
#include "core/ProductListColumns.h"
#include "core/SearchText.h"

#include <QStringList>

namespace CopyActions {

namespace {

constexpr int kSapLineLength = 120;
constexpr int kSapLines = 7;
constexpr int kIdentCodeForSap = 94;

// "Name" + n for n from `first` to `last`; the number, or 0 when the name is not one of them.
int numbered(QStringView item, QLatin1String name, int first, int last)
{
    if (!item.startsWith(name))
        return 0;
    bool ok = false;
    const int n = item.sliced(name.size()).toInt(&ok);
    // The number is written back and compared because toInt also accepts "02" and "+2": "CopyROZ2"
    // gives 2, "CopyROZ02" gives 0. A bare prefix fails in toInt. As 0 means no match, first has
    // to be at least 1.
    return ok && n >= first && n <= last && QString::number(n) == item.sliced(name.size()) ? n : 0;
}

// Sets the flag that makes the clipboard monitor skip the text.
TArticleCopy own(QString text)
{
    return {std::move(text), true};
}

QString joined(const QStringList &parts)
{
    return parts.join(u'\t');
}

std::optional<TArticleCopy> additionalSearchLink(const TCopySource &s)
{
    // The range check covers both -1, when no entry is selected, and an index past the end of the
    // table.
    if (!s.SearchKeys || s.SelectedSearchKey < 0 || s.SelectedSearchKey >= s.SearchKeys->size())
        return std::nullopt;
    const QString &link = (*s.SearchKeys)[s.SelectedSearchKey].Text(SearchKeyField::DocLink);
    if (link.isEmpty())
        return std::nullopt;
    return own(LinkTarget::ExpandLink(link, s.ProgramFolder));
}

} // namespace

QString DescriptionField(const QString &description, int tag)
{
    if (!description.contains(u'|'))
        return description;
    // Tested after the "|" check, so a description without "|" comes back whole for any tag. The
    // limit also keeps the cast below from wrapping: 257 would become 1.
    if (tag < 1 || tag > 5)
        return QString();
    return KV_Str::GetField(description, u'|', static_cast<std::uint8_t>(tag));
}

QString MatchCode(const QString &text)
{
    QString out = text;
    for (const QChar c : {u'+', u'-', u'/', u' ', u'.', u','})
        out.remove(c);
    return out;
}

QString IdentCodeForSap(const TShownArticle &a)
{
    QStringList lines;
    const auto addLines = [&lines](const QString &code) {
        for (int i = 0; i < kSapLines; ++i)
            lines << code.mid(i * kSapLineLength, kSapLineLength);
    };
    addLines(a.ID1);
    if (a.ID2Shown)
        addLines(a.ID2);
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<QString> QuickDataSheetText(const QList<QPair<QString, QString>> &rows, int tag)
{
    const auto line = [](const QPair<QString, QString> &row) {
        return row.first + QStringLiteral(" : ") + row.second;
    };
    // Without rows this is an empty text rather than nullopt; ForItem dereferences the result for
    // tag 0 on the strength of that.
    if (tag == 0) {
        QString all;
        for (const auto &row : rows)
            all += line(row) + QStringLiteral("\r\n");
        return all;
    }
    if (tag < 1 || tag > rows.size())
        return std::nullopt;
    return line(rows[tag - 1]);
}

TArticleCopy ForCode(int code, const TShownArticle &article)
{
    if (code == kIdentCodeForSap)
        return own(IdentCodeForSap(article));
    return ArticleCopyText::For(code, article);
}

std::optional<TArticleCopy> ForItem(QStringView item, const TCopySource &s)
{
    const TShownArticle &a = s.Article;
    const auto is = [item](const char *name) { return item == QLatin1String(name); };

    // The items with a quick-action code.
    static const struct
    {
        const char *Item;
        int Code;
    } coded[] = {
        {"CopyPartNoToClipboard", 81},
        {"CopyPartNoandTypeToClipboard", 82},
        {"CopyPartNoandTypeAndRestToClipboard", 83},
        {"CopyTypeCodeToClipboard", 85},
        {"CopyTypeAndPartNoToClipboard", 97},
        {"CopyTypeAndPartNoAndRestToClipboard", 98},
        {"CopyIDforSAP", kIdentCodeForSap},
    };
    for (const auto &c : coded) {
        if (is(c.Item))
            return ForCode(c.Code, a);
    }

    if (is("CopyDescriptionToClipboard"))
        return own(DescriptionField(a.Description, 1));
    if (const int tag = numbered(item, QLatin1String("CopyROZ"), 2, 5))
        return own(DescriptionField(a.Description, tag));

    const QString ident = ArticleCopyText::Ident(a);
    // While the second ID field shows, the flag is false and the monitor does not skip this copy.
    if (is("CopyDescrAndPartNoAndTypeToClipboard"))
        return TArticleCopy{joined({a.Description, a.PartNo, ident}), !a.ID2Shown};
    if (is("CopyDescrAndTypeAndPartNoToClipboard"))
        return TArticleCopy{joined({a.Description, ident, a.PartNo}), !a.ID2Shown};
    if (is("CopyTypeCodeShortToClipboard"))
        return own(
            SearchText::StringReplaceList(a.TypeCode, {QStringLiteral("-"), QStringLiteral("/"),
                                                       QStringLiteral(" "), QStringLiteral(".")}));
    if (is("ID1CopyCode"))
        return own(a.ID2.isEmpty() ? a.ID1 : a.ID1 + u'\t' + a.ID2);
    // Each ID is stripped on its own before joining, so the "|" between them stays: "AB-1" and
    // "C.2" give "AB1|C2".
    if (is("CopyID1MatchCode"))
        return own(a.ID2.isEmpty() ? MatchCode(a.ID1) : MatchCode(a.ID1) + u'|' + MatchCode(a.ID2));

    if (is("CopyQuickDataSheetAll"))
        return own(*QuickDataSheetText(s.QuickData, 0));
    if (const int tag = numbered(item, QLatin1String("CopyQuickDataSheet"), 1, 5)) {
        // A tag past the rows, such as 4 with three rows, copies nothing.
        if (const std::optional<QString> text = QuickDataSheetText(s.QuickData, tag))
            return own(*text);
        return std::nullopt;
    }

    // Column 1's item has no number in its name, so numbered() would not find it; the numbered
    // names run from 2 to 9, which keeps the index inside the ten captions.
    if (is("MenuItemCopyAddInfo"))
        return own(s.InfoCaptions[1]);
    if (const int k = numbered(item, QLatin1String("MenuItemCopyAddInfo"), 2, 9)) {
        // While column 4 shows alternatives, the clicked item's own text is copied instead of the
        // caption, and the monitor is not told to skip it.
        if (k == 4 && s.Info4ShowsAlternatives)
            return TArticleCopy{s.ItemText, false};
        return own(s.InfoCaptions[static_cast<size_t>(k)]);
    }
    // The further alternatives' items of column 4 share its handler.
    if (numbered(item, QLatin1String("MenuItemCopyAlternative"), 2, 4))
        return s.Info4ShowsAlternatives ? TArticleCopy{s.ItemText, false} : own(s.InfoCaptions[4]);
    if (numbered(item, QLatin1String("MenuItemCopyAllAlternative"), 1, 4) ||
        numbered(item, QLatin1String("MenuItemCopyPNAlternative"), 1, 4))
        return own(s.ItemText);

    if (is("Copy_AdditionalSearchLink"))
        return additionalSearchLink(s);

    // A double click on a label copies its caption.
    if (is("LabelPartNo"))
        return own(a.PartNo);
    if (is("LabelTypeCode"))
        return own(a.TypeCode);
    if (is("LabelDESCRIPTION"))
        return own(a.Description);
    return std::nullopt;
}

SymbolCopy SymbolCopyPlan(bool smallSymbolEmpty, bool largeSymbolShown)
{
    // An empty small symbol decides first, even when the large one is shown.
    if (smallSymbolEmpty)
        return SymbolCopy::Nothing;
    return largeSymbolShown ? SymbolCopy::ShownLarge : SymbolCopy::LoadLarge;
}

} // namespace CopyActions
