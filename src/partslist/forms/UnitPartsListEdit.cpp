#include "partslist/forms/UnitPartsListEdit.h"

TPartsListEditForm::TPartsListEditForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("PartsListEditForm"));
}
