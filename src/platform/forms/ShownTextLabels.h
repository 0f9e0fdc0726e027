#pragma once

// A label that shows data under a fixed name (the part number, the row counter) is read out
// by that name and by the text it shows now: its accessible description and value are its
// current text unless its code sets a description of its own. Installed once for the
// application; labels without a name of their own keep Qt's reading (their text).
class QLabel;
class QString;

namespace ShownTextLabels {

void Install();

// Shows `text` in `label` and, for a label read out under a fixed name, tells the screen
// reader that the value it reads has changed (Qt tells it only for labels named by their
// text).
void SetText(QLabel *label, const QString &text);

} // namespace ShownTextLabels
