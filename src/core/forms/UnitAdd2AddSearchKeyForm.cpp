#include "core/forms/UnitAdd2AddSearchKeyForm.h"

TAdd2AdditionalSearchKeyForm::TAdd2AdditionalSearchKeyForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Add2AdditionalSearchKeyForm"));
}
