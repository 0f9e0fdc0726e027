/*
 * Condenses selected rows into a short text list with a count, and derives from the size of a
 * selection which bulk actions it allows.
 */
#include "core/MultiSelect.h"

TMultiSelectSummary SummariseSelection(const std::vector<const TProductData *> &selected,
                                       const std::array<bool, 10> &infoColumnFlag)
{
    TMultiSelectSummary summary;
    int number = 0;
    for (const TProductData *row : selected) {
        ++number;
        if (row->IsGroupRow)
            continue;
        ++summary.Counted;
        // Of 25 plain rows, 19 are written out, the 20th adds "..." and the rest are only counted.
        if (number < kMultiSelectListedRows) {
            QString line = row->TypeCode + u'\t' + row->PartNo + u'\t' + row->Description;
            // Index 0 of the flags and texts is not used.
            for (size_t k = 1; k <= 4; ++k) {
                if (infoColumnFlag[k])
                    line += u'\t' + row->AddInfo[k];
            }
            summary.Lines.append(line);
        } else if (number == kMultiSelectListedRows) {
            summary.Lines.append(QStringLiteral("..."));
        }
    }
    return summary;
}

TMultiSelectActions MultiSelectActionsFor(int selectedCount)
{
    TMultiSelectActions a;
    // The limits are exclusive: 99 rows pass here, 100 do not.
    a.Add2Basket = selectedCount < 100;
    a.Add2Sorvane = selectedCount < 100;
    a.AddToPartsList = selectedCount < 5000;
    a.Compare = selectedCount < 20;
    a.CadCompare = selectedCount < 3;
    return a;
}
