#include "partslist/forms/QuickAdd.h"

TQuickAddForm::TQuickAddForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("QuickAddForm"));
}
