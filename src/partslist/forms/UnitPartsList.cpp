#include "partslist/forms/UnitPartsList.h"

TPartListForm::TPartListForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PartListForm"));
}
