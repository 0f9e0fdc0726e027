#pragma once

// A label that shows data under a fixed name (the part number, the row counter) is read out
// by that name and by the text it shows now: its accessible description and value are its
// current text unless its code sets a description of its own. Installed once for the
// application; labels without a name of their own keep Qt's reading (their text).
namespace ShownTextLabels {

void Install();

} // namespace ShownTextLabels
