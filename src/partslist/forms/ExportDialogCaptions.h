#pragma once

#include <QString>

class QAbstractButton;
class TExportForm;
class TMainForm;

// Captions the list exports give the export dialog from the main window's labels.
namespace ExportDialogCaptions {

// The text of the main window's label of that name; empty when there is none.
QString MainLabel(const TMainForm &mainForm, const char *name);
// The box's caption, read out by the same name.
void Set(QAbstractButton *box, const QString &text);
// The picture boxes named as the main window's photo, drawing and symbol labels.
void PictureBoxes(TExportForm &x, const TMainForm &mainForm);

} // namespace ExportDialogCaptions
