#pragma once

#include "core/ArticleCopyText.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The copy menus of the article panel: what each item puts on the clipboard as text, and
// whether the clipboard monitor is to skip it as the program's own. The text goes to the
// window's plain-text copy, which adds CR LF. An item that copies nothing leaves the
// clipboard as it is.
namespace CopyActions {

// What the panel shows when an item is clicked.
struct TCopySource
{
    TShownArticle Article;
    // The captions of Label_Add_Info1..9 (index 1..9).
    std::array<QString, 10> InfoCaptions;
    bool Info4ShowsAlternatives = false;
    // The quick datasheet's rows in order: feature name and value.
    QList<QPair<QString, QString>> QuickData;
    // The clicked item's own text: an alternative's part number + " " + its text, or an
    // alternative's part number alone (kept as text, so leading zeros stay).
    QString ItemText;
    // The customer search keys and the entry selected in the customer-number box (-1: none).
    const TSearchKeyTable *SearchKeys = nullptr;
    int SelectedSearchKey = -1;
    QString ProgramFolder; // what "%exedir%" stands for, without a trailing separator
};

// The text of an item by its component name; none when the item copies nothing (an
// unknown name, a quick-datasheet line past the rows, no selected key or no link). The
// labels LabelPartNo, LabelTypeCode and LabelDESCRIPTION stand for their double click.
std::optional<TArticleCopy> ForItem(QStringView item, const TCopySource &source);

// The text of a quick-action code: those of ArticleCopyText, and 94 the ident code for SAP.
TArticleCopy ForCode(int code, const TShownArticle &article);

// The "|" field of the description an item's tag (1..5) names; the whole description when
// it has no "|"; empty for another tag.
QString DescriptionField(const QString &description, int tag);

// The text without "+", "-", "/", " ", "." and ",".
QString MatchCode(const QString &text);

// Seven lines of 120 characters of I1 (characters 1-120, 121-240, ... 721-840; empty lines
// where I1 is shorter), and seven more of I2 while it is shown; lines joined by CR LF (the
// copy adds the last one).
QString IdentCodeForSap(const TShownArticle &article);

// The quick datasheet's line n ("name : value"), or with tag 0 every line followed by
// CR LF; none for a line past the rows.
std::optional<QString> QuickDataSheetText(const QList<QPair<QString, QString>> &rows, int tag);

// The large symbol's copy: nothing without a small symbol; the large one when its panel
// shows; otherwise it is loaded and shown first, copied (the small one when the large one
// could not be loaded) and its panel hidden again.
enum class SymbolCopy { Nothing, ShownLarge, LoadLarge };
SymbolCopy SymbolCopyPlan(bool smallSymbolEmpty, bool largeSymbolShown);

} // namespace CopyActions
