#pragma once

class QObject;

// A control's own "visible" flag, as the program sets and reads it: a widget's, a menu
// item's, and for a widget that a tool bar holds its item's, by which the bar shows and
// hides it (the widget itself is hidden also while it waits in the bar's overflow).
namespace ShownFlag {

bool Get(const QObject *control);
void Set(QObject *control, bool shown);

} // namespace ShownFlag
