/*
 * Captions the export dialog's picture boxes from label texts of the main window: PictureBoxes
 * finds each label by name through MainLabel and hands its text to Set.
 */
#include "partslist/forms/ExportDialogCaptions.h"

#include "core/forms/MainForm.h"
#include "partslist/forms/UnitExportForm.h"
#include "platform/forms/ComponentIndex.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

namespace ExportDialogCaptions {

QString MainLabel(const TMainForm &mainForm, const char *name)
{
    const auto *label = TComponentIndex::Of(&mainForm).Find<QLabel>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

void Set(QAbstractButton *box, const QString &text)
{
    box->setText(text);
    box->setAccessibleName(text);
}

void PictureBoxes(TExportForm &x, const TMainForm &mainForm)
{
    // Where the label is missing, MainLabel gives an empty text and the caption is the mark alone.
    Set(x.CB_Photo_BIG, MainLabel(mainForm, "LabelPhoto") + QStringLiteral(" \u25A0"));
    Set(x.CB_Photo_SMALL, MainLabel(mainForm, "LabelDrawing") + QStringLiteral(" \u25AA"));
    Set(x.CB_Symbol, MainLabel(mainForm, "LabelSymbol"));
}

} // namespace ExportDialogCaptions
