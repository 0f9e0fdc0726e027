#include "partslist/forms/ExportImportDialogForm.h"

TWemtalImportExport::TWemtalImportExport(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("WemtalImportExport"));
}
