#include "partslist/forms/UnitAlternativeForm.h"

TFormAlternative::TFormAlternative(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FormAlternative"));
}
