/*
 * Holds stateless decisions for the article panel's buttons and windows: each function computes
 * its result from its arguments alone, so the caller reads the widgets and settings and applies
 * the answer.
 */
#include "productinfo/PanelButtons.h"

#include "core/KV_Str.h"

#include <algorithm>

namespace PanelButtons {

std::optional<QString> DealerLink(const QString &linkTemplate, const QString &partNo,
                                  const QString &xLength, bool xLengthShown,
                                  const QString &typeCode)
{
    if (linkTemplate.isEmpty())
        return std::nullopt;
    QString link = KV_Str::ReplaceAll(linkTemplate, u"%1", partNo);
    // While the length is hidden, a "%2" in the template stays in the link unchanged.
    if (xLengthShown)
        link = KV_Str::ReplaceAll(link, u"%2", xLength);
    link = KV_Str::ReplaceAll(link, u"%3", typeCode);
    return link;
}

DealerPress DealerImagePress(bool ctrlHeld, bool rightButton)
{
    return ctrlHeld && rightButton ? DealerPress::EncryptMenu : DealerPress::DealerLink;
}

std::optional<int> PartsListOfTag(int tag)
{
    if (tag < 0 || tag > 9)
        return std::nullopt;
    return tag + 1;
}

bool OtherOfExclusivePair(bool clickedNowChecked, bool otherChecked)
{
    // Unchecking the clicked item does not check the other one, so both may be off.
    return clickedNowChecked ? false : otherChecked;
}

int PdfOptionImage(bool showInBrowser)
{
    return showInBrowser ? 23 : 5;
}

TCadPreviewPlacement CadPreviewPlacement(const TCadPreviewSettings &stored, int mainLeft,
                                         int mainTop)
{
    TCadPreviewPlacement p;
    p.AlignDown = stored.Aligned.value_or(true);
    p.AlignImage = p.AlignDown ? 1 : 0;
    p.Left = stored.Left.value_or(mainLeft + 100);
    p.Top = stored.Top.value_or(mainTop + 100);
    // The minimum applies after the default: a stored 20 becomes 50, nothing stored gives 450.
    // Left and Top have no limit.
    p.ClientWidth = std::max(kCadPreviewMinimumSize, stored.Width.value_or(450));
    p.ClientHeight = std::max(kCadPreviewMinimumSize, stored.Height.value_or(450));
    return p;
}

} // namespace PanelButtons
