// QuickAdd's line reader: pasted text of any kind in any layout. Input: one byte choosing
// the layout, separator and column boxes, then the pasted text (UTF-8).
#include "FuzzSupport.h"
#include "partslist/PartsListColumns.h"
#include "partslist/QuickAddLines.h"

// Builds a layout from the first byte, cuts the remaining text into lines and reads each line
// under that layout. The checks tie each result to the flags ReadLine reports: a part number or
// ident codes may be filled only when their column was read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    TQuickAddLayout layout;
    // The two low bits give 0 to 3 and the modulo folds 3 onto 0, so the cast gets only 0, 1 or 2.
    // A choice of 7 gives 3, then 0, and its bit of value 4 turns the tab separator on.
    layout.Layout = static_cast<TQuickAddLayout::Kind>((choice & 3) % 3);
    layout.TabSeparator = choice & 4;
    layout.QA_No = layout.QA_No2 = layout.QC_No = choice & 8;
    layout.QA_PartNo = layout.QA_PartNo2 = choice & 16;
    layout.QA_Type = layout.QA_Type2 = choice & 32;
    const QString text = QString::fromUtf8(Fuzz::Bytes(data + 1, size - 1));

    const QStringList lines = QuickAdd::MemoLines(text);
    // Done before the loop, so that the lines are read with the layout as this call leaves it.
    if (choice & 64)
        QuickAdd::ApplyMemoChange(layout, lines);
    Fuzz::Check(QuickAdd::ExampleLines(layout).size() == 4, "four example lines");
    for (const QString &line : lines) {
        Fuzz::Check(!line.contains(u'\n') && !line.contains(u'\r'), "a line holds no line break");
        const QuickAdd::TLine l = QuickAdd::ReadLine(line, layout);
        Fuzz::Check(l.Quantity.isEmpty() || l.Quantity == u"1" || IsInteger(l.Quantity),
                    "a quantity is empty, 1 or a whole number");
        Fuzz::Check(l.PartNoRead || l.PartNo.isEmpty(), "no part number without its column");
        Fuzz::Check(l.TypeRead || (l.ID1.isEmpty() && l.ID2.isEmpty()),
                    "no ident codes without the type column");
        Fuzz::Check(!l.ID1.contains(u'|') && !l.ID1.contains(u';'), "ID1 is split at | and ;");
    }
    return 0;
}
