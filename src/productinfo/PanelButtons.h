#pragma once

#include <QString>
#include <optional>

// Small decisions of the buttons and view options around the article panel that need no
// widget: the dealer's link, the parts-list choice, the exclusive bring-to-front pair, the
// PDF option's picture and the CAD-preview window's first placement.
namespace PanelButtons {

// The dealer's link template (the dealer label's hint) with "%1" the part number, "%2" the
// length (only while the length panel shows) and "%3" the type code, wherever they stand;
// none without a template.
std::optional<QString> DealerLink(const QString &linkTemplate, const QString &partNo,
                                  const QString &xLength, bool xLengthShown,
                                  const QString &typeCode);

// A press on the dealer's picture: Ctrl with the right button opens the customer-file
// tools, any other press the dealer's link.
enum class DealerPress { EncryptMenu, DealerLink };
DealerPress DealerImagePress(bool ctrlHeld, bool rightButton);

// The parts list (1..10) of a list-choice item's tag (0..9); none outside.
std::optional<int> PartsListOfTag(int tag);

// The other item of an exclusive pair after one was clicked: unchecked when the clicked one
// is now checked, else as it was.
bool OtherOfExclusivePair(bool clickedNowChecked, bool otherChecked);

// The picture of the PDF option's menu: 23 shown in the browser, 5 saved to the downloads.
int PdfOptionImage(bool showInBrowser);

// The CAD-preview window on its first use, from the stored settings (none: not stored).
struct TCadPreviewSettings
{
    std::optional<bool> Aligned; // 3DWindowAlligned
    std::optional<int> Left, Top, Width, Height;
};
struct TCadPreviewPlacement
{
    bool AlignDown = true;
    int AlignImage = 1; // 1 down, 0 up
    int Left = 0, Top = 0;
    int ClientWidth = 450, ClientHeight = 450;
};
inline constexpr int kCadPreviewMinimumSize = 50;
// Defaults: aligned, 100 right of and below the main window's corner, 450 x 450; stored
// sizes below 50 become 50.
TCadPreviewPlacement CadPreviewPlacement(const TCadPreviewSettings &stored, int mainLeft,
                                         int mainTop);

} // namespace PanelButtons
