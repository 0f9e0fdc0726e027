#include "partslist/forms/UnitExportForm.h"

TExportForm::TExportForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ExportForm"));
}
