#pragma once

class QWidget;

// Names for screen readers and interface tests. Every input control, button and list of a
// window that was given no accessible name of its own is named after its caption (a
// button's or box's text, the label it is the buddy of), else its hint, else the grey hint
// of an edit field. A name given here follows those texts: run again after they change
// (the language switch).
namespace AccessibleNames {
void Apply(QWidget *window);
} // namespace AccessibleNames
