#pragma once

#include "partslist/PartsListRow.h"
#include "services/OnlineBasket.h"

#include <QString>
#include <functional>
#include <optional>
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

// The main window's basket transfer as the list's transfer calls it.
struct TBasketCalls
{
    // The question of the configure-price-quote target: the check box's state when it was
    // closed with OK, none for any other result.
    std::function<std::optional<bool>(const TCpqQuestion &)> AskRoundUp;
    std::function<void(const QString &listName)> Header;
    // The line, rounded up by the main window while its round-up flag is set.
    std::function<void(const OnlineBasket::Line &)> AddLine;
    std::function<void(int rowCount)> FooterAndSave;
};

// The transfer of the whole list: the round-up flag cleared; for the configure-price-quote
// target the question (not for an empty list), whose check box sets the flag and whose
// other results end the transfer; then header, one line per row and footer. Returns whether
// the list was handed over.
bool Transfer(const std::vector<TPartsListRow> &rows, OnlineBasket::Target target,
              const QString &listName, const TCpqQuestion &question, bool &roundUpFlag,
              const TBasketCalls &calls);

} // namespace BasketLines
