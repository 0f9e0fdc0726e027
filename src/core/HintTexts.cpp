/*
 * Builds the hint text for the selected rows, leaving out null pointers and group rows.
 */
#include "core/HintTexts.h"

namespace HintTexts {

namespace {
constexpr int kMostRows = 20;
} // namespace

QString SelectionHintText(const std::vector<const TProductData *> &rows)
{
    QString text;
    int shown = 0;
    for (const TProductData *row : rows) {
        if (!row || row->IsGroupRow)
            continue;
        // Tested before a row is added, so exactly twenty rows end without dots and only a
        // twenty-first countable row brings them.
        if (shown == kMostRows) {
            text += QStringLiteral("\n...");
            break;
        }
        ++shown;
        text += u'\n' + row->PartNo + QStringLiteral("  ") + row->TypeCode + QStringLiteral("  ") +
                row->Description;
    }
    return text;
}

} // namespace HintTexts
