#pragma once

#include <QString>

class QLabel;
class QWidget;

// Names for screen readers and interface tests. Every input control, button and list of a
// window is read out by a name: its caption (a button's text as Qt reads it, the text of
// the label it is the buddy of), else its hint, else the grey hint of an edit field, else a
// fallback its window gives it. Controls named by their own code keep their names.
namespace AccessibleNames {

// Names the window's controls that have no name of their own, and keeps the names given
// here up to date when a control's hint changes or it is shown. Run again after the
// captions changed (the language switch).
void Apply(QWidget *window);

// Makes `label` name `buddy`, as QLabel::setBuddy does, and keeps that known for the names
// given when the buddy is shown. Labels get their buddies through this.
void SetBuddy(QLabel *label, QWidget *buddy);

// The name a control without caption, hint or grey hint is read out by.
void SetFallback(QWidget *control, const QString &name);
// The same for a control of a window that Apply names next: the name is given by that pass,
// which reads the window's labels once, instead of by a walk over them for each control.
void SetFallbackBeforeApply(QWidget *control, const QString &name);

// The name of a control with this caption and hint: the caption without its accelerator,
// unless it is only signs (an arrow, a square), then the hint, then the caption as it is.
QString Readable(const QString &caption, const QString &hint);

} // namespace AccessibleNames
