/*
 * Hands a parts list to the online basket through the callbacks in TBasketCalls. Transfer settles
 * the round-up flag first, then sends the header, the lines built by LinesOf and the footer, in
 * that order. The flag belongs to the caller and is changed in place.
 */
#include "partslist/BasketLines.h"

namespace BasketLines {

bool IsNumberText(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only the characters count, not their order or number: "1'200.5" and "1..2" pass, "-5" and
    // "10 mm" do not.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'\''))
            return false;
    }
    return true;
}

TCpqQuestion CpqQuestion(int rowCount, const QString &addToBasketText, const QString &cpqCaption,
                         const QString &userName, const QString &roundUpCaption)
{
    TCpqQuestion q;
    q.Caption = addToBasketText;
    q.Title = QStringLiteral("Transfer ") + QString::number(rowCount) +
              QStringLiteral(" positions to ") + cpqCaption + QStringLiteral(" basket of ") +
              userName.toUpper();
    q.Text = QStringLiteral("Check below to round up the quantity to fit the packaging unit");
    q.CheckBoxCaption = roundUpCaption;
    return q;
}

std::vector<OnlineBasket::Line> LinesOf(const std::vector<TPartsListRow> &rows)
{
    std::vector<OnlineBasket::Line> lines;
    lines.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &s = rows[i].SubItems;
        OnlineBasket::Line l;
        l.LineNo = static_cast<int>(i) + 1;
        l.MaterialNo = s[SubItem::PartNo];
        l.Quantity = rows[i].Caption;
        l.TypeCode = s[SubItem::Type];
        l.Description = s[SubItem::Designation];
        l.ID1 = s[SubItem::ID1];
        l.ID2 = s[SubItem::ID2];
        l.PackSize = s[SubItem::PU];
        // Any other stroke text is dropped, and XStroke keeps its initial value.
        if (IsNumberText(s[SubItem::Stroke]))
            l.XStroke = s[SubItem::Stroke];
        l.IsLast = i + 1 == rows.size();
        lines.push_back(std::move(l));
    }
    return lines;
}

bool Transfer(const std::vector<TPartsListRow> &rows, OnlineBasket::Target target,
              const QString &listName, const TCpqQuestion &question, bool &roundUpFlag,
              const TBasketCalls &calls)
{
    // Cleared before any return, so a choice from an earlier transfer cannot carry over to this
    // one, even when the list is empty or the question is cancelled.
    roundUpFlag = false;
    if (rows.empty())
        return false;
    if (target == OnlineBasket::Target::Cpq) {
        const std::optional<bool> roundUp = calls.AskRoundUp(question);
        if (!roundUp)
            return false;
        // Must be set before the first AddLine, since the rounding of the lines depends on it.
        roundUpFlag = *roundUp;
    }
    calls.Header(listName);
    for (const OnlineBasket::Line &line : LinesOf(rows))
        calls.AddLine(line);
    calls.FooterAndSave(static_cast<int>(rows.size()));
    return true;
}

} // namespace BasketLines
