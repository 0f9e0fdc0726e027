#pragma once

#include "partslist/PartsListRow.h"
#include "services/OnlineBasket.h"

#include <QString>
#include <vector>

// The transfer of a whole parts list to the online basket: what each row hands to the main
// window's basket lines, and the question the configure-price-quote target asks first.
namespace BasketLines {

// A non-empty text of only the digits 0 to 9, ".", "," and the apostrophe.
bool IsNumberText(const QString &text);

// The question before a transfer to the configure-price-quote basket: its title names the
// row count, the target's caption and the user in upper case; its check box (captioned like
// the round-up menu entry) chooses whether quantities are rounded up to whole packs.
struct TCpqQuestion
{
    QString Caption; // program text 25
    QString Title;
    QString Text;
    QString CheckBoxCaption;
};
TCpqQuestion CpqQuestion(int rowCount, const QString &addToBasketText, const QString &cpqCaption,
                         const QString &userName, const QString &roundUpCaption);

// One basket line per row in list order: position (from 1), part number, quantity, type code,
// designation, the ident codes, packaging unit, the stroke only when it is a number text, and
// the last-row flag on the last row.
std::vector<OnlineBasket::Line> LinesOf(const std::vector<TPartsListRow> &rows);

} // namespace BasketLines
